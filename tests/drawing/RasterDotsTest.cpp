/*
 * Checks the drawing items that keep a list of dots or stamps: spray, blend, zoom and the erasers.
 * Spray, blend and the erasers paint on the plan while they record, starting with a Start call and
 * going on with one call per pointer step; zoom only records. Draw later replays the record on
 * another bitmap, which for spray and the erasers must match the live result pixel for pixel.
 * Saved items are read back and saved again, and the bytes must agree. Spray and blend scatter
 * their dots at random, so those tests seed the generator first to be repeatable.
 */
#include "ItemTestSupport.h"

#include "drawing/items/Dots.h"
#include "drawing/items/Erase.h"
#include "drawing/items/RasterSupport.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"
#include "support/TestPixels.h"

#include <gtest/gtest.h>

#include <vector>

using namespace itemtest;

namespace {

// Notes the calls and paints nothing, so the bitmap under test holds only what the item itself
// painted and can be compared with a replay.
class RecordingCursor : public SquareCursor {
public:
    void Show(Bitmap&, int x, int y, int half) override { calls.push_back({x, y, half}); }
    void Hide(Bitmap&) override { ++hides; }
    struct Call {
        int x, y, half;
    };
    std::vector<Call> calls;
    int hides = 0;
};

// The smallest rectangle holding the dots.
QRect dotBox(int count, const recorded::Column& xs, const recorded::Column& ys)
{
    // Starts as a null rectangle, which a union ignores, so the origin doesn't slip into the box.
    // With no dots the result stays null.
    QRect r;
    for (int i = 0; i < count; ++i)
        r |= QRect(xs[size_t(i)], ys[size_t(i)], 1, 1);
    return r;
}

} // namespace

// ---------------------------------------------------------------------------
// Spray

TEST(Spray, DotsFallInTheSquareAroundThePointerAndRenderAsSprayed)
{
    for (int code : kCodes) {
        SCOPED_TRACE(code);
        prng::Seed(7);
        Bitmap bmp(200, 200, code);
        RecordingCursor cursor;
        OL_Spray s;
        s.Cursor = &cursor;
        EXPECT_EQ(s.KindName, QStringLiteral("Spray"));
        // The pen comes in as Xor but must be kept as Copy. Under Xor a second hit on a pixel
        // would undo the first, and 1020 dots on 256 positions are bound to repeat.
        s.StartSpray(bmp, pen(Red, 4, PenMode::Xor), 100, 100);
        EXPECT_EQ(s.SprayPen.penMode(), PenMode::Copy);
        EXPECT_EQ(s.DotCount, 20);
        EXPECT_TRUE(QRect(QPoint(92, 92), QPoint(107, 107)).contains(dotBox(s.DotCount, s.DotX, s.DotY)));
        for (int n = 0; n < 50; ++n)
            s.SprayTo(bmp, 100, 100);
        // Over many steps the square is covered to its edges.
        EXPECT_EQ(dotBox(s.DotCount, s.DotX, s.DotY), QRect(QPoint(92, 92), QPoint(107, 107)));
        // The start sprays one burst of 20 and each of the 50 steps another: 51 x 20 = 1020.
        EXPECT_EQ(s.DotCount, 51 * 20);
        // The bounds reach 2 pixels beyond the dots on each side: 92 to 107 becomes 90 to 109.
        EXPECT_EQ(s.Bounds(), QRect(QPoint(90, 90), QPoint(109, 109)));
        ASSERT_EQ(cursor.calls.size(), 51u);
        EXPECT_EQ(cursor.calls[0].half, 10);
        // One fewer than the shows: each later step hides the cursor before showing it again, and
        // the last one stays up.
        EXPECT_EQ(cursor.hides, 50);

        Bitmap rendered(200, 200, code);
        s.Draw(rendered, false, 0, 0, 0, 0);
        EXPECT_TRUE(samePixels(rendered, bmp));
        auto back = roundTrip(s);
        EXPECT_EQ(back->SaveToStream()->bytes(), s.SaveToStream()->bytes());
    }
}

