// The editor's menu commands: draw files and bitmaps in and out, clearing,
// the object commands, the font and the work image.
#include "editor/ui/TF_Draw2.h"

#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/ImageList.h"
#include "editor/dialogs/TF_DrwImportSettings.h"
#include "editor/ui/PlanView.h"
#include "editor/ui/XScroll.h"
#include "platform/Bitmap.h"
#include "platform/Ui.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The file commands ask through Ui::current() first and return early when no file is chosen; the
// two that replace the drawing also need a Yes. The work then goes to editor_, plan_, images_ or
// an OL_DrawingData, and failures are shown in a message box. Editor results pass through
// showResult, while changes made here directly are wrapped in changeDrawing under a step name.
// Commands that replace the drawing use askParts to settle what happens to the information, logo
// and labels, then bring the scale, layout and caption back in line with the shared plan_, list_
// and scale_.
const QString kDrawFilter = QStringLiteral("Draw Files (*.drw);;All Files (*)");
const QString kBitmapFilter = QStringLiteral("Bitmaps (*.bmp)");

FileDialogRequest fileDialog(QWidget* parent, const QString& title, const QString& filter, const QString& suffix,
                             const QString& dir, bool promptOverwrite = false)
{
    // Designated initialisers must follow the order in which FileDialogRequest declares its
    // members, so these lines cannot be rearranged freely.
    return {.parent = parent,
            .title = title,
            .defaultSuffix = suffix,
            .filter = filter,
            .directory = dir,
            .promptOverwrite = promptOverwrite};
}

} // namespace

// The way the dialog was closed is not looked at: all three values are taken from it regardless,
// so callers get no cancel signal and whatever they passed in is overwritten.
void TF_Draw2::askParts(bool& info, bool& logo, bool& labels)
{
    TF_DrwImportSettings parts(this);
    Ui::current().runModal(parts);
    info = parts.DrawingInformation();
    logo = parts.Logo();
    labels = parts.LabelList();
}

void TF_Draw2::ImportDrawFile()
{
    const auto file = Ui::current().openFile(
        fileDialog(this, QStringLiteral("Import Draw File"), kDrawFilter, QStringLiteral("drw"), drawingsDir_));
    if (!file)
        return;
    if (Ui::current().message(
            QStringLiteral("Importing a draw file will erase your current drawing, do you want to continue?"),
            MsgIcon::Confirmation, MsgButtons::YesNo, this) != MsgResult::Yes)
        return;
    BusyCursor busy;
    // Done after both questions, so that backing out leaves the command in progress as it is, and
    // before the object list is handed to the reader.
    showResult(editor_->FinishCurrent(true, false));
    DrawingReadOptions options;
    askParts(options.takeInfo, options.takeLogo, options.takeLabels);
    images_->BytesCode = plan_->bytesPerPixel();
    OL_DrawingData data;
    data.SetParts(list_, images_, plan_.get(), &scale_);
    // The reading is all or nothing: a damaged file leaves the drawing as it was.
    DrawingResult result;
    // changeDrawing returns nothing, so the outcome leaves the lambda through the captured result,
    // which is tested right after.
    changeDrawing(QStringLiteral("Import Draw File"), [&] { result = data.ReadDrawFile(*file, options); });
    if (!result)
        Ui::current().message(result.Message(), MsgIcon::Error, MsgButtons::Ok, this);
    // Reached after a failed read as well. The boxes are set from scale_, which the reader was
    // given by pointer: a numerator of 1 and a denominator of 100 show as "1 : 100".
    CB_Scale->setEditText(QStringLiteral("%1 : %2").arg(scale_.numerator()).arg(scale_.denominator()));
    CB_System->setCurrentIndex(scale_.units() == O_Scale::Imperial ? 1 : 0);
    Refresh(true);
    ResetLayout();
    attachList();
    RefreshCaption();
}

