#pragma once
// The "OK" and "Cancel" pair every editor dialog closes with: named as the
// tests and help pages know them, OK the default button, OK accepting and
// Cancel rejecting the dialog. The caller lays them out.

class QDialog;
class QPushButton;

struct DialogButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

DialogButtons MakeOkCancel(QDialog& dialog);
