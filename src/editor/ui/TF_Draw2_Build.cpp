// The editor's controls: tool rows, side panel with the palette, status bar
// and the menus.
#include "editor/ui/TF_Draw2.h"

#include "drawing/items/ScaleBar.h"
#include "drawing/ui/TF_DrawScale.h"
#include "editor/ScheduleBlock.h"
#include "editor/panels/OL_SubFormControl.h"
#include "editor/ui/PlanView.h"
#include "editor/ui/ToolIcons.h"
#include "editor/ui/XScroll.h"

#include <QActionGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One entry of a tool row. The tables below hold entries in display order, and buildToolRows
// passes each to toolButton, so adding a tool to a row means adding a line to a table.
struct ToolButtonSpec {
    // Chooses the icon and is handed to toolButtonClicked. It need not be unique among the
    // buttons.
    ToolCode code;
    // Becomes the widget's Qt object name, not a visible caption.
    const char* name;
    // Tooltip text, read as Latin-1, so keep it to that character set. An empty string leaves the
    // button without a tooltip.
    const char* hint;
};

// Left to right, as designers know the rows.
const ToolButtonSpec kRow1[] = {
    {ToolCode::Pen, "SBUT_FreeHand", "Pen"},
    {ToolCode::PenClosed, "SpeedButton10", "Pen (Closed)"},
    {ToolCode::Curve, "SpeedButton6", "Curve"},
    {ToolCode::Line, "SpeedButton3", "Line"},
    {ToolCode::Ellipse, "SpeedButton5", "Ellipse"},
    {ToolCode::Circle, "SpeedButton4", "Circle"},
    {ToolCode::Polyline, "SpeedButton8", "Polyline"},
    {ToolCode::Polygon, "SpeedButton9", "Polygon"},
    {ToolCode::Rectangle, "SpeedButton7", "Rectangle"},
    {ToolCode::Blend, "SpeedButton13", "Blend"},
    {ToolCode::Spray, "SpeedButton12", "Spray"},
    {ToolCode::Fill, "SpeedButton14", "Fill"},
    {ToolCode::FixedLine, "SpeedButton21", "Fixed Length / Angle Line"},
    {ToolCode::ParallelLine, "SpeedButton18", "Parallel Line"},
};
// ToolCode::Insert stands here twice, once for clip art and once for paste. The code alone cannot
// tell those two buttons apart, which is why toolButton passes the clicked button along with it.
const ToolButtonSpec kRow2[] = {
    {ToolCode::Arc, "SpeedButton29", ""},
    {ToolCode::Erase, "SpeedButton2", "Erase"},
    {ToolCode::EraseColour, "SpeedButton25", "Erase Colour"},
    {ToolCode::ColourSelect, "SpeedButton22", "Colour Select"},
    {ToolCode::Text, "SpeedButton11", "Text"},
    {ToolCode::Insert, "SpeedButton17", "VEK Clip Art"},
    {ToolCode::Zoom, "SpeedButton19", "Zoom"},
    {ToolCode::Border, "SpeedButton20", "Border"},
    {ToolCode::Measure, "SpeedButton28", "Measure"},
    {ToolCode::Clip, "SpeedButton16", "Clip"},
    {ToolCode::Pattern, "SpeedButton15", "Pattern"},
    {ToolCode::Insert, "SpeedButton24", "Paste"},
    {ToolCode::MoveResize, "SBUT_Move", "Move / Resize Object"},
    {ToolCode::SelectObject, "SpeedButton23", "Select Object"},
};

// A palette cell: a small framed panel that reports clicks.
class ColourCell : public QFrame {
public:
    // Either callback may be nullptr: it becomes an empty std::function, and the mouse handlers
    // test for that before calling. The current colour panel uses this to react to double clicks
    // alone.
    ColourCell(QWidget* parent, std::function<void()> click, std::function<void()> doubleClick)
        : QFrame(parent), click_(std::move(click)), doubleClick_(std::move(doubleClick))
    {
        // Without this Qt would not paint the palette's Window colour behind the frame, and
        // setCellColour would have no visible effect on an unselected cell.
        setAutoFillBackground(true);
        setFrameShape(QFrame::Panel);
        setFrameShadow(QFrame::Sunken);
    }

