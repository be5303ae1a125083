/*
 * Drives the trace window from mouse input to its visible results: steps go in through the plan
 * handlers or as Qt events on the plan widget, and the tests read back the table, grid, edit
 * fields and plan pixels. A measurement needs a fixed order: left presses set the vertices, a
 * right press closes the outline, and a left press inside it measures. With the linear box ticked,
 * the right press measures at once. The TraceWindow tests share a fixture whose window is already
 * opened and scaled, and whose destructor checks that each test left the user interface at rest.
 */
#include "trace/ui/TF_Trace.h"

#include "ScriptedUi.h"
#include "TraceTestSupport.h"
#include "platform/Canvas.h"
#include "platform/Captions.h"
#include "platform/Real6.h"
#include "trace/ui/TracePlanView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// The corners of the plan's rectangle, which the user traces along.
const std::vector<QPoint> kCorners = {{60, 50}, {260, 50}, {260, 150}, {60, 150}};
const QPoint kInside(150, 100);

// Fills only the first `calculations` records, so the number must not exceed the size of the
// record array. The labels are plain numbers, "0" to "89" for 90 rows, while the header's last
// label is set separately to "ZZ".
TraceBlock blockWith(int calculations)
{
    TraceBlock b;
    for (int i = 0; i < calculations; ++i) {
        b.records[size_t(i)].setCalcLabel(QString::number(i));
        b.records[size_t(i)].setCalcPerimeter(100);
    }
    b.header.calcCount = calculations;
    b.header.setLastLabelText("ZZ");
    return b;
}

// Takes a row number counted from 1, as the table's Cell does, while the widget counts from 0: row
// 1 reads item row 0.
std::vector<QString> gridRow(const TF_Trace& w, int gridRow)
{
    std::vector<QString> texts;
    for (int c = 0; c < TraceTable::ColumnCount; ++c) {
        const QTableWidgetItem* item = w.SG_Calc->item(gridRow - 1, c);
        texts.push_back(item ? item->text() : QString("<none>"));
    }
    return texts;
}

// Clicks the corners as vertices (press and release at each, the rubber
// band following the mouse between them) and closes with the right button.
void clickOutline(TF_Trace& w, const std::vector<QPoint>& corners)
{
    // The first corner is read unconditionally, so the list must not be empty. With a single
    // corner the loop is skipped and the right press follows directly.
    w.PlanMouseDown(Qt::LeftButton, corners.front());
    w.PlanMouseUp(Qt::LeftButton, corners.front());
    for (size_t i = 1; i < corners.size(); ++i) {
        // The halfway stop makes the rubber band appear and move on before the vertex is set; from
        // (60, 50) to (260, 50) it stops at (160, 50).
        w.PlanMouseMove((corners[i - 1] + corners[i]) / 2);
        w.PlanMouseMove(corners[i]);
        w.PlanMouseDown(Qt::LeftButton, corners[i]);
        w.PlanMouseUp(Qt::LeftButton, corners[i]);
    }
    w.PlanMouseDown(Qt::RightButton, corners.back());
    w.PlanMouseUp(Qt::RightButton, corners.back());
}

// Presses and releases at p without checking where p lies; the test of presses outside the outline
// passes points beyond it on purpose.
void pressInside(TF_Trace& w, QPoint p)
{
    w.PlanMouseDown(Qt::LeftButton, p);
    w.PlanMouseUp(Qt::LeftButton, p);
}

