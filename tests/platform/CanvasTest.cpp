/*
 * Drives a bitmap's canvas with lines, shapes, text, fills and copies and checks the exact pixels
 * that result, in many tests once for each pixel format in kCodes. Expectations come in two kinds:
 * pixels probed or counted by colour on a white bitmap, and whole images compared before and after
 * drawing over noise. The canvas belongs to its bitmap and keeps pen, brush, clip and pen position
 * between calls, so the order of calls within a test matters, while each test makes its own
 * bitmaps. Two rules recur: a line leaves out its end point, and a box leaves out its right column
 * and bottom row.
 */
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "support/TestPixels.h"

#include <QRandomGenerator>
#include <cstring>
#include <functional>
#include <limits>
#include <gtest/gtest.h>

#include <climits>

namespace {

// A bitmap covered with random pixels, so that every bit of every channel is
// exercised by the pen modes.
Bitmap noisy(int w, int h, int code, quint32 seed = 7)
{
    Bitmap b(w, h, code);
    // The fixed seed makes the noise repeatable: a failure shows the same pixels on the next run,
    // and callers pass another seed to get other noise.
    QRandomGenerator rng(seed);
    int bytes = b.bytesPerPixel();
    for (int y = 0; y < h; ++y) {
        uchar* row = b.scanLine(y);
        for (int x = 0; x < w; ++x) {
            // A full 32-bit value is drawn for every format; the write below stores only as many
            // bytes of it as the format has per pixel.
            uint32_t v = rng.generate();
            if (code == pixfmt::Bits32)
                v |= 0xFF;  // the fourth byte is always opaque
            rawpixel::write(row, x, bytes, v);
        }
    }
    return b;
}

// A deep copy, so drawing on the bitmap afterwards cannot change the picture it is later compared
// with.
QImage snapshot(const Bitmap& b) { return b.image().copy(); }

// Counts exact matches after each pixel is turned back into a colour, so one count serves every
// format. In 16 bits a colour survives that trip only if 5-6-5 can hold it, which is why the
// counted colours have channels of 00 or FF.
int countColour(Bitmap& b, Colour c)
{
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            n += b.canvas().pixel(x, y) == c;
    return n;
}

} // namespace

TEST(Canvas, LinesLeaveOutTheirEndPoint)
{
    for (int code : kCodes) {
        Bitmap b(20, 20, code);
        Canvas& c = b.canvas();
        c.moveTo(2, 5);
        c.lineTo(10, 5);
        for (int x = 2; x < 10; ++x)
            EXPECT_EQ(c.pixel(x, 5), colour::Black) << code << " x=" << x;
        // Must be checked before the next lineTo, which starts at this very pixel and turns it
        // black.
        EXPECT_EQ(c.pixel(10, 5), colour::White) << code;
        EXPECT_EQ(c.pixel(1, 5), colour::White) << code;
        EXPECT_EQ(c.penPos(), QPoint(10, 5));
        c.lineTo(10, 15);
        EXPECT_EQ(c.pixel(10, 14), colour::Black);
        EXPECT_EQ(c.pixel(10, 15), colour::White);
        // Eight pixels across (x 2 to 9) and ten down (y 5 to 14). The corner at (10, 5) belongs
        // to the second line alone, so it is counted once.
        EXPECT_EQ(countColour(b, colour::Black), 18) << code;
    }
}

