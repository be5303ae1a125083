// Recalculating an estimate: 10 000 category records of every class, with
// quantities, prices and options set, recalculated in turn.
#include "estimate/EDataTypes.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kRecords = 10000;

// The chain of casts fills only the fields of the class that CreateCategoryRecord returned for the
// code; a class none of them matches keeps its defaults. The index i varies the quantities alone:
// q runs from 1 to 120 and starts over, so i = 125 gives 6.
std::unique_ptr<O_EDataType> pricedRecord(int code, int i)
{
    auto r = CreateCategoryRecord(code);
    const int q = 1 + i % 120;
    if (auto* p = dynamic_cast<O_EDataPricedPlant*>(r.get())) {
        p->Quantity = q;
        p->PriceA = 3.25L;
        p->PriceB = 2.75L;
        p->PriceC = 2.1L;
    } else if (auto* p = dynamic_cast<O_EDataType12*>(r.get())) {
        p->Quantity = q;
        p->Cost = 6.5L;
    } else if (auto* p = dynamic_cast<O_EDataType4*>(r.get())) {
        p->Area = q * 1.5L;
        p->Cost = 9;
        p->DeliveryCost = 0.75L;
        p->PortlandCount = 2;
    } else if (auto* p = dynamic_cast<O_EDataType5*>(r.get())) {
        for (auto& l : p->Lines)
            l = {"Specimen", q, "2m", 45};
    } else if (auto* p = dynamic_cast<O_EDataPaver*>(r.get())) {
        p->Cost = 4.2L;
        p->DeliveryCost = 0.3L;
        // PieceKinds() bounds both arrays. Counts run from 0 to 6, so q = 7 gives kinds with an
        // area but no pieces.
        for (int k = 0; k < p->PieceKinds(); ++k) {
            p->AreaPerPiece[k] = 10 + k;
            p->Count[k] = q % 7;
        }
    } else if (auto* p = dynamic_cast<O_EDataType8*>(r.get())) {
        p->Quantity = q;
        p->AreaPer = 4;
        p->Cost = 12;
    } else if (auto* p = dynamic_cast<O_EDataType9*>(r.get())) {
        // Records of one code lie 13 apart, an odd step, so i % 2 alternates among them and both
        // item types get timed.
        p->ItemType = 1 + i % 2;
        p->Rolls = q;
        p->Area = q * 10;
        p->Cost = 2.5L;
    } else if (auto* p = dynamic_cast<O_EDataType10*>(r.get())) {
        for (auto& l : p->Lines)
            l = {"Item", q, 3};
        p->DeliveryCharge = 5;
    } else if (auto* p = dynamic_cast<O_EDataType11*>(r.get())) {
        for (auto& e : p->Equipment)
            e = {"Loader", 2, 85};
        for (auto& m : p->Materials)
            m = {"Gravel", q, 14};
    }
    r->FollowComputed = true;
    return r;
}

void BM_RecalculateRecords(benchmark::State& state)
{
    // Built before the timed loop, so creating the records and casting them is not counted.
    std::vector<std::unique_ptr<O_EDataType>> records;
    records.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i)
        records.push_back(pricedRecord(2 + i % 13, i));

    for (auto _ : state) {
        long double sum = 0;
        for (auto& r : records) {
            r->Calculate(8);
            sum += r->CurrentTotal;
        }
        // Using the sum keeps the compiler from dropping the additions as dead code.
        benchmark::DoNotOptimize(sum);
    }
    // Makes the reported rate records per second, not passes per second.
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_RecalculateRecords)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
