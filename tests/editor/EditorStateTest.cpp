// The tool state machine on a real plan with synthetic mouse events.
#include "EditorTestSupport.h"
#include "MouseSteps.h"

#include "ScriptedUi.h"
#include "drawing/items/Lines.h"
#include "drawing/items/PointItem.h"

#include <gtest/gtest.h>

#include <functional>

using namespace editortest;
using itemtest::samePixels;

namespace {

// Every step must report every plan pixel it changed.
void run(Editor& ed, const std::vector<Step>& steps)
{
    // Steps run in order on one editor, so each starts from the state the last one left. The
    // checks are EXPECTs, so a failed step is reported under its index and the later steps still
    // run.
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i);
        // The copy has to be taken before the step runs, because the step draws straight into
        // ed.plan and the two bitmaps are compared afterwards.
        const Bitmap before = ed.plan;
        const EditorResult r = steps[i](ed.state);
        EXPECT_TRUE(r.Ok) << r.Error.toStdString();
        const QRect changed = changedArea(before, ed.plan);
        if (!changed.isEmpty()) {
            EXPECT_TRUE(r.Dirty.contains(changed)) << "changed pixels outside the reported rectangle";
            // Stricter than the rectangle test above: a change between two separate dirty parts
            // can lie inside their bounding rectangle and yet be missing from the region.
            EXPECT_EQ(changedOutside(before, ed.plan, r.Changed()), 0) << "changed pixels outside the reported region";
        }
        // A step may leave DirtyParts empty. When it lists parts, Dirty must enclose them all, so
        // that a caller using only the rectangle misses nothing.
        if (!r.DirtyParts.isEmpty()) {
            EXPECT_TRUE(r.Dirty.contains(r.DirtyParts.boundingRect()));
        }
    }
}

// A null item or one that is not an OL_PointItem gives (-1, -1). No test here expects that point,
// so a wrong type shows up as a failed comparison instead of a crash.
QPoint endOf(const OL_DrawItem* item)
{
    auto* p = dynamic_cast<const OL_PointItem*>(item);
    return p ? p->DragPoint() : QPoint(-1, -1);
}

// One complete drawing: the steps must take the tool from its first press to a finished object.
// forcedLock marks a tool whose object is locked even with LockNewObjects off.
struct ToolCase {
    ToolCode tool;
    const char* className;
    std::vector<Step> steps;
    bool forcedLock;
};

// The gestures differ by tool: the line needs only press, drag and release, the boxes and the
// circle are closed with a right press, and the arc takes a second left press before its end is
// dragged.
std::vector<ToolCase> drawingTools()
{
    return {
        {ToolCode::Line, "OL_Line", {left(20, 20), moveTo(60, 40), moveTo(90, 50), releaseLeft(90, 50)}, false},
        {ToolCode::ParallelLine, "OL_ParallelLine", {left(20, 20), moveTo(90, 60), releaseLeft(90, 60)}, false},
        {ToolCode::FixedLine, "OL_Plot", {left(20, 20), releaseLeft(20, 20)}, false},
        {ToolCode::Rectangle, "OL_Rectangle", {left(30, 30), moveTo(80, 70), releaseLeft(80, 70), right(80, 70)}, false},
        {ToolCode::Ellipse, "OL_Elipse", {left(30, 30), moveTo(90, 60), releaseLeft(90, 60), right(90, 60)}, false},
        {ToolCode::Circle, "OL_Circle", {left(80, 70), moveTo(110, 80), moveTo(100, 90, ShiftCtrl | ShiftLeft), releaseLeft(100, 90), right(100, 90)}, false},
        {ToolCode::Border, "OL_Border", {left(10, 10), moveTo(150, 120), releaseLeft(150, 120), right(150, 120)}, true},
        {ToolCode::Arc, "OL_Arc", {left(80, 70), releaseLeft(80, 70), left(120, 70), moveTo(80, 30), releaseLeft(80, 30), right(80, 30)}, false},
    };
}

} // namespace

