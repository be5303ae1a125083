#pragma once
// The Ui of the running program: Qt message boxes and file dialogs.

#include "platform/Ui.h"

#include <memory>

class QPrinter;

class QtUi : public Ui {
public:
    QtUi();
    ~QtUi() override;
    MsgResult message(const QString& text, MsgIcon icon, MsgButtons buttons, QWidget* parent) override;
    int choose(const QString& text, MsgIcon icon, const QStringList& answers, QWidget* parent) override;
    std::optional<QString> openFile(const FileDialogRequest& dialog) override;
    std::optional<QString> saveFile(const FileDialogRequest& dialog) override;
    int runModal(QWidget& window) override;
    void setBusy(bool busy) override;
    std::optional<Colour> chooseColour(Colour initial, std::vector<Colour>& customColours, QWidget* parent) override;
    std::optional<Font> chooseFont(const Font& initial, QWidget* parent) override;
    PrintResult print(const PrintRequest& request, const PrintJob& job) override;
    bool printerSetup(QWidget* parent) override;

private:
    // The current printer, shared by every print of the run so that its
    // setup is kept; made on first use.
    QPrinter& printer();
    PrintResult printWithPreview(const PrintRequest& request, const PrintJob& job);
    std::unique_ptr<QPrinter> printer_;
};
