// The plan as a DXF drawing: the export of a 10 000-object plan (lines,
// rectangles, filled circles, texts, curves) beside dxflib alone writing
// the same entities (LINE, LWPOLYLINE, HATCH + CIRCLE, TEXT, SPLINE) from
// the objects' own numbers. Each reports the file's size.
#include "drawing/items/Curve.h"
#include "drawing/items/Lines.h"
#include "drawing/items/Shapes.h"
#include "drawing/items/Text.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/PlanDxf.h"
#include "drawing/model/PlanSheets.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"

#include <dl_codes.h>
#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPolygonF>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int W = 4000, H = 3000, Objects = 10000;

// The plan both benchmarks export. The constructor draws each object on the bitmap and moves it
// into the list; i % 5 picks the kind, which makes 2000 of each.
struct BenchPlan {
    BenchPlan() : bitmap(W, H, pixfmt::Bits24)
    {
        scale.setUnits(0);
        scale.setRatio(1, 100);
        list.Attach(nullptr, nullptr, nullptr, &scale);
        Canvas& c = bitmap.canvas();
        Font font;
        font.name = QStringLiteral("DejaVu Sans");
        font.setSize(10);
        c.setFont(font);
        for (int i = 0; i < Objects; ++i) {
            // Spreads the starting points while keeping them off the edges: x runs from 40 to at
            // most 3839 and y to at most 2919. A line reaching 100 right and 40 down thus ends at
            // 3939, 2959 at the furthest, still inside 4000 by 3000.
            const int x = 40 + (i * 37) % (W - 200), y = 40 + (i * 53) % (H - 120);
            Pen pen;
            // Seven pen colours, the first black. As 7 and 5 share no factor, each kind of object
            // meets all seven.
            pen.colour = Colour(0x102030 * (i % 7));
            c.setPen(pen);
            c.setBrush(Brush{0x00A000, 0});
            switch (i % 5) {
            case 0: {
                auto line = std::make_unique<OL_Line>();
                line->StartAt(bitmap, x, y);
                line->DragTo(bitmap, x + 100, y + 40, true);
                list.Add(std::move(line), false);
                break;
            }
            case 1: {
                auto box = std::make_unique<OL_Rectangle>();
                box->StartAt(bitmap, x, y);
                box->DragTo(bitmap, x + 80, y + 50, true);
                list.Add(std::move(box), false);
                break;
            }
            case 2: {
                auto circle = std::make_unique<OL_Circle>();
                circle->ShowCentre = 0;
                circle->Filled = 1;
                circle->StartAt(bitmap, x + 30, y + 30);
                circle->DragTo(bitmap, x + 55, y + 30, true);
                list.Add(std::move(circle), false);
                break;
            }
            case 3: {
                const QString words = QStringLiteral("Bed %1").arg(i);
                auto text = std::make_unique<OL_Alpha>();
                text->StartText(bitmap, nullptr, x, y, 0, 0, words);
                text->UpdateText(bitmap, x, y, 0, 0, true, words);
                list.Add(std::move(text), false);
                break;
            }
            default: {
                auto curve = std::make_unique<OL_Curve>();
                curve->PlaceControlPoints(bitmap, x, y + 40, true, 120, 12, 4);
                // Moves the second control point to y, 40 pixels above the height the points were
                // placed from. This has to come before DrawFinal, so that the curve is drawn with
                // the bend.
                curve->ControlY[1] = y;
                curve->DrawFinal(bitmap);
                list.Add(std::move(curve), false);
                break;
            }
            }
        }
    }

    // Members are built in this order, whatever the constructor does: the drawing scope comes
    // before the bitmap and the list, and ends after them.
    CurrentDrawingScope drawing{pixfmt::Bits24};
    O_Scale scale{96};
    Bitmap bitmap;
    OL_DrawItemList list;
};

// Built on first use and then shared, so neither benchmark counts the drawing of the plan in its
// timed loop. The first call needs the QGuiApplication that main has made by then, since the
// constructor works with fonts.
BenchPlan& plan()
{
    static BenchPlan p;
    return p;
}

void BM_ExportDxf(benchmark::State& state)
{
    BenchPlan& p = plan();
    const PlanSource source{&p.list, W, H, p.bitmap.pixelFormat()};
    qint64 bytes = 0;
    for (auto _ : state) {
        const PlanDxfResult r = WritePlanDxf(source, p.scale);
        if (!r)
            state.SkipWithError(r.message.toStdString().c_str());
        bytes = r.bytes.size();
    }
    state.counters["dxf_kb"] = double(bytes) / 1024;
}

