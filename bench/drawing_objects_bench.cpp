// Stroke, curve and raster object benchmarks: a fill of an open area beside
// a plain loop that reads, compares and writes each of its pixels once; a
// long pen stroke and a curve drawn finally beside the same polylines drawn
// straight with QPainter; reading a drawing of many large fills.
#include "drawing/items/Curve.h"
#include "drawing/items/Fill.h"
#include "drawing/items/FreeHand.h"
#include "drawing/model/DrawItemList.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/RawPixels.h"
#include "platform/Stream.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr int W = 3000, H = 2000;
// Colours here keep red in the low byte, which is why they go through colour::toRgb before
// reaching a QColor.
constexpr Colour Red = 0x0000FF, Green = 0x00FF00;

// A plan of the format with a black frame around an open W x H area.
Bitmap framedPlan(int code)
{
    // The clear brush draws the frame without touching the interior, so columns 1 to W and rows 1
    // to H keep the new bitmap's pixels.
    Bitmap plan(W + 2, H + 2, code);
    plan.canvas().setBrushStyle(BrushStyle::Clear);
    plan.canvas().rectangle(0, 0, W + 2, H + 2);
    return plan;
}

void BM_FillOpenArea(benchmark::State& state)
{
    Bitmap plan = framedPlan(int(state.range(0)));
    Pen pen;
    pen.colour = Red;
    for (auto _ : state) {
        // A new object each pass starts without recorded runs, so preparing the fill and recording
        // its runs are both part of the time.
        OL_Fill fill;
        fill.PrepareFill(plan, pen);
        fill.FillAt(plan, W / 2, H / 2);
        benchmark::DoNotOptimize(fill.RunCount);
        // Red ^ Green is 0x00FFFF, so 0x0000FF becomes 0x00FF00 and the next pass turns it back.
        pen.colour ^= Red ^ Green;  // the next fill repaints the area
    }
}

// P is the unsigned integer type as wide as one pixel, so that a pixel is compared and stored in a
// single operation.
template <typename P>
void plainLoop(Bitmap& plan, uint32_t fromRaw, uint32_t toRaw)
{
    P from, to;
    uchar a[4] = {}, b[4] = {};
    // Writing each raw value through rawpixel and copying the bytes into P gives from and to the
    // same byte layout as the pixels in a scan line. Four bytes are enough for both pixel sizes
    // used.
    rawpixel::write(a, 0, sizeof(P), fromRaw);
    rawpixel::write(b, 0, sizeof(P), toRaw);
    std::memcpy(&from, a, sizeof(P));
    std::memcpy(&to, b, sizeof(P));
    for (int y = 1; y <= H; ++y) {
        P* row = reinterpret_cast<P*>(plan.scanLine(y));
        for (int x = 1; x <= W; ++x)
            if (row[x] == from)
                row[x] = to;
    }
}

// Every pixel of the same area read, compared and written once, inline.
void BM_PlainReadCompareWrite(benchmark::State& state)
{
    Bitmap plan = framedPlan(int(state.range(0)));
    const int code = plan.pixelFormat();
    uint32_t from = rawpixel::fromColour(colour::White, code), to = rawpixel::fromColour(Red, code);
    for (auto _ : state) {
        if (plan.bytesPerPixel() == 2)
            plainLoop<uint16_t>(plan, from, to);
        else
            plainLoop<uint32_t>(plan, from, to);
        benchmark::DoNotOptimize(plan.constScanLine(1));
        // After a pass the whole area holds the value just written. Swapping makes it match again;
        // without this, later passes would find nothing to replace and measure reading alone.
        std::swap(from, to);
    }
}

// A hand-drawn stroke: 10 000 points a few pixels apart.
std::vector<QPoint> strokePoints()
{
    QRandomGenerator rng(7);
    std::vector<QPoint> pts;
    int x = W / 2, y = H / 2;
    for (int i = 0; i < 10000; ++i) {
        // bounded(-6, 7) excludes its upper limit, giving steps from -6 to 6, and the clamp keeps
        // the point on the plan: from x = 2 a step of -6 gives -4, held at 0.
        x = std::clamp(x + rng.bounded(-6, 7), 0, W - 1);
        y = std::clamp(y + rng.bounded(-6, 7), 0, H - 1);
        pts.emplace_back(x, y);
    }
    return pts;
}

void BM_StrokeDraw(benchmark::State& state)
{
    Bitmap plan(W, H, int(state.range(0)));
    const auto pts = strokePoints();
    OL_FreeHand stroke;
    Pen pen;
    pen.colour = Red;
    // The first point starts the stroke and the others are appended from index 1. This recording
    // happens once, before timing, so the loop measures only redrawing the finished stroke.
    stroke.StartAt(plan, pen, pts[0].x(), pts[0].y());
    for (size_t i = 1; i < pts.size(); ++i)
        stroke.AppendPoint(plan, pts[i].x(), pts[i].y(), false);
    for (auto _ : state) {
        stroke.Draw(plan, false, 0, 0, 0, 0);
        // Ending the paint inside the loop matches p.end() in the QPainter version, so both sides
        // count the cost of closing a painter.
        plan.endPaint();
        benchmark::DoNotOptimize(plan.constScanLine(0));
    }
}

