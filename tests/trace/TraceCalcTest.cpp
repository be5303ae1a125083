#include "trace/TraceCalc.h"

#include "drawing/model/RawPixels.h"
#include "drawing/model/Scale.h"
#include "platform/Real6.h"
#include "trace/TraceTable.h"
#include "TraceTestSupport.h"

#include <QThread>
#include <gtest/gtest.h>

#include <random>

namespace {

constexpr int kDx[9] = {0, -1, 0, 1, 1, 1, 0, -1, -1};
constexpr int kDy[9] = {0, -1, -1, -1, 0, 1, 1, 1, 0};

// An outline as the trace window hands it to the engine: the traced points
// on a plan, the box around them, the work bitmap and the displayed plan.
struct Traced {
    O_Scale scale{96};  // 38 pixels per centimetre
    O_Calc calc;
    std::unique_ptr<Bitmap> work;
    Bitmap display;

    Traced(const std::vector<QPoint>& points, int formatCode = pixfmt::Bits32, QSize plan = QSize(400, 300),
           Colour pen = O_Calc::kRed)
        : display(plan.width(), plan.height(), formatCode)
    {
        calc.PenColour = pen;
        calc.Scale = &scale;
        calc.DisplayBitmap = &display;
        calc.EmptyBox(plan.width(), plan.height());
        for (QPoint p : points)
            calc.ExtendBox(p.x(), p.y());
        calc.StartX = points.front().x();
        calc.StartY = points.front().y();
        work = calc.BuildWorkBitmap(points, formatCode);
        calc.WorkBitmap = work.get();
    }
};

std::vector<QPoint> square(QPoint corner, int side)
{
    const int x = corner.x(), y = corner.y();
    return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
}

uint32_t rawAt(Bitmap& b, int x, int y) { return ReadRaw(x, y, b, b.bytesPerPixel()); }
uint32_t rawOf(Bitmap& b, Colour c) { return ColourToRawIn(b, c, b.bytesPerPixel()); }

// The outline walk as the plain recursive walk goes, on a grid of flags, as
// the reference for the order and the counts of the engine's walk. Its calls
// are frames on a stack of its own: an outline of many stairs nests as deep.
struct ReferenceWalk {
    int w = 0, h = 0;
    std::vector<uint8_t> cells;  // 1 outline, 2 marked
    std::vector<QPoint> marks;
    long double perimeter = 0;
    int steps = 0;

    ReferenceWalk(Bitmap& work, Colour outline)
        : w(work.width()), h(work.height()), cells(size_t(w) * size_t(h), 0)
    {
        const uint32_t raw = rawOf(work, outline);
        work.endPaint();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                cells[size_t(y) * size_t(w) + size_t(x)] = rawAt(work, x, y) == raw ? 1 : 0;
    }
    bool isOutline(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < w && y < h && cells[size_t(y) * size_t(w) + size_t(x)] == 1;
    }
    void mark(int x, int y)
    {
        if (x >= 0 && y >= 0 && x < w && y < h)
            cells[size_t(y) * size_t(w) + size_t(x)] = 2;
        marks.emplace_back(x, y);
    }
    int count(int x, int y, int& d) const
    {
        int n = 0;
        d = 0;
        for (int i = 1; i <= 8; ++i)
            if (isOutline(x + kDx[i], y + kDy[i])) {
                ++n;
                d = i;
            }
        return n;
    }
    void step(int d)
    {
        perimeter = real6::round(perimeter + (d % 2 ? 1.414L : 1.0L));
        ++steps;
    }
    // One call of the recursive walk: where it stands, its neighbour count
    // and direction, and the branch it is in when it has called itself.
    struct Call {
        int x = 0, y = 0, d = 0, n = 0;
        int repeat = 0, branch = 0;
        bool branching = false;
    };
    std::vector<Call> calls;

