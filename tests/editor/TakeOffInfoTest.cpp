// The information box of a selected closed shape shows its exact area and
// perimeter in the drawing's units; other objects show none.
#include "EditorTestSupport.h"

#include <gtest/gtest.h>

using namespace editortest;

namespace {

QString infoOfSelected(Editor& ed, QPoint at)
{
    ed.state.SelectTool(ToolCode::SelectObject);
    ed.state.MousePress(MouseButton::Left, L, at.x(), at.y());
    ed.state.MouseRelease(MouseButton::Left, 0, at.x(), at.y());
    return ed.state.ObjectInfo(ed.state.SelectedIndex);
}

TEST(TakeOffInfoTest, ASelectedRectangleShowsItsAreaInTheDrawingsUnits)
{
    const struct {
        uint8_t units;
        int den;
        QPoint to;
        const char* info;
    } cases[] = {
        // 76 x 38 pixels: 2 m x 1 m at 1 : 100, 38 pixels per centimetre.
        {O_Scale::Metric, 100, {86, 48}, "1 - Rectangle[1] - Area 2.00 m², Perimeter 6.00 m"},
        // 120 x 60 pixels: 10 ft x 5 ft at 1 : 96, 96 pixels per inch.
        {O_Scale::Imperial, 96, {130, 70}, "1 - Rectangle[1] - Area 50.00 ft², Perimeter 30.00 ft"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info);
        Editor ed;
        ed.scale.setUnits(c.units);
        ed.scale.setRatio(1, c.den);
        ed.box(ToolCode::Rectangle, {10, 10}, c.to);
        ASSERT_EQ(ed.list.Count(), 1);
        EXPECT_EQ(infoOfSelected(ed, {10, 30}), QString::fromUtf8(c.info));
    }
}

TEST(TakeOffInfoTest, AnOpenLineShowsNoArea)
{
    Editor ed;
    ed.state.SelectTool(ToolCode::Line);
    ed.state.MousePress(MouseButton::Left, L, 10, 10);
    ed.state.MouseMove(L, 100, 10);
    ed.state.MouseRelease(MouseButton::Left, 0, 100, 10);
    ASSERT_EQ(ed.list.Count(), 1);
    EXPECT_FALSE(infoOfSelected(ed, {50, 10}).contains("Area"));
}

} // namespace
