/*
 * Ties the window's controls to the drawing model: mouse events arrive in plan pixels, are
 * snapped, shown in the coordinate boxes and passed to the EditorState. What a model call reports
 * goes through showResult, which repaints the changed region, brings the selection menus up to
 * date and tells of a failed step. The plan bitmap, the scale and the two lists are shared by
 * pointer or reference with the model, the rulers and the panels, so replacing one means detaching
 * its users first and pointing them at the new one. Controls must exist before the editor state,
 * and the editor state before the list is attached.
 */
#include "editor/ui/TF_Draw2.h"

#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/RawPixels.h"
#include "clipart/ui/TFS_ClipArt.h"
#include "editor/Snap.h"
#include "editor/dialogs/TF_Groups.h"
#include "editor/dialogs/TF_Zoom.h"
#include "editor/panels/OL_SubFormControl.h"
#include "editor/panels/TFS_Alpha.h"
#include "editor/panels/TFS_Rotation.h"
#include "editor/ui/PlanView.h"
#include "editor/ui/XScroll.h"
#include "platform/Bitmap.h"
#include "platform/Captions.h"
#include "platform/DataHome.h"
#include "platform/Stream.h"
#include "platform/Ui.h"
#include "settings/DrawSetup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace {

// How near a press grabs a handle of the object being moved: the handle's
// square and a pixel more, at any zoom.
constexpr double kHandleReachOnScreen = 4.0;

// Folds Qt's separate modifier and button sets into the one bit set the model takes. Ctrl with the
// left button held gives ShiftCtrl | ShiftLeft; a double click adds ShiftDouble to whatever is
// held.
ShiftState shiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, bool doubleClick)
{
    ShiftState s = 0;
    if (modifiers & Qt::ShiftModifier)
        s |= ShiftShift;
    if (modifiers & Qt::AltModifier)
        s |= ShiftAlt;
    if (modifiers & Qt::ControlModifier)
        s |= ShiftCtrl;
    if (buttons & Qt::LeftButton)
        s |= ShiftLeft;
    if (buttons & Qt::RightButton)
        s |= ShiftRight;
    if (buttons & Qt::MiddleButton)
        s |= ShiftMiddle;
    if (doubleClick)
        s |= ShiftDouble;
    return s;
}

// Other buttons, such as back and forward, give no value. The press and release handlers then
// return after updating the coordinates, and the model never hears of them.
std::optional<MouseButton> buttonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return std::nullopt;
    }
}

// Written by closeEvent and read by the constructor; both must use the same key.
const char* kSizeKey = "editor/size";

// ApplyScale calls this on every change of scale. The constructor calls it once more, because its
// reset of the current drawing comes after its ApplyScale.
void setInfoScale(DrawingInfo& info, const O_Scale& scale)
{
    info.scaleNumerator = scale.numerator();
    info.scaleDenominator = scale.denominator();
    info.units = scale.units();
}

} // namespace