TEST(Canvas, LinesInEveryDirectionKeepTheirStartAndLeaveOutTheirEnd)
{
    // Connected segments of an outline rely on this: each one starts where
    // the last one left off.
    const QPoint centre(20, 20);
    // Both axes both ways, the four diagonals, then shallow and steep slopes, so each sign and
    // each choice of longer axis is met.
    const QPoint ends[] = {{30, 20}, {10, 20}, {20, 30}, {20, 10}, {30, 30}, {10, 10},
                           {30, 10}, {10, 30}, {35, 24}, {5, 17}, {23, 4}, {18, 37}};
    for (int code : kCodes)
        for (QPoint end : ends) {
            Bitmap b(41, 41, code);
            Canvas& c = b.canvas();
            c.moveTo(centre.x(), centre.y());
            c.lineTo(end.x(), end.y());
            // A thin line has one pixel per step along its longer axis, and the missing end point
            // offsets the start pixel. To (35, 24) the distances are 15 and 4, so 15 pixels are
            // black; to (23, 4) they are 3 and 16, so 16.
            const int steps = std::max(std::abs(end.x() - centre.x()), std::abs(end.y() - centre.y()));
            EXPECT_EQ(c.pixel(centre.x(), centre.y()), colour::Black) << code << " to " << end.x() << "," << end.y();
            EXPECT_EQ(c.pixel(end.x(), end.y()), colour::White) << code << " to " << end.x() << "," << end.y();
            EXPECT_EQ(countColour(b, colour::Black), steps) << code << " to " << end.x() << "," << end.y();
        }
}

// The pattern is counted from the start point, not from the left edge: x 50, 49 and 48 are black,
// 47 to 45 stay white, and 44 is black again. The loop stops before x 0 because the end point is
// left out.
TEST(Canvas, DashedLinesStartTheirPatternAtTheStartPoint)
{
    Bitmap b(60, 3, pixfmt::Bits32);
    Canvas& c = b.canvas();
    Pen p;
    p.style = uint8_t(PenStyle::Dot);
    c.setPen(p);
    c.moveTo(50, 1);
    c.lineTo(0, 1);
    // Dots of three pixels from the start, going left.
    for (int x = 50; x > 0; --x)
        EXPECT_EQ(c.pixel(x, 1) == colour::Black, ((50 - x) % 6) < 3) << x;
}

// The line is 4,000,000,000 pixels long, more than a 32-bit int can hold, so its length must be
// computed wider and the drawing cut to the bitmap. What remains is exactly one row of 30 pixels.
TEST(Canvas, AHugeLineOnlyTouchesTheBitmap)
{
    Bitmap b(30, 30, pixfmt::Bits32);
    Canvas& c = b.canvas();
    c.moveTo(-2000000000, 15);
    c.lineTo(2000000000, 15);
    EXPECT_EQ(countColour(b, colour::Black), 30);
}

TEST(Canvas, ShapesSpanningTheWholeCoordinateRangeDoNotOverflow)
{
    Bitmap b(30, 30, pixfmt::Bits32);
    Canvas& c = b.canvas();
    Brush green;
    green.colour = 0x00FF00;
    c.setBrush(green);
    c.rectangle(-2000000000, -2000000000, 2000000000, 2000000000);
    EXPECT_EQ(c.pixel(15, 15), Colour(0x00FF00));
    // The left and right sides are given in reverse here. For this ellipse and the arc after it no
    // pixel is checked; the calls have only to finish, and the sanitizer build reports an overflow
    // in them.
    c.ellipse(2000000000, 5, -2000000000, 25);
    c.arc(-2100000000, -2100000000, 2100000000, 2100000000, 0, 0, 10, 10);
}

// Corners at one end of the int range: the centre and radii of an arc are
// sums and differences that overflow 32 bits (the sanitizer build reports
// any), and a figure far outside the bitmap leaves every pixel as it was.
TEST(Canvas, ArcsWithCornersAtTheEndOfTheRangeLeaveADistantBitmapAlone)
{
    const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    Bitmap b = noisy(30, 30, pixfmt::Bits32);
    const QImage before = snapshot(b);
    Canvas& c = b.canvas();
    Brush green;
    green.colour = 0x00FF00;
    c.setBrush(green);
    // With corners at lo and -1 even the sum for the centre, -2147483649, is one below the int
    // range.
    c.arc(lo, lo, -1, -1, lo, 0, 0, lo);
    c.pie(lo, 0, -1, 20, 0, 0, lo, 20);
    // Here the sum passes the other end: 1073741824 + 2147483647 is 3221225471.
    c.chord(1 << 30, 1 << 30, hi, hi, hi, 0, 0, hi);
    // Boxes of no width or one pixel at the very end: their last pixel is
    // one before the first.
    for (const int end : {lo, hi}) {
        // One step inwards from the end, since a step outwards would itself overflow in the test.
        const int next = end == lo ? end + 1 : end - 1;
        c.arc(end, end, end, end, 0, 0, 1, 1);
        c.arc(end, end, next, next, 0, 0, 1, 1);
        c.arc(end, 0, next, 40, 0, 0, 1, 1);
        c.pie(0, end, 40, next, 0, 0, 1, 1);
        c.chord(end, end, next, end + (end == lo ? 9 : -9), 0, 0, 1, 1);
        c.ellipse(end, end, next, end);
        c.ellipse(end, end, next, next);
        c.rectangle(end, end, end, next);
        c.rectangle(end, end, next, next);
    }
    EXPECT_EQ(snapshot(b), before);
}

