/*
 * Checks the list that owns a drawing's objects: hit testing, combining, deleting, stacking,
 * painting, groups and the stream format. Simple test boxes stand for real objects, and the
 * fixture's list gets a factory that knows them, so that what it writes can be read back. Index 0
 * is the bottom of the stack and is painted first, and methods that change the picture take the
 * plan to repaint it. Several tests go to the limits, with coordinates at the ends of int, damaged
 * streams and combines nested 100000 deep.
 */
#include "TestItems.h"

#include "drawing/items/ItemGeometry.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/ImageList.h"
#include "platform/Stream.h"

#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

#include <limits>

namespace {

// The list takes ownership and hands back the stored object. The pointer stays usable after the
// object is combined, since the combine then owns it, but not once the object is freed.
TestBox* addBox(OL_DrawItemList& list, int l, int t, int r, int b, Colour fill = 0x0000FF)
{
    return static_cast<TestBox*>(list.Add(std::make_unique<TestBox>(l, t, r, b, fill), false));
}

// Group numbers in objects count from 1, while Group(i) and SetGroupVisibility count from 0.
// GroupNo 2 therefore belongs to index 1.
class ListFixture : public ::testing::Test {
protected:
    OL_DrawItemList list{&testFactory()};
    Bitmap plan{100, 100, pixfmt::Bits24};
};

// Keeps texts and check marks in two parallel lists, so each change has to touch both. SetEntry
// needs an index that Append has already created.
class FakeListView : public CheckListView {
public:
    int Count() const override { return int(entries.size()); }
    void Clear() override { entries.clear(); checks.clear(); }
    void Append(const QString& t, bool c) override { entries << t; checks << c; }
    void SetEntry(int i, const QString& t, bool c) override { entries[i] = t; checks[i] = c; }
    QStringList Entries() const override { return entries; }
    QStringList entries;
    QList<bool> checks;
};

class FakeChoice : public ChoiceView {
public:
    void SetEntries(const QStringList& e) override { entries = e; }
    QStringList entries;
};

// A combined object nested depth levels deep.
std::unique_ptr<OL_DrawItem> deepCombine(int depth)
{
    // Each round makes the tree built so far the first component and a new small box the second,
    // so the result leans to one side and has depth + 1 leaves. Taking i modulo 90 keeps the boxes
    // within the 100 pixel plan.
    std::unique_ptr<OL_DrawItem> item = std::make_unique<TestBox>(0, 0, 1, 1);
    for (int i = 0; i < depth; ++i)
        item = std::make_unique<OL_Combine>(std::move(item), std::make_unique<TestBox>(i % 90, 2, i % 90 + 3, 5));
    return item;
}

// First searches from the top and Last from the bottom. Largest and Smallest compare areas, here
// 50 x 50 = 2500 against 20 x 20 = 400.
TEST_F(ListFixture, HitTestCriteria)
{
    addBox(list, 10, 10, 60, 60);  // 0: large, lowest
    addBox(list, 20, 20, 40, 40);  // 1: small
    addBox(list, 0, 30, 90, 30);   // 2: a horizontal line of zero height, top
    EXPECT_EQ(list.HitTest(30, 30, false, HitCriterion::First), 1);  // the zero-area line is passed over
    EXPECT_EQ(list.HitTest(30, 30, false, HitCriterion::Last), 0);
    EXPECT_EQ(list.HitTest(30, 30, false, HitCriterion::Largest), 0);
    EXPECT_EQ(list.HitTest(30, 30, false, HitCriterion::Smallest), 1);
    EXPECT_EQ(list.HitTest(80, 30, false, HitCriterion::Last), 2);    // only the line: Last takes it
    EXPECT_EQ(list.HitTest(80, 30, false, HitCriterion::First), -1);  // the others never do
    EXPECT_EQ(list.HitTest(80, 30, false, HitCriterion::Largest), -1);
    EXPECT_EQ(list.HitTest(95, 95, false, HitCriterion::Last), -1);

    // With the third argument true locked objects are passed over, so the larger box is found
    // although the small one lies inside it.
    list.Item(1)->Locked = 1;
    EXPECT_EQ(list.HitTest(30, 30, true, HitCriterion::Smallest), 0);
    EXPECT_EQ(list.HitTest(30, 30, false, HitCriterion::Smallest), 1);
    list.Item(0)->Visible = 0;
    EXPECT_EQ(list.HitTest(15, 15, false, HitCriterion::First), -1);

    // Equal areas: the higher object wins; areas beyond 32 bits are compared exactly.
    OL_DrawItemList big(&testFactory());
    addBox(big, 0, 0, 10, 10);
    addBox(big, 0, 0, 10, 10);
    EXPECT_EQ(big.HitTest(5, 5, false, HitCriterion::Largest), 1);
    // This box is 4000000000 on each side, an area of 1.6e19 that is too large even for a signed
    // 64-bit number. The next one, 100003 on each side, already passes 32 bits.
    addBox(big, -2000000000, -2000000000, 2000000000, 2000000000);
    addBox(big, -3, -3, 100000, 100000);
    EXPECT_EQ(big.HitTest(5, 5, false, HitCriterion::Largest), 2);
    EXPECT_EQ(big.HitTest(5, 5, false, HitCriterion::Smallest), 1);
}

TEST_F(ListFixture, CombineAndUncombine)
{
    addBox(list, 10, 10, 20, 20)->GroupNo = 1;
    addBox(list, 30, 5, 40, 50)->GroupNo = 1;
    addBox(list, 0, 0, 5, 5)->GroupNo = 2;
    EXPECT_FALSE(list.CombineWithNext(1));  // different groups
    EXPECT_FALSE(list.CombineWithNext(2));  // no next object
    EXPECT_EQ(list.Count(), 3);

    // One locked component is enough to lock the combine. Its box is the union of both: left 10
    // and top 5 from different boxes, right 40 and bottom 50 from the second.
    list.Item(1)->Locked = 1;
    ASSERT_TRUE(list.CombineWithNext(0));
    ASSERT_EQ(list.Count(), 2);
    OL_DrawItem* c = list.Item(0);
    ASSERT_TRUE(c->IsCombine());
    EXPECT_EQ(c->KindName, QStringLiteral("Combine"));
    EXPECT_EQ(c->Bounds(), QRect(QPoint(10, 5), QPoint(40, 50)));
    EXPECT_EQ(c->GroupNo, 1);
    EXPECT_EQ(c->Locked, 1);
    EXPECT_EQ(c->Movable, 1);
    EXPECT_EQ(c->Resizable, 0);

    // The group was changed while the two were combined, so both parts must come out in group 4
    // and not in their old group 1.
    c->GroupNo = 4;
    ASSERT_TRUE(list.Uncombine(0));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Item(0)->Bounds(), QRect(QPoint(10, 10), QPoint(20, 20)));
    EXPECT_EQ(list.Item(1)->Bounds(), QRect(QPoint(30, 5), QPoint(40, 50)));
    EXPECT_EQ(list.Item(0)->GroupNo, 4);
    EXPECT_EQ(list.Item(1)->GroupNo, 4);
    // Each component keeps its own lock.
    EXPECT_EQ(list.Item(0)->Locked, 0);
    EXPECT_EQ(list.Item(1)->Locked, 1);
    EXPECT_FALSE(list.Uncombine(0));
}