    // The selected cell is ringed black and white round its edge, so its
    // own colour fills the middle whatever that colour is.
    void setSelected(bool selected)
    {
        // showPaletteSelection calls this for every cell on each refresh. Leaving early when
        // nothing changed spares the cells that keep their state a repaint from here.
        if (selected == selected_)
            return;
        selected_ = selected;
        update();
    }
    bool isSelected() const { return selected_; }

protected:
    // An unselected cell leaves its sunken frame to QFrame. A selected one skips the base class
    // altogether, so the ring replaces the frame rather than being drawn over it.
    void paintEvent(QPaintEvent* e) override
    {
        if (!selected_) {
            QFrame::paintEvent(e);
            return;
        }
        QPainter p(this);
        const QRect r = rect();
        p.fillRect(r, palette().color(QPalette::Window));
        p.setPen(Qt::black);
        // A one-pixel pen draws an outline one pixel wider and higher than the rectangle given,
        // hence the -1. A 14 x 14 cell passes 13 x 13 here, and the black ring covers pixels 0 to
        // 13.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(Qt::white);
        // One pixel further in on each side: for a 14 x 14 cell the white ring runs from pixel 1
        // to 12, leaving the middle 10 x 10 pixels in the cell's colour.
        p.drawRect(r.adjusted(1, 1, -2, -2));
    }
    // The callback runs on the press, not the release. The base class is not called, so the event
    // stays accepted and does not travel on to the parent widget.
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && click_)
            click_();
    }
    // Qt sends a press for the first click and this event for the second, so a double click runs
    // click_ once and then doubleClick_. The click action must therefore be harmless as a first
    // half of the double click.
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && doubleClick_)
            doubleClick_();
    }

private:
    std::function<void()> click_;
    std::function<void()> doubleClick_;
    bool selected_ = false;
};

// Changes the Window role on a copy of the cell's palette and sets it back, so the other roles,
// which the frame is drawn with, keep their colours. Setting the palette also makes Qt repaint the
// cell.
void setCellColour(QFrame* cell, Colour c)
{
    QPalette pal = cell->palette();
    pal.setColor(QPalette::Window, QColor(colour::toRgb(c)));
    cell->setPalette(pal);
}

// Builds the choices of CB_Scale: 30 fixed entries, then 25 generated ones from 1 : 600 to 1 :
// 3000 in steps of 100, 55 in all. Code that compares an entry's text must allow for the trailing
// blanks.
QStringList scaleEntries()
{
    // Some entries carry a trailing blank: designers' saved habits expect the
    // list as it always was.
    QStringList list = {"1 : 1 ", "1 : 2 ", "1 : 3",  "1 : 4",  "1 : 5 ",  "1 : 6 ",  "1 : 7 ",  "1 : 8",
                        "1 : 9 ", "1 : 10", "1 : 12", "1 : 20", "1 : 24",  "1 : 30",  "1 : 40",  "1 : 48",
                        "1 : 50", "1 : 60", "1 : 70", "1 : 80", "1 : 90",  "1 : 96",  "1 : 100", "1 : 120",
                        "1 : 200", "1 : 240", "1 : 300", "1 : 360", "1 : 400", "1 : 500"};
    for (int n = 600; n <= 3000; n += 100)
        list << QStringLiteral("1 : %1").arg(n);
    return list;
}

} // namespace