TEST(EditorTools, EachToolDrawsItsObjectAndFinishAddsItWithLockAndGroup)
{
    for (bool lockNew : {false, true}) {
        for (const ToolCase& c : drawingTools()) {
            SCOPED_TRACE(testing::Message() << c.className << (lockNew ? " lock on" : " lock off"));
            // A new editor for each case keeps the list empty at the start, so Count() of 1 and
            // Item(0) refer to this case's object alone.
            Editor ed;
            // GroupIndex counts from 0 while an object's GroupNo counts from 1, so index 2 must
            // come out as group 3 below.
            ed.state.Options().GroupIndex = 2;
            ed.state.Options().LockNewObjects = lockNew;
            ed.state.Options().ParallelDistance = QStringLiteral("0.5");
            ASSERT_TRUE(ed.state.SelectTool(c.tool).Ok);
            run(ed, c.steps);
            EXPECT_FALSE(ed.state.InProgress);
            // Exactly one object also shows that closing steps add no duplicate, such as the
            // release after a fixed line. It is an ASSERT because Item(0) is dereferenced next.
            ASSERT_EQ(ed.list.Count(), 1);
            const OL_DrawItem* item = ed.list.Item(0);
            EXPECT_EQ(item->ClassName(), QLatin1String(c.className));
            EXPECT_EQ(item->GroupNo, 3);
            // The two sources of a lock are ORed: with lockNew off the border still expects 1 and
            // the line expects 0.
            EXPECT_EQ(item->Locked, (lockNew || c.forcedLock) ? 1 : 0);
            // An empty rectangle would mean that nothing differs from white. Without this check a
            // blank plan and a blank rendering would pass the comparison below.
            EXPECT_NE(itemtest::paintedArea(ed.plan, colour::White), QRect());
            // The plan is the rendering of the list: no rubber band is left.
            EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
        }
    }
}

TEST(EditorTools, ObjectsTakeThePanelValues)
{
    Editor ed;
    ed.state.Options().ParallelDistance = QStringLiteral("1");
    ed.state.Options().ParallelNegative = true;
    ed.state.SelectTool(ToolCode::ParallelLine);
    run(ed, {left(20, 20), moveTo(90, 20), releaseLeft(90, 20)});
    auto* par = dynamic_cast<const OL_ParallelLine*>(ed.list.Item(0));
    ASSERT_NE(par, nullptr);
    EXPECT_EQ(par->Offset, -ed.scale.LengthToPixels(ed.scale.units(), 1));
    // Needed beside the equality above: if the distance scaled to 0 pixels, 0 would equal -0 and
    // the sign would go untested.
    EXPECT_LT(par->Offset, 0);

    ed.state.Options().FixedLength = QStringLiteral("2");
    ed.state.Options().FixedAngle = 90;
    ed.state.SelectTool(ToolCode::FixedLine);
    // The press alone completes a fixed line, since its end comes from the length and angle
    // options. It lands at index 1, after the parallel line.
    run(ed, {left(50, 140)});
    auto* plot = dynamic_cast<const OL_Line*>(ed.list.Item(1));
    ASSERT_NE(plot, nullptr);
    // At 90 degrees x must not drift from the pressed 50. For y only the direction is checked,
    // because the length in pixels depends on the scale.
    EXPECT_EQ(plot->X2, 50);
    EXPECT_LT(plot->Y2, 140);  // 90 degrees points up the plan
}

