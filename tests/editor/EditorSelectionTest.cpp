// Selecting, moving, resizing and clipping on a real plan: the focus
// rectangle's bands, the selection criteria, the commands on a selected
// object, the one-step restore and the clip rectangle's commands.
#include "EditorTestSupport.h"

#include "drawing/items/Insert.h"
#include "drawing/items/Shapes.h"
#include "drawing/model/ImageList.h"
#include "editor/Focus.h"

#include <gtest/gtest.h>

#include <vector>

using namespace editortest;
using itemtest::samePixels;

namespace {

// An object with given bounds that draws nothing: for the hit tests.
class Marker : public OL_DrawItem {
public:
    Marker(int l, int t, int r, int b)
    {
        // The bounds and flags are set by hand because no tool draws a marker. They let a test
        // place objects of exact area, even of none, over one another.
        SetBounds(l, t, r, b);
        Visible = 1;
        Movable = 1;
        KindName = QStringLiteral("Marker");
        GroupNo = 1;
    }
    QString ClassName() const override { return QStringLiteral("Marker"); }
};

// Keeps the latest info text but all the reported indices in their order, so a test can check both
// what is shown now and what was taken along the way.
struct InfoLog : EditorListener {
    void toolInfoChanged(const QString& text) override { info = text; }
    void objectTaken(int index) override { taken.push_back(index); }
    QString info;
    std::vector<int> taken;
};

struct SelectEditor : Editor {
    // The constructor's body runs after the members are built, so the log exists by the time its
    // address is handed over.
    SelectEditor() { state.SetListener(&log); }
    // A solid rectangle drawn with the Rectangle tool from (l, t) to (r, b).
    OL_DrawItem* drawRect(int l, int t, int r, int b)
    {
        // The returned object belongs to the list. Restacking keeps the same object, so tests hold
        // on to the pointer and look for its place in the list.
        state.Options().RectangleSolid = true;
        state.SelectTool(ToolCode::Rectangle);
        state.MousePress(MouseButton::Left, ShiftLeft, l, t);
        state.MouseMove(ShiftLeft, r, b);
        // The rectangle is ended with a right press instead of a release; after that it is the
        // last, and so the top, object of the list.
        state.MousePress(MouseButton::Right, ShiftRight, r, b);
        return list.Item(list.Count() - 1);
    }
    void click(int x, int y, ShiftState shift = ShiftLeft)
    {
        state.MousePress(MouseButton::Left, shift, x, y);
        state.MouseRelease(MouseButton::Left, 0, x, y);
    }
    // Hides the drag of the base class, which also takes a tool. This one works with the current
    // tool, so the tool must be selected first. The move carries the same shift state as the
    // press, Ctrl included.
    void drag(QPoint from, QPoint to, ShiftState shift = ShiftLeft)
    {
        state.MousePress(MouseButton::Left, shift, from.x(), from.y());
        state.MouseMove(shift, to.x(), to.y());
        state.MouseRelease(MouseButton::Left, 0, to.x(), to.y());
    }
    InfoLog log;
};

} // namespace