TF_Draw2::TF_Draw2(const Bitmap* managerPlan, QWidget* parent) : QMainWindow(parent)
{
    setObjectName("TF_Draw2");
    // The manager still takes the stream, the lists and the plan bitmap from the window after it
    // has closed, so closing must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    // The plan: the manager's picture, or a new white one.
    plan_ = managerPlan && !managerPlan->isEmpty() ? std::make_unique<Bitmap>(*managerPlan)
                                                   : std::make_unique<Bitmap>(10, 10);
    ownObjects_ = std::make_unique<OL_DrawItemList>();
    ownImages_ = std::make_unique<O_ImageList>();
    // list_ and images_ are what the rest of the class uses; they point at the window's own lists
    // here and at the project's after AdoptLists.
    list_ = ownObjects_.get();
    images_ = ownImages_.get();

    // The drawing settings, without their dialog: directories and colour
    // format; the screen's colour depth is checked there.
    OL_DrawingData data;
    data.SetParts(list_, images_, plan_.get(), &scale_);
    // The result is kept until the window is built, so that its messages can be shown at the end
    // together with a complaint about the screen.
    const SettingsResult setup = data.Prepare(datahome::root(), false);
    const DrawSetup& dirs = DrawSetup::current();
    drawConfigDir_ = dirs.drawConfigDir;
    drawingsDir_ = dirs.drawingDir;

    // The order matters: createEditor uses the scroller from buildWindow, and attachList refreshes
    // the group box, whose SetEntries writes into the options of the editor state.
    buildWindow();
    createEditor();
    scroller_->plan().setBitmap(plan_.get());
    attachList();
    if (CB_Scale->currentText().isEmpty())
        CB_Scale->setEditText("1 : 100");
    CB_Scale->setEditText("1 : 100");
    CB_System->setCurrentIndex(0);

    ResetLayout();
    ApplyScale(false);
    customColours_.clear();
    // A line that does not parse is skipped, so the colours after it move up one place and are
    // saved under their new numbers.
    for (const QString& line : ReadCustomColours(drawConfigDir_))
        if (auto c = CustomColourFromLine(line))
            customColours_.push_back(*c);
    palette_.Load(drawConfigDir_);
    showPaletteSelection();
    showCurrentColour();
    SelectTool(ToolCode::Pen, true);
    // SelectTool does not touch the tool buttons, so the pen's button is pressed here to match.
    if (QToolButton* pen = findChild<QToolButton*>("SBUT_FreeHand"))
        pen->setChecked(true);

    CurrentDrawing::instance().reset(true, true, true);
    setInfoScale(CurrentDrawing::instance().info, scale_);
    RefreshCaption();

    QSettings remembered;
    const QSize size = remembered.value(kSizeKey).toSize();
    // A remembered size is raised to the minimum in each direction on its own: 700 x 500 becomes
    // 816 x 500. With nothing remembered the window opens maximized.
    if (size.isValid())
        resize(size.expandedTo(QSize(MinWidth, MinHeight)));
    else
        setWindowState(Qt::WindowMaximized);

    // A screen the editor cannot work on: say so and close by itself.
    QStringList problems;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize s = screen->size();
        // Exactly 800 x 600 passes; being short in one direction is enough to fail, as with 1024 x
        // 599.
        if (s.width() < MinScreenWidth || s.height() < MinScreenHeight)
            problems << QStringLiteral("Minimum Screen Setting : 800 x 600 (pixels)");
    }
    if (!setup.ok)
        problems << setup.messages;
    if (!problems.isEmpty()) {
        for (const QString& m : problems)
            Ui::current().message(m, MsgIcon::Error, MsgButtons::Ok, this);
        // Without this the timed close would stop at the question in closeEvent. The timer fires
        // from the event loop, so the close comes after construction, and it is dropped if the
        // window is gone by then.
        AskOnClose = false;
        QTimer::singleShot(1000, this, &QWidget::close);
    }
}

TF_Draw2::~TF_Draw2()
{
    saveColourFiles();
    // The panels go before the editor state whose options they edit.
    panels_.reset();
    // An adopted list outlives the window, so it must let go of the pointers to the window and to
    // scale_ before they become invalid.
    list_->Attach(nullptr, nullptr, nullptr, nullptr);
    unbindObjectList();
    closeWorkImageView();
    ReleaseScratch();
}

void TF_Draw2::createEditor()
{
    // The state is given the plan, the list and the scale by reference, so exchanging the list
    // later also needs SetObjectList.
    editor_ = std::make_unique<EditorState>(*plan_, *list_, scale_);
    editor_->SetListener(this);
    editor_->SetImageList(images_);
    editor_->SetSquareCursor(&square_);
    editor_->SetTextLabelHost(&scroller_->plan());
    editor_->SetViewOffset(QPoint(scroller_->ScrollX(), scroller_->ScrollY()));

    // The panels are built on the options inside the editor state, which is why the state is made
    // first and the destructor drops the panels first.
    panels_ = std::make_unique<OL_SubFormControl>(editor_->Options());
    panels_->CreatePanels(this);
    clipArt_ = new TFS_ClipArt(this);
    clipArt_->hide();
    panels_->SetPanel(OL_SubFormControl::ClipArt, clipArt_);
    connect(panels_->TextPanel(), &TFS_Alpha::textEdited, this, [this] { showResult(editor_->TextChanged()); });
    connectInsertFollow();
}