    void enter(int x, int y)
    {
        mark(x, y);
        Call c{x, y};
        c.n = count(x, y, c.d);
        calls.push_back(c);
    }
    // From a branching call into its next branch.
    void branchFrom(Call& c)
    {
        step(c.d);
        mark(c.x, c.y);
        const int x = c.x + kDx[c.d], y = c.y + kDy[c.d];
        enter(x, y);  // c is not used after this
    }
    void walk(int x, int y)
    {
        enter(x, y);
        while (!calls.empty()) {
            Call& c = calls.back();
            if (c.branching) {
                // Back from a branch: on to the next while the outline goes on.
                c.n = count(c.x, c.y, c.d);
                if (c.n != 0 && ++c.branch < c.repeat) {
                    branchFrom(c);
                    continue;
                }
                c.branching = false;
            }
            if (c.n == 0) {
                calls.pop_back();
            } else if (c.n == 1) {
                step(c.d);
                mark(c.x, c.y);
                c.x += kDx[c.d];
                c.y += kDy[c.d];
                c.n = count(c.x, c.y, c.d);
            } else {
                c.repeat = c.n;
                c.branch = 0;
                c.branching = true;
                branchFrom(c);
            }
        }
    }
};

struct WalkRecord {
    std::vector<QPoint> marks;
    long double perimeter = 0;
    int steps = 0;
    int depth = 0;
};

WalkRecord engineWalk(O_Calc& calc, int x, int y)
{
    WalkRecord r;
    calc.OnMark = [&](int mx, int my) { r.marks.emplace_back(mx, my); };
    calc.Perimeter = 0;
    calc.StepCount = 0;
    calc.MarkColour = O_Calc::kGreen;
    calc.TracePerimeter(x, y);
    calc.OnMark = nullptr;
    r.perimeter = calc.Perimeter;
    r.steps = calc.StepCount;
    r.depth = calc.MaxDepth;
    return r;
}

void expectSameWalk(Bitmap& work, O_Calc& calc, int x, int y, const std::string& what)
{
    ReferenceWalk ref(work, calc.OutlineColour);
    ref.walk(x, y);
    const WalkRecord got = engineWalk(calc, x, y);
    EXPECT_EQ(got.steps, ref.steps) << what;
    EXPECT_EQ(got.perimeter, ref.perimeter) << what;
    ASSERT_EQ(got.marks.size(), ref.marks.size()) << what;
    EXPECT_TRUE(got.marks == ref.marks) << what << ": the pixels were visited in another order";
}

// --- perimeter and area at the drawing's scale -----------------------------

class SquareInEveryFormat : public ::testing::TestWithParam<int> {};

TEST_P(SquareInEveryFormat, CountsOutlineAndInsideAndMarksTheDisplay)
{
    // Corners 100 pixels apart: 101 x 101 pixels, 400 steps round.
    Traced t(square({50, 60}, 100), GetParam());
    ASSERT_TRUE(t.work);
    EXPECT_EQ(t.work->width(), 120);
    EXPECT_EQ(t.work->pixelFormat(), GetParam());
    ASSERT_TRUE(t.calc.IsInside(100 - 50, 110 - 60));

    t.calc.Calculate(100, 110, true);
    EXPECT_EQ(t.calc.StepCount, 400);
    EXPECT_EQ(t.calc.OffsetX, 50);
    EXPECT_EQ(t.calc.OffsetY, 60);
    // The walk goes down the left side first and comes back along the top;
    // the pixel beside the start is reached from the one below the start,
    // diagonally: 399 straight steps and one diagonal one.
    EXPECT_EQ(t.calc.Perimeter, PixelsToLength(real6::round(399 + 1.414L), t.scale));
    EXPECT_EQ(t.calc.Area, PixelsToArea(10201, t.scale));
    EXPECT_NEAR(double(t.calc.Area), 70644.04, 0.01);

    const TraceCell area = AreaCell(t.calc.Area, 0);
    EXPECT_EQ(area.number, "      7.06");
    EXPECT_EQ(area.unit, "(m)");
    const TraceCell perimeter = LengthCell(t.calc.Perimeter, 0);
    EXPECT_EQ(perimeter.number, "     10.54");  // 400.414 / 38 cm x 100
    EXPECT_EQ(perimeter.unit, "(m)");

    // The walk's marks are on the plan at the outline's place; the inside
    // of the plan is untouched.
    const uint32_t green = rawOf(t.display, O_Calc::kGreen);
    const uint32_t white = rawOf(t.display, colour::White);
    t.display.endPaint();
    for (QPoint p : {QPoint(50, 60), QPoint(150, 60), QPoint(150, 160), QPoint(50, 160), QPoint(100, 60),
                     QPoint(50, 110)})
        EXPECT_EQ(rawAt(t.display, p.x(), p.y()), green) << p.x() << "," << p.y();
    EXPECT_EQ(rawAt(t.display, 100, 110), white);
    EXPECT_EQ(rawAt(t.display, 49, 60), white);
}

INSTANTIATE_TEST_SUITE_P(Formats, SquareInEveryFormat,
                         ::testing::Values(pixfmt::Bits8, pixfmt::Bits16, pixfmt::Bits24, pixfmt::Bits32),
                         [](const auto& info) { return "PixelFormat" + std::to_string(info.param); });

// kCorner measured as a line: the walk takes 380 straight steps.
TEST(TracePerimeter, ThreeHundredEightyStepsAtOneToHundredAreTenMetres)
{
    Traced t(kCorner);
    t.calc.Calculate(0, 0, false);
    EXPECT_EQ(t.calc.StepCount, 380);
    EXPECT_EQ(t.calc.Perimeter, 1000);  // centimetres
    const TraceCell cell = LengthCell(t.calc.Perimeter, 0);
    EXPECT_EQ(cell.number, "     10.00");
    EXPECT_EQ(cell.unit, "(m)");
}

TEST(TracePerimeter, ImperialUsesPixelsPerInchAndFeet)
{
    Traced line(kCorner);
    line.scale.setUnits(O_Scale::Imperial);
    line.calc.Calculate(0, 0, false);
    // 380 / 96 inches at 1 : 100.
    EXPECT_NEAR(double(line.calc.Perimeter), 395.8333, 1e-3);
    EXPECT_EQ(LengthCell(line.calc.Perimeter, 1).number, "     32.99");
    EXPECT_EQ(LengthCell(line.calc.Perimeter, 1).unit, "(feet)");

    Traced t(square({50, 60}, 100));
    t.scale.setUnits(O_Scale::Imperial);
    t.calc.Calculate(100, 110, true);
    // 10 201 / 96^2 square inches at 1 : 100.
    EXPECT_NEAR(double(t.calc.Area), 11068.79, 1e-2);
    EXPECT_EQ(AreaCell(t.calc.Area, 1).number, "     76.87");
    EXPECT_EQ(AreaCell(t.calc.Area, 1).unit, "(feet)");
}

TEST(TracePerimeter, ScaleRatioMultipliesLengthOnceAndAreaTwice)
{
    Traced line(kCorner);
    line.scale.setRatio(1, 200);
    line.calc.Calculate(0, 0, false);
    EXPECT_EQ(line.calc.Perimeter, 2000);

    Traced t(square({10, 10}, 95));
    t.scale.setRatio(1, 200);
    t.calc.Calculate(50, 50, true);
    EXPECT_EQ(t.calc.Area, PixelsToArea(96 * 96, t.scale));
    EXPECT_NEAR(double(t.calc.Area), 96.0 * 96 / (38 * 38) * 200 * 200, 1e-3);
}

TEST(TracePerimeter, DiagonalLineAddsOnePointFourOneFourPerStep)
{
    // A line is measured for its length only: no fill, no area.
    Traced t({{20, 30}, {120, 130}});
    t.calc.Calculate(0, 0, false);
    // The line's pixels run from its first point up to the one before the
    // last: 100 pixels, 99 diagonal steps.
    EXPECT_EQ(t.calc.StepCount, 99);
    long double walked = 0;
    for (int i = 0; i < 99; ++i)
        walked = real6::round(walked + 1.414L);
    EXPECT_EQ(t.calc.Perimeter, PixelsToLength(walked, t.scale));
    EXPECT_EQ(t.calc.Area, 0);
    t.work->endPaint();
    EXPECT_EQ(rawAt(*t.work, 50, 50), rawOf(*t.work, O_Calc::kGreen));
}

TEST(TracePerimeter, RatioOfZeroMeasuresAtOneToHundredInsteadOfDividingByZero)
{
    Traced t(kCorner);
    t.scale.setRatio(0, 0);
    t.calc.Calculate(0, 0, false);
    EXPECT_EQ(t.calc.Perimeter, 1000);
}

// --- pixels outside the work bitmap ----------------------------------------

TEST(TracePerimeter, PixelsOutsideTheBitmapAreNeverOutline)
{
    // A black outline has raw value 0, the value a read outside a bitmap
    // gives: the walk along row and column 0 must still see exactly the
    // outline's 400 steps, and the fill stay inside.
    Traced t(square({0, 0}, 100), pixfmt::Bits24, QSize(200, 200), colour::Black);
    ASSERT_EQ(rawOf(*t.work, colour::Black), 0u);
    t.calc.Calculate(30, 30, true);
    EXPECT_EQ(t.calc.StepCount, 400);
    EXPECT_EQ(t.calc.Area, PixelsToArea(10201, t.scale));
}

TEST(CountArea, SeedOutsideTheBitmapCountsNothing)
{
    Traced t(square({10, 10}, 50));
    for (QPoint seed : {QPoint(-1, 5), QPoint(5, -1), QPoint(500, 5), QPoint(5, 500)}) {
        t.calc.AreaSeedX = seed.x();
        t.calc.AreaSeedY = seed.y();
        t.calc.Area = 99;
        t.calc.CountArea();
        EXPECT_EQ(t.calc.Area, 0);
    }
}

// --- the inside test --------------------------------------------------------

TEST(IsInside, NeedsTheOutlineInAllFourDirections)
{
    // A U: the notch between x 20 and 40 is open at the top.
    Traced t({{10, 10}, {20, 10}, {20, 40}, {40, 40}, {40, 10}, {50, 10}, {50, 50}, {10, 50}, {10, 10}});
    struct Case {
        QPoint plan;
        bool inside;
    } cases[] = {
        {{15, 30}, true},     // in the left arm
        {{30, 45}, true},     // in the base
        {{30, 20}, false},    // in the open notch
        {{5, 30}, false},     // left of the U
        {{55, 30}, false},    // right of it
        {{30, 55}, false},    // below it
        {{10, 30}, true},     // on the outline itself
        {{-3, 30}, false},    // a press left of the work bitmap
        {{30, -3}, false},    // above it
        {{900, 30}, false},   // far right of it
        {{30, 900}, false},   // far below it
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.calc.IsInside(c.plan.x() - 10, c.plan.y() - 10), c.inside) << c.plan.x() << "," << c.plan.y();
}

// --- the walk: same order as the recursive walk, without recursion --------

TEST(TracePerimeter, VisitsPixelsInTheOrderOfTheRecursiveWalk)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(0, 39);
    std::uniform_int_distribution<int> count(2, 9);
    for (int shape = 0; shape < 300; ++shape) {
        std::vector<QPoint> points;
        const int n = count(rng);
        for (int i = 0; i < n; ++i)
            points.emplace_back(coord(rng), coord(rng));
        if (shape % 2 == 0)
            points.push_back(points.front());
        Traced t(points, pixfmt::Bits32, QSize(40, 40));
        ASSERT_TRUE(t.work);
        const int sx = points.front().x() - t.calc.MinX, sy = points.front().y() - t.calc.MinY;
        expectSameWalk(*t.work, t.calc, sx, sy, "polyline " + std::to_string(shape));
    }
}

