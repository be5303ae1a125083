// The manager's "Drawing" menu: New, Open, Close, Save, Save As, Delete,
// Refresh, and the title block of the open project.
#include "shell/TF_Control2.h"

#include "drawing/model/DrawingData.h"
#include "platform/Bitmap.h"
#include "platform/Captions.h"
#include "platform/DataHome.h"
#include "platform/Ui.h"
#include "project/DrawingHeader.h"
#include "project/ProjectLock.h"
#include "project/VEKFile.h"
#include "settings/DrawSetup.h"
#include "settings/SetupData.h"
#include "settings/ui/ShowSettingsMessages.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace {

// Takes the one open project from New or Open through saving to closing or deletion. project_,
// lock_, readOnly_ and the recovery session change together, and discardProject clears them all.
// New, Open, OpenFile and CloseProject first call querySaveOpenProject, which leaves no project
// behind when it returns true. Opening then goes through lock, load, title fields and preview, and
// starts the recovery session last. Typed titles live in the edit fields until SyncTitleBlock
// writes them to the drawing stream, so that call has to come before a save.
FileDialogRequest vekDialog(QWidget* parent, const QString& title, const QString& dir, const QString& name)
{
    FileDialogRequest dialog;
    dialog.parent = parent;
    dialog.title = title;
    dialog.defaultSuffix = "vek";
    dialog.filter = "VEK File (*.vek)";
    dialog.directory = dir;
    dialog.fileName = name;
    return dialog;
}

} // namespace

// Shortens the stored copy, not the field: a sheet number typed as "123456" is stored as "12345"
// while the field still shows six digits. Shorter texts are stored whole.
void TF_Control2::StoreTitleFields(DrawingInfo& info)
{
    info.title = ED_DrawingTitle->text().left(50);
    info.project = ED_Project->text().left(50);
    info.drawnBy = ED_DrawnBy->text().left(50);
    // Ten characters is the length of the dd/MM/yyyy form that New fills in.
    info.date = dateText().left(10);
    info.drawingNumber = ED_Drawing->text().left(50);
    info.sheetNumber = ED_SheetA->text().left(5);
    info.sheetCount = ED_SheetB->text().left(5);
    UpdateCaption();
}

void TF_Control2::ShowTitleFields(const DrawingInfo& info)
{
    ED_DrawingTitle->setText(info.title);
    ED_Project->setText(info.project);
    ED_DrawnBy->setText(info.drawnBy);
    ED_Date->setText(info.date);
    ED_Drawing->setText(info.drawingNumber);
    ED_SheetA->setText(info.sheetNumber);
    ED_SheetB->setText(info.sheetCount);
    UpdateCaption();
}

// Marks the project without touching its stream; the text gets there with the next SyncTitleBlock.
void TF_Control2::titleFieldChanged()
{
    UpdateCaption();
    if (project_)
        project_->Changed = true;
}

// Reads the header, replaces its title data and writes it back with the labels it had. A header
// that cannot be read leaves the stream untouched.
void TF_Control2::SyncTitleBlock()
{
    if (!project_)
        return;
    DrawingHeader header;
    if (!ReadDrawingHeader(project_->DrawingStream(), header))
        return;
    StoreTitleFields(header.info);
    UpdateDrawingHeader(project_->DrawingStream(), header.info, header.labels);
}

QImage TF_Control2::preview() const { return plan_->toImage32(); }

void TF_Control2::showPreview()
{
    IM_Plan->setPixmap(QPixmap::fromImage(plan_->toImage32()));
    // The label takes the bitmap's own size, so the plan is shown unscaled.
    IM_Plan->resize(plan_->width(), plan_->height());
}

