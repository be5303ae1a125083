// Every control of every panel: found by its name, its caption, range and
// default, and the option value it writes when the user changes it.

#include "PanelTestSupport.h"
#include "editor/panels/PanelControls.h"
#include "support/TestNames.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <functional>

using paneltest::Panels;
using P = OL_SubFormControl;

namespace {

enum class Kind { Check, Track, Spin, Radio };

struct ControlCase {
    int panel;
    const char* control;
    Kind kind;
    QString caption;       // check box text, group title, or a label beside the control
    QStringList items;     // radio group items
    int minimum, maximum;  // track bars and spins
    int initial;           // control's default (check: 0/1, radio: item index)
    // Has to differ from initial: QSlider::setValue() sends no valueChanged signal for a value the
    // bar already has, so the option would not be written.
    int changed;           // what the user makes of it
    // Reads the option the control feeds. Flags are cast to int so that one type of reader serves
    // the whole table.
    std::function<int(const ToolOptions&)> field;
    // Kept apart from initial and changed because an option need not store what its control shows:
    // the Curve panel's RG_InitialPosition starts at item 0, Horizontal, while CurveHorizontal
    // starts at 1, and choosing item 1 makes it 0.
    int fieldBefore, fieldAfter;
};

const std::vector<ControlCase>& cases()
{
    using O = const ToolOptions&;
    // The static is built on the first call, so it is ready whenever the suite below asks for its
    // rows, and later calls share it. A control is identified by panel and name together:
    // TB_FlowRate feeds SprayFlowRate on the Spray panel and BlendScatter on the Blend panel.
    static const std::vector<ControlCase> all{
        {P::Plot, "SE_FixedAngle", Kind::Spin, "Angle ", {}, 0, 360, 0, 135, [](O o) { return o.FixedAngle; }, 0, 135},
        {P::ParallelLine, "RG_Direction", Kind::Radio, "", {"Positive", "Negative"}, 0, 1, 0, 1,
         [](O o) { return int(o.ParallelNegative); }, 0, 1},
        {P::Curve, "SE_ControlPoints", Kind::Spin, "Control Points", {}, 2, 9, 4, 9,
         [](O o) { return o.ControlPoints; }, 4, 9},
        {P::Curve, "RG_InitialPosition", Kind::Radio, "Initial Position", {"Horizontal", "Vertical"}, 0, 1, 0, 1,
         [](O o) { return int(o.CurveHorizontal); }, 1, 0},
        {P::Spray, "TB_SpraySize", Kind::Track, "Spray Size", {}, 10, 100, 20, 75, [](O o) { return o.SpraySize; }, 20, 75},
        {P::Spray, "TB_FlowRate", Kind::Track, "Flow Rate", {}, 1, 50, 20, 3, [](O o) { return o.SprayFlowRate; }, 20, 3},
        {P::Blend, "TB_BlendSize", Kind::Track, "Blend Size", {}, 10, 100, 20, 100, [](O o) { return o.BlendSize; }, 20, 100},
        {P::Blend, "TB_FlowRate", Kind::Track, "Pixels To Scatter", {}, 1, 50, 20, 1,
         [](O o) { return o.BlendScatter; }, 20, 1},
        {P::Blend, "CHB_CurrentColor", Kind::Check, "Current Color", {}, 0, 1, 1, 0,
         [](O o) { return int(o.BlendCurrentColour); }, 1, 0},
        {P::Blend, "CHB_Black", Kind::Check, "Black", {}, 0, 1, 0, 1, [](O o) { return int(o.BlendBlack); }, 0, 1},
        {P::Blend, "CHB_white", Kind::Check, "White", {}, 0, 1, 0, 1, [](O o) { return int(o.BlendWhite); }, 0, 1},
        {P::Erase, "TB_EraseSize", Kind::Track, "Erase Size", {}, 1, 100, 20, 1, [](O o) { return o.EraseSize; }, 20, 1},
        {P::Fill, "CHB_ClearArea", Kind::Check, "Clear Area", {}, 0, 1, 0, 1, [](O o) { return int(o.ClearArea); }, 0, 1},
        {P::Pattern, "CHB_MapFill", Kind::Check, "Map The Current Color To The Pattern", {}, 0, 1, 0, 1,
         [](O o) { return int(o.MapColourToPattern); }, 0, 1},
        {P::Pattern, "TB_Size", Kind::Track, "Pattern Size (%)", {}, 1, 500, 100, 250,
         [](O o) { return o.PatternSize; }, 100, 250},
        {P::Circle, "CHB_DrawCentre", Kind::Check, "Draw Centre Of Circle", {}, 0, 1, 0, 1,
         [](O o) { return int(o.CircleCentre); }, 0, 1},
        {P::Circle, "CHB_Solid", Kind::Check, "Solid", {}, 0, 1, 0, 1, [](O o) { return int(o.CircleSolid); }, 0, 1},
        {P::Rectangle, "CHB_Solid", Kind::Check, "Solid", {}, 0, 1, 0, 1,
         [](O o) { return int(o.RectangleSolid); }, 0, 1},
        {P::Ellipse, "CHB_Solid", Kind::Check, "Solid", {}, 0, 1, 0, 1, [](O o) { return int(o.EllipseSolid); }, 0, 1},
        {P::Arc, "CHB_DrawCentre", Kind::Check, "Draw Centre Of Arc", {}, 0, 1, 0, 1,
         [](O o) { return int(o.ArcCentre); }, 0, 1},
        {P::Arc, "CHB_Fixed", Kind::Check, "Fixed Radius", {}, 0, 1, 1, 0, [](O o) { return int(o.ArcFixedRadius); }, 1, 0},
        {P::Arc, "RG_Direction", Kind::Radio, "", {"Clockwise", "Counter-Clockwise"}, 0, 1, 0, 1,
         [](O o) { return o.ArcDirection; }, 0, 1},
        {P::Measure, "CHB_Mark", Kind::Check, "Mark End Points", {}, 0, 1, 1, 0,
         [](O o) { return int(o.MarkEndPoints); }, 1, 0},
        {P::Rotation, "SE_Angle", Kind::Spin, "Rotation Angle", {}, 0, 360, 45, 270,
         [](O o) { return o.RotationAngle; }, 45, 270},
    };
    return all;
}

class PanelControlTest : public ::testing::TestWithParam<ControlCase> {};

TEST_P(PanelControlTest, HasItsDefaultAndRangeAndFeedsItsOption)
{
    const ControlCase& c = GetParam();
    Panels panels;
    QWidget& panel = *panels.show(c.panel);
    // Read after the panel is shown and before the control is touched: showing a panel must leave
    // its option at the default.
    EXPECT_EQ(c.field(panels.options), c.fieldBefore);

    switch (c.kind) {
    case Kind::Check: {
        auto* box = panels.find<QCheckBox>(c.panel, c.control);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), c.caption);
        EXPECT_EQ(int(box->isChecked()), c.initial);
        // A click turns the box over, so changed is the opposite of initial in the check rows.
        paneltest::click(box);
        EXPECT_EQ(int(box->isChecked()), c.changed);
        break;
    }
    case Kind::Track: {
        auto* bar = panels.find<QSlider>(c.panel, c.control);
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(paneltest::hasLabel(panel, c.caption)) << c.caption.toStdString();
        EXPECT_EQ(bar->minimum(), c.minimum);
        EXPECT_EQ(bar->maximum(), c.maximum);
        EXPECT_EQ(bar->value(), c.initial);
        bar->setValue(c.changed);
        break;
    }
    case Kind::Spin: {
        auto* spin = panels.find<QSpinBox>(c.panel, c.control);
        ASSERT_NE(spin, nullptr);
        EXPECT_TRUE(paneltest::hasLabel(panel, c.caption)) << c.caption.toStdString();
        EXPECT_EQ(spin->minimum(), c.minimum);
        EXPECT_EQ(spin->maximum(), c.maximum);
        EXPECT_EQ(spin->value(), c.initial);
        // Typing is disabled: only the arrows change the value.
        paneltest::type(spin, "7");
        EXPECT_EQ(spin->value(), c.initial);
        paneltest::key(spin, Qt::Key_Up);
        // One arrow press adds 1 and the top of the range stops it, so a spin that started at its
        // maximum would stay there. The setValue() below then goes to changed from wherever the
        // arrow left it.
        EXPECT_EQ(spin->value(), std::min(c.initial + 1, c.maximum));
        spin->setValue(c.changed);
        break;
    }
    case Kind::Radio: {
        auto* group = panels.find<RadioGroup>(c.panel, c.control);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->title(), c.caption);
        // ASSERT, not EXPECT: the loop asks for one button per expected item, and a group with
        // fewer would be asked for a button it lacks.
        ASSERT_EQ(group->Count(), c.items.size());
        for (int i = 0; i < c.items.size(); ++i)
            EXPECT_EQ(group->Button(i)->text(), c.items[i]);
        EXPECT_EQ(group->ItemIndex(), c.initial);
        paneltest::click(group->Button(c.changed));
        EXPECT_EQ(group->ItemIndex(), c.changed);
        break;
    }
    }
    // The branches above only work the control. This is the one check that the change reached the
    // option, for all four kinds.
    EXPECT_EQ(c.field(panels.options), c.fieldAfter);
}

