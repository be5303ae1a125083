/*
 * Puts the program's questions, file choices, modal windows and printing to the user through Qt
 * dialogs, each call blocking until the dialog is done. Several of them push an arrow cursor and
 * pop it afterwards, so an hourglass set through setBusy comes back by itself. Printing, preview
 * and page setup share one QPrinter, so a format, file name or layout set by one call is still
 * there in the next. print first settles where the pages go (a preview, a PDF file, a chosen
 * printer or the current one) and then runs the job, which paints them and returns an empty text
 * on success.
 */
#include "platform/ui/QtUi.h"

#include "platform/ui/PdfPrint.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

QMessageBox::Icon toIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Confirmation: return QMessageBox::Question;
    case MsgIcon::Information: return QMessageBox::Information;
    }
    // Reached only by a value outside the four; with no default label, compilers can warn when
    // MsgIcon gains a value that is not handled here.
    return QMessageBox::NoIcon;
}

// The caller must delete the dialog; otherwise it would live on as a child of its parent window.
QFileDialog* makeDialog(const FileDialogRequest& dialog, QFileDialog::AcceptMode mode)
{
    auto* d = new QFileDialog(dialog.parent, dialog.title, dialog.directory, dialog.filter);
    d->setAcceptMode(mode);
    d->setDefaultSuffix(dialog.defaultSuffix);
    // The request says whether to ask while Qt's option says not to, hence the negation:
    // promptOverwrite true leaves DontConfirmOverwrite false.
    d->setOption(QFileDialog::DontConfirmOverwrite, !dialog.promptOverwrite);
    d->setOption(QFileDialog::DontUseNativeDialog, true);
    if (!dialog.fileName.isEmpty())
        d->selectFile(dialog.fileName);
    return d;
}

// Gives nothing when the user cancels, otherwise the first selected path.
std::optional<QString> runFileDialog(const FileDialogRequest& dialog, QFileDialog::AcceptMode mode)
{
    std::unique_ptr<QFileDialog> d(makeDialog(dialog, mode));
    // Opening needs a file that exists; saving keeps Qt's default mode, which also accepts a new
    // name.
    if (mode == QFileDialog::AcceptOpen)
        d->setFileMode(QFileDialog::ExistingFile);
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty())
        return std::nullopt;
    return d->selectedFiles().first();
}

} // namespace

MsgResult QtUi::message(const QString& text, MsgIcon icon, MsgButtons buttons, QWidget* parent)
{
    QMessageBox box(toIcon(icon), QApplication::applicationDisplayName(), text, QMessageBox::NoButton,
                    parent);
    switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // The application cursor may be the hourglass; a question needs the arrow.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int r = box.exec();
    QApplication::restoreOverrideCursor();
    // Closing the box counts as pressing its escape button, so a box with only Ok gives Ok when
    // closed. Values not listed become Cancel.
    switch (r) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Ok: return MsgResult::Ok;
    default: return MsgResult::Cancel;
    }
}

// Returns the position in answers of the button pressed, or -1 when the clicked button is not in
// the list. With the answers "Keep" and "Replace", pressing "Replace" gives 1.
int QtUi::choose(const QString& text, MsgIcon icon, const QStringList& answers, QWidget* parent)
{
    QMessageBox box(toIcon(icon), QApplication::applicationDisplayName(), text, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> buttons;
    // The buttons share one role, so only their place in this list, which follows the order of
    // answers, tells them apart.
    for (const QString& answer : answers)
        buttons << box.addButton(answer, QMessageBox::AcceptRole);
    // Closing the box chooses nothing.
    box.setEscapeButton(static_cast<QAbstractButton*>(nullptr));
    // Enter picks the first answer; front() must not be called on an empty list.
    if (!buttons.isEmpty())
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.front()));
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    QApplication::restoreOverrideCursor();
    return int(buttons.indexOf(box.clickedButton()));
}

std::optional<QString> QtUi::openFile(const FileDialogRequest& dialog)
{
    return runFileDialog(dialog, QFileDialog::AcceptOpen);
}

std::optional<QString> QtUi::saveFile(const FileDialogRequest& dialog)
{
    return runFileDialog(dialog, QFileDialog::AcceptSave);
}

