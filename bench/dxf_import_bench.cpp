// The DXF import of a 10 000-object drawing (lines, rectangles, circles,
// strokes and texts, as the plan's own DXF export writes them) beside
// reading the same file with dxflib alone into a creation adapter that only
// counts what it is given: the import's own work is the check of the bytes,
// the figures, the blocks and the objects it makes.
#include "drawing/items/FreeHand.h"
#include "drawing/items/Lines.h"
#include "drawing/items/Shapes.h"
#include "drawing/items/Text.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DxfImport.h"
#include "drawing/model/PlanDxf.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <sstream>

namespace {

// Three timed loops share one set of DXF bytes, which drawingDxf() builds on its first call and
// keeps for the rest of the run. One loop parses them with dxflib into Counter, one runs ScanDxf
// alone, and one runs ScanDxf and then PlaceDxf into an empty list, so the last two differ by the
// cost of placing. Each benchmark fetches the bytes before its loop, which keeps the building of
// the drawing out of the timings. main() creates the Qt application before any of them runs,
// because the drawing uses fonts and text.
constexpr int W = 4000, H = 3000, Objects = 10000;

const QByteArray& drawingDxf()
{
    // The static is filled once by the lambda, so the returned reference stays valid and later
    // calls cost almost nothing.
    static const QByteArray bytes = [] {
        CurrentDrawingScope scope{pixfmt::Bits24};
        O_Scale scale(96);
        OL_DrawItemList list;
        list.AddGroupNames({QStringLiteral("Beds"), QStringLiteral("Paths"), QStringLiteral("Notes")});
        Bitmap plan(W, H, pixfmt::Bits24);
        Font font;
        font.name = QStringLiteral("Arial");
        font.setSize(10);
        for (int i = 0; i < Objects; ++i) {
            // The margins keep every figure on the plan: x is at most 3879 and y at most 2939, so
            // a line ends by 3979 and a rectangle by 2989.
            const int x = (i * 37) % (W - 120), y = (i * 53) % (H - 60);
            Pen pen;
            // The largest multiple, 6, gives 0x60C120, so the product stays within 24 bits.
            pen.colour = Colour(0x102030 * (i % 7));
            std::unique_ptr<OL_DrawItem> o;
            // The remainder picks the kind, giving 2000 objects of each.
            switch (i % 5) {
            case 0: {
                auto l = std::make_unique<OL_Line>();
                l->X1 = x, l->Y1 = y, l->X2 = x + 100, l->Y2 = y + 40, l->LinePen = pen;
                o = std::move(l);
                break;
            }
            case 1: {
                auto r = std::make_unique<OL_Rectangle>();
                r->X1 = x, r->Y1 = y, r->X2 = x + 80, r->Y2 = y + 50, r->ShapePen = pen;
                r->ShapeBrush.setStyle(BrushStyle::Clear);
                o = std::move(r);
                break;
            }
            case 2: {
                auto c = std::make_unique<OL_Circle>();
                // The rim point lies level with the centre and 25 to its right, so the circle
                // spans x + 5 to x + 55.
                c->CentreX = x + 30, c->CentreY = y + 30, c->RimX = x + 55, c->RimY = y + 30, c->ShowCentre = 0;
                c->ShapePen = pen;
                o = std::move(c);
                break;
            }
            case 3: {
                auto s = std::make_unique<OL_FreeHand>();
                s->StartAt(plan, pen, x, y);
                // Eleven points follow the start, ending at x + 88, while y steps through offsets
                // 6, 12 and 0.
                for (int k = 1; k < 12; ++k)
                    s->AppendPoint(plan, x + 8 * k, y + (k % 3) * 6, false);
                o = std::move(s);
                break;
            }
            default: {
                auto t = std::make_unique<OL_Alpha>();
                t->TextFont = font;
                t->Text = QStringLiteral("Shrub %1").arg(i);
                t->TextLeft = x, t->TextTop = y;
                o = std::move(t);
                break;
            }
            }
            o->GroupNo = 1 + i % 4;
            list.Add(std::move(o), false);
        }
        return WritePlanDxf(PlanSource{&list, W, H, pixfmt::Bits24}, scale).bytes;
    }();
    return bytes;
}

// dxflib's reader with nothing done with what it reads.
class Counter : public DL_CreationAdapter {
public:
    // This counts callbacks, not objects: a polyline of 12 vertices adds 13.
    long long n = 0;
    void addLine(const DL_LineData&) override { ++n; }
    void addPolyline(const DL_PolylineData&) override { ++n; }
    void addVertex(const DL_VertexData&) override { ++n; }
    void addText(const DL_TextData&) override { ++n; }
    void addHatch(const DL_HatchData&) override { ++n; }
    void addHatchEdge(const DL_HatchEdgeData&) override { ++n; }
};

void BM_DxflibAlone(benchmark::State& state)
{
    const QByteArray& bytes = drawingDxf();
    for (auto _ : state) {
        // Reading uses up the stream, so each pass needs a new one; copying the bytes into it is
        // therefore timed too.
        std::istringstream in(std::string(bytes.constData(), size_t(bytes.size())));
        Counter counter;
        DL_Dxf dxf;
        dxf.in(in, &counter);
        benchmark::DoNotOptimize(counter.n);
    }
    state.counters["file_mb"] = double(bytes.size()) / (1024 * 1024);
}

void BM_ScanDxf(benchmark::State& state)
{
    const QByteArray& bytes = drawingDxf();
    for (auto _ : state) {
        const DxfScan scan = ScanDxf(bytes);
        benchmark::DoNotOptimize(scan.entities);
    }
}

void BM_ScanAndPlace(benchmark::State& state)
{
    const QByteArray& bytes = drawingDxf();
    O_Scale scale(96);
    Bitmap plan(W, H, pixfmt::Bits24);
    int added = 0;
    for (auto _ : state) {
        // A new list each pass stops objects piling up across iterations; its destruction is part
        // of the measured time.
        OL_DrawItemList list;
        const DxfScan scan = ScanDxf(bytes);
        DxfPlacement at;
        at.at = QPointF(0, 0);
        const DxfPlaceResult placed = PlaceDxf(scan, at, list, scale, plan);
        added = placed.added;
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["objects"] = added;
}

} // namespace

BENCHMARK(BM_DxflibAlone)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ScanDxf)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ScanAndPlace)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application is constructed, so this must come first; a
    // value already set in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