void TF_Draw2::showPanel(int number)
{
    panels_->Show(number, PAN_SubScreen);
    // While the clip-art panel is up, the model asks it for the edges of the picture at a given
    // point. Any other panel clears the callback, so the rectangle does not linger with another
    // tool.
    if (number == OL_SubFormControl::ClipArt)
        editor_->SetInsertRect([this](int x, int y) { return std::optional<QRect>(clipArt_->PlacementEdges(x, y)); });
    else
        editor_->SetInsertRect({});
    // Handed over at each showing, so that a list exchanged since the last time reaches the panel.
    if (number == OL_SubFormControl::Rotation)
        panels_->RotationPanel()->SetImageList(images_);
}

void TF_Draw2::ChooseClipArt()
{
    raiseToolButtons();
    if (QToolButton* b = findChild<QToolButton*>("SpeedButton17"))
        b->setChecked(true);
    // This shows the empty panel, which also clears the insert rectangle; the clip-art panel must
    // therefore be shown after it.
    SelectTool(ToolCode::Insert, true);
    showPanel(OL_SubFormControl::ClipArt);
    const DrawSetup& dirs = DrawSetup::current();
    // Directories, image list and pixel size are passed anew on each call and before the sets
    // load, so the browser follows changed settings or a changed plan.
    clipArt_->SetDirectories(dirs.clipArtPrimary, dirs.clipArtSecondary, dirs.personalClipArt);
    clipArt_->SetImageList(images_);
    clipArt_->SetPixelBytes(plan_->bytesPerPixel());
    clipArt_->LoadSets();
}

void TF_Draw2::attachList()
{
    // The window stands in for three of the list's views: the plan picture, the information box
    // and the group box. Whoever exchanges or frees the list must first call Attach with null
    // pointers.
    list_->Attach(this, this, this, &scale_);
    list_->RefreshListBoxes(false, true, -1, -1);
    if (CB_Group->count() > 0)
        CB_Group->setCurrentIndex(0);
}

void TF_Draw2::AdoptLists(OL_DrawItemList& objects, O_ImageList& images)
{
    // The old list and the work image viewer are detached first, because the resets below free the
    // window's own lists. The adopted lists stay the caller's and must live until ReleaseLists or
    // the end of the window.
    list_->Attach(nullptr, nullptr, nullptr, nullptr);
    detachWorkImageView();
    ownObjects_.reset();
    ownImages_.reset();
    list_ = &objects;
    images_ = &images;
    attachWorkImageView();
    editor_->SetObjectList(objects);
    editor_->SetImageList(images_);
    clipArt_->SetImageList(images_);
    attachList();
}

DrawingResult TF_Draw2::LoadDrawingStream(Stream& stream, bool listsAreNew, bool keepLists)
{
    BusyCursor busy;
    OL_DrawingData data;
    data.SetParts(list_, images_, plan_.get(), &scale_);
    images_->BytesCode = plan_->bytesPerPixel();
    const DrawingResult result = data.ReadStream(stream, DrawingReadOptions{}, listsAreNew, keepLists);
    // The read puts the drawing's scale into scale_, but ApplyScale parses the boxes back into it.
    // The boxes must be filled first, or their old text would overwrite the scale just loaded.
    CB_Scale->setEditText(QStringLiteral("%1 : %2").arg(scale_.numerator()).arg(scale_.denominator()));
    CB_System->setCurrentIndex(scale_.units() == O_Scale::Imperial ? 1 : 0);
    ApplyScale(false);
    ResetLayout();
    attachList();
    RefreshCaption();
    // A drawing loaded: nothing to undo, nothing changed.
    editor_->ResetHistory();
    return result;
}