TEST(Canvas, PenModesCombineRawValuesInEveryFormat)
{
    // A colour with mixed bits in each channel, so that the sixteen modes give differing results
    // over the noise; plain black or white would make several of them look alike.
    const Colour penColour = 0x3A9C51;
    for (int code : kCodes)
        for (int mode = 0; mode < 16; ++mode) {
            Bitmap b = noisy(40, 3, code, quint32(mode + 1));
            QImage before = snapshot(b);
            Canvas& c = b.canvas();
            Pen p;
            p.colour = penColour;
            p.mode = uint8_t(mode);
            c.setPen(p);
            c.moveTo(0, 1);
            // The end lies one past the last column, so with the end point left out the whole row,
            // x 0 to 39, is drawn.
            c.lineTo(40, 1);
            int bytes = b.bytesPerPixel();
            // The expected value is worked out on stored values, not on colours. In 8 bits that
            // means palette indices: white is index 255, and a mode combines the pen's index with
            // the index already there.
            uint32_t src = rawpixel::fromColour(penColour, code);
            for (int x = 0; x < 40; ++x) {
                uint32_t d = rawpixel::read(before.constScanLine(1), x, bytes);
                ASSERT_EQ(rawpixel::read(b.constScanLine(1), x, bytes), rawpixel::combine(mode, src, d, code))
                    << "format " << code << " mode " << mode << " x " << x;
                // Rows above and below untouched.
                ASSERT_EQ(rawpixel::read(b.constScanLine(0), x, bytes), rawpixel::read(before.constScanLine(0), x, bytes));
                ASSERT_EQ(rawpixel::read(b.constScanLine(2), x, bytes), rawpixel::read(before.constScanLine(2), x, bytes));
            }
        }
}

// Rubber-band drawing depends on this: d ^ s ^ s is d again, and the inverted form cancels
// likewise. It holds only if outline and fill both go through the pen mode and the second run
// touches exactly the same pixels, so the figures are tried with clear, solid and patterned
// brushes.
TEST(Canvas, NotXorAndXorTwiceRestoreThePixels)
{
    using Figure = std::function<void(Canvas&)>;
    const std::pair<const char*, Figure> figures[] = {
        {"line", [](Canvas& c) { c.moveTo(3, 4); c.lineTo(57, 33); }},
        {"polyline", [](Canvas& c) { c.polyline({{2, 2}, {50, 10}, {10, 30}, {55, 38}, {2, 2}}); }},
        {"rectangle", [](Canvas& c) { c.rectangle(5, 5, 45, 30); }},
        {"ellipse", [](Canvas& c) { c.ellipse(4, 3, 50, 35); }},
        {"wide line", [](Canvas& c) { c.setPenWidth(5); c.moveTo(5, 35); c.lineTo(55, 5); }},
        {"dotted rectangle", [](Canvas& c) { c.setPenStyle(PenStyle::Dot); c.rectangle(1, 1, 58, 38); }},
        {"arc", [](Canvas& c) { c.arc(5, 5, 50, 35, 50, 5, 5, 35); }},
        {"polygon", [](Canvas& c) { c.polygon({{5, 5}, {50, 20}, {20, 35}}); }},
    };
    for (int code : kCodes)
        for (PenMode mode : {PenMode::NotXor, PenMode::Xor})
            for (const auto& [name, figure] : figures)
                for (BrushStyle bs : {BrushStyle::Clear, BrushStyle::Solid, BrushStyle::Cross}) {
                    Bitmap b = noisy(60, 40, code);
                    QImage before = snapshot(b);
                    Canvas& c = b.canvas();
                    c.setPenColour(0x2040F0);
                    c.setPenMode(mode);
                    c.setBrushColour(0x10E030);
                    c.setBrushStyle(bs);
                    // The wide line and the dotted rectangle change width or style themselves, so
                    // both are set before each run to start the two from the same pen.
                    c.setPenWidth(1);
                    c.setPenStyle(PenStyle::Solid);
                    figure(c);
                    // Without this a figure that drew nothing would pass the restore check below.
                    EXPECT_NE(snapshot(b), before) << name;
                    c.setPenWidth(1);
                    c.setPenStyle(PenStyle::Solid);
                    figure(c);
                    EXPECT_EQ(snapshot(b), before)
                        << name << " format " << code << " mode " << int(mode) << " brush " << int(bs);
                }
}

