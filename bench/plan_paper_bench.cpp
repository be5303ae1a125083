// The plan on paper: the vector PDF of a 10 000-object plan (lines,
// rectangles, texts and fills) beside QPdfWriter drawing the same
// primitives directly, and beside the plan bitmap printed as one image.
// Each reports the PDF's size; run one at a time (--benchmark_filter) to
// read its peak memory from the peak_rss_mb counter.
#include "drawing/items/Fill.h"
#include "drawing/items/Lines.h"
#include "drawing/items/Shapes.h"
#include "drawing/items/Text.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/PlanPages.h"
#include "drawing/model/PlanPainter.h"
#include "drawing/model/PrintPlan.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// Times several ways of putting one synthetic plan on paper or on its bitmap. A single shared
// BenchPlan makes each shape twice, as a drawing object in the list and as a plain Primitive, so
// the drawing model and bare QPainter calls work from the same geometry. The sheet for the vector
// and direct runs comes from sheetFor, while the raster run takes its page from the plan's pixel
// size. Runs that write a PDF do so into a fresh memory buffer on each pass and hand the last size
// to report().
constexpr int W = 4000, H = 3000, Objects = 10000;

struct Primitive {
    enum Kind { Line, Box, Text, Fill } kind;
    QRect r;
    QString text;
    QRgb colour = 0;
};

// Members are built in declaration order and destroyed in reverse, so the scale that the list is
// given by pointer in Attach outlives the list. Keep scale declared before list.
struct BenchPlan {
    BenchPlan() : bitmap(W, H, pixfmt::Bits24)
    {
        list.Attach(nullptr, nullptr, nullptr, &scale);
        Canvas& c = bitmap.canvas();
        Font font;
        font.name = QStringLiteral("DejaVu Sans");
        font.setSize(10);
        c.setFont(font);
        for (int i = 0; i < Objects; ++i) {
            // Multiplying and wrapping scatters the shapes without random numbers, so every run
            // draws the same plan. The 120 and 60 held back keep lines and boxes on the bitmap: x
            // is at most 3879 and y at most 2939, so a line ends by 3979 and a box by 2989. For i
            // = 200, x = 7400 % 3880 = 3520 and y = 10600 % 2940 = 1780.
            const int x = (i * 37) % (W - 120), y = (i * 53) % (H - 60);
            Pen pen;
            // Seven colours against four kinds of shape: 7 and 4 share no factor, so each kind
            // appears in every colour.
            pen.colour = Colour(0x102030 * (i % 7));
            c.setPen(pen);
            c.setBrushStyle(BrushStyle::Clear);
            switch (i % 4) {
            case 0: {
                auto line = std::make_unique<OL_Line>();
                line->StartAt(bitmap, x, y);
                line->DragTo(bitmap, x + 100, y + 40, true);
                list.Add(std::move(line), false);
                shapes.push_back({Primitive::Line, QRect(x, y, 100, 40), {}, colour::toRgb(pen.colour)});
                break;
            }
            case 1: {
                auto box = std::make_unique<OL_Rectangle>();
                box->StartAt(bitmap, x, y);
                box->DragTo(bitmap, x + 80, y + 50, true);
                list.Add(std::move(box), false);
                shapes.push_back({Primitive::Box, QRect(x, y, 80, 50), {}, colour::toRgb(pen.colour)});
                break;
            }
            case 2: {
                const QString words = QStringLiteral("Bed %1").arg(i);
                auto text = std::make_unique<OL_Alpha>();
                text->StartText(bitmap, nullptr, x, y, 0, 0, words);
                text->UpdateText(bitmap, x, y, 0, 0, true, words);
                list.Add(std::move(text), false);
                // Only the top-left corner of a text's rectangle is read later, and its colour
                // stays 0, hence the empty size.
                shapes.push_back({Primitive::Text, QRect(x, y, 0, 0), words});
                break;
            }
            default: {
                // A small closed box, filled: pixels only.
                auto box = std::make_unique<OL_Rectangle>();
                // The box goes onto the bitmap before the fill starts inside it at (x + 15, y +
                // 10), its centre. This case adds two objects but one Primitive, so the loop makes
                // 12 500 Add calls for 10 000 shapes.
                box->StartAt(bitmap, x, y);
                box->DragTo(bitmap, x + 30, y + 20, true);
                list.Add(std::move(box), false);
                auto fill = std::make_unique<OL_Fill>();
                Pen green;
                green.colour = 0x00A000;
                fill->PrepareFill(bitmap, green);
                fill->FillAt(bitmap, x + 15, y + 10);
                list.Add(std::move(fill), false);
                // The colour kept is the outline's; the direct drawing fills with Qt::green
                // instead of reading one from here.
                shapes.push_back({Primitive::Fill, QRect(x, y, 30, 20), {}, colour::toRgb(pen.colour)});
                break;
            }
            }
        }
        list.RenderAll(bitmap);
    }

    CurrentDrawingScope drawing{pixfmt::Bits24};
    O_Scale scale{96};
    Bitmap bitmap;
    OL_DrawItemList list;
    std::vector<Primitive> shapes;
};

BenchPlan& plan()
{
    // Built on first use, which is before the caller's timed loop, so no benchmark's time includes
    // it. It also has to wait until main has created the application, since the constructor draws
    // text.
    static BenchPlan p;
    return p;
}