// Builds the window from top to bottom: tool rows, then the side panel beside the scrolling plan,
// then the status bar. The menus and the plan's signals follow. The widgets are given parents, so
// Qt deletes them with the window.
void TF_Draw2::buildWindow()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* top = new QWidget(central);
    top->setObjectName("PAN_Tools");
    buildToolRows(top);
    layout->addWidget(top);

    auto* middle = new QWidget(central);
    auto* middleLayout = new QHBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    middleLayout->setSpacing(0);
    // Has to exist before buildSidePanel runs, because that method uses PAN_Side as the parent of
    // its controls and as the host of its layout.
    PAN_Side = new QWidget(middle);
    PAN_Side->setObjectName("PAN_Side");
    buildSidePanel();
    scroller_ = new O_XScroll(middle);
    middleLayout->addWidget(PAN_Side);
    // The stretch of 1 gives the plan all spare width, while the side panel keeps its fixed width.
    // The middle row gets the spare height in the same way.
    middleLayout->addWidget(scroller_, 1);
    layout->addWidget(middle, 1);

    auto* status = new QWidget(central);
    status->setObjectName("Panel4");
    buildStatusBar(status);
    layout->addWidget(status);

    setCentralWidget(central);
    buildMenus();
    setMinimumSize(MinWidth, MinHeight);

    // The view belongs to scroller_, so these connections can only be made once the scroller
    // exists. Pointer events go to this window, while wheel scrolling and zooming go straight to
    // the scroller.
    PlanView& view = scroller_->plan();
    connect(&view, &PlanView::pressed, this, &TF_Draw2::planPressed);
    connect(&view, &PlanView::moved, this, &TF_Draw2::planMoved);
    connect(&view, &PlanView::released, this, &TF_Draw2::planReleased);
    connect(&view, &PlanView::wheelTurned, scroller_, &O_XScroll::ScrollSteps);
    connect(&view, &PlanView::zoomTurned, scroller_, &O_XScroll::ZoomSteps);
    // A label drag updates the coordinate boxes first and then moves the text, passing the
    // editor's answer to showResult like the other editing commands.
    connect(&view, &PlanView::labelDragged, this, [this](QPoint p) {
        showCoordinates(p);
        showResult(editor_->DragText(p.x(), p.y()));
    });
    connect(scroller_, &O_XScroll::scrolled, this, &TF_Draw2::updateFillLimit);
}

// Creates one checkable button, adds it to the row and records it in toolButtons_, which ends up
// in table order: all of kRow1, then all of kRow2.
QToolButton* TF_Draw2::toolButton(QToolBar* row, ToolCode code, const char* name, const QString& hint)
{
    auto* b = new QToolButton(row);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setAutoRaise(true);
    b->setToolTip(hint);
    b->setIcon(ToolIcon(code));
    b->setIconSize(QSize(24, 24));
    row->addWidget(b);
    // Qt flips a checkable button before it emits clicked, so toolButtonClicked sees the new
    // checked state. No exclusive button group is set up here, so Qt does not release the other
    // buttons by itself.
    connect(b, &QToolButton::clicked, this, [this, b, code] { toolButtonClicked(b, code); });
    toolButtons_.push_back(b);
    return b;
}

// Stacks the two icon rows and the text buttons on the left and leaves the rest of the width to
// PAN_SubScreen.
void TF_Draw2::buildToolRows(QWidget* host)
{
    auto* outer = new QHBoxLayout(host);
    outer->setContentsMargins(2, 2, 2, 2);
    auto* rows = new QVBoxLayout();
    rows->setSpacing(0);
    TB_tools1 = new QToolBar(host);
    TB_tools1->setObjectName("TB_tools1");
    TB_Tools2 = new QToolBar(host);
    TB_Tools2->setObjectName("TB_Tools2");
    for (const ToolButtonSpec& t : kRow1)
        toolButton(TB_tools1, t.code, t.name, QString::fromLatin1(t.hint));
    for (const ToolButtonSpec& t : kRow2)
        toolButton(TB_Tools2, t.code, t.name, QString::fromLatin1(t.hint));

    ToolBar1 = new QToolBar(host);
    ToolBar1->setObjectName("ToolBar1");
    // The generic slot parameter accepts a different lambda type per button. Capturing by
    // reference is fine because the helper is only called during this method; the slots passed in
    // outlive it and so capture just this.
    auto textButton = [&](const char* caption, const char* name, auto slot) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(name);
        b->setText(caption);
        b->setAutoRaise(true);
        b->setStyleSheet("QToolButton { color: blue; font-weight: bold; }");
        ToolBar1->addWidget(b);
        connect(b, &QToolButton::clicked, this, slot);
    };
    textButton("Object List", "TB_ObjectList", [this] { ShowObjectList(); });
    textButton("View Work Image", "TB_ViewWorkImage", [this] { ViewWorkImage(); });
    textButton("Loaded Images", "TB_LoadedImages", [this] { ChooseLoadedImage(); });

    rows->addWidget(TB_tools1);
    rows->addWidget(TB_Tools2);
    rows->addWidget(ToolBar1);
    outer->addLayout(rows);
    PAN_SubScreen = new QWidget(host);
    PAN_SubScreen->setObjectName("PAN_SubScreen");
    PAN_SubScreen->setMinimumSize(340, 69);
    // The stretch lets this area grow with the window, and its minimum size of 340 x 69 keeps room
    // for it beside the rows.
    outer->addWidget(PAN_SubScreen, 1);
}