TEST(EditorTools, ShiftSnapsLinesToAxesOrDiagonalsAndBoxesToSquares)
{
    struct Case {
        ToolCode tool;
        QPoint start, mouse, end;
        bool rightEnds;
    };
    // From (50,50) the mouse at (60,45) is 10 across and 5 up, which snaps to the diagonal end
    // (60,40). At (90,55) it is 40 across and 5 down, which snaps to the horizontal. The boxes
    // take the larger distance for both sides: 10 across and 3 up from (55,55) gives (65,45),
    // still upwards.
    const Case cases[] = {
        {ToolCode::Line, {50, 50}, {60, 45}, {60, 40}, false},
        {ToolCode::Line, {50, 50}, {90, 55}, {90, 50}, false},
        {ToolCode::Rectangle, {55, 55}, {65, 52}, {65, 45}, true},
        {ToolCode::Ellipse, {55, 55}, {65, 52}, {65, 45}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.tool) << " to " << c.mouse.x() << "," << c.mouse.y());
        Editor ed;
        ed.state.SelectTool(c.tool);
        // Shift is held only during the move. The release comes at the raw mouse position without
        // it, so the object must keep the snapped end from the move.
        std::vector<Step> steps = {left(c.start.x(), c.start.y()), moveTo(c.mouse.x(), c.mouse.y(), ShiftShift | ShiftLeft),
                                   releaseLeft(c.mouse.x(), c.mouse.y())};
        if (c.rightEnds)
            steps.push_back(right(c.mouse.x(), c.mouse.y()));
        run(ed, steps);
        ASSERT_EQ(ed.list.Count(), 1);
        EXPECT_EQ(endOf(ed.list.Item(0)), c.end);
        EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
    }
}

TEST(EditorChains, PolylineKeepsTheFinishedLinesAndErasesTheLastRubberBand)
{
    Editor ed;
    ed.state.SelectTool(ToolCode::Polyline);
    // A state of 0 in moveTo means no button is held, so the rubber band follows the free mouse
    // between clicks. The right press at (150,90) ends the chain without adding a third line,
    // which leaves two.
    run(ed, {left(10, 10), releaseLeft(10, 10), moveTo(60, 20, 0), left(60, 20), releaseLeft(60, 20),
             moveTo(100, 80, 0), left(100, 80), releaseLeft(100, 80), moveTo(150, 90, 0), right(150, 90)});
    EXPECT_FALSE(ed.state.InProgress);
    ASSERT_EQ(ed.list.Count(), 2);
    EXPECT_EQ(endOf(ed.list.Item(0)), QPoint(60, 20));
    EXPECT_EQ(endOf(ed.list.Item(1)), QPoint(100, 80));
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
}

TEST(EditorChains, PolygonClosesToItsFirstVertex)
{
    Editor ed;
    ed.state.SelectTool(ToolCode::Polygon);
    // Shift alone snaps the second line to the horizontal.
    run(ed, {left(20, 20), releaseLeft(20, 20), moveTo(80, 20, 0), left(80, 20), releaseLeft(80, 20),
             moveTo(120, 23, ShiftShift), left(120, 23), releaseLeft(120, 23), moveTo(130, 70, 0), right(130, 70)});
    ASSERT_EQ(ed.list.Count(), 3);
    struct Seg { QPoint a, b; };
    // The click at (120,23) must keep the snapped y of 20. The right press at (130,70) then adds a
    // closing line from (120,20) back to (20,20) and does not use the mouse position.
    const Seg want[] = {{{20, 20}, {80, 20}}, {{80, 20}, {120, 20}}, {{120, 20}, {20, 20}}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* line = dynamic_cast<const OL_Line*>(ed.list.Item(i));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(QPoint(line->X1, line->Y1), want[i].a);
        EXPECT_EQ(QPoint(line->X2, line->Y2), want[i].b);
        // Each line of the polygon, the closing one included, carries the first vertex as its
        // reference point.
        EXPECT_EQ(QPoint(line->RefX, line->RefY), QPoint(20, 20));
    }
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
}