// The box from (2, 3) to (8, 10) covers x 2 to 7 and y 3 to 9, which is 6 by 7 pixels. The outline
// takes two rows of 6 and two columns of 5 between them, 22 in all, and the brush gets the 4 by 5
// inside; together they make 42.
TEST(Canvas, RectangleCoversLeftToRightMinusOne)
{
    for (int code : kCodes) {
        Bitmap b(20, 20, code);
        Canvas& c = b.canvas();
        c.setBrushColour(0x0000FF);
        c.rectangle(2, 3, 8, 10);
        EXPECT_EQ(c.pixel(2, 3), colour::Black) << code;
        EXPECT_EQ(c.pixel(7, 9), colour::Black) << code;
        EXPECT_EQ(c.pixel(7, 3), colour::Black) << code;
        EXPECT_EQ(c.pixel(8, 5), colour::White) << code;
        EXPECT_EQ(c.pixel(5, 10), colour::White) << code;
        EXPECT_EQ(c.pixel(1, 5), colour::White) << code;
        EXPECT_EQ(c.pixel(4, 6), 0x0000FFu) << code;
        EXPECT_EQ(countColour(b, colour::Black), 2 * 6 + 2 * 5) << code;
        EXPECT_EQ(countColour(b, 0x0000FF), 4 * 5) << code;
    }
}

TEST(Canvas, EllipseStaysInsideItsBox)
{
    Bitmap b(40, 40, pixfmt::Bits24);
    Canvas& c = b.canvas();
    c.setBrushColour(0x00FF00);
    c.ellipse(10, 5, 30, 25);
    EXPECT_EQ(c.pixel(20, 15), 0x00FF00u);
    EXPECT_EQ(c.pixel(10, 5), colour::White);  // corner of the box
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            if (x < 10 || x >= 30 || y < 5 || y >= 25) {
                ASSERT_EQ(c.pixel(x, y), colour::White) << x << "," << y;
            }
        }
    }
    // A loose lower bound, twice the side of the 20-pixel box: it proves there is an outline
    // without fixing which pixels a curve must take.
    EXPECT_GT(countColour(b, colour::Black), 40);
}

TEST(Canvas, ClearPenAndNopDrawNothingUnknownModeDrawsAsCopy)
{
    Bitmap b(20, 20, pixfmt::Bits32);
    Canvas& c = b.canvas();
    QImage before = snapshot(b);
    c.setPenStyle(PenStyle::Clear);
    c.moveTo(0, 0);
    c.lineTo(19, 19);
    // The pen has to be visible again here, or the next line would stay away because of its style
    // and prove nothing about Nop.
    c.setPenStyle(PenStyle::Solid);
    c.setPenMode(PenMode::Nop);
    c.lineTo(0, 19);
    EXPECT_EQ(snapshot(b), before);
    Pen p;
    // Both numbers name no known mode or style. They are written to the fields directly, and the
    // line must still come out solid and black.
    p.mode = 77;
    p.style = 200;
    c.setPen(p);
    c.moveTo(0, 2);
    c.lineTo(5, 2);
    EXPECT_EQ(c.pixel(3, 2), colour::Black);
    EXPECT_EQ(c.pen().mode, 77);  // the stored value is kept
}