// Exporting can change the drawing: when the schedule blocks are out of date, UpdateScheduleBlocks
// records an "Update Schedule" step before the file is written. With no blocks, or with current
// ones, it does nothing.
void TF_Draw2::ExportDrawFile()
{
    const auto file = Ui::current().saveFile(fileDialog(this, QStringLiteral("Export As Draw File"), kDrawFilter,
                                                        QStringLiteral("drw"), drawingsDir_, true));
    if (!file)
        return;
    BusyCursor busy;
    showResult(editor_->FinishCurrent(true, false));
    // The file keeps the schedule blocks with the plan's counts.
    UpdateScheduleBlocks();
    OL_DrawingData data;
    data.SetParts(list_, images_, plan_.get(), &scale_);
    const DrawingResult result = data.WriteDrawFile(*file);
    if (!result)
        Ui::current().message(result.OneLine(), MsgIcon::Error, MsgButtons::Ok, this);
}

void TF_Draw2::ClearDrawing()
{
    // Clear receives the Ui so that it can put its own question. When the user declines, the tool
    // buttons and the drawing information must stay, hence the early return below.
    const EditorResult cleared = editor_->Clear(Ui::current(), drawConfigDir_);
    showResult(cleared);
    if (cleared.Declined) {
        RefreshCaption();
        return;
    }
    raiseToolButtons();
    bool info = true, logo = true, labels = true;
    askParts(info, logo, labels);
    // The reset comes before ApplyScale, the same order EditDrawingInformation uses, so that title
    // blocks and labels are brought up to date from the new information.
    CurrentDrawing::instance().reset(info, logo, labels);
    ApplyScale(false);
    RefreshCaption();
}

// The order matters: the file is checked, then the user confirms, and only then is anything reset.
// Past the confirmation there is no way back out, because askParts cannot be cancelled.
void TF_Draw2::ImportBitmap()
{
    const auto file = Ui::current().openFile(
        fileDialog(this, QStringLiteral("Import Bitmap"), kBitmapFilter, QStringLiteral("bmp"), drawingsDir_));
    if (!file)
        return;
    // A file that cannot become the plan is refused before anything is erased.
    const QString problem = EditorState::BitmapImportProblem(*file);
    if (!problem.isEmpty()) {
        Ui::current().message(problem, MsgIcon::Error, MsgButtons::Ok, this);
        return;
    }
    if (Ui::current().message(
            QStringLiteral("Importing a bitmap will erase your current drawing, do you want to continue?"),
            MsgIcon::Confirmation, MsgButtons::YesNo, this) != MsgResult::Yes)
        return;
    raiseToolButtons();
    bool info = true, logo = true, labels = true;
    askParts(info, logo, labels);
    CurrentDrawing::instance().reset(info, logo, labels);
    BusyCursor busy;
    // The plan's own bytes per pixel are passed along, as they are for the work image commands, so
    // the picture is asked for in the plan's format.
    showResult(editor_->ImportBitmapImage(*file, plan_->bytesPerPixel()));
    ApplyScale(false);
    ResetLayout();
    list_->RefreshListBoxes(false, true, -1, -1);
    RefreshCaption();
}

void TF_Draw2::ExportBitmap()
{
    const auto file = Ui::current().saveFile(fileDialog(this, QStringLiteral("Export As Bitmap"), kBitmapFilter,
                                                        QStringLiteral("bmp"), drawingsDir_, true));
    if (!file)
        return;
    BusyCursor busy;
    if (const SaveResult saved = plan_->saveFile(*file); !saved)
        Ui::current().message(saved.message, MsgIcon::Error, MsgButtons::Ok, this);
}

void TF_Draw2::RemoveTopObject()
{
    BusyCursor busy;
    showResult(editor_->RemoveTopObject());
}

void TF_Draw2::UndeleteLastObject()
{
    BusyCursor busy;
    showResult(editor_->UndeleteLastObject());
}

