#pragma once
// What the estimate editor takes from the project's plan: the exact
// measures of its closed shapes (offered in the measurements list beside the
// trace's rows) and the plant schedule's counts of the clip-art items the
// practice prices as price-list items. Plain values: the manager works them
// out from the drawing and hands them in, so the estimate needs no drawing.

#include "drawing/model/PlantSchedule.h"
#include "estimate/EstimateMeasurements.h"

#include <QString>

#include <vector>

// One clip-art item of the plan's schedule with the price-list item it is
// priced as.
struct PlanPlantCount {
    QString title;          // the clip-art item's title, as the schedule shows it
    int categoryCode = 0;   // the price-list item's category (a plant category)
    QString item;           // the price-list item
    int count = 0;          // symbols on the plan
};

struct EstimatePlan {
    bool present = false;   // false: the project has no drawing to count from
    std::vector<PlanShapeMeasure> shapes;
    std::vector<PlanPlantCount> plants;
};

class OL_DrawItemList;
class O_ImageList;
class O_PlantPriceMap;
class O_Scale;

// The plan of a drawing: its closed shapes at the drawing's scale (hidden
// ones too, marked so: hiding a group does not take its bed off the job)
// and the schedule's counts of the clip-art items the practice's price map
// prices; items without a price-list item are left out.
EstimatePlan EstimatePlanOf(const OL_DrawItemList& objects, const O_ImageList& images, const O_Scale& scale,
                            const O_PlantPriceMap& prices, const PlantSchedule::TitleLookup& titles = {});

// A price-list item the plan counts: the schedule's items priced as the same
// price-list item are counted together.
struct PlanTarget {
    int categoryCode = 0;
    QString item;
    QString title;  // the clip-art title; the price-list item when several share it
    int count = 0;
};

// The plan's plant counts by price-list item, in the schedule's order. Only
// the categories priced per plant (ground covers, shrubs, trees,
// perennials) take a count; other categories are left out.
std::vector<PlanTarget> PlanTargets(const EstimatePlan& plan);

// An estimate record whose quantity differs from the plan's count.
struct PlanCountChange {
    int record = -1;        // index in the estimate
    QString title;
    int planCount = 0;
    int estimateCount = 0;

    // "The plan now has 7 English Oak; the estimate has 6."
    QString Text() const;
};