TEST(EditorLocks, BorderEraseEraseColourAndMeasureAreAlwaysLocked)
{
    struct Entry {
        ToolCode tool;
        const char* className;
        bool forced;
    };
    const Entry entries[] = {
        {ToolCode::Border, "OL_Border", true},       {ToolCode::Erase, "OL_Erase", true},
        {ToolCode::EraseColour, "OL_EraseSpecial", true}, {ToolCode::Measure, "OL_Measure", true},
        {ToolCode::Line, "OL_Line", false},          {ToolCode::Pen, "OL_FreeHand", false},
        {ToolCode::Spray, "OL_Spray", false},        {ToolCode::Rectangle, "OL_Rectangle", false},
    };
    // This loop checks only the tool table, without drawing. The drawing part below confirms that
    // the flag reaches the finished objects.
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.className);
        const ToolEntry* t = FindTool(e.tool);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(QLatin1String(t->className), QLatin1String(e.className));
        EXPECT_EQ(t->forcedLock, e.forced);
    }

    // Erase ends on the left release and Measure on a right press, both locked.
    MixedFactory factory({"OL_Erase", "OL_Measure"});
    // The editor gets a pointer to the factory. Declared after it, the editor is destroyed first,
    // so the pointer stays valid throughout.
    Editor ed(&factory);
    ed.state.SelectTool(ToolCode::Erase);
    run(ed, {left(30, 30), moveTo(40, 40), releaseLeft(40, 40)});
    ed.state.SelectTool(ToolCode::Measure);
    run(ed, {left(30, 30), moveTo(60, 30), releaseLeft(60, 30), right(60, 30)});
    ASSERT_EQ(ed.list.Count(), 2);
    EXPECT_EQ(ed.list.Item(0)->ClassName(), QStringLiteral("OL_Erase"));
    EXPECT_EQ(ed.list.Item(0)->Locked, 1);
    EXPECT_EQ(ed.list.Item(1)->ClassName(), QStringLiteral("OL_Measure"));
    EXPECT_EQ(ed.list.Item(1)->Locked, 1);
    // For Erase a press gives only StartAt, while for Measure the same press gives StartAt and
    // then ClickAt. Neither the left release nor the closing right press adds a ClickAt for
    // Measure.
    EXPECT_EQ(factory.log, (QStringList{"StartAt 30,30", "DragTo 40,40", "FinishDrawing", "StartAt 30,30",
                                        "ClickAt 30,30", "DragTo 60,30", "FinishDrawing"}));
}

TEST(EditorCombine, ObjectsDrawnAfterThePressEndInOneCombination)
{
    Editor ed;
    ed.state.SelectTool(ToolCode::Rectangle);
    // Draws a finished rectangle 20 wide and 30 high at the given x. The x values used below keep
    // the rectangles apart, so none covers another.
    const auto rectangle = [&](int x) {
        run(ed, {left(x, 20), moveTo(x + 20, 50), releaseLeft(x + 20, 50), right(x + 20, 50)});
    };
    rectangle(5);  // drawn before the press: stays alone
    ed.state.SetCombineNewObjects(true);
    rectangle(40);
    // The count alone cannot tell a pending combination from a plain object. The third rectangle
    // settles it: the count stays at 2 and item 1 becomes a combination.
    EXPECT_EQ(ed.list.Count(), 2);  // the first after the press starts a combination
    rectangle(80);
    ASSERT_EQ(ed.list.Count(), 2);
    EXPECT_FALSE(ed.list.Item(0)->IsCombine());
    EXPECT_TRUE(ed.list.Item(1)->IsCombine());
    rectangle(120);  // a further one joins the combination
    ASSERT_EQ(ed.list.Count(), 2);
    EXPECT_TRUE(ed.list.Item(1)->IsCombine());
    // The selection points at the combination that took in the new rectangle, not at a separate
    // entry for it.
    EXPECT_EQ(ed.state.SelectedIndex, 1);
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));

    // Objects of different groups are not combined.
    ed.state.Options().GroupIndex = 1;
    // Combining is still switched on here, so only the changed group makes this rectangle a list
    // entry of its own.
    rectangle(150);
    EXPECT_EQ(ed.list.Count(), 3);
}

