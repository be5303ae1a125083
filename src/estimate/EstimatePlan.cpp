/*
 * Turns a drawing into the plain figures the estimate works with: shape measures and plant counts.
 * EstimatePlanOf fills an EstimatePlan with one entry per take-off row and one per schedule item
 * that has a price. PlanTargets then reduces the plants to one count per category and price-list
 * item, and PlanCountChange words a difference between such a count and the estimate's.
 */
#include "estimate/EstimatePlan.h"

#include "drawing/model/TakeOff.h"
#include "estimate/EstimateCategories.h"
#include "settings/PlantPriceMap.h"

namespace {

bool countsPlants(int code)
{
    return code == kGroundCoversCode || code == kShrubsCode || code == kTreesCode || code == kPerennialsCode;
}

} // namespace

EstimatePlan EstimatePlanOf(const OL_DrawItemList& objects, const O_ImageList& images, const O_Scale& scale,
                            const O_PlantPriceMap& prices, const PlantSchedule::TitleLookup& titles)
{
    EstimatePlan plan;
    // Set even when the drawing has no shapes or plants, so an empty plan differs from no plan at
    // all.
    plan.present = true;
    const bool imperial = PlanUnits::Of(scale).imperial;
    for (const TakeOffRow& row : TakeOff::FromPlan(objects, scale)) {
        PlanShapeMeasure shape;
        shape.name = row.hidden ? row.name + " (hidden)" : row.name;
        shape.perimeterMetres = row.measure.perimeterM;
        shape.areaSquareMetres = row.measure.areaM2;
        shape.imperial = imperial;
        shape.perimeterFeet = row.measure.perimeterFt();
        shape.areaSquareFeet = row.measure.areaFt2();
        plan.shapes.push_back(shape);
    }
    const PlantSchedule schedule = PlantSchedule::FromPlan(objects, images, titles);
    for (const PlantScheduleItem& item : schedule.Items())
        if (const std::optional<PlantPrice> price = prices.Find(item.setName, item.itemName))
            plan.plants.push_back({item.title, price->category, price->item, item.count});
    return plan;
}

std::vector<PlanTarget> PlanTargets(const EstimatePlan& plan)
{
    std::vector<PlanTarget> targets;
    for (const PlanPlantCount& plant : plan.plants) {
        const QString item = plant.item.trimmed();
        // A count of 0 passes and still makes a target; a negative one does not.
        if (!countsPlants(plant.categoryCode) || item.isEmpty() || plant.count < 0)
            continue;
        // Names match without regard to case within a category: "Oak" with 3 and "oak " with 4
        // become one target "Oak" with 7. The pointer is into targets, so it must not be used
        // after the push_back below, which may move the elements.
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