// dxflib alone: the same header, layer and entities from the objects'
// numbers, into a file as dxflib writes, then read into memory as the
// export does.
void BM_DxflibAlone(benchmark::State& state)
{
    BenchPlan& p = plan();
    const auto [num, den] = p.scale.conversionRatio();
    // Real metres for one plan pixel: paper millimetres, times the scale, over 1000. At 1:100 a
    // pixel of 0.25 mm on paper would be 0.025 m, and the 4000 pixels 100 m.
    const double k = sheets::MmPerPixel(p.scale) * den / num / 1000.0;
    auto X = [k](double x) { return x * k; };
    // DXF heights grow upwards and bitmap rows downwards, so the plan is flipped: row 0 lands at H
    // * k and row H at 0.
    auto Y = [k](double y) { return (H - y) * k; };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.dxf"));
    // The circles' areas worked out before the timing: dxflib's part alone.
    std::vector<QPolygonF> outlines(size_t(p.list.Count()));
    // Indexed like the list itself, so the entity loop finds a circle's outline by the same i; the
    // slots of other objects stay empty.
    for (int i = 0; i < p.list.Count(); ++i)
        if (auto* circle = dynamic_cast<OL_Circle*>(p.list.Item(i))) {
            const double r = double(circle->Radius()) - 0.5;
            // Enough sides that a straight edge strays at most a quarter pixel from the arc,
            // rounded up to a multiple of 4 and kept between 16 and 2048. For r = 24.5 the angle
            // is about 0.143, pi over it about 22, a quarter of that 5.5, rounded up to 6, so 24
            // sides.
            const int n = 4 * std::clamp(int(std::ceil(M_PI / std::acos(1 - 0.25 / r) / 4)), 4, 512);
            QPolygonF edge;
            for (int j = 0; j < n; ++j)
                edge << QPointF(circle->CentreX + r * std::cos(2 * M_PI * j / n), circle->CentreY - r * std::sin(2 * M_PI * j / n));
            outlines[size_t(i)] = edge;
        }
    qint64 bytes = 0;
    for (auto _ : state) {
        DL_Dxf dxf;
        // dxflib writes straight to the named file. The calls that follow have to keep the order
        // of a DXF file: header, tables, blocks, entities, objects, end.
        std::unique_ptr<DL_WriterA> dw(dxf.out(QFile::encodeName(path).constData(), DL_Codes::AC1015));
        dxf.writeHeader(*dw);
        // writeHeader leaves its section open, so variables can still be added until sectionEnd.
        // The value 6 declares metres, matching what X and Y return.
        dw->dxfString(9, "$INSUNITS");
        dw->dxfInt(70, 6);
        dw->sectionEnd();
        dw->sectionTables();
        dxf.writeVPort(*dw);
        dw->tableLinetypes(1);
        dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
        dw->tableEnd();
        // The count announced here has to match the layers written below it: "0" and "Group".
        dw->tableLayers(2);
        dxf.writeLayer(*dw, DL_LayerData("0", 0), DL_Attributes("", 7, 25, "CONTINUOUS", 1.0));
        dxf.writeLayer(*dw, DL_LayerData("Group", 0), DL_Attributes("", 7, 25, "CONTINUOUS", 1.0));
        dw->tableEnd();
        dw->tableStyle(1);
        dxf.writeStyle(*dw, DL_StyleData("STANDARD", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
        dw->tableEnd();
        dxf.writeView(*dw);
        dxf.writeUcs(*dw);
        dw->tableAppid(1);
        dxf.writeAppid(*dw, "ACAD");
        dw->tableEnd();
        dxf.writeDimStyle(*dw, 1, 1, 1, 1, 1);
        dxf.writeBlockRecord(*dw);
        dw->tableEnd();
        dw->sectionEnd();
        dw->sectionBlocks();
        dxf.writeBlock(*dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, "*Model_Space");
        dxf.writeBlock(*dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, "*Paper_Space");
        dw->sectionEnd();
        dw->sectionEntities();
        // One set of attributes serves all entities, so the pens' seven colours are not carried
        // over here.
        const DL_Attributes a("Group", 1, 0x203040, 25, "BYLAYER");
        for (int i = 0; i < p.list.Count(); ++i) {
            OL_DrawItem* item = p.list.Item(i);
            if (auto* line = dynamic_cast<OL_Line*>(item)) {
                // A pixel's number names its left or top edge; adding 0.5 puts the line through
                // the pixel's centre, so X1 = 40 is written as 40.5 * k.
                dxf.writeLine(*dw, DL_LineData(X(line->X1 + 0.5), Y(line->Y1 + 0.5), 0, X(line->X2 + 0.5),
                                               Y(line->Y2 + 0.5), 0),
                              a);
            } else if (auto* box = dynamic_cast<OL_Rectangle*>(item)) {
                // The last 1 marks the polyline as closed, so the four corners are enough and the
                // first is not repeated.
                dxf.writePolyline(*dw, DL_PolylineData(4, 0, 0, 1), a);
                for (const auto& [vx, vy] : {std::pair{box->X1, box->Y1}, {box->X2, box->Y1}, {box->X2, box->Y2},
                                              {box->X1, box->Y2}})
                    dxf.writeVertex(*dw, DL_VertexData(X(vx + 0.5), Y(vy + 0.5), 0, 0));
                dxf.writePolylineEnd(*dw);
            } else if (auto* circle = dynamic_cast<OL_Circle*>(item)) {
                const double r = double(circle->Radius()) * k;
                // The area bounded by line edges, as the export writes it.
                const QPolygonF& edge = outlines[size_t(i)];
                const DL_HatchData hatch(1, true, 1.0, 0.0, "SOLID");
                dxf.writeHatch1(*dw, hatch, a);
                const DL_HatchLoopData loop(int(edge.size()));
                dxf.writeHatchLoop1(*dw, loop);
                for (qsizetype j = 0; j < edge.size(); ++j) {
                    const QPointF& p0 = edge[j];
                    // The remainder closes the loop: with 24 points the last edge runs from point
                    // 23 back to point 0.
                    const QPointF& p1 = edge[(j + 1) % edge.size()];
                    dxf.writeHatchEdge(*dw, DL_HatchEdgeData(X(p0.x()), Y(p0.y()), X(p1.x()), Y(p1.y())));
                }
                dxf.writeHatchLoop2(*dw, loop);
                dxf.writeHatch2(*dw, hatch, a);
                // Written after the hatch, so the outline follows its fill in the file.
                dxf.writeCircle(*dw, DL_CircleData(X(circle->CentreX), Y(circle->CentreY), 0, r), a);
            } else if (auto* text = dynamic_cast<OL_Alpha*>(item)) {
                const DL_TextData data(X(text->TextLeft), Y(text->TextTop + 12), 0, X(text->TextLeft),
                                       Y(text->TextTop + 12), 0, 9 * k, 1.0, 0, 0, 0, text->Text.toStdString(),
                                       "STANDARD", 0);
                dxf.writeText(*dw, data, a);
            } else if (auto* curve = dynamic_cast<OL_Curve*>(item)) {
                const int n = curve->UsedPoints();
                // A single Bezier curve put as a spline: n control points, degree n - 1, and so 2n
                // knots, half of them 0 and half 1. Four points give degree 3 and the knots 0 0 0
                // 0 1 1 1 1. The knots and points written next must match these counts.
                dxf.writeSpline(*dw, DL_SplineData(n - 1, 2 * n, n, 0, 8), a);
                for (int j = 0; j < 2 * n; ++j)
                    dxf.writeKnot(*dw, DL_KnotData(j < n ? 0.0 : 1.0));
                for (int j = 0; j < n; ++j)
                    dxf.writeControlPoint(*dw, DL_ControlPointData(X(curve->ControlX[size_t(j)] + 0.5),
                                                                   Y(curve->ControlY[size_t(j)] + 0.5), 0, 1.0));
            }
        }
        dw->sectionEnd();
        dxf.writeObjects(*dw);
        dxf.writeObjectsEnd(*dw);
        dw->dxfEOF();
        // Closed before the file is read back, or text still buffered in the writer could be
        // missing from it.
        dw->close();
        dw.reset();
        // Part of the timed loop on purpose: the export ends with its bytes in memory, so this
        // side has to as well for the times to compare.
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray all = f.readAll();
        benchmark::DoNotOptimize(all.data());
        bytes = all.size();
    }
    state.counters["dxf_kb"] = double(bytes) / 1024;
}

BENCHMARK(BM_ExportDxf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxflibAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before the application object, which picks its platform when it is constructed; the
    // benchmark then runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
