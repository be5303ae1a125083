// Drawing editor benchmarks, on a 3000 x 2000 16-bit plan holding 100,
// 1 000 or 10 000 objects (lines, rectangles, circles, pen strokes and fills,
// all drawn through EditorState with synthetic mouse events, as a user
// would draw them):
//  - one rubber-band step of a line, a rectangle and a circle (the editor's
//    MouseMove, then the touched rectangle put on a 32-bit screen image, and
//    the same step through the real view and the region it is given)
//    beside the same figure drawn twice with QPainter straight;
//  - finishing one object after a drag;
//  - the editor's full refresh beside the object list's own RenderAll;
//  - a 1 600 x 1 000 view of the plan painted into a screen-format image,
//    as the plan view paints it and through the real view widget, beside
//    one drawImage of the same region already converted to 32 bits (and,
//    zoomed, already scaled, alone or with the grey beyond the plan);
//  - the zoomed view panned, on that plan and on one that fills the view
//    at 1/4.
#include "drawing/model/DrawItemList.h"
#include "drawing/model/Scale.h"
#include "editor/EditorState.h"
#include "editor/ViewTransform.h"
#include "editor/ui/PlanView.h"
#include "platform/Bitmap.h"

#include <QApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegion>
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

constexpr int W = 3000, H = 2000;
// The part of the plan a 1600 x 1000 view shows.
const QPoint kViewOffset(700, 500);
const QSize kViewSize(1600, 1000);

void check(const EditorResult& r)
{
    if (!r.Ok)
        throw std::runtime_error(r.Error.toStdString());
}

void press(EditorState& ed, int x, int y) { check(ed.MousePress(MouseButton::Left, ShiftLeft, x, y)); }
void drag(EditorState& ed, int x, int y) { check(ed.MouseMove(ShiftLeft, x, y)); }
void release(EditorState& ed, int x, int y) { check(ed.MouseRelease(MouseButton::Left, 0, x, y)); }

// A plan, its object list and the editor on them, drawn full of objects.
struct Scene {
    explicit Scene(int count) : plan(W, H, pixfmt::Bits16), scale(96), editor(plan, list, scale)
    {
        list.RenderAll(plan);
        // Drawn without the undo history, which would copy the growing list
        // after each object; kept from here on, as in the window.
        editor.SetHistoryLimit(0);
        draw(count);
        editor.SetHistoryLimit(EditHistory::DefaultLimitBytes);
    }

    // Every tenth object a fill, and of the rest three lines, two
    // rectangles, two circles and two pen strokes; random colours, mostly
    // thin pens, some solid shapes.
    void draw(int count)
    {
        QRandomGenerator rng(7);
        ToolOptions& o = editor.Options();
        for (int i = 0; i < count; ++i) {
            o.CurrentColour = rng.generate() & 0xFFFFFF;
            o.LineWidth = rng.bounded(4) == 0 ? 3 : 1;
            o.RectangleSolid = rng.bounded(3) == 0;
            o.CircleSolid = rng.bounded(4) == 0;
            const int x = 60 + rng.bounded(W - 240), y = 60 + rng.bounded(H - 200);
            const int dx = 10 + rng.bounded(120), dy = 10 + rng.bounded(90);
            switch (i % 10) {
            case 0:
            case 1:
            case 2:
                check(editor.SelectTool(ToolCode::Line));
                press(editor, x, y);
                drag(editor, x + dx / 2, y + dy / 2);
                drag(editor, x + dx, y + dy);
                release(editor, x + dx, y + dy);
                break;
            case 3:
            case 4:
                check(editor.SelectTool(ToolCode::Rectangle));
                press(editor, x, y);
                drag(editor, x + dx / 2, y + dy / 2);
                drag(editor, x + dx, y + dy);
                release(editor, x + dx, y + dy);
                check(editor.FinishCurrent(true, false));
                break;
            case 5:
            case 6:
                check(editor.SelectTool(ToolCode::Circle));
                press(editor, x + 60, y + 60);
                drag(editor, x + 60 + dx / 4, y + 60);
                drag(editor, x + 60 + dx / 2, y + 60 + dy / 4);
                release(editor, x + 60 + dx / 2, y + 60 + dy / 4);
                check(editor.FinishCurrent(true, false));
                break;
            case 7:
            case 8: {
                check(editor.SelectTool(ToolCode::Pen));
                press(editor, x, y);
                int px = x, py = y;
                for (int k = 0; k < 16; ++k) {
                    px += rng.bounded(-3, 12);
                    py += rng.bounded(-6, 7);
                    drag(editor, px, py);
                }
                release(editor, px, py);
                break;
            }
            default:
                // A fill kept to a small area around the press, as the view's
                // edges keep a real one.
                check(editor.SelectTool(ToolCode::Fill));
                o.FillLimit = QRect(x - 40, y - 30, 80, 60);
                press(editor, x, y);
                release(editor, x, y);
                o.FillLimit = QRect();
                break;
            }
        }
        check(editor.SelectTool(ToolCode::Line));
        o.CurrentColour = 0x0000FF;
        o.LineWidth = 1;
        o.RectangleSolid = false;
        o.CircleSolid = false;
        if (list.Count() != count)
            throw std::runtime_error("the scene did not get every object");
    }

