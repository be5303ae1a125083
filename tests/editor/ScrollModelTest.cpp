// The plan view's scroll offsets and the view/plan point mapping.
#include "editor/ScrollModel.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Pins down how scroll bar positions from 0 to 100 become pixel offsets: the position is a
// percentage of the part of the content that overhangs the view, rounded to the nearest pixel. One
// axis is checked first through the static function, then a model holding both axes. The model's
// offsets depend on content size, view size and positions together, so a change of the view size
// alone can move them. The point tests add the offsets to get from view to plan and subtract them
// to get back.
struct OffsetCase {
    int position, content, view, offset;
};

// Names the failing row in GoogleTest's output; the expected offset is left out because the failed
// comparison prints it.
std::ostream& operator<<(std::ostream& os, const OffsetCase& c)
{
    return os << "position " << c.position << ", content " << c.content << ", view " << c.view;
}

// Position 33 with 1000 in 600 gives 33 * 400 / 100 = 132; position 1 with 150 in 100 gives 0.5,
// hence 1.
const OffsetCase offsetCases[] = {
    // Content larger than the view.
    {0, 1000, 600, 0},
    {50, 1000, 600, 200},
    {100, 1000, 600, 400},
    {33, 1000, 600, 132},
    {1, 150, 100, 1},  // half a pixel rounds up
    {3, 110, 100, 0},  // 0.3 pixel rounds down
    // Content smaller than or as large as the view is never scrolled.
    {0, 300, 600, 0},
    {50, 300, 600, 0},
    {100, 300, 600, 0},
    {100, 600, 600, 0},
    {100, 0, 600, 0},
    // Positions beyond the bar's ends count as its ends.
    {-5, 1000, 600, 0},
    {150, 1000, 600, 400},
};

class ScrollOffset : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(ScrollOffset, OneAxis)
{
    const OffsetCase& c = GetParam();
    EXPECT_EQ(ScrollModel::Offset(c.position, c.content, c.view), c.offset);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollOffset, ::testing::ValuesIn(offsetCases));

TEST(ScrollModelAxes, EachAxisUsesItsOwnSizesAndPosition)
{
    struct Case {
        QSize content, view;
        int h, v;
        int x, y;
    };
    // In the first row the vertical position is 100, yet y stays 0 because 300 fits into 600.
    const Case cases[] = {
        {{1000, 300}, {600, 600}, 50, 100, 200, 0},
        {{300, 1000}, {600, 600}, 100, 50, 0, 200},
        {{1000, 800}, {600, 600}, 100, 100, 400, 200},
        {{1000, 800}, {600, 600}, 0, 0, 0, 0},
        {{10, 10}, {600, 400}, 100, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.content.width() << "x" << c.content.height() << " at " << c.h << ","
                                          << c.v);
        ScrollModel m;
        m.SetContentSize(c.content);
        m.SetViewSize(c.view);
        m.SetPositions(c.h, c.v);
        EXPECT_EQ(m.ScrollX(), c.x);
        EXPECT_EQ(m.ScrollY(), c.y);
        m.Reset();
        EXPECT_EQ(m.ScrollX(), 0);
        EXPECT_EQ(m.ScrollY(), 0);
    }
}

TEST(ScrollModelAxes, ResizingTheViewMovesTheOffsetAtTheSamePosition)
{
    ScrollModel m;
    m.SetContentSize({1000, 1000});
    m.SetViewSize({600, 600});
    m.SetPositions(100, 50);
    EXPECT_EQ(m.ScrollX(), 400);
    EXPECT_EQ(m.ScrollY(), 200);
    m.SetViewSize({1200, 800});  // the plan now fits across
    EXPECT_EQ(m.ScrollX(), 0);
    // Position 50 was half of 400 and is now half of 1000 - 800, so 100.
    EXPECT_EQ(m.ScrollY(), 100);
}

TEST(ScrollModelPoints, ViewToPlanAndBack)
{
    struct Case {
        int h, v;
        QPoint view, plan;
    };
    // Content 1000 x 800 in a 600 x 600 view: offsets up to 400 and 200.
    const Case cases[] = {
        {0, 0, {0, 0}, {0, 0}},
        {0, 0, {123, 45}, {123, 45}},
        {50, 50, {0, 0}, {200, 100}},
        {50, 100, {10, 20}, {210, 220}},
        {100, 100, {599, 599}, {999, 799}},
        {100, 0, {-3, -4}, {397, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "positions " << c.h << "," << c.v << " view " << c.view.x() << ","
                                          << c.view.y());
        ScrollModel m;
        m.SetContentSize({1000, 800});
        m.SetViewSize({600, 600});
        m.SetPositions(c.h, c.v);
        // For the positions 50 and 100 both offsets are 200, so (10, 20) maps to (210, 220).
        // Points outside the view are not clamped: (-3, -4) still maps to (397, -4).
        EXPECT_EQ(m.ViewToPlan(c.view), c.plan);
        EXPECT_EQ(m.PlanToView(c.plan), c.view);
    }
}

} // namespace