TEST(Canvas, TextIsDrawnAndMeasured)
{
    for (int code : kCodes) {
        Bitmap b(200, 60, code);
        Canvas& c = b.canvas();
        Font f;
        f.name = "DejaVu Sans";
        f.setSize(12);
        f.colour = 0x0000FF;
        c.setFont(f);
        // With a clear brush only the glyphs are painted, so every pixel that is not white must be
        // part of the text.
        c.setBrushStyle(BrushStyle::Clear);
        QSize one = c.textExtent("W");
        QSize many = c.textExtent("WWWW");
        EXPECT_GT(one.width(), 0);
        EXPECT_GT(one.height(), 10);
        // Four letters are held to more than three widths rather than exactly four, which leaves
        // room for rounding and spacing between letters.
        EXPECT_GT(many.width(), 3 * one.width());
        EXPECT_EQ(many.height(), one.height());
        c.textOut(10, 10, "Hortiplan");
        int red = countColour(b, 0x0000FF);
        EXPECT_GT(red, 20) << code;
        // Nothing outside the measured box.
        QSize ext = c.textExtent("Hortiplan");
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (c.pixel(x, y) != colour::White) {
                    // One pixel of overhang is allowed at the left and one at the right, as glyph
                    // edges may reach past the advance width; above and below none is allowed.
                    ASSERT_GE(x, 9) << code;
                    ASSERT_LE(x, 10 + ext.width() + 1) << code;
                    ASSERT_GE(y, 10) << code;
                    ASSERT_LT(y, 10 + ext.height()) << code;
                }
            }
        }
        // An opaque brush paints the box behind the text.
        c.setBrushStyle(BrushStyle::Solid);
        c.setBrushColour(0x00FF00);
        c.textOut(10, 30, "ab");
        EXPECT_EQ(c.pixel(10, 30), 0x00FF00u) << code;
    }
    Font f;
    f.setSize(10);
    // The two conversions agree with 96 dots per inch: 10 points are 10 * 96 / 72 = 13.3, kept as
    // -13, and a height of -16 gives 16 * 72 / 96 = 12 points.
    EXPECT_EQ(f.height, -13);
    f.setHeight(-16);
    EXPECT_EQ(f.size, 12);
}

TEST(Canvas, ClipRectangleLimitsDrawing)
{
    for (int code : kCodes) {
        Bitmap b(30, 30, code);
        Canvas& c = b.canvas();
        // Covers x and y from 10 to 14. Every drawing call below reaches beyond it, while reading
        // pixels is not limited, so the loop can look at the rest of the bitmap.
        c.setClipRect(QRect(10, 10, 5, 5));
        c.setBrushColour(0x000000);
        c.rectangle(0, 0, 30, 30);
        c.setPenMode(PenMode::NotXor);
        c.moveTo(0, 12);
        c.lineTo(30, 12);
        c.setPixel(1, 1, 0xFF0000);
        // The not-xor line has just turned row 12 inside the clip from black back to white, so the
        // check at (12, 12) shows that this fill painted there.
        c.fillRect(QRect(0, 0, 30, 30));
        EXPECT_EQ(c.clipBox(), QRect(10, 10, 5, 5));
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                if (!QRect(10, 10, 5, 5).contains(x, y)) {
                    ASSERT_EQ(c.pixel(x, y), colour::White) << code << " " << x << "," << y;
                }
            }
        }
        EXPECT_NE(c.pixel(12, 12), colour::White);
        c.clearClip();
        EXPECT_EQ(c.clipBox(), QRect(0, 0, 30, 30));
        c.setPenMode(PenMode::Copy);
        c.moveTo(0, 0);
        c.lineTo(5, 0);
        EXPECT_EQ(c.pixel(2, 0), colour::Black);
    }
}