INSTANTIATE_TEST_SUITE_P(EveryControl, PanelControlTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<ControlCase>& info) {
                             // Test names within a suite must be unique, and CHB_Solid is on three
                             // panels, so the panel number goes into the name and the row index is
                             // passed along.
                             return caseName(QString::number(info.param.panel) + "_" + info.param.control, info.index);
                         });

// The angle buttons of the two panels with angles: each sets its angle.
struct AngleButtonCase {
    int panel;
    const char* spin;
    std::vector<int> angles;
    std::function<int(const ToolOptions&)> field;
};

TEST(PanelAngleButtons, EachButtonSetsItsAngleLeftToRight)
{
    const std::vector<AngleButtonCase> all{
        {P::Plot, "SE_FixedAngle", {0, 45, 90, 135, 180, 225, 270, 315}, [](const ToolOptions& o) { return o.FixedAngle; }},
        {P::Rotation, "SE_Angle", {45, 90, 135, 180, 225, 270, 315}, [](const ToolOptions& o) { return o.RotationAngle; }},
    };
    for (const AngleButtonCase& c : all) {
        Panels panels;
        QWidget* panel = panels.show(c.panel);
        auto* spin = panels.find<QSpinBox>(c.panel, c.spin);
        std::vector<QToolButton*> buttons;
        // findChildren() need not return the buttons from left to right, so they are sorted by x()
        // below. That needs a panel already laid out, hence the show() above, and x() is relative
        // to the parent, so the comparison holds only while the buttons share one.
        for (QToolButton* b : panel->findChildren<QToolButton*>())
            if (b->objectName().startsWith("SBUT_Angle"))
                buttons.push_back(b);
        // Has to stop the test on a mismatch, since the loop below indexes angles by button.
        ASSERT_EQ(buttons.size(), c.angles.size()) << c.spin;
        // Left to right as laid out.
        std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        // 1 is the angle of no button. The spins start at 0 and 45, the first buttons' own angles,
        // so without this the first click would prove nothing.
        spin->setValue(1);
        for (size_t i = 0; i < buttons.size(); ++i) {
            paneltest::click(buttons[i]);
            EXPECT_EQ(spin->value(), c.angles[i]) << c.spin << " button " << i;
            EXPECT_EQ(c.field(panels.options), c.angles[i]);
        }
    }
}