TEST(Spray, DotsPastThePlansEdgesAreClippedWhenDrawn)
{
    prng::Seed(3);
    Bitmap bmp(60, 60, pixfmt::Bits24);
    OL_Spray s;
    s.StartSpray(bmp, pen(Red, 1), 10, 30);
    for (int n = 0; n < 20; ++n)
        s.SprayTo(bmp, 50, 30);
    const int total = s.DotCount;
    // Moved off the left edge: only the dots still inside are drawn.
    s.MoveBy(bmp, -45, 0);
    int inside = 0;
    for (int i = 0; i < total; ++i)
        inside += s.DotX[size_t(i)] >= 0 ? 1 : 0;
    // Both kinds of dot must be present, or the clipping check below would prove nothing.
    ASSERT_GT(inside, 0);
    ASSERT_LT(inside, total);
    Bitmap rendered(60, 60, pixfmt::Bits24);
    s.Draw(rendered, false, 0, 0, 0, 0);
    EXPECT_TRUE(QRect(0, 0, 14, 60).contains(paintedArea(rendered, colour::White)));
    EXPECT_GT(countColour(rendered, QRect(0, 0, 60, 60), Red), 0);

    // Dots far outside in every direction, and the plan's corners.
    OL_Spray far;
    far.SprayPen = pen(Red, 1);
    // Two dots at the integer limits, where adding an offset could overflow, two lying one pixel
    // outside, and two on opposite corners. Only the corners may be painted, hence the count of 2.
    const int dots[][2] = {{INT32_MIN, 5}, {5, INT32_MAX}, {-1, -1}, {60, 59}, {0, 0}, {59, 59}};
    for (const auto& d : dots) {
        far.DotX[size_t(far.DotCount)] = d[0];
        far.DotY[size_t(far.DotCount)] = d[1];
        ++far.DotCount;
    }
    Bitmap plan(60, 60, pixfmt::Bits8);
    far.Draw(plan, false, 0, 0, 0, 0);
    EXPECT_EQ(countColour(plan, QRect(0, 0, 60, 60), Red), 2);
    // Clipped: strictly inside the repaint area grown by 2.
    Bitmap clipped(60, 60, pixfmt::Bits8);
    // The area 2 to 57 grows to 0 to 59, and strictly inside that is 1 to 58, so both corners are
    // left out. With 1 to 58 below it grows to -1 to 60 and lets them in.
    far.Draw(clipped, true, 2, 2, 57, 57);
    EXPECT_EQ(at(clipped, 0, 0), colour::White);
    EXPECT_EQ(at(clipped, 59, 59), colour::White);
    far.Draw(clipped, true, 1, 1, 58, 58);
    EXPECT_EQ(at(clipped, 0, 0), Red);
    EXPECT_EQ(at(clipped, 59, 59), Red);
}

// ---------------------------------------------------------------------------
// Blend

TEST(Blend, DotsTakeTheAverageColourOfTheQualifyingPixels)
{
    // Under the brush: the left half red and the right half white, with a
    // black column and a blue (the pen) column.
    prng::Seed(11);
    Bitmap bmp(100, 100, pixfmt::Bits24);
    bmp.canvas().setBrush(brush(Red));
    bmp.canvas().fillRect(QRect(QPoint(0, 0), QPoint(49, 99)));
    for (int y = 0; y < 100; ++y) {
        bmp.canvas().setPixel(45, y, colour::Black);
        bmp.canvas().setPixel(55, y, Blue);
    }
    Bitmap before = bmp;
    // White, black and the pen colour left out: the average is red.
    OL_Blend b;
    EXPECT_EQ(b.KindName, QStringLiteral("Blend"));
    EXPECT_EQ(b.IncludeCurrent, 1);
    // Leaves the pen's own colour out of the average. Otherwise the blue column at 55 would tint
    // the red.
    b.IncludeCurrent = 0;
    b.StartBlend(bmp, pen(Blue, 1), 50, 50);
    EXPECT_EQ(b.Started, 1);
    EXPECT_EQ(b.DotCount, 20);
    for (int i = 0; i < b.DotCount; ++i) {
        EXPECT_EQ(uint32_t(b.DotColour[size_t(i)]), Red & 0xFFFFFF);
        EXPECT_EQ(at(bmp, b.DotX[size_t(i)], b.DotY[size_t(i)]), Red);
    }
    EXPECT_TRUE(b.Bounds().contains(dotBox(b.DotCount, b.DotX, b.DotY)));

    // White counted too: over 21 x 21 pixels, columns 40..49 less the black
    // one are red (9 x 21), 50..60 less the blue one white (10 x 21).
    OL_Blend w;
    w.IncludeWhite = 1;
    w.IncludeCurrent = 0;
    // The first blend has already painted on its bitmap, so this one needs the untouched copy for
    // its average to come out as worked out above.
    Bitmap plan = before;
    w.StartBlend(plan, pen(Blue, 1), 50, 50);
    // Red is 255 in both kinds of pixel and sits in the low byte. Green and blue come from the
    // white columns alone, and the 21 rows cancel out: 255 x 10 / 19 gives 134, rounded down.
    const Colour mixed = 0xFF | (uint32_t(255 * 10 / 19) << 8) | (uint32_t(255 * 10 / 19) << 16);
    ASSERT_GT(w.DotCount, 0);
    EXPECT_EQ(uint32_t(w.DotColour[0]), mixed);

    // Over pure white with white left out: nothing painted, but started.
    Bitmap white(100, 100, pixfmt::Bits24);
    const Bitmap blank = white;
    OL_Blend n;
    n.StartBlend(white, pen(Blue, 1), 50, 50);
    // No pixel qualifies, so there is no average to paint with. The item still counts as started,
    // which lets later steps go on.
    EXPECT_EQ(n.Started, 1);
    EXPECT_EQ(n.DotCount, 0);
    EXPECT_TRUE(samePixels(white, blank));
}