TEST(EditorPen, ARightPressStartsAStrokeThatDrawsOnlyWithTheLeftButtonHeld)
{
    MixedFactory factory({"OL_FreeHand"});
    Editor ed(&factory);
    // A new editor starts with the pen, so no SelectTool call is needed. The steps below depend on
    // that default.
    ASSERT_EQ(ed.state.CurrentTool, ToolCode::Pen);
    run(ed, {right(10, 10), moveTo(20, 20, ShiftRight), moveTo(25, 25, 0)});
    EXPECT_TRUE(ed.state.InProgress);
    // The last move reported no buttons, yet the flag is still set: it follows press and release
    // events, not the state passed with a move.
    EXPECT_TRUE(ed.state.RightDown);
    EXPECT_EQ(factory.log, QStringList{"StartAt 10,10"});
    run(ed, {releaseRight(25, 25)});
    EXPECT_TRUE(ed.state.InProgress);  // only the left release ends a stroke
    run(ed, {left(30, 30), moveTo(40, 35), releaseLeft(40, 35)});
    EXPECT_FALSE(ed.state.InProgress);
    // The left press at (30,30) continues the stroke begun by the right press. It logs no second
    // StartAt, and the moves made without the left button left no DragTo.
    EXPECT_EQ(factory.log, (QStringList{"StartAt 10,10", "DragTo 40,35", "FinishDrawing"}));
    ASSERT_EQ(ed.list.Count(), 1);
    EXPECT_EQ(ed.list.Item(0)->ClassName(), QStringLiteral("OL_FreeHand"));
}

TEST(EditorTools, ALeftOnlyToolIgnoresOtherButtonsAndAFlowToolEndsOnRelease)
{
    Editor ed;
    ed.state.SelectTool(ToolCode::Line);
    // Neither the right nor the middle press may start a line, and the move between them has no
    // object to drag.
    run(ed, {right(10, 10), moveTo(50, 50, ShiftRight), press(MouseButton::Middle, 20, 20, ShiftMiddle)});
    EXPECT_FALSE(ed.state.InProgress);
    EXPECT_EQ(ed.list.Count(), 0);
    // A flow tool (the spray) is driven through the common steps alone and
    // its object is added when the left button is let go.
    ed.state.SelectTool(ToolCode::Spray);
    run(ed, {left(10, 10), moveTo(30, 30), releaseLeft(30, 30)});
    EXPECT_FALSE(ed.state.InProgress);
    ASSERT_EQ(ed.list.Count(), 1);
    EXPECT_EQ(ed.list.Item(0)->ClassName(), QStringLiteral("OL_Spray"));
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
}

TEST(EditorRubberBand, AGivenUpObjectLeavesThePlanAsItWas)
{
    Editor ed;
    ed.state.SelectTool(ToolCode::Rectangle);
    run(ed, {left(10, 10), moveTo(50, 60), releaseLeft(50, 60), right(50, 60)});
    // The rectangle is there to be crossed: both rubber bands below run over its edges, so erasing
    // them must bring back its pixels and not just white.
    const Bitmap before = ed.plan;
    ed.state.SelectTool(ToolCode::Polyline);
    // One click fixes only the start point, so the right press finds no finished line to keep and
    // the polyline is given up.
    run(ed, {left(20, 20), releaseLeft(20, 20), moveTo(70, 90, 0), moveTo(120, 40, 0), right(120, 40)});
    EXPECT_FALSE(ed.state.InProgress);
    EXPECT_EQ(ed.list.Count(), 1);
    EXPECT_TRUE(samePixels(ed.plan, before));
}

TEST(EditorFinish, ChangingTheToolAddsTheHalfDrawnObject)
{
    Editor ed;
    ed.state.SelectTool(ToolCode::Circle);
    run(ed, {left(60, 60), moveTo(90, 60)});
    EXPECT_TRUE(ed.state.InProgress);
    EditorResult r = ed.state.SelectTool(ToolCode::Line);
    EXPECT_TRUE(r.Ok);
    EXPECT_FALSE(ed.state.InProgress);
    EXPECT_EQ(ed.state.CurrentTool, ToolCode::Line);
    ASSERT_EQ(ed.list.Count(), 1);
    // The half-drawn circle must now appear as a finished object, exactly as the list would draw
    // it, with no trace of the drag.
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
    // Nothing in progress: finishing adds nothing.
    EXPECT_TRUE(ed.state.FinishCurrent(true, false).Ok);
    EXPECT_EQ(ed.list.Count(), 1);
}

