/*
 * Lets the user outline a region on a plan picture, measures it and lists the result in an
 * editable grid. The plan view's signals arrive in the mouse handlers, where tracing_, closed_ and
 * rubberShown_ decide what a press, move or release means. The outline is drawn into display_ and
 * collected both in points_ and in the box of calc_; buildWorkBitmap and calculate turn these into
 * figures that table_ records and refreshGrid shows. plan_ stays unmarked, so old outlines can be
 * wiped from it. OpenTrace comes before tracing, and StoreTrace carries the table back at the end.
 */
#include "trace/ui/TF_Trace.h"

#include "platform/Canvas.h"
#include "platform/Captions.h"
#include "platform/Ui.h"
#include "trace/ui/TracePlanView.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The 90 is plain text: refuseWhenFull asks the table itself whether it is full, so the wording
// has to follow any change of the table's capacity.
const QString kFullText = QStringLiteral(
    "The table already holds 90 calculations, as many as a project keeps. "
    "Delete a calculation before measuring another one.");
const QString kTooLargeText = QStringLiteral("The outline is too large to measure.");

// Pixels per column, 766 in all, which fits the window's minimum width of 800. If ColumnCount
// grows without a new entry here, the missing width becomes 0 and that column cannot be seen.
constexpr int kColumnWidths[TraceTable::ColumnCount] = {65, 315, 86, 85, 81, 71, 63};
// Pixels added on each side of an old outline's box when it is wiped, so that drawing just outside
// the box goes too.
constexpr int kRestoreMargin = 5;

// Descriptions hold 100 characters.
class DescriptionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The limit is set on the editor, so it stops typing and pasting past the end. The cast gives
    // null for an editor that is not a line edit, which is then returned as it came.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->setMaxLength(TraceTable::kDescriptionChars);
        return w;
    }
};

// Keeps the plan disabled while a calculation runs, and enables it again on
// every way out.
class PlanLock {
public:
    explicit PlanLock(QWidget& plan) : plan_(plan) { plan_.setEnabled(false); }
    // Enables without looking at the earlier state. When locks nest, as in pressInside and
    // calculate, the inner one already enables the plan, so no measuring may follow the call to
    // calculate.
    ~PlanLock() { plan_.setEnabled(true); }
    // A copy would enable the plan as soon as it went out of scope, while the first lock still
    // stood.
    PlanLock(const PlanLock&) = delete;
    PlanLock& operator=(const PlanLock&) = delete;

private:
    QWidget& plan_;
};

QLineEdit* resultEdit(const char* name, int width, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFixedWidth(width);
    return e;
}

} // namespace

TF_Trace::TF_Trace(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("TF_Trace");
    buildWindow();
    buildMenus();
    setMinimumSize(kMinWidth, kMinHeight);
    resize(1000, 720);
    // calc_ holds plain pointers to members of this window. They stay good for its whole life
    // because a QObject is neither copied nor moved.
    calc_.Scale = &traceScale_;
    calc_.DisplayBitmap = &display_;
}

TF_Trace::~TF_Trace() = default;

// --- construction -----------------------------------------------------------

void TF_Trace::buildWindow()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    layout->addWidget(buildStatusPanel(central));

    SB_Plan = new QScrollArea(central);
    SB_Plan->setObjectName("SB_Plan");
    SB_Plan->setBackgroundRole(QPalette::Dark);
    IM_Plan = new TracePlanView;
    IM_Plan->setObjectName("IM_Plan");
    // The view borrows display_ and paints from it directly, so later drawing needs only an
    // update(), while a change of size needs setBitmap again.
    IM_Plan->setBitmap(&display_);
    SB_Plan->setWidget(IM_Plan);
    layout->addWidget(SB_Plan, 1);

    layout->addWidget(buildResultPanel(central));
    buildGrid(central);
    layout->addWidget(SG_Calc);
    setCentralWidget(central);

    connect(IM_Plan, &TracePlanView::pressed, this, &TF_Trace::PlanMouseDown);
    connect(IM_Plan, &TracePlanView::moved, this, &TF_Trace::PlanMouseMove);
    connect(IM_Plan, &TracePlanView::released, this, &TF_Trace::PlanMouseUp);
}

