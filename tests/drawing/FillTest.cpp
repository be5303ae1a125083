#include "ItemTestSupport.h"

#include "drawing/items/Fill.h"
#include "drawing/items/SpanFill.h"
#include "drawing/model/ImageList.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"
#include "support/TestPixels.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace itemtest;

namespace {

constexpr Colour Yellow = 0x00FFFF;

// A black one-pixel frame around (l, t) .. (r, b), inclusive.
void frame(Bitmap& b, int l, int t, int r, int bottom, Colour c = colour::Black)
{
    for (int x = l; x <= r; ++x) {
        b.canvas().setPixel(x, t, c);
        b.canvas().setPixel(x, bottom, c);
    }
    for (int y = t; y <= bottom; ++y) {
        b.canvas().setPixel(l, y, c);
        b.canvas().setPixel(r, y, c);
    }
}

// A fill made as the editor's fill tool makes it.
std::unique_ptr<OL_Fill> fillAt(Bitmap& b, Colour c, int x, int y, bool clear = false)
{
    auto f = std::make_unique<OL_Fill>();
    f->ClearArea = clear ? 1 : 0;
    f->LimitToRect = 1;
    f->LimitLeft = 0;
    f->LimitTop = 0;
    f->LimitRight = b.width() - 1;
    f->LimitBottom = b.height() - 1;
    f->PrepareFill(b, pen(c, 1));
    f->FillAt(b, x, y);
    return f;
}

// Every pixel of the recorded runs, each once.
std::set<std::pair<int, int>> runPixels(const OL_Fill& f)
{
    std::set<std::pair<int, int>> out;
    for (int i = 0; i < f.RunCount; ++i)
        for (int x = f.RunX[size_t(i)]; x <= f.RunX[size_t(i)] + f.RunLength[size_t(i)]; ++x)
            out.insert({x, f.RunY[size_t(i)]});
    return out;
}

// A 4 x 4 pattern: black on the diagonal, red at (3, 0), white elsewhere.
Bitmap pattern4(int code)
{
    Bitmap p(4, 4, code);
    for (int i = 0; i < 4; ++i)
        p.canvas().setPixel(i, i, colour::Black);
    p.canvas().setPixel(3, 0, Red);
    return p;
}

} // namespace

// ---------------------------------------------------------------------------
// Plain fills

TEST(Fill, ClosedAreaIsFilledExactlyAndRecordedInEveryFormat)
{
    for (int code : kCodes) {
        SCOPED_TRACE(code);
        Bitmap bmp(60, 40, code);
        frame(bmp, 10, 5, 40, 30);
        const Bitmap before = bmp;
        auto f = fillAt(bmp, Red, 20, 20);
        EXPECT_EQ(f->KindName, QStringLiteral("Fill"));
        // The inside only: 29 x 24 pixels, each recorded once.
        EXPECT_EQ(countColour(bmp, QRect(0, 0, 60, 40), Red), 29 * 24);
        EXPECT_EQ(countColour(bmp, QRect(11, 6, 29, 24), Red), 29 * 24);
        EXPECT_EQ(f->RunCount, 24);
        EXPECT_EQ(runPixels(*f).size(), size_t(29 * 24));
        // The bounds: the filled pixels grown by 3.
        EXPECT_EQ(f->Bounds(), QRect(QPoint(8, 3), QPoint(42, 32)));

        // Drawn again over the frame alone it paints the same.
        Bitmap again = before;
        f->Draw(again, false, 0, 0, 0, 0);
        EXPECT_TRUE(samePixels(again, bmp));
        auto back = roundTrip(*f);
        EXPECT_EQ(back->SaveToStream()->bytes(), f->SaveToStream()->bytes());
    }
}