TEST(Canvas, FloodFillBorderAndSurface)
{
    for (int code : kCodes) {
        Bitmap b(30, 30, code);
        Canvas& c = b.canvas();
        c.setPenColour(0x0000FF);
        // Keeps the inside of the rectangle white, so the fill that follows has an area to take;
        // the brush must be solid again before filling.
        c.setBrushStyle(BrushStyle::Clear);
        c.rectangle(5, 5, 20, 20);
        c.setPixel(10, 10, 0x00FF00);  // an island of another colour inside
        c.setBrushStyle(BrushStyle::Solid);
        c.setBrushColour(0xFF0000);
        c.floodFill(12, 12, 0x0000FF, FillStyle::Border);
        EXPECT_EQ(c.pixel(6, 6), 0xFF0000u) << code;
        EXPECT_EQ(c.pixel(10, 10), 0xFF0000u) << code;  // border fill takes every other colour
        EXPECT_EQ(c.pixel(5, 5), 0x0000FFu);
        EXPECT_EQ(c.pixel(2, 2), colour::White);
        // The outline covers 5 to 19 both ways, so the inside is 13 by 13, the green island
        // included.
        EXPECT_EQ(countColour(b, 0xFF0000), 13 * 13) << code;
        // Surface: only the connected white outside.
        c.setBrushColour(0x00FF00);
        // The fill colour is the island's own green. The exact count of 900 - 225 = 675 therefore
        // also shows that the island was painted over earlier.
        c.floodFill(0, 0, colour::White, FillStyle::Surface);
        EXPECT_EQ(countColour(b, 0x00FF00), 30 * 30 - 15 * 15) << code;
        EXPECT_EQ(countColour(b, 0xFF0000), 13 * 13) << code;
    }
}

TEST(Canvas, FloodFillOfALargeWindingAreaDoesNotRecurse)
{
    // A serpentine corridor one pixel wide across a 3000 x 2000 plan: a fill
    // that recursed per pixel or per span would exhaust the stack.
    const int w = 3000, h = 2000;
    Bitmap b(w, h, pixfmt::Bits24);
    Canvas& c = b.canvas();
    // Walls stand on the odd rows, each with a gap of one pixel: rows 1, 5, 9 leave x 2999 open
    // and rows 3, 7, 11 leave x 0 open. The even rows between them join into one path that turns
    // at alternate ends.
    for (int y = 1; y < h; y += 2) {
        c.moveTo(y % 4 == 1 ? 0 : 1, y);
        c.lineTo(y % 4 == 1 ? w - 1 : w, y);
    }
    c.setBrushColour(0x0000FF);
    c.floodFill(0, 0, colour::Black, FillStyle::Border);
    // The right end of the last even row, reached only after passing every gap before it.
    EXPECT_EQ(c.pixel(w - 1, h - 2), 0x0000FFu);
    EXPECT_EQ(c.pixel(0, h - 1 - (h % 2 == 0 ? 0 : 1)), c.pixel(0, h - 1));
    int64_t black = 0, filled = 0;
    for (int y = 0; y < h; ++y) {
        const uchar* row = b.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            // In 24 bits the raw value is the colour value, so rows can be read without going
            // through the canvas.
            uint32_t v = rawpixel::read(row, x, 3);
            black += v == 0;
            filled += v == 0x0000FF;
        }
    }
    // Each pixel is either wall or filled; a single white one left over would mean the fill
    // stopped early.
    EXPECT_EQ(black + filled, int64_t(w) * h);
}

