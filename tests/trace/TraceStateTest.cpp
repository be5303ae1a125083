#include "trace/TraceState.h"

#include "TraceTestSupport.h"
#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// A step of the user on the plan, as the window hands it to the model.
struct Action {
    enum Kind { Press, Move, Release, Clear } kind;
    TraceButton button = TraceButton::Left;
    QPoint at;
};

Action press(QPoint p, TraceButton b = TraceButton::Left) { return {Action::Press, b, p}; }
Action move(QPoint p) { return {Action::Move, TraceButton::Left, p}; }
Action release(QPoint p, TraceButton b = TraceButton::Left) { return {Action::Release, b, p}; }
Action clear() { return {Action::Clear, TraceButton::Left, {}}; }

TraceStep run(TraceState& s, const Action& a)
{
    switch (a.kind) {
    case Action::Press:
        return s.MousePress(a.button, a.at);
    case Action::Move:
        return s.MouseMove(a.at);
    case Action::Release:
        return s.MouseRelease(a.button, a.at);
    case Action::Clear:
        break;
    }
    return s.ResetImage();
}

void runAll(TraceState& s, const std::vector<Action>& actions)
{
    for (const Action& a : actions)
        run(s, a);
}

// Clicks the corners as vertices (press and release at each, the rubber band
// following the mouse between them) and closes with the right button.
std::vector<Action> clickedOutline(const std::vector<QPoint>& corners)
{
    std::vector<Action> a = {press(corners.front()), release(corners.front())};
    for (size_t i = 1; i < corners.size(); ++i) {
        a.push_back(move((corners[i - 1] + corners[i]) / 2));
        a.push_back(move(corners[i]));
        a.push_back(press(corners[i]));
        a.push_back(release(corners[i]));
    }
    a.push_back(press(corners.back(), TraceButton::Right));
    a.push_back(release(corners.back(), TraceButton::Right));
    return a;
}

// The same outline drawn with the left button held all the way round.
std::vector<Action> draggedOutline(const std::vector<QPoint>& corners)
{
    std::vector<Action> a = {press(corners.front())};
    for (size_t i = 1; i < corners.size(); ++i)
        a.push_back(move(corners[i]));
    a.push_back(release(corners.back()));
    a.push_back(press(corners.back(), TraceButton::Right));
    a.push_back(release(corners.back(), TraceButton::Right));
    return a;
}

// Pixels that differ between a and b outside region.
int changedOutside(const Bitmap& a, const Bitmap& b, const QRegion& region)
{
    int n = 0;
    const int bytes = a.bytesPerPixel();
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::memcmp(a.constScanLine(y) + x * bytes, b.constScanLine(y) + x * bytes, size_t(bytes)) != 0 &&
                !region.contains(QPoint(x, y)))
                ++n;
    return n;
}

bool samePixels(const Bitmap& a, const Bitmap& b)
{
    return a.width() == b.width() && a.height() == b.height() && a.pixelFormat() == b.pixelFormat() &&
           changedOutside(a, b, QRegion()) == 0;
}

// Corners 100 pixels apart: 101 x 101 pixels inside and on the outline.
const std::vector<QPoint> kSquare = {{50, 60}, {150, 60}, {150, 160}, {50, 160}};
const QPoint kInSquare(100, 110);

class TraceModel : public ::testing::TestWithParam<int> {
protected:
    TraceModel() : plan(planWithRectangle(GetParam()))
    {
        state.Scale().setPixelsPerInch(96);  // 38 pixels per centimetre
        state.Scale().setRatio(1, 100);
        state.Open(plan, TraceBlock{});
    }
    Bitmap plan;
    TraceState state;
};

