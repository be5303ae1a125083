// The plan view puts the plan's pixels on the screen unchanged in colour,
// whatever the plan's pixel format, and the outside in grey.
#include "editor/ui/PlanView.h"
#include "platform/Bitmap.h"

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

} // namespace
