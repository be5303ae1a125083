// The estimate kept in step with the plan: "From Plan" makes the records of
// the plan's counted plants, priced as typed ones are; when the window
// opens, a record whose quantity differs from the plan's count is named and
// changed only when the user says so.
#include "EstimateEditorWindowTestSupport.h"
#include "estimate/EDataPlants.h"
#include "estimate/EstimateCategories.h"
#include "platform/RtfBuilder.h"

#include <QStatusBar>

namespace {

const QString kMaple = "Sample Red Maple (50 mm caliper)";
const QString kPeriwinkle = "Sample Periwinkle (10 cm pot)";

EstimatePlan planOf(int maples, int periwinkles)
{
    EstimatePlan plan;
    plan.present = true;
    plan.plants = {{"Red Maple", kTreesCode, kMaple, maples},
                   {"Periwinkle", kGroundCoversCode, kPeriwinkle, periwinkles},
                   // Not priced per plant: the plan cannot count it into a record.
                   {"Flagstone", kFlagstonesCode, "Sample Flagstone, Dimensional 2 in", 4}};
    return plan;
}

class FromPlan : public EstimateWindow {
protected:
    void openWithPlan(const EstimatePlan& plan, const QByteArray& bytes = {})
    {
        stream = MemoryStream(bytes);
        w = std::make_unique<TF_Estimate>(dbDir);
        w->SetPlan(plan);
        ASSERT_TRUE(w->Open({}, stream, {}, "Job"));
    }
    const O_EDataPlant& plant(int i) const
    {
        return static_cast<const O_EDataPlant&>(w->State().Document().Record(i));
    }
    int indexOf(const QString& item) const
    {
        for (int i = 0; i < w->State().Document().Count(); ++i)
            if (plant(i).Item == item)
                return i;
        return -1;
    }
    // The record's quantity as the project's estimate stream holds it.
    int savedQuantity(const QString& item) const
    {
        O_EstimateData saved;
        MemoryStream in(stream.bytes());
        EXPECT_TRUE(saved.LoadFromStream(in));
        for (int i = 0; i < saved.Count(); ++i)
            if (const auto* p = dynamic_cast<const O_EDataPlant*>(&saved.Record(i)); p && p->Item == item)
                return p->Quantity;
        return -1;
    }
    QStringList reportLines()
    {
        EstimateDatabase db(dbDir);
        RtfBuilder view;
        EXPECT_TRUE(w->State().Document().PrepareReport(view, db));
        w->State().Document().BuildReport();
        return view.Texts();
    }
};

TEST_F(FromPlan, RecordsFromThePlanArePricedAsTypedOnes)
{
    // Typed by hand: 7 maples (price break 1 to 9), 30 periwinkles (26 to 99).
    open();
    newRecord(kTreesCode);
    choose("CB_T3Item", kMaple);
    type("ED_T3Quantity", "7");
    click("BitBtn4");
    newRecord(kGroundCoversCode);
    choose("CB_T1Item", kPeriwinkle);
    type("ED_T1Quantity", "30");
    click("BitBtn4");
    const QStringList typedReport = reportLines();
    std::map<QString, QByteArray> typedBytes;
    std::map<QString, long double> typedTotals;
    for (int i = 0; i < w->State().Document().Count(); ++i) {
        typedBytes[plant(i).Item] = StoredBytes(plant(i));
        typedTotals[plant(i).Item] = plant(i).CurrentTotal;
    }
    const long double typedCost = w->State().Document().CostUser;
    ASSERT_GT(typedTotals[kMaple], 0);

    openWithPlan(planOf(7, 30));
    EXPECT_TRUE(ui.choices.empty());  // nothing to ask: the estimate had no plants
    click("BBUT_FromPlan");
    ASSERT_EQ(w->State().Document().Count(), 2);
    EXPECT_EQ(w->statusBar()->currentMessage(), QString("From Plan: 2 records made, 0 records updated."));
    for (const QString& item : {kMaple, kPeriwinkle}) {
        const int i = indexOf(item);
        ASSERT_GE(i, 0) << item.toStdString();
        EXPECT_EQ(StoredBytes(plant(i)), typedBytes[item]) << item.toStdString();
        EXPECT_EQ(plant(i).CurrentTotal, typedTotals[item]) << item.toStdString();
    }
    // The maple at its price for 1 to 9: the first made record is shown.
    EXPECT_EQ(w->CurrentPageName(), QString("3"));
    EXPECT_EQ(text("ED_T3Quantity"), QString("7"));
    EXPECT_EQ(text("ED_T3QuantityA"), money(285));
    EXPECT_EQ(w->State().Document().CostUser, typedCost);
    EXPECT_EQ(text("ED_Cost"), money(typedCost));

    // The report carries the counts, line for line as the typed estimate's.
    const QStringList report = reportLines();
    EXPECT_EQ(report, typedReport);
    // 7 x $285.00 = $1995.00, with 8 % sales tax $2154.60; delivery 7 x $28.00.
    EXPECT_TRUE(report.contains(kMaple + "\t\t7\t$" + money(285) + "\t$" + money(2154.6L)))
        << report.join('\n').toStdString();
    // 30 x $1.95 = $58.50, with sales tax $63.18; delivery 30 x $1.25.
    EXPECT_TRUE(report.contains(kPeriwinkle + "\t\t30\t$" + money(1.95L) + "\t$" + money(63.18L)))
        << report.join('\n').toStdString();
    EXPECT_TRUE(report.contains("Delivery\t\t\t\t$" + money(196)));
    EXPECT_TRUE(report.contains("Delivery\t\t\t\t$" + money(37.5L)));

    // Again: nothing to make, nothing to change.
    click("BBUT_FromPlan");
    EXPECT_EQ(w->State().Document().Count(), 2);
    EXPECT_EQ(w->statusBar()->currentMessage(), QString("The estimate's plants are in step with the plan."));
}

TEST_F(FromPlan, OpeningSaysWhereThePlanAndTheEstimateDisagree)
{
    openWithPlan(planOf(6, 30));
    click("BBUT_FromPlan");
    ui.answer(MsgResult::Yes);
    ASSERT_TRUE(w->RequestClose());
    const QByteArray six = stream.bytes();

    // One more maple on the plan; the periwinkles agree. Kept: nothing changes.
    ui.chooseAnswer("Keep the Estimate");
    openWithPlan(planOf(7, 30), six);
    ASSERT_EQ(ui.choices.size(), 1u);
    EXPECT_EQ(ui.choices[0].text, QString("The plan now has 7 Red Maple; the estimate has 6."));
    EXPECT_EQ(ui.choices[0].answers, (QStringList{"Update the Estimate", "Keep the Estimate"}));
    EXPECT_EQ(plant(indexOf(kMaple)).Quantity, 6);
    ui.answer(MsgResult::Yes);
    ASSERT_TRUE(w->RequestClose());
    EXPECT_EQ(savedQuantity(kMaple), 6);

    // Updated: the record takes the count and is priced for it.
    ui.chooseAnswer("Update the Estimate");
    openWithPlan(planOf(7, 30), six);
    ASSERT_EQ(ui.choices.size(), 2u);
    EXPECT_EQ(ui.choices[1].text, QString("The plan now has 7 Red Maple; the estimate has 6."));
    const O_EDataPlant& maple = plant(indexOf(kMaple));
    EXPECT_EQ(maple.Quantity, 7);
    EXPECT_EQ(FormatReal(maple.SubTotal), money(2154.6L));  // 7 x $285.00 with 8 % sales tax
    EXPECT_EQ(text("ED_Cost"), money(w->State().Document().CostUser));
    ui.answer(MsgResult::Yes);
    ASSERT_TRUE(w->RequestClose());
    EXPECT_EQ(savedQuantity(kMaple), 7);

    // "From Plan" asks the same before it changes a quantity, the one the
    // form shows included.
    ui.chooseAnswer("Keep the Estimate");
    openWithPlan(planOf(7, 30), six);
    ASSERT_EQ(ui.choices.size(), 3u);
    while (w->CurrentPageName() != "3" && plant(w->State().CurrentIndex()).Item != kMaple)
        click("BBUT_Next");
    ASSERT_EQ(w->CurrentPageName(), QString("3"));
    type("ED_T3Quantity", "5");
    ui.chooseAnswer("Keep the Estimate");
    click("BBUT_FromPlan");
    ASSERT_EQ(ui.choices.size(), 4u);
    EXPECT_EQ(ui.choices[3].text, QString("The plan now has 7 Red Maple; the estimate has 5."));
    EXPECT_EQ(plant(indexOf(kMaple)).Quantity, 5);
    ui.chooseAnswer("Update the Estimate");
    click("BBUT_FromPlan");
    ASSERT_EQ(ui.choices.size(), 5u);
    EXPECT_EQ(plant(indexOf(kMaple)).Quantity, 7);
    EXPECT_EQ(text("ED_T3Quantity"), QString("7"));
    EXPECT_EQ(w->statusBar()->currentMessage(), QString("From Plan: 0 records made, 1 record updated."));
    EXPECT_EQ(w->State().Document().Count(), 2);
}

TEST_F(FromPlan, WithoutCountedPlantsItSaysWhy)
{
    open();
    click("BBUT_FromPlan");
    EstimatePlan empty;
    empty.present = true;
    openWithPlan(empty);
    click("BBUT_FromPlan");
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, QString("This project has no plan to count plants from."));
    EXPECT_TRUE(ui.messages[1].text.startsWith("The plan has no plant symbols priced as price-list items."));
    EXPECT_EQ(w->State().Document().Count(), 0);
}

TEST(PlanTargets, ItemsPricedAlikeAreCountedTogether)
{
    EstimatePlan plan;
    plan.present = true;
    plan.plants = {{"Oak, young", kTreesCode, "English Oak", 3},
                   {"Boxwood", kShrubsCode, "Boxwood", 2},
                   {"Oak, grown", kTreesCode, " english oak ", 4},
                   {"Slab", kSlabsCode, "Slab", 5},
                   {"Unpriced", kTreesCode, "", 9}};
    const std::vector<PlanTarget> t = PlanTargets(plan);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].item, QString("English Oak"));
    EXPECT_EQ(t[0].title, QString("English Oak"));
    EXPECT_EQ(t[0].count, 7);
    EXPECT_EQ(t[1].title, QString("Boxwood"));
    EXPECT_EQ(t[1].count, 2);
    EXPECT_EQ((PlanCountChange{0, "English Oak", 7, 6}.Text()), QString("The plan now has 7 English Oak; the estimate has 6."));
}

} // namespace