TEST(Blend, StepAtThePlansCornerReadsOnlyThePlanAndClipsItsDots)
{
    for (int code : kCodes) {
        SCOPED_TRACE(code);
        prng::Seed(5);
        Bitmap bmp(30, 30, code);
        bmp.canvas().setBrush(brush(Green));
        bmp.canvas().fillRect(QRect(0, 0, 30, 30));
        OL_Blend b;
        // The brush is wider than the 30 pixel plan, so at either corner it reaches past the
        // edges. The press at (0, 0) throws dots off the left, the steps at (29, 29) off the
        // bottom.
        b.BlendSize = 40;
        b.StartBlend(bmp, pen(Red, 1), 0, 0);
        for (int n = 0; n < 10; ++n)
            b.BlendTo(bmp, 29, 29);
        ASSERT_GT(b.DotCount, 0);
        // Dots fell outside the plan on every side; drawing skips them.
        const QRect box = dotBox(b.DotCount, b.DotX, b.DotY);
        EXPECT_LT(box.left(), 0);
        EXPECT_GT(box.bottom(), 29);
        Bitmap rendered(30, 30, code);
        b.Draw(rendered, false, 0, 0, 0, 0);
        EXPECT_GT(countColour(rendered, QRect(0, 0, 30, 30), at(bmp, 0, 0)), 0);
        auto back = roundTrip(b);
        EXPECT_EQ(back->SaveToStream()->bytes(), b.SaveToStream()->bytes());
    }
}

TEST(Blend, StepsBeforeTheStartDoNothing)
{
    Bitmap bmp(20, 20, pixfmt::Bits24);
    const Bitmap before = bmp;
    OL_Blend b;
    // Without StartBlend the step must neither record a dot nor touch the plan.
    b.BlendTo(bmp, 10, 10);
    EXPECT_EQ(b.DotCount, 0);
    EXPECT_TRUE(samePixels(bmp, before));
}

// ---------------------------------------------------------------------------
// Zoom

