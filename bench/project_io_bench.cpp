// Loading and saving a project whose drawing stream is 50 MB, beside a plain
// read and write of the same bytes. The project goes through every check of
// the loader and through a complete file image written with QSaveFile, so
// the "safe" plain write (QSaveFile, which syncs to disk on commit) is the
// fair comparison for saving; the unsynced QFile write is shown as well.

#include "project/VEKFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

namespace {

// 52 428 800 bytes, a multiple of 4: the fill loop below copies 4 bytes at a time and would run
// past the end of the array with any other kind of size.
constexpr qint64 kDrawingBytes = 50LL * 1024 * 1024;

struct Fixture {
    QTemporaryDir dir;
    QString project;
    QString out;
    qint64 fileBytes = 0;

    Fixture()
    {
        project = dir.filePath("big.vek");
        out = dir.filePath("out.vek");
        // Left uninitialized because the loop overwrites every byte.
        QByteArray drawing(kDrawingBytes, Qt::Uninitialized);
        // The fixed seed gives the same bytes on every run, so timings of different runs compare
        // like with like.
        std::mt19937 rng(42);
        for (qint64 i = 0; i < drawing.size(); i += 4) {
            const uint32_t v = rng();
            std::memcpy(drawing.data() + i, &v, 4);
        }
        OL_VEKFile p;
        p.SetDrawingStream(std::make_unique<MemoryStream>(std::move(drawing)));
        p.SetEstimateStream(std::make_unique<MemoryStream>(QByteArray(20000, 'e')));
        p.Trace().header.calcCount = 90;
        if (!p.SaveAs(project))
            std::abort();
        // Taken from the saved file, not from kDrawingBytes, so every rate below counts the bytes
        // that really lie on disk.
        fileBytes = QFileInfo(project).size();
    }
};

Fixture& fixture()
{
    // Built on the first call. Each benchmark calls it before its loop, so making the big project
    // is never timed.
    static Fixture f;
    return f;
}

QByteArray plainRead(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    return f.readAll();
}

void plainWrite(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A failed write returns -1 and a short one a smaller count; both differ from the size and
    // stop the run, so no timing comes from a partial file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
}

void safeWrite(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    // The bytes go to a temporary file that replaces the target only in commit(), so leaving out
    // the commit would time a write that never arrives.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        std::abort();
}

void BM_ProjectLoad(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // A new object for each pass, so nothing loaded by the pass before can shorten this one;
        // its destruction is timed too.
        OL_VEKFile p;
        p.SetFileName(f.project);
        if (!p.Load())
            std::abort();
        benchmark::DoNotOptimize(p.DrawingStream().size());
    }
    state.SetBytesProcessed(state.iterations() * f.fileBytes);
}

void BM_PlainRead(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        QByteArray b = plainRead(f.project);
        benchmark::DoNotOptimize(b.size());
    }
    state.SetBytesProcessed(state.iterations() * f.fileBytes);
}

void BM_ProjectSave(benchmark::State& state)
{
    Fixture& f = fixture();
    OL_VEKFile p;
    p.SetFileName(f.project);
    if (!p.Load())
        std::abort();
    // The name changes after loading, so that Save writes out.vek and big.vek stays intact for the
    // other benchmarks. Only the saving is timed.
    p.SetFileName(f.out);
    for (auto _ : state) {
        if (!p.Save())
            std::abort();
    }
    state.SetBytesProcessed(state.iterations() * f.fileBytes);
}

void BM_PlainSafeWrite(benchmark::State& state)
{
    Fixture& f = fixture();
    // Read ahead of the loop, so the write is timed alone, with the same bytes the project file
    // holds.
    const QByteArray bytes = plainRead(f.project);
    for (auto _ : state)
        safeWrite(f.out, bytes);
    state.SetBytesProcessed(state.iterations() * f.fileBytes);
}

void BM_PlainWrite(benchmark::State& state)
{
    Fixture& f = fixture();
    const QByteArray bytes = plainRead(f.project);
    for (auto _ : state)
        plainWrite(f.out, bytes);
    state.SetBytesProcessed(state.iterations() * f.fileBytes);
}

// The whole round: load the project and save it again.
void BM_ProjectLoadAndSave(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        OL_VEKFile p;
        p.SetFileName(f.project);
        // SaveAs goes to the second path for the same reason: each pass must load the unchanged
        // project.
        if (!p.Load() || !p.SaveAs(f.out))
            std::abort();
    }
    state.SetBytesProcessed(state.iterations() * f.fileBytes);
}

void BM_PlainReadAndSafeWrite(benchmark::State& state)
{
    Fixture& f = fixture();
    // The counterpart of BM_ProjectLoadAndSave: the same file read and written with a commit, but
    // with no parsing or checks.
    for (auto _ : state)
        safeWrite(f.out, plainRead(f.project));
    state.SetBytesProcessed(state.iterations() * f.fileBytes);
}

void BM_PlainReadAndWrite(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        plainWrite(f.out, plainRead(f.project));
    state.SetBytesProcessed(state.iterations() * f.fileBytes);
}

} // namespace

BENCHMARK(BM_ProjectLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSafeWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectLoadAndSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadAndSafeWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadAndWrite)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
