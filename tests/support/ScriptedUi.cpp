/*
 * Plays the user's part in a test: a dialog call takes its answer from the front of the queue for
 * its kind, which the test must have filled beforehand. The kinds have separate queues, so order
 * matters only within one kind. When a question finds its queue empty, a non-fatal test failure is
 * added and the call returns as if cancelled, so the code under test runs on. Plain messages and
 * modal windows need no script.
 */
#include "ScriptedUi.h"

#include "platform/SaveFile.h"

#include <QIODevice>
#include <QPdfWriter>
#include <QWidget>
#include <gtest/gtest.h>

// Scripted Uis may nest, but must then be destroyed in reverse order, as each puts back the one it
// found.
ScriptedUi::ScriptedUi() { previous_ = Ui::install(this); }

ScriptedUi::~ScriptedUi() { Ui::install(previous_); }

QStringList ScriptedUi::messageTexts() const
{
    QStringList out;
    for (const auto& m : messages)
        out << m.text;
    return out;
}

MsgResult ScriptedUi::message(const QString& text, MsgIcon icon, MsgButtons buttons, QWidget*)
{
    messages.push_back({text, icon, buttons});
    // A plain message has nothing to answer: it is only recorded.
    if (buttons == MsgButtons::Ok)
        return MsgResult::Ok;
    // The record is made before this check, so an unscripted question also shows up in messages.
    if (answers_.empty()) {
        ADD_FAILURE() << "unscripted question: " << text.toStdString();
        return MsgResult::Cancel;
    }
    const MsgResult r = answers_.front();
    answers_.pop_front();
    return r;
}

int ScriptedUi::choose(const QString& text, MsgIcon, const QStringList& answers, QWidget*)
{
    choices.push_back({text, answers});
    if (choices_.empty()) {
        ADD_FAILURE() << "unscripted question: " << text.toStdString();
        return -1;
    }
    const QString chosen = choices_.front();
    choices_.pop_front();
    // The empty text queued by chooseNoAnswer() means closed without an answer, which is -1 and no
    // failure.
    if (chosen.isEmpty())
        return -1;
    // The script names an answer by its text and the caller gets its index: "B" among "A", "B",
    // "C" gives 1. A text that is not offered fails the test and returns -1.
    const int i = int(answers.indexOf(chosen));
    if (i < 0)
        ADD_FAILURE() << "the question offers no \"" << chosen.toStdString() << "\": " << text.toStdString();
    return i;
}

std::optional<QString> ScriptedUi::openFile(const FileDialogRequest& dialog)
{
    fileDialogs.push_back({false, dialog});
    if (files_.empty()) {
        ADD_FAILURE() << "unscripted open dialog: " << dialog.title.toStdString();
        return std::nullopt;
    }
    return takeFile();
}

std::optional<QString> ScriptedUi::saveFile(const FileDialogRequest& dialog)
{
    fileDialogs.push_back({true, dialog});
    if (files_.empty()) {
        ADD_FAILURE() << "unscripted save dialog: " << dialog.title.toStdString();
        return std::nullopt;
    }
    return takeFile();
}

// Callers check first that files_ is not empty, since front() on an empty deque is undefined. A
// queued nullopt comes back as it is and stands for a cancelled dialog.
std::optional<QString> ScriptedUi::takeFile()
{
    std::optional<QString> r;
    r.swap(files_.front());
    files_.pop_front();
    return r;
}

int ScriptedUi::runModal(QWidget& window)
{
    modalWindows.push_back(window.objectName());
    window.show();
    int result = 0;
    if (!modals_.empty()) {
        // Taken off the queue before it runs, because the function may itself lead to another
        // runModal(), which must get the next entry and not this one again.
        auto f = std::move(modals_.front());
        modals_.pop_front();
        result = f(window);
    }
    window.hide();
    return result;
}

void ScriptedUi::setBusy(bool busy)
{
    // Calls may nest: on, on, off, off leaves busyDepth at 0 and maxBusyDepth at 2. A depth other
    // than 0 at the end means the calls were not paired.
    busyDepth += busy ? 1 : -1;
    maxBusyDepth = std::max(maxBusyDepth, busyDepth);
}

std::optional<Colour> ScriptedUi::chooseColour(Colour initial, std::vector<Colour>&, QWidget*)
{
    colourDialogStarts.push_back(initial);
    if (colours_.empty()) {
        ADD_FAILURE() << "unscripted colour dialog";
        return std::nullopt;
    }
    const std::optional<Colour> c = colours_.front();
    colours_.pop_front();
    return c;
}

std::optional<Font> ScriptedUi::chooseFont(const Font&, QWidget*)
{
    if (fonts_.empty()) {
        ADD_FAILURE() << "unscripted font dialog";
        return std::nullopt;
    }
    std::optional<Font> f;
    f.swap(fonts_.front());
    fonts_.pop_front();
    return f;
}

PrintResult ScriptedUi::print(const PrintRequest& request, const PrintJob& job)
{
    printRequests.push_back(request);
    if (prints_.empty()) {
        ADD_FAILURE() << "unscripted print dialog";
        return {PrintOutcome::Cancelled, {}};
    }
    const std::optional<QString> file = prints_.front();
    prints_.pop_front();
    // Cancelled by the script, so job never runs and no file is touched.
    if (!file)
        return {PrintOutcome::Cancelled, {}};
    // Printing to a PDF file as the program prints on a PDF printer: the
    // pages are made in memory and replace the file whole.
    const SaveResult saved = SaveFileWith(*file, [&](QIODevice& device) {
        QPdfWriter pdf(&device);
        // The job sees 600 device units to the inch, so a length of 2 inches is 1200 units.
        pdf.setResolution(600);
        // Without a valid layout in the request the writer keeps its default page.
        if (request.pdfPage.isValid())
            pdf.setPageLayout(request.pdfPage);
        return job(pdf);
    });
    if (!saved)
        return {PrintOutcome::Failed, saved.message};
    return {PrintOutcome::Printed, {}};
}

bool ScriptedUi::printerSetup(QWidget*)
{
    ++printerSetups;
    if (setups_.empty()) {
        ADD_FAILURE() << "unscripted printer setup dialog";
        return false;
    }
    // A scripted false is a cancelled dialog and, unlike an empty queue, not a test failure.
    const bool ok = setups_.front();
    setups_.pop_front();
    return ok;
}