std::unique_ptr<MemoryStream> TF_Draw2::SaveDrawingStream(bool keepLists) const
{
    OL_DrawingData data;
    // SetParts takes a writable scale because the same class also reads drawings into it. The
    // other parts need no cast, since const here covers the pointers and not what they point to.
    data.SetParts(list_, images_, plan_.get(), const_cast<O_Scale*>(&scale_));
    return data.WriteStream(keepLists);
}

DrawingLists TF_Draw2::ReleaseLists()
{
    list_->Attach(nullptr, nullptr, nullptr, nullptr);
    unbindObjectList();
    detachWorkImageView();
    DrawingLists own;
    // After AdoptLists both own pointers are null, so the manager gets empty ones and its own
    // lists stay where they are.
    own.objects = std::move(ownObjects_);
    own.images = std::move(ownImages_);
    // The editor keeps working lists until it goes, but owns none any more.
    ownObjects_ = std::make_unique<OL_DrawItemList>();
    ownImages_ = std::make_unique<O_ImageList>();
    list_ = ownObjects_.get();
    images_ = ownImages_.get();
    editor_->SetObjectList(*list_);
    editor_->SetImageList(images_);
    clipArt_->SetImageList(images_);
    // The panel may still hold the released image list; showPanel gives it the current one when it
    // is next shown.
    panels_->RotationPanel()->SetImageList(nullptr);
    attachWorkImageView();
    return own;
}

void TF_Draw2::SelectTool(ToolCode code, bool clearPanel)
{
    showResult(editor_->SelectTool(code));
    if (clearPanel)
        showPanel(OL_SubFormControl::NoPanel);
    // Cleared after the model has switched, so text it wrote to the box during the switch goes
    // too.
    ED_ToolInfo->clear();
    updateFillLimit();
}

void TF_Draw2::ApplyPen()
{
    editor_->Options().CurrentColour = palette_.CurrentColour();
    editor_->Options().LineWidth = SE_LineWidth->value();
    editor_->ApplyPen();
}

void TF_Draw2::RecolourCurrent()
{
    // The options must carry the palette's colour and the width before the model acts. Unlike
    // ApplyPen, this call returns a result, so the change is repainted.
    editor_->Options().CurrentColour = palette_.CurrentColour();
    editor_->Options().LineWidth = SE_LineWidth->value();
    showResult(editor_->RecolourCurrent());
}

void TF_Draw2::Refresh(bool redraw)
{
    BusyCursor busy;
    showResult(editor_->Refresh(redraw));
    ApplyScale(false);
}