TEST_F(ListFixture, UndeleteHasOneLevel)
{
    addBox(list, 0, 0, 5, 5, 0x000001);
    addBox(list, 10, 10, 15, 15, 0x000002);
    addBox(list, 20, 20, 25, 25, 0x000003);
    // After the first call the list holds colours 2 and 3, so index 1 now means the third box. Its
    // removal takes over the only slot.
    list.RemoveToUndelete(plan, 0);
    list.RemoveToUndelete(plan, 1);  // the third box; the first is gone for good
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.UndeleteIndex(), 1);
    list.Item(0)->Visible = 1;
    // The object returns to the index it was taken from, here 1, and the slot is empty again,
    // shown by -1.
    list.Undelete(plan);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(static_cast<TestBox*>(list.Item(1))->brush.colour, 0x000003u);
    EXPECT_EQ(list.UndeleteIndex(), -1);
    list.Undelete(plan);  // nothing left
    EXPECT_EQ(list.Count(), 2);
    list.RemoveToUndelete(plan, 7);  // outside: nothing
    EXPECT_EQ(list.Count(), 2);

    // Clearing or replacing the list empties the slot.
    list.RemoveToUndelete(plan, 0);
    ASSERT_NE(list.UndeleteObject(), nullptr);
    list.Clear();
    EXPECT_EQ(list.UndeleteObject(), nullptr);
    list.Undelete(plan);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ListFixture, StackingMoves)
{
    // The colour serves as the identity of a box, so the order can be read from the colours after
    // each move.
    for (int i = 0; i < 4; ++i)
        addBox(list, i * 10, 0, i * 10 + 15, 15, Colour(i));
    auto colourAt = [&](int i) { return static_cast<TestBox*>(list.Item(i))->brush.colour; };
    // Each call returns the new index of the moved object. The colours run 0 1 2 3 at first, 0 2 3
    // 1 after this call and 1 0 2 3 after the next.
    EXPECT_EQ(list.BringToTop(plan, 1), 3);
    EXPECT_EQ(colourAt(3), 1u);
    EXPECT_EQ(list.PushToBottom(plan, 3), 0);
    EXPECT_EQ(colourAt(0), 1u);
    // In MoveOne 1 means one place up and 2 one place down; at either end the index comes back
    // unchanged.
    EXPECT_EQ(list.MoveOne(plan, 0, 1), 1);
    EXPECT_EQ(colourAt(1), 1u);
    EXPECT_EQ(colourAt(0), 0u);
    EXPECT_EQ(list.MoveOne(plan, 1, 2), 0);
    EXPECT_EQ(list.MoveOne(plan, 0, 2), 0);  // already at the bottom
    EXPECT_EQ(list.MoveOne(plan, 3, 1), 3);  // already at the top
    // Past a hidden neighbour only the entries change places.
    list.Item(1)->Visible = 0;
    EXPECT_EQ(list.MoveOne(plan, 0, 1), 1);
    EXPECT_EQ(colourAt(1), 1u);
    EXPECT_EQ(list.Item(0)->Visible, 0);
    EXPECT_EQ(list.Item(1)->Visible, 1);
}