TEST(Focus, ZonesOfAPointFollowTheBandsAndTheirOrder)
{
    Bitmap plan(200, 200);
    OL_Focus focus;
    // The rectangle runs from (20, 30) to (120, 90). The two flags say whether it can be moved and
    // resized, and the last two numbers are the mouse point that the drag starts from.
    focus.Place(plan.canvas(), 20, 30, 120, 90, true, true, 0, 0);
    const struct {
        // Zones 0 to 3 are the top, bottom, left and right bands, 4 to 7 the corners, 8 the inside
        // and 9 neither. On the left edge at x 20, both 18 and 22 are still band, 23 is a gap and
        // 24 is inside. Point (20, 30) is on two bands at once, and the corner wins.
        int x, y, zone;
    } cases[] = {
        {70, 30, 0},  {70, 92, 1}, {18, 60, 2},  {122, 60, 3}, {20, 30, 4}, {21, 89, 5},
        {119, 31, 6}, {120, 90, 7}, {70, 60, 8}, {22, 60, 2},  {23, 60, 9}, {10, 60, 9},
        {24, 60, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(focus.ZoneOf(c.x, c.y), c.zone) << c.x << "," << c.y;

    OL_Focus point;
    // All four corners fall on one point here, and 7 comes before 4, 5 and 6.
    point.Place(plan.canvas(), 50, 50, 50, 50, true, true, 50, 50);
    EXPECT_EQ(point.ZoneOf(50, 50), 7) << "a zero-size rectangle is its bottom-right corner";
}

TEST(Focus, DrawingTwiceRestoresThePlanAndHideRemovesIt)
{
    Bitmap plan(100, 100);
    const Bitmap blank = plan;
    OL_Focus focus;
    focus.Place(plan.canvas(), 10, 10, 60, 40, true, true, 30, 20);
    EXPECT_FALSE(samePixels(plan, blank));
    // The mouse goes from (30, 20) to (35, 25), so both corners shift by 5 in each direction and
    // the size stays.
    focus.DragTo(35, 25);  // from inside: moved
    EXPECT_EQ(focus.Rect, QRect(QPoint(15, 15), QPoint(65, 45)));
    // The rectangle is on show since Place, so this call removes it and the next one draws it
    // again. Hide therefore has something to take away.
    focus.Toggle();
    EXPECT_TRUE(samePixels(plan, blank));
    focus.Toggle();
    focus.Hide();
    EXPECT_TRUE(samePixels(plan, blank));
    EXPECT_EQ(focus.Cursor(), Qt::CrossCursor);
}

TEST(Focus, EdgesDraggedPastTheirOppositeSwapOnlyBeyondFourPixels)
{
    Bitmap plan(200, 200);
    const struct {
        // The right edge is held and the left one stands at 50. At 46 it is four pixels past and
        // the sides keep their roles, with right less than left; at 45 it is five past and they
        // swap, giving 45 to 50.
        int to;
        QRect expected;
    } cases[] = {
        {46, QRect(QPoint(50, 50), QPoint(46, 90))},
        {45, QRect(QPoint(45, 50), QPoint(50, 90))},
    };
    for (const auto& c : cases) {
        OL_Focus focus;
        focus.Place(plan.canvas(), 50, 50, 100, 90, true, true, 100, 70);
        focus.DragTo(c.to, 70);
        EXPECT_EQ(focus.GetRect(), c.expected) << c.to;
    }
    // Not resizable: a drag from a band changes nothing, from inside it moves.
    OL_Focus fixed;
    // The mouse point (100, 70) is on the right band, which would resize the rectangle if the
    // second flag allowed it.
    fixed.Place(plan.canvas(), 50, 50, 100, 90, true, false, 100, 70);
    fixed.DragTo(140, 70);
    EXPECT_EQ(fixed.Rect, QRect(QPoint(50, 50), QPoint(100, 90)));
    // A new grab, now from inside. From (70, 70) to (80, 75) the rectangle moves by 10 and 5.
    fixed.StartDrag(70, 70);
    EXPECT_EQ(fixed.Cursor(), Qt::PointingHandCursor);
    fixed.DragTo(80, 75);
    EXPECT_EQ(fixed.Rect, QRect(QPoint(60, 55), QPoint(110, 95)));
}

TEST(EditorSelect, EachCriterionChoosesItsObjectAndPassesZeroAreasOverWhereSaid)
{
    // The click at (50, 50) hits all four markers. Criterion 1 takes the top one, 2 the bottom
    // one, even though it has no area, and 3 the largest. Criterion 4 takes the smallest but
    // passes over the line without area, and of the two with area 1600 it takes the upper.
    const struct {
        int criterion;
        int expected;
    } cases[] = {{1, 3}, {2, 0}, {3, 1}, {4, 3}};
    for (const auto& c : cases) {
        SelectEditor ed;
        ed.list.Add(std::make_unique<Marker>(10, 50, 150, 50), false);  // a horizontal line: no area
        ed.list.Add(std::make_unique<Marker>(0, 0, 160, 120), false);
        ed.list.Add(std::make_unique<Marker>(40, 40, 80, 80), false);
        ed.list.Add(std::make_unique<Marker>(30, 30, 70, 70), false);  // equal area, above
        ed.state.SelectionCriterion = c.criterion;
        ed.state.SelectTool(ToolCode::SelectObject);
        ed.click(50, 50);
        EXPECT_EQ(ed.state.SelectedIndex, c.expected) << c.criterion;
        EXPECT_TRUE(ed.state.HasSelection());
        // The text counts objects from 1 while the list counts from 0, so index 3 shows as 4.
        EXPECT_EQ(ed.log.info, QStringLiteral("%1 - Marker[1]").arg(c.expected + 1));
    }
    // Equal areas: Smallest chooses the upper one too.
    SelectEditor ed;
    ed.list.Add(std::make_unique<Marker>(40, 40, 80, 80), false);
    ed.list.Add(std::make_unique<Marker>(30, 30, 70, 70), false);
    ed.state.SelectionCriterion = 4;
    ed.state.SelectTool(ToolCode::SelectObject);
    ed.click(50, 50);
    EXPECT_EQ(ed.state.SelectedIndex, 1);
    // Nothing under the mouse: idle.
    ed.state.SelectTool(ToolCode::SelectObject);
    ed.click(150, 140);
    EXPECT_FALSE(ed.state.InProgress);
    EXPECT_EQ(ed.state.Focus(), nullptr);
}

TEST(EditorSelect, LockRestackCopyAndDeleteActOnTheSelectedObject)
{
    SelectEditor ed;
    ed.drawRect(10, 10, 50, 50);
    OL_DrawItem* second = ed.drawRect(60, 60, 100, 100);
    // Copied before anything is selected, so it holds the two rectangles without a focus
    // rectangle.
    const Bitmap drawn = ed.plan;
    ed.state.SelectTool(ToolCode::SelectObject);
    ed.click(80, 80);
    ASSERT_TRUE(ed.state.HasSelection());
    EXPECT_EQ(ed.state.ApplyToSelected(EditorState::SelectionCommand::Lock).Ok, true);
    EXPECT_EQ(second->Locked, 1);
    ed.state.ApplyToSelected(EditorState::SelectionCommand::Unlock);
    EXPECT_EQ(second->Locked, 0);

    ed.state.ApplyToSelected(EditorState::SelectionCommand::MoveUp);  // already the top one
    EXPECT_EQ(ed.list.Item(1), second);
    ed.state.ApplyToSelected(EditorState::SelectionCommand::PushToBottom);
    EXPECT_EQ(ed.list.Item(0), second);
    // The selection stays with its object: when that moves from index 1 to 0, the index follows.
    EXPECT_EQ(ed.state.SelectedIndex, 0);
    ed.state.ApplyToSelected(EditorState::SelectionCommand::MoveDown);  // already the bottom one
    EXPECT_EQ(ed.list.Item(0), second);
    ed.state.ApplyToSelected(EditorState::SelectionCommand::BringToTop);
    EXPECT_EQ(ed.list.Item(1), second);

    // The focus goes with the end of the selection; the plan is the list's.
    ed.state.SelectTool(ToolCode::Pen);
    // The restacking ended in the order it began with, so the plan must equal the first copy pixel
    // for pixel.
    EXPECT_TRUE(samePixels(ed.plan, drawn));

    // Delete two, undelete: only the second comes back.
    ed.state.SelectTool(ToolCode::SelectObject);
    ed.click(80, 80);
    ed.state.ApplyToSelected(EditorState::SelectionCommand::Delete);
    // Select Object is still the current tool after a delete, so a click is enough to take the
    // next object.
    ed.click(30, 30);
    ed.state.ApplyToSelected(EditorState::SelectionCommand::Delete);
    EXPECT_EQ(ed.list.Count(), 0);
    ed.state.UndeleteLastObject();
    ASSERT_EQ(ed.list.Count(), 1);
    EXPECT_EQ(ed.list.Item(0)->BoundsLeft, ed.list.Item(0)->BoundsLeft);
    // Tells which rectangle came back: the one drawn from x 10 passes, the one drawn from x 60
    // would not.
    EXPECT_LT(ed.list.Item(0)->BoundsLeft, 30);
    // One object is kept for undeleting, not a stack of them, so a second call adds nothing.
    ed.state.UndeleteLastObject();
    EXPECT_EQ(ed.list.Count(), 1);
}

TEST(EditorSelect, InvisibleAndCopyItemNeedASelection)
{
    SelectEditor ed;
    OL_DrawItem* box = ed.drawRect(10, 10, 50, 50);
    // Without a selection nothing happens.
    ed.state.ApplyToSelected(EditorState::SelectionCommand::Invisible);
    EXPECT_EQ(box->Visible, 1);

    ed.state.SelectTool(ToolCode::SelectObject);
    ed.state.MouseMove(0, 150, 100);
    ed.click(30, 30);
    // CopyItem centres the copy on the last mouse point, which is set by hand here because the
    // click that selected the object was at (30, 30).
    ed.state.LastMouseX = 150;
    ed.state.LastMouseY = 100;
    ed.state.ApplyToSelected(EditorState::SelectionCommand::CopyItem);
    ASSERT_EQ(ed.list.Count(), 2);
    const OL_DrawItem* copy = ed.list.Item(1);
    // The centre is worked out in whole numbers: a copy from 130 to 170 gives 130 + 40 / 2 = 150.
    EXPECT_EQ(copy->BoundsLeft + (copy->BoundsRight - copy->BoundsLeft) / 2, 150);
    EXPECT_EQ(copy->BoundsTop + (copy->BoundsBottom - copy->BoundsTop) / 2, 100);
    // The copy is taken along; a right press ends and Select Object returns.
    EXPECT_TRUE(ed.state.HasMove());
    ed.state.MousePress(MouseButton::Right, ShiftRight, 150, 100);
    EXPECT_EQ(ed.state.CurrentTool, ToolCode::SelectObject);
    EXPECT_FALSE(ed.state.InProgress);

    ed.click(30, 30);
    ed.state.ApplyToSelected(EditorState::SelectionCommand::Invisible);
    EXPECT_EQ(box->Visible, 0);
    // A hidden object cannot stay selected, so the command also ends the selection, and the plan
    // is left without a focus rectangle.
    EXPECT_FALSE(ed.state.InProgress);
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
}

TEST(EditorSelect, AnObjectNamedByItsIndexIsSelectedAsAClickOnItWouldBe)
{
    SelectEditor ed;
    ed.drawRect(10, 10, 50, 50);
    OL_DrawItem* second = ed.drawRect(100, 60, 180, 120);
    // Only with the Select Object tool, and only an object of the list.
    EXPECT_TRUE(ed.state.SelectObject(1).Ok);
    EXPECT_FALSE(ed.state.HasSelection());
    ed.state.SelectTool(ToolCode::SelectObject);
    // The list holds indices 0 and 1, so these are the nearest values outside it on either side.
    for (int outside : {-1, 2})
        ed.state.SelectObject(outside);
    EXPECT_FALSE(ed.state.HasSelection());

    const QString undoBefore = ed.state.UndoName();
    const EditorResult shown = ed.state.SelectObject(1);
    ASSERT_TRUE(ed.state.HasSelection());
    EXPECT_EQ(ed.state.SelectedIndex, 1);
    EXPECT_EQ(ed.list.SelectedObject, second);
    EXPECT_EQ(ed.log.taken.back(), 1);
    EXPECT_TRUE(ed.log.info.startsWith("2 - "));
    // The result must name the area where the focus rectangle was drawn, or the window would not
    // repaint it.
    EXPECT_TRUE(shown.Changed().intersects(second->Bounds()));
    // Looking is no step of the history.
    EXPECT_EQ(ed.state.UndoName(), undoBefore);
    // The next one ends the first and takes its own.
    ed.state.SelectObject(0);
    EXPECT_EQ(ed.state.SelectedIndex, 0);
    ed.state.ApplyToSelected(EditorState::SelectionCommand::Delete);
    EXPECT_EQ(ed.list.Count(), 1);
    EXPECT_EQ(ed.list.Item(0), second);
}

TEST(EditorMove, DragMovesAndRestorePutsBackUntilTheNextEnd)
{
    SelectEditor ed;
    OL_DrawItem* box = ed.drawRect(20, 20, 60, 60);
    const QRect before = box->Bounds();
    const Bitmap drawn = ed.plan;
    ed.state.SelectTool(ToolCode::MoveResize);
    ed.drag(QPoint(40, 40), QPoint(70, 50));
    EXPECT_TRUE(ed.state.HasMove());
    // The move is still open after the release, so there is no finished change to restore yet.
    EXPECT_FALSE(ed.state.CanRestore());
    const EditorResult end = ed.state.EndMove();
    EXPECT_EQ(box->Bounds(), before.translated(30, 10));
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
    // The old place has to be repainted as well as the new one, or the object would stay visible
    // where it was.
    EXPECT_TRUE(end.Dirty.contains(before) && end.Dirty.contains(box->Bounds()));
    ASSERT_TRUE(ed.state.CanRestore());

    ed.state.RestoreLast();
    EXPECT_EQ(box->Bounds(), before);
    EXPECT_TRUE(samePixels(ed.plan, drawn));
    EXPECT_FALSE(ed.state.CanRestore());

    // A move, then another object: the restore is gone.
    ed.state.SelectTool(ToolCode::MoveResize);
    ed.drag(QPoint(40, 40), QPoint(45, 45));
    ed.state.EndMove();
    EXPECT_TRUE(ed.state.CanRestore());
    // Drawing another object gives up the stored rectangle, so the RestoreLast below finds nothing
    // to do and the shift of 5 and 5 stays.
    ed.drawRect(100, 100, 120, 120);
    EXPECT_FALSE(ed.state.CanRestore());
    ed.state.RestoreLast();
    EXPECT_EQ(box->Bounds(), before.translated(5, 5));
}

TEST(EditorMove, NudgesMoveTheRectangleOrTheGrabbedBandAndLockedObjectsArePassedOver)
{
    SelectEditor ed;
    OL_DrawItem* box = ed.drawRect(20, 20, 60, 60);
    const QRect before = box->Bounds();
    ed.state.SelectTool(ToolCode::MoveResize);
    ed.click(40, 40);
    // Three nudges add up: 1 to the right and 1 + 1 down. They move the focus rectangle, and the
    // object follows at EndMove.
    ed.state.Nudge(1, 0);
    ed.state.Nudge(0, 1);
    ed.state.Nudge(0, 1);
    ed.state.EndMove();
    EXPECT_EQ(box->Bounds(), before.translated(1, 2));
    // From a band of a rectangle (movable, not resizable) nothing changes.
    ed.state.SelectTool(ToolCode::MoveResize);
    ed.drag(QPoint(box->BoundsRight, 40), QPoint(box->BoundsRight + 20, 40));
    ed.state.EndMove();
    EXPECT_EQ(box->Bounds(), before.translated(1, 2));
    // A nudge without a focus does nothing.
    EXPECT_TRUE(ed.state.Nudge(1, 1).Dirty.isEmpty());

    box->Locked = 1;
    ed.state.SelectTool(ToolCode::MoveResize);
    // The locked rectangle is the only object at this point, so nothing is taken and no move
    // begins.
    ed.click(40, 40);
    EXPECT_FALSE(ed.state.InProgress);
}

TEST(EditorMove, AnInsertResizesFromACornerAndRestoresToItsRectangle)
{
    SelectEditor ed;
    O_ImageList images;
    ed.state.SetImageList(&images);
    Bitmap picture(20, 10, pixfmt::Bits24);
    picture.canvas().setBrushColour(0x2040C0);
    picture.canvas().fillRect(QRect(0, 0, 20, 10));
    images.SetWorkImage(picture, 3);
    ed.state.SelectTool(ToolCode::Insert);
    ed.state.MousePress(MouseButton::Left, ShiftLeft, 50, 50);
    // The insertion follows the mouse while the button is held...
    ASSERT_TRUE(ed.state.HasMove());
    // Placing the picture is a move, so the tool to come back to is remembered until the move
    // ends.
    EXPECT_EQ(ed.state.ReturnTool, ToolCode::Insert);
    ed.state.MouseMove(ShiftLeft, 60, 55);
    ed.state.MouseRelease(MouseButton::Left, 0, 60, 55);
    // ...and ends with a right press, back to the Insert tool.
    ed.state.MousePress(MouseButton::Right, ShiftRight, 60, 55);
    EXPECT_EQ(ed.state.CurrentTool, ToolCode::Insert);
    ASSERT_EQ(ed.list.Count(), 1);
    auto* insert = dynamic_cast<OL_Insert*>(ed.list.Item(0));
    ASSERT_NE(insert, nullptr);
    const QRect placed = insert->Bounds();
    EXPECT_EQ(placed.center(), QPoint(60, 55));
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));

    ed.state.SelectTool(ToolCode::MoveResize);
    // The drag starts on the bottom right corner, so the top left corner must stay where it is
    // while the size grows by 20 and 10.
    ed.drag(placed.bottomRight(), placed.bottomRight() + QPoint(20, 10));
    ed.state.EndMove();
    EXPECT_EQ(insert->Bounds(), QRect(placed.topLeft(), placed.bottomRight() + QPoint(20, 10)));
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
    ed.state.RestoreLast();
    // The restore brings back the size as well as the place.
    EXPECT_EQ(insert->Bounds(), placed);
}