// Takes the scale from the two boxes and rebuilds what depends on it: rulers, drawing information,
// dependent objects, panels and coordinates. It reads the last mouse point from the editor state,
// so createEditor must have run.
void TF_Draw2::ApplyScale(bool fromBox)
{
    if (fromBox) {
        const QString text = CB_Scale->currentText();
        if (!text.startsWith(QStringLiteral("1 : ")) || text.size() < 3)
            CB_Scale->setEditText(QStringLiteral("1 : 100"));
    }
    // The cross works on the canvases of the ruler pictures, which are replaced below; it has to
    // leave the old ones while they still exist.
    cross_.Hide();
    scale_.ParseScaleText(CB_Scale->currentText());
    // Any index but 1 counts as system 0, also -1 when nothing is selected.
    const int system = CB_System->currentIndex() == 1 ? 1 : 0;
    scale_.setUnits(uint8_t(system));

    rulerV_ = scale_.RulerPicture(O_Scale::Orientation::Vertical, O_XScroll::RulerThickness, plan_->height(), true, 0);
    rulerH_ = scale_.RulerPicture(O_Scale::Orientation::Horizontal, plan_->width(), O_XScroll::RulerThickness, true, 0);
    cross_.setCanvases(&rulerH_->canvas(), &rulerV_->canvas());
    cross_.setThickness(O_XScroll::RulerThickness, O_XScroll::RulerThickness);
    cross_.setOffsets(0, 0);
    scroller_->rulerH().setBitmap(rulerH_.get());
    scroller_->rulerV().setBitmap(rulerV_.get());
    scroller_->rulerH().setMarks(scale_.RulerMarksFor(O_Scale::Orientation::Horizontal, plan_->width(),
                                                      O_XScroll::RulerThickness, true, 0));
    scroller_->rulerV().setMarks(scale_.RulerMarksFor(O_Scale::Orientation::Vertical, O_XScroll::RulerThickness,
                                                      plan_->height(), true, 0));

    setInfoScale(CurrentDrawing::instance().info, scale_);
    // Scale bars, title blocks and the like follow the new scale.
    list_->RefreshDependents(*plan_);
    scroller_->plan().updateWholePlan();
    // The length panels follow a change of system; the text panel the scale.
    panels_->ScaleChanged(system != lastSystem_, system);
    lastSystem_ = system;
    // Puts the cross on the new rulers and rewrites the coordinates in the new scale, without
    // waiting for the mouse to move.
    showCoordinates(QPoint(editor_->LastMouseX, editor_->LastMouseY));
}

void TF_Draw2::ResetLayout()
{
    scroller_->ResetLayout(QSize(plan_->width(), plan_->height()));
    scroller_->plan().updateWholePlan();
}

void TF_Draw2::RefreshCaption()
{
    const DrawingInfo& info = CurrentDrawing::instance().info;
    CaptionState state = CaptionState::current();
    state.project = info.project;
    state.title = info.title;
    ScopedCaptionState scoped(state);
    setWindowTitle(ComposeCaption(QStringLiteral("Draw")));
}

// Plan events.

void TF_Draw2::planPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons,
                           QPoint p, bool doubleClick)
{
    p = snapped(p);
    showCoordinates(p);
    const auto b = buttonOf(button);
    if (!b)
        return;
    // The view may have been scrolled since the tool was chosen, so the visible part is taken
    // again at each press.
    updateFillLimit();
    editor_->SetHandleReach(planReach(kHandleReachOnScreen));
    showResult(editor_->MousePress(*b, shiftOf(modifiers, buttons, doubleClick), p.x(), p.y()));
    // Runs after the model has handled the press, so it meets the selection as that press left it.
    selectionPopup(button, p);
}

void TF_Draw2::planMoved(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, QPoint p)
{
    p = snapped(p);
    showCoordinates(p);
    editor_->SetHandleReach(planReach(kHandleReachOnScreen));
    showResult(editor_->MouseMove(shiftOf(modifiers, buttons, false), p.x(), p.y()));
}

void TF_Draw2::planReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons,
                            QPoint p)
{
    p = snapped(p);
    showCoordinates(p);
    const auto b = buttonOf(button);
    if (!b)
        return;
    showResult(editor_->MouseRelease(*b, shiftOf(modifiers, buttons, false), p.x(), p.y()));
}

QPoint TF_Draw2::snapped(QPoint p)
{
    if (!SBUT_Snap || !SBUT_Snap->isChecked())
        return p;
    // A few screen pixels, whatever the zoom.
    constexpr double kReachOnScreen = 4.0;
    // Built afresh for each mouse event, so grid spacing and points follow the list as it is now
    // and nothing has to be kept in step with edits.
    Snapper snapper;
    snapper.SetGridSpacing(Snapper::GridSpacingOf(*list_));
    const int reach = planReach(kReachOnScreen);
    // A shape being reshaped does not hold its own handle where it was.
    const OL_DrawItem* reshaped = editor_->Reshaping() ? list_->Item(editor_->SelectedIndex) : nullptr;
    snapper.SetPoints(Snapper::PointsNear(*list_, p, reach, reshaped));
    const SnapResult r = snapper.Snap(p, reach);
    // The mark goes away as soon as no grid or object point is in reach.
    scroller_->plan().setSnapMarker(r.kind == SnapResult::Kind::None ? std::nullopt : std::optional(r.point));
    return r.point;
}

