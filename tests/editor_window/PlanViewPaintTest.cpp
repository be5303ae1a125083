// The plan view puts the plan's pixels on the screen unchanged in colour,
// whatever the plan's pixel format, and the outside in grey.
#include "editor/ui/PlanView.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// A 256 x 256 plan holding every 16-bit raw value once (or, in other formats,
// a spread of colours).
Bitmap everyValuePlan(int code)
{
    Bitmap plan(256, 256, code);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const uint32_t v = uint32_t(y) << 8 | uint32_t(x);
            if (code == pixfmt::Bits16) {
                const uint16_t raw = uint16_t(v);
                std::memcpy(plan.scanLine(y) + x * 2, &raw, 2);
            } else {
                plan.canvas().setPixel(x, y, v * 0x9E37u & 0xFFFFFF);
            }
        }
    return plan;
}

TEST(PlanViewPaint, ShowsThePlanColoursAsThePainterConvertsThemAndTheOutsideGrey)
{
    for (int code : {pixfmt::Bits16, pixfmt::Bits24, pixfmt::Bits32}) {
        SCOPED_TRACE(code);
        const Bitmap plan = everyValuePlan(code);
        const QImage expected = plan.image().convertToFormat(QImage::Format_RGB32);
        PlanView view;
        view.resize(300, 280);
        view.setBitmap(&plan);
        view.setOffset(QPoint(10, 20));
        QImage screen(view.size(), QImage::Format_ARGB32_Premultiplied);
        screen.fill(Qt::transparent);
        view.render(&screen);
        int wrong = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x) {
                const QPoint at(x + 10, y + 20);
                const QRgb want = expected.rect().contains(at) ? expected.pixel(at) : qRgb(0x80, 0x80, 0x80);
                if (screen.pixel(x, y) != want && ++wrong <= 3)
                    ADD_FAILURE() << "view pixel " << x << "," << y << ": " << std::hex << screen.pixel(x, y)
                                  << " instead of " << want;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// The view painted whole into a fresh image.
QImage shown(PlanView& view)
{
    QImage screen(view.size(), QImage::Format_RGB32);
    screen.fill(Qt::black);
    view.render(&screen);
    return screen;
}

// What a view that never painted before shows at this zoom and offset.
QImage freshView(const Bitmap& plan, QSize size, int step, QPoint offset)
{
    PlanView view;
    view.resize(size);
    view.setBitmap(&plan);
    view.setView(step, offset);
    return shown(view);
}

TEST(PlanViewPaint, ZoomedOutScrolledAndChangedItShowsWhatAFreshViewShows)
{
    for (int code : {pixfmt::Bits16, pixfmt::Bits24}) {
        SCOPED_TRACE(code);
        // Lines of one pixel in a plan much larger than the view.
        Bitmap plan(1800, 1400, code);
        plan.canvas().setBrushColour(colour::White);
        plan.canvas().fillRect(QRect(0, 0, 1800, 1400));
        for (int i = 0; i < 60; ++i) {
            plan.canvas().setPenColour(Colour(0x102030u * uint32_t(i + 1) & 0xFFFFFF));
            plan.canvas().moveTo(i * 29 % 1800, 0);
            plan.canvas().lineTo(1799 - i * 31 % 1800, 1399);
        }
        const QSize size(260, 180);
        for (int step : {-1, -2, -4}) {
            SCOPED_TRACE(step);
            PlanView view;
            view.resize(size);
            view.setBitmap(&plan);
            view.setView(step, QPoint(0, 0));
            (void)shown(view);
            // Scrolled in steps, the picture is the fresh view's at each place.
            for (const QPoint offset : {QPoint(37, 0), QPoint(37, 51), QPoint(5, 20), QPoint(0, 0)}) {
                view.setOffset(offset);
                EXPECT_EQ(shown(view), freshView(plan, size, step, offset))
                    << "offset " << offset.x() << "," << offset.y();
            }
            // A change of the plan shows once reported.
            plan.canvas().setBrushColour(0x0000C0);
            plan.canvas().fillRect(QRect(40, 30, 60, 50));
            view.updatePlanRect(QRect(40, 30, 60, 50));
            EXPECT_EQ(shown(view), freshView(plan, size, step, QPoint(0, 0)));
            // And one made while the view showed another zoom.
            view.setView(0, QPoint(0, 0));
            (void)shown(view);
            plan.canvas().setBrushColour(0xC00000);
            plan.canvas().fillRect(QRect(10, 10, 20, 20));
            view.updatePlanRect(QRect(10, 10, 20, 20));
            view.setView(step, QPoint(0, 0));
            EXPECT_EQ(shown(view), freshView(plan, size, step, QPoint(0, 0)));
        }
    }
}

} // namespace