TEST(Fill, BorderWhosePixelsTouchOnlyAtCornersHoldsTheFill)
{
    // A diamond drawn in single diagonal steps: no two border pixels share
    // an edge, yet a 4-connected fill cannot pass between them.
    Bitmap bmp(41, 41, pixfmt::Bits24);
    for (int i = 0; i <= 20; ++i) {
        bmp.canvas().setPixel(20 + i, i, colour::Black);
        bmp.canvas().setPixel(20 - i, i, colour::Black);
        bmp.canvas().setPixel(20 + i, 40 - i, colour::Black);
        bmp.canvas().setPixel(20 - i, 40 - i, colour::Black);
    }
    auto f = fillAt(bmp, Red, 20, 20);
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x) {
            const bool inside = std::abs(x - 20) + std::abs(y - 20) < 20;
            ASSERT_EQ(at(bmp, x, y) == Red, inside) << x << ", " << y;
        }
    EXPECT_EQ(at(bmp, 0, 0), colour::White);
}

TEST(Fill, ClearAreaPaintsWhiteUpToThePenColouredBorder)
{
    for (int code : kCodes) {
        SCOPED_TRACE(code);
        Bitmap bmp = busyBitmap(50, 40, code);
        // No pixel of the busy picture may be the border colour or white
        // already (few colours in 8 and 16 bits).
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 50; ++x)
                if (at(bmp, x, y) == Blue || at(bmp, x, y) == colour::White)
                    bmp.canvas().setPixel(x, y, Red);
        frame(bmp, 5, 5, 30, 25, Blue);
        const Bitmap before = bmp;
        auto f = fillAt(bmp, Blue, 15, 15, true);
        EXPECT_EQ(countColour(bmp, QRect(6, 6, 24, 19), colour::White), 24 * 19);
        EXPECT_EQ(countColour(bmp, QRect(5, 5, 26, 21), Blue), 2 * 26 + 2 * 19);
        // Outside the border nothing changed.
        Bitmap beforeCleared = before;
        for (int y = 6; y <= 24; ++y)
            for (int x = 6; x <= 29; ++x)
                beforeCleared.canvas().setPixel(x, y, colour::White);
        EXPECT_TRUE(samePixels(bmp, beforeCleared));
        EXPECT_EQ(f->FillPen.colour, Blue);

        // Drawn again it paints white, whatever the pen colour.
        Bitmap again = before;
        f->Draw(again, false, 0, 0, 0, 0);
        EXPECT_TRUE(samePixels(again, bmp));
    }
}

TEST(Fill, StartOnAPixelThatAlreadyHasTheFillColourRecordsNothing)
{
    Bitmap bmp(30, 30, pixfmt::Bits16);
    bmp.canvas().setPixel(5, 5, Red);
    const Bitmap before = bmp;
    auto f = fillAt(bmp, Red, 5, 5);
    EXPECT_EQ(f->RunCount, 0);
    EXPECT_TRUE(samePixels(bmp, before));
    EXPECT_EQ(f->Bounds(), QRect(QPoint(2, 2), QPoint(8, 8)));
}