QWidget* TF_Trace::buildStatusPanel(QWidget* parent)
{
    PAN_Status = new QWidget(parent);
    PAN_Status->setObjectName("PAN_Status");
    auto* row = new QHBoxLayout(PAN_Status);
    row->setContentsMargins(6, 2, 6, 2);
    Label10 = new QLabel("Scale :", PAN_Status);
    Label10->setObjectName("Label10");
    ED_Scale = resultEdit("ED_Scale", 110, PAN_Status);
    Label8 = new QLabel("X :", PAN_Status);
    Label8->setObjectName("Label8");
    ED_X = resultEdit("ED_X", 60, PAN_Status);
    Label9 = new QLabel("Y:", PAN_Status);
    Label9->setObjectName("Label9");
    ED_Y = resultEdit("ED_Y", 60, PAN_Status);
    row->addWidget(Label10);
    row->addWidget(ED_Scale);
    row->addSpacing(20);
    row->addWidget(Label8);
    row->addWidget(ED_X);
    row->addWidget(Label9);
    row->addWidget(ED_Y);
    row->addStretch(1);
    return PAN_Status;
}

QWidget* TF_Trace::buildResultPanel(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 2, 6, 2);
    Label1 = new QLabel("Perimeter", panel);
    Label1->setObjectName("Label1");
    ED_Perimiter = resultEdit("ED_Perimiter", 90, panel);
    ED_PerimiterUnits = resultEdit("ED_PerimiterUnits", 70, panel);
    Label2 = new QLabel("Area", panel);
    Label2->setObjectName("Label2");
    ED_Area = resultEdit("ED_Area", 90, panel);
    ED_AreaUnits = resultEdit("ED_AreaUnits", 90, panel);
    Label12 = new QLabel("System", panel);
    Label12->setObjectName("Label12");
    CB_System = new QComboBox(panel);
    CB_System->setObjectName("CB_System");
    CB_System->addItems({"Metric", "Imperial"});
    CB_System->setCurrentText("Metric");
    CHB_Linear = new QCheckBox("Linear", panel);
    CHB_Linear->setObjectName("CHB_Linear");
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, ED_Perimiter, ED_PerimiterUnits, Label2, ED_Area,
                                                       ED_AreaUnits, Label12, CB_System, CHB_Linear})
        row->addWidget(w);
    row->addStretch(1);

    // Changing the system affects later measurements only: calculate reads the units when it runs,
    // and nothing already in the result fields or the table is converted here.
    connect(CB_System, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        traceScale_.setUnits(text == "Imperial" ? O_Scale::Imperial : O_Scale::Metric);
    });
    return panel;
}

void TF_Trace::buildGrid(QWidget* parent)
{
    SG_Calc = new QTableWidget(0, TraceTable::ColumnCount, parent);
    SG_Calc->setObjectName("SG_Calc");
    SG_Calc->setHorizontalHeaderLabels(TraceTable::HeaderTexts());
    SG_Calc->verticalHeader()->hide();
    SG_Calc->setSelectionMode(QAbstractItemView::SingleSelection);
    SG_Calc->setSelectionBehavior(QAbstractItemView::SelectItems);
    SG_Calc->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    SG_Calc->setItemDelegateForColumn(TraceTable::ColDescription, new DescriptionDelegate(SG_Calc));
    for (int c = 0; c < TraceTable::ColumnCount; ++c)
        SG_Calc->setColumnWidth(c, kColumnWidths[c]);
    SG_Calc->setFixedHeight(150);
    // Connected before the first fill, so refreshGrid has to raise its flag even here to keep its
    // own writes from being taken for user edits.
    connect(SG_Calc, &QTableWidget::itemChanged, this, &TF_Trace::gridItemChanged);
    refreshGrid();
}

void TF_Trace::buildMenus()
{
    QMenu* image = menuBar()->addMenu("Image");
    Clear1 = image->addAction("Clear");
    Clear1->setObjectName("Clear1");
    DeleteCalculation1 = image->addAction("Delete Calculation");
    DeleteCalculation1->setObjectName("DeleteCalculation1");
    DeleteCalculation1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    ReturntoVEKManager1 = image->addAction("Return to VEK Manager");
    ReturntoVEKManager1->setObjectName("ReturntoVEKManager1");
    Help1 = menuBar()->addAction("Help");
    Help1->setObjectName("Help1");

    connect(Clear1, &QAction::triggered, this, [this] { ResetImage(); });
    connect(DeleteCalculation1, &QAction::triggered, this, [this] { DeleteCalculation1Click(); });
    // close() leads to closeEvent, so the menu asks the same question as the window's own close
    // button.
    connect(ReturntoVEKManager1, &QAction::triggered, this, [this] { close(); });
    connect(Help1, &QAction::triggered, this, [this] { emit HelpRequested(kHelpTopic); });
}

// --- the manager's calls ----------------------------------------------------