// Mouse events as the platform delivers them to the plan view.
void sendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint at, Qt::MouseButtons held)
{
    // `button` is the one that caused the event and `held` is the state after it. sendEvent
    // delivers before it returns, so the event may live on the stack and the caller can check the
    // effect at once.
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void click(QWidget* w, Qt::MouseButton button, QPoint at)
{
    // Following Qt's convention, the pressed button counts as held during the press and no longer
    // during the release.
    sendMouse(w, QEvent::MouseButtonPress, button, at, button);
    sendMouse(w, QEvent::MouseButtonRelease, button, at, Qt::NoButton);
}

bool sameRegion(const Bitmap& a, const Bitmap& b, const QRect& r)
{
    return a.toImage32().copy(r) == b.toImage32().copy(r);
}

// The members are built in the order ui, plan, window and destroyed in reverse, so the scripted Ui
// exists for the whole life of the window.
class TraceWindow : public ::testing::Test {
protected:
    TraceWindow()
    {
        window.TraceScale().setPixelsPerInch(96);  // 38 pixels per centimetre
        window.OpenTrace(plan, TraceBlock{});
        window.SetTraceScale(1, 100, "Metric");
    }
    // The body runs before the members are destroyed, so ui and window can still be examined. An
    // answer that a test queued but no question consumed fails here.
    ~TraceWindow() override
    {
        EXPECT_EQ(ui.busyDepth, 0) << "the hourglass was not restored";
        EXPECT_TRUE(window.IM_Plan->isEnabled()) << "the plan was left disabled";
        EXPECT_TRUE(ui.allAnswersUsed());
    }

    ScriptedUi ui;
    Bitmap plan = planWithRectangle();
    TF_Trace window;
};

// What kCorners gives at 38 pixels per centimetre and 1 : 100. The walk has 599 straight steps and
// one diagonal, 600.414 / 38 x 100 = 1580 cm, or 15.80 m. The area is 201 x 101 = 20 301 pixels,
// 20 301 / 38^2 x 100^2 = 140 589 cm^2, or 14.06 m^2.
const std::vector<QString> kRectangleRow = {"A", "", "     15.80", "(m)", "     14.06", "(m)", "Metric"};

TEST_F(TraceWindow, TracingARectangleAddsALabelledRow)
{
    clickOutline(window, kCorners);
    EXPECT_FALSE(window.Tracing());
    EXPECT_TRUE(window.Closed());
    EXPECT_EQ(window.Table().CalcCount(), 0);

    pressInside(window, kInside);
    EXPECT_FALSE(window.Closed());
    EXPECT_GE(ui.maxBusyDepth, 1);
    ASSERT_EQ(window.Table().CalcCount(), 1);
    // 201 x 101 pixels; 600 steps round.
    EXPECT_EQ(window.Calc().StepCount, 600);
    EXPECT_EQ(gridRow(window, 1), kRectangleRow);
    EXPECT_EQ(window.ED_Perimiter->text(), "     15.80");
    EXPECT_EQ(window.ED_PerimiterUnits->text(), "(m)");
    EXPECT_EQ(window.ED_Area->text(), "     14.06");
    // The edit field marks the unit as squared, whereas the grid cell of the same calculation
    // shows "(m)" alone.
    EXPECT_EQ(window.ED_AreaUnits->text(), "(m) ^ 2");
    // The outline turned green on the plan.
    EXPECT_EQ(window.DisplayBitmap().image().pixel(160, 50), qRgb(0, 128, 0));
    EXPECT_EQ(window.DisplayBitmap().image().pixel(260, 100), qRgb(0, 128, 0));
}

TEST_F(TraceWindow, RealMouseEventsOnThePlanTraceTheSame)
{
    window.show();
    // Hides the fixture's bitmap of the same name: in this test `plan` is the widget that receives
    // the events.
    QWidget* plan = window.IM_Plan;
    click(plan, Qt::LeftButton, kCorners[0]);
    for (size_t i = 1; i < kCorners.size(); ++i) {
        sendMouse(plan, QEvent::MouseMove, Qt::NoButton, kCorners[i], Qt::NoButton);
        click(plan, Qt::LeftButton, kCorners[i]);
    }
    // The position fields keep the last corner, (60, 150), where the mouse was moved and clicked.
    EXPECT_EQ(window.ED_X->text(), "60");
    EXPECT_EQ(window.ED_Y->text(), "150");
    click(plan, Qt::RightButton, kCorners.back());
    click(plan, Qt::LeftButton, kInside);
    EXPECT_EQ(gridRow(window, 1), kRectangleRow);
    window.hide();
}

TEST_F(TraceWindow, DraggingWithTheButtonHeldDrawsTheOutlineFreehand)
{
    window.PlanMouseDown(Qt::LeftButton, kCorners[0]);
    for (size_t i = 1; i < kCorners.size(); ++i)
        window.PlanMouseMove(kCorners[i]);
    // The release ends the freehand run at the last corner; the right press then adds the side
    // back to the first one. The row must equal that of the clicked outline.
    window.PlanMouseUp(Qt::LeftButton, kCorners.back());
    window.PlanMouseDown(Qt::RightButton, kCorners.back());
    pressInside(window, kInside);
    EXPECT_EQ(gridRow(window, 1), kRectangleRow);
}

TEST_F(TraceWindow, LinearMeasuresTheLineAtOnce)
{
    window.CHB_Linear->setChecked(true);
    // The right press at the end of clickOutline does the measuring, so no press inside follows.
    clickOutline(window, {{50, 200}, {150, 200}});
    EXPECT_FALSE(window.Closed());
    ASSERT_EQ(window.Table().CalcCount(), 1);
    // 100 pixels, 99 steps: 260.53 cm.
    EXPECT_EQ(gridRow(window, 1), (std::vector<QString>{"A", "", "      2.61", "(m)", "", "", "Metric"}));
    EXPECT_EQ(window.ED_Area->text(), "");
}

TEST_F(TraceWindow, PressOutsideTheOutlineWaitsForAnotherPress)
{
    clickOutline(window, kCorners);
    pressInside(window, {20, 20});
    // This point is level with the rectangle but to the right of its edge at x = 260.
    pressInside(window, {300, 100});
    EXPECT_TRUE(window.Closed());
    EXPECT_EQ(window.Table().CalcCount(), 0);
    pressInside(window, kInside);
    EXPECT_EQ(gridRow(window, 1), kRectangleRow);
}

TEST_F(TraceWindow, RubberBandLeavesNoTrace)
{
    window.PlanMouseDown(Qt::LeftButton, {100, 100});
    window.PlanMouseUp(Qt::LeftButton, {100, 100});
    for (QPoint p : {QPoint(200, 120), QPoint(20, 280), QPoint(390, 5), QPoint(150, 250)})
        window.PlanMouseMove(p);
    window.PlanMouseDown(Qt::LeftButton, {150, 250});

    // The expected picture is the untouched plan with one red segment, from the new vertex back to
    // the first. Whole images are compared, so a single pixel left by any of the four rubber band
    // positions would fail the test.
    Bitmap expected = plan;
    Canvas& c = expected.canvas();
    Pen red;
    red.colour = O_Calc::kRed;
    c.setPen(red);
    c.moveTo(150, 250);
    c.lineTo(100, 100);
    expected.endPaint();
    EXPECT_TRUE(window.DisplayBitmap().toImage32() == expected.toImage32());
}

TEST_F(TraceWindow, NextOutlineTakesThePreviousOneOffThePlan)
{
    clickOutline(window, kCorners);
    pressInside(window, kInside);
    // Covers x 55 to 265 and y 45 to 155, the rectangle with 5 pixels around it. The next press at
    // (350, 250) lies outside, so its own marks cannot affect the comparison.
    const QRect box(55, 45, 211, 111);
    ASSERT_FALSE(sameRegion(window.DisplayBitmap(), plan, box));
    window.PlanMouseDown(Qt::LeftButton, {350, 250});
    EXPECT_TRUE(sameRegion(window.DisplayBitmap(), plan, box));
    EXPECT_TRUE(window.Tracing());
    EXPECT_EQ(window.ED_Perimiter->text(), "");
}

TEST_F(TraceWindow, ClearShowsAFreshPlanAndKeepsTheTable)
{
    clickOutline(window, kCorners);
    pressInside(window, kInside);
    // Starts a second outline, so that "Clear" meets a vertex and a rubber band while one
    // calculation is already in the table.
    window.PlanMouseDown(Qt::LeftButton, {300, 200});
    window.PlanMouseUp(Qt::LeftButton, {300, 200});
    window.PlanMouseMove({350, 250});
    window.Clear1->trigger();
    EXPECT_FALSE(window.Tracing());
    EXPECT_FALSE(window.Closed());
    EXPECT_TRUE(window.DisplayBitmap().toImage32() == plan.toImage32());
    EXPECT_EQ(window.ED_Area->text(), "");
    EXPECT_EQ(window.Table().CalcCount(), 1);
    // Moving the mouse after "Clear" draws nothing.
    window.PlanMouseMove({100, 250});
    EXPECT_TRUE(window.DisplayBitmap().toImage32() == plan.toImage32());
}

TEST_F(TraceWindow, NinetyFirstCalculationIsRefusedWithAMessage)
{
    window.OpenTrace(plan, blockWith(90));
    EXPECT_EQ(window.SG_Calc->rowCount(), 90);
    window.PlanMouseDown(Qt::LeftButton, kCorners[0]);
    window.PlanMouseUp(Qt::LeftButton, kCorners[0]);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains("90 calculations"));
    EXPECT_FALSE(window.Tracing());
    TraceBlock out;
    window.StoreTrace(out);
    EXPECT_EQ(out.header.calcCount, 90);
}