TEST(EditorFailure, AFailingStepIsReportedAndThePlanRepaintedFromTheList)
{
    // The second argument makes the pen's object fail when it is dragged. The rectangle is drawn
    // first without error, so the list holds something to repaint from.
    MixedFactory factory({"OL_FreeHand"}, true);
    Editor ed(&factory);
    ed.state.SelectTool(ToolCode::Rectangle);
    run(ed, {left(10, 10), moveTo(50, 60), releaseLeft(50, 60), right(50, 60)});
    ed.state.SelectTool(ToolCode::Pen);
    run(ed, {left(100, 100)});
    ed.plan.canvas().setPenColour(0x00FF00);
    ed.plan.canvas().lineTo(199, 149);  // something the list does not hold
    // Called directly because run() expects each step to succeed.
    const EditorResult r = ed.state.MouseMove(ShiftLeft, 120, 120);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Error, QStringLiteral("drag failed"));
    // The whole 200 by 150 plan is reported, since the repaint also wipes the stray line, which
    // lies outside anything the failed object drew.
    EXPECT_EQ(r.Dirty, QRect(0, 0, 200, 150));
    EXPECT_FALSE(ed.state.InProgress);
    EXPECT_EQ(ed.state.CurrentObject(), nullptr);
    // The failed object is dropped, not added half drawn, so only the rectangle remains.
    EXPECT_EQ(ed.list.Count(), 1);
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
}

TEST(EditorCommands, RemoveTopObjectUndeleteAndRefreshKeepThePlanTheListsRendering)
{
    Editor ed;
    // With an empty list, removing succeeds and reports no dirty area. Undeleting with nothing
    // removed succeeds too and adds nothing.
    const EditorResult empty = ed.state.RemoveTopObject();
    EXPECT_TRUE(empty.Ok);
    EXPECT_TRUE(empty.Dirty.isEmpty());
    EXPECT_EQ(ed.list.Count(), 0);
    EXPECT_TRUE(ed.state.UndeleteLastObject().Ok);
    EXPECT_EQ(ed.list.Count(), 0);

    ed.state.SelectTool(ToolCode::Line);
    run(ed, {left(10, 10), moveTo(100, 100), releaseLeft(100, 100)});
    // The second line crosses the first near (55,55). Removing it must therefore redraw the first
    // line there, not merely blank the area.
    run(ed, {left(10, 100), moveTo(100, 10), releaseLeft(100, 10)});
    const Bitmap both = ed.plan;

    EditorResult r = ed.state.RemoveTopObject();
    EXPECT_TRUE(r.Ok);
    EXPECT_EQ(ed.list.Count(), 1);
    EXPECT_TRUE(r.Dirty.contains(changedArea(both, ed.plan)));
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));

    r = ed.state.UndeleteLastObject();
    EXPECT_TRUE(r.Ok);
    EXPECT_EQ(ed.list.Count(), 2);
    EXPECT_TRUE(samePixels(ed.plan, both));

    // Refresh finishes the object in progress and repaints the plan whole.
    run(ed, {left(150, 20), moveTo(190, 60)});
    ed.plan.canvas().setPenColour(0x00FF00);
    ed.plan.canvas().lineTo(5, 140);
    r = ed.state.Refresh(true);
    EXPECT_TRUE(r.Ok);
    EXPECT_EQ(r.Dirty, QRect(0, 0, 200, 150));
    // Two lines were in the list, and Refresh adds the one still being dragged, which makes three.
    // The stray green line belongs to no object and must vanish.
    EXPECT_EQ(ed.list.Count(), 3);
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
}