sheets::Layout sheetFor(const BenchPlan& p)
{
    sheets::Request r;
    r.planWidth = W;
    r.planHeight = H;
    r.mmPerPixel = sheets::MmPerPixel(p.scale);
    r.sheet = sheets::Named("A0");
    r.fit = true;
    return sheets::LayoutFor(r);
}

void report(benchmark::State& state, qint64 bytes)
{
    rusage usage{};
    // On Linux ru_maxrss is in kilobytes and is the peak of the whole process, so it includes
    // building the plan and whatever benchmarks ran earlier.
    getrusage(RUSAGE_SELF, &usage);
    state.counters["pdf_kb"] = double(bytes) / 1024;
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024;
}

void BM_VectorPdf(benchmark::State& state)
{
    BenchPlan& p = plan();
    const sheets::Layout layout = sheetFor(p);
    const PlanSource source{&p.list, W, H, p.bitmap.pixelFormat()};
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(1200);
        benchmark::DoNotOptimize(PrintPlanPages(pdf, source, layout, true));
        bytes = buffer.size();
    }
    report(state, bytes);
}

// The painting alone, recorded into a picture: what the objects cost
// without the PDF writer.
void BM_VectorPaintOnly(benchmark::State& state)
{
    BenchPlan& p = plan();
    for (auto _ : state) {
        QPicture picture;
        QPainter painter(&picture);
        benchmark::DoNotOptimize(PaintPlan(painter, p.list, W, H, p.bitmap.pixelFormat()));
    }
}

// The plan's own rendering of the list, for comparison.
void BM_PlanRenderAll(benchmark::State& state)
{
    BenchPlan& p = plan();
    for (auto _ : state)
        p.list.RenderAll(p.bitmap);
}

// The same primitives, straight onto the PDF writer with QPainter; with
// pens, each primitive in its object's colour and a one-pixel pen, as the
// plan has them.
void directPdf(benchmark::State& state, bool pens)
{
    BenchPlan& p = plan();
    const sheets::Layout layout = sheetFor(p);
    qint64 bytes = 0;
    QFont font(QStringLiteral("DejaVu Sans"));
    // The painter's unit below is one plan pixel, so a size in pixels makes the text scale with
    // the plan, not with the PDF's resolution.
    font.setPixelSize(13);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The inner block ends the painter, then the writer, before the buffer is measured;
            // the PDF's closing parts are written only when painting ends.
            QPdfWriter pdf(&buffer);
            pdf.setResolution(1200);
            // Must come before the painter starts, or the first page would not get this layout.
            pdf.setPageLayout(sheets::PageLayoutOf(layout));
            QPainter painter(&pdf);
            // Turns device dots into millimetres, 1200 / 25.4 = 47.2 dots each, and must match the
            // resolution set above. The move to the printable corner is therefore in millimetres,
            // and the last scale makes the unit a plan pixel.
            painter.scale(1200 / 25.4, 1200 / 25.4);
            painter.translate(layout.printableMm.topLeft());
            painter.scale(layout.mmPerPixel, layout.mmPerPixel);
            painter.setFont(font);
            for (const Primitive& s : p.shapes) {
                // Without pens the painter keeps its default black pen, so the two variants differ
                // by the cost of a pen change per primitive.
                if (pens)
                    painter.setPen(QPen(QColor(s.kind == Primitive::Text ? 0 : s.colour), 1));
                switch (s.kind) {
                case Primitive::Line: painter.drawLine(s.r.topLeft(), s.r.bottomRight()); break;
                case Primitive::Box: painter.drawRect(s.r); break;
                // drawText places the baseline, not the top, so the point is moved 12 pixels down.
                case Primitive::Text: painter.drawText(s.r.topLeft() + QPoint(0, 12), s.text); break;
                // The outline is drawn after the fill, which would otherwise cover part of it.
                case Primitive::Fill: painter.fillRect(s.r, Qt::green); painter.drawRect(s.r); break;
                }
            }
        }
        bytes = buffer.size();
    }
    report(state, bytes);
}

void BM_DirectPdf(benchmark::State& state) { directPdf(state, false); }
void BM_DirectPdfWithPens(benchmark::State& state) { directPdf(state, true); }

// The plan bitmap printed whole as one image, as printing was before.
void BM_RasterPdf(benchmark::State& state)
{
    BenchPlan& p = plan();
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(600);
        // The page follows the plan at 96 pixels per inch, about 41.7 by 31.3 inches for the image
        // itself, not the A0 sheet of the other PDFs.
        pdf.setPageLayout(paper::PdfPageFor(W, H, 96));
        benchmark::DoNotOptimize(PrintBitmap(pdf, p.bitmap, paper::PrintMargins, 96));
        bytes = buffer.size();
    }
    report(state, bytes);
}

} // namespace

// Three fixed passes replace the library's own choice of count, which keeps slow runs short but
// makes each mean rest on three samples.
BENCHMARK(BM_VectorPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VectorPaintOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlanRenderAll)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DirectPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DirectPdfWithPens)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RasterPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    // Qt reads this variable while constructing the application, so it must be set first; a
    // platform chosen by the user is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