// Fills plan_ and puts it on the screen, after a failed rendering too. loadProject and
// recoverEntry drop the project when this returns false.
bool TF_Control2::renderPreview(bool renderObjects)
{
    // Without renderObjects only the objects that show the title block,
    // logo, labels or scale are drawn again.
    const DrawingResult rendered = RenderDrawingStream(project_->DrawingStream(), *plan_, &project_->Lists(),
                                                       renderObjects, nullptr, datahome::root());
    ShowSettingsMessages({true, rendered.SetupMessages()}, this);
    if (!rendered)
        Ui::current().message(rendered.Message(), MsgIcon::Error, MsgButtons::Ok, this);
    showPreview();
    return rendered.Ok();
}

// May be called with no project open, as after a cancelled open dialog: the resets then do
// nothing. The lock goes after the project, so the file stays locked for as long as the project
// exists.
void TF_Control2::discardProject()
{
    recoveryProjectClosed();
    project_.reset();
    lock_.reset();
    readOnly_ = false;
    DisableProjectCommands();
}

// Ends in one of four states: locked and editable; no lock possible, yet editable; held by someone
// else and read-only without a lock; or cancelled, with neither a lock nor the read-only flag.
bool TF_Control2::lockForOpen(const QString& fileName)
{
    // Our own earlier lock goes first, or it could stand in the way of opening the same file
    // again.
    lock_.reset();
    readOnly_ = false;
    auto lock = std::make_unique<ProjectLock>(fileName);
    ProjectLock::Result result = lock->TryLock();
    if (result == ProjectLock::Result::HeldByOther) {
        const ProjectLock::Holder holder = lock->CurrentHolder();
        // BreakOld is tried only for an old lock and after Yes. Otherwise the result stays
        // HeldByOther and the read-only question below follows.
        if (holder.old &&
            Ui::current().message(QStringLiteral("The project \"%1\" was opened by %2, more than a day ago, and "
                                                 "is still locked.\nBreak the lock and open it for editing?\n"
                                                 "Any work still open there will then be overwritten by your saves.")
                                      .arg(fileName, holder.describe()),
                                  MsgIcon::Confirmation, MsgButtons::YesNo, this) == MsgResult::Yes)
            result = lock->BreakOld();
    }
    switch (result) {
    case ProjectLock::Result::Locked:
        lock_ = std::move(lock);
        return true;
    case ProjectLock::Result::Failed:
        // A folder that takes no lock file (a read-only medium): nobody can
        // save there anyway, and the project must still open.
        return true;
    case ProjectLock::Result::HeldByOther:
        break;
    }
    // Read afresh, because the attempt to break the lock may have come between.
    const ProjectLock::Holder holder = lock->CurrentHolder();
    if (Ui::current().message(QStringLiteral("The project \"%1\" is open by %2.\nOpen it read-only? Save will "
                                             "then save it under another name.")
                                  .arg(fileName, holder.describe()),
                              MsgIcon::Confirmation, MsgButtons::OkCancel, this) != MsgResult::Ok)
        return false;
    readOnly_ = true;
    return true;
}

// Leaves lock_ alone and returns a new lock through `taken`, so a failed save still has the old
// one. `taken` stays empty when the project's own lock already covers the file or when no lock
// could be made.
bool TF_Control2::lockForSave(const QString& fileName, std::unique_ptr<ProjectLock>& taken)
{
    // Without this test, saving under the current name would ask for a lock this manager already
    // holds.
    if (lock_ && lock_->IsLocked() && SameProjectFile(project_->FileName(), fileName))
        return true;  // our own project
    auto lock = std::make_unique<ProjectLock>(fileName);
    switch (lock->TryLock()) {
    case ProjectLock::Result::Locked:
        taken = std::move(lock);
        return true;
    case ProjectLock::Result::Failed:
        return true;  // the save itself tells whether the folder takes files
    case ProjectLock::Result::HeldByOther:
        break;
    }
    Ui::current().message(QStringLiteral("The project \"%1\" is open by %2: it was not saved over.\nSave it "
                                         "under another name.")
                              .arg(fileName, lock->CurrentHolder().describe()),
                          MsgIcon::Error, MsgButtons::Ok, this);
    return false;
}