    Bitmap plan;
    OL_DrawItemList list;
    O_Scale scale;
    EditorState editor;
};

// The scenes, made once per object count: drawing 10 000 objects through
// the editor takes longer than most measurements.
Scene& scene(int count)
{
    static std::map<int, std::unique_ptr<Scene>> made;
    auto& s = made[count];
    if (!s)
        s = std::make_unique<Scene>(count);
    return *s;
}

// A figure the rubber-band and finishing benchmarks draw: the tool, its
// press, and the two points the pointer moves between.
struct Figure {
    ToolCode tool;
    QPoint start, a, b;
};

const Figure kFigures[] = {
    {ToolCode::Line, {1200, 900}, {1350, 1000}, {1356, 1004}},
    {ToolCode::Rectangle, {1200, 900}, {1350, 1000}, {1356, 1004}},
    {ToolCode::Circle, {1300, 950}, {1380, 980}, {1384, 986}},
};

// The figure's object in progress, ended and taken out of the list again,
// the plan repainted under it: the scene is as it was.
void dropCurrent(Scene& s)
{
    const int count = s.list.Count();
    const EditorResult r = s.editor.FinishCurrent(false, false);
    check(r);
    if (s.list.Count() > count)
        s.list.DeleteWithoutFreeing(s.list.Count() - 1);
    s.list.Repaint(s.plan, r.Dirty);
}

// The touched plan rectangle put on the screen with the painter's own
// conversion of the 16-bit plan.
void show(QImage& screen, const Bitmap& plan, const QRect& dirty)
{
    QPainter p(&screen);
    p.drawImage(dirty.translated(-kViewOffset), plan.image(), dirty);
}

void BM_RubberBandStep(benchmark::State& state)
{
    const Figure& f = kFigures[state.range(0)];
    Scene& s = scene(int(state.range(1)));
    QImage screen(kViewSize, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::white);
    check(s.editor.SelectTool(f.tool));
    press(s.editor, f.start.x(), f.start.y());
    bool toA = true;
    for (auto _ : state) {
        const QPoint to = toA ? f.a : f.b;
        const EditorResult r = s.editor.MouseMove(ShiftLeft, to.x(), to.y());
        show(screen, s.plan, r.Dirty);
        toA = !toA;
    }
    dropCurrent(s);
}