TEST(Zoom, RecordsEditedPixelsWithTheirRawColoursAndTheMagnifiersArea)
{
    Bitmap bmp(80, 80, pixfmt::Bits16);
    OL_Zoom z;
    EXPECT_EQ(z.KindName, QStringLiteral("Zoom"));
    z.PrepareZoom(bmp);
    EXPECT_EQ(z.ZoomPixelBytes, 2);
    // Marks that no pixel has been recorded yet. The first one sets the bounds to its magnifier
    // area and clears the flag; later areas are united with it, so (5, 5) to (25, 25) and (30, 30)
    // to (50, 50) give (5, 5) to (50, 50).
    EXPECT_EQ(z.FirstPixel, 1);
    z.AddZoomPixel(bmp, 12, 13, Red, QRect(QPoint(5, 5), QPoint(25, 25)));
    EXPECT_EQ(z.Bounds(), QRect(QPoint(5, 5), QPoint(25, 25)));
    EXPECT_EQ(z.FirstPixel, 0);
    z.AddZoomPixel(bmp, 40, 41, Blue, QRect(QPoint(30, 30), QPoint(50, 50)));
    EXPECT_EQ(z.Bounds(), QRect(QPoint(5, 5), QPoint(50, 50)));
    EXPECT_EQ(z.DotCount, 2);
    // The colour is kept as the raw 16 bit pixel value of the plan's format, not as a Colour.
    EXPECT_EQ(uint32_t(z.DotColour[0]), rawpixel::fromColour(Red, pixfmt::Bits16));

    Bitmap rendered(80, 80, pixfmt::Bits16);
    z.Draw(rendered, false, 0, 0, 0, 0);
    EXPECT_EQ(at(rendered, 12, 13), Red);
    EXPECT_EQ(at(rendered, 40, 41), Blue);
    // Exactly two differences also show that AddZoomPixel left the plan itself unpainted; had it
    // drawn there, the bitmaps would be equal.
    EXPECT_EQ(countDifferences(rendered, bmp), 2);
    auto back = roundTrip(z);
    EXPECT_EQ(back->ClassName(), QStringLiteral("OL_Zoom"));
    EXPECT_EQ(back->SaveToStream()->bytes(), z.SaveToStream()->bytes());
}

TEST(Zoom, ZoomWithNoEditedPixelStoresAnEmptyListAndDrawsNothing)
{
    // A busy picture makes a stray pixel of any one colour likely to show, in the full repaint as
    // well as the clipped one.
    Bitmap bmp = busyBitmap(40, 40, pixfmt::Bits32);
    const Bitmap before = bmp;
    OL_Zoom z;
    z.PrepareZoom(bmp);
    z.Draw(bmp, false, 0, 0, 0, 0);
    z.Draw(bmp, true, 0, 0, 39, 39);
    EXPECT_TRUE(samePixels(bmp, before));
    const QByteArray rec = z.SaveToStream()->bytes();
    // With no dots the record has a fixed length of 585 bytes, so a change in the stored layout
    // shows up here.
    EXPECT_EQ(rec.size(), 559 + 10 + 4 + 12);
    auto back = roundTrip(z);
    EXPECT_EQ(back->SaveToStream()->bytes(), rec);
}

// ---------------------------------------------------------------------------
// Erasers

TEST(Erase, StampWhitensItsInsideTwoPixelsInFromEachEdge)
{
    for (int code : kCodes) {
        SCOPED_TRACE(code);
        Bitmap bmp = busyBitmap(200, 200, code);
        Bitmap before = bmp;
        RecordingCursor cursor;
        OL_Erase e;
        e.Cursor = &cursor;
        EXPECT_EQ(e.KindName, QStringLiteral("Erase"));
        e.StartErase(bmp, 100, 100);
        EXPECT_EQ(e.StampCount, 1);
        EXPECT_EQ(QRect(QPoint(e.StampLeft[0], e.StampTop[0]), QPoint(e.StampRight[0], e.StampBottom[0])),
                  QRect(QPoint(90, 90), QPoint(110, 110)));
        // Columns and rows 92 to 108 are white, nothing else changed.
        Bitmap want = before;
        want.canvas().setBrush(brush(colour::White));
        want.canvas().fillRect(QRect(QPoint(92, 92), QPoint(108, 108)));
        EXPECT_TRUE(samePixels(bmp, want));
        EXPECT_EQ(e.Bounds(), QRect(QPoint(90, 90), QPoint(110, 110)));
        ASSERT_EQ(cursor.calls.size(), 1u);
        EXPECT_EQ(cursor.calls[0].half, 10);

        // One step adds one stamp, however far the pointer went. This one spans 120 to 140 and
        // leaves a gap after the first, which ends at 110.
        e.EraseTo(bmp, 130, 100);
        EXPECT_EQ(e.StampCount, 2);
        // The replay starts from the picture as it was before erasing, since white stamps on a
        // blank bitmap would show nothing.
        Bitmap rendered = before;
        e.Draw(rendered, false, 0, 0, 0, 0);
        EXPECT_TRUE(samePixels(rendered, bmp));
        auto back = roundTrip(e);
        EXPECT_EQ(back->SaveToStream()->bytes(), e.SaveToStream()->bytes());
    }
}