TEST_F(TraceWindow, DeleteCalculationRemovesTheSelectedRow)
{
    for (int i = 0; i < 2; ++i) {
        clickOutline(window, kCorners);
        pressInside(window, kInside);
    }
    ASSERT_EQ(window.SG_Calc->rowCount(), 2);
    EXPECT_EQ(window.DeleteCalculation1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    // The action works on the current cell's row, so a cell is selected before each deletion.
    // Removing row 0 leaves "B": the remaining calculation keeps its label.
    window.SG_Calc->setCurrentCell(0, TraceTable::ColDescription);
    window.DeleteCalculation1->trigger();
    EXPECT_EQ(window.Table().CalcCount(), 1);
    EXPECT_EQ(window.SG_Calc->rowCount(), 1);
    EXPECT_EQ(window.SG_Calc->item(0, 0)->text(), "B");
    window.SG_Calc->setCurrentCell(0, TraceTable::ColDescription);
    window.DeleteCalculation1->trigger();
    EXPECT_EQ(window.Table().CalcCount(), 0);
    // With no calculations left the grid still shows one blank row, so its row count is 1 while
    // the table's count is 0.
    EXPECT_EQ(window.SG_Calc->rowCount(), 1);
    EXPECT_EQ(window.SG_Calc->item(0, 0)->text(), "");
    // The empty row is not a calculation.
    window.DeleteCalculation1->trigger();
    EXPECT_EQ(window.Table().CalcCount(), 0);
}

TEST_F(TraceWindow, GridHasTheColumnsAndEditingRules)
{
    QStringList headers;
    for (int c = 0; c < window.SG_Calc->columnCount(); ++c)
        headers << window.SG_Calc->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headers, TraceTable::HeaderTexts());
    const int widths[] = {65, 315, 86, 85, 81, 71, 63};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(window.SG_Calc->columnWidth(c), widths[c]) << c;
    EXPECT_EQ(window.SG_Calc->rowCount(), 1);
    clickOutline(window, kCorners);
    pressInside(window, kInside);
    for (int c = 0; c < 7; ++c) {
        // Column 1 is the description; 2 and 4 hold the perimeter and area figures. Labels, units
        // and system can be neither edited nor selected.
        const bool editable = c == 1 || c == 2 || c == 4;
        const Qt::ItemFlags f = window.SG_Calc->item(0, c)->flags();
        EXPECT_EQ(bool(f & Qt::ItemIsEditable), editable) << c;
        EXPECT_EQ(bool(f & Qt::ItemIsSelectable), editable) << c;
    }
    EXPECT_EQ(window.minimumSize(), QSize(800, 470));
}