TEST(TracePerimeter, BranchingPixelCloudsWalkLikeTheRecursiveWalk)
{
    std::mt19937 rng(11);
    std::bernoulli_distribution on(0.45);
    for (int cloud = 0; cloud < 100; ++cloud) {
        Traced t({{0, 0}, {1, 0}}, pixfmt::Bits24, QSize(30, 30));
        Bitmap& w = *t.work;
        const uint32_t red = rawOf(w, O_Calc::kRed);
        const uint32_t white = rawOf(w, colour::White);
        w.endPaint();
        for (int y = 0; y < w.height(); ++y)
            for (int x = 0; x < w.width(); ++x)
                WriteRaw(x, y, w, w.bytesPerPixel(), on(rng) ? red : white);
        WriteRaw(5, 5, w, w.bytesPerPixel(), red);
        expectSameWalk(w, t.calc, 5, 5, "cloud " + std::to_string(cloud));
    }
}

// A closed outline of 20 000 points whose left side is a zigzag staircase:
// every stair is a branch of the walk.
std::vector<QPoint> staircaseOutline()
{
    std::vector<QPoint> points;
    int x = 0, y = 0, dir = 1;
    points.emplace_back(x, y);
    while (points.size() < 20000) {
        if (points.size() % 2 == 1) {
            x += dir;
            if (x == 100 || x == 0)
                dir = -dir;
        } else {
            ++y;
        }
        points.emplace_back(x, y);
    }
    points.emplace_back(150, y);
    points.emplace_back(150, 0);
    points.emplace_back(0, 0);
    return points;
}