TEST_F(ListFixture, RenderingPaintsBottomFirstAndRepaintsOnlyTheRectangle)
{
    addBox(list, 10, 10, 40, 40, 0x0000FF);
    addBox(list, 30, 30, 60, 60, 0x00FF00);
    auto* hidden = addBox(list, 0, 0, 99, 99, 0xFF0000);
    hidden->Visible = 0;
    list.RenderAll(plan);
    Canvas& c = plan.canvas();
    EXPECT_EQ(c.pixel(20, 20), 0x0000FFu);
    EXPECT_EQ(c.pixel(35, 35), 0x00FF00u);  // the upper box covers the lower
    EXPECT_EQ(c.pixel(80, 80), colour::White);
    EXPECT_EQ(c.pixel(10, 10), colour::Black);  // the pen frame
    EXPECT_EQ(c.pen(), Pen());                  // the canvas pen is given back

    // A clipped repaint leaves pixels outside its rectangle alone.
    c.setPixel(80, 80, 0x123456);
    c.setPixel(20, 20, 0x654321);
    list.Repaint(plan, QRect(QPoint(15, 15), QPoint(25, 25)));
    EXPECT_EQ(c.pixel(20, 20), 0x0000FFu);
    EXPECT_EQ(c.pixel(80, 80), 0x123456u);
    // Both places need a repaint: the lower box shows again at (35, 35), which the moved box had
    // covered, and the moved box appears at (75, 75).
    list.MoveObject(plan, 1, 30, 30);
    EXPECT_EQ(c.pixel(35, 35), 0x0000FFu);
    EXPECT_EQ(c.pixel(75, 75), 0x00FF00u);
    EXPECT_EQ(list.Item(1)->Bounds(), QRect(QPoint(60, 60), QPoint(90, 90)));
}