// Every step reports every pixel it changes on the displayed plan, in every
// pixel format: the rubber band coming and going, vertices, a freehand run,
// the closing segment, a press outside, the marks of the calculation, the
// next outline taking the last one off, and "Clear".
TEST_P(TraceModel, EveryChangedPixelLiesInsideTheReportedRegion)
{
    const std::vector<Action> actions = {
        press({60, 50}), release({60, 50}),
        move({150, 40}), move({5000, -300}), move({-20, 400}), move({260, 50}),
        press({260, 50}), release({260, 50}),
        move({260, 150}), press({260, 150}),
        move({200, 150}), move({120, 151}), move({60, 150}), release({60, 150}),
        move({30, 100}), move({59, 149}),
        press({60, 150}, TraceButton::Right), release({60, 150}, TraceButton::Right),
        press({20, 20}), release({20, 20}),
        press({150, 100}), release({150, 100}),
        press({300, 200}), release({300, 200}), move({350, 250}), move({399, 299}),
        clear(),
    };
    int changedSteps = 0;
    for (size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const Bitmap before = state.DisplayBitmap();
        const TraceStep step = run(state, actions[i]);
        EXPECT_EQ(changedOutside(before, state.DisplayBitmap(), step.Dirty), 0);
        EXPECT_TRUE(QRect(0, 0, plan.width(), plan.height()).contains(step.Dirty.boundingRect()) ||
                    step.Dirty.isEmpty());
        changedSteps += !samePixels(before, state.DisplayBitmap());
    }
    ASSERT_EQ(state.Table().CalcCount(), 1);
    // The scenario does change the plan, in most of its steps.
    EXPECT_GE(changedSteps, 15);
}

// Whatever state an outline is in, "Clear" leaves the plan exactly as it was
// handed in, and moving the mouse afterwards draws nothing.
TEST_P(TraceModel, ClearedOutlineLeavesThePlanAsItWas)
{
    const std::vector<Action> outline = {
        press({60, 50}), release({60, 50}), move({160, 20}), move({260, 50}), press({260, 50}),
        release({260, 50}), move({260, 150}), press({260, 150}), move({160, 150}), move({60, 150}),
        release({60, 150}), move({30, 90}), press({60, 150}, TraceButton::Right),
        release({60, 150}, TraceButton::Right), press({150, 100}), release({150, 100}), press({320, 220}),
        release({320, 220}), move({380, 280}),
    };
    for (size_t cut = 1; cut <= outline.size(); ++cut) {
        SCOPED_TRACE("cleared after " + std::to_string(cut) + " steps");
        state.Open(plan, TraceBlock{});
        runAll(state, std::vector<Action>(outline.begin(), outline.begin() + ptrdiff_t(cut)));
        const TraceStep step = state.ResetImage();
        EXPECT_TRUE(samePixels(state.DisplayBitmap(), plan));
        EXPECT_TRUE(step.ResultsCleared);
        EXPECT_FALSE(state.Tracing());
        EXPECT_FALSE(state.Closed());
        EXPECT_FALSE(state.RubberShown());
        // The table is not touched by "Clear".
        EXPECT_EQ(state.Table().CalcCount(), cut >= 15 ? 1 : 0);
        for (const Action& a : {move({100, 250}), release({100, 250}), move({200, 20})})
            run(state, a);
        EXPECT_TRUE(samePixels(state.DisplayBitmap(), plan));
    }
}

// A new outline takes the measured one, with its marks, off the plan.
TEST_P(TraceModel, NextOutlineRestoresThePlanUnderTheLastOne)
{
    runAll(state, clickedOutline({{60, 50}, {260, 50}, {260, 150}, {60, 150}}));
    run(state, press({150, 100}));
    ASSERT_EQ(state.Table().CalcCount(), 1);
    ASSERT_FALSE(samePixels(state.DisplayBitmap(), plan));
    const TraceStep step = state.MousePress(TraceButton::Left, {350, 250});
    EXPECT_TRUE(samePixels(state.DisplayBitmap(), plan));
    EXPECT_TRUE(step.ResultsCleared);
    EXPECT_TRUE(state.Tracing());
    EXPECT_EQ(state.Points(), std::vector<QPoint>{QPoint(350, 250)});
}

INSTANTIATE_TEST_SUITE_P(Formats, TraceModel,
                         ::testing::Values(pixfmt::Bits8, pixfmt::Bits16, pixfmt::Bits24, pixfmt::Bits32),
                         [](const auto& info) { return "PixelFormat" + std::to_string(info.param); });

class TraceMeasure : public ::testing::Test {
protected:
    TraceMeasure()
    {
        state.Scale().setPixelsPerInch(96);  // 38 pixels per centimetre
        state.Scale().setRatio(1, 100);
        state.Open(Bitmap(400, 300, pixfmt::Bits24), TraceBlock{});
    }
    TraceState state;
};

