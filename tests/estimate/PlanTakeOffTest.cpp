// The plan in the estimate editor: its closed shapes' exact areas offered in
// the measurements list beside the trace's rows and brought into a page as
// a trace row is, and its plant symbols counted by the price-list item the
// practice prices them as.
#include "EstimateEditorWindowTestSupport.h"
#include "drawing/items/Insert.h"
#include "drawing/items/Shapes.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/Scale.h"
#include "estimate/EDataPlants.h"
#include "estimate/EDataSod.h"
#include "estimate/EstimateCategories.h"
#include "estimate/EstimatePlan.h"
#include "platform/Bitmap.h"
#include "settings/PlantPriceMap.h"

#include <QListWidget>
#include <QSqlQuery>
#include <QStatusBar>

namespace {

// At 1 : 100 with 38 pixels per centimetre of paper a metre is 38 pixels:
// 380 x 190 pixels are 10 m x 5 m, 50.00 m² and 30.00 m.
class PlanTakeOff : public EstimateWindow {
protected:
    PlanTakeOff() : plan(800, 600, pixfmt::Bits32)
    {
        scale.setRatio(1, 100);
        scale.setUnits(O_Scale::Metric);
        auto lawn = std::make_unique<OL_Rectangle>();
        lawn->X1 = 10, lawn->Y1 = 10, lawn->X2 = 390, lawn->Y2 = 200;
        lawn->SetBounds(10, 10, 390, 200);
        lawn->ItemName = "Back lawn";
        objects.Add(std::move(lawn), false);
        // A bed in a hidden group is still part of the job.
        objects.AddGroup({QStringLiteral("Later"), 0, 0});
        auto bed = std::make_unique<OL_Rectangle>();
        bed->X1 = 10, bed->Y1 = 400, bed->X2 = 48, bed->Y2 = 438;
        bed->SetBounds(10, 400, 48, 438);
        bed->GroupNo = 2;
        objects.Add(std::move(bed), false);
        for (int n = 0; n < 7; ++n)
            place("Trees", "oak01", n);
        for (int n = 0; n < 3; ++n)
            place("Trees", "ash02", n);
        prices.Set("Trees", "oak01", {kTreesCode, "English Oak"});
        EstimateDatabase db(dbDir);
        EXPECT_TRUE(db.Open());
        QSqlQuery q(db.Connection());
        EXPECT_TRUE(q.exec("INSERT INTO Type3 VALUES ('English Oak', 310, 290, 270)"));
    }
    void place(const QString& set, const QString& item, int n)
    {
        images.SetWorkImageFromClipArt(Bitmap(8, 8, pixfmt::Bits32), set, 4, item);
        auto insert = std::make_unique<OL_Insert>();
        insert->ImageIndex = images.CommitWorkImage();
        insert->SetImageList(&images);
        const int x = 420 + 12 * n;
        insert->PlaceAt(plan, {x, 300, x, 300});
        objects.Add(std::move(insert), false);
    }
    EstimatePlan estimatePlan() const
    {
        return EstimatePlanOf(objects, images, scale, prices, [](const QString&, const QString& item) {
            return item == QLatin1String("oak01") ? QStringLiteral("English Oak") : QString();
        });
    }
    void openWithPlan(const TraceBlock& trace = {})
    {
        w = std::make_unique<TF_Estimate>(dbDir);
        w->SetPlan(estimatePlan());
        ASSERT_TRUE(w->Open({}, stream, trace, "Job"));
    }