TEST(Canvas, CopyAndStretchDraw)
{
    for (int code : kCodes) {
        Bitmap src(2, 2, pixfmt::Bits24);
        src.canvas().setPixel(0, 0, 0x0000FF);
        src.canvas().setPixel(1, 1, 0xFF0000);
        Bitmap b(10, 10, code);
        Canvas& c = b.canvas();
        // Doubling the size turns each source pixel into a block of 2 by 2 with no blending: red
        // fills (2, 2) to (3, 3), blue (4, 4) to (5, 5), and the other two blocks stay white.
        c.stretchDraw(QRect(2, 2, 4, 4), src);
        EXPECT_EQ(c.pixel(2, 2), 0x0000FFu) << code;
        EXPECT_EQ(c.pixel(3, 3), 0x0000FFu) << code;
        EXPECT_EQ(c.pixel(4, 4), 0xFF0000u) << code;
        EXPECT_EQ(c.pixel(5, 5), 0xFF0000u) << code;
        EXPECT_EQ(c.pixel(4, 2), colour::White) << code;
        EXPECT_EQ(c.pixel(6, 6), colour::White) << code;
        c.draw(0, 8, src);
        EXPECT_EQ(c.pixel(0, 8), 0x0000FFu);
        // Within the same bitmap, overlapping.
        c.copyRect(QRect(3, 2, 4, 4), b, QRect(2, 2, 4, 4));
        EXPECT_EQ(c.pixel(3, 2), 0x0000FFu) << code;
        EXPECT_EQ(c.pixel(6, 5), 0xFF0000u) << code;
        // Source-invert twice restores.
        QImage before = snapshot(b);
        // Xor on the stored values, so the same picture drawn twice cancels out, as with the pen
        // modes.
        c.setCopyMode(CopyMode::SrcInvert);
        c.stretchDraw(QRect(0, 0, 10, 10), src);
        EXPECT_NE(snapshot(b), before);
        c.stretchDraw(QRect(0, 0, 10, 10), src);
        EXPECT_EQ(snapshot(b), before) << code;
    }
}

// The frame is removed by drawing it again, so it must invert the same pixels both times, whatever
// lies under it.
TEST(Canvas, FocusRectangleTwiceRestores)
{
    for (int code : kCodes) {
        Bitmap b = noisy(30, 20, code);
        QImage before = snapshot(b);
        b.canvas().drawFocusRect(QRect(3, 3, 20, 10));
        EXPECT_NE(snapshot(b), before);
        b.canvas().drawFocusRect(QRect(3, 3, 20, 10));
        EXPECT_EQ(snapshot(b), before) << code;
    }
}

TEST(Canvas, AFocusRectangleReachingTheEndsOfTheCoordinatesInvertsOnlyWhatIsOnTheBitmap)
{
    for (int code : kCodes) {
        SCOPED_TRACE(code);
        // As a damaged file's object may make it: the same pixels as the
        // rectangle cut a little beyond the bitmap, and no endless walk.
        Bitmap huge = noisy(30, 20, code);
        Bitmap cut = huge;
        // The corners are inclusive, so the width would be 4147483647, beyond an int. The left and
        // right sides fall outside the 30 columns in both rectangles, leaving only parts of rows 4
        // and 12 to compare.
        huge.canvas().drawFocusRect(QRect(QPoint(-2000000000, 4), QPoint(INT_MAX - 1, 12)));
        cut.canvas().drawFocusRect(QRect(QPoint(-4, 4), QPoint(35, 12)));
        EXPECT_EQ(snapshot(huge), snapshot(cut));
        // The same with the height: only columns 5 and 9 cross the bitmap, on top of the rows
        // inverted before.
        huge.canvas().drawFocusRect(QRect(QPoint(5, -2000000000), QPoint(9, INT_MAX - 1)));
        cut.canvas().drawFocusRect(QRect(QPoint(5, -3), QPoint(9, 25)));
        EXPECT_EQ(snapshot(huge), snapshot(cut));
    }
}