TEST(Erase, StampsPastThePlanAndClippedRepaintsStayInside)
{
    OL_Erase e;
    e.AddPoint(-10, -10, 10, 10);
    // The width of this stamp doesn't fit in 32 bits, so the edges have to be clipped to the plan
    // before any size is taken.
    e.AddPoint(INT32_MIN, 50, INT32_MAX, 54);
    e.AddPoint(95, 95, 200, 200);
    for (int code : kCodes) {
        Bitmap bmp(100, 100, code);
        bmp.canvas().setBrush(brush(Red));
        bmp.canvas().fillRect(QRect(0, 0, 100, 100));
        Bitmap full = bmp;
        e.Draw(full, false, 0, 0, 0, 0);
        // Two pixels in from each edge, the stamps cover 0 to 8 both ways (81), row 52 across the
        // whole plan (100) and 97 to 99 both ways (9). They don't overlap, so the sum is 190.
        EXPECT_EQ(countColour(full, QRect(0, 0, 100, 100), colour::White), 9 * 9 + 100 * 1 + 3 * 3);
        // A repaint of (40, 40) .. (60, 60): only rows within 1 of it.
        Bitmap part = bmp;
        e.Draw(part, true, 40, 40, 60, 60);
        // Row 52 is the only erased row near the area, and its columns are cut to 39 to 61, one
        // pixel beyond the area on each side.
        EXPECT_EQ(paintedArea(part, Red), QRect(QPoint(39, 52), QPoint(61, 52)));
    }
}

TEST(Erase, ColourEraserWhitensOnlyItsColourFromTheFirstStampOn)
{
    for (int code : kCodes) {
        SCOPED_TRACE(code);
        Bitmap bmp(100, 100, code);
        // Red and blue stripes.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                bmp.canvas().setPixel(x, y, (x / 3) % 2 ? Blue : Red);
        Bitmap before = bmp;
        OL_EraseSpecial e;
        EXPECT_EQ(e.KindName, QStringLiteral("Erase Colour"));
        // The colour must be set before the start call, because that call already applies the
        // first stamp.
        e.EraseColour = bmp.canvas().pixel(50, 50);  // the pixel under the press
        ASSERT_EQ(e.EraseColour, Red);
        e.StartEraseColour(bmp, 50, 50);
        // The pixel at (70, 70) is blue, as 70 / 3 = 23 is odd, yet red is still what gets erased:
        // the colour stays as set at the press.
        e.EraseTo(bmp, 70, 70);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const bool inStamp = (x >= 42 && x <= 58 && y >= 42 && y <= 58) ||
                                     (x >= 62 && x <= 78 && y >= 62 && y <= 78);
                const Colour was = at(before, x, y);
                ASSERT_EQ(at(bmp, x, y), inStamp && was == Red ? colour::White : was) << x << ", " << y;
            }
        Bitmap rendered = before;
        e.Draw(rendered, false, 0, 0, 0, 0);
        EXPECT_TRUE(samePixels(rendered, bmp));
        const QByteArray rec = e.SaveToStream()->bytes();
        EXPECT_EQ(rec.size(), 559 + 4 + 4 + 3 * 16 + 4);
        auto back = roundTrip(e);
        EXPECT_EQ(back->SaveToStream()->bytes(), rec);
    }
}

TEST(Erase, MoveShiftsEveryStampAndTheBounds)
{
    Bitmap bmp(10, 10, pixfmt::Bits24);
    OL_Erase e;
    // Around (5, 5) the stamp runs from -5 to 15, past the 10 pixel plan on all sides. The stored
    // edges aren't clipped, so a move shifts them by plain addition and the stamp keeps its size.
    e.StartErase(bmp, 5, 5);
    const QRect bounds = e.Bounds();
    e.MoveBy(bmp, 3, -4);
    EXPECT_EQ(e.StampLeft[0], -5 + 3);
    EXPECT_EQ(e.StampRight[0], 15 + 3);
    EXPECT_EQ(e.StampTop[0], -5 - 4);
    EXPECT_EQ(e.StampBottom[0], 15 - 4);
    EXPECT_EQ(e.Bounds(), bounds.translated(3, -4));
}