void TF_Trace::OpenTrace(const Bitmap& plan, const TraceBlock& block)
{
    setWindowTitle(ComposeCaption("Trace"));
    // plan_ must be set before ResetImage, which copies it to the screen picture. ResetImage
    // leaves the table alone, so the block is loaded separately.
    plan_ = plan;
    ResetImage();
    table_.Open(block);
    refreshGrid();
}

void TF_Trace::SetTraceScale(int numerator, int denominator, const QString& system)
{
    traceScale_.setRatio(numerator, denominator);
    if (system == "Metric" || system == "Imperial") {
        traceScale_.setUnits(system == "Imperial" ? O_Scale::Imperial : O_Scale::Metric);
        // When this changes the selection, the combo box signal sets the units a second time, to
        // the same value.
        CB_System->setCurrentText(system);
    }
    ED_Scale->setText(QString::number(numerator) + " : " + QString::number(denominator));
}

void TF_Trace::StoreTrace(TraceBlock& block)
{
    // Without this, text still being typed in a cell would be missing from the stored block.
    commitGridEdit();
    table_.Store(block);
}

// --- image ------------------------------------------------------------------

void TF_Trace::ResetImage()
{
    display_ = plan_;
    // Set again although the pointer is the same: the view takes its fixed size from the bitmap
    // only in this call, and the new plan may be larger or smaller.
    IM_Plan->setBitmap(&display_);
    calc_.DisplayBitmap = &display_;
    calc_.PenColour = O_Calc::kRed;
    calc_.Scale = &traceScale_;
    // Resets the box, so that the next startOutline does not try to wipe an outline that went with
    // the old picture. points_ is left as it is until startOutline clears it.
    calc_.EmptyBox(display_.width(), display_.height());
    clearResults();
    tracing_ = false;
    closed_ = false;
    rubberShown_ = false;
}

void TF_Trace::clearResults()
{
    ED_Perimiter->clear();
    ED_PerimiterUnits->clear();
    ED_Area->clear();
    ED_AreaUnits->clear();
}

// Moves a point to the nearest pixel of the picture: with a width of 640, x = 700 becomes 639 and
// x = -3 becomes 0. The inner max keeps the upper bound at 0 for an empty bitmap, since std::clamp
// must not get an upper bound below the lower one.
QPoint TF_Trace::onPlan(QPoint at) const
{
    return QPoint(std::clamp(at.x(), 0, std::max(display_.width() - 1, 0)),
                  std::clamp(at.y(), 0, std::max(display_.height() - 1, 0)));
}

// The box and the list have to grow together: the box is used for the inside test and for wiping
// the outline, the list for building the work bitmap.
void TF_Trace::appendPoint(QPoint p)
{
    calc_.ExtendBox(p.x(), p.y());
    points_.push_back(p);
}

// Exclusive-or mode serves the rubber band: drawing the same line a second time brings the old
// pixels back. A band must therefore be erased with the same end points and colour it was drawn
// with, before rubber_ or last_ changes.
void TF_Trace::drawLine(QPoint from, QPoint to, bool exclusiveOr)
{
    Canvas& c = display_.canvas();
    Pen pen;
    pen.colour = calc_.PenColour;
    pen.setMode(exclusiveOr ? PenMode::Xor : PenMode::Copy);
    c.setPen(pen);
    c.setBrush(Brush{colour::White, uint8_t(BrushStyle::Solid)});
    c.moveTo(from.x(), from.y());
    c.lineTo(to.x(), to.y());
    display_.endPaint();
    // A line may run left or up, so the rectangle is normalized before the one pixel margin is
    // added.
    IM_Plan->update(QRect(from, to).normalized().adjusted(-1, -1, 1, 1));
}

// --- mouse ------------------------------------------------------------------

void TF_Trace::PlanMouseDown(Qt::MouseButton button, QPoint at)
{
    const QPoint p = onPlan(at);
    if (button == Qt::LeftButton) {
        leftDown_ = true;
        // A closed outline takes the press as the choice of its inside. Otherwise the press starts
        // an outline or fixes the end of a visible band; while tracing with no band shown it does
        // nothing.
        if (closed_)
            pressInside(p);
        else if (!tracing_)
            startOutline(p);
        else if (rubberShown_)
            fixVertex(p);
    } else if (button == Qt::RightButton) {
        rightDown_ = true;
        if (tracing_)
            finishOutline(p);
    }
}