// Fills the fixed 62-pixel panel. The margins of 2 on each side leave 58 pixels, so the 56-pixel
// controls fit.
void TF_Draw2::buildSidePanel()
{
    PAN_Side->setFixedWidth(62);
    auto* layout = new QVBoxLayout(PAN_Side);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(3);

    auto toggle = [&](const char* name, const char* hint, const char* text) {
        auto* b = new QToolButton(PAN_Side);
        b->setObjectName(name);
        b->setCheckable(true);
        b->setToolTip(hint);
        b->setText(text);
        b->setFixedWidth(56);
        layout->addWidget(b);
        return b;
    };
    SBUT_CombineItems = toggle("SBUT_CombineItems", "Combine New Objects", "Combine");
    SBUT_LockItems = toggle("SBUT_LockItems", "Lock New Objects", "Lock");
    // Both buttons use toggled rather than clicked, so the editor's options also follow when code
    // changes the checked state.
    connect(SBUT_CombineItems, &QToolButton::toggled, this,
            [this](bool down) { editor_->SetCombineNewObjects(down); });
    connect(SBUT_LockItems, &QToolButton::toggled, this, [this](bool down) { editor_->Options().LockNewObjects = down; });

    SE_LineWidth = new QSpinBox(PAN_Side);
    SE_LineWidth->setObjectName("SE_LineWidth");
    // A spin box starts at 0, so this range already moves the value to 1. Connecting only after
    // the range and value are set keeps lineWidthChanged from running while the window is still
    // being built.
    SE_LineWidth->setRange(1, 99);
    SE_LineWidth->setValue(1);
    SE_LineWidth->setToolTip("Line Width");
    layout->addWidget(SE_LineWidth);
    connect(SE_LineWidth, &QSpinBox::valueChanged, this, &TF_Draw2::lineWidthChanged);

    PAN_CurrentColor = new ColourCell(PAN_Side, nullptr, [this] { currentColourDoubleClicked(); });
    PAN_CurrentColor->setObjectName("PAN_CurrentColor");
    PAN_CurrentColor->setFixedSize(56, 28);
    PAN_CurrentColor->setToolTip("Current Colour");
    layout->addWidget(PAN_CurrentColor);

    // The 100 cells scroll when the window is too low to show them all.
    auto* scroll = new QScrollArea(PAN_Side);
    scroll->setObjectName("SB_ColoursScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    // Three 14-pixel columns with 1-pixel gaps take 44 of the 58 pixels, so no sideways scrolling
    // is needed and 14 pixels remain for the vertical bar.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SB_Colours = new QWidget(scroll);
    SB_Colours->setObjectName("SB_Colours");
    // The palette must be laid out before setWidget. QScrollArea takes the widget's size at that
    // point, and a layout added afterwards could leave the cells invisible.
    buildPalette();
    scroll->setWidget(SB_Colours);
    layout->addWidget(scroll, 1);
}

void TF_Draw2::buildPalette()
{
    // Three columns of cells, as many rows as it takes; the side panel is narrow.
    auto* grid = new QGridLayout(SB_Colours);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    // The loop index is the cell's identity: it goes into the object name, into both callbacks by
    // value and, through the push order, into cells_. showPaletteSelection relies on cells_[n]
    // showing palette cell n.
    for (int n = 0; n < Palette::CellCount; ++n) {
        auto* cell = new ColourCell(
            SB_Colours, [this, n] { cellClicked(n); }, [this, n] { cellDoubleClicked(n); });
        cell->setObjectName(QStringLiteral("PAN_CO%1").arg(n));
        cell->setFixedSize(14, 14);
        // Fills row by row: cell 7 lands in row 2, column 1.
        grid->addWidget(cell, n / 3, n % 3);
        cells_.push_back(cell);
    }
    // Sends spare height to an empty row below the cells so that they stay packed at the top. With
    // 100 cells the last one, 99, sits in row 33, and the stretch goes to row 34.
    grid->setRowStretch(Palette::CellCount / 3 + 1, 1);
}

// Brings every cell's colour and ring into line with palette_. Call it after either changes. Since
// each cell is compared with the one selected index, the old ring goes as the new one appears.
void TF_Draw2::showPaletteSelection()
{
    for (int n = 0; n < int(cells_.size()); ++n) {
        setCellColour(cells_[size_t(n)], palette_.Cell(n));
        // ColourCell is local to this file, so the entries of cells_ are held by a more general
        // type and need the cast to reach setSelected.
        if (auto* cell = dynamic_cast<ColourCell*>(cells_[size_t(n)]))
            cell->setSelected(n == palette_.SelectedCell());
    }
}

void TF_Draw2::showCurrentColour() { setCellColour(PAN_CurrentColor, palette_.CurrentColour()); }

// Lays out the tool information line, which takes the spare width, followed by the group, scale
// and unit boxes, the coordinates and the snap button.
void TF_Draw2::buildStatusBar(QWidget* host)
{
    auto* layout = new QHBoxLayout(host);
    layout->setContentsMargins(2, 2, 2, 2);
    ED_ToolInfo = new QLineEdit(host);
    ED_ToolInfo->setObjectName("ED_ToolInfo");
    ED_ToolInfo->setReadOnly(true);
    layout->addWidget(ED_ToolInfo, 1);

    CB_Group = new QComboBox(host);
    CB_Group->setObjectName("CB_Group");
    CB_Group->setMinimumWidth(140);
    layout->addWidget(CB_Group);
    // An emptied combo box reports index -1, which is stored as group 0. Unlike activated, this
    // signal also fires when code changes the selection, so filling the list can write GroupIndex
    // too.
    connect(CB_Group, &QComboBox::currentIndexChanged, this,
            [this](int i) { editor_->Options().GroupIndex = std::max(0, i); });

    CB_Scale = new QComboBox(host);
    CB_Scale->setObjectName("CB_Scale");
    // Must come before the connection to lineEdit() below: a combo box that is not editable has no
    // line edit and returns null.
    CB_Scale->setEditable(true);
    // A typed scale is used without being added to the list of entries.
    CB_Scale->setInsertPolicy(QComboBox::NoInsert);
    CB_Scale->addItems(scaleEntries());
    CB_Scale->setMinimumWidth(100);
    layout->addWidget(CB_Scale);
    // Picking an entry arrives through activated, typed text through editingFinished when Enter is
    // pressed or the box loses focus. ScaleBoxChanged may therefore be called more than once for
    // the same text.
    connect(CB_Scale, &QComboBox::activated, this, [this] { ScaleBoxChanged(); });
    connect(CB_Scale->lineEdit(), &QLineEdit::editingFinished, this, [this] { ScaleBoxChanged(); });

    CB_System = new QComboBox(host);
    CB_System->setObjectName("CB_System");
    CB_System->addItems({"Metric", "Imperial"});
    layout->addWidget(CB_System);
    // activated reports the user's choices only, so filling the box or setting its index from code
    // does not call SystemBoxChanged.
    connect(CB_System, &QComboBox::activated, this, [this] { SystemBoxChanged(); });

    // Makes a label with a read-only box behind it: the coordinates are shown here, not typed in.
    auto coordinate = [&](const char* label, const char* name) {
        layout->addWidget(new QLabel(label, host));
        auto* e = new QLineEdit(host);
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setFixedWidth(90);
        layout->addWidget(e);
        return e;
    };
    ED_X = coordinate("X :", "ED_X");
    ED_Y = coordinate("Y:", "ED_Y");
    SBUT_Coord = new QToolButton(host);
    SBUT_Coord->setObjectName("SBUT_Coord");
    SBUT_Coord->setText("Scale");
    SBUT_Coord->setFixedWidth(50);
    layout->addWidget(SBUT_Coord);
    connect(SBUT_Coord, &QToolButton::clicked, this, &TF_Draw2::ToggleCoordinates);
    SBUT_Snap = new QToolButton(host);
    SBUT_Snap->setObjectName("SBUT_Snap");
    SBUT_Snap->setText("Snap");
    SBUT_Snap->setCheckable(true);
    SBUT_Snap->setToolTip("Snap to the grid and to end points, centres and corners");
    layout->addWidget(SBUT_Snap);
    // Switching snap off removes the marker at once, as it would otherwise stay on the plan.
    // Switching it on draws nothing here.
    connect(SBUT_Snap, &QToolButton::toggled, this, [this](bool on) {
        if (!on)
            scroller_->plan().setSnapMarker(std::nullopt);
    });
}

// Creates all menus in their order on the bar and keeps pointers to the actions that are enabled
// and disabled later. Commands that return an editor result pass it to showResult; the rest call a
// method of this window or the scroller.
void TF_Draw2::buildMenus()
{
    QMenuBar* bar = menuBar();
    // Adds an action, names it and connects it to this window. The default key is empty and leaves
    // the action without a shortcut.
    auto item = [this](QMenu* menu, const QString& caption, const char* name, auto slot,
                       QKeySequence key = QKeySequence()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };

    QMenu* drawing = bar->addMenu("Drawing");
    item(drawing, "Import Draw File", "M_ImportDrawFile", [this] { ImportDrawFile(); });
    item(drawing, "Export As Draw File", "M_ExportDrawFile", [this] { ExportDrawFile(); });
    item(drawing, "Import Bitmap", "M_ImportBitmap", [this] { ImportBitmap(); });
    item(drawing, "Export As Bitmap", "M_ExportBitmap", [this] { ExportBitmap(); });
    item(drawing, "Export SVG", "M_ExportSvg", [this] { ExportSvg(); });
    item(drawing, "Import DXF", "M_ImportDxf", [this] { ImportDxf(); });
    item(drawing, "Export DXF", "M_ExportDxf", [this] { ExportDxf(); });
    item(drawing, "Drawing Information", "M_DrawingInformation", [this] { EditDrawingInformation(); });
    item(drawing, "View", "M_View", [this] { ViewPlan(); });
    item(drawing, "Clear", "M_Clear", [this] { ClearDrawing(); });
    item(drawing, "Refresh", "M_Refresh", [this] { Refresh(true); }, QKeySequence(Qt::Key_F5));
    item(drawing, "Show Label List", "M_ShowLabelList", [this] { EditLabelList(); });
    item(drawing, "Plant Schedule", "M_PlantSchedule", [this] { ShowPlantSchedule(); });
    // The update runs first. If the drawing holds no schedule block, the tool information line
    // explains why nothing changed.
    item(drawing, "Update Schedule", "M_UpdateSchedule", [this] {
        UpdateScheduleBlocks();
        if (scheduleblock::BlocksOf(*list_).empty())
            ED_ToolInfo->setText(QStringLiteral("There is no plant schedule on the plan: Insert > Plant Schedule "
                                                "places one."));
    });
    item(drawing, "Print", "M_Print", [this] { PrintPlan(); });
    item(drawing, "Printer Setup", "M_PrinterSetup", [this] { PrinterSetup(); });
    drawing->addSeparator();
    M_Exit = item(drawing, "Return to VEK Manager", "M_Exit", [this] {
        // close() delivers the close event before it returns, so the flag has to be set first for
        // the close handling to see it.
        AskOnClose = true;
        close();
    });

    QMenu* objects = bar->addMenu("Object Control");
    item(objects, "Object List", "M_ObjectList", [this] { ShowObjectList(); }, QKeySequence(Qt::Key_F2));
    // Ctrl+Z is the Edit menu's undo: right after drawing it takes the object back as this does.
    item(objects, "Remove Top Object", "M_RemoveTop", [this] { RemoveTopObject(); }, QKeySequence("Ctrl+Alt+Z"));
    item(objects, "Undelete Last Object", "M_Undelete", [this] { UndeleteLastObject(); }, QKeySequence("Ctrl+Q"));
    M_RestoreLast = item(objects, "Restore Last Moved / Resized Object", "M_RestoreLast",
                         [this] { showResult(editor_->RestoreLast()); }, QKeySequence("Ctrl+R"));
    M_RestoreLast->setEnabled(false);
    // Only reminds the user of the mouse gesture, so no slot is connected to it.
    objects->addAction("Move : Ctrl + Left Mouse Click")->setObjectName("M_MoveReminder");

    QMenu* work = bar->addMenu("Work Image");
    item(work, "Export To Windows Clipboard", "M_WorkToClipboard", [this] { ExportWorkImageToClipboard(); });
    item(work, "Import From Windows Clipboard", "M_WorkFromClipboard", [this] { ImportWorkImageFromClipboard(); });
    item(work, "Export To File", "M_WorkToFile", [this] { ExportWorkImageToFile(); });
    item(work, "Import From File", "M_WorkFromFile", [this] { ImportWorkImageFromFile(); });
    QMenu* rotate = work->addMenu("Rotate");
    item(rotate, "45 Degrees", "M_Rotate45", [this] { RotateWorkImage(45); });
    item(rotate, "90 Degrees", "M_Rotate90", [this] { RotateWorkImage(90); });
    // The fixed angles rotate at once, while this entry opens the rotation panel so that an angle
    // can be chosen.
    item(rotate, "Variable Rotation", "M_RotateVariable", [this] { showPanel(OL_SubFormControl::Rotation); });
    item(work, "View", "M_WorkView", [this] { ViewWorkImage(); });
    item(work, "Loaded Images", "M_LoadedImages", [this] { ChooseLoadedImage(); });

    QMenu* page = bar->addMenu("Page Setup");
    item(page, "Crop", "M_Crop", [this] { CropPlan(); });
    item(page, "Select Paper Layout", "M_SelectPaperLayout", [this] { ChoosePaperLayout(); });
    item(page, "Custom Scale", "M_CustomScale", [this] { CustomScale(); });

    M_FocusEdit = bar->addMenu("Edit");
    M_FocusEdit->setObjectName("M_FocusEdit");
    M_Undo = item(M_FocusEdit, "Undo", "M_Undo", [this] { Undo(); }, QKeySequence("Ctrl+Z"));
    M_Redo = item(M_FocusEdit, "Redo", "M_Redo", [this] { Redo(); }, QKeySequence("Ctrl+Shift+Z"));
    M_FocusEdit->addSeparator();
    // The clip rectangle's commands, enabled while there is one.
    clipActions_ = {
        item(M_FocusEdit, "Copy", "M_Copy", [this] { showResult(editor_->CopyClip()); }, QKeySequence("Ctrl+C")),
        item(M_FocusEdit, "Cut", "M_Cut", [this] { showResult(editor_->CutClip()); }, QKeySequence("Ctrl+X")),
        item(M_FocusEdit, "Point Fix", "M_PointFix", [this] { showResult(editor_->PointFixClip()); },
             QKeySequence("Ctrl+P")),
    };
    // Hidden: its shortcut whitens the plan under the focus rectangle.
    QAction* focusRefresh = item(M_FocusEdit, "Refresh", "M_FocusRefresh", [this] { RefreshFocus(); },
                                 QKeySequence("Ctrl+F5"));
    focusRefresh->setVisible(false);
    addAction(focusRefresh);
    clipActions_.push_back(focusRefresh);
    for (QAction* a : clipActions_)
        a->setEnabled(false);
    // Sets the first state of Undo and Redo, and so has to wait until both actions have been
    // created.
    updateUndoActions();

    QMenu* insert = bar->addMenu("Insert");
    item(insert, "Paste", "M_Paste", [this] { Paste(); }, QKeySequence("Ctrl+V"));
    M_PasteWithRectangle = insert->addAction("Paste With Rectangle");
    M_PasteWithRectangle->setObjectName("M_PasteWithRectangle");
    M_PasteWithRectangle->setCheckable(true);
    M_PasteWithRectangle->setShortcut(QKeySequence("Ctrl+W"));
    // toggled keeps the option equal to the check mark, whether the user or code changes it.
    connect(M_PasteWithRectangle, &QAction::toggled, this,
            [this](bool on) { editor_->Options().PasteWithRectangle = on; });
    item(insert, "Copy Top Item", "M_CopyTopItem", [this] { showResult(editor_->CopyTopItem()); },
         QKeySequence("Ctrl+E"));
    item(insert, "VEK Clip Art", "M_ClipArt", [this] { ChooseClipArt(); }, QKeySequence("Ctrl+A"));
    insert->addSeparator();
    addBlockCommands(insert);
    item(insert, "Plant Schedule", "M_InsertPlantSchedule", [this] { InsertScheduleBlock(); });
    insert->addSeparator();
    item(insert, "GPS Data", "M_GpsData", [this] { PlotGpsData(); });
    item(insert, "Grid", "M_Grid", [this] { InsertGrid(); });
    // PlaceScaleBar receives a callback for asking the length, so the editor decides if and when
    // to ask, while the question itself is put from this window.
    item(insert, "Scale Bar", "M_ScaleBar", [this] {
        showResult(editor_->PlaceScaleBar(
            [this](const ScaleBarQuestion& question) { return AskScaleBarLength(question, this); }));
    });
    item(insert, "IDO File", "M_IdoFile", [this] { InsertIdoFile(); });

    // Sits directly on the menu bar: a click opens the font choice without a menu in between.
    QAction* font = bar->addAction("Font");
    font->setObjectName("M_Font");
    connect(font, &QAction::triggered, this, [this] { ChooseFont(); });

    QMenu* criteria = bar->addMenu("Selection Criteria");
    // An action group is exclusive by default, so checking one criterion unchecks the others.
    auto* group = new QActionGroup(this);
    // Numbers the criteria in list order: First is 1, Last 2, Largest 3 and Smallest 4. Reordering
    // the names changes the number each one stores.
    int criterion = 1;
    for (const char* name : {"First", "Last", "Largest", "Smallest"}) {
        QAction* a = criteria->addAction(name);
        a->setObjectName(QStringLiteral("M_Criterion%1").arg(name));
        a->setCheckable(true);
        a->setChecked(criterion == 1);
        group->addAction(a);
        // The number is captured by value because the loop goes on counting. The window and the
        // editor each keep a copy, and both are written together. setChecked above does not emit
        // triggered, so the initial check mark on First writes neither.
        connect(a, &QAction::triggered, this, [this, criterion] {
            SelectionCriterion = criterion;
            editor_->SelectionCriterion = criterion;
        });
        ++criterion;
    }

    M_SelectionOptions = bar->addMenu("Selection Options");
    addSelectionCommands(M_SelectionOptions, "M_");
    buildSelectionPopup();
    M_SelectionOptions->setEnabled(false);
    for (QAction* a : selectionActions_)
        a->setEnabled(false);

    M_Move = bar->addMenu("Move");
    // The arrow keys nudge as well while something is being moved.
    const struct {
        const char* caption;
        const char* name;
        // One nudge in each direction. Up is -1 because y grows downwards.
        int dx, dy;
        const char* key;
        Qt::Key arrow;
    } steps[] = {
        {"Up", "M_MoveUpStep", 0, -1, "Ctrl+Y", Qt::Key_Up},
        {"Down", "M_MoveDownStep", 0, 1, "Ctrl+B", Qt::Key_Down},
        {"Left", "M_MoveLeftStep", -1, 0, "Ctrl+F", Qt::Key_Left},
        {"Right", "M_MoveRightStep", 1, 0, "Ctrl+H", Qt::Key_Right},
    };
    for (const auto& step : steps) {
        // Copied into locals so that the slot holds its own values; steps is gone once this method
        // returns.
        const int dx = step.dx, dy = step.dy;
        QAction* a = item(M_Move, step.caption, step.name, [this, dx, dy] { showResult(editor_->Nudge(dx, dy)); });
        // Replaces the action's whole shortcut list, so the letter key and the arrow key are set
        // together.
        a->setShortcuts({QKeySequence(step.key), QKeySequence(step.arrow)});
        moveActions_.push_back(a);
    }
    // End joins the four steps in moveActions_ so that it is switched on and off together with
    // them.
    moveActions_.push_back(
        item(M_Move, "End", "M_MoveEnd", [this] { showResult(editor_->EndMove()); }, QKeySequence("Ctrl+N")));
    M_Move->setEnabled(false);
    // An enabled shortcut can claim its key before the focused widget handles it. With plain arrow
    // keys bound here, these actions should stay disabled while nothing is being moved.
    for (QAction* a : moveActions_)
        a->setEnabled(false);

    // The view's zoom; the plan itself stays as it is.
    QMenu* view = bar->addMenu("View");
    view->setObjectName("M_View");
    QAction* zoomIn = item(view, "Zoom In", "M_ZoomIn", [this] { scroller_->ZoomIn(); }, QKeySequence("Ctrl++"));
    // setShortcuts discards the key given to item, so Ctrl++ is listed again. Ctrl+= covers
    // keyboards where plus is the shifted equals key, so zooming in works without Shift.
    zoomIn->setShortcuts({QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")});
    item(view, "Zoom Out", "M_ZoomOut", [this] { scroller_->ZoomOut(); }, QKeySequence("Ctrl+-"));
    item(view, "Fit Plan", "M_ZoomFit", [this] { scroller_->ZoomFit(); }, QKeySequence("Ctrl+0"));
    item(view, "Actual Size", "M_ZoomActual", [this] { scroller_->ZoomActual(); }, QKeySequence("Ctrl+1"));

    QMenu* help = bar->addMenu("Help");
    item(help, "Menu", "M_HelpMenu", [this] { ShowHelpPage(2); });
    item(help, "Drawing Tools", "M_HelpTools", [this] { ShowHelpPage(3); });
}