void TF_Draw2::ChooseFont()
{
    const auto font = Ui::current().chooseFont(editor_->Options().TextFont, this);
    if (!font)
        return;
    // The font is kept in the options, which also seed the next font dialog, and on the plan's
    // canvas. Both are set before FontChanged, so the editor finds them in agreement.
    editor_->Options().TextFont = *font;
    plan_->canvas().setFont(*font);
    showResult(editor_->FontChanged());
}

void TF_Draw2::ExportWorkImageToClipboard()
{
    // A missing work image gets a note in the tool line rather than a message box, here and in the
    // other commands that need one.
    if (!images_->HasWorkImage()) {
        ED_ToolInfo->setText(QStringLiteral("There is no work image."));
        return;
    }
    images_->CopyWorkImage();
}

void TF_Draw2::ImportWorkImageFromClipboard()
{
    // The command in progress ends before the work image is replaced, and it stays ended even if
    // the clipboard turns out to hold nothing usable.
    showResult(editor_->FinishCurrent(true, false));
    if (!images_->PasteWorkImage(plan_->bytesPerPixel()))
        Ui::current().message(QStringLiteral("The clipboard holds no picture this program can use."),
                              MsgIcon::Error, MsgButtons::Ok, this);
    RefreshClipArtPanel();
}

void TF_Draw2::ExportWorkImageToFile()
{
    if (!images_->HasWorkImage()) {
        ED_ToolInfo->setText(QStringLiteral("There is no work image."));
        return;
    }
    const auto file = Ui::current().saveFile(fileDialog(this, QStringLiteral("Export To File"), kBitmapFilter,
                                                        QStringLiteral("bmp"), drawingsDir_, true));
    if (!file)
        return;
    if (const SaveResult saved = images_->SaveWorkImage(*file); !saved)
        Ui::current().message(saved.message, MsgIcon::Error, MsgButtons::Ok, this);
}

void TF_Draw2::ImportWorkImageFromFile()
{
    const auto file = Ui::current().openFile(
        fileDialog(this, QStringLiteral("Import From File"), kBitmapFilter, QStringLiteral("bmp"), drawingsDir_));
    if (!file)
        return;
    // Placed after the file choice, so cancelling the dialog does not end the command in progress.
    showResult(editor_->FinishCurrent(true, false));
    if (!images_->LoadWorkImage(*file, plan_->bytesPerPixel()))
        Ui::current().message(
            QStringLiteral("The file %1 is not a bitmap this program can read, or it is larger than a plan may be.")
                .arg(QFileInfo(*file).fileName()),
            MsgIcon::Error, MsgButtons::Ok, this);
    // Runs after a failed load too, so the panel matches whatever work image is held now.
    RefreshClipArtPanel();
}

void TF_Draw2::RotateWorkImage(int degrees)
{
    if (!images_->HasWorkImage()) {
        ED_ToolInfo->setText(QStringLiteral("There is no work image."));
        return;
    }
    BusyCursor busy;
    images_->RotateWorkImage(degrees);
}

void TF_Draw2::ShowHelpPage(int page)
{
    // The help callback may be unset, in which case the command does nothing.
    if (help_)
        help_(page);
}

void TF_Draw2::ScaleBoxChanged()
{
    // The final false tells ChangeDrawing not to repaint. ApplyScale gets true here and false for
    // the units box, so the two handlers are not interchangeable.
    changeDrawing(QStringLiteral("Scale"), [this] { ApplyScale(true); }, false);
}

void TF_Draw2::SystemBoxChanged()
{
    changeDrawing(QStringLiteral("Units"), [this] { ApplyScale(false); }, false);
}

void TF_Draw2::ToggleCoordinates()
{
    showPixels_ = !showPixels_;
    SBUT_Coord->setText(showPixels_ ? QStringLiteral("Pixels") : QStringLiteral("Scale"));
    // Shows the last mouse position again in the new mode, so the readout changes at once instead
    // of at the next mouse move.
    showCoordinates(QPoint(editor_->LastMouseX, editor_->LastMouseY));
}
