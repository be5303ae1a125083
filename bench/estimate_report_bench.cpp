// The estimate report of a large job: building the report of 2 000 records
// (sort, recalculation and every report line into the RTF builder, then the
// RTF file image), and refreshing 2 000 records' prices from a price table of
// 20 000 rows through bound, prepared lookups on its primary key.

#include "estimate/EDataTypes.h"
#include "estimate/EstimateDatabase.h"
#include "estimate/EstimateDocument.h"
#include "platform/RtfBuilder.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 2000;
constexpr int kRows = 20000;

QString ItemName(int n) { return QStringLiteral("Plant %1 (1 gal)").arg(n, 5, 10, QLatin1Char('0')); }

struct Fixture {
    QTemporaryDir dir;
    O_EstimateData doc;

    Fixture() : doc(dir.path())
    {
        EstimateDatabase db(dir.path());
        db.Open();
        QSqlDatabase c = db.Connection();
        c.transaction();
        QSqlQuery q(c);
        q.prepare("INSERT INTO Type1 VALUES (?, ?, ?, ?)");
        for (int n = 0; n < kRows; ++n) {
            q.bindValue(0, ItemName(n));
            q.bindValue(1, 2.0 + n % 7);
            q.bindValue(2, 1.5 + n % 5);
            q.bindValue(3, 1.0 + n % 3);
            q.exec();
        }
        c.commit();
        // Ground covers and shrubs, one in ten not in the table.
        for (int n = 0; n < kRecords; ++n) {
            auto& r = static_cast<O_EDataPlant&>(
                doc.Record(doc.AddRecord(n % 2 ? kGroundCoversCode : kShrubsCode)));
            r.Item = ItemName(n % 10 == 9 ? kRows + n : (n * 7919) % kRows);
            r.Quantity = 1 + n % 120;
        }
    }
};

Fixture& Shared()
{
    static Fixture f;
    return f;
}

void BM_RefreshFromDatabase(benchmark::State& state)
{
    Fixture& f = Shared();
    EstimateDatabase db(f.dir.path(), EstimateDatabase::Mode::ReadOnly);
    for (auto _ : state)
        benchmark::DoNotOptimize(f.doc.RefreshFromDatabase(db));
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_RefreshFromDatabase)->Unit(benchmark::kMillisecond);

void BM_BuildReport(benchmark::State& state)
{
    Fixture& f = Shared();
    EstimateDatabase db(f.dir.path(), EstimateDatabase::Mode::ReadOnly);
    RtfBuilder view;
    f.doc.PrepareReport(view, db);
    for (auto _ : state) {
        f.doc.Sort();
        f.doc.RecalculateAll();
        f.doc.BuildReport();
        benchmark::DoNotOptimize(view.ToRtf());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_BuildReport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
