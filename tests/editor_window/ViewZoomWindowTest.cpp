// The view's zoom through the editor window: Ctrl+wheel and the View menu,
// and tools that land on the plan pixel under the cursor at every zoom.
#include "EditorWindowSupport.h"

#include "editor/ViewTransform.h"
#include "editor/ui/XScroll.h"

#include <QLineEdit>
#include <QWheelEvent>

#include <cmath>
#include <cstdint>

namespace {

class ViewZoomTest : public EditorWindowTest {
public:
    O_XScroll& scroller() { return editor->Scroller(); }
    // The fresh plan is white, 16 bits a pixel.
    void setPlanPixel(int x, int y, uint16_t value)
    {
        reinterpret_cast<uint16_t*>(editor->PlanBitmap().scanLine(y))[x] = value;
    }

    void wheel(QPointF at, int notches, Qt::KeyboardModifiers mods = Qt::ControlModifier)
    {
        QWheelEvent e(at, view().mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view(), &e);
    }
    // Mouse events at screen points of the view, not plan points: the
    // mapping under test is not used to make them.
    void sendScreen(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent e(type, at, view().mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&view(), &e);
    }
    // Zoom step `step` with the plan's corner at the view's corner: Ctrl+wheel
    // about the view's corner keeps the plan's corner there.
    void zoomAtCorner(int step)
    {
        trigger("M_ZoomActual");
        if (step != 0)
            wheel(QPointF(0, 0), step);
        ASSERT_EQ(scroller().ZoomStep(), step);
        ASSERT_EQ(view().offset(), QPoint(0, 0));
    }
};

TEST_F(ViewZoomTest, ALineDrawnAtEveryZoomLandsOnThePlanPixelsUnderTheCursor)
{
    const auto white = editor->PlanBitmap().pixel(0, 0);
    for (int step = ViewTransform::MinStep; step <= ViewTransform::MaxStep; ++step) {
        SCOPED_TRACE(testing::Message() << "zoom step " << step);
        // Plan points on whole screen pixels at 1/16: multiples of 16; a row of its own per zoom.
        const QPoint from(16, 16 * (step + 6)), to(96, 16 * (step + 6));
        zoomAtCorner(step);
        const double z = std::ldexp(1.0, step);
        // Inside the screen cell of the plan pixel: at 16x, 7 screen pixels in.
        const double inside = step > 0 ? (1 << step) / 2 - 1 : 0;
        auto screen = [&](QPoint p) { return QPointF(p.x() * z + inside, p.y() * z + inside); };
        tool("SpeedButton3");
        sendScreen(QEvent::MouseButtonPress, screen(from), Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            sendScreen(QEvent::MouseMove, screen(from + (to - from) * i / 4), Qt::NoButton, Qt::LeftButton);
        sendScreen(QEvent::MouseButtonRelease, screen(to), Qt::LeftButton, Qt::NoButton);
        ASSERT_EQ(objects().Count(), step - ViewTransform::MinStep + 1);
        const Bitmap& plan = editor->PlanBitmap();
        // The line's own pixels (its last one is not drawn, as at 1 : 1),
        // and nothing beside them.
        for (int x = from.x(); x < to.x(); ++x)
            EXPECT_NE(plan.pixel(x, from.y()), white) << "x " << x;
        for (int x : {from.x() - 1, to.x(), to.x() + 1})
            EXPECT_EQ(plan.pixel(x, from.y()), white) << "x " << x;
        for (int x = from.x() - 2; x <= to.x() + 2; ++x) {
            EXPECT_EQ(plan.pixel(x, from.y() - 1), white) << "x " << x;
            EXPECT_EQ(plan.pixel(x, from.y() + 1), white) << "x " << x;
        }
    }
}

TEST_F(ViewZoomTest, CoordinatesShowThePlanPointAtEveryZoom)
{
    auto* x = editor->ED_X;
    ASSERT_NE(x, nullptr);
    zoomAtCorner(0);
    sendScreen(QEvent::MouseMove, QPointF(48, 64), Qt::NoButton, Qt::NoButton);
    const QString atActual = x->text();
    for (int step : {-4, -2, 2, 4}) {
        zoomAtCorner(step);
        const double z = std::ldexp(1.0, step);
        sendScreen(QEvent::MouseMove, QPointF(48 * z, 64 * z), Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(x->text(), atActual) << "zoom step " << step;
    }
}

TEST_F(ViewZoomTest, ZoomingKeepsThePlanPointUnderTheCursorAndStopsAtTheEnds)
{
    const QPointF cursor(123, 77);
    const QPointF before = view().transform().ToPlanF(cursor);
    wheel(cursor, 2);
    EXPECT_EQ(scroller().ZoomStep(), 2);
    const QPointF after = view().transform().ToPlanF(cursor);
    EXPECT_NEAR(after.x(), before.x(), 0.25);
    EXPECT_NEAR(after.y(), before.y(), 0.25);
    // Without Ctrl the wheel scrolls, at the same zoom.
    wheel(cursor, -1, Qt::NoModifier);
    EXPECT_EQ(scroller().ZoomStep(), 2);
    for (int i = 0; i < 6; ++i)
        trigger("M_ZoomIn");
    EXPECT_EQ(scroller().ZoomStep(), ViewTransform::MaxStep);
    for (int i = 0; i < 12; ++i)
        trigger("M_ZoomOut");
    EXPECT_EQ(scroller().ZoomStep(), ViewTransform::MinStep);
    // The 400 x 300 plan fits the view twice over, not four times.
    trigger("M_ZoomFit");
    const QSize viewSize = view().size();
    EXPECT_LE(400 * view().transform().Zoom(), viewSize.width());
    EXPECT_LE(300 * view().transform().Zoom(), viewSize.height());
    EXPECT_TRUE(800 * view().transform().Zoom() > viewSize.width() ||
                600 * view().transform().Zoom() > viewSize.height());
    trigger("M_ZoomActual");
    EXPECT_EQ(scroller().ZoomStep(), 0);
}

TEST_F(ViewZoomTest, TheViewMenuCarriesTheShortcuts)
{
    const struct {
        const char* name;
        const char* key;
    } items[] = {{"M_ZoomIn", "Ctrl++"}, {"M_ZoomOut", "Ctrl+-"}, {"M_ZoomFit", "Ctrl+0"}, {"M_ZoomActual", "Ctrl+1"}};
    for (const auto& i : items) {
        auto* a = editor->findChild<QAction*>(i.name);
        ASSERT_NE(a, nullptr) << i.name;
        EXPECT_EQ(a->shortcut(), QKeySequence(i.key)) << i.name;
    }
}

TEST_F(ViewZoomTest, ZoomedInThePictureShowsWholePlanPixels)
{
    setPlanPixel(3, 2, 0x0000);
    view().updateWholePlan();
    zoomAtCorner(3);
    const QImage shot = view().grab().toImage();
    // Plan pixel (3, 2) is the 8 x 8 block at (24, 16), with sharp edges.
    for (int y = 16; y < 24; ++y)
        for (int x = 24; x < 32; ++x)
            ASSERT_EQ(shot.pixel(x, y) & 0xFFFFFF, 0u) << x << "," << y;
    EXPECT_EQ(shot.pixel(23, 20) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shot.pixel(32, 20) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shot.pixel(28, 15) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(ViewZoomTest, TheZoomedPictureFollowsChangesAndScrolling)
{
    zoomAtCorner(2);
    (void)view().grab();  // the scaled picture is made
    // A change of the plan shows at once, in the screen cell of its pixel.
    setPlanPixel(20, 10, 0x0000);
    view().updatePlanRect(QRect(20, 10, 1, 1));
    QImage shot = view().grab().toImage();
    EXPECT_EQ(shot.pixel(81, 41) & 0xFFFFFF, 0u);
    EXPECT_EQ(shot.pixel(85, 41) & 0xFFFFFF, 0xFFFFFFu);
    // Scrolled, the same pixel is where the mapping puts it, and nothing is
    // left where it was.
    scroller().ScrollSteps(1, 1);
    const QPoint offset = view().offset();
    ASSERT_NE(offset, QPoint(0, 0));
    shot = view().grab().toImage();
    const QPoint cell = view().transform().ToView(QPoint(20, 10));
    EXPECT_EQ(cell, QPoint(80, 40) - offset);
    if (QRect(QPoint(0, 0), shot.size()).contains(cell)) {
        EXPECT_EQ(shot.pixel(cell + QPoint(1, 1)) & 0xFFFFFF, 0u);
    }
    if (QRect(QPoint(0, 0), shot.size()).contains(QPoint(81, 41)) && !QRect(cell, QSize(4, 4)).contains(81, 41)) {
        EXPECT_EQ(shot.pixel(81, 41) & 0xFFFFFF, 0xFFFFFFu);
    }
}

TEST_F(ViewZoomTest, TheRulerCrossFollowsTheCursorZoomedIn)
{
    zoomAtCorner(3);
    auto* ruler = editor->findChild<QWidget*>("IM_RulerH");
    ASSERT_NE(ruler, nullptr);
    // Plan x 20 is screen x 160 to 167 at 8x; the cross runs through its middle.
    sendScreen(QEvent::MouseMove, QPointF(163, 40), Qt::NoButton, Qt::NoButton);
    QImage shot = ruler->grab().toImage();
    EXPECT_EQ(shot.pixel(164, 2) & 0xFFFFFF, 0u);
    sendScreen(QEvent::MouseMove, QPointF(243, 40), Qt::NoButton, Qt::NoButton);
    shot = ruler->grab().toImage();
    EXPECT_EQ(shot.pixel(244, 2) & 0xFFFFFF, 0u);
    EXPECT_EQ(shot.pixel(164, 2) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(ViewZoomTest, ZoomedOutAThinLineStaysVisible)
{
    for (int x = 0; x < 400; ++x)
        setPlanPixel(x, 101, 0x0000);
    view().updateWholePlan();
    zoomAtCorner(-2);
    const QImage shot = view().grab().toImage();
    // A one-pixel line at 1/4 is a grey screen row, not dropped.
    const QColor c(shot.pixel(50, 25));
    EXPECT_LT(c.red(), 0xF0);
    EXPECT_GT(c.red(), 0x10);
    // Beside the plan, the grey of the outside.
    EXPECT_EQ(QColor(shot.pixel(150, 10)), QColor(0x80, 0x80, 0x80));
}

} // namespace