// Returns 1 only for a QDialog that was accepted; a rejected dialog and a window of another kind
// give 0.
int QtUi::runModal(QWidget& window)
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    int result = 0;
    if (auto* dialog = qobject_cast<QDialog*>(&window)) {
        result = dialog->exec() == QDialog::Accepted ? 1 : 0;
    } else {
        // A main-window style component: application-modal until it closes.
        QPointer<QWidget> guard(&window);
        // With this attribute on, closing would delete the window, which belongs to the caller and
        // is still used after the loop. The old value is put back at the end.
        const bool hadDelete = window.testAttribute(Qt::WA_DeleteOnClose);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        // Qt takes up a change of modality only when a window is next shown, so this must come
        // before show().
        window.setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        struct CloseWatcher : QObject {
            QEventLoop& loop;
            explicit CloseWatcher(QEventLoop& l) : loop(l) {}
            bool eventFilter(QObject*, QEvent* e) override
            {
                // Closing a window hides it, so the hide event ends the loop. Returning false lets
                // the window handle the event as usual.
                if (e->type() == QEvent::Hide)
                    loop.quit();
                return false;
            }
        } watcher(loop);
        window.installEventFilter(&watcher);
        window.show();
        loop.exec();
        // The window may have been destroyed while the loop ran; guard is then null and the
        // reference must not be touched.
        if (guard) {
            window.removeEventFilter(&watcher);
            window.setAttribute(Qt::WA_DeleteOnClose, hadDelete);
        }
    }
    QApplication::restoreOverrideCursor();
    return result;
}

// Qt keeps override cursors on a stack, so each call with true needs one with false: after two
// with true and one with false the hourglass still shows.
void QtUi::setBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

std::optional<Colour> QtUi::chooseColour(Colour initial, std::vector<Colour>& customColours, QWidget* parent)
{
    // The dialog keeps its custom colours in the application; they are set
    // from ours before and read back after, so that they outlive a session.
    const int slotCount = QColorDialog::customCount();
    // Slots beyond our list are made white, so that colours left from an earlier call do not show
    // up.
    for (int i = 0; i < slotCount; ++i)
        QColorDialog::setCustomColor(i, i < int(customColours.size()) ? QColor(colour::toRgb(customColours[size_t(i)]))
                                                                      : QColor(Qt::white));
    QColorDialog dialog(QColor(colour::toRgb(initial)), parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // The list is rewritten before the answer is looked at, so custom colours defined in a
    // cancelled dialog are kept too. It ends with slotCount entries, whatever its length was.
    customColours.clear();
    for (int i = 0; i < slotCount; ++i) {
        const QColor c = QColorDialog::customColor(i);
        // Red takes the low byte: 255, 128, 0 becomes 255 + 128 * 256 = 33023, or 0x0080FF.
        customColours.push_back(Colour(c.red()) | Colour(c.green()) << 8 | Colour(c.blue()) << 16);
    }
    if (!ok)
        return std::nullopt;
    const QColor c = dialog.selectedColor();
    return Colour(c.red()) | Colour(c.green()) << 8 | Colour(c.blue()) << 16;
}

std::optional<Font> QtUi::chooseFont(const Font& initial, QWidget* parent)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial.toQFont(), parent, QString(),
                                              QFontDialog::DontUseNativeDialog);
    if (!ok)
        return std::nullopt;
    // Starting from the initial font keeps whatever the dialog's answer does not replace below.
    Font f = initial;
    f.name = chosen.family();
    // QFont gives -1 as the point size when the size was set in pixels; the initial size then
    // stays.
    if (chosen.pointSize() > 0)
        f.setSize(chosen.pointSize());
    // Built afresh from the four flags, so a bold font made plain in the dialog loses FontBold.
    f.style = uint8_t((chosen.bold() ? FontBold : 0) | (chosen.italic() ? FontItalic : 0) |
                      (chosen.underline() ? FontUnderline : 0) | (chosen.strikeOut() ? FontStrikeOut : 0));
    return f;
}

// Defined here, where QPrinter is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
QtUi::QtUi() = default;
QtUi::~QtUi() = default;

QPrinter& QtUi::printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

