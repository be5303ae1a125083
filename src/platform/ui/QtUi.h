#pragma once
// The Ui of the running program: Qt message boxes and file dialogs.

#include "platform/Ui.h"

class QtUi : public Ui {
public:
    MsgResult message(const QString& text, MsgIcon icon, MsgButtons buttons, QWidget* parent) override;
    std::optional<QString> openFile(const FileDialogSpec& dialog) override;
    std::optional<QString> saveFile(const FileDialogSpec& dialog) override;
    int runModal(QWidget& window) override;
    void setBusy(bool busy) override;
    std::optional<Colour> chooseColour(Colour initial, std::vector<Colour>& customColours, QWidget* parent) override;
    std::optional<Font> chooseFont(const Font& initial, QWidget* parent) override;
};
