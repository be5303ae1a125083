// The manager's creation, Setup, Data and Help menus, and the component
// buttons.
#include "shell/TF_Control2.h"

#include "project/ProjectLock.h"

#include "platform/Bitmap.h"
#include "platform/DataHome.h"
#include "platform/Ui.h"
#include "project/VEKFile.h"
#include "settings/DrawSetup.h"
#include "settings/SetupData.h"
#include "settings/ui/TF_DrawSetup.h"
#include "settings/ui/ShowSettingsMessages.h"
#include "settings/ui/TF_Setup.h"
#include "clipart/ClipArtFile.h"
#include "clipart/ClipArtTitles.h"
#include "estimate/EstimateConstants.h"
#include "estimate/EstimatePlan.h"
#include "settings/PlantPriceMap.h"
#include "estimate/ui/TF_DBEdit.h"
#include "estimate/ui/TF_Estimate.h"
#include "estimate/ui/TF_EstimateReport.h"
#include "estimate/ReportInformation.h"
#include "platform/Captions.h"
#include "estimate/ui/TF_Values.h"
#include "project/DrawingHeader.h"
#include "shell/TF_Help.h"
#include "trace/ui/TF_Trace.h"
#include "editor/ui/TF_Draw2.h"
#include "drawing/model/PlanPages.h"
#include "drawing/model/DrawItemList.h"
#include "project/DrawingHeader.h"
#include "editor/dialogs/TF_View.h"
#include "drawing/model/Scale.h"
#include "drawing/model/DrawingData.h"
#include "platform/Stream.h"

#include <QLineEdit>
#include "shell/TF_Version.h"
#include "shell/ComponentStates.h"

// Builds the manager's window and settings once, then runs the other windows and outputs on the
// one open project. The commands that work on a drawing return at once without a project. The
// others gather what their window needs from project_, settings_ and the title fields, run it
// modally, and put back whatever it hands over. runComponent carries the larger windows: it hides
// the manager and keeps component_ set, so that an autosave during the run can ask the window for
// its state. plan_ is the shared picture: the editor draws from it and returns it, while trace,
// viewer and printing read it.
TF_Control2::TF_Control2(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("TF_Control2");
    // preview() and showPreview() use plan_ without a null check, so the bitmap exists before any
    // widget does.
    plan_ = std::make_unique<Bitmap>();
    buildWindow();

    settings_ = std::make_unique<O_SetupData>(datahome::root());
    settings_->setFileName(datahome::sub("Setup") + "VEK_Control.cfg");
    ShowSettingsMessages(settings_->Load(), this);
    // This is a copy: code that changes settings_->defaultDir has to copy it again, as
    // RunGeneralSetup and SetRestoreDefaults do.
    dialogDir_ = settings_->defaultDir;

    // A missing constants file is reported by the load; the built-in
    // constants stay in force and the manager still starts.
    constants_ = new TF_Values(this);
    // The path comes from the settings, so they have to be loaded before the constants.
    constants_->SetFileName(ConstantsFilePath(settings_->estimateCFGDir));
    constants_->LoadConstants();

    EditEstimateConstants1->setEnabled(true);
    EditEstimateDataBase1->setEnabled(true);
    UpdateCaption();
    // ApplyAutosaveSetting uses the timer created here without a check, so this has to run before
    // a menu command can reach it.
    startAutosave();
}

// Defined here because the header only forward-declares the classes its unique_ptr members hold;
// deleting them needs the full types.
TF_Control2::~TF_Control2() = default;

// The caller owns `state` and must keep it alive until this returns. With nullptr, an autosave
// during the run takes the project's own parts alone.
int TF_Control2::runComponent(QWidget& window, ComponentState* state)
{
    // The manager steps aside while a component runs.
    const bool wasVisible = isVisible();
    hide();
    component_ = state;
    const int result = Ui::current().runModal(window);
    component_ = nullptr;
    // A manager that was already hidden when the component started stays hidden.
    if (wasVisible)
        show();
    return result;
}

