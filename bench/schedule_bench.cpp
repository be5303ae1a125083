// The plant schedule and the take-off of a large plan: 10 000 clip-art
// symbols of 50 items, 2 000 rectangles and a 20 000-line polyline closing
// into a polygon, as the information box, the object list window and the
// schedule window ask for them on every selection.

#include "drawing/items/Insert.h"
#include "drawing/items/Lines.h"
#include "drawing/items/Shapes.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/PlantSchedule.h"
#include "drawing/model/Scale.h"
#include "drawing/model/TakeOff.h"
#include "platform/Bitmap.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct LargePlan {
    OL_DrawItemList objects;
    O_ImageList images;
    O_Scale scale{96};

    LargePlan()
    {
        Bitmap plan(64, 64);
        for (int n = 0; n < 10000; ++n) {
            images.SetWorkImageFromClipArt(Bitmap(4, 4), QStringLiteral("Trees"), 4,
                                           QStringLiteral("item%1").arg(n % 50));
            auto insert = std::make_unique<OL_Insert>();
            insert->ImageIndex = images.CommitWorkImage();
            insert->GroupNo = 1;
            objects.Add(std::move(insert), false);
        }
        for (int n = 0; n < 2000; ++n) {
            auto r = std::make_unique<OL_Rectangle>();
            r->X1 = n, r->Y1 = n, r->X2 = n + 380, r->Y2 = n + 190;
            objects.Add(std::move(r), false);
        }
        // A staircase of 20 000 lines, closed back to its start.
        QPoint at(0, 0);
        for (int n = 0; n < 20000; ++n) {
            const QPoint next = n % 2 ? QPoint(at.x(), at.y() + 1) : QPoint(at.x() + 1, at.y());
            auto l = std::make_unique<OL_Line>();
            l->X1 = at.x(), l->Y1 = at.y(), l->X2 = next.x(), l->Y2 = next.y();
            objects.Add(std::move(l), false);
            at = next;
        }
        auto back = std::make_unique<OL_Line>();
        back->X1 = at.x(), back->Y1 = at.y();
        objects.Add(std::move(back), false);
    }
};

LargePlan& plan()
{
    static LargePlan p;
    return p;
}

void BM_PlantSchedule(benchmark::State& state)
{
    LargePlan& p = plan();
    for (auto _ : state) {
        const PlantSchedule s = PlantSchedule::FromPlan(p.objects, p.images);
        benchmark::DoNotOptimize(s.TotalCount());
    }
}
BENCHMARK(BM_PlantSchedule)->Unit(benchmark::kMillisecond);

void BM_TakeOff(benchmark::State& state)
{
    LargePlan& p = plan();
    for (auto _ : state) {
        const auto rows = TakeOff::FromPlan(p.objects, p.scale);
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_TakeOff)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