TEST(EditorMove, CtrlLeftMovesTheObjectUnderTheMouseAndTheToolReturnsOnRelease)
{
    SelectEditor ed;
    OL_DrawItem* box = ed.drawRect(20, 20, 60, 60);
    const QRect before = box->Bounds();
    ed.state.SelectTool(ToolCode::Pen);
    // No EndMove follows: a move begun with Ctrl ends at the release, unlike one made with the
    // Move / Resize tool.
    ed.drag(QPoint(40, 40), QPoint(50, 30), ShiftCtrl | ShiftLeft);
    EXPECT_EQ(ed.state.CurrentTool, ToolCode::Pen);
    EXPECT_FALSE(ed.state.InProgress);
    EXPECT_EQ(box->Bounds(), before.translated(10, -10));
    EXPECT_EQ(ed.list.Count(), 1) << "no stroke was drawn";
    // Over nothing it does nothing, and the Pen stays.
    ed.state.MousePress(MouseButton::Left, ShiftCtrl | ShiftLeft, 150, 140);
    EXPECT_EQ(ed.state.CurrentTool, ToolCode::Pen);
}

TEST(EditorMove, CopyTopItemCentresACopyOnTheLastMousePoint)
{
    SelectEditor ed;
    EXPECT_TRUE(ed.state.CopyTopItem().Dirty.isEmpty()) << "an empty list: nothing";
    ed.drawRect(20, 20, 60, 60);
    ed.state.SelectTool(ToolCode::Line);
    ed.state.MouseMove(0, 120, 90);
    ed.state.CopyTopItem();
    ASSERT_EQ(ed.list.Count(), 2);
    // The rectangle's centre is at (40, 40) and the mouse at (120, 90), a shift of 80 and 50.
    // Comparing two centres keeps the rounding of halves the same on both sides.
    EXPECT_EQ(ed.list.Item(1)->Bounds().center(), ed.list.Item(0)->Bounds().center() + QPoint(80, 50));
    EXPECT_TRUE(ed.state.HasMove());
    ed.state.MousePress(MouseButton::Right, ShiftRight, 120, 90);
    EXPECT_EQ(ed.state.CurrentTool, ToolCode::Line);
}

