// The Zoom tool's window and the "Grid" command, through the editor window.
#include "EditorWindowSupport.h"

#include "drawing/items/Dots.h"
#include "drawing/items/Grid.h"
#include "editor/ZoomSession.h"
#include "editor/dialogs/TF_Grid.h"
#include "editor/dialogs/TF_Groups.h"
#include "editor/dialogs/TF_Zoom.h"
#include "editor/ui/XScroll.h"
#include "platform/RawPixels.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QWheelEvent>

namespace {

// A mouse event on the zoom window's picture.
void sendToPicture(QWidget& picture, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                   Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // The point is in the picture's own coordinates. The event carries the matching global
    // position too, and sendEvent returns only after it has been handled.
    QMouseEvent e(type, QPointF(at), picture.mapToGlobal(QPointF(at)), button, held, mods);
    QApplication::sendEvent(&picture, &e);
}

Bitmap renderedPlan(TF_Draw2& editor)
{
    // Draws the objects into a second bitmap of the plan's size and pixel format. A plan that was
    // changed piece by piece must equal it, otherwise something is left on the plan that no object
    // accounts for. The format has to match for samePlan to compare like with like.
    const Bitmap& plan = editor.PlanBitmap();
    Bitmap b(plan.width(), plan.height(), plan.pixelFormat());
    editor.Objects().RenderAll(b);
    return b;
}

bool samePlan(const Bitmap& a, const Bitmap& b)
{
    return a.width() == b.width() && a.height() == b.height() && a.image() == b.image();
}

} // namespace

using ZoomWindowTest = EditorWindowTest;