TEST(EditorCommands, ClearAsksFirstAndEmptiesThePlanAndTheList)
{
    Editor ed;
    ed.state.SelectTool(ToolCode::Rectangle);
    run(ed, {left(10, 10), moveTo(50, 60), releaseLeft(50, 60), right(50, 60)});
    // An extra group is added so that the check for a single default group after clearing has
    // something to remove.
    ed.list.AddGroupNames({QStringLiteral("Trees")});
    const Bitmap drawn = ed.plan;

    ScriptedUi ui;
    // Answers are used in the order they are queued: the first Clear is refused and the second
    // goes ahead.
    ui.answer(MsgResult::No);
    ui.answer(MsgResult::Yes);
    const EditorResult no = ed.state.Clear(ui, QString());
    EXPECT_TRUE(no.Declined);
    EXPECT_TRUE(no.Dirty.isEmpty());
    EXPECT_EQ(ed.list.Count(), 1);
    EXPECT_TRUE(samePixels(ed.plan, drawn));

    const EditorResult r = ed.state.Clear(ui, QString());
    EXPECT_TRUE(r.Ok);
    EXPECT_FALSE(r.Declined);
    EXPECT_EQ(ui.messageTexts(), (QStringList{"Erase Image?", "Erase Image?"}));
    EXPECT_EQ(ed.list.Count(), 0);
    ASSERT_EQ(ed.list.Groups().size(), 1u);
    EXPECT_EQ(ed.list.Groups()[0].Name, QStringLiteral("Default Group"));
    // Clearing also deselects the tool, so one has to be selected again before anything can be
    // drawn.
    EXPECT_EQ(ed.state.CurrentTool, ToolCode::None);
    EXPECT_EQ(itemtest::paintedArea(ed.plan, colour::White), QRect());
    EXPECT_EQ(r.Dirty, QRect(0, 0, 200, 150));
    // With no tool a press makes nothing.
    run(ed, {left(10, 10), moveTo(40, 40)});
    EXPECT_FALSE(ed.state.InProgress);
}

TEST(EditorPenChange, TheObjectBeingDrawnTakesTheNewColourAndWidthAtOnce)
{
    Editor ed;
    ed.state.SelectTool(ToolCode::Rectangle);
    run(ed, {left(20, 20), moveTo(80, 70)});
    ed.state.Options().CurrentColour = 0x00FF00;
    ed.state.Options().LineWidth = 3;
    const Bitmap before = ed.plan;
    // Setting the options does not by itself recolour the object in progress. This call applies
    // them, and its dirty rectangle must cover all pixels that changed.
    const EditorResult r = ed.state.RecolourCurrent();
    EXPECT_TRUE(r.Ok);
    EXPECT_TRUE(r.Dirty.contains(changedArea(before, ed.plan)));
    EXPECT_EQ(ed.plan.canvas().pen().colour, Colour(0x00FF00));
    EXPECT_EQ(ed.plan.canvas().pen().width, 3);
    run(ed, {releaseLeft(80, 70), right(80, 70)});
    ASSERT_EQ(ed.list.Count(), 1);
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
    // The finished rectangle is drawn in the new colour.
    EXPECT_EQ(itemtest::at(ed.plan, 20, 45), Colour(0x00FF00));
}

TEST(EditorTools, CodesThatNameNoToolDoNothing)
{
    for (int code : {0, 8, 11, 22, 37, 255}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(FindTool(ToolCode(code)) != nullptr, false);
        Editor ed;
        // A new editor has the pen selected, so an unknown code must actually replace it. If the
        // pen stayed active, the steps below would add a stroke.
        ed.state.SelectTool(ToolCode(code));
        run(ed, {left(10, 10), moveTo(40, 40), releaseLeft(40, 40), right(40, 40)});
        EXPECT_FALSE(ed.state.InProgress);
        EXPECT_EQ(ed.list.Count(), 0);
    }
}