TEST_F(TraceWindow, AnOpenCellEditorIsStored)
{
    clickOutline(window, kCorners);
    pressInside(window, kInside);
    window.show();
    QTableWidgetItem* item = window.SG_Calc->item(0, TraceTable::ColDescription);
    window.SG_Calc->setCurrentItem(item);
    window.SG_Calc->editItem(item);
    // The open editor is a child widget of the grid at the current index. Its text is set without
    // committing the edit, so the description can reach the block only if StoreTrace takes it from
    // the open editor.
    auto* editor = qobject_cast<QLineEdit*>(window.SG_Calc->indexWidget(window.SG_Calc->currentIndex()));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maxLength(), 100);
    editor->setText("Back lawn");
    TraceBlock out;
    window.StoreTrace(out);
    EXPECT_EQ(out.records[0].calcDescription(), "Back lawn");
    window.hide();
}

TEST_F(TraceWindow, ClosingAsksToReturnToTheManager)
{
    window.show();
    // The answer is queued before the close, because the question is asked and answered within
    // that call. "No" keeps the window open; the menu action asks the same question again, and
    // "Yes" hides it.
    ui.answer(MsgResult::No);
    window.close();
    EXPECT_TRUE(window.isVisible());
    ui.answer(MsgResult::Yes);
    window.ReturntoVEKManager1->trigger();
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Return to VEK Manager?");
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Confirmation);
    EXPECT_EQ(ui.messages[0].buttons, MsgButtons::YesNo);
}

