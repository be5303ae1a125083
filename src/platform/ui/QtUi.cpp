#include "platform/ui/QtUi.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

namespace {

QMessageBox::Icon toIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Confirmation: return QMessageBox::Question;
    case MsgIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

QFileDialog* makeDialog(const FileDialogSpec& dialog, QFileDialog::AcceptMode mode)
{
    auto* d = new QFileDialog(dialog.parent, dialog.title, dialog.directory, dialog.filter);
    d->setAcceptMode(mode);
    d->setDefaultSuffix(dialog.defaultSuffix);
    d->setOption(QFileDialog::DontConfirmOverwrite, !dialog.promptOverwrite);
    d->setOption(QFileDialog::DontUseNativeDialog, true);
    if (!dialog.fileName.isEmpty())
        d->selectFile(dialog.fileName);
    return d;
}

std::optional<QString> runFileDialog(const FileDialogSpec& dialog, QFileDialog::AcceptMode mode)
{
    std::unique_ptr<QFileDialog> d(makeDialog(dialog, mode));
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
    switch (r) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Ok: return MsgResult::Ok;
    default: return MsgResult::Cancel;
    }
}

std::optional<QString> QtUi::openFile(const FileDialogSpec& dialog)
{
    return runFileDialog(dialog, QFileDialog::AcceptOpen);
}

std::optional<QString> QtUi::saveFile(const FileDialogSpec& dialog)
{
    return runFileDialog(dialog, QFileDialog::AcceptSave);
}

int QtUi::runModal(QWidget& window)
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    int result = 0;
    if (auto* dialog = qobject_cast<QDialog*>(&window)) {
        result = dialog->exec() == QDialog::Accepted ? 1 : 0;
    } else {
        // A main-window style component: application-modal until it closes.
        QPointer<QWidget> guard(&window);
        const bool hadDelete = window.testAttribute(Qt::WA_DeleteOnClose);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        struct CloseWatcher : QObject {
            QEventLoop& loop;
            explicit CloseWatcher(QEventLoop& l) : loop(l) {}
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Hide)
                    loop.quit();
                return false;
            }
        } watcher(loop);
        window.installEventFilter(&watcher);
        window.show();
        loop.exec();
        if (guard) {
            window.removeEventFilter(&watcher);
            window.setAttribute(Qt::WA_DeleteOnClose, hadDelete);
        }
    }
    QApplication::restoreOverrideCursor();
    return result;
}

void QtUi::setBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
