// Reshaping drawn lines, rectangles, ellipses and circles by their handles
// with the Move / Resize tool: the handles shown on the taken object, the
// drag with its rubber band, the stored shape, one step of the history that
// undoes to the bytes and pixels before it, and what leaves the shape alone.
#include "EditorTestSupport.h"
#include "ShapePoints.h"

#include "drawing/items/Lines.h"
#include "drawing/items/Shapes.h"
#include "editor/Focus.h"
#include "platform/Stream.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <vector>

using namespace editortest;
using itemtest::samePixels;

namespace {

// Adds to the plain editor what the reshape tests repeat: taking an object, dragging it, and
// reading the drawing back. The steps have an order: draw first, then take(), then drag(), because
// drag() selects no tool and sends its events to whichever one is active.
struct ReshapeEditor : Editor {
    // With a reach of 3, a press at (121, 59) still grabs the handle at (120, 60), while one 4
    // pixels off in x and y misses it.
    ReshapeEditor() { state.SetHandleReach(3); }

    // The call is qualified because the two-point drag() below hides the base one that takes a
    // tool.
    void drawLine(QPoint from, QPoint to, ToolCode tool = ToolCode::Line) { Editor::drag(tool, from, to); }
    // The Move / Resize tool takes the object under the point.
    void take(QPoint at)
    {
        state.SelectTool(ToolCode::MoveResize);
        state.MousePress(MouseButton::Left, L, at.x(), at.y());
        state.MouseRelease(MouseButton::Left, 0, at.x(), at.y());
    }
    // The pointer passes the midpoint before the end, so a drag has more than one move to follow.
    // The release carries no shift state, so a shape constrained by Shift has to come from what
    // the moves were told.
    void drag(QPoint from, QPoint to, ShiftState shift = L)
    {
        state.MousePress(MouseButton::Left, shift, from.x(), from.y());
        state.MouseMove(shift, (from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
        state.MouseMove(shift, to.x(), to.y());
        state.MouseRelease(MouseButton::Left, 0, to.x(), to.y());
    }
    // The drawing as it would be saved, so that comparing two results covers every stored field
    // and not just the corner points.
    QByteArray bytes() { return list.WriteStream()->bytes(); }
    // The object drawn last. The list must not be empty, or this asks for item -1.
    OL_DrawItem* top() { return list.Item(list.Count() - 1); }
};

// One drag of one handle. The draw function runs in a fresh editor for each case, so no case sees
// the objects or history of another.
struct ReshapeCase {
    const char* name;
    std::function<void(ReshapeEditor&)> draw;
    QPoint takeAt;                   // a point of the object off its handles
    // Compared in order: a line gives start then end, a box its corners clockwise from the top
    // left, a circle its right, bottom, left and top points.
    std::vector<QPoint> handles;     // where they show once taken
    QPoint grab;                     // the press on one
    QPoint to;                       // where it is dragged
    // In the order of shapePoints: both ends of a line, left, top, right and bottom of a box, or
    // the centre and rim point of a circle.
    std::vector<int> reshaped;       // the geometry stored afterwards
};

// Some grabs are a pixel off on purpose. The line's end at (120, 60) is grabbed at (121, 59) and
// still lands exactly on (150, 100), so the offset of the press isn't carried along. The last case
// grabs no handle: (94, 84) is 14 right and 14 down from the centre (80, 70), about 19.8 away and
// so on the rim of radius 20.
const ReshapeCase kCases[] = {
    {"line's end point",
     [](ReshapeEditor& e) { e.drawLine({20, 20}, {120, 60}); },
     {70, 40},
     {{20, 20}, {120, 60}},
     {121, 59},
     {150, 100},
     {20, 20, 150, 100}},
    {"line's start point",
     [](ReshapeEditor& e) { e.drawLine({20, 20}, {120, 60}); },
     {70, 40},
     {{20, 20}, {120, 60}},
     {20, 20},
     {40, 110},
     {40, 110, 120, 60}},
    {"rectangle's top-right corner",
     [](ReshapeEditor& e) { e.box(ToolCode::Rectangle, {30, 30}, {90, 80}); },
     {60, 55},
     {{30, 30}, {90, 30}, {90, 80}, {30, 80}},
     {90, 30},
     {110, 20},
     {30, 20, 110, 80}},
    {"ellipse's bottom-left corner",
     [](ReshapeEditor& e) { e.box(ToolCode::Ellipse, {30, 30}, {90, 80}); },
     {60, 55},
     {{30, 30}, {90, 30}, {90, 80}, {30, 80}},
     {29, 81},
     {20, 100},
     {20, 30, 90, 100}},
    {"circle's rim at its top handle",
     [](ReshapeEditor& e) { e.box(ToolCode::Circle, {80, 70}, {100, 70}); },
     {75, 75},
     {{100, 70}, {80, 90}, {60, 70}, {80, 50}},
     {80, 50},
     {80, 40},
     {80, 70, 80, 40}},
    {"circle's rim between its handles",
     [](ReshapeEditor& e) { e.box(ToolCode::Circle, {80, 70}, {100, 70}); },
     {75, 75},
     {{100, 70}, {80, 90}, {60, 70}, {80, 50}},
     {94, 84},
     {101, 91},
     {80, 70, 101, 91}},
};

} // namespace

TEST(Reshape, AHandleDraggedGivesTheShapeAndOneStepUndoesAndRedoesIt)
{
    for (const ReshapeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ReshapeEditor ed;
        c.draw(ed);
        ASSERT_EQ(ed.list.Count(), 1);
        EXPECT_EQ(ed.top()->Resizable, 0) << "drawn as the stored flag says";
        // Bytes and pixels are kept before the object is taken, since the undo further down must
        // return to exactly this state.
        const QByteArray drawn = ed.bytes();
        const Bitmap drawnPlan = ed.plan;
        const std::vector<int> drawnShape = shapePoints(ed.top());
        // Drawing has already filled the history, so later counts are measured from here.
        const int steps = ed.state.History().UndoSteps();

        ed.take(c.takeAt);
        ASSERT_TRUE(ed.state.HasMove());
        EXPECT_EQ(ed.state.Handles(), c.handles);
        EXPECT_EQ(ed.state.History().UndoSteps(), steps) << "taking it is no step";

        // The events are sent singly instead of through drag(), to look at the editor between the
        // press and the release.
        ed.state.MousePress(MouseButton::Left, L, c.grab.x(), c.grab.y());
        ASSERT_TRUE(ed.state.Reshaping());
        EXPECT_EQ(ed.state.PlanCursor(), Qt::SizeAllCursor);
        ed.state.MouseMove(L, (c.grab.x() + c.to.x()) / 2, (c.grab.y() + c.to.y()) / 2);
        const EditorResult moved = ed.state.MouseMove(L, c.to.x(), c.to.y());
        EXPECT_FALSE(moved.Dirty.isEmpty()) << "the rubber band follows the mouse";
        EXPECT_EQ(shapePoints(ed.top()), drawnShape) << "the list keeps the shape until the release";
        ed.state.MouseRelease(MouseButton::Left, 0, c.to.x(), c.to.y());
        EXPECT_FALSE(ed.state.Reshaping());

        EXPECT_EQ(shapePoints(ed.top()), c.reshaped);
        EXPECT_EQ(ed.top()->Resizable, 0) << "the stored flag stays as it was";
        EXPECT_TRUE(ed.state.HasMove()) << "the object stays taken";
        EXPECT_EQ(ed.state.Focus()->Rect, ed.top()->Bounds()) << "its rectangle round the new shape";
        EXPECT_EQ(ed.state.History().UndoSteps(), steps + 1);
        EXPECT_EQ(ed.state.UndoName(), QStringLiteral("Reshape"));
        EXPECT_TRUE(ed.state.DrawingChanged());

        // The pixel comparison waits for the end of the move, because the list's rendering holds
        // only the objects and nothing that marks one as taken.
        ed.state.EndMove();
        EXPECT_EQ(ed.state.History().UndoSteps(), steps + 1) << "ending the move adds nothing";
        EXPECT_EQ(shapePoints(ed.top()), c.reshaped);
        EXPECT_TRUE(samePixels(ed.plan, ed.rendered())) << "the plan is the list's rendering";
        const QByteArray reshaped = ed.bytes();
        const Bitmap reshapedPlan = ed.plan;

        // A single undo has to reach the drawn bytes; a reshape recorded as two steps would stop
        // halfway.
        ASSERT_TRUE(ed.state.Undo().Ok);
        EXPECT_EQ(ed.bytes(), drawn);
        EXPECT_TRUE(samePixels(ed.plan, drawnPlan));
        EXPECT_EQ(ed.state.RedoName(), QStringLiteral("Reshape"));
        ASSERT_TRUE(ed.state.Redo().Ok);
        EXPECT_EQ(ed.bytes(), reshaped);
        EXPECT_TRUE(samePixels(ed.plan, reshapedPlan));
    }
}

TEST(Reshape, TheReshapedDrawingReadsAndSavesAgainByteForByte)
{
    ReshapeEditor ed;
    ed.drawLine({20, 20}, {120, 60});
    ed.box(ToolCode::Rectangle, {30, 90}, {90, 130});
    ed.take({70, 40});
    ed.drag({120, 60}, {160, 30});
    ed.state.EndMove();
    ed.take({60, 110});
    ed.drag({30, 90}, {10, 70});
    ed.state.EndMove();
    const QByteArray saved = ed.bytes();
    // Reading into a fresh list shows that the bytes alone carry the reshaped points.
    OL_DrawItemList again;
    MemoryStream s(saved);
    again.ReadStream(s, nullptr);
    EXPECT_EQ(again.WriteStream()->bytes(), saved);
    EXPECT_EQ(shapePoints(again.Item(0)), (std::vector<int>{20, 20, 160, 30}));
    EXPECT_EQ(shapePoints(again.Item(1)), (std::vector<int>{10, 70, 90, 130}));
    EXPECT_EQ(again.Item(0)->Resizable, 0);
    EXPECT_EQ(again.Item(1)->Resizable, 0);
}

TEST(Reshape, TheHandlesFollowTheRectanglesMoveAndTheReshapeStartsThere)
{
    ReshapeEditor ed;
    ed.drawLine({20, 20}, {120, 60});
    const QByteArray drawn = ed.bytes();
    const int steps = ed.state.History().UndoSteps();
    ed.take({70, 40});
    // Dragged from inside: only the dotted rectangle moves so far.
    ed.drag({70, 40}, {80, 45});
    // The move by (10, 5) is still pending: the handles show it, while the stored line keeps its
    // old ends.
    EXPECT_EQ(shapePoints(ed.top()), (std::vector<int>{20, 20, 120, 60}));
    EXPECT_EQ(ed.state.Handles(), (std::vector<QPoint>{{30, 25}, {130, 65}}));
    // The end point where it shows now.
    ed.drag({130, 65}, {150, 90});
    // The start became (30, 25) though only the end was dragged, so the reshape stored the pending
    // move along with the new end.
    EXPECT_EQ(shapePoints(ed.top()), (std::vector<int>{30, 25, 150, 90}));
    EXPECT_EQ(ed.state.History().UndoSteps(), steps + 1) << "the move and the reshape are one step";
    ed.state.EndMove();
    ASSERT_TRUE(ed.state.Undo().Ok);
    EXPECT_EQ(ed.bytes(), drawn);
}

TEST(Reshape, AHandleHeldWhenTheMoveEndsOrIsUndoneLeavesTheShape)
{
    // Three ways to break off while the left button is still down; that is why the right press
    // reports both buttons.
    const std::function<void(ReshapeEditor&)> ends[] = {
        [](ReshapeEditor& e) { e.state.MousePress(MouseButton::Right, ShiftRight | ShiftLeft, 150, 100); },
        [](ReshapeEditor& e) { e.state.SelectTool(ToolCode::Line); },
        [](ReshapeEditor& e) { e.state.Undo(); },
    };
    for (const auto& end : ends) {
        ReshapeEditor ed;
        ed.drawLine({20, 20}, {120, 60});
        const QByteArray drawn = ed.bytes();
        const Bitmap drawnPlan = ed.plan;
        ed.take({70, 40});
        ed.state.MousePress(MouseButton::Left, L, 120, 60);
        ed.state.MouseMove(L, 150, 100);
        ASSERT_TRUE(ed.state.Reshaping());
        // No release is sent, so the ending itself has to drop the held handle.
        end(ed);
        EXPECT_FALSE(ed.state.Reshaping());
        EXPECT_EQ(ed.state.Focus(), nullptr);
        // Undo may take back the drawing of the line as well, and top() needs an object in the
        // list.
        if (ed.list.Count() == 1) {
            EXPECT_EQ(shapePoints(ed.top()), (std::vector<int>{20, 20, 120, 60}));
            EXPECT_TRUE(samePixels(ed.plan, ed.rendered())) << "no rubber band is left on the plan";
        }
    }
    // A handle pressed and let go changes nothing, and makes no step.
    ReshapeEditor ed;
    ed.drawLine({20, 20}, {120, 60});
    const int steps = ed.state.History().UndoSteps();
    ed.take({70, 40});
    ed.state.MousePress(MouseButton::Left, L, 120, 60);
    ed.state.MouseRelease(MouseButton::Left, 0, 120, 60);
    EXPECT_EQ(shapePoints(ed.top()), (std::vector<int>{20, 20, 120, 60}));
    EXPECT_EQ(ed.state.History().UndoSteps(), steps);
    // The newest step is still the drawing of the line, so the press and release recorded nothing.
    EXPECT_EQ(ed.state.UndoName(), QStringLiteral("Line"));
}

TEST(Reshape, ShiftHoldsALineToAnAxisAndABoxToASquare)
{
    ReshapeEditor ed;
    ed.drawLine({20, 20}, {120, 60});
    ed.take({70, 40});
    ed.drag({120, 60}, {150, 27}, ShiftShift | ShiftLeft);
    // The pointer is 130 across and 7 down from the fixed end (20, 20), so the line snaps to the
    // longer direction and keeps y at 20.
    EXPECT_EQ(shapePoints(ed.top()), (std::vector<int>{20, 20, 150, 20})) << "horizontal from the other end";
    ed.state.EndMove();

    ed.box(ToolCode::Rectangle, {30, 80}, {60, 100});
    ed.take({45, 90});
    // The bottom-right corner, squared on the top-left one.
    ed.drag({60, 100}, {90, 105}, ShiftShift | ShiftLeft);
    // From (30, 80) the pointer is 60 across and 25 down. The longer side wins, so the bottom
    // becomes 80 + 60 = 140.
    EXPECT_EQ(shapePoints(ed.top()), (std::vector<int>{30, 80, 90, 140}));
}

TEST(Reshape, APressOffTheHandlesStillMovesAndLockedOrBorderObjectsShowNone)
{
    ReshapeEditor ed;
    ed.box(ToolCode::Rectangle, {30, 30}, {90, 80});
    ed.take({60, 55});
    // 4 pixels from the corner, beyond the reach of 3: a move from inside.
    ed.drag({86, 34}, {96, 44});
    EXPECT_FALSE(ed.state.Reshaping());
    ed.state.EndMove();
    EXPECT_EQ(shapePoints(ed.top()), (std::vector<int>{40, 40, 100, 90}));

    // A wider reach at a zoomed-out view grabs the same corner.
    ed.state.SetHandleReach(4);
    // The corner is now at (100, 40) and the next press at (96, 44) is 4 off in both x and y. The
    // diagonal distance is about 5.7, so a reach of 4 only grabs it when each axis is measured by
    // itself.
    ed.take({70, 65});
    ed.drag({96, 44}, {120, 30});
    ed.state.EndMove();
    EXPECT_EQ(shapePoints(ed.top()), (std::vector<int>{40, 30, 120, 90}));

    ReshapeEditor border;
    border.state.SelectTool(ToolCode::Border);
    border.state.MousePress(MouseButton::Left, L, 20, 20);
    border.state.MousePress(MouseButton::Right, ShiftRight, 20, 20);
    ASSERT_EQ(border.list.Count(), 1);
    // Unlocked, so that the missing handles come from the kind of object and not from a lock.
    border.top()->Locked = 0;
    border.take({20, 60});
    EXPECT_TRUE(border.top()->Handles().empty());
    EXPECT_TRUE(border.state.Handles().empty());

    // A copy made while new objects are locked is taken along locked: it
    // neither moves nor shows handles, and a press on its end does nothing.
    ReshapeEditor locked;
    locked.state.Options().LockNewObjects = true;
    locked.drawLine({20, 20}, {120, 60});
    locked.state.MouseMove(0, 70, 100);
    locked.state.CopyTopItem();
    ASSERT_EQ(locked.list.Count(), 2);
    ASSERT_TRUE(locked.state.HasMove());
    EXPECT_TRUE(locked.state.Handles().empty());
    // The ends are read from the copy, so the test doesn't depend on where the copy is placed.
    const std::vector<int> copied = shapePoints(locked.top());
    locked.drag({copied[2], copied[3]}, {copied[2] + 20, copied[3] + 20});
    EXPECT_FALSE(locked.state.Reshaping());
    EXPECT_EQ(shapePoints(locked.top()), copied);
}

TEST(Reshape, AParallelLinesSecondSegmentFollowsItsEndPoint)
{
    ReshapeEditor ed;
    ed.state.Options().ParallelDistance = QStringLiteral("0.1");
    ed.drawLine({20, 60}, {120, 60}, ToolCode::ParallelLine);
    ASSERT_EQ(ed.list.Count(), 1);
    auto* line = dynamic_cast<OL_ParallelLine*>(ed.top());
    ASSERT_NE(line, nullptr);
    ed.take({70, 60});
    ed.drag({120, 60}, {120, 120});
    ed.state.EndMove();
    EXPECT_EQ(shapePoints(line), (std::vector<int>{20, 60, 120, 120}));
    // A reference line with the same ends and offset works out its own second segment. The drag
    // turned the line from horizontal to sloping, so a segment left as drawn wouldn't match.
    OL_ParallelLine expected;
    expected.X1 = 20;
    expected.Y1 = 60;
    expected.X2 = 120;
    expected.Y2 = 120;
    expected.Offset = line->Offset;
    expected.ComputeParallel();
    EXPECT_EQ(QPoint(line->ParX1, line->ParY1), QPoint(expected.ParX1, expected.ParY1));
    EXPECT_EQ(QPoint(line->ParX2, line->ParY2), QPoint(expected.ParX2, expected.ParY2));
    EXPECT_TRUE(ed.top()->Bounds().contains(QPoint(line->ParX2, line->ParY2)));
}

TEST(Reshape, ALineOfADamagedFileReachingTheEndOfTheCoordinatesIsReshaped)
{
    ReshapeEditor ed;
    auto line = std::make_unique<OL_Line>();
    line->X1 = 20;
    line->Y1 = 40;
    line->X2 = INT32_MAX;
    line->Y2 = 40;
    line->LinePen.width = 1;
    // Handle 1 is put where it already is, just to have the bounds worked out from the points set
    // above.
    line->MoveHandle(1, INT32_MAX, 40);  // bounds as the line makes them
    ed.list.Add(std::move(line), false);
    // The line went straight into the list without a tool, so the plan has to be painted by hand.
    ed.list.RenderAll(ed.plan);
    ed.take({60, 40});
    ASSERT_TRUE(ed.state.HasMove());
    EXPECT_EQ(ed.state.Handles(), (std::vector<QPoint>{{20, 40}, {INT32_MAX, 40}}));
    // Only the near end is dragged: drag() adds the two x values for its midpoint, which would
    // overflow an int at the far end.
    ed.drag({20, 40}, {50, 100});
    ed.state.EndMove();
    EXPECT_EQ(shapePoints(ed.top()), (std::vector<int>{50, 100, INT32_MAX, 40}));
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
    // Adding the line directly made no step of the editor's, so this undo takes back the reshape
    // and the line stays.
    ASSERT_TRUE(ed.state.Undo().Ok);
    EXPECT_EQ(shapePoints(ed.top()), (std::vector<int>{20, 40, INT32_MAX, 40}));
}