TEST(Canvas, PixelsOutsideTheBitmapAreIgnored)
{
    Bitmap b(4, 4, pixfmt::Bits8);
    Canvas& c = b.canvas();
    c.setPixel(-1, 0, 0);
    c.setPixel(4, 4, 0);
    // Reading outside gives 0, which is also black, so a caller cannot tell the two apart by the
    // value.
    EXPECT_EQ(c.pixel(-1, 2), 0u);
    EXPECT_EQ(c.pixel(2, 7), 0u);
    c.floodFill(9, 9, 0, FillStyle::Border);
    c.moveTo(-100, -100);
    c.lineTo(100, 100);
    EXPECT_EQ(c.pixel(2, 2), colour::Black);
    // A bitmap without pixels still hands out a canvas, and drawing on it must do nothing rather
    // than fail.
    Bitmap empty;
    empty.canvas().rectangle(0, 0, 10, 10);
    empty.canvas().textOut(0, 0, "x");
    EXPECT_TRUE(empty.isEmpty());
}

TEST(Canvas, SegmentsInOneGoAreTheLinesDrawnOneByOne)
{
    // Lines in every direction, crossing each other, partly outside the
    // bitmap, of no length and huge; thin and wide pens, solid and dashed,
    // copy and not-xor, with and without a clip.
    QVector<QLine> segments = {{10, 10, 60, 12}, {60, 12, 5, 70}, {5, 70, 5, 70}, {30, 5, 31, 90},
                               {-20, 40, 90, 41}, {70, 70, 20, 20}, {0, 0, INT32_MAX, INT32_MAX / 2},
                               {79, 0, 0, 59}};
    QRandomGenerator rng(3);
    // The upper bounds are exclusive, so ends fall up to ten pixels outside the 80 by 60 bitmap on
    // each side. The fixed seed gives the same lines each run.
    for (int i = 0; i < 40; ++i)
        segments.append(QLine(rng.bounded(-10, 90), rng.bounded(-10, 70), rng.bounded(-10, 90), rng.bounded(-10, 70)));
    struct Case {
        int width;
        PenStyle style;
        PenMode mode;
        bool clip;
    };
    const Case cases[] = {
        {1, PenStyle::Solid, PenMode::Copy, false}, {1, PenStyle::Dash, PenMode::Copy, false},
        {1, PenStyle::DashDotDot, PenMode::Copy, true}, {1, PenStyle::Solid, PenMode::Copy, true},
        {0, PenStyle::Dot, PenMode::Copy, false}, {3, PenStyle::Solid, PenMode::Copy, false},
        {1, PenStyle::Solid, PenMode::NotXor, false}, {2, PenStyle::Solid, PenMode::Xor, true},
    };
    for (int code : kCodes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "format " << code << ", width " << c.width << ", style "
                                            << int(c.style) << ", mode " << int(c.mode));
            Bitmap one = noisy(80, 60, code);
            // Copied before any drawing, so both bitmaps start from the same noise and a
            // difference can only come from the way the lines are drawn.
            Bitmap all = one;
            for (Bitmap* b : {&one, &all}) {
                Pen p;
                p.colour = 0x3366CC;
                p.width = c.width;
                p.setStyle(c.style);
                p.setMode(c.mode);
                b->canvas().setPen(p);
                if (c.clip)
                    b->canvas().setClipRect(QRect(QPoint(15, 8), QPoint(64, 50)));
            }
            // Each segment starts afresh, dash pattern included. In the xor modes a pixel where
            // two segments cross is combined twice, so a batch drawn as one merged shape would
            // differ there.
            for (const QLine& l : segments) {
                one.canvas().moveTo(l.x1(), l.y1());
                one.canvas().lineTo(l.x2(), l.y2());
            }
            all.canvas().lines(segments);
            // The pen must end where the last separate lineTo would have left it.
            EXPECT_EQ(all.canvas().penPos(), segments.last().p2());
            int differing = 0;
            // Counts differing rows, so a failure tells how much of the picture is wrong with one
            // message instead of one for each pixel.
            for (int y = 0; y < 60; ++y)
                differing += std::memcmp(one.constScanLine(y), all.constScanLine(y), size_t(80 * one.bytesPerPixel())) != 0;
            EXPECT_EQ(differing, 0);
        }
    }
}