TEST_F(ListFixture, GroupVisibility)
{
    addBox(list, 10, 10, 20, 20)->GroupNo = 2;
    addBox(list, 30, 30, 40, 40)->GroupNo = 1;
    list.AddGroupNames({QStringLiteral("Trees")});
    list.RenderAll(plan);
    // Index 1 is the added group "Trees", so the box with GroupNo 2 disappears and the one in the
    // default group stays.
    list.SetGroupVisibility(plan, 1, false);
    EXPECT_EQ(list.Item(0)->Visible, 0);
    EXPECT_EQ(list.Item(1)->Visible, 1);
    EXPECT_EQ(plan.canvas().pixel(15, 15), colour::White);
    EXPECT_EQ(plan.canvas().pixel(35, 35), 0x0000FFu);
    list.SetGroupVisibility(plan, 1, true);
    EXPECT_EQ(plan.canvas().pixel(15, 15), 0x0000FFu);
}

TEST_F(ListFixture, ListViewsMirrorObjectsAndGroups)
{
    FakeListView objects, groups;
    FakeChoice box;
    list.Attach(nullptr, nullptr, &box, nullptr);
    list.SetListViews(&objects, &groups);
    // Adding, locking and adding a group bring the views up to date without a further call. The
    // expected texts hold the position counted from 1, the kind, the group number in brackets,
    // then the name and the lock mark where there are any.
    auto a = std::make_unique<TestBox>(0, 0, 5, 5);
    a->GroupNo = 1;
    list.Add(std::move(a), false);
    auto b = std::make_unique<TestBox>(0, 0, 5, 5);
    b->ItemName = QStringLiteral("Logo");
    b->GroupNo = 2;
    list.Add(std::move(b), false);
    list.Lock(1);
    list.AddGroup(OL_Group{QStringLiteral("Paths"), 0, 0});
    EXPECT_EQ(objects.entries, (QStringList{"1 - Box[1]", "2 - Box[2] - Logo ** Locked **"}));
    EXPECT_EQ(groups.entries, (QStringList{"1 - Default Group", "2 - Paths"}));
    EXPECT_EQ(groups.checks, (QList<bool>{true, false}));
    EXPECT_EQ(box.entries, groups.entries);
    // Assigning the field directly does not go through the list, so the views need an explicit
    // refresh.
    list.Item(0)->Visible = 0;
    list.RefreshListBoxes(true, false, -1, 1);
    EXPECT_EQ(objects.checks, (QList<bool>{false, true}));
}

