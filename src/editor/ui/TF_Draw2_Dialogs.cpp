// The editor's page setup, printing, drawing information and plan viewer.
#include "editor/ui/TF_Draw2.h"

#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/PlanPages.h"
#include "drawing/model/PlanDxf.h"
#include "drawing/model/PlanSvg.h"
#include "editor/dialogs/TF_Crop2.h"
#include "editor/dialogs/TF_DrawingInformation.h"
#include "editor/dialogs/TF_Groups.h"
#include "editor/dialogs/TF_ModifyScale.h"
#include "editor/dialogs/TF_PaperSize.h"
#include "editor/dialogs/TF_View.h"
#include "editor/panels/OL_SubFormControl.h"
#include "editor/panels/TFS_Alpha.h"
#include "editor/ui/XScroll.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Captions.h"
#include "platform/SaveFile.h"
#include "platform/Ui.h"

#include <QComboBox>

// These commands open the window's dialogs and turn their answers into changes or output. Dialogs
// that alter the drawing mostly act on a result of 1, and the change runs through changeDrawing as
// a named step. Printing, SVG and DXF share one path: finish the command in progress, select the
// current tool again, describe the plan as a PlanSource, write under a busy cursor, then report.
// The crop and object list windows are created on first use, kept, and bound to the current plan
// or list at each opening.
void TF_Draw2::ChoosePaperLayout()
{
    TF_PaperSize dialog(scale_.pixelsPerInch(), this);
    if (Ui::current().runModal(dialog) != 1)
        return;
    // Kept to compare with the size after the change: choosing 800 by 600 for a plan already that
    // size skips the full refresh, while the layout is reset either way.
    const QSize before(plan_->width(), plan_->height());
    changeDrawing(QStringLiteral("Paper Layout"), [&] { plan_->setSize(dialog.PlanWidth(), dialog.PlanHeight()); },
                  false);
    if (QSize(plan_->width(), plan_->height()) != before)
        Refresh(true);
    ResetLayout();
}

void TF_Draw2::PrintPlan()
{
    showResult(editor_->FinishCurrent(true, false));
    SelectTool(editor_->CurrentTool, false);
    PrintRequest request;
    request.parent = this;
    request.documentName = ComposeShortCaption(QStringLiteral("Plan"));
    request.preview = true;
    // The plan is painted from the object list at the drawing's scale.
    const PlanSource source{list_, plan_->width(), plan_->height(), plan_->pixelFormat()};
    request.pdfPage = DefaultPageFor(source, scale_);
    // A local reference lets the lambda capture the scale without capturing this. Like source, it
    // is captured by reference, so the callback must not be called once this method has returned.
    const O_Scale& scale = scale_;
    PrintResult result;
    {
        // The inner block ends the busy cursor before a message box can appear.
        BusyCursor busy;
        result = Ui::current().print(request, [&source, &scale](QPagedPaintDevice& device) {
            return PrintPlanOnDevice(device, source, scale);
        });
    }
    // Just the Failed outcome brings a message; any other ends the command quietly.
    if (result.outcome == PrintOutcome::Failed)
        Ui::current().message(result.message, MsgIcon::Error, MsgButtons::Ok, this);
}

void TF_Draw2::ExportSvg()
{
    showResult(editor_->FinishCurrent(true, false));
    SelectTool(editor_->CurrentTool, false);
    const auto file = Ui::current().saveFile({.parent = this,
                                              .title = QStringLiteral("Export SVG"),
                                              .defaultSuffix = QStringLiteral("svg"),
                                              .filter = QStringLiteral("SVG Files (*.svg)"),
                                              .directory = drawingsDir_,
                                              .promptOverwrite = true});
    if (!file)
        return;
    const PlanSource source{list_, plan_->width(), plan_->height(), plan_->pixelFormat()};
    SaveResult saved;
    {
        BusyCursor busy;
        saved = SaveFileWith(*file, [&](QIODevice& device) {
            return WritePlanSvg(device, source, scale_, std::nullopt, ComposeShortCaption(QStringLiteral("Plan")));
        });
    }
    if (!saved)
        Ui::current().message(saved.message, MsgIcon::Error, MsgButtons::Ok, this);
}

// Works in up to two passes. The first builds the DXF with images, which shows whether the plan
// holds any; if so the user chooses, and "Lines only" builds it again without them. The result is
// held in dxf and goes to SavePlanDxf after that choice, so cancelling saves nothing.
void TF_Draw2::ExportDxf()
{
    showResult(editor_->FinishCurrent(true, false));
    SelectTool(editor_->CurrentTool, false);
    const auto file = Ui::current().saveFile({.parent = this,
                                              .title = QStringLiteral("Export DXF"),
                                              .defaultSuffix = QStringLiteral("dxf"),
                                              .filter = QStringLiteral("DXF Files (*.dxf)"),
                                              .directory = drawingsDir_,
                                              .promptOverwrite = true});
    if (!file)
        return;
    const PlanSource source{list_, plan_->width(), plan_->height(), plan_->pixelFormat()};
    PlanDxfOptions options;
    // The image names derive from the chosen file's name, so this must be set before the first
    // WritePlanDxf.
    options.imageBaseName = DxfImageBaseName(*file);
    PlanDxfResult dxf;
    {
        BusyCursor busy;
        dxf = WritePlanDxf(source, scale_, options);
    }
    if (dxf && !dxf.images.empty()) {
        // Images are files of their own beside the drawing: the user says
        // whether they go with it.
        const int answer = Ui::current().choose(
            QStringLiteral("The plan has %1 pictures or objects that exist only as pixels. Write them as PNG "
                           "images beside the DXF file, or export lines only?")
                .arg(dxf.images.size()),
            MsgIcon::Confirmation,
            {QStringLiteral("Images"), QStringLiteral("Lines only"), QStringLiteral("Cancel")}, this);
        // The answer is the button's index: 0 for Images, 1 for Lines only, 2 for Cancel. Testing
        // for the two accepted values makes any other answer count as a cancel.
        if (answer != 0 && answer != 1)
            return;
        if (answer == 1) {
            options.linesOnly = true;
            BusyCursor busy;
            dxf = WritePlanDxf(source, scale_, options);
        }
    }
    SaveResult saved;
    if (dxf) {
        BusyCursor busy;
        saved = SavePlanDxf(*file, dxf);
    }
    // The order of the tests matters: after a failed build nothing was saved and saved still has
    // its default value, so dxf is checked first. Images left out are no failure and get a note in
    // the tool line.
    if (!dxf)
        Ui::current().message(dxf.message, MsgIcon::Error, MsgButtons::Ok, this);
    else if (!saved)
        Ui::current().message(saved.message, MsgIcon::Error, MsgButtons::Ok, this);
    else if (dxf.imagesLeftOut > 0)
        ED_ToolInfo->setText(DxfImagesLeftOutNote(dxf.imagesLeftOut));
}

