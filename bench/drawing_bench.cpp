// Drawing model benchmarks: rendering a large plan from its object list
// beside the same figures drawn straight with QPainter, the border flood
// fill beside a plain fill of the same pixels, and reading a drawing of
// 10 000 objects.
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DrawItemTypes.h"
#include "drawing/model/DrawRecords.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Stream.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

// W and H are the plan size in pixels, N the number of boxes; the drawing benchmarks share them so
// that their times can be compared.
constexpr int W = 3000, H = 2000, N = 10000;

// A framed, filled rectangle, drawn as the shape objects draw theirs.
class BenchBox : public OL_DrawItem {
public:
    QString ClassName() const override { return QStringLiteral("BenchBox"); }
    // The base part comes first, then pen, then brush. LoadFromStream reads in the same order, so
    // a field added to one must be added at the same place in the other.
    std::unique_ptr<MemoryStream> SaveToStream() const override
    {
        auto s = OL_DrawItem::SaveToStream();
        drawrecord::writePen(*s, pen);
        drawrecord::writeBrush(*s, brush);
        return s;
    }
    void LoadFromStream(Stream& s) override
    {
        OL_DrawItem::LoadFromStream(s);
        pen = drawrecord::readPen(s);
        brush = drawrecord::readBrush(s);
    }
    void Draw(Bitmap& b, bool clipped, int l, int t, int r, int bt) override
    {
        BeginDraw(b, clipped, l, t, r, bt);
        b.canvas().setPen(pen);
        b.canvas().setBrush(brush);
        // The rectangle call excludes its right and bottom edges, as the full-size frame in
        // BM_FloodFillBorder shows, so 1 is added to reach the last column and row of the bounds.
        b.canvas().rectangle(BoundsLeft, BoundsTop, BoundsRight + 1, BoundsBottom + 1);
        EndDraw(b);
    }
    Pen pen;
    Brush brush;
};

class BenchFactory : public DrawItemFactory {
public:
    // The name must equal what BenchBox::ClassName returns; any other name gives null.
    std::unique_ptr<OL_DrawItem> Create(const QString& name) const override
    {
        if (name == QLatin1String("BenchBox"))
            return std::make_unique<BenchBox>();
        return nullptr;
    }
};

// The lists are given this object's address, so it stands at namespace scope, where it outlives
// the lists made inside the benchmarks.
const BenchFactory factory;

struct Box {
    QRect rect;
    Colour pen, fill;
};

// The fixed seed gives the object list and the plain QPainter run the same boxes. A left edge is
// at most 2939 and a width at most 54, so the last column is 2992, inside the 3000 wide plan; rows
// likewise end at 1992.
std::vector<Box> boxes()
{
    QRandomGenerator rng(42);
    std::vector<Box> out;
    for (int i = 0; i < N; ++i) {
        const int x = rng.bounded(W - 60), y = rng.bounded(H - 60);
        out.push_back({QRect(x, y, 5 + rng.bounded(50), 5 + rng.bounded(50)), rng.generate() & 0xFFFFFF,
                       rng.generate() & 0xFFFFFF});
    }
    return out;
}

std::unique_ptr<OL_DrawItemList> listOf(const std::vector<Box>& bs)
{
    auto list = std::make_unique<OL_DrawItemList>(&factory);
    for (const Box& b : bs) {
        auto item = std::make_unique<BenchBox>();
        item->SetBounds(b.rect);
        item->pen.colour = b.pen;
        item->brush.colour = b.fill;
        list->Add(std::move(item), false);
    }
    return list;
}

// The list and the bitmap are made before the loop, so only RenderAll is timed. range(0) is the
// pixel format passed by Arg at registration.
void BM_RenderAllObjectList(benchmark::State& state)
{
    const auto list = listOf(boxes());
    Bitmap plan(W, H, int(state.range(0)));
    for (auto _ : state) {
        list->RenderAll(plan);
        benchmark::DoNotOptimize(plan.constScanLine(0));
    }
}