    Bitmap plan;
    O_Scale scale{96};
    OL_DrawItemList objects;
    O_ImageList images;
    O_PlantPriceMap prices;
};

TEST_F(PlanTakeOff, ThePlanGivesItsShapesAndItsPricedPlants)
{
    const EstimatePlan p = estimatePlan();
    EXPECT_TRUE(p.present);
    ASSERT_EQ(p.shapes.size(), 2u);
    EXPECT_EQ(p.shapes[0].name, QString("Back lawn"));
    EXPECT_NEAR(double(p.shapes[0].areaSquareMetres), 50.0, 1e-9);
    EXPECT_NEAR(double(p.shapes[0].perimeterMetres), 30.0, 1e-9);
    EXPECT_FALSE(p.shapes[0].imperial);
    EXPECT_EQ(p.shapes[1].name, QString("Later - Rectangle 2 (hidden)"));
    EXPECT_NEAR(double(p.shapes[1].areaSquareMetres), 1.0, 1e-9);
    // The ash has no price-list item: it is not the estimate's to count.
    ASSERT_EQ(p.plants.size(), 1u);
    EXPECT_EQ(p.plants[0].title, QString("English Oak"));
    EXPECT_EQ(p.plants[0].categoryCode, kTreesCode);
    EXPECT_EQ(p.plants[0].item, QString("English Oak"));
    EXPECT_EQ(p.plants[0].count, 7);
}

TEST_F(PlanTakeOff, ShapesStandBesideTheTraceRowsAndGoIntoAPageLikeThem)
{
    TraceBlock trace;
    TraceRecord& bed = trace.records[0];
    bed.setCalcLabel("A");
    bed.setCalcDescription("Front bed");
    bed.setCalcPerimeter(3024);  // traced by hand: 50.40 m² for the same 10 m x 5 m
    bed.setCalcArea(504000);
    bed.setCalcSystem(0);
    trace.header.calcCount = 1;
    openWithPlan(trace);
    ASSERT_EQ(w->LB_Calc->count(), 3);
    EXPECT_EQ(w->LB_Calc->item(0)->text(), QString("A - Front bed"));
    EXPECT_EQ(w->LB_Calc->item(1)->text(), QString("Plan - Back lawn"));

    // Selected, it shows its exact measures.
    w->LB_Calc->item(1)->setSelected(true);
    EXPECT_EQ(text("ED_Area"), money(50));
    EXPECT_EQ(text("ED_AreaUnits"), QString("(m)^2"));
    EXPECT_EQ(text("ED_Perimiter"), money(30));
    EXPECT_EQ(text("ED_PerimiterUnits"), QString("(m)"));

    // A double click puts it into the page: 50 m² are 538.20 square feet,
    // 63 rolls of sod.
    newRecord(kSodCode);
    choose("CB_T9Item", "Sample Nursery Sod");
    Q_EMIT w->LB_Calc->itemDoubleClicked(w->LB_Calc->item(1));
    EXPECT_EQ(text("ED_T9TraceArea"), money(538.2L));
    EXPECT_EQ(text("ED_T9Rolls"), QString("63"));
    EXPECT_EQ(w->statusBar()->currentMessage(), QString::fromUtf8("50.00 m\u00b2 taken as 538.20 square feet"));
    // The button and a drop take it as well, the trace's row with it.
    w->LB_Calc->item(0)->setSelected(true);
    w->DropMeasurements("ED_T9TraceArea");
    EXPECT_EQ(text("ED_T9TraceArea"), money((500000 + 504000) * 0.15500031000062L / 144));
    w->LB_Calc->item(0)->setSelected(false);
    type("ED_T9TraceArea", "0");
    click("BBUT_UseMeasurement");
    const auto& sod = static_cast<const O_EDataType9&>(w->State().Document().Record(0));
    EXPECT_NEAR(double(sod.Area), 50 / 0.09290304, 0.005);
}

TEST_F(PlanTakeOff, TheSymbolsOnThePlanBecomeTheTreeRecord)
{
    openWithPlan();
    click("BBUT_FromPlan");
    ASSERT_EQ(w->State().Document().Count(), 1);
    const auto& oak = static_cast<const O_EDataPlant&>(w->State().Document().Record(0));
    EXPECT_EQ(oak.Item, QString("English Oak"));
    EXPECT_EQ(oak.Quantity, 7);
    // Priced at the table's price for 1 to 9 trees.
    EXPECT_EQ(text("ED_T3QuantityA"), money(310));
    EXPECT_EQ(FormatReal(oak.TaxableAmount), money(7 * 310));

    // One more oak placed, and the estimate opened again.
    ui.answer(MsgResult::Yes);
    ASSERT_TRUE(w->RequestClose());
    place("Trees", "oak01", 7);
    ui.chooseAnswer("Update the Estimate");
    openWithPlan();
    ASSERT_EQ(ui.choices.size(), 1u);
    EXPECT_EQ(ui.choices[0].text, QString("The plan now has 8 English Oak; the estimate has 7."));
    EXPECT_EQ(static_cast<const O_EDataPlant&>(w->State().Document().Record(0)).Quantity, 8);
}

} // namespace