int TF_Draw2::planReach(double screenPixels) const
{
    // Rounded up, so the reach is at least one plan pixel when zoomed far in: 4 screen pixels are
    // 8 plan pixels at zoom 0.5, 2 at zoom 3 and 1 at zoom 8.
    return int(std::ceil(screenPixels / scroller_->plan().transform().Zoom()));
}

void TF_Draw2::showCoordinates(QPoint p)
{
    cross_.Move(p.x(), p.y());
    scroller_->rulerH().setCross(p.x());
    scroller_->rulerV().setCross(p.y());
    scroller_->rulerH().update();
    scroller_->rulerV().update();
    if (showPixels_) {
        ED_X->setText(QString::number(p.x()));
        ED_Y->setText(QString::number(p.y()));
    } else {
        ED_X->setText(scale_.PixelsToText(p.x()));
        ED_Y->setText(scale_.PixelsToText(p.y()));
    }
}

void TF_Draw2::showResult(const EditorResult& result)
{
    // The repaint and the menus come before the message, and also for a failed step, since undoing
    // it may have changed the plan too.
    scroller_->plan().updatePlanRegion(result.Changed());
    syncSelectionMenus();
    if (!result.Ok)
        Ui::current().message(QStringLiteral("The last drawing step failed and was undone: %1").arg(result.Error),
                              MsgIcon::Error, MsgButtons::Ok, this);
}

void TF_Draw2::updateFillLimit()
{
    // Does nothing until createEditor has made the state.
    if (!editor_)
        return;
    // A fill stops at the edges of what the user can see.
    editor_->Options().FillLimit = scroller_->VisiblePlanRect();
    editor_->SetViewOffset(QPoint(scroller_->ScrollX(), scroller_->ScrollY()));
}

void TF_Draw2::raiseToolButtons()
{
    for (QToolButton* b : toolButtons_)
        b->setChecked(false);
}

void TF_Draw2::toolButtonClicked(QToolButton* button, ToolCode code)
{
    // Clip art needs its directories and sets loaded as well, so this button takes its own way,
    // which also handles the buttons and the panel.
    if (button->objectName() == QLatin1String("SpeedButton17")) {
        ChooseClipArt();
        return;
    }
    raiseToolButtons();
    button->setChecked(true);
    SelectTool(code, true);
    showPanel(OL_SubFormControl::PanelForTool(code));
    // The text is typed at once, without a click into its field first.
    if (code == ToolCode::Text)
        if (TFS_Alpha* text = panels_->TextPanel())
            text->ED_Text->setFocus(Qt::OtherFocusReason);
}

// Notifications from the model and the list.

void TF_Draw2::toolInfoChanged(const QString& text) { ED_ToolInfo->setText(text); }

// A new object (grid, pasted copy, inserted file) is shown selected in the
// object list window when it is up; the window rebuilds its lines itself.
void TF_Draw2::objectListChanged(bool selectLast)
{
    // A new object is the last entry: with five objects, index 4 is selected. The object list
    // window is made on first use, so it may not exist yet.
    if (selectLast && groups_)
        groups_->SelectEntry(list_->Count() - 1);
    refreshScheduleWindow();
}

// Only the palette changes here; unlike a click on a cell, a picked colour does not recolour the
// current object.
void TF_Draw2::colourPicked(Colour colour)
{
    palette_.SetCurrentColour(colour);
    showPaletteSelection();
    showCurrentColour();
}

void TF_Draw2::Repaint() { scroller_->plan().updateWholePlan(); }

void TF_Draw2::setInfoText(const QString& text) { ED_ToolInfo->setText(text); }