void BM_RenderAllQPainter(benchmark::State& state)
{
    const auto bs = boxes();
    Bitmap plan(W, H, int(state.range(0)));
    // The cast lets QPainter work on the plan's own pixels. A QImage copy would share them only
    // until the first write and then detach, adding a full copy to the work.
    QImage& image = const_cast<QImage&>(plan.image());
    for (auto _ : state) {
        QPainter p(&image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(image.rect(), Qt::white);
        for (const Box& b : bs) {
            p.setPen(QPen(QColor(colour::toRgb(b.pen)), 0));
            p.setBrush(QColor(colour::toRgb(b.fill)));
            // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and
            // height, so 1 is taken off each. A box 20 wide at x = 10 becomes 19 wide and paints
            // columns 10 to 29.
            p.drawRect(b.rect.adjusted(0, 0, -1, -1));
        }
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_FloodFillBorder(benchmark::State& state)
{
    // The two extra pixels each way hold the frame, leaving exactly W x H pixels inside, from 1 to
    // W and 1 to H, the same area the two plain fills below write.
    Bitmap plan(W + 2, H + 2, int(state.range(0)));
    plan.canvas().setBrushStyle(BrushStyle::Clear);
    plan.canvas().rectangle(0, 0, W + 2, H + 2);  // a black frame around the region
    plan.canvas().setBrushStyle(BrushStyle::Solid);
    Colour c = 0x0000FF;
    for (auto _ : state) {
        plan.canvas().setBrushColour(c);
        plan.canvas().floodFill(W / 2, H / 2, colour::Black, FillStyle::Border);
        // The colour alternates between 0x0000FF and 0x00FFFF, so each pass changes the pixels.
        // Neither is black, which would make filled pixels look like border.
        c ^= 0x00FF00;
    }
}

void BM_PlainFill(benchmark::State& state)
{
    Bitmap plan(W + 2, H + 2, int(state.range(0)));
    Colour c = 0x0000FF;
    for (auto _ : state) {
        plan.canvas().setBrushColour(c);
        plan.canvas().fillRect(QRect(1, 1, W, H));
        benchmark::DoNotOptimize(plan.constScanLine(1));
        c ^= 0x00FF00;
    }
}

// The same pixels written one raw value at a time, as the raster objects do.
void BM_RawPixelFill(benchmark::State& state)
{
    Bitmap plan(W + 2, H + 2, int(state.range(0)));
    const int bytes = plan.bytesPerPixel();
    // The colour is converted once, outside the loop. The later XOR works on this raw value, not
    // on a colour: in a 16-bit pixel it flips the whole upper byte.
    uint32_t v = rawpixel::fromColour(0x0000FF, plan.pixelFormat());
    for (auto _ : state) {
        for (int y = 1; y <= H; ++y) {
            uchar* row = plan.scanLine(y);
            for (int x = 1; x <= W; ++x)
                if (rawpixel::read(row, x, bytes) != 0)
                    rawpixel::write(row, x, bytes, v);
        }
        benchmark::DoNotOptimize(plan.constScanLine(1));
        v ^= 0x00FF00;
    }
}

void BM_LoadObjectList(benchmark::State& state)
{
    // Writing the stream is not timed. Each pass wraps the bytes in a new stream and reads into an
    // empty list, and destroying that list's objects at the end of the pass is part of the
    // measured time.
    const QByteArray bytes = listOf(boxes())->WriteStream()->bytes();
    for (auto _ : state) {
        MemoryStream s(bytes);
        OL_DrawItemList list(&factory);
        list.ReadStream(s, nullptr);
        benchmark::DoNotOptimize(list.Count());
    }
}

} // namespace

BENCHMARK(BM_RenderAllObjectList)->Arg(pixfmt::Bits16)->Arg(pixfmt::Bits32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderAllQPainter)->Arg(pixfmt::Bits16)->Arg(pixfmt::Bits32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloodFillBorder)->Arg(pixfmt::Bits16)->Arg(pixfmt::Bits32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFill)->Arg(pixfmt::Bits16)->Arg(pixfmt::Bits32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawPixelFill)->Arg(pixfmt::Bits16)->Arg(pixfmt::Bits32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadObjectList)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is made, so this must come first. A
    // value already set by the user is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
