/*
 * Builds the trace window and carries data between its controls and the TraceState it owns. A
 * mouse event on the plan view goes to the model as a press, move or release; the returned
 * TraceStep tells showStep which pixels to repaint and which results, rows and message to show.
 * The grid is a copy of the model's table: refreshGrid writes it from the table, gridItemChanged
 * sends the user's edits back, and refreshingGrid_ keeps the first from setting off the second.
 * Text in an open cell editor is not in the table yet, so storing and deleting call commitGridEdit
 * first.
 */
#include "trace/ui/TF_Trace.h"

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

#include <optional>

namespace {

// In pixels, in the order of TraceTable::Column. They add up to 766, which stays below the
// window's minimum width of 800.
constexpr int kColumnWidths[TraceTable::ColumnCount] = {65, 315, 86, 85, 81, 71, 63};

// Descriptions hold 100 characters.
class DescriptionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The limit matches the cut in TraceTable::SetCell. gridItemChanged does not write the cut
    // text back to the grid, so without the limit a 120-character description would show whole in
    // the cell while the table held its first 100.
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
    // Holds a reference, so the plan must outlive the lock. A disabled widget gets no mouse events
    // from Qt; the destructor enables it without looking at its earlier state, so locks must not
    // be nested.
    explicit PlanLock(QWidget& plan) : plan_(plan) { plan_.setEnabled(false); }
    ~PlanLock() { plan_.setEnabled(true); }
    PlanLock(const PlanLock&) = delete;
    PlanLock& operator=(const PlanLock&) = delete;

private:
    QWidget& plan_;
};

TraceButton traceButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return TraceButton::Left;
    case Qt::RightButton:
        return TraceButton::Right;
    default:
        return TraceButton::Middle;
    }
}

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
    // Created without a parent because setWidget below makes the scroll area its owner. The scroll
    // area leaves the widget's size alone by default, so the size the view takes from the bitmap
    // decides when scroll bars appear.
    IM_Plan = new TracePlanView;
    IM_Plan->setObjectName("IM_Plan");
    IM_Plan->setBitmap(&state_.DisplayBitmap());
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
    connect(CHB_Linear, &QCheckBox::toggled, this, [this](bool on) { state_.SetLinear(on); });
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, ED_Perimiter, ED_PerimiterUnits, Label2, ED_Area,
                                                       ED_AreaUnits, Label12, CB_System, CHB_Linear})
        row->addWidget(w);
    row->addStretch(1);

    connect(CB_System, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        state_.Scale().setUnits(text == "Imperial" ? O_Scale::Imperial : O_Scale::Metric);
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
    // A view does not take ownership of its delegate, so the grid is passed as the parent that
    // deletes it.
    SG_Calc->setItemDelegateForColumn(TraceTable::ColDescription, new DescriptionDelegate(SG_Calc));
    for (int c = 0; c < TraceTable::ColumnCount; ++c)
        SG_Calc->setColumnWidth(c, kColumnWidths[c]);
    SG_Calc->setFixedHeight(150);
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
    connect(ReturntoVEKManager1, &QAction::triggered, this, [this] { close(); });
    connect(Help1, &QAction::triggered, this, [this] { emit HelpRequested(kHelpTopic); });
}

// --- the manager's calls ----------------------------------------------------

void TF_Trace::OpenTrace(const Bitmap& plan, const TraceBlock& block)
{
    setWindowTitle(ComposeCaption("Trace"));
    state_.Open(plan, block);
    // The new plan may have another size, and the view takes its size in setBitmap, so the bitmap
    // is passed again after Open.
    IM_Plan->setBitmap(&state_.DisplayBitmap());
    clearResults();
    refreshGrid();
}

void TF_Trace::SetTraceScale(int numerator, int denominator, const QString& system)
{
    state_.Scale().setRatio(numerator, denominator);
    // The units are set directly as well as through the combo box, which signals only a changed
    // text: with Metric already shown, passing Metric would not reach the handler, even if the
    // units had been changed through TraceScale().
    if (system == "Metric" || system == "Imperial") {
        state_.Scale().setUnits(system == "Imperial" ? O_Scale::Imperial : O_Scale::Metric);
        CB_System->setCurrentText(system);
    }
    ED_Scale->setText(QString::number(numerator) + " : " + QString::number(denominator));
}

void TF_Trace::StoreTrace(TraceBlock& block)
{
    // A text still in the cell editor reaches the table through itemChanged and gridItemChanged,
    // so the edit is ended before Store reads the cells.
    commitGridEdit();
    state_.Table().Store(block);
}

// --- image ------------------------------------------------------------------

void TF_Trace::ResetImage()
{
    state_.ResetImage();
    IM_Plan->setBitmap(&state_.DisplayBitmap());
    clearResults();
}

void TF_Trace::clearResults()
{
    ED_Perimiter->clear();
    ED_PerimiterUnits->clear();
    ED_Area->clear();
    ED_AreaUnits->clear();
}