// Expects an open project with its title block already synced. Name and lock are settled before
// the project is touched, and a failed write puts the old name back.
bool TF_Control2::saveProject(bool askName)
{
    // A project someone else holds is saved only under another name.
    QString target = project_->FileName();
    // A plain Save also asks for a name when the project was opened read-only or has none yet.
    if (askName || readOnly_ || project_->FileName().isEmpty()) {
        const auto name = Ui::current().saveFile(
            [&] {
                FileDialogRequest s = vekDialog(this, "Save VEK File", dialogDir_, project_->FileName());
                s.promptOverwrite = true;
                return s;
            }());
        if (!name)
            return false;
        target = *name;
    }
    std::unique_ptr<ProjectLock> taken;
    if (!lockForSave(target, taken))
        return false;
    const QString previousName = project_->FileName();
    // Save writes to the project's own file name, so the new name has to be set before it.
    project_->SetFileName(target);
    project_->SetOwnerName(CaptionState::current().ownerName);
    QString error;
    if (!project_->Save(&error)) {
        Ui::current().message("The project could not be saved to \"" + project_->FileName() + "\".\n" + error,
                              MsgIcon::Error, MsgButtons::Ok, this);
        // The project stays where it was, with its own lock: a file that was
        // not saved never becomes the project's name.
        project_->SetFileName(previousName);
        return false;
    }
    if (taken) {
        lock_ = std::move(taken);  // the old file's lock goes with the old name
        readOnly_ = false;
    }
    // From here the autosave measures against the state just written.
    recoveryProjectSaved();
    return true;
}

// Asks whether or not Changed is set, because RefreshPreview clears that flag without saving.
bool TF_Control2::querySaveOpenProject()
{
    if (!project_)
        return true;
    switch (Ui::current().message("Save File?", MsgIcon::Confirmation, MsgButtons::YesNoCancel, this)) {
    case MsgResult::Yes:
        // A save that did not happen keeps the project open, as Cancel does:
        // the work must not be thrown away unsaved.
        SyncTitleBlock();
        if (!saveProject(false))
            return false;
        break;
    case MsgResult::No:
        break;
    // Cancel and any other answer keep the project open.
    default:
        return false;
    }
    // Yes and No both end here, so callers can put a new project in place at once.
    discardProject();
    return true;
}

void TF_Control2::New()
{
    BusyCursor busy;
    if (!querySaveOpenProject()) {
        UpdateCaption();
        return;
    }
    PAN_BackDrop->show();
    ClearTitleFields();

    project_ = std::make_unique<OL_VEKFile>();
    EnableProjectCommands();
    // The new drawing takes the colour format of this screen's draw setup,
    // as the preview does; a fixed format would be refused on an 8-bit screen.
    ShowSettingsMessages(ReadDrawSetupWithoutDialog(datahome::root()), this);
    // The draw setup has to be read before this, as it supplies the colour format.
    project_->ResetAsNew(DrawSetup::current().colourFormat);
    renderPreview(true);

    ED_DrawnBy->setText(settings_->drawnBy);
    if (settings_->currentDate)
        ED_Date->setText(QDate::currentDate().toString("dd/MM/yyyy"));
    // The name and date just filled in go into the stream before the recovery session takes its
    // starting state, so they belong to the project as opened.
    SyncTitleBlock();
    UpdateCaption();
    recoveryProjectOpened();
}

void TF_Control2::Open()
{
    if (!querySaveOpenProject()) {
        UpdateCaption();
        return;
    }
    const auto name = Ui::current().openFile(vekDialog(this, "Open VEK File", dialogDir_, QString()));
    // The old project was already closed by the question above, so cancelling here leaves the
    // manager empty.
    if (!name) {
        PAN_BackDrop->hide();
        discardProject();
        UpdateCaption();
        return;
    }

    loadProject(*name);
}

