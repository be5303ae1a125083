// The autosave of a project whose drawing holds 10 000 objects (lines,
// rectangles, circles and pen strokes drawn through the editor's model, as
// a user draws them), as the manager's timer runs it on the user-interface
// thread:
//  - the state changed since the last autosave: the project file built
//    from the parts, its fingerprint, the recovery file and its
//    description written, synced and renamed into place;
//  - the state unchanged: built and fingerprinted only, nothing written;
//  - the project file built from the parts alone, for comparison.
#include "drawing/model/DrawItemList.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/Scale.h"
#include "editor/EditorState.h"
#include "platform/Bitmap.h"
#include "project/RecoveryStore.h"
#include "project/VEKFile.h"

#include <QGuiApplication>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

constexpr int W = 3000, H = 2000, N = 10000;

struct Scene {
    Scene() : plan(W, H, pixfmt::Bits16), scale(96), editor(plan, list, scale), store(dir.path())
    {
        list.RenderAll(plan);
        // No undo history: it would copy the growing list after each object.
        editor.SetHistoryLimit(0);
        QRandomGenerator rng(7);
        ToolOptions& o = editor.Options();
        for (int i = 0; i < N; ++i) {
            o.CurrentColour = rng.generate() & 0xFFFFFF;
            const int x = 60 + rng.bounded(W - 240), y = 60 + rng.bounded(H - 200);
            const int dx = 10 + rng.bounded(120), dy = 10 + rng.bounded(90);
            static const ToolCode tools[] = {ToolCode::Line, ToolCode::Rectangle, ToolCode::Circle, ToolCode::Pen};
            const ToolCode tool = tools[i % 4];
            editor.SelectTool(tool);
            editor.MousePress(MouseButton::Left, ShiftLeft, x, y);
            for (int k = 1; k <= (tool == ToolCode::Pen ? 16 : 2); ++k)
                editor.MouseMove(ShiftLeft, x + dx * k / 16, y + dy * k / 16);
            editor.MouseRelease(MouseButton::Left, 0, x + dx, y + dy);
            if (tool == ToolCode::Rectangle || tool == ToolCode::Circle)
                editor.FinishCurrent(true, false);
        }
        if (list.Count() != N)
            throw std::runtime_error("the scene did not get every object");
        project.ResetAsNew();
        parts = project.Parts();
        parts.objects = &list;
        parts.images = &images;
        info.originalPath = dir.filePath("job.vek");
        info.title = "Bench Garden";
    }

    QTemporaryDir dir;
    Bitmap plan;
    OL_DrawItemList list;
    O_ImageList images;
    O_Scale scale;
    EditorState editor;
    OL_VEKFile project;
    ProjectParts parts;
    RecoveryInfo info;
    RecoveryStore store;
};

Scene& scene()
{
    static Scene s;
    return s;
}

void BM_AutosaveChanged(benchmark::State& state)
{
    Scene& s = scene();
    RecoverySession session(s.store);
    qint64 bytes = 0;
    int n = 0;
    for (auto _ : state) {
        // A change of the estimate makes each state a new one to write.
        ProjectParts parts = s.parts;
        parts.estimate = QByteArray::number(++n);
        const RecoverySession::Result r = session.Autosave(parts, s.info, QDateTime::currentDateTime());
        if (r.outcome != RecoverySession::Outcome::Written)
            throw std::runtime_error(r.message.toStdString());
        bytes = QFileInfo(session.ProjectPath()).size();
    }
    state.counters["file_bytes"] = double(bytes);
    session.End();
}

void BM_AutosaveUnchanged(benchmark::State& state)
{
    Scene& s = scene();
    RecoverySession session(s.store);
    session.Autosave(s.parts, s.info, QDateTime::currentDateTime());
    for (auto _ : state) {
        const RecoverySession::Result r = session.Autosave(s.parts, s.info, QDateTime::currentDateTime());
        if (r.outcome != RecoverySession::Outcome::Unchanged)
            throw std::runtime_error("the unchanged state was written again");
    }
    session.End();
}

void BM_ProjectBytesOnly(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state)
        benchmark::DoNotOptimize(OL_VEKFile::PiecesOf(s.parts, QDateTime::currentDateTime()));
}

BENCHMARK(BM_AutosaveChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutosaveUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectBytesOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