TEST(TracePerimeter, TwentyThousandPointOutlineNeedsNoDeepStack)
{
    const std::vector<QPoint> points = staircaseOutline();
    Traced t(points, pixfmt::Bits8, QSize(200, 10100));
    ASSERT_TRUE(t.work);

    // The walk branches once per stair; the engine keeps its branches on
    // the heap, so it finishes on a thread with a small stack.
    ReferenceWalk ref(*t.work, t.calc.OutlineColour);
    ref.walk(0, 0);

    WalkRecord got;
    std::unique_ptr<QThread> thread(QThread::create([&] { got = engineWalk(t.calc, 0, 0); }));
    thread->setStackSize(256 * 1024);
    thread->start();
    ASSERT_TRUE(thread->wait(QDeadlineTimer(120000)));

    EXPECT_GT(got.depth, 5000) << "the outline should branch at every stair";
    EXPECT_EQ(got.steps, ref.steps);
    EXPECT_EQ(got.perimeter, ref.perimeter);
    EXPECT_TRUE(got.marks == ref.marks);

    // The fill stays inside the marked outline.
    t.calc.OutlineColour = O_Calc::kGreen;
    t.calc.AreaSeedX = 140;
    t.calc.AreaSeedY = 5000;
    t.calc.CountArea();
    EXPECT_GT(t.calc.Area, 50 * 9990);
    EXPECT_LT(t.calc.Area, 151 * 10000);
}

TEST(BuildWorkBitmap, RefusesAnEmptyBoxAndAnOversizedOne)
{
    O_Calc calc;
    calc.EmptyBox(100, 100);
    EXPECT_EQ(calc.BuildWorkBitmap({{5, 5}}, pixfmt::Bits32), nullptr);  // box never extended
    calc.ExtendBox(0, 0);
    calc.ExtendBox(40000, 10);
    EXPECT_EQ(calc.BuildWorkBitmap({{0, 0}, {40000, 10}}, pixfmt::Bits32), nullptr);
}

} // namespace