void TF_Trace::showStep(const TraceStep& step)
{
    if (!step.Dirty.isEmpty())
        IM_Plan->update(step.Dirty);
    // Clearing comes before filling, so a step that reports both ends with the new results in the
    // boxes.
    if (step.ResultsCleared)
        clearResults();
    if (step.Measured) {
        ED_Perimiter->setText(step.Perimeter.number);
        ED_PerimiterUnits->setText(step.Perimeter.unit);
        if (step.Area) {
            ED_Area->setText(step.Area->number);
            ED_AreaUnits->setText(step.Area->unit + " ^ 2");
        }
        refreshGrid();
        // TopRow counts the header as row 0, the widget does not. With 6 calculations RowCount is
        // 7 and TopRow 4, so widget row 3 goes to the top and calculations 4 to 6 follow; with up
        // to 3 calculations it is widget row 0.
        if (QTableWidgetItem* top = SG_Calc->item(state_.Table().TopRow() - 1, 0))
            SG_Calc->scrollToItem(top, QAbstractItemView::PositionAtTop);
    }
    if (!step.Message.isEmpty())
        Ui::current().message(step.Message, step.Icon, MsgButtons::Ok, this);
}

// --- mouse ------------------------------------------------------------------

void TF_Trace::PlanMouseDown(Qt::MouseButton button, QPoint at)
{
    const TraceButton b = traceButton(button);
    TraceStep step;
    {
        // The hourglass and a disabled plan while a calculation runs.
        std::optional<BusyCursor> busy;
        // Both stay empty for a press that does not measure. They end with the block, the lock
        // before the cursor, so showStep and a message box it may open run after both are gone.
        std::optional<PlanLock> lock;
        if (state_.PressMeasures(b)) {
            busy.emplace();
            lock.emplace(*IM_Plan);
        }
        step = state_.MousePress(b, at);
    }
    showStep(step);
}

void TF_Trace::PlanMouseMove(QPoint at)
{
    ED_X->setText(QString::number(at.x()));
    ED_Y->setText(QString::number(at.y()));
    showStep(state_.MouseMove(at));
}

void TF_Trace::PlanMouseUp(Qt::MouseButton button, QPoint at)
{
    showStep(state_.MouseRelease(traceButton(button), at));
}

// --- table ------------------------------------------------------------------

void TF_Trace::refreshGrid()
{
    // setFlags and setText make the grid emit itemChanged; without this flag the cells written
    // here would go straight back into the table through SetCell.
    refreshingGrid_ = true;
    const TraceTable& table = state_.Table();
    SG_Calc->setRowCount(table.RowCount() - 1);
    for (int r = 1; r < table.RowCount(); ++r) {
        for (int c = 0; c < TraceTable::ColumnCount; ++c) {
            QTableWidgetItem* item = SG_Calc->item(r - 1, c);
            if (!item) {
                item = new QTableWidgetItem;
                SG_Calc->setItem(r - 1, c, item);
            }
            // The unit texts stay read-only because Store converts the numbers by them: a changed
            // unit would change the stored value.
            const bool editable =
                c == TraceTable::ColDescription || c == TraceTable::ColPerimeter || c == TraceTable::ColArea;
            item->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                    : Qt::ItemIsEnabled);
            item->setText(table.Cell(r, c));
        }
    }
    refreshingGrid_ = false;
}

void TF_Trace::gridItemChanged(QTableWidgetItem* item)
{
    if (refreshingGrid_ || !item)
        return;
    // Widget row 0 is the table's row 1, because the table counts its header as row 0.
    state_.Table().SetCell(item->row() + 1, item->column(), item->text());
}

void TF_Trace::commitGridEdit()
{
    // An open cell editor is the index widget of the current cell; moving
    // the current cell hands its text to the table.
    const QModelIndex current = SG_Calc->currentIndex();
    if (!current.isValid() || !SG_Calc->indexWidget(current))
        return;
    SG_Calc->setCurrentIndex(QModelIndex());
    // Back to the same cell, because DeleteCalculation1Click reads currentRow next; without this
    // it would be -1.
    SG_Calc->setCurrentIndex(current);
}

void TF_Trace::DeleteCalculation1Click()
{
    // The edit is ended before the delete: later rows move up, so a later commit would write the
    // old text into the calculation that took the row.
    commitGridEdit();
    // With no current cell currentRow is -1, which gives 0, the table's header row.
    const int row = SG_Calc->currentRow() + 1;
    if (state_.Table().DeleteCalculation(row))
        refreshGrid();
}

void TF_Trace::closeEvent(QCloseEvent* e)
{
    // An ignored close event leaves the window open, with its table and outline as they were.
    if (Ui::current().message("Return to VEK Manager?", MsgIcon::Confirmation, MsgButtons::YesNo, this) ==
        MsgResult::Yes)
        e->accept();
    else
        e->ignore();
}