TEST(EditorClip, CopyTakesTheClippedPlanAsTheWorkImageWhicheverWayItWasDragged)
{
    SelectEditor ed;
    O_ImageList images;
    ed.state.SetImageList(&images);
    ed.drawRect(20, 20, 60, 60);
    ed.state.SelectTool(ToolCode::Clip);
    // Dragged up and left, past the plan's corner.
    ed.drag(QPoint(40, 40), QPoint(-30, -20));
    ASSERT_TRUE(ed.state.HasClip());
    ed.state.CopyClip();
    EXPECT_FALSE(ed.state.InProgress);
    ASSERT_TRUE(images.HasWorkImage());
    // The drag spans -30 to 40, and the plan begins at 0. Columns 0 to 40, both included, make 41,
    // and the rows likewise.
    EXPECT_EQ(images.WorkImage()->width(), 41);
    EXPECT_EQ(images.WorkImage()->height(), 41);
    // The clipped part starts at the plan's own corner, so a pixel has the same coordinates in
    // both pictures.
    EXPECT_EQ(images.WorkImage()->pixel(30, 30), ed.plan.pixel(30, 30));
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));

    // Wholly off the plan: nothing happens.
    O_ImageList fresh;
    // An empty image list, so that the work image of the first copy cannot be taken for a result
    // of the second.
    ed.state.SetImageList(&fresh);
    ed.drag(QPoint(-40, -40), QPoint(-10, -10));
    ed.state.CopyClip();
    EXPECT_FALSE(fresh.HasWorkImage());
    // A copy that takes nothing leaves the clip rectangle standing, while the successful one above
    // ended it.
    EXPECT_TRUE(ed.state.HasClip());
}