PrintResult QtUi::print(const PrintRequest& request, const PrintJob& job)
{
    QPrinter& p = printer();
    p.setDocName(request.documentName);
    if (request.preview)
        return printWithPreview(request, job);
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // Without a printer the print dialog would offer nothing useful.
        if (message(QStringLiteral("No printer is installed. Print to a PDF file instead?"), MsgIcon::Warning,
                    MsgButtons::YesNo, request.parent) != MsgResult::Yes)
            return {PrintOutcome::Cancelled, {}};
        const auto file = saveFile({.parent = request.parent,
                                    .title = QStringLiteral("Print To PDF File"),
                                    .defaultSuffix = QStringLiteral("pdf"),
                                    .filter = QStringLiteral("PDF File (*.pdf)"),
                                    .promptOverwrite = true});
        if (!file)
            return {PrintOutcome::Cancelled, {}};
        // These settings stay on the shared printer after this print.
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(*file);
    } else if (request.askPrinter) {
        // The dialog edits the shared printer itself, so a later print that does not ask uses the
        // same choice.
        QPrintDialog dialog(&p, request.parent);
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        const int accepted = dialog.exec();
        QApplication::restoreOverrideCursor();
        if (accepted != QDialog::Accepted)
            return {PrintOutcome::Cancelled, {}};
    }
    // A PDF is given the drawing's paper, as a printer with that paper
    // loaded would print it.
    if (p.outputFormat() == QPrinter::PdfFormat && request.pdfPage.isValid())
        p.setPageLayout(request.pdfPage);
    // Tested only now, as the dialog may have turned the output to a PDF file. The layout has to
    // be set by this point, because PrintToPdfFile takes it from the printer.
    if (PrintsToPdfFile(p)) {
        const SaveResult saved = PrintToPdfFile(p, job);
        if (!saved)
            return {PrintOutcome::Failed, saved.message};
        return {PrintOutcome::Printed, {}};
    }
    // Other output is painted straight onto the printer.
    const QString failure = job(p);
    if (!failure.isEmpty())
        return {PrintOutcome::Failed, failure};
    return {PrintOutcome::Printed, {}};
}

// Relies on print having set the document name on the shared printer.
PrintResult QtUi::printWithPreview(const PrintRequest& request, const PrintJob& job)
{
    QPrinter& p = printer();
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        if (message(QStringLiteral("No printer is installed. Print to a PDF file instead?"), MsgIcon::Warning,
                    MsgButtons::YesNo, request.parent) != MsgResult::Yes)
            return {PrintOutcome::Cancelled, {}};
        p.setOutputFormat(QPrinter::PdfFormat);
        // The preview's print button asks for the file.
        p.setOutputFileName(QString());
    }
    // Set before the dialog is made, so that the preview shows the drawing's paper from the start.
    if (p.outputFormat() == QPrinter::PdfFormat && request.pdfPage.isValid())
        p.setPageLayout(request.pdfPage);
    QPrintPreviewDialog dialog(&p, request.parent);
    dialog.setWindowTitle(QStringLiteral("Print Preview - %1").arg(request.documentName));
    // The preview and the printing itself both paint through the job; the
    // last painting is the printing when the dialog is accepted.
    QString failure;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter* target) { failure = job(*target); });
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int accepted = dialog.exec();
    QApplication::restoreOverrideCursor();
    if (accepted != QDialog::Accepted)
        return {PrintOutcome::Cancelled, {}};
    // The dialog can be accepted although no file was chosen; the name is then still empty and
    // nothing was printed. This goes before the failure test, so a message from painting the
    // preview is not reported as a failed print.
    if (p.outputFormat() == QPrinter::PdfFormat && p.outputFileName().isEmpty())
        return {PrintOutcome::Cancelled, {}};
    if (!failure.isEmpty())
        return {PrintOutcome::Failed, failure};
    return {PrintOutcome::Printed, {}};
}

// True only when the page setup was accepted; its settings go into the shared printer and so hold
// for later prints.
bool QtUi::printerSetup(QWidget* parent)
{
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        message(QStringLiteral("No printer is installed. Printing can still write a PDF file."),
                MsgIcon::Information, MsgButtons::Ok, parent);
        return false;
    }
    QPageSetupDialog dialog(&printer(), parent);
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    QApplication::restoreOverrideCursor();
    return accepted;
}