TEST_F(ZoomWindowTest, PixelsSetInThePictureBecomeOneZoomObject)
{
    tool("SpeedButton19");
    // Choosing the tool opens nothing yet; the window comes with the left click on the plan.
    EXPECT_EQ(editor->ZoomWindow(), nullptr);
    press(QPoint(200, 150));
    release(QPoint(200, 150));
    TF_Zoom* zoom = editor->ZoomWindow();
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->isVisible());
    EXPECT_EQ(zoom->windowTitle(), QStringLiteral("Zoom"));
    EXPECT_TRUE(zoom->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(zoom->UD_Zoom->minimum(), 1);
    EXPECT_EQ(zoom->UD_Zoom->maximum(), 15);
    EXPECT_EQ(zoom->UD_Zoom->value(), 10);
    EXPECT_EQ(zoom->IM_Zoom->size(), QSize(300, 300));

    // The square follows the position shown: 9 is 13 pixels, factor 23,
    // from (194, 144).
    zoom->UD_Zoom->setValue(9);
    // 13 pixels at factor 23 take 299 of the picture's 300. Half of 13, rounded down, is 6, so the
    // square starts at (200 - 6, 150 - 6).
    ASSERT_EQ(editor->Editor().Zoom()->Square(), 13);
    // The current colour as the 16-bit plan holds it.
    const int format = editor->PlanBitmap().pixelFormat();
    // Going to 16 bits and back rounds the colour just as the plan does. The unrounded colour
    // could differ from the pixel read back.
    const Colour current =
        rawpixel::toColour(rawpixel::fromColour(editor->Editor().Options().CurrentColour, format), format);
    // 46 / 23 = 2 and 0 / 23 = 0, so this sets plan pixel (194 + 2, 144 + 0) = (196, 144).
    sendToPicture(*zoom->IM_Zoom, QEvent::MouseButtonPress, QPoint(46, 0), Qt::LeftButton, Qt::LeftButton);
    // A plain left drag paints; one with another button or a key held does not.
    sendToPicture(*zoom->IM_Zoom, QEvent::MouseMove, QPoint(46, 30), Qt::NoButton, Qt::LeftButton);
    // These two moves lie over rows 146 and 147, since 60 / 23 is 2 and 90 / 23 is 3. Had either
    // painted, the dot count below would be more than 2.
    sendToPicture(*zoom->IM_Zoom, QEvent::MouseMove, QPoint(46, 60), Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    sendToPicture(*zoom->IM_Zoom, QEvent::MouseMove, QPoint(46, 90), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    sendToPicture(*zoom->IM_Zoom, QEvent::MouseButtonRelease, QPoint(46, 90), Qt::LeftButton, Qt::NoButton);
    // A right press in the picture sets nothing.
    sendToPicture(*zoom->IM_Zoom, QEvent::MouseButtonPress, QPoint(100, 100), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(editor->PlanBitmap().pixel(196, 144), current);
    EXPECT_EQ(editor->PlanBitmap().pixel(196, 145), current);

    // The right press on the plan closes the window and keeps the zoom.
    press(QPoint(20, 20), Qt::RightButton);
    release(QPoint(20, 20), Qt::RightButton);
    EXPECT_EQ(editor->ZoomWindow(), nullptr);
    ASSERT_EQ(objects().Count(), 1);
    auto* item = dynamic_cast<OL_Zoom*>(objects().Item(0));
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->DotCount, 2);
    // The dots are stored in plan coordinates, in the order they were painted.
    EXPECT_EQ(QPoint(item->DotX[0], item->DotY[0]), QPoint(196, 144));
    EXPECT_EQ(QPoint(item->DotX[1], item->DotY[1]), QPoint(196, 145));
    // Equal pictures also mean that the marker of the square is gone from the plan.
    EXPECT_TRUE(samePlan(editor->PlanBitmap(), renderedPlan(*editor)));
}

TEST_F(ZoomWindowTest, ChangingTheToolClosesTheWindowAndLeavesThePlan)
{
    tool("SpeedButton19");
    // Copied before the click, because the marker is drawn on the plan itself.
    const Bitmap before = editor->PlanBitmap();
    click(QPoint(120, 90));
    ASSERT_NE(editor->ZoomWindow(), nullptr);
    EXPECT_FALSE(samePlan(editor->PlanBitmap(), before));  // the marker shows the square
    // Near the view's top-left, the window sits in its bottom-right corner.
    TF_Zoom* first = editor->ZoomWindow();
    const QRect view(editor->Scroller().mapToGlobal(QPoint(0, 0)), editor->Scroller().size());
    EXPECT_EQ(first->frameGeometry().bottomRight(), view.bottomRight());
    // Another left press moves the same window to the new point.
    click(QPoint(300, 200));
    // The same pointer shows that the window was reused and not closed and opened again.
    EXPECT_EQ(editor->ZoomWindow(), first);
    EXPECT_EQ(editor->Editor().Zoom()->Centre(), QPoint(300, 200));
    tool("SBUT_FreeHand");
    EXPECT_EQ(editor->ZoomWindow(), nullptr);
    // No pixel was set in this zoom, so ending it leaves no empty object behind.
    EXPECT_EQ(objects().Count(), 0);
    EXPECT_TRUE(samePlan(editor->PlanBitmap(), before));
}

TEST_F(ZoomWindowTest, AtAZoomedViewTheWindowGoesToTheCornerAwayFromThePointOnTheScreen)
{
    // Four times, the plan's corner at the view's corner.
    trigger("M_ZoomActual");
    // Two notches of 120 with Ctrl give zoom step 2, which is four times. Zooming about (0, 0)
    // keeps the offset at zero, and the positions below rely on that.
    QWheelEvent wheel(QPointF(0, 0), view().mapToGlobal(QPointF(0, 0)), QPoint(), QPoint(0, 2 * 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view(), &wheel);
    ASSERT_EQ(editor->Scroller().ZoomStep(), 2);
    ASSERT_EQ(view().offset(), QPoint(0, 0));

    tool("SpeedButton19");
    // At four times this plan point is at (40, 40) on the screen.
    click(QPoint(10, 10));
    ASSERT_NE(editor->ZoomWindow(), nullptr);
    // The frame's size can be asked for only once the window is open, so the second point is
    // worked out from the first window.
    const QSize size = editor->ZoomWindow()->frameGeometry().size();
    const QRect scroller(editor->Scroller().mapToGlobal(QPoint(0, 0)), editor->Scroller().size());
    // Near the corner on the screen too: the bottom-right corner.
    EXPECT_EQ(editor->ZoomWindow()->frameGeometry().bottomRight(), scroller.bottomRight());

    // A point a little more than the window's size in on the screen, only a
    // quarter of that in plan pixels: the window goes to the top-left
    // corner beside the rulers, off the square being edited.
    const QPoint onScreen(size.width() + 20, size.height() + 20);
    // The point must still lie inside the view, or the click would test nothing.
    ASSERT_LT(onScreen.y(), view().height());
    // Divides by four: with a window 400 wide, 420 on the screen would be 105 on the plan.
    // Placement by plan pixels would take that for near the corner and leave the window at the
    // bottom right.
    const QPoint point = view().transform().ToPlan(QPointF(onScreen));
    ASSERT_LT(point.x(), size.width()) << "measured in plan pixels it would seem near the corner";
    click(point);
    ASSERT_NE(editor->ZoomWindow(), nullptr);
    EXPECT_EQ(editor->ZoomWindow()->frameGeometry().topLeft(),
              scroller.topLeft() + QPoint(O_XScroll::RulerThickness, O_XScroll::RulerThickness));
    // The purpose of the placement: the clicked point stays visible beside the window.
    EXPECT_FALSE(editor->ZoomWindow()->frameGeometry().contains(view().mapToGlobal(onScreen)));
}

TEST_F(ZoomWindowTest, EscapeInTheWindowEndsTheZoomKeepingItsPixels)
{
    tool("SpeedButton19");
    click(QPoint(100, 100));
    TF_Zoom* zoom = editor->ZoomWindow();
    ASSERT_NE(zoom, nullptr);
    // One press sets one pixel, which is enough for the zoom to be kept as an object.
    sendToPicture(*zoom->IM_Zoom, QEvent::MouseButtonPress, QPoint(150, 150), Qt::LeftButton, Qt::LeftButton);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(zoom, &escape);
    // The pointer in zoom is not used again from here, as the editor no longer has the window.
    EXPECT_EQ(editor->ZoomWindow(), nullptr);
    EXPECT_FALSE(editor->Editor().InProgress);
    // Escape ends the running zoom but not the tool, so another click could start the next one.
    EXPECT_EQ(editor->Editor().CurrentTool, ToolCode::Zoom);
    EXPECT_EQ(objects().Count(), 1);
    EXPECT_TRUE(samePlan(editor->PlanBitmap(), renderedPlan(*editor)));
}

TEST_F(ZoomWindowTest, GridFromTheInsertMenu)
{
    // Set up before the trigger, because the modal dialog holds the command until it is answered.
    // The returned number is the dialog's result: 1 accepts, 0 cancels.
    ui.onModal([](QWidget& w) {
        auto* dialog = dynamic_cast<TF_Grid*>(&w);
        EXPECT_NE(dialog, nullptr);
        // EXPECT does not stop the function, so a wrong dialog is cancelled here before the
        // pointer is used.
        if (!dialog)
            return 0;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Plot Grid"));
        EXPECT_EQ(dialog->ED_Interval->text(), QStringLiteral("1"));
        EXPECT_EQ(dialog->LAB_Units->text(), QStringLiteral("(Meters)"));
        EXPECT_TRUE(dialog->CB_Dynamic->isChecked());
        dialog->ED_Interval->setText(QStringLiteral("2.5"));
        return 1;
    });
    trigger("M_Grid");
    ASSERT_EQ(objects().Count(), 1);
    auto* grid = dynamic_cast<OL_Grid*>(objects().Item(0));
    ASSERT_NE(grid, nullptr);
    // The name is made from the interval typed and the unit.
    EXPECT_EQ(grid->ItemName, QStringLiteral("2.5 m"));
    // The Dynamic box was left checked, and the grid then carries no fixed spacing.
    EXPECT_EQ(grid->FixedSpacing, 0);
    EXPECT_TRUE(samePlan(editor->PlanBitmap(), renderedPlan(*editor)));

    // Cancelled, nothing is made.
    ui.onModal([](QWidget&) { return 0; });
    trigger("M_Grid");
    EXPECT_EQ(objects().Count(), 1);
}

TEST_F(ZoomWindowTest, ObjectListWindowSelectsTheNewGrid)
{
    // Accepts the dialog with the values it opens with.
    const auto answer = [](QWidget&) { return 1; };
    ui.onModal(answer);
    trigger("M_Grid");
    editor->ShowObjectList();
    ASSERT_NE(editor->ObjectListWindow(), nullptr);
    // Sets a known row first, so that row 1 at the end can only come from adding the second grid.
    editor->ObjectListWindow()->SelectEntry(0);
    ui.onModal(answer);
    trigger("M_Grid");
    ASSERT_EQ(objects().Count(), 2);
    EXPECT_EQ(editor->ObjectListWindow()->LB_Objects->count(), 2);
    EXPECT_EQ(editor->ObjectListWindow()->LB_Objects->currentRow(), 1);
}

TEST(GridDialog, OkOnlyWithAnIntervalAndNegativeValuesEmptyTheBox)
{
    // Built directly, without the editor, to reach the imperial unit and the state of the OK
    // button.
    TF_Grid dialog(O_Scale::Imperial);
    EXPECT_EQ(dialog.LAB_Units->text(), QStringLiteral("(Feet)"));
    EXPECT_TRUE(dialog.BBUT_OK->isEnabled());
    struct Case {
        const char* typed;
        const char* shown;
        bool ok;
    };
    // OK depends on the box holding text, not on its value: "0" and a lone "-" leave it enabled.
    // "-2" is emptied at once and so disables it. The cases share one dialog, so "3" and "0" also
    // show OK coming back after an empty box.
    const Case cases[] = {{"", "", false}, {"3", "3", true}, {"-2", "", false}, {"0", "0", true}, {"-", "-", true}};
    for (const Case& c : cases) {
        dialog.ED_Interval->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(dialog.ED_Interval->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(dialog.BBUT_OK->isEnabled(), c.ok) << c.typed;
    }
    dialog.CB_Dynamic->setChecked(false);
    EXPECT_FALSE(dialog.Dynamic());
}
