// Undo and redo on a 3000 x 2000 16-bit plan of 10 000 objects (lines,
// rectangles, circles, pen strokes and fills, drawn through EditorState):
//  - one undo and one redo of a step, beside the editor's Refresh(true),
//    which repaints the plan from the list as an undo does;
//  - the copy of the drawing a step keeps, taken after each change;
//  - the bytes the history holds after 100 steps (moves of objects and
//    new lines), reported as counters.
#include "drawing/model/DrawItemList.h"
#include "drawing/model/Scale.h"
#include "editor/EditorState.h"
#include "platform/Bitmap.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int W = 3000, H = 2000, Objects = 10000;

void check(const EditorResult& r)
{
    if (!r.Ok)
        throw std::runtime_error(r.Error.toStdString());
}

struct Scene {
    Scene() : plan(W, H, pixfmt::Bits16), scale(96), editor(plan, list, scale)
    {
        list.RenderAll(plan);
        // Drawn without a history, which would copy the growing list after
        // each of the 10 000 objects; kept from here on.
        editor.SetHistoryLimit(0);
        draw();
        editor.SetHistoryLimit(EditHistory::DefaultLimitBytes);
    }
    void drag(ToolCode tool, int x, int y, int dx, int dy, bool finish)
    {
        check(editor.SelectTool(tool));
        check(editor.MousePress(MouseButton::Left, ShiftLeft, x, y));
        check(editor.MouseMove(ShiftLeft, x + dx / 2, y + dy / 2));
        check(editor.MouseMove(ShiftLeft, x + dx, y + dy));
        check(editor.MouseRelease(MouseButton::Left, 0, x + dx, y + dy));
        if (finish)
            check(editor.FinishCurrent(true, false));
    }
    void draw()
    {
        QRandomGenerator rng(7);
        ToolOptions& o = editor.Options();
        for (int i = 0; i < Objects; ++i) {
            o.CurrentColour = rng.generate() & 0xFFFFFF;
            o.LineWidth = rng.bounded(4) == 0 ? 3 : 1;
            o.RectangleSolid = rng.bounded(3) == 0;
            o.CircleSolid = rng.bounded(4) == 0;
            const int x = 60 + rng.bounded(W - 240), y = 60 + rng.bounded(H - 200);
            const int dx = 10 + rng.bounded(120), dy = 10 + rng.bounded(90);
            switch (i % 10) {
            case 0: case 1: case 2: drag(ToolCode::Line, x, y, dx, dy, false); break;
            case 3: case 4: drag(ToolCode::Rectangle, x, y, dx, dy, true); break;
            case 5: case 6: drag(ToolCode::Circle, x + 60, y + 60, dx / 2, dy / 4, true); break;
            case 7: case 8: drag(ToolCode::Pen, x, y, dx, dy, false); break;
            default:
                check(editor.SelectTool(ToolCode::Fill));
                o.FillLimit = QRect(x - 40, y - 30, 80, 60);
                check(editor.MousePress(MouseButton::Left, ShiftLeft, x, y));
                check(editor.MouseRelease(MouseButton::Left, 0, x, y));
                o.FillLimit = QRect();
                break;
            }
        }
        if (list.Count() != Objects)
            throw std::runtime_error("the scene did not get every object");
        o.CurrentColour = 0x0000FF;
        o.LineWidth = 1;
    }
    // One object moved by the Move / Resize tool: one step.
    void moveOne(QRandomGenerator& rng)
    {
        const OL_DrawItem* item = nullptr;
        while (!item || item->Locked || !item->Movable)
            item = list.Item(int(rng.bounded(list.Count())));
        const QPoint c = item->Bounds().center();
        check(editor.SelectTool(ToolCode::MoveResize));
        check(editor.MousePress(MouseButton::Left, ShiftLeft, c.x(), c.y()));
        check(editor.MouseMove(ShiftLeft, c.x() + 7, c.y() + 5));
        check(editor.MouseRelease(MouseButton::Left, 0, c.x() + 7, c.y() + 5));
        check(editor.EndMove());
    }

    Bitmap plan;
    OL_DrawItemList list;
    O_Scale scale;
    EditorState editor;
};

Scene& scene()
{
    static std::unique_ptr<Scene> made;
    if (!made)
        made = std::make_unique<Scene>();
    return *made;
}

void BM_Refresh(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state)
        check(s.editor.Refresh(true));
}

// Each iteration one undo or one redo of the scene's last step; the step is
// undone at the end, so the next benchmark starts from the same drawing.
void undoAndRedoInTurn(benchmark::State& state, Scene& s)
{
    bool undo = true;
    for (auto _ : state) {
        check(undo ? s.editor.Undo() : s.editor.Redo());
        undo = !undo;
    }
    if (!undo)
        check(s.editor.Redo());
    check(s.editor.Undo());
}

// A line drawn, then undone and redone in turn: each iteration is one undo
// or one redo.
void BM_UndoRedoLine(benchmark::State& state)
{
    Scene& s = scene();
    s.drag(ToolCode::Line, 1200, 900, 150, 100, false);
    undoAndRedoInTurn(state, s);
}

// An object moved, undone and redone in turn.
void BM_UndoRedoMove(benchmark::State& state)
{
    Scene& s = scene();
    QRandomGenerator rng(11);
    s.moveOne(rng);
    undoAndRedoInTurn(state, s);
}

// The copy of the drawing one step keeps: a line drawn and taken out.
void BM_StepRecord(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state) {
        s.drag(ToolCode::Line, 1200, 900, 150, 100, false);
        state.PauseTiming();
        check(s.editor.Undo());
        state.ResumeTiming();
    }
}

// The history's bytes after 100 steps on the 10 000-object plan.
void BM_HistoryBytesOf100Steps(benchmark::State& state)
{
    Scene& s = scene();
    QRandomGenerator rng(5);
    for (auto _ : state) {
        s.editor.ResetHistory();
        const qint64 start = s.editor.History().Bytes();
        for (int i = 0; i < 100; ++i) {
            if (i % 2)
                s.moveOne(rng);
            else
                s.drag(ToolCode::Line, 100 + i * 20, 300, 150, 100, false);
        }
        state.counters["steps"] = s.editor.History().UndoSteps();
        state.counters["drawing_bytes"] = double(start);
        state.counters["history_bytes"] = double(s.editor.History().Bytes());
        state.counters["bytes_per_step"] = double(s.editor.History().Bytes() - start) / 100.0;
        state.PauseTiming();
        while (s.editor.CanUndo())
            check(s.editor.Undo());
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_Refresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedoLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedoMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryBytesOf100Steps)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