// Lends the project's lists and drawing stream to the editor and takes both back after the modal
// run. Between AdoptLists and ReleaseLists the editor works on the lists, so code added there
// should not count on the project's own.
void TF_Control2::RunDrawEditor()
{
    if (!project_)
        return;
    std::unique_ptr<TF_Draw2> editor;
    bool isNew = false;
    {
        BusyCursor busy;
        // Puts the typed title fields into the stream first, since the editor loads its drawing
        // from that stream.
        SyncTitleBlock();
        editor = std::make_unique<TF_Draw2>(plan_.get(), this);
        editor->SetHelp([this](int topic) { ShowHelp(topic); });
        editor->SetPriceDatabaseDir(settings_->estimateDBDir);
        DrawingLists& lists = project_->Lists();
        // Lists already in memory go to the editor before the load, which learns of them through
        // !adopt.
        const bool adopt = lists.Exist();
        if (adopt)
            editor->AdoptLists(*lists.objects, *lists.images);
        MemoryStream& stream = project_->DrawingStream();
        stream.seek(0);
        isNew = OL_DrawingData::NewDrawingFlagOf(stream) == 1;
        const DrawingResult loaded = editor->LoadDrawingStream(stream, !adopt, OL_VEKFile::KeepLists);
        if (!loaded) {
            // A drawing that cannot be read is not opened: editing an empty
            // plan and handing it back would replace the project's drawing.
            Ui::current().message(loaded.Message(), MsgIcon::Error, MsgButtons::Ok, this);
            return;
        }
        if (isNew)
            editor->ChoosePaperLayout();
    }
    {
        // The inner block ends the state object before the editor it was built on is emptied and
        // destroyed.
        DrawComponentState state(*editor);
        runComponent(*editor, &state);
    }

    BusyCursor busy;
    std::unique_ptr<MemoryStream> stream = editor->SaveDrawingStream(OL_VEKFile::KeepLists);
    // The project changed when the drawing did: its objects, images, size or
    // scale (the editor's history knows), or what else its stream holds.
    const bool changed = editor->DrawingChanged() || isNew || !stream
                         || stream->bytes() != project_->DrawingStream().bytes();
    // The comparison above has to come before SetDrawingStream replaces the old bytes. An old
    // drawing with no edits and equal bytes gives false; a new one gives true even when untouched.
    // A null stream also gives true, and is tested before its bytes are read.
    editor->MarkDrawingSaved();
    DrawingLists handed = editor->ReleaseLists();
    if (handed.Exist())
        project_->Lists() = std::move(handed);
    *plan_ = editor->PlanBitmap();
    // Lists and bitmap have been taken out by now; nothing may be asked of the editor after this.
    editor.reset();
    // Without a new stream the project keeps the drawing it had.
    if (stream)
        project_->SetDrawingStream(std::move(stream));
    // The flag is set but not cleared here, so a change made before the editor ran is not lost.
    if (changed)
        project_->Changed = true;
    DrawingHeader header;
    if (ReadDrawingHeader(project_->DrawingStream(), header))
        ShowTitleFields(header.info);
    showPreview();
    UpdateCaption();
}

// Measures on the preview bitmap at the drawing's scale; the result goes back into the project's
// trace once the window has closed.
void TF_Control2::RunTrace()
{
    if (!project_)
        return;
    std::unique_ptr<TF_Trace> trace;
    {
        BusyCursor busy;
        trace = std::make_unique<TF_Trace>(this);
        trace->OpenTrace(*plan_, project_->Trace());
        DrawingHeader header;
        ReadDrawingHeader(project_->DrawingStream(), header);
        // Units 0 gives "Metric" and 1 gives "Imperial"; a different value passes an empty text.
        trace->SetTraceScale(header.scaleNumerator, header.scaleDenominator,
                             header.units == 0   ? QStringLiteral("Metric")
                             : header.units == 1 ? QStringLiteral("Imperial")
                                                 : QString());
        connect(trace.get(), &TF_Trace::HelpRequested, this, &TF_Control2::ShowHelp);
    }
    {
        TraceComponentState state(*trace);
        runComponent(*trace, &state);
    }
    // Measuring does not change the drawing: the project is not marked changed.
    trace->StoreTrace(project_->Trace());
}
// Without lists the result is an empty plan, so the estimate can still be opened for a project
// that has no objects in memory.
EstimatePlan TF_Control2::estimatePlan(const DrawingHeader& header)
{
    // The plan as the project holds it: its shapes at the drawing's scale and
    // its plant symbols priced by the practice's plant price map.
    const DrawingLists& lists = project_->Lists();
    if (!lists.Exist())
        return {};
    O_Scale scale;
    scale.setUnits(header.units);
    scale.setRatio(header.scaleNumerator, header.scaleDenominator);
    O_PlantPriceMap prices;
    // A damaged price map is said; the plan's shapes are still offered.
    ShowSettingsMessages(prices.Load(O_PlantPriceMap::DefaultPath()), this);
    O_ClipArtFile library;
    const DrawSetup& dirs = DrawSetup::current();
    library.SetDirectories(dirs.clipArtPrimary, dirs.clipArtSecondary, dirs.personalClipArt);
    ClipArtTitles titles(library);
    return EstimatePlanOf(*lists.objects, *lists.images, scale, prices, titles.Lookup());
}