// A rubber-band step as the window takes it: the editor's move, then what
// it reports given to the real view and the view painting that part into
// a screen image (the view converts only the reported pixels of the 16-bit
// plan into its 32-bit copy, then copies them).
void BM_RubberBandOnScreen(benchmark::State& state)
{
    const Figure& f = kFigures[state.range(0)];
    Scene& s = scene(int(state.range(1)));
    PlanView view;
    view.resize(kViewSize);
    view.setBitmap(&s.plan);
    view.setOffset(kViewOffset);
    QImage screen(kViewSize, QImage::Format_ARGB32_Premultiplied);
    view.render(&screen);
    check(s.editor.SelectTool(f.tool));
    press(s.editor, f.start.x(), f.start.y());
    bool toA = true;
    double pixels = 0;
    for (auto _ : state) {
        const QPoint to = toA ? f.a : f.b;
        const EditorResult r = s.editor.MouseMove(ShiftLeft, to.x(), to.y());
        const QRegion changed = r.Changed();
        view.updatePlanRegion(changed);
        // The region lands where it lies in the view.
        const QRegion inView = changed.translated(-kViewOffset);
        view.render(&screen, inView.boundingRect().topLeft(), inView);
        toA = !toA;
        for (const QRect& part : changed)
            pixels += double(part.width()) * part.height();
    }
    state.counters["shown_px"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
    dropCurrent(s);
}

// The step's two parts apart: the editor's move alone (screen 0), and the
// touched rectangle put on the screen alone (screen 1).
void BM_RubberBandParts(benchmark::State& state)
{
    const Figure& f = kFigures[state.range(0)];
    Scene& s = scene(10000);
    QImage screen(kViewSize, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::white);
    check(s.editor.SelectTool(f.tool));
    press(s.editor, f.start.x(), f.start.y());
    const QRect dirty =
        s.editor.MouseMove(ShiftLeft, f.a.x(), f.a.y()).Dirty | s.editor.MouseMove(ShiftLeft, f.b.x(), f.b.y()).Dirty;
    state.counters["dirty_px"] = double(dirty.width()) * dirty.height();
    bool toA = true;
    for (auto _ : state) {
        if (state.range(1) == 0) {
            const QPoint to = toA ? f.a : f.b;
            benchmark::DoNotOptimize(s.editor.MouseMove(ShiftLeft, to.x(), to.y()).Dirty);
        } else {
            show(screen, s.plan, dirty);
        }
        toA = !toA;
    }
    dropCurrent(s);
}

// The same figure erased and drawn again in not-xor with a painter kept
// open on an image of the plan's format (screen 0) or straight on a 32-bit
// screen image (screen 1): the least a step can cost.
void BM_RubberBandQPainter(benchmark::State& state)
{
    const Figure& f = kFigures[state.range(0)];
    QImage plan(W, H, state.range(1) == 0 ? QImage::Format_RGB16 : QImage::Format_ARGB32_Premultiplied);
    plan.fill(Qt::white);
    QPainter p(&plan);
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setPen(QPen(QColor(Qt::red), 0));
    p.setBrush(Qt::NoBrush);
    auto figure = [&](QPoint to) {
        switch (f.tool) {
        case ToolCode::Line:
            p.drawLine(f.start, to);
            break;
        case ToolCode::Rectangle:
            p.drawRect(QRect(f.start, to));
            break;
        default: {
            const QPoint d = to - f.start;
            const int r = qRound(std::hypot(d.x(), d.y()));
            p.drawEllipse(f.start, r, r);
            p.drawLine(f.start - QPoint(5, 0), f.start + QPoint(5, 0));
            p.drawLine(f.start - QPoint(0, 5), f.start + QPoint(0, 5));
            break;
        }
        }
    };
    figure(f.b);
    bool toA = true;
    for (auto _ : state) {
        figure(toA ? f.b : f.a);
        figure(toA ? f.a : f.b);
        toA = !toA;
    }
    p.end();
    benchmark::DoNotOptimize(plan.constBits());
}

void BM_FinishObject(benchmark::State& state)
{
    const Figure& f = kFigures[state.range(0)];
    Scene& s = scene(int(state.range(1)));
    check(s.editor.SelectTool(f.tool));
    const int count = s.list.Count();
    QRect drawn;
    for (auto _ : state) {
        state.PauseTiming();
        press(s.editor, f.start.x(), f.start.y());
        drag(s.editor, f.a.x(), f.a.y());
        drag(s.editor, f.b.x(), f.b.y());
        state.ResumeTiming();
        const EditorResult r = s.editor.FinishCurrent(true, false);
        state.PauseTiming();
        check(r);
        drawn |= r.Dirty;
        // The list keeps its size; the finished figure stays on the plan,
        // the same pixels each time, until it is repainted below.
        if (s.list.Count() > count)
            s.list.DeleteWithoutFreeing(s.list.Count() - 1);
        state.ResumeTiming();
    }
    s.list.Repaint(s.plan, drawn);
}

void BM_EditorRefresh(benchmark::State& state)
{
    Scene& s = scene(int(state.range(0)));
    for (auto _ : state) {
        const EditorResult r = s.editor.Refresh(true);
        benchmark::DoNotOptimize(r.Dirty);
    }
}

void BM_ListRenderAll(benchmark::State& state)
{
    Scene& s = scene(int(state.range(0)));
    for (auto _ : state) {
        s.list.RenderAll(s.plan);
        benchmark::DoNotOptimize(s.plan.constScanLine(0));
    }
}

// An exposed view painted with the painter's own conversion of the 16-bit
// plan (one drawImage of the plan's rectangle), the rest (none here) in the
// outside colour; the view widget itself converts the pixels faster.
void BM_PaintViewRegion(benchmark::State& state)
{
    const Bitmap& plan = scene(10000).plan;
    QImage screen(kViewSize, QImage::Format_ARGB32_Premultiplied);
    const QRect exposed(QPoint(0, 0), kViewSize);
    for (auto _ : state) {
        QPainter p(&screen);
        const QRect planArea(-kViewOffset, QSize(plan.width(), plan.height()));
        const QRect shown = exposed.intersected(planArea);
        if (!shown.isEmpty())
            p.drawImage(shown, plan.image(), shown.translated(kViewOffset));
        for (const QRect& r : QRegion(exposed).subtracted(QRegion(planArea)))
            p.fillRect(r, Qt::gray);
        p.end();
        benchmark::DoNotOptimize(screen.constBits());
    }
}

// The real view widget painting itself into the image.
void BM_PlanViewRender(benchmark::State& state)
{
    const Bitmap& plan = scene(10000).plan;
    PlanView view;
    view.resize(kViewSize);
    view.setBitmap(&plan);
    view.setOffset(kViewOffset);
    QImage screen(kViewSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}

// The same region already in 32 bits: range 0 an opaque image, 1 one in the
// screen's own format.
void BM_PaintPreconverted(benchmark::State& state)
{
    const Bitmap& plan = scene(10000).plan;
    const QImage::Format format = state.range(0) == 0 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    const QImage region = plan.image().copy(QRect(kViewOffset, kViewSize)).convertToFormat(format);
    QImage screen(kViewSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&screen);
        p.drawImage(QPoint(0, 0), region);
        p.end();
        benchmark::DoNotOptimize(screen.constBits());
    }
}

// The view painting itself at a zoom step (range 0: -2 is 1/4, 2 is 4x),
// its view's centre on the same plan point as at 1 : 1.
void BM_PlanViewZoomedRender(benchmark::State& state)
{
    const Bitmap& plan = scene(10000).plan;
    const int step = int(state.range(0));
    PlanView view;
    view.resize(kViewSize);
    view.setBitmap(&plan);
    ViewTransform t;
    t.SetStep(step);
    const QPoint centre = kViewOffset + QPoint(kViewSize.width() / 2, kViewSize.height() / 2);
    const QPoint offset = t.ToView(centre) - QPoint(kViewSize.width() / 2, kViewSize.height() / 2);
    view.setView(step, QPoint(std::max(0, offset.x()), std::max(0, offset.y())));
    QImage screen(kViewSize, QImage::Format_ARGB32_Premultiplied);
    view.render(&screen);
    for (auto _ : state) {
        view.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}

// The region the zoomed view shows (its centre on the same plan point as at
// 1 : 1), scaled beforehand, and where it lands in the view.
struct PreScaled {
    QRect target;
    QImage image;
};

PreScaled preScaled(const Bitmap& plan, int step)
{
    ViewTransform t;
    t.SetStep(step);
    const QPoint centre = kViewOffset + QPoint(kViewSize.width() / 2, kViewSize.height() / 2);
    const QPoint offset = t.ToView(centre) - QPoint(kViewSize.width() / 2, kViewSize.height() / 2);
    t.SetOffset(QPoint(std::max(0, offset.x()), std::max(0, offset.y())));
    const QRect shown = t.ViewRectToPlan(QRect(QPoint(0, 0), kViewSize)).intersected(plan.image().rect());
    const QRect target = t.PlanRectToView(shown).intersected(QRect(QPoint(0, 0), kViewSize));
    return {target, plan.image()
                        .copy(shown)
                        .convertToFormat(QImage::Format_RGB32)
                        .scaled(t.PlanRectToView(shown).size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .copy(QRect(QPoint(0, 0), target.size()))};
}

// What the zoomed view is measured against: one drawImage of the region it
// shows, scaled beforehand.
void BM_PaintPreScaled(benchmark::State& state)
{
    const PreScaled region = preScaled(scene(10000).plan, int(state.range(0)));
    QImage screen(kViewSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&screen);
        p.drawImage(region.target.topLeft(), region.image);
        p.end();
        benchmark::DoNotOptimize(screen.constBits());
    }
}

// The pre-scaled region beside every other pixel the view paints: the grey
// beyond the plan's edges, which at 1/4 is most of the view.
void BM_PaintPreScaledView(benchmark::State& state)
{
    const PreScaled region = preScaled(scene(10000).plan, int(state.range(0)));
    const QRegion outside = QRegion(QRect(QPoint(0, 0), kViewSize)).subtracted(QRegion(region.target));
    QImage screen(kViewSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&screen);
        p.drawImage(region.target.topLeft(), region.image);
        for (const QRect& r : outside)
            p.fillRect(r, QColor(0x80, 0x80, 0x80));
        p.end();
        benchmark::DoNotOptimize(screen.constBits());
    }
}

// A 6400 x 4000 16-bit plan of random lines: at 1/4 it fills the view.
const Bitmap& largePlan()
{
    static const Bitmap plan = [] {
        Bitmap b(6400, 4000, pixfmt::Bits16);
        b.canvas().setBrushColour(colour::White);
        b.canvas().fillRect(QRect(0, 0, b.width(), b.height()));
        QRandomGenerator random(3);
        for (int i = 0; i < 3000; ++i) {
            b.canvas().setPenColour(Colour(random.bounded(0x1000000)));
            b.canvas().moveTo(random.bounded(b.width()), random.bounded(b.height()));
            b.canvas().lineTo(random.bounded(b.width()), random.bounded(b.height()));
        }
        return b;
    }();
    return plan;
}

// Panning a zoomed view: the view, its corner at the plan's, moved by
// `scroll` screen pixels and back in turn and painted whole each time (0:
// painted again in place); on the scene's plan (plan 0) or on the large one
// that fills the view at 1/4 (plan 1).
void BM_PlanViewZoomedScroll(benchmark::State& state)
{
    const int step = int(state.range(0));
    const Bitmap& plan = state.range(1) ? largePlan() : scene(10000).plan;
    const int scroll = int(state.range(2));
    PlanView view;
    view.resize(kViewSize);
    view.setBitmap(&plan);
    view.setView(step, QPoint(0, 0));
    QImage screen(kViewSize, QImage::Format_ARGB32_Premultiplied);
    view.render(&screen);
    bool moved = false;
    for (auto _ : state) {
        if (scroll)
            view.setOffset(QPoint(moved ? 0 : scroll, 0));
        moved = !moved;
        view.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}

void figureByCount(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"figure", "objects"});
    for (int f = 0; f < 3; ++f)
        for (int n : {100, 1000, 10000})
            b->Args({f, n});
}

} // namespace