void TF_Draw2::PrinterSetup() { Ui::current().printerSetup(this); }

void TF_Draw2::ViewPlan()
{
    // Held by pointer so that the viewer can be built and filled under the busy cursor and still
    // exist when it is shown after the block.
    std::unique_ptr<TF_View> viewer;
    {
        BusyCursor busy;
        viewer = std::make_unique<TF_View>(this);
        viewer->SetBitmap(*plan_);
    }
    Ui::current().runModal(*viewer);
}

void TF_Draw2::CustomScale()
{
    TF_ModifyScale dialog(scale_.denominator(), this);
    // Closed any other way than "OK", the scale stays as it was.
    if (Ui::current().runModal(dialog) != 1)
        return;
    // The new text goes into the box before ApplyScale, as in drawingRestored. Only the
    // denominator comes from the dialog: a numerator of 1 and a choice of 75 give "1 : 75".
    changeDrawing(QStringLiteral("Custom Scale"), [&] {
        CB_Scale->setEditText(QStringLiteral("%1 : %2").arg(scale_.numerator()).arg(dialog.ScaleN()));
        ApplyScale(false);
    }, false);
}

void TF_Draw2::CropPlan()
{
    if (!crop_) {
        crop_ = new TF_Crop2(this);
        crop_->SetChanged([this] { ResetLayout(); });
    }
    // Bound at each opening because the window is reused while the plan's bitmap may have been
    // replaced since.
    crop_->Bind(plan_.get());
    // Area added to the plan is white.
    Canvas& canvas = plan_->canvas();
    // Copies, not references, so the original pen and brush survive the switch to white and can be
    // put back afterwards.
    const Pen pen = canvas.pen();
    const Brush brush = canvas.brush();
    Pen white = pen;
    white.colour = colour::White;
    Brush whiteBrush = brush;
    whiteBrush.colour = colour::White;
    canvas.setPen(white);
    canvas.setBrush(whiteBrush);
    int result = 0;
    // The crop is one step: the plan's size and what the list shows on it.
    changeDrawing(QStringLiteral("Crop"), [&] {
        // The modal dialog runs inside the change, so everything done before it closes falls into
        // one step. The canvas reference taken earlier may be stale after this call and must not
        // be used again.
        result = Ui::current().runModal(*crop_);
        // The plan may have been replaced meanwhile; restore on the one now shown.
        plan_->canvas().setPen(pen);
        plan_->canvas().setBrush(brush);
    }, false);
    // The scale is applied again only when the dialog ends with 1; layout and repaint follow
    // either way.
    if (result == 1)
        ApplyScale(false);
    ResetLayout();
    Refresh(true);
}

void TF_Draw2::EditDrawingInformation()
{
    TF_DrawingInformation dialog(this);
    if (Ui::current().runModal(dialog) != 1)
        return;
    // There may be no text panel, so the pointer is tested before its refresh.
    if (TFS_Alpha* text = panels_->TextPanel())
        text->Refresh();
    // The title blocks and labels follow the new information.
    changeDrawing(QStringLiteral("Drawing Information"), [this] { ApplyScale(false); });
    RefreshCaption();
}

void TF_Draw2::ShowObjectList()
{
    if (!groups_) {
        groups_ = new TF_Groups(this);
        // The window is not modal, so these callbacks run long after this method returns. They
        // capture this and read the members afresh at each call.
        groups_->SetPrepare([this] {
            showResult(editor_->FinishCurrent(true, false));
            // A zoom in progress closes with its window.
            if (editor_->CurrentTool == ToolCode::Zoom)
                SelectTool(ToolCode::Zoom, false);
        });
        groups_->SetChanged([this] { Repaint(); });
        // Changes made in the window become steps of the editor's history without a repaint from
        // changeDrawing; the window asks for that through the SetChanged callback.
        groups_->SetEdit([this](const QString& what, const std::function<void()>& change) {
            changeDrawing(what, change, false);
        });
        // The editor's undo and redo keys work while the window has the
        // focus too: its commands are steps of the same history.
        groups_->addAction(M_Undo);
        groups_->addAction(M_Redo);
    }
    groups_->Bind(list_);
    groups_->show();
    groups_->raise();
}

// Makes the window let go of the list without closing it. Nothing happens if it was never opened,
// and ShowObjectList binds the current list again.
void TF_Draw2::unbindObjectList()
{
    if (groups_)
        groups_->Bind(nullptr);
}
