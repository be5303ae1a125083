// The estimate window on an estimate of 2 000 records: opening it, and the
// work after one changed input (the record, the whole estimate, the totals
// and the page's results shown) set against recalculating the document
// alone. The change should cost no more than 1.2 times the recalculation.
#include "estimate/EDataTypes.h"
#include "estimate/EstimateDatabase.h"
#include "estimate/EstimateDocument.h"
#include "estimate/ui/TF_Estimate.h"
#include "platform/Stream.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 2000;
const int kCodes[] = {kGroundCoversCode, kShrubsCode,  kTreesCode,   kFlagstonesCode,      kStockCode,
                      kDualPaversCode,   kMultiPaversCode, kSlabsCode, kSodCode, kGeneralCode,
                      kSitePreparationCode, kPerennialsCode, kPrecastCode};

// A priced estimate of kRecords records of every category.
QByteArray bigEstimate()
{
    O_EstimateData doc;
    for (int i = 0; i < kRecords; ++i) {
        const int code = kCodes[i % 13];
        O_EDataType& r = doc.Record(doc.AddRecord(code));
        const int q = 1 + i % 120;
        if (auto* p = dynamic_cast<O_EDataPlant*>(&r)) {
            p->Item = "Sample Periwinkle (10 cm pot)";
            p->Quantity = q;
        } else if (auto* p = dynamic_cast<O_EDataType10*>(&r)) {
            for (auto& l : p->Lines)
                l = {"Item", q, 3};
        } else if (auto* p = dynamic_cast<O_EDataType9*>(&r)) {
            p->Item = "Sample Nursery Sod";
            p->Rolls = q;
        } else if (auto* p = dynamic_cast<O_EDataType8*>(&r)) {
            p->Item = "Sample Slab 24 x 24 Natural";
            p->Quantity = q;
        }
        r.FollowComputed = true;
    }
    doc.RecalculateAll();
    return doc.StreamBytes();
}

struct Fixture {
    Fixture() : bytes(bigEstimate())
    {
        CreateEstimateDatabase(dir.path() + "/");
    }
    QTemporaryDir dir;
    QByteArray bytes;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_DocumentRecalculateAll(benchmark::State& state)
{
    O_EstimateData doc(fixture().dir.path() + "/");
    MemoryStream in(fixture().bytes);
    doc.LoadFromStream(in);
    for (auto _ : state) {
        doc.RecalculateAll();
        benchmark::DoNotOptimize(doc.GrandTotal);
    }
}
BENCHMARK(BM_DocumentRecalculateAll);

// The baseline: the editor's own document (prices read at opening)
// recalculated alone.
void BM_EditorDocumentRecalculateAll(benchmark::State& state)
{
    MemoryStream stream(fixture().bytes);
    TF_Estimate w(fixture().dir.path() + "/");
    w.Open(LabelList{}, stream, TraceBlock{}, "Bench");
    for (auto _ : state) {
        w.State().Document().RecalculateAll();
        benchmark::DoNotOptimize(w.State().Document().GrandTotal);
    }
}
BENCHMARK(BM_EditorDocumentRecalculateAll);

void BM_EditorOpen(benchmark::State& state)
{
    for (auto _ : state) {
        MemoryStream stream(fixture().bytes);
        TF_Estimate w(fixture().dir.path() + "/");
        w.Open(LabelList{}, stream, TraceBlock{}, "Bench");
        benchmark::DoNotOptimize(w.ED_Cost->text());
    }
}
BENCHMARK(BM_EditorOpen)->Unit(benchmark::kMillisecond);

void BM_EditorOneChange(benchmark::State& state)
{
    MemoryStream stream(fixture().bytes);
    TF_Estimate w(fixture().dir.path() + "/");
    w.Open(LabelList{}, stream, TraceBlock{}, "Bench");
    // The first record after the report order is site preparation; its first
    // hours edit is the input changed.
    auto* hours = w.findChild<QLineEdit*>("ED_T11Hours1");
    int n = 0;
    for (auto _ : state) {
        hours->setText(QString::number(1 + (++n % 9)));
        benchmark::DoNotOptimize(w.ED_Cost->text());
    }
}
BENCHMARK(BM_EditorOneChange);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