TEST_F(TraceWindow, HelpAsksForTopicFour)
{
    std::vector<int> topics;
    // Without a receiver object the lambda runs directly during trigger(), so the list is complete
    // on the next line. Comparing the whole list also proves that the signal came exactly once.
    QObject::connect(&window, &TF_Trace::HelpRequested, [&](int topic) { topics.push_back(topic); });
    window.Help1->trigger();
    EXPECT_EQ(topics, std::vector<int>{4});
}

TEST_F(TraceWindow, SystemComboChangesTheUnitsOfNewCalculations)
{
    // From here the window measures in feet: 625.43 inches / 12 = 52.12, and 22 028 square inches
    // / 144 = 152.97.
    window.CB_System->setCurrentText("Imperial");
    EXPECT_EQ(window.TraceScale().units(), O_Scale::Imperial);
    clickOutline(window, kCorners);
    pressInside(window, kInside);
    // 600.414 / 96 inches x 100 and 20 301 / 96^2 square inches x 10 000.
    EXPECT_EQ(gridRow(window, 1),
              (std::vector<QString>{"A", "", "     52.12", "(feet)", "    152.97", "(feet)", "Imperial"}));
}

// The manager's visit: open, scale, modal run, store; a stored block comes
// back with the new row and the typed description.
TEST(TraceVisit, ManagerRunsTheWindowAndTakesTheTableBack)
{
    ScriptedUi ui;
    CaptionState garden;
    garden.project = "Garden";
    const ScopedCaptionState captions(garden);
    const Bitmap plan = planWithRectangle(pixfmt::Bits16);
    TraceBlock project;
    // A marker in a field that tracing does not use; it must still be 77 after the table is stored
    // back.
    project.header.reserved = 77;

    TF_Trace trace;
    trace.TraceScale().setPixelsPerInch(96);
    trace.OpenTrace(plan, project);
    trace.SetTraceScale(1, 200, "Imperial");
    EXPECT_EQ(trace.windowTitle(), ComposeCaption("Trace"));
    EXPECT_EQ(trace.ED_Scale->text(), "1 : 200");
    EXPECT_EQ(trace.CB_System->currentText(), "Imperial");

    // Registers what happens during the modal run; nothing is traced until runModal calls it. The
    // cast to a reference throws if some other window is run.
    ui.onModal([](QWidget& w) {
        auto& t = dynamic_cast<TF_Trace&>(w);
        clickOutline(t, kCorners);
        pressInside(t, kInside);
        t.SG_Calc->item(0, TraceTable::ColDescription)->setText("Patio");
        return 0;
    });
    Ui::current().runModal(trace);
    // The stored perimeter follows the figure shown, not the raw walk: 104.24 feet x 12 = 1250.88
    // inches, where 600.414 / 96 x 200 gives 1250.86.
    trace.StoreTrace(project);

    EXPECT_EQ(ui.modalWindows, std::vector<QString>{"TF_Trace"});
    EXPECT_EQ(project.header.calcCount, 1);
    EXPECT_EQ(project.header.lastLabelText(), "A");
    EXPECT_EQ(project.header.reserved, 77u);
    const TraceRecord& r = project.records[0];
    EXPECT_EQ(r.calcLabel(), "A");
    EXPECT_EQ(r.calcDescription(), "Patio");
    EXPECT_EQ(r.calcSystem(), 1);
    // 600.414 / 96 x 200 inches, shown as 104.24 (feet).
    EXPECT_EQ(r.calcPerimeter(), real6::round(real6::round(104.24L) * 12));
    EXPECT_EQ(ui.busyDepth, 0);
}

} // namespace
