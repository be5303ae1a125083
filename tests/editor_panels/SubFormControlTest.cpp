// The panel controller: which panel each tool shows, showing and closing
// panels in the option area, panels registered from elsewhere, and what a
// change of the drawing scale does to the length panels.

#include "PanelTestSupport.h"
#include "editor/panels/BrushPanels.h"
#include "editor/panels/TFS_Alpha.h"
#include "editor/panels/TFS_ParallelLine.h"
#include "editor/panels/TFS_Plot.h"
#include "editor/panels/TFS_Rotation.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QSlider>
#include <QSpinBox>

using paneltest::Panels;
using P = OL_SubFormControl;

namespace {

TEST(SubFormControl, EveryToolShowsItsPanelAndToolsWithoutOneShowNone)
{
    // A tool without a panel must give 0, the number that Show treats as a request to close. Two
    // tools may lead to one panel, as Erase and EraseColour do. The raw numbers 8 and 200 are cast
    // to ToolCode to check that they too give 0 and not some panel's number.
    const std::vector<std::pair<ToolCode, int>> table{
        {ToolCode::FixedLine, P::Plot},    {ToolCode::Blend, P::Blend},
        {ToolCode::Spray, P::Spray},       {ToolCode::Curve, P::Curve},
        {ToolCode::Text, P::Alpha},        {ToolCode::Circle, P::Circle},
        {ToolCode::Pattern, P::Pattern},   {ToolCode::Erase, P::Erase},
        {ToolCode::EraseColour, P::Erase}, {ToolCode::Measure, P::Measure},
        {ToolCode::Rectangle, P::Rectangle}, {ToolCode::Ellipse, P::Ellipse},
        {ToolCode::Fill, P::Fill},         {ToolCode::ParallelLine, P::ParallelLine},
        {ToolCode::Arc, P::Arc},
        {ToolCode::None, 0},       {ToolCode::Pen, 0},          {ToolCode::Line, 0},
        {ToolCode::Insert, 0},     {ToolCode::ColourSelect, 0}, {ToolCode::Polyline, 0},
        {ToolCode::Polygon, 0},    {ToolCode::Zoom, 0},         {ToolCode::SelectObject, 0},
        {ToolCode::MoveResize, 0}, {ToolCode::Clip, 0},         {ToolCode::PenClosed, 0},
        {ToolCode::Border, 0},     {ToolCode(8), 0},            {ToolCode(200), 0},
    };
    for (const auto& [tool, panel] : table)
        EXPECT_EQ(P::PanelForTool(tool), panel) << int(tool);
}

TEST(SubFormControl, MakesEachPanelOnceUnderItsClassName)
{
    Panels panels;
    const std::vector<std::pair<int, const char*>> names{
        {P::Plot, "TFS_Plot"},           {P::Blend, "TFS_Blend"},   {P::Spray, "TFS_Spray"},
        {P::Curve, "TFS_Curve"},         {P::Rotation, "TFS_Rotation"}, {P::Alpha, "TFS_Alpha"},
        {P::Circle, "TFS_Circle"},       {P::Pattern, "TFS_Pattern"}, {P::Erase, "TFS_Erase"},
        {P::Measure, "TFS_Measure"},     {P::Rectangle, "TFS_Rectangle"}, {P::Ellipse, "TFS_Ellipse"},
        {P::Fill, "TFS_Fill"},           {P::ParallelLine, "TFS_ParallelLine"}, {P::Arc, "TFS_Arc"},
    };
    for (const auto& [number, name] : names) {
        QWidget* panel = panels.control.Panel(number);
        ASSERT_NE(panel, nullptr) << name;
        EXPECT_EQ(panel->objectName(), name);
        // className() comes from the meta-object, so it gives the panel's own name only if the
        // class declares Q_OBJECT; otherwise it would be that of the nearest base class that does.
        // The object name is set separately, which is why both are compared.
        EXPECT_STREQ(panel->metaObject()->className(), name);
        EXPECT_EQ(panel->parentWidget(), panels.owner.get()) << name;
        // Qt shows the children of a widget with it unless they were hidden explicitly, and Panels
        // shows the owner after CreatePanels. So this holds only if the panels were hidden
        // explicitly.
        EXPECT_FALSE(panel->isVisible()) << name;
    }
    // The clip-art browser comes from elsewhere.
    EXPECT_EQ(panels.control.Panel(P::ClipArt), nullptr);
    EXPECT_EQ(panels.control.CurrentPanel(), nullptr);
    EXPECT_EQ(panels.control.CurrentNumber(), 0);

    // A second call keeps the panels and their values.
    QWidget* before = panels.control.Panel(P::Plot);
    // The same pointer must come back, because callers hold on to panels and their controls as raw
    // pointers, as find() hands them out.
    panels.control.CreatePanels(panels.owner.get());
    EXPECT_EQ(panels.control.Panel(P::Plot), before);
}

TEST(SubFormControl, ShowsNothingBeforeThePanelsExist)
{
    ToolOptions options;
    QWidget host;
    // CreatePanels is left out on purpose here: the controller has its options but no panel under
    // any number.
    OL_SubFormControl control(options);
    EXPECT_FALSE(control.Created());
    // Plot is a valid number, but with no panel behind it the current number must stay 0 and not
    // become P::Plot.
    control.Show(P::Plot, &host);
    EXPECT_EQ(control.CurrentPanel(), nullptr);
    EXPECT_EQ(control.CurrentNumber(), 0);
    EXPECT_EQ(control.TextPanel(), nullptr);
    control.ScaleChanged(true, 1);  // nothing to change, nothing breaks
}

TEST(SubFormControl, ShowPutsOnePanelInTheHostAndTheOneBeforeBackToItsOwner)
{
    Panels panels;
    QWidget* circle = panels.show(P::Circle);
    ASSERT_EQ(circle, panels.control.Panel(P::Circle));
    EXPECT_EQ(panels.control.CurrentNumber(), P::Circle);
    EXPECT_EQ(circle->parentWidget(), panels.host);
    EXPECT_EQ(circle->pos(), QPoint(0, 0));
    // Changing a widget's parent hides it in Qt, so Show has to make the panel visible again after
    // moving it into the host. isVisible() also needs visible ancestors, which the Panels
    // constructor provides by showing the owner.
    EXPECT_TRUE(circle->isVisible());

    QWidget* arc = panels.show(P::Arc);
    EXPECT_EQ(arc, panels.control.Panel(P::Arc));
    EXPECT_TRUE(arc->isVisible());
    EXPECT_FALSE(circle->isVisible());
    // Hiding the old panel is not enough: left in the host, it would be deleted together with it.
    EXPECT_EQ(circle->parentWidget(), panels.owner.get());

    // A closed panel outlives the area it was shown in.
    QPointer<QWidget> closed = arc;
    // The close must come before the delete, since a widget deletes its children. If Arc were
    // still in the host it would go too, and the QPointer would turn null, which the test can see
    // without touching freed memory.
    panels.control.Show(0, panels.host);
    delete panels.host;
    // A deleted child removes itself from its parent, so the owner does not delete the host again;
    // the null just keeps the member from pointing at freed memory.
    panels.host = nullptr;
    ASSERT_FALSE(closed.isNull());
    EXPECT_EQ(closed->parentWidget(), panels.owner.get());
    // Declared after panels, so it is destroyed first and has left the owner's children before the
    // owner deletes them. In the other order the owner would delete an object on the stack.
    QWidget otherHost(panels.owner.get());
    EXPECT_EQ(panels.control.Panel(P::Arc), closed.data());
    panels.control.Show(P::Arc, &otherHost);
    EXPECT_EQ(closed->parentWidget(), &otherHost);
    // Returns Arc to the owner before otherHost goes out of scope and deletes whatever it still
    // holds.
    panels.control.Show(0, &otherHost);
}

TEST(SubFormControl, NumberZeroOrUnknownClosesThePanel)
{
    for (int number : {0, -1, 6, 17, 99}) {
        // Made anew for each number, so that every round starts with Plot really shown. With one
        // shared set, the first close would let the later numbers pass without doing anything.
        Panels panels;
        QWidget* plot = panels.show(P::Plot);
        ASSERT_NE(plot, nullptr);
        panels.control.Show(number, panels.host);
        EXPECT_EQ(panels.control.CurrentPanel(), nullptr) << number;
        EXPECT_EQ(panels.control.CurrentNumber(), 0) << number;
        EXPECT_FALSE(plot->isVisible()) << number;
    }
}

TEST(SubFormControl, TypedAccessorsGiveTheirPanels)
{
    Panels panels;
    // Panel returns a plain QWidget pointer and the accessor a pointer to the panel's class, so
    // equality means that both name the same object, not merely two panels of one kind.
    EXPECT_EQ(panels.control.TextPanel(), panels.control.Panel(P::Alpha));
    EXPECT_EQ(panels.control.PlotPanel(), panels.control.Panel(P::Plot));
    EXPECT_EQ(panels.control.ParallelPanel(), panels.control.Panel(P::ParallelLine));
    EXPECT_EQ(panels.control.RotationPanel(), panels.control.Panel(P::Rotation));
    EXPECT_EQ(panels.control.ErasePanel(), panels.control.Panel(P::Erase));
}

TEST(SubFormControl, APanelMadeElsewhereIsShownUnderItsNumber)
{
    Panels panels;
    // There is no delete for this widget: once SetPanel has made the owner its parent, it is
    // destroyed with the owner.
    auto* browser = new QWidget;  // given to the owner on registration
    browser->setObjectName("TFS_ClipArt");
    panels.control.SetPanel(P::ClipArt, browser);
    EXPECT_EQ(browser->parentWidget(), panels.owner.get());
    EXPECT_EQ(panels.show(P::ClipArt), browser);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(panels.control.CurrentNumber(), P::ClipArt);

    // Replacing the panel shown closes it first.
    auto* other = new QWidget(panels.owner.get());
    panels.control.SetPanel(P::ClipArt, other);
    // The replacement is not shown by itself. The current number falls back to none until Show is
    // called again.
    EXPECT_EQ(panels.control.CurrentPanel(), nullptr);
    // Reading the old panel here relies on SetPanel not deleting it at once when it is replaced.
    EXPECT_FALSE(browser->isVisible());
    EXPECT_EQ(panels.show(P::ClipArt), other);

    // Numbers outside the table are refused.
    auto* stray = new QWidget(panels.owner.get());
    // The stray widget already has the owner as its parent, so being refused does not leak it.
    panels.control.SetPanel(0, stray);
    panels.control.SetPanel(17, stray);
    EXPECT_EQ(panels.control.Panel(0), nullptr);
    EXPECT_EQ(panels.control.Panel(17), nullptr);
}

TEST(SubFormControl, EraseAndEraseColourShareOneSize)
{
    Panels panels;
    // Goes through PanelForTool, so the test covers the mapping from tool to panel as well as the
    // panel itself.
    panels.show(P::PanelForTool(ToolCode::Erase));
    auto* size = panels.find<QSlider>(P::Erase, "TB_EraseSize");
    ASSERT_NE(size, nullptr);
    size->setValue(63);
    panels.show(P::PanelForTool(ToolCode::Line));  // a tool without a panel in between
    panels.show(P::PanelForTool(ToolCode::EraseColour));
    // The slider sits directly in the erase panel, so its parent is the panel expected here for
    // the second tool.
    EXPECT_EQ(panels.control.CurrentPanel(), size->parentWidget());
    EXPECT_EQ(size->value(), 63);
    EXPECT_EQ(panels.options.EraseSize, 63);
}

TEST(SubFormControl, PanelsKeepTheirValuesBetweenUses)
{
    Panels panels;
    auto* solid = panels.find<QCheckBox>(P::Circle, "CHB_Solid");
    // Shown before the click, because paneltest::click works out its position from the size of the
    // widget and needs the check box laid out.
    panels.show(P::Circle);
    paneltest::click(solid);
    panels.show(P::Rectangle);
    panels.show(P::Circle);
    EXPECT_TRUE(solid->isChecked());
    EXPECT_TRUE(panels.options.CircleSolid);
}

// The length panels after a change of the drawing scale.
struct LengthPanelState {
    // Read from the controls, not from ToolOptions, so a panel whose display and option differ is
    // noticed; the tests check the options on their own.
    QString plotLength, plotUnits;
    int plotAngle;
    QString parallelLength, parallelUnits;
};

// Both panels use the names ED_FixedLength and ED_FixedUnits, so the panel number decides which
// control is read. The lookup does not depend on a panel being shown, which lets the tests examine
// hidden ones.
LengthPanelState lengthPanels(const Panels& panels)
{
    return {panels.find<QLineEdit>(P::Plot, "ED_FixedLength")->text(),
            panels.find<QLineEdit>(P::Plot, "ED_FixedUnits")->text(),
            panels.find<QSpinBox>(P::Plot, "SE_FixedAngle")->value(),
            panels.find<QLineEdit>(P::ParallelLine, "ED_FixedLength")->text(),
            panels.find<QLineEdit>(P::ParallelLine, "ED_FixedUnits")->text()};
}

// The values differ from the starting ones (1, 0 and 1), so a panel that was reset cannot be
// mistaken for one that was left alone.
void editLengthPanels(Panels& panels)
{
    panels.find<QLineEdit>(P::Plot, "ED_FixedLength")->setText("12.5");
    panels.find<QSpinBox>(P::Plot, "SE_FixedAngle")->setValue(90);
    panels.find<QLineEdit>(P::ParallelLine, "ED_FixedLength")->setText("3");
}

TEST(SubFormControl, ASystemChangeStartsTheLengthPanelsAgainInTheNewUnits)
{
    // Whichever panel is shown: a hidden one must not keep the old units.
    for (int shown : {int(P::Plot), int(P::ParallelLine), int(P::Circle)}) {
        Panels panels;
        panels.show(shown);
        editLengthPanels(panels);
        // The first argument tells whether the measuring system changed, the second which system
        // now holds: 1 gives "(feet)" and 0 gives "(m)". With true, the length goes from 12.5 back
        // to 1, the angle from 90 to 0 and the parallel distance from 3 to 1.
        panels.control.ScaleChanged(true, 1);
        LengthPanelState s = lengthPanels(panels);
        EXPECT_EQ(s.plotLength, "1");
        EXPECT_EQ(s.plotAngle, 0);
        EXPECT_EQ(s.plotUnits, "(feet)");
        EXPECT_EQ(s.parallelLength, "1");
        EXPECT_EQ(s.parallelUnits, "(feet)");
        // The options must be reset along with the controls, or the panel would show one length
        // while the options held another.
        EXPECT_EQ(panels.options.FixedLength, "1");
        EXPECT_EQ(panels.options.FixedAngle, 0);
        EXPECT_EQ(panels.options.ParallelDistance, "1");

        // Edited again, so that the "1" found after the switch to metres comes from a second reset
        // and is not left over from the first.
        editLengthPanels(panels);
        panels.control.ScaleChanged(true, 0);
        s = lengthPanels(panels);
        EXPECT_EQ(s.plotLength, "1");
        EXPECT_EQ(s.plotUnits, "(m)");
        EXPECT_EQ(s.parallelUnits, "(m)");
    }
}

TEST(SubFormControl, AScaleChangeWithinTheSystemLeavesTheLengthPanels)
{
    Panels panels;
    panels.show(P::Plot);
    panels.control.ScaleChanged(true, 1);
    // The edit has to follow the first ScaleChanged, since that call reports a new system and
    // would wipe the values. The second call passes false with the same system, so 12.5, 90 and 3
    // must survive.
    editLengthPanels(panels);
    panels.control.ScaleChanged(false, 1);
    const LengthPanelState s = lengthPanels(panels);
    EXPECT_EQ(s.plotLength, "12.5");
    EXPECT_EQ(s.plotAngle, 90);
    EXPECT_EQ(s.plotUnits, "(feet)");
    EXPECT_EQ(s.parallelLength, "3");
    EXPECT_EQ(s.parallelUnits, "(feet)");
    EXPECT_EQ(panels.options.FixedLength, "12.5");
    EXPECT_EQ(panels.options.ParallelDistance, "3");
}

} // namespace
