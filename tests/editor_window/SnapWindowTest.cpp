// Snapping to the plan's grid through the editor window.
#include "EditorWindowSupport.h"

#include "drawing/items/Grid.h"
#include "drawing/items/Lines.h"
#include "editor/dialogs/TF_Grid.h"
#include "editor/ui/XScroll.h"

#include <QLineEdit>
#include <QWheelEvent>

namespace {

class SnapWindowTest : public EditorWindowTest {
public:
    // A grid of 1 m from the Insert menu; its spacing in pixels.
    int placeGrid()
    {
        ui.onModal([](QWidget& w) {
            auto* dialog = dynamic_cast<TF_Grid*>(&w);
            EXPECT_NE(dialog, nullptr);
            return dialog ? 1 : 0;
        });
        trigger("M_Grid");
        auto* grid = objects().Count() == 1 ? dynamic_cast<OL_Grid*>(objects().Item(0)) : nullptr;
        EXPECT_NE(grid, nullptr);
        return grid ? grid->SpacingPixels : 0;
    }
    QToolButton& snapButton() { return *editor->findChild<QToolButton*>("SBUT_Snap"); }
    const OL_Line* lastLine()
    {
        return objects().Count() > 0 ? dynamic_cast<const OL_Line*>(objects().Item(objects().Count() - 1)) : nullptr;
    }
};

TEST_F(SnapWindowTest, ALineDrawnNearGridCrossingsEndsOnThem)
{
    const int g = placeGrid();
    ASSERT_GT(g, 8);
    ASSERT_NE(editor->findChild<QToolButton*>("SBUT_Snap"), nullptr);
    EXPECT_FALSE(snapButton().isChecked());  // off until chosen
    snapButton().click();
    ASSERT_TRUE(snapButton().isChecked());

    tool("SpeedButton3");
    drag(QPoint(g + 2, g - 3), QPoint(3 * g - 1, 2 * g + 3));
    const OL_Line* line = lastLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(QPoint(line->X1, line->Y1), QPoint(g, g));
    EXPECT_EQ(QPoint(line->X2, line->Y2), QPoint(3 * g, 2 * g));
    // The mark shows where the cursor snapped.
    ASSERT_TRUE(view().snapMarker().has_value());
    EXPECT_EQ(*view().snapMarker(), QPoint(3 * g, 2 * g));

    // Off again, the same drag keeps its points and the mark goes.
    snapButton().click();
    EXPECT_FALSE(view().snapMarker().has_value());
    drag(QPoint(g + 2, g - 3), QPoint(3 * g - 1, 2 * g + 3));
    line = lastLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(QPoint(line->X1, line->Y1), QPoint(g + 2, g - 3));
    EXPECT_EQ(QPoint(line->X2, line->Y2), QPoint(3 * g - 1, 2 * g + 3));
}

TEST_F(SnapWindowTest, ANewLineStartsOnTheEndOfOneNearby)
{
    snapButton().click();
    tool("SpeedButton3");
    drag(QPoint(40, 40), QPoint(151, 97));
    // Without a grid, 3 pixels off the end is the end; the middle and a
    // rectangle's corner as well.
    drag(QPoint(153, 99), QPoint(250, 200));
    const OL_Line* line = lastLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(QPoint(line->X1, line->Y1), QPoint(151, 97));
    EXPECT_EQ(QPoint(line->X2, line->Y2), QPoint(250, 200));
    drag(QPoint(96, 70), QPoint(300, 60));
    line = lastLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(QPoint(line->X1, line->Y1), QPoint(95, 68));
}

TEST_F(SnapWindowTest, TheReachIsAFewScreenPixelsAtEveryZoom)
{
    const int g = placeGrid();
    ASSERT_GT(g, 8);
    snapButton().click();
    tool("SpeedButton3");
    // Zoomed out to half, 6 plan pixels off is 3 screen pixels: in reach.
    QWheelEvent zoomOut(QPointF(0, 0), view().mapToGlobal(QPointF(0, 0)), QPoint(), QPoint(0, -120),
                        Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view(), &zoomOut);
    ASSERT_EQ(editor->Scroller().ZoomStep(), -1);
    ASSERT_EQ(view().offset(), QPoint(0, 0));
    auto screenAt = [](QPoint plan) { return QPointF(plan.x() / 2.0, plan.y() / 2.0); };
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent e(type, at, view().mapToGlobal(at), b, held, Qt::NoModifier);
        QApplication::sendEvent(&view(), &e);
    };
    send(QEvent::MouseButtonPress, screenAt(QPoint(g + 6, g)), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, screenAt(QPoint(2 * g + g / 2, 2 * g)), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, screenAt(QPoint(2 * g + g / 2, 2 * g)), Qt::LeftButton, Qt::NoButton);
    const OL_Line* line = lastLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->X1, g);
    // Half a grid step is more than 4 screen pixels: out of reach, only y snaps.
    const int x2 = (2 * g + g / 2) / 2 * 2;
    EXPECT_EQ(QPoint(line->X2, line->Y2), QPoint(x2, 2 * g));
}

} // namespace