void TF_Draw2::SetEntries(const QStringList& entries)
{
    const int kept = CB_Group->currentIndex();
    // Clearing and refilling would send index changes for passing states; they are held back until
    // the function ends.
    const QSignalBlocker block(CB_Group);
    CB_Group->clear();
    CB_Group->addItems(entries);
    // The chosen group is kept by position, not by name. If the list has become too short, as with
    // index 4 of three entries, the first one is taken.
    CB_Group->setCurrentIndex(kept >= 0 && kept < entries.size() ? kept : 0);
    // An empty box has index -1, which is stored as group 0.
    editor_->Options().GroupIndex = std::max(0, CB_Group->currentIndex());
}

// Palette and pen.

void TF_Draw2::cellClicked(int n)
{
    palette_.ClickCell(n);
    showPaletteSelection();
    showCurrentColour();
    RecolourCurrent();
}

void TF_Draw2::cellDoubleClicked(int n)
{
    if (!Palette::IsEditable(n))
        return;
    const auto chosen = Ui::current().chooseColour(palette_.Cell(n), customColours_, this);
    if (!chosen)
        return;
    palette_.SetCell(n, *chosen);
    showPaletteSelection();
    showCurrentColour();
    RecolourCurrent();
}

void TF_Draw2::currentColourDoubleClicked()
{
    const auto chosen = Ui::current().chooseColour(palette_.CurrentColour(), customColours_, this);
    if (!chosen)
        return;
    // Sets the drawing colour through SetCurrentColour and not SetCell, so no check for an
    // editable cell is needed.
    palette_.SetCurrentColour(*chosen);
    showPaletteSelection();
    showCurrentColour();
    RecolourCurrent();
}

void TF_Draw2::lineWidthChanged()
{
    // A width out of range becomes 1, not the nearest limit: 100 gives 1, not 99.
    if (SE_LineWidth->value() < 1 || SE_LineWidth->value() > 99)
        SE_LineWidth->setValue(1);
    RecolourCurrent();
}

void TF_Draw2::saveColourFiles()
{
    QStringList lines;
    // Colours beyond the palette's maximum are not written; each line carries its position counted
    // from 0.
    for (size_t i = 0; i < customColours_.size() && i < size_t(Palette::MaxCustomColours); ++i)
        lines << CustomColourLine(int(i), customColours_[i]);
    WriteCustomColours(drawConfigDir_, lines);
    palette_.Save(drawConfigDir_);
}

// Closing.

void TF_Draw2::closeEvent(QCloseEvent* e)
{
    // With AskOnClose off the question is skipped altogether. Any answer but Yes keeps the window
    // open and leaves the drawing untouched.
    if (AskOnClose && Ui::current().message(QStringLiteral("Return to VEK Manager?"), MsgIcon::Confirmation,
                                            MsgButtons::YesNo, this) != MsgResult::Yes) {
        e->ignore();
        return;
    }
    // The object in progress is ended first, so that the schedule blocks are updated from the
    // finished drawing.
    showResult(editor_->FinishCurrent(true, false));
    // The schedule blocks go back to the manager with the plan's counts.
    UpdateScheduleBlocks();
    closeWorkImageView();
    // A maximized window leaves the remembered size as it was, so the screen-filling size is not
    // stored as a normal one.
    if (!isMaximized())
        QSettings().setValue(kSizeKey, size());
    e->accept();
}

void TF_Draw2::keyPressEvent(QKeyEvent* e)
{
    const auto extra = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    // All three modifiers must be down; the mask ignores others, such as the keypad flag.
    if ((e->modifiers() & extra) == extra && e->key() == Qt::Key_L) {
        showResult(editor_->PlaceLogo());
        return;
    }
    if ((e->modifiers() & extra) == extra && e->key() == Qt::Key_M) {
        // The source of the work image, for support calls.
        ED_ToolInfo->setText(images_->WorkImageName());
        return;
    }
    QMainWindow::keyPressEvent(e);
}

bool TF_Draw2::eventFilter(QObject* watched, QEvent* e) { return QMainWindow::eventFilter(watched, e); }