// The header read here lives through the whole run: its labels go into the estimate, its title
// data into the autosave state, and it is written back at the end.
void TF_Control2::RunEstimate()
{
    if (!project_)
        return;
    std::unique_ptr<TF_Estimate> estimate;
    DrawingHeader header;
    {
        BusyCursor busy;
        estimate = std::make_unique<TF_Estimate>(settings_->estimateDBDir, this);
        estimate->SetHelp([this](int topic) { ShowHelp(topic); });
        ReadDrawingHeader(project_->DrawingStream(), header);
        // Lays the fields as typed over the stored ones and refreshes the caption, before the
        // report heading is made from the caption state.
        StoreTitleFields(header.info);
        estimate->SetPlan(estimatePlan(header));
        const CaptionState& caption = CaptionState::current();
        // A damaged estimate is reported and left as it is.
        if (!estimate->Open(header.labels, project_->EstimateStream(), project_->Trace(),
                            ReportHeading(caption.project, caption.title)))
            return;
    }
    {
        EstimateComponentState state(*estimate, header.info);
        runComponent(*estimate, &state);
    }
    // Reached only when the estimate opened; after a failed open the header and the Changed flag
    // stay as they were.
    UpdateDrawingHeader(project_->DrawingStream(), header.info, estimate->TakeLabelList());
    // Set after every completed run, as no comparison tells whether something was edited.
    project_->Changed = true;
}
void TF_Control2::RunDrawingPreview()
{
    if (!project_)
        return;
    RefreshPreview();
    std::unique_ptr<TF_View> viewer;
    {
        BusyCursor busy;
        viewer = std::make_unique<TF_View>(this);
        viewer->SetBitmap(*plan_);
    }
    // The viewer has no state to hand over, so none is passed.
    runComponent(*viewer);
}

void TF_Control2::RunOutputDrawing()
{
    if (!project_)
        return;
    RefreshPreview();
    PrintRequest request;
    request.parent = this;
    request.documentName = ComposeShortCaption(QStringLiteral("Plan"));
    request.preview = true;
    // The plan is painted from the project's object list at the drawing's
    // scale, which the head of the drawing holds.
    DrawingHeader header;
    ReadDrawingHeader(project_->DrawingStream(), header);
    O_Scale scale;
    scale.setUnits(header.units);
    scale.setRatio(header.scaleNumerator, header.scaleDenominator);
    DrawingLists& lists = project_->Lists();
    if (!lists.Exist()) {
        Ui::current().message(QStringLiteral("There is no drawing to print."), MsgIcon::Error, MsgButtons::Ok, this);
        return;
    }
    // The source borrows the object list, which has to stay in place until printing ends; plan_
    // gives just its size and pixel format.
    const PlanSource source{lists.objects.get(), plan_->width(), plan_->height(), plan_->pixelFormat()};
    request.pdfPage = DefaultPageFor(source, scale);
    PrintResult result;
    {
        BusyCursor busy;
        // The objects that show the scale see this one while they paint.
        lists.objects->Attach(nullptr, nullptr, nullptr, &scale);
        result = Ui::current().print(request, [&source, &scale](QPagedPaintDevice& device) {
            return PrintPlanOnDevice(device, source, scale);
        });
        // `scale` is a local variable, so the objects must let go of it before this method
        // returns.
        lists.objects->Attach(nullptr, nullptr, nullptr, nullptr);
    }
    if (result.outcome == PrintOutcome::Failed)
        Ui::current().message(result.message, MsgIcon::Error, MsgButtons::Ok, this);
}
// Cuts both texts to 50 characters, as StoreTitleFields does, so the heading agrees with what a
// save would store.
void TF_Control2::RunOutputEstimate()
{
    if (!project_)
        return;
    // The report heading comes from the title fields as they stand.
    OutputEstimate(this, settings_->estimateDBDir, project_->EstimateStream(), ED_Project->text().left(50),
                   ED_DrawingTitle->text().left(50), [this](int topic) { ShowHelp(topic); });
}

void TF_Control2::EditEstimateConstants()
{
    constants_->EditConstants();
}

// Needs no open project: it works on the database directory of the settings.
void TF_Control2::EditEstimateDataBase()
{
    std::unique_ptr<TF_DBEdit> editor;
    {
        BusyCursor busy;
        editor = std::make_unique<TF_DBEdit>(settings_->estimateDBDir, this);
        editor->setWindowState(Qt::WindowMaximized);
    }
    runComponent(*editor);
}

void TF_Control2::RunGeneralSetup()
{
    RunSetupDialog(*settings_, this);
    dialogDir_ = settings_->defaultDir;
    // Restarts the timer, so a new interval counts from the closing of the dialog.
    ApplyAutosaveSetting();
}

void TF_Control2::RunDrawSetup()
{
    DrawSetupRead(this, datahome::root(), true);
}

void TF_Control2::SetRestoreDefaults()
{
    // Closing the question counts as Cancel; both the general and the draw setup are overwritten
    // after OK.
    if (Ui::current().message("This action will overwrite your current setup options.", MsgIcon::Warning,
                              MsgButtons::OkCancel, this) != MsgResult::Ok)
        return;
    ShowSettingsMessages(settings_->RestoreDefaults(), this);
    ShowSettingsMessages(DrawSetupWriteDefaults(datahome::root()), this);
    dialogDir_ = settings_->defaultDir;
}

void TF_Control2::ShowVersion()
{
    TF_Version box(this);
    Ui::current().runModal(box);
}

void TF_Control2::ShowHelp(int topic)
{
    // A window on the stack may have a parent: its destructor takes it off the parent's child
    // list, so it is not deleted twice.
    TF_Help help(datahome::sub("help"), this);
    help.ShowTopic(topic);
    Ui::current().runModal(help);
}
