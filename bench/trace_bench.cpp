// Tracing and counting an outline that encloses 2000 x 2000 pixels, beside a
// plain pass over the same pixels. The trace builds the work bitmap, walks
// the outline (marking it on the work bitmap and on the shown plan), fills
// the inside and counts the pixels of the box; the plain pass reads every
// pixel of the box once and compares it with a raw value.

#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "trace/TraceCalc.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kSide = 2000;  // corners 2000 pixels apart: 2001 x 2001 pixels
constexpr int kMargin = 10;

std::vector<QPoint> squareOutline()
{
    const int a = kMargin, b = kMargin + kSide;
    return {{a, a}, {b, a}, {b, b}, {a, b}, {a, a}};
}

void prepare(O_Calc& calc, const std::vector<QPoint>& points, Bitmap& display)
{
    calc.DisplayBitmap = &display;
    calc.EmptyBox(display.width(), display.height());
    for (QPoint p : points)
        calc.ExtendBox(p.x(), p.y());
    calc.StartX = points.front().x();
    calc.StartY = points.front().y();
    calc.OffsetX = calc.OffsetY = 0;
    calc.UseOffset = false;
}

void BM_BuildWorkBitmap(benchmark::State& state)
{
    const int code = int(state.range(0));
    const std::vector<QPoint> points = squareOutline();
    Bitmap display(kSide + 2 * kMargin + 1, kSide + 2 * kMargin + 1, code);
    for (auto _ : state) {
        O_Calc calc;
        prepare(calc, points, display);
        auto work = calc.BuildWorkBitmap(points, code);
        benchmark::DoNotOptimize(work.get());
    }
    state.SetItemsProcessed(state.iterations() * qint64(kSide + 1) * (kSide + 1));
}

void BM_TraceAndCount(benchmark::State& state)
{
    const int code = int(state.range(0));
    const std::vector<QPoint> points = squareOutline();
    O_Scale scale(96);
    Bitmap display(kSide + 2 * kMargin + 1, kSide + 2 * kMargin + 1, code);
    long double area = 0;
    for (auto _ : state) {
        O_Calc calc;
        calc.Scale = &scale;
        prepare(calc, points, display);
        auto work = calc.BuildWorkBitmap(points, code);
        calc.WorkBitmap = work.get();
        calc.Calculate(kMargin + kSide / 2, kMargin + kSide / 2, true);
        area = calc.Area;
        benchmark::DoNotOptimize(area);
    }
    state.counters["area_cm2"] = double(area);
    state.SetItemsProcessed(state.iterations() * qint64(kSide + 1) * (kSide + 1));
}

void BM_PlainPass(benchmark::State& state)
{
    const int code = int(state.range(0));
    O_Calc calc;
    Bitmap display(kSide + 2 * kMargin + 1, kSide + 2 * kMargin + 1, code);
    const std::vector<QPoint> points = squareOutline();
    prepare(calc, points, display);
    auto work = calc.BuildWorkBitmap(points, code);
    const int bytes = work->bytesPerPixel();
    const uint32_t key = rawpixel::fromColour(O_Calc::kRed, code);
    qint64 count = 0;
    for (auto _ : state) {
        count = 0;
        for (int y = 0; y <= kSide; ++y) {
            const uchar* row = work->constScanLine(y);
            for (int x = 0; x <= kSide; ++x)
                count += rawpixel::read(row, x, bytes) == key;
        }
        benchmark::DoNotOptimize(count);
    }
    state.counters["outline_px"] = double(count);
    state.SetItemsProcessed(state.iterations() * qint64(kSide + 1) * (kSide + 1));
}

BENCHMARK(BM_BuildWorkBitmap)->Arg(pixfmt::Bits24)->Arg(pixfmt::Bits32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceAndCount)->Arg(pixfmt::Bits24)->Arg(pixfmt::Bits32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPass)->Arg(pixfmt::Bits24)->Arg(pixfmt::Bits32)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Painting text or pixels may need the platform; no display is used.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
