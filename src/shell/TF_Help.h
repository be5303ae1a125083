#pragma once
// The help window: a topic list from "index.hlp" and the text of the chosen
// topic from its numbered ".hlp" file in the help folder.

#include <QDialog>

class QComboBox;
class QPlainTextEdit;

class TF_Help : public QDialog {
    Q_OBJECT
public:
    // helpDir ends with '/'.
    explicit TF_Help(const QString& helpDir, QWidget* parent = nullptr);

    // Loads topic n (1-based) into the memo and selects it in the index.
    // A missing or unreadable topic file is reported; the memo is then empty.
    bool ShowTopic(int n);

    QComboBox* CB_Index = nullptr;
    QPlainTextEdit* MEM_HelpText = nullptr;

private:
    QString helpDir_;
};