void TF_Trace::PlanMouseMove(QPoint at)
{
    const QPoint p = onPlan(at);
    // The fields show the mouse position as reported, while drawing uses the point moved onto the
    // plan.
    ED_X->setText(QString::number(at.x()));
    ED_Y->setText(QString::number(at.y()));
    if (!tracing_)
        return;
    // Each move with the button held adds one short segment and one point. This also happens after
    // fixVertex, so a vertex can be followed by a freehand stretch before the release.
    if (leftDown_) {
        // The outline follows the mouse.
        rubberShown_ = false;
        drawLine(p, last_, false);
        appendPoint(p);
        last_ = p;
    } else if (rubberShown_) {
        // Erase the band at its old end, then draw it at the new one; moving rubber_ first would
        // leave the old line on the picture.
        drawLine(rubber_, last_, true);
        rubber_ = p;
        drawLine(rubber_, last_, true);
    }
}

void TF_Trace::PlanMouseUp(Qt::MouseButton button, QPoint at)
{
    if (button == Qt::LeftButton)
        leftDown_ = false;
    else if (button == Qt::RightButton)
        rightDown_ = false;
    // The band begins at the release, from the last fixed point. If a right press ended the trace
    // while the left button was held, tracing_ is already false and no band appears.
    if (!leftDown_ && tracing_ && !rubberShown_) {
        rubber_ = onPlan(at);
        drawLine(rubber_, last_, true);
        rubberShown_ = true;
    }
}

bool TF_Trace::refuseWhenFull()
{
    if (!table_.IsFull())
        return false;
    Ui::current().message(kFullText, MsgIcon::Warning, MsgButtons::Ok, this);
    return true;
}

void TF_Trace::startOutline(QPoint p)
{
    if (refuseWhenFull()) {
        // The press opened a message box, which may receive the release instead of the plan.
        // Clearing the flag here keeps a later move from being read as freehand drawing.
        leftDown_ = false;
        return;
    }
    // Take the previous outline off the picture: its box lies on the plan at
    // the offset of its calculation.
    if (calc_.MinX <= calc_.MaxX && calc_.MinY <= calc_.MaxY) {
        const QRect box = QRect(QPoint(calc_.MinX + calc_.OffsetX, calc_.MinY + calc_.OffsetY),
                                QPoint(calc_.MaxX + calc_.OffsetX, calc_.MaxY + calc_.OffsetY))
                              .adjusted(-kRestoreMargin, -kRestoreMargin, kRestoreMargin, kRestoreMargin)
                              .intersected(QRect(0, 0, display_.width(), display_.height()));
        if (!box.isEmpty()) {
            Canvas& c = display_.canvas();
            c.setCopyMode(CopyMode::SrcCopy);
            c.copyRect(box, plan_, box);
            display_.endPaint();
            IM_Plan->update(box);
        }
    }
    calc_.DisplayBitmap = &display_;
    // The old box and offsets were needed just above to find the previous outline, so they may be
    // reset only now. The first point must be added after the reset.
    calc_.EmptyBox(display_.width(), display_.height());
    calc_.OffsetX = 0;
    calc_.OffsetY = 0;
    calc_.UseOffset = false;
    points_.clear();
    clearResults();
    tracing_ = true;
    calc_.StartX = p.x();
    calc_.StartY = p.y();
    start_ = last_ = rubber_ = p;
    appendPoint(p);
    rubberShown_ = false;
}

void TF_Trace::fixVertex(QPoint p)
{
    // The band comes off before the solid line goes on, because an exclusive-or stroke over the
    // solid line would damage it.
    drawLine(rubber_, last_, true);
    drawLine(p, last_, false);
    appendPoint(p);
    last_ = p;
    rubberShown_ = false;
}

// With a band on screen the outline ends at the last fixed point and the press only closes it;
// without one, while the left button draws freehand, it ends at the press itself. An area outline
// then waits in closed_ for a press inside.
void TF_Trace::finishOutline(QPoint p)
{
    QPoint end = p;
    if (rubberShown_) {
        drawLine(rubber_, last_, true);
        end = last_;
    }
    tracing_ = false;
    rubberShown_ = false;
    if (!CHB_Linear->isChecked()) {
        drawLine(start_, end, false);
        appendPoint(end);
        closed_ = true;
        return;
    }
    // A line is measured at once, for its length.
    BusyCursor busy;
    PlanLock lock(*IM_Plan);
    if (buildWorkBitmap())
        calculate(p, false);
    closed_ = false;
}