// The square traced by clicking its corners or by dragging round it, then a
// press inside: 101 x 101 = 10 201 pixels are 10 201 / 38^2 cm^2 x 100^2 =
// 70 644 cm^2, shown as 7.06 m^2; the walk takes 399 straight steps and one
// diagonal one, 400.414 / 38 cm x 100 = 10.54 m.
TEST_F(TraceMeasure, TracedSquareGivesItsAreaAndPerimeter)
{
    const std::vector<std::pair<const char*, std::vector<Action>>> ways = {
        {"clicked", clickedOutline(kSquare)},
        {"dragged", draggedOutline(kSquare)},
    };
    for (const auto& [name, actions] : ways) {
        SCOPED_TRACE(name);
        state.ResetImage();
        const int row = state.Table().CalcCount() + 1;
        runAll(state, actions);
        EXPECT_TRUE(state.Closed());
        EXPECT_FALSE(state.Tracing());
        EXPECT_EQ(state.Table().CalcCount(), row - 1);
        EXPECT_TRUE(state.PressMeasures(TraceButton::Left));

        const TraceStep step = state.MousePress(TraceButton::Left, kInSquare);
        ASSERT_TRUE(step.Measured);
        EXPECT_TRUE(step.Message.isEmpty());
        EXPECT_FALSE(state.Closed());
        EXPECT_EQ(state.Calc().StepCount, 400);
        EXPECT_NEAR(double(state.Calc().Area), 10201.0 / (38 * 38) * 100 * 100, 0.01);
        EXPECT_NEAR(double(state.Calc().Perimeter), 400.414 / 38 * 100, 0.001);
        EXPECT_EQ(step.Perimeter.number, "     10.54");
        EXPECT_EQ(step.Perimeter.unit, "(m)");
        ASSERT_TRUE(step.Area.has_value());
        EXPECT_EQ(step.Area->number, "      7.06");
        EXPECT_EQ(step.Area->unit, "(m)");
        ASSERT_EQ(state.Table().CalcCount(), row);
        const QString label = row == 1 ? "A" : "B";
        const std::vector<QString> expected = {label, "", "     10.54", "(m)", "      7.06", "(m)", "Metric"};
        for (int c = 0; c < TraceTable::ColumnCount; ++c)
            EXPECT_EQ(state.Table().Cell(row, c), expected[size_t(c)]) << c;
        // The outline turned green where it was walked; inside is untouched.
        EXPECT_EQ(state.DisplayBitmap().image().pixel(100, 60), qRgb(0, 128, 0));
        EXPECT_EQ(state.DisplayBitmap().image().pixel(150, 110), qRgb(0, 128, 0));
        EXPECT_EQ(state.DisplayBitmap().image().pixel(kInSquare), qRgb(255, 255, 255));
    }
}

// "Linear": the right press measures the line at once. 190 pixels down and
// 191 across are 380 straight steps: 380 / 38 cm x 100 = 10.00 m, no area.
TEST_F(TraceMeasure, LinearMeasuresThePerimeterOfTheLineAtTheRightPress)
{
    state.SetLinear(true);
    std::vector<Action> actions = clickedOutline(kCorner);
    const Action close = actions[actions.size() - 2];
    actions.resize(actions.size() - 2);
    runAll(state, actions);
    EXPECT_TRUE(state.Tracing());
    EXPECT_TRUE(state.PressMeasures(TraceButton::Right));

    const TraceStep step = run(state, close);
    ASSERT_TRUE(step.Measured);
    EXPECT_FALSE(state.Closed());
    EXPECT_FALSE(state.Tracing());
    EXPECT_EQ(state.Calc().StepCount, 380);
    EXPECT_EQ(state.Calc().Perimeter, 1000);  // centimetres
    EXPECT_EQ(step.Perimeter.number, "     10.00");
    EXPECT_EQ(step.Perimeter.unit, "(m)");
    EXPECT_FALSE(step.Area.has_value());
    ASSERT_EQ(state.Table().CalcCount(), 1);
    EXPECT_EQ(state.Table().Cell(1, TraceTable::ColPerimeter), "     10.00");
    EXPECT_EQ(state.Table().Cell(1, TraceTable::ColArea), "");
    EXPECT_EQ(state.Table().Cell(1, TraceTable::ColAreaUnits), "");
    // The walk's marks lie inside what the step reported.
    EXPECT_TRUE(step.Dirty.contains(QPoint(10, 100)));
    EXPECT_EQ(state.DisplayBitmap().image().pixel(10, 100), qRgb(0, 128, 0));
}