TEST_F(ListFixture, ObjectListStreamRoundTripWithGroups)
{
    list.AddGroupNames({QStringLiteral("Trees")});
    // The name of the first group does not survive the stream: reading gives it the default name
    // again. The name and visibility of later groups do.
    list.Group(0).Name = QStringLiteral("Renamed");
    list.Group(1).Visible = 0;
    auto* a = addBox(list, 1, 2, 3, 4, 0x0000AA);
    a->GroupNo = 2;
    a->pen = Pen{0x00FF0000, 15, 2, 3};
    addBox(list, 5, 6, 7, 8);
    addBox(list, 9, 9, 12, 12);
    ASSERT_TRUE(list.CombineWithNext(1));
    auto stream = list.WriteStream();

    OL_DrawItemList back(&testFactory());
    stream->seek(0);
    back.ReadStream(*stream, nullptr);
    EXPECT_TRUE(stream->atEnd());
    ASSERT_EQ(back.Groups().size(), 2u);
    EXPECT_EQ(back.Groups()[0].Name, QStringLiteral("Default Group"));
    EXPECT_EQ(back.Groups()[1].Name, QStringLiteral("Trees"));
    EXPECT_EQ(back.Groups()[1].Visible, 0);
    ASSERT_EQ(back.Count(), 2);
    auto* ra = static_cast<TestBox*>(back.Item(0));
    EXPECT_EQ(ra->pen, a->pen);
    EXPECT_EQ(ra->brush.colour, 0x0000AAu);
    EXPECT_EQ(ra->GroupNo, 2);
    ASSERT_TRUE(back.Item(1)->IsCombine());
    auto* combined = static_cast<OL_Combine*>(back.Item(1));
    EXPECT_EQ(combined->First()->Bounds(), QRect(QPoint(5, 6), QPoint(7, 8)));
    EXPECT_EQ(combined->Second()->Bounds(), QRect(QPoint(9, 9), QPoint(12, 12)));
    EXPECT_EQ(combined->Bounds(), QRect(QPoint(5, 6), QPoint(12, 12)));
    // Written again, the stream is the same except for group 1's name.
    list.Group(0).Name = OL_Group::DefaultName;
    EXPECT_EQ(back.WriteStream()->bytes(), list.WriteStream()->bytes());

    // Count 0: an empty list with the default group.
    MemoryStream empty;
    // The first number counts the groups, the second the objects. Even with no group in the stream
    // the default group must be there after reading.
    empty.writeI32(0);
    empty.writeI32(0);
    empty.seek(0);
    back.ReadStream(empty, nullptr);
    EXPECT_EQ(back.Count(), 0);
    ASSERT_EQ(back.Groups().size(), 1u);
    EXPECT_EQ(back.Groups()[0].Name, QStringLiteral("Default Group"));
}

TEST_F(ListFixture, DamagedOrUnknownStreamsLeaveTheListAsItWas)
{
    addBox(list, 1, 1, 2, 2);
    addBox(list, 3, 3, 4, 4);
    const QByteArray good = list.WriteStream()->bytes();

    // The target holds one object and one deleted object before each failing read. Both must
    // remain, so reading may replace the list only after the whole stream has been accepted.
    OL_DrawItemList target(&testFactory());
    addBox(target, 50, 50, 60, 60, 0x00ABCDEF);
    target.RemoveToUndelete(plan, 0);
    addBox(target, 70, 70, 80, 80, 0x00ABCDEF);
    const QByteArray before = target.WriteStream()->bytes();

    QByteArray unknown = good;
    // Walks over the group count, the one group record, the object count and the first object to
    // the type name of the second. The name's first letter is one byte further on.
    const int second = 4 + OL_Group::RecordBytes + 4 + OL_DrawItem::CommonRecordBytes + 10 + 5;
    unknown[second + 1] = 'X';  // "XestBox": outside the type table
    QByteArray hugeCount = good;
    // Sets the low byte of the object count to 255, so the stream promises far more objects than
    // the two that follow.
    hugeCount[4 + OL_Group::RecordBytes] = char(0xFF);
    QByteArray negativeGroups = good;
    // Byte 3 holds the sign of the little-endian group count, so the count becomes negative.
    negativeGroups[3] = char(0x80);
    // The two shortened streams end inside the last object and inside the group count itself.
    const QByteArray cases[] = {good.left(good.size() - 3), unknown, hugeCount, negativeGroups, good.left(2)};
    for (const QByteArray& bytes : cases) {
        MemoryStream s(bytes);
        EXPECT_THROW(target.ReadStream(s, nullptr), StreamError);
        EXPECT_EQ(target.WriteStream()->bytes(), before);
        EXPECT_NE(target.UndeleteObject(), nullptr);
    }
    MemoryStream s(unknown);
    try {
        target.ReadStream(s, nullptr);
        FAIL();
    } catch (const StreamError& e) {
        // The message has to name the unknown type, so that a user can tell what could not be
        // read.
        EXPECT_NE(std::string(e.what()).find("XestBox"), std::string::npos);
    }
    // The standard table does not know the test boxes either.
    OL_DrawItemList standard;
    MemoryStream plain(good);
    EXPECT_THROW(standard.ReadStream(plain, nullptr), StreamError);
}