TEST(PatternPanel, RefreshButtonSetsTheSizeBackTo100AndTheMarksRunTo500)
{
    Panels panels;
    auto* size = panels.find<QSlider>(P::Pattern, "TB_Size");
    auto* refresh = panels.find<QPushButton>(P::Pattern, "BitBtn1");
    ASSERT_TRUE(size && refresh);
    EXPECT_EQ(refresh->toolTip(), "Refresh");
    // Ticks are counted from the minimum, so with a minimum of 1 an interval of 99 puts the second
    // tick at 100, the size the Refresh button goes back to.
    EXPECT_EQ(size->tickInterval(), 99);
    for (const char* mark : {"1", "100", "200", "300", "400", "500"})
        EXPECT_TRUE(paneltest::hasLabel(*panels.control.Panel(P::Pattern), mark)) << mark;
    // Moved off 100 first, because 100 is the default and the button would otherwise have nothing
    // to undo.
    size->setValue(420);
    EXPECT_EQ(panels.options.PatternSize, 420);
    paneltest::click(refresh);
    EXPECT_EQ(size->value(), 100);
    EXPECT_EQ(panels.options.PatternSize, 100);
}

TEST(BlendPanel, ShowsIncludeBeforeItsColours)
{
    Panels panels;
    // Panel() is used without show(): the panel and its labels exist before it is shown.
    EXPECT_TRUE(paneltest::hasLabel(*panels.control.Panel(P::Blend), "Include :"));
}

} // namespace