TEST(Fill, LimitingRectangleIsNormalisedAndCutToThePlan)
{
    struct Case {
        const char* name;
        int l, t, r, b;
        QRect filled;  // the part of the 50 x 40 plan that is filled
    };
    const Case cases[] = {
        {"inside", 10, 5, 30, 20, QRect(QPoint(10, 5), QPoint(30, 20))},
        {"inverted", 30, 20, 10, 5, QRect(QPoint(10, 5), QPoint(30, 20))},
        {"past the plan", -100, -100, 1000, 1000, QRect(0, 0, 50, 40)},
        {"inverted and past", 1000, 25, -7, 2, QRect(QPoint(0, 2), QPoint(49, 25))},
        {"far beyond", 2000000000, 2000000000, 2100000000, 2100000000, QRect()},
        {"extremes", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, QRect(0, 0, 50, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap bmp(50, 40, pixfmt::Bits32);
        OL_Fill f;
        f.LimitToRect = 1;
        f.LimitLeft = c.l;
        f.LimitTop = c.t;
        f.LimitRight = c.r;
        f.LimitBottom = c.b;
        f.PrepareFill(bmp, pen(Green, 1));
        f.FillAt(bmp, 20, 10);
        EXPECT_EQ(countColour(bmp, QRect(0, 0, 50, 40), Green), c.filled.width() * c.filled.height());
        if (!c.filled.isEmpty()) {
            EXPECT_EQ(countColour(bmp, c.filled, Green), c.filled.width() * c.filled.height());
        }
    }
}

TEST(Fill, TallAreaIsFilledWithoutRecursion)
{
    // One run per row, 100 000 rows deep: a recursive fill would need a
    // stack frame per row.
    Bitmap bmp(3, 100000, pixfmt::Bits8);
    auto f = fillAt(bmp, Red, 1, 50000);
    EXPECT_EQ(f->RunCount, 100000);
    EXPECT_EQ(at(bmp, 0, 0), Red);
    EXPECT_EQ(at(bmp, 2, 99999), Red);

    // A serpent of one-pixel corridors: every run leads to the next.
    Bitmap snake(41, 4001, pixfmt::Bits16);
    for (int y = 1; y < 4001; y += 2) {
        for (int x = 0; x < 41; ++x)
            snake.canvas().setPixel(x, y, colour::Black);
        snake.canvas().setPixel((y / 2) % 2 ? 0 : 40, y, colour::White);
    }
    auto s = fillAt(snake, Red, 20, 0);
    EXPECT_EQ(countColour(snake, QRect(0, 0, 41, 4001), Red), 2001 * 41 + 2000);
    EXPECT_EQ(s->RunCount, 2001 + 2000);
}

TEST(Fill, RunsFoundAreTheRunsOfADepthFirstSearchUpBeforeDown)
{
    // Two pockets above and below the start row.
    Bitmap bmp(9, 5, pixfmt::Bits24);
    for (int x = 0; x < 9; ++x) {
        bmp.canvas().setPixel(x, 1, colour::Black);
        bmp.canvas().setPixel(x, 3, colour::Black);
    }
    bmp.canvas().setPixel(2, 1, colour::White);
    bmp.canvas().setPixel(6, 1, colour::White);
    bmp.canvas().setPixel(4, 3, colour::White);
    std::vector<spanfill::Run> runs;
    spanfill::Setup setup;
    setup.limits = QRect(0, 0, 9, 5);
    setup.target = rawpixel::fromColour(colour::White, pixfmt::Bits24);
    setup.fill = rawpixel::fromColour(Red, pixfmt::Bits24);
    spanfill::Fill(bmp, setup, 4, 2, runs);
    const std::vector<std::tuple<int, int, int>> expected = {
        {0, 2, 8},  // the start row
        {2, 1, 0},  // up through the first gap
        {0, 0, 8},  // the top row, then down again through the second gap
        {6, 1, 0},
        {4, 3, 0},  // and down from the start row
        {0, 4, 8},
    };
    ASSERT_EQ(runs.size(), expected.size());
    for (size_t i = 0; i < runs.size(); ++i)
        EXPECT_EQ(std::make_tuple(runs[i].x, runs[i].y, runs[i].length), expected[i]) << i;
}

// ---------------------------------------------------------------------------
// Patterns

TEST(Fill, PatternIsTiledFromTheOriginAndMappedToThePenColour)
{
    for (int code : kCodes) {
        for (bool map : {false, true}) {
            SCOPED_TRACE(testing::Message() << "format " << code << (map ? ", mapped" : ""));
            O_ImageList images;
            images.SetWorkImageCopy(pattern4(code));
            const int index = images.CommitWorkImage();
            ASSERT_GE(index, 0);

            Bitmap bmp(40, 30, code);
            bmp.canvas().setBrush(brush(Yellow));
            bmp.canvas().fillRect(QRect(QPoint(5, 5), QPoint(30, 20)));
            Bitmap before = bmp;
            OL_Fill f;
            f.PatternIndex = index;
            f.SetImageList(&images);
            f.MapColour = map ? 1 : 0;
            f.PrepareFill(bmp, pen(Green, 1));
            f.FillAt(bmp, 17, 13);  // not on a tile corner
            EXPECT_EQ(f.KindName, QStringLiteral("Pattern"));

            Bitmap pat = pattern4(code);
            for (int y = 5; y <= 20; ++y)
                for (int x = 5; x <= 30; ++x) {
                    const Colour p = at(pat, x % 4, y % 4);
                    const Colour want = p == colour::White ? at(before, x, y) : map ? Green : p;
                    ASSERT_EQ(at(bmp, x, y), want) << x << ", " << y;
                }
            EXPECT_EQ(at(bmp, 4, 4), colour::White);

            // Rendered again over the yellow area: the same picture.
            Bitmap again = before;
            f.Draw(again, false, 0, 0, 0, 0);
            EXPECT_TRUE(samePixels(again, bmp));
        }
    }
}

TEST(Fill, PatternOnAnAreaOfTheFillColourTakesATemporaryColour)
{
    struct Case {
        Colour area;
        Colour pen;
        Colour kept;
    };
    const Case cases[] = {
        {Green, Green, colour::Black},
        {colour::Black, colour::Black, colour::White},
    };
    for (const Case& c : cases) {
        O_ImageList images;
        images.SetWorkImageCopy(pattern4(pixfmt::Bits24));
        const int index = images.CommitWorkImage();
        Bitmap bmp(20, 20, pixfmt::Bits24);
        bmp.canvas().setBrush(brush(c.area));
        bmp.canvas().fillRect(QRect(0, 0, 20, 20));
        OL_Fill f;
        f.PatternIndex = index;
        f.SetImageList(&images);
        f.MapColour = 1;
        f.PrepareFill(bmp, pen(c.pen, 1));
        f.FillAt(bmp, 10, 10);
        EXPECT_EQ(f.RunCount, 20);
        EXPECT_EQ(f.FillPen.colour, c.kept);
        // Mapped: the pattern's marks in the kept colour, the rest as it was.
        EXPECT_EQ(at(bmp, 1, 1), c.kept);
        EXPECT_EQ(at(bmp, 1, 0), c.area);
    }
}

TEST(Fill, ScaledPatternTakesRoundedColumnsHalvesToEven)
{
    OL_Fill f;
    f.ScalePattern = 1;
    f.PatternSize = 200;
    // Bitmap columns 0..9 at 200 %: pattern columns 0,0,1,2,2,2,3,4,4,4;
    // a pattern 10 wide keeps them, one 3 wide tiles them.
    const int wide[] = {0, 0, 1, 2, 2, 2, 3, 4, 4, 4};
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(f.PatternCoordinate(x, 10), wide[x]) << x;
        EXPECT_EQ(f.PatternCoordinate(x, 3), wide[x] >= 3 ? wide[x] % 3 : wide[x]) << x;
    }
    struct Case {
        int size;
        int64_t v;
        int extent;
        int want;
    };
    const Case cases[] = {
        {100, 13, 4, 1},        // unscaled: tiled
        {50, 3, 4, 2},          // 4 wide at 50 % is 2 wide: 3 / 0.5 = 6 -> 6 mod 4
        {100000, 999, 4, 0},    // limited to 500 %: 999 / 5 = 199.8 -> 200, mod 4
        {0, 3, 4, 0},           // limited to 1 %: 4 x 1 % rounds to 0, at least 1: 3 x 4 -> 12 mod 4
        {-20, 5, 4, 0},
        {500, 9, 4, 2},         // 9 / 5 = 1.8 -> 2
    };
    for (const Case& c : cases) {
        f.PatternSize = c.size;
        EXPECT_EQ(f.PatternCoordinate(c.v, c.extent), c.want) << c.size;
    }
    f.ScalePattern = 0;
    f.PatternSize = 200;
    EXPECT_EQ(f.PatternCoordinate(9, 4), 1);
}

TEST(Fill, PatternMissingFromTheImageListFillsPlainly)
{
    O_ImageList images;  // empty
    Bitmap bmp(20, 20, pixfmt::Bits24);
    frame(bmp, 0, 0, 19, 19);
    OL_Fill f;
    f.PatternIndex = 5;
    f.SetImageList(&images);
    EXPECT_FALSE(f.HasPattern());
    int index = -1;
    EXPECT_TRUE(f.UsesImage(index));
    EXPECT_EQ(index, 5);
    f.PrepareFill(bmp, pen(Red, 1));
    f.FillAt(bmp, 10, 10);
    EXPECT_EQ(f.KindName, QStringLiteral("Fill"));
    EXPECT_EQ(countColour(bmp, QRect(1, 1, 18, 18), Red), 18 * 18);
    // The index stays stored.
    auto back = roundTrip(f);
    EXPECT_EQ(back->SaveToStream()->bytes(), f.SaveToStream()->bytes());
    OL_Fill none;
    EXPECT_FALSE(none.UsesImage(index));
}

// ---------------------------------------------------------------------------
// Drawing stored runs

TEST(Fill, StoredRunsOutsideThePlanAreClippedWhenDrawn)
{
    OL_Fill f;
    f.FillPen = pen(Red, 1);
    const int runs[][3] = {
        {-5, 2, 10},                  // starts left of the plan: x 0..5
        {15, 3, 100},                 // runs past the right edge: x 15..19
        {2, -1, 5},                   // above
        {2, 20, 5},                   // below
        {INT32_MAX - 2, 4, INT32_MAX},  // far right, length overflowing
        {INT32_MIN, 5, INT32_MAX},    // from far left: x 0..(-1) -> nothing
        {3, 6, -4},                   // negative length
        {0, 7, 19},                   // the whole row
    };
    for (const auto& r : runs) {
        recorded::MakeRoom(f.Capacity, f.RunCount, {&f.RunX, &f.RunY, &f.RunLength});
        f.RunX[size_t(f.RunCount)] = r[0];
        f.RunY[size_t(f.RunCount)] = r[1];
        f.RunLength[size_t(f.RunCount)] = r[2];
        ++f.RunCount;
    }
    for (int code : kCodes) {
        Bitmap bmp(20, 10, code);
        f.Draw(bmp, false, 0, 0, 0, 0);
        EXPECT_EQ(countColour(bmp, QRect(0, 2, 20, 1), Red), 6);
        EXPECT_EQ(countColour(bmp, QRect(0, 3, 20, 1), Red), 5);
        EXPECT_EQ(countColour(bmp, QRect(0, 4, 20, 1), Red), 0);
        EXPECT_EQ(countColour(bmp, QRect(0, 5, 20, 1), Red), 0);
        EXPECT_EQ(countColour(bmp, QRect(0, 6, 20, 1), Red), 0);
        EXPECT_EQ(countColour(bmp, QRect(0, 7, 20, 1), Red), 20);
        EXPECT_EQ(countColour(bmp, QRect(0, 0, 20, 10), Red), 31);

        // Clipped: only within one pixel around the repaint area.
        Bitmap clipped(20, 10, code);
        f.Draw(clipped, true, 5, 3, 8, 6);
        EXPECT_EQ(paintedArea(clipped, colour::White), QRect(QPoint(4, 2), QPoint(9, 7)));
    }
}

TEST(Fill, MoveShiftsTheRunsAndBoundsButNotTheLimits)
{
    Bitmap bmp(30, 30, pixfmt::Bits24);
    frame(bmp, 0, 0, 10, 10);
    auto f = fillAt(bmp, Red, 5, 5);
    const QRect bounds = f->Bounds();
    f->MoveBy(bmp, 10, 12);
    EXPECT_EQ(f->Bounds(), bounds.translated(10, 12));
    EXPECT_EQ(f->LimitRight, 29);
    Bitmap moved(30, 30, pixfmt::Bits24);
    f->Draw(moved, false, 0, 0, 0, 0);
    EXPECT_EQ(paintedArea(moved, colour::White), QRect(QPoint(11, 13), QPoint(19, 21)));
}