void TF_Trace::pressInside(QPoint p)
{
    BusyCursor busy;
    PlanLock lock(*IM_Plan);
    // Adds the first point again so that the list forms a ring. The comparison keeps a second
    // press, after a miss, from adding it twice.
    if (!points_.empty() && points_.back() != points_.front())
        appendPoint(points_.front());
    if (!buildWorkBitmap()) {
        // Leaves the closed state, so the next left press starts a new outline instead of failing
        // on this one again.
        closed_ = false;
        return;
    }
    // A press outside the outline does nothing; the user may press again.
    if (calc_.IsInside(p.x() - calc_.MinX, p.y() - calc_.MinY))
        calculate(p, true);
}

bool TF_Trace::buildWorkBitmap()
{
    // Assigning work_ frees the previous bitmap, so calc_ must let go of it first. If building
    // fails, the pointer stays null.
    calc_.WorkBitmap = nullptr;
    work_ = calc_.BuildWorkBitmap(points_, display_.pixelFormat());
    if (!work_) {
        Ui::current().message(kTooLargeText, MsgIcon::Error, MsgButtons::Ok, this);
        return false;
    }
    calc_.WorkBitmap = work_.get();
    return true;
}

void TF_Trace::calculate(QPoint p, bool withArea)
{
    // Cleared before the check for a full table, so either way the next left press begins a new
    // outline.
    closed_ = false;
    if (refuseWhenFull())
        return;
    BusyCursor busy;
    PlanLock lock(*IM_Plan);
    const int units = traceScale_.units() == O_Scale::Imperial ? 1 : 0;
    calc_.Scale = &traceScale_;
    calc_.Calculate(p.x(), p.y(), withArea);
    IM_Plan->update();

    // A line has no area and is recorded with an empty value, not with 0.
    table_.AddCalculation(calc_.Perimeter, withArea ? std::optional<long double>(calc_.Area) : std::nullopt,
                          units);
    const TraceCell perimeter = LengthCell(calc_.Perimeter, units);
    ED_Perimiter->setText(perimeter.number);
    ED_PerimiterUnits->setText(perimeter.unit);
    if (withArea) {
        const TraceCell area = AreaCell(calc_.Area, units);
        ED_Area->setText(area.number);
        ED_AreaUnits->setText(area.unit + " ^ 2");
    }
    refreshGrid();
    // Table row 0 is the heading, so table row n is grid row n - 1. item() gives null when there
    // is no such row, and then nothing scrolls.
    if (QTableWidgetItem* top = SG_Calc->item(table_.TopRow() - 1, 0))
        SG_Calc->scrollToItem(top, QAbstractItemView::PositionAtTop);
}

// --- table ------------------------------------------------------------------

void TF_Trace::refreshGrid()
{
    // setText and setItem make the grid report changed items; the flag keeps gridItemChanged from
    // writing them back into table_ during the fill.
    refreshingGrid_ = true;
    SG_Calc->setRowCount(table_.RowCount() - 1);
    for (int r = 1; r < table_.RowCount(); ++r) {
        for (int c = 0; c < TraceTable::ColumnCount; ++c) {
            QTableWidgetItem* item = SG_Calc->item(r - 1, c);
            if (!item) {
                item = new QTableWidgetItem;
                SG_Calc->setItem(r - 1, c, item);
            }
            const bool editable =
                c == TraceTable::ColDescription || c == TraceTable::ColPerimeter || c == TraceTable::ColArea;
            // Cells outside the three editable columns are not selectable either.
            item->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                    : Qt::ItemIsEnabled);
            item->setText(table_.Cell(r, c));
        }
    }
    refreshingGrid_ = false;
}

void TF_Trace::gridItemChanged(QTableWidgetItem* item)
{
    if (refreshingGrid_ || !item)
        return;
    table_.SetCell(item->row() + 1, item->column(), item->text());
}

void TF_Trace::commitGridEdit()
{
    // An open cell editor is the index widget of the current cell; moving
    // the current cell hands its text to the table.
    const QModelIndex current = SG_Calc->currentIndex();
    if (!current.isValid() || !SG_Calc->indexWidget(current))
        return;
    SG_Calc->setCurrentIndex(QModelIndex());
    SG_Calc->setCurrentIndex(current);
}

void TF_Trace::DeleteCalculation1Click()
{
    commitGridEdit();
    // With no current cell currentRow() is -1, which gives table row 0, the heading. The grid is
    // refilled only when the table reports a deletion.
    const int row = SG_Calc->currentRow() + 1;
    if (table_.DeleteCalculation(row))
        refreshGrid();
}

void TF_Trace::closeEvent(QCloseEvent* e)
{
    if (Ui::current().message("Return to VEK Manager?", MsgIcon::Confirmation, MsgButtons::YesNo, this) ==
        MsgResult::Yes)
        e->accept();
    else
        e->ignore();
}