// Shared by the stroke and curve comparisons. The painter is opened and closed in each pass, so
// its setup is timed, while the caller has already prepared the points.
void drawPolylineStraight(Bitmap& plan, const QVector<QPoint>& pts, benchmark::State& state)
{
    QImage& image = const_cast<QImage&>(plan.image());
    for (auto _ : state) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(colour::toRgb(Red)), 0));
        p.drawPolyline(pts.constData(), int(pts.size()));
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_StrokeQPainter(benchmark::State& state)
{
    Bitmap plan(W, H, int(state.range(0)));
    const auto pts = strokePoints();
    drawPolylineStraight(plan, QVector<QPoint>(pts.begin(), pts.end()), state);
}


// Fills the control points directly, without mouse handling. ControlCount must agree with the
// number of coordinates set here, and all nine points lie inside the 3000 x 2000 plan.
void placeNine(OL_Curve& curve)
{
    const int xs[] = {100, 600, 900, 1400, 1500, 1900, 2300, 2600, 2900};
    const int ys[] = {1900, 100, 1800, 200, 1000, 1700, 300, 1500, 400};
    curve.ControlCount = 9;
    for (int i = 0; i < 9; ++i) {
        curve.ControlX[size_t(i)] = xs[i];
        curve.ControlY[size_t(i)] = ys[i];
    }
    curve.CurvePen.colour = Red;
}

void BM_CurveFinal(benchmark::State& state)
{
    Bitmap plan(W, H, int(state.range(0)));
    OL_Curve curve;
    placeNine(curve);
    for (auto _ : state) {
        curve.DrawFinal(plan);
        plan.endPaint();
        benchmark::DoNotOptimize(plan.constScanLine(0));
    }
}

void BM_CurveQPainter(benchmark::State& state)
{
    Bitmap plan(W, H, int(state.range(0)));
    OL_Curve curve;
    placeNine(curve);
    // The points are worked out once, before timing, so the loop measures line drawing alone. The
    // 9 must match the count set by placeNine.
    const auto pts = bezier::Evaluate(curve.ControlX.data(), curve.ControlY.data(), 9, bezier::FinalSteps);
    drawPolylineStraight(plan, QVector<QPoint>(pts.begin(), pts.end()), state);
}

// 1 000 fills of 2 000 runs each, as an object list stream.
QByteArray manyFills()
{
    OL_DrawItemList list;
    for (int f = 0; f < 1000; ++f) {
        auto fill = std::make_unique<OL_Fill>();
        for (int r = 0; r < 2000; ++r) {
            // Room is made before the three arrays are written at index r. RunCount equals r here
            // and is raised only after the run is complete, so the arrays and the count stay in
            // step.
            recorded::MakeRoom(fill->Capacity, fill->RunCount, {&fill->RunX, &fill->RunY, &fill->RunLength});
            fill->RunX[size_t(r)] = f;
            fill->RunY[size_t(r)] = r;
            // Each fill is a column of runs, one per row from 0 to 1999. The last fill, f = 999,
            // has runs of 1099 pixels from x = 999 to x = 2097.
            fill->RunLength[size_t(r)] = 100 + f;
            ++fill->RunCount;
        }
        list.Add(std::move(fill), false);
    }
    return list.WriteStream()->bytes();
}

void BM_ReadManyFills(benchmark::State& state)
{
    const QByteArray bytes = manyFills();
    for (auto _ : state) {
        MemoryStream s(bytes);
        OL_DrawItemList list;
        list.ReadStream(s, nullptr);
        benchmark::DoNotOptimize(list.Count());
    }
    // Passes times stream size lets the library report bytes per second. The cast comes first so
    // that the product is computed in 64 bits.
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

} // namespace

BENCHMARK(BM_FillOpenArea)->Arg(pixfmt::Bits16)->Arg(pixfmt::Bits32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadCompareWrite)->Arg(pixfmt::Bits16)->Arg(pixfmt::Bits32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokeDraw)->Arg(pixfmt::Bits16)->Arg(pixfmt::Bits32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokeQPainter)->Arg(pixfmt::Bits16)->Arg(pixfmt::Bits32)->Unit(benchmark::kMillisecond);
// The curve pair runs only in 32 bits and is reported in microseconds, unlike the millisecond
// results around it.
BENCHMARK(BM_CurveFinal)->Arg(pixfmt::Bits32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurveQPainter)->Arg(pixfmt::Bits32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadManyFills)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Initialize takes the library's own flags out of the arguments and must run before the
    // benchmarks, or filters given on the command line would have no effect.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