TEST_F(ListFixture, DeeplyNestedCombinesDoNotRecurse)
{
    // At this depth one stack frame for each level would exhaust the stack. Painting, moving,
    // searching, erasing, writing, reading, copying and freeing must therefore all walk the tree
    // with a loop.
    const int depth = 100000;
    list.Add(deepCombine(depth), false);
    addBox(list, 0, 0, 3, 3);
    list.RenderAll(plan);
    EXPECT_EQ(plan.canvas().pixel(1, 1), 0x0000FFu);
    list.MoveObject(plan, 0, 5, 5);
    EXPECT_EQ(list.Item(0)->BoundsTop, 5);
    EXPECT_EQ(list.Dependents().size(), 0u);
    list.RemovePointsInRect(plan, QRect(0, 0, 10, 10));

    auto stream = list.WriteStream();
    stream->seek(0);
    OL_DrawItemList back(&testFactory());
    back.ReadStream(*stream, nullptr);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Item(0)->Bounds(), list.Item(0)->Bounds());
    // One leaf from the innermost box and one from each level, 100001 together, so no component
    // was lost on the way through the stream.
    EXPECT_EQ(static_cast<OL_Combine*>(back.Item(0))->Leaves().size(), size_t(depth + 1));
    back.Duplicate(plan, back.Item(0), 50, 50, 1, nullptr);
    EXPECT_EQ(back.Count(), 3);
    // Freeing the lists frees the trees without recursion too.
}

// As every drawing object moves: stopping at the end of the coordinates.
class EdgeBox : public TestBox {
public:
    using TestBox::TestBox;
    void MoveBy(Bitmap&, int dx, int dy) override { itemgeo::ShiftBounds(*this, dx, dy); }
};

// A combine's bounds are those of its components however they changed: a
// component that stopped at the end of the coordinates, one refreshed while
// the combine was hidden. Its record then reads back as it was written.
TEST_F(ListFixture, CombinesHoldTheirComponentsAsTheyMovedOrRefreshed)
{
    const int end = std::numeric_limits<int>::max();
    // The second box ends 5 short of the largest int, so a move by 100 stops its right edge there
    // while its left edge moves on to 130. Adding 100 to the combine's own right edge would
    // overflow, so the box has to be taken from the components again.
    list.Add(std::make_unique<OL_Combine>(std::make_unique<EdgeBox>(10, 10, 20, 20),
                                          std::make_unique<EdgeBox>(30, 30, end - 5, 40)),
             false);
    list.MoveObject(plan, 0, 100, 0);
    EXPECT_EQ(list.Item(0)->Bounds(), QRect(QPoint(110, 10), QPoint(end, 40)));

    auto* grown = addBox(list, 50, 50, 60, 60);
    grown->dependence = Dependence::Logo;
    // Refreshing widens this box by 3 on each side to 47 to 63. The union with the box at 70 to 80
    // is then 47 to 80, even though the combine is hidden.
    grown->grow = 3;
    addBox(list, 70, 70, 80, 80);
    ASSERT_TRUE(list.CombineWithNext(1));
    list.Item(1)->Visible = 0;
    list.RefreshDependents(plan);
    EXPECT_EQ(list.Item(1)->Bounds(), QRect(QPoint(47, 47), QPoint(80, 80)));

    const QByteArray written = list.WriteStream()->bytes();
    OL_DrawItemList back(&testFactory());
    MemoryStream s(written);
    back.ReadStream(s, nullptr);
    EXPECT_EQ(back.WriteStream()->bytes(), written);
}