void TF_Control2::OpenFile(const QString& fileName)
{
    if (!querySaveOpenProject()) {
        UpdateCaption();
        return;
    }
    if (!QFileInfo::exists(fileName)) {
        // The open dialog never offers a missing file; a mistyped name on the
        // command line should not read as a damaged project.
        PAN_BackDrop->hide();
        discardProject();
        ClearTitleFields();
        Ui::current().message("The file \"" + fileName + "\" does not exist.", MsgIcon::Error, MsgButtons::Ok,
                              this);
        UpdateCaption();
        return;
    }
    loadProject(fileName);
}

// Expects that no project is open any more. Each failure on the way ends in discardProject, which
// also gives up the lock taken at the start.
void TF_Control2::loadProject(const QString& fileName)
{
    BusyCursor busy;
    // The lock is settled before anything is read, since the user may still cancel here.
    if (!lockForOpen(fileName)) {
        PAN_BackDrop->hide();
        discardProject();
        ClearTitleFields();
        UpdateCaption();
        return;
    }
    project_ = std::make_unique<OL_VEKFile>();
    EnableProjectCommands();
    project_->SetFileName(fileName);
    ClearTitleFields();
    PAN_BackDrop->hide();

    if (!project_->Load()) {
        PAN_BackDrop->hide();
        discardProject();
        Ui::current().message("Invalid File format", MsgIcon::Error, MsgButtons::Ok, this);
    } else {
        DrawingHeader header;
        ReadDrawingHeader(project_->DrawingStream(), header);
        // The recovery session stores the title fields as its starting state, so they have to show
        // this project before it begins.
        ShowTitleFields(header.info);
        if (renderPreview(true)) {
            PAN_BackDrop->show();
            recoveryProjectOpened();
        } else {
            PAN_BackDrop->hide();
            discardProject();
        }
    }
    UpdateCaption();
}

bool TF_Control2::CloseProject()
{
    BusyCursor busy;
    if (!querySaveOpenProject()) {
        UpdateCaption();
        return false;
    }
    PAN_BackDrop->hide();
    // Cleared after the question, because a save made there still reads the fields.
    ClearTitleFields();
    UpdateCaption();
    return true;
}

void TF_Control2::Close()
{
    CloseProject();
    UpdateCaption();
}

void TF_Control2::Save()
{
    BusyCursor busy;
    if (!project_)
        return;
    SyncTitleBlock();
    // The result is not needed: saveProject has shown its own message, and the project stays open
    // either way.
    saveProject(false);
}

void TF_Control2::SaveAs()
{
    BusyCursor busy;
    if (!project_)
        return;
    SyncTitleBlock();
    saveProject(true);
}

// Gives up the project after its file is gone; on every earlier return it stays open as it was.
void TF_Control2::Delete()
{
    if (!project_)
        return;
    if (Ui::current().message("Delete Drawing?", MsgIcon::Confirmation, MsgButtons::YesNo, this) !=
        MsgResult::Yes)
        return;
    if (project_->FileName().isEmpty())
        return;  // never saved: there is no file to delete
    if (readOnly_) {
        Ui::current().message("The file \"" + project_->FileName() + "\" is open elsewhere: it was not deleted.",
                              MsgIcon::Error, MsgButtons::Ok, this);
        return;
    }
    // A file that is already missing counts as deleted, and the project is closed all the same.
    if (QFile::exists(project_->FileName()) && !QFile::remove(project_->FileName())) {
        Ui::current().message("The file \"" + project_->FileName() + "\" could not be deleted.", MsgIcon::Error,
                              MsgButtons::Ok, this);
        return;
    }
    PAN_BackDrop->hide();
    ClearTitleFields();
    discardProject();
    UpdateCaption();
}

// Changed serves here as the sign that the preview is out of date, and is cleared once it has been
// drawn. With the flag unset just the caption is refreshed.
void TF_Control2::RefreshPreview()
{
    BusyCursor busy;
    if (project_ && project_->Changed) {
        SyncTitleBlock();
        // False limits the drawing to objects that depend on the title block, logo, labels or
        // scale; the rest of plan_ is kept.
        renderPreview(false);
        project_->Changed = false;
    }
    UpdateCaption();
}
