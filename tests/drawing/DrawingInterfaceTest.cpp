// The drawing steps every object made by a tool answers, driven the way the
// editor drives them: on the object the type table made, through the base
// class only.
#include "ItemTestSupport.h"

#include "drawing/items/Shapes.h"
#include "drawing/model/DrawItem.h"
#include "drawing/model/DrawItemTypes.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "support/TestPixels.h"

#include <gtest/gtest.h>

using namespace itemtest;

namespace {

// The classes the drawing tools make, by type-table name.
const char* const kToolClasses[] = {"OL_Line", "OL_ParallelLine", "OL_Plot", "OL_Rectangle",
                                    "OL_Border", "OL_Elipse", "OL_Circle", "OL_Arc"};

std::unique_ptr<OL_DrawItem> made(const char* className, O_Scale& scale, RecordingInfo& info)
{
    std::unique_ptr<OL_DrawItem> item = StandardDrawItems().Create(QLatin1String(className));
    if (item) {
        item->Scale = &scale;
        item->InfoEdit = &info;
    }
    return item;
}

Bitmap plan()
{
    Bitmap b(200, 150, pixfmt::Bits24);
    b.canvas().setPen(pen(Red, 2));
    b.canvas().setBrush(brush(Blue));
    return b;
}

// Press, drags, a drag with Ctrl held and a further drag, as a tool does.
void drawWithTool(OL_DrawItem& item, Bitmap& b)
{
    item.StartAt(b, 60, 50);
    item.DragTo(b, 90, 70, false);
    item.MoveWhileDrawing(b, 100, 80);
    item.DragTo(b, 120, 40, false);
}

// Makes an object of every tool class, draws it with the tool's steps on a
// fresh plan and hands both to the check.
template <typename Check>
void forEachToolObject(Check&& check)
{
    O_Scale scale(96);
    RecordingInfo info;
    for (const char* name : kToolClasses) {
        SCOPED_TRACE(name);
        auto item = made(name, scale, info);
        ASSERT_NE(item, nullptr);
        Bitmap b = plan();
        drawWithTool(*item, b);
        check(*item, b);
    }
}

} // namespace

TEST(DrawingInterface, AGivenUpObjectLeavesThePlanAsItWas)
{
    forEachToolObject([](OL_DrawItem& item, Bitmap& b) {
        item.CancelDrawing(b);
        EXPECT_TRUE(samePixels(b, plan()));
    });
}

TEST(DrawingInterface, AFinishedObjectIsWhatItDrawsFromTheList)
{
    forEachToolObject([](OL_DrawItem& item, Bitmap& b) {
        EXPECT_TRUE(item.FinishDrawing(b));
        // The same object drawn as the list draws it, on a clean plan.
        Bitmap rendered = plan();
        item.Draw(rendered, false, 0, 0, rendered.width(), rendered.height());
        EXPECT_TRUE(samePixels(b, rendered));
        EXPECT_NE(paintedArea(b, colour::White), QRect());
    });
}

TEST(DrawingInterface, TheConstraintKeyTurnsThePointAsTheObjectSays)
{
    O_Scale scale(96);
    RecordingInfo info;
    struct Case {
        const char* className;
        QPoint start, mouse, constrained;
    };
    const Case cases[] = {
        {"OL_Line", {0, 0}, {10, -5}, {10, -10}},       // nearest of horizontal, vertical, diagonal
        {"OL_ParallelLine", {0, 0}, {10, 4}, {10, 0}},
        {"OL_Rectangle", {5, 5}, {15, 2}, {15, -5}},    // square
        {"OL_Elipse", {5, 5}, {15, 2}, {15, -5}},
        {"OL_Circle", {5, 5}, {15, 2}, {15, 2}},        // no constraint
        {"OL_Border", {5, 5}, {15, 2}, {15, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        auto item = made(c.className, scale, info);
        Bitmap b = plan();
        item->StartAt(b, c.start.x(), c.start.y());
        EXPECT_EQ(item->Constrained(c.mouse.x(), c.mouse.y()), c.constrained);
    }
}

TEST(DrawingInterface, AnObjectWithoutToolStepsIgnoresThem)
{
    // The base's steps do nothing and finishing adds the object: a family
    // overrides only what its tool uses.
    auto combine = StandardDrawItems().Create(QStringLiteral("OL_Combine"));
    ASSERT_NE(combine, nullptr);
    Bitmap b = plan();
    const Bitmap before = b;
    combine->StartAt(b, 10, 10);
    combine->DragTo(b, 50, 50, false);
    combine->ClickAt(b, 20, 20);
    combine->ReleaseAt(b, 20, 20);
    combine->CancelDrawing(b);
    EXPECT_TRUE(combine->FinishDrawing(b));
    EXPECT_EQ(combine->Constrained(7, 9), QPoint(7, 9));
    EXPECT_TRUE(samePixels(b, before));
}

TEST(DrawingInterface, AnArcTakesItsPointsFromPressesMovesAndReleases)
{
    O_Scale scale(96);
    RecordingInfo info;
    auto item = made("OL_Arc", scale, info);
    Bitmap b = plan();
    item->StartAt(b, 100, 100);       // the centre
    item->ClickAt(b, 140, 100);       // a press: the first point
    item->DragTo(b, 100, 60, false);  // the held move: the second point
    item->ReleaseAt(b, 100, 60);
    const auto* arc = dynamic_cast<const OL_Arc*>(item.get());
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(QPoint(arc->FirstX, arc->FirstY), QPoint(140, 100));
    EXPECT_EQ(QPoint(arc->SecondX, arc->SecondY), QPoint(100, 60));
    EXPECT_EQ(arc->Stage, 1);  // the next press places a first point again
    EXPECT_EQ(info.texts.last(), QStringLiteral("Radius = ") + scale.PixelsToText(40));
}
