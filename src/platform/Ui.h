#pragma once
// The program's seam to the user: message boxes, file dialogs, modal runs and
// the hourglass. The program installs the Qt implementation (QtUi); tests
// install a scripted one that answers each question in order; the
// command-line tool installs one that prints messages on stderr.
// No window calls QMessageBox, QFileDialog or exec() directly.
//
// This header includes no widget header, so model code may show the
// program's messages through it.

#include "platform/Canvas.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>
#include <optional>

class QPagedPaintDevice;
class QWidget;

enum class MsgIcon { Error, Warning, Confirmation, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

struct FileDialogRequest {
    QWidget* parent = nullptr;
    // Every member has its default here, so a request can name only what it sets.
    QString title{};
    QString defaultSuffix{};  // without the dot, e.g. "vek"
    QString filter{};         // e.g. "VEK File (*.vek)"
    QString directory{};      // initial directory
    QString fileName{};       // preset file name
    bool promptOverwrite = false;
};

struct PrintRequest {
    QWidget* parent = nullptr;
    QString documentName;
    // The page a PDF file gets: the paper the drawing was laid out for.
    QPageLayout pdfPage;
    // false: print on the current printer without the print dialog.
    bool askPrinter = true;
    // Show the print preview (paper, orientation, pages, zoom) first; its
    // print button prints or writes the PDF.
    bool preview = false;
};
enum class PrintOutcome { Printed, Cancelled, Failed };
struct PrintResult {
    PrintOutcome outcome = PrintOutcome::Cancelled;
    QString message;  // the program's message when the printing failed
};
// Draws the document on the printer's device; an empty text on success,
// else the program's message.
using PrintJob = std::function<QString(QPagedPaintDevice&)>;

class Ui {
public:
    virtual ~Ui() = default;

    virtual MsgResult message(const QString& text, MsgIcon icon, MsgButtons buttons,
                              QWidget* parent = nullptr) = 0;
    // A question answered by one of the program's own answers (the button
    // texts, in order): the index of the one chosen, or -1 when the box was
    // closed without an answer.
    virtual int choose(const QString& text, MsgIcon icon, const QStringList& answers, QWidget* parent = nullptr)
    {
        (void)answers;
        message(text, icon, MsgButtons::Ok, parent);
        return -1;
    }
    // The chosen existing file, or nothing when the user cancelled.
    virtual std::optional<QString> openFile(const FileDialogRequest& dialog) = 0;
    // The chosen file name (with the default suffix added), or nothing.
    virtual std::optional<QString> saveFile(const FileDialogRequest& dialog) = 0;
    // Runs the window modally (a QDialog runs its exec(); any other window is
    // shown window-modal and waited for) and returns the dialog result:
    // 1 accepted, 0 rejected or closed.
    virtual int runModal(QWidget& window) = 0;
    // Hourglass on/off; nested through BusyCursor.
    virtual void setBusy(bool busy) = 0;
    // The colour dialog, fully open, on a colour; customColours are its custom
    // colours, given and taken back. Nothing when cancelled.
    virtual std::optional<Colour> chooseColour(Colour initial, std::vector<Colour>& customColours,
                                               QWidget* parent = nullptr)
    {
        (void)initial, (void)customColours, (void)parent;
        return std::nullopt;
    }
    // The font dialog on a font. Nothing when cancelled.
    virtual std::optional<Font> chooseFont(const Font& initial, QWidget* parent = nullptr)
    {
        (void)initial, (void)parent;
        return std::nullopt;
    }

    // The print dialog (when asked) and the job on the chosen printer, or on
    // a PDF file when that is what the user chose. Nothing is printed when
    // the user cancels.
    virtual PrintResult print(const PrintRequest& request, const PrintJob& job)
    {
        (void)request, (void)job;
        return {PrintOutcome::Failed, QStringLiteral("There is no printer to print on.")};
    }
    // The printer setup dialog on the current printer; true on OK.
    virtual bool printerSetup(QWidget* parent = nullptr)
    {
        (void)parent;
        return false;
    }

    // The installed implementation. Installing returns the previous one.
    static Ui& current();
    static Ui* install(Ui* ui);
};

// Shows the hourglass for its lifetime; the normal cursor comes back on
// every path, also when the command fails.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    static int depth_;
};

// Answers every question with its default (OK / Yes / No file) and prints
// the message on stderr; used by the command-line tool and as the fallback
// before a Ui is installed.
class ConsoleUi : public Ui {
public:
    MsgResult message(const QString& text, MsgIcon icon, MsgButtons buttons, QWidget* parent) override;
    std::optional<QString> openFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFile(const FileDialogRequest&) override { return std::nullopt; }
    int runModal(QWidget&) override { return 0; }
    void setBusy(bool) override {}
};
