#pragma once
// The Ui for tests: answers each question in the order scripted, returns the
// scripted file names, runs a test function inside each modal window, and
// records everything it was asked. An unscripted question fails the test.

#include "platform/Ui.h"

#include <deque>
#include <functional>
#include <vector>

class ScriptedUi : public Ui {
public:
    struct Message {
        QString text;
        MsgIcon icon;
        MsgButtons buttons;
    };
    struct FileDialog {
        bool save;
        FileDialogRequest dialog;
    };

    ScriptedUi();            // installs itself
    ~ScriptedUi() override;  // re-installs the previous Ui

    // Script.
    void answer(MsgResult r) { answers_.push_back(r); }
    // The answer (its text) to the next question with the program's own answers.
    void chooseAnswer(const QString& text) { choices_.push_back(text); }
    // The next such question is closed without an answer.
    void chooseNoAnswer() { choices_.push_back(QString()); }
    void chooseFile(std::optional<QString> name) { files_.push_back(std::move(name)); }
    // The function runs while the window is shown modally; its result is the
    // dialog result. Without a scripted function the window is closed with 0.
    void onModal(std::function<int(QWidget&)> f) { modals_.push_back(std::move(f)); }
    // The colour and font dialogs' answers, in order (nothing: cancelled).
    void chooseColourAnswer(std::optional<Colour> c) { colours_.push_back(c); }
    void chooseFontAnswer(std::optional<Font> f) { fonts_.push_back(std::move(f)); }
    // The print dialog's answers: a PDF file to print to, or nothing (cancelled).
    void printToPdf(std::optional<QString> file) { prints_.push_back(std::move(file)); }
    void printerSetupAnswer(bool ok) { setups_.push_back(ok); }

    // Record.
    std::vector<Message> messages;
    std::vector<FileDialog> fileDialogs;
    struct Choice {
        QString text;
        QStringList answers;
    };
    std::vector<Choice> choices;  // the questions with the program's own answers
    std::vector<QString> modalWindows;  // object names of the windows run
    int busyDepth = 0;
    int maxBusyDepth = 0;

    QStringList messageTexts() const;
    bool allAnswersUsed() const
    {
        return answers_.empty() && choices_.empty() && files_.empty() && modals_.empty() && colours_.empty() && fonts_.empty() &&
               prints_.empty() && setups_.empty();
    }
    std::vector<Colour> colourDialogStarts;  // the colour each colour dialog opened on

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
    std::vector<PrintRequest> printRequests;
    int printerSetups = 0;

private:
    std::optional<QString> takeFile();

    Ui* previous_ = nullptr;
    std::deque<MsgResult> answers_;
    std::deque<QString> choices_;
    std::deque<std::optional<QString>> files_;
    std::deque<std::function<int(QWidget&)>> modals_;
    std::deque<std::optional<Colour>> colours_;
    std::deque<std::optional<Font>> fonts_;
    std::deque<std::optional<QString>> prints_;
    std::deque<bool> setups_;
};