// Which presses run a calculation, so that the window shows the hourglass.
TEST_F(TraceMeasure, OnlyTheMeasuringPressesAskForTheHourglass)
{
    struct Case {
        const char* name;
        bool linear;
        std::vector<Action> before;
        bool left, right;
    };
    const std::vector<Case> cases = {
        {"idle", false, {}, false, false},
        {"tracing", false, {press({10, 10}), release({10, 10}), move({50, 10})}, false, false},
        {"tracing a line", true, {press({10, 10}), release({10, 10}), move({50, 10})}, false, true},
        {"closed", false, clickedOutline(kSquare), true, false},
        {"measured", false, [] { auto a = clickedOutline(kSquare); a.push_back(press(kInSquare)); return a; }(),
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.ResetImage();
        state.SetLinear(c.linear);
        runAll(state, c.before);
        EXPECT_EQ(state.PressMeasures(TraceButton::Left), c.left);
        EXPECT_EQ(state.PressMeasures(TraceButton::Right), c.right);
        EXPECT_FALSE(state.PressMeasures(TraceButton::Middle));
    }
}

TEST_F(TraceMeasure, PressOutsideTheOutlineMeasuresNothingAndWaits)
{
    runAll(state, clickedOutline(kSquare));
    const Bitmap before = state.DisplayBitmap();
    for (QPoint p : {QPoint(20, 20), QPoint(200, 110), QPoint(100, 250)}) {
        const TraceStep step = state.MousePress(TraceButton::Left, p);
        state.MouseRelease(TraceButton::Left, p);
        EXPECT_FALSE(step.Measured);
        EXPECT_TRUE(step.Dirty.isEmpty());
        EXPECT_TRUE(state.Closed());
    }
    EXPECT_TRUE(samePixels(state.DisplayBitmap(), before));
    EXPECT_TRUE(state.MousePress(TraceButton::Left, kInSquare).Measured);
}

TEST(TraceRefusal, FullTableRefusesANewOutlineWithTheProgramsMessage)
{
    TraceBlock full;
    full.header.calcCount = TraceTable::kMaxCalculations;
    TraceState state;
    const Bitmap plan(200, 200, pixfmt::Bits32);
    state.Open(plan, full);
    const TraceStep step = state.MousePress(TraceButton::Left, {20, 20});
    EXPECT_TRUE(step.Message.contains("90 calculations"));
    EXPECT_EQ(step.Icon, MsgIcon::Warning);
    EXPECT_FALSE(state.Tracing());
    EXPECT_FALSE(state.LeftDown());
    state.MouseRelease(TraceButton::Left, {20, 20});
    state.MouseMove({80, 80});
    EXPECT_TRUE(samePixels(state.DisplayBitmap(), plan));
    EXPECT_EQ(state.Table().CalcCount(), TraceTable::kMaxCalculations);
}

TEST(TraceRefusal, OutlineWiderThanABitmapCanBeIsNotMeasured)
{
    // The work bitmap is 20 pixels wider than the outline: past the widest
    // bitmap there is.
    TraceState state;
    state.Open(Bitmap(planlimit::MaxSide, 30, pixfmt::Bits8), TraceBlock{});
    state.SetLinear(true);
    runAll(state, {press({0, 10}), release({0, 10}), move({planlimit::MaxSide - 1, 10}),
                   press({planlimit::MaxSide - 1, 10}), release({planlimit::MaxSide - 1, 10})});
    const TraceStep step = state.MousePress(TraceButton::Right, {planlimit::MaxSide - 1, 10});
    EXPECT_FALSE(step.Measured);
    EXPECT_EQ(step.Message, "The outline is too large to measure.");
    EXPECT_EQ(step.Icon, MsgIcon::Error);
    EXPECT_FALSE(state.Tracing());
    EXPECT_FALSE(state.Closed());
    EXPECT_EQ(state.Table().CalcCount(), 0);
}

} // namespace