// Process CPU time: the painter hands large blits to worker threads, which
// the main thread's time would leave out.
BENCHMARK(BM_RubberBandStep)->Apply(figureByCount)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RubberBandOnScreen)->Apply(figureByCount)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RubberBandParts)
    ->ArgNames({"figure", "screen"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RubberBandQPainter)
    ->ArgNames({"figure", "screen"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FinishObject)->Apply(figureByCount)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorRefresh)
    ->ArgName("objects")
    ->Arg(100)->Arg(1000)->Arg(10000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListRenderAll)
    ->ArgName("objects")
    ->Arg(100)->Arg(1000)->Arg(10000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintViewRegion)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanViewRender)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanViewZoomedRender)
    ->ArgName("step")
    ->Arg(-2)
    ->Arg(0)
    ->Arg(2)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintPreScaled)->ArgName("step")->Arg(-2)->Arg(0)->Arg(2)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintPreScaledView)
    ->ArgName("step")
    ->Arg(-2)->Arg(0)->Arg(2)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanViewZoomedScroll)
    ->ArgNames({"step", "plan", "scroll"})
    ->ArgsProduct({{-2, 2}, {0, 1}, {0, 40}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintPreconverted)
    ->ArgName("argb")
    ->Arg(0)->Arg(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        fprintf(stderr, "editor_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
