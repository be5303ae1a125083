#include "estimate/EstimatePlan.h"

#include "estimate/EstimateCategories.h"

namespace {

bool countsPlants(int code)
{
    return code == kGroundCoversCode || code == kShrubsCode || code == kTreesCode || code == kPerennialsCode;
}

} // namespace

std::vector<PlanTarget> PlanTargets(const EstimatePlan& plan)
{
    std::vector<PlanTarget> targets;
    for (const PlanPlantCount& plant : plan.plants) {
        const QString item = plant.item.trimmed();
        if (!countsPlants(plant.categoryCode) || item.isEmpty() || plant.count < 0)
            continue;
        PlanTarget* same = nullptr;
        for (PlanTarget& t : targets)
            if (t.categoryCode == plant.categoryCode && t.item.compare(item, Qt::CaseInsensitive) == 0)
                same = &t;
        if (!same) {
            targets.push_back({plant.categoryCode, item, plant.title.trimmed().isEmpty() ? item : plant.title.trimmed(),
                               plant.count});
            continue;
        }
        // Two clip-art items priced alike: one count, named by what they share.
        same->count += plant.count;
        same->title = same->item;
    }
    return targets;
}

QString PlanCountChange::Text() const
{
    return QStringLiteral("The plan now has %1 %2; the estimate has %3.").arg(planCount).arg(title).arg(estimateCount);
}