TEST(EditorClip, CutLeavesALockedWhiteRectangleNamedCut)
{
    SelectEditor ed;
    O_ImageList images;
    ed.state.SetImageList(&images);
    ed.drawRect(20, 20, 60, 60);
    ed.state.SelectTool(ToolCode::Clip);
    ed.drag(QPoint(30, 30), QPoint(50, 50));
    ed.state.CutClip();
    EXPECT_EQ(ed.state.CurrentTool, ToolCode::Clip);
    ASSERT_EQ(ed.list.Count(), 2);
    const OL_DrawItem* cut = ed.list.Item(1);
    EXPECT_EQ(cut->KindName, QStringLiteral("Cut"));
    EXPECT_EQ(cut->Locked, 1);
    EXPECT_EQ(ed.plan.pixel(40, 40), colour::White);
    EXPECT_NE(ed.plan.pixel(25, 25), colour::White);
    ASSERT_TRUE(images.HasWorkImage());
    EXPECT_EQ(images.WorkImage()->width(), 21);
    // Pixel (10, 10) of the work image is (40, 40) on the plan, which is white by now. The picture
    // must have been copied before the white rectangle was laid over it.
    EXPECT_NE(images.WorkImage()->pixel(10, 10), colour::White);
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
}

TEST(EditorClip, PointFixRemovesTheStrokesPointsInsideTheRectangle)
{
    SelectEditor ed;
    // A stroke up to a peak at (80, 20) and down again: the kept ends are
    // joined below the rectangle, so the peak goes.
    ed.state.SelectTool(ToolCode::Pen);
    ed.state.MousePress(MouseButton::Left, ShiftLeft, 20, 80);
    // The stroke's height is 20 + |80 - x|, one point for each column: y 79 at x 21, 20 at x 80
    // and 80 at x 140.
    for (int x = 21; x <= 140; ++x)
        ed.state.MouseMove(ShiftLeft, x, 20 + std::abs(80 - x));
    ed.state.MouseRelease(MouseButton::Left, 0, 140, 80);
    ASSERT_EQ(ed.list.Count(), 1);
    EXPECT_NE(ed.plan.pixel(80, 20), colour::White);
    ed.state.SelectTool(ToolCode::Clip);
    // The rectangle reaches down to y 35, so the points from x 65 to 95 go. The neighbours left at
    // (64, 36) and (96, 36) are joined by a line well below (80, 20).
    ed.drag(QPoint(60, 10), QPoint(100, 35));
    ed.state.PointFixClip();
    EXPECT_FALSE(ed.state.InProgress);
    EXPECT_EQ(ed.plan.pixel(80, 20), colour::White);
    // (40, 60) is on the stroke, as 20 + 40 = 60, but outside the rectangle, so it must remain.
    EXPECT_NE(ed.plan.pixel(40, 60), colour::White);
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
}

TEST(EditorSelection, EveryObjectTakenOnThePlanIsReportedWithItsIndex)
{
    SelectEditor e;
    e.drawRect(10, 10, 60, 60);
    e.drawRect(100, 80, 150, 120);
    e.state.SelectTool(ToolCode::SelectObject);
    e.click(120, 100);
    e.click(190, 140);  // nothing there
    e.state.MousePress(MouseButton::Right, ShiftRight, 190, 140);
    e.state.SelectTool(ToolCode::MoveResize);
    e.click(30, 30);
    e.state.MousePress(MouseButton::Right, ShiftRight, 30, 30);
    e.state.LastMouseX = 100;
    e.state.LastMouseY = 40;
    e.state.CopyTopItem();
    // Index 1 is the rectangle clicked with Select Object, 0 the one taken by Move / Resize, and 2
    // the copy, which joins the list on top. The click on empty ground and the two right presses
    // report nothing.
    EXPECT_EQ(e.log.taken, (std::vector<int>{1, 0, 2}));
}