TEST_F(ListFixture, RemovePointsReachesComponentsAndDependentsRefresh)
{
    auto* a = addBox(list, 10, 10, 20, 20);
    a->PartlyErasable = 1;
    auto* b = addBox(list, 15, 15, 25, 25);
    b->PartlyErasable = 1;
    ASSERT_TRUE(list.CombineWithNext(0));
    auto* far = addBox(list, 80, 80, 90, 90);
    far->PartlyErasable = 1;
    // The rectangle meets both components but not the third box, so the call must pass through the
    // combine and reach each of them exactly once.
    list.RemovePointsInRect(plan, QRect(QPoint(12, 12), QPoint(18, 18)));
    EXPECT_EQ(a->removeCalls, 1);
    EXPECT_EQ(b->removeCalls, 1);
    EXPECT_EQ(far->removeCalls, 0);

    far->dependence = Dependence::Logo;
    far->grow = 2;
    ASSERT_EQ(list.Dependents().size(), 1u);
    list.RenderAll(plan);
    // The dependent grows by 2 on each side, from 80 to 90 into 78 to 92. It must be visible
    // afterwards with the temporary hiding mark cleared, and its black frame must be painted at
    // the new corner.
    list.RefreshDependents(plan);
    EXPECT_EQ(far->Bounds(), QRect(QPoint(78, 78), QPoint(92, 92)));
    EXPECT_EQ(far->Visible, 1);
    EXPECT_EQ(far->HiddenForRefresh, 0);
    EXPECT_EQ(plan.canvas().pixel(78, 78), colour::Black);
}

TEST_F(ListFixture, ADependentAtTheEndOfTheCoordinatesRefreshesWithinThePlan)
{
    addBox(list, 10, 10, 20, 20);
    // As a damaged object file may place it: reaching the smallest number.
    auto* edge = addBox(list, std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), 60, 60);
    edge->dependence = Dependence::Logo;
    edge->grow = -1;
    list.RenderAll(plan);
    // The two black marks vanish only if the refresh really repaints these places.
    plan.canvas().setPixel(30, 30, colour::Black);
    plan.canvas().setPixel(15, 15, colour::Black);
    list.RefreshDependents(plan);
    EXPECT_EQ(edge->Bounds(), QRect(QPoint(std::numeric_limits<int>::min() + 1, std::numeric_limits<int>::min() + 1),
                                    QPoint(59, 59)));
    EXPECT_EQ(edge->Visible, 1);
    // Its old and new place are repainted where they meet the plan.
    EXPECT_EQ(plan.canvas().pixel(30, 30), colour::White);
    EXPECT_EQ(plan.canvas().pixel(15, 15), Colour(0x0000FF));
}

TEST_F(ListFixture, DuplicateCentresTheCopy)
{
    addBox(list, 10, 10, 21, 31);
    // Without a given object the only box in the list is copied. The number 2 is the group of the
    // copy, and the original stays where it is.
    OL_DrawItem* copy = list.Duplicate(plan, nullptr, 50, 50, 2, nullptr);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(copy->GroupNo, 2);
    // Centre (10 + 11 / 2, 10 + 21 / 2) = (15, 20) moved to (50, 50).
    EXPECT_EQ(copy->Bounds(), QRect(QPoint(45, 40), QPoint(56, 61)));
    // The shift is (35, 30), so 10 to 21 becomes 45 to 56 and 10 to 31 becomes 40 to 61. The pixel
    // shows that the copy is painted at once.
    EXPECT_EQ(plan.canvas().pixel(50, 50), 0x0000FFu);
}

TEST(DrawItemListGroups, DefaultGroupsComeFromTheGroupsFile)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("Groups.cfg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Both line endings and an empty line are in the file: the empty line makes no group and no
    // carriage return may stay in a name. Together with the default group that gives three.
    f.write("Trees\r\n\r\nPaths\n");
    // Closing writes out the buffered text, which the list could otherwise miss when it opens the
    // file itself.
    f.close();
    OL_DrawItemList list;
    list.LoadDefaultGroups(dir.path() + "/");
    ASSERT_EQ(list.Groups().size(), 3u);
    EXPECT_EQ(list.Groups()[1].Name, QStringLiteral("Trees"));
    EXPECT_EQ(list.Groups()[2].Name, QStringLiteral("Paths"));
    // Clear drops the loaded groups too and leaves just the default one, the same state as after
    // loading from a directory that does not exist.
    list.Clear();
    EXPECT_EQ(list.Groups().size(), 1u);
    OL_DrawItemList none;
    none.LoadDefaultGroups(dir.filePath("missing") + "/");
    EXPECT_EQ(none.Groups().size(), 1u);
}

} // namespace
