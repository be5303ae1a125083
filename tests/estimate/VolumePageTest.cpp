// The miscellaneous page prices soil, mulch and granular base by volume: the
// area each covers, at the practice's depth and waste, proposes its
// additional amount; the figures are the practice's and stay for the next
// estimate, while the estimate stream keeps its layout.
#include "EstimateEditorWindowTestSupport.h"
#include "estimate/EstimateCategories.h"
#include "estimate/LooseVolumes.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSettings>

namespace {

class VolumePage : public EstimateWindow {
protected:
    void openOnSummary(const QByteArray& bytes = {})
    {
        TraceBlock trace;
        TraceRecord& lawn = trace.records[0];
        lawn.setCalcLabel("A");
        lawn.setCalcDescription("Front bed");
        lawn.setCalcPerimeter(3000);
        lawn.setCalcArea(500000);  // 50 m2: 538.20 square feet
        lawn.setCalcSystem(0);
        trace.header.calcCount = 1;
        open(bytes, trace);
        if (!w->State().HasRecords())
            newRecord(kTreesCode);
        click("BBUT_Summary");
        ASSERT_EQ(w->CurrentPageName(), QString("Summary"));
    }
    const O_EDataTypeSummary& summary() const { return w->State().Document().Summary; }
};

TEST_F(VolumePage, AreaDepthAndWasteProposeTheAdditionalAmounts)
{
    openOnSummary();
    // The practice's defaults: soil 6 in, 10 % waste.
    EXPECT_EQ(text("ED_TSummarySoilDepth"), money(6));
    EXPECT_EQ(text("ED_TSummarySoilWaste"), money(10));
    EXPECT_EQ(text("ED_TSummaryGranularTonsPerYard"), money(1.4L));

    // 270 sq ft x 6 in = 5 cubic yards, + 10 % = 5.50 at $19.00.
    type("ED_TSummarySoilArea", "270");
    EXPECT_EQ(text("ED_TSummarySoilAdditional"), money(5.5L));
    EXPECT_EQ(text("ED_TSummarySoilVolume"), QString("270.00 sq ft x 6.00 in x (1 + 10.00 %) = 5.50 cubic yards"));
    EXPECT_EQ(text("ED_TSummarySoilTotal"), money(104.5L));
    // At 3 in: 2.75 cubic yards.
    type("ED_TSummarySoilDepth", "3");
    EXPECT_EQ(text("ED_TSummarySoilAdditional"), money(2.75L));
    EXPECT_EQ(summary().SoilAdditional, 2.75L);

    // Granular base: 324 sq ft x 4 in = 4 cubic yards, + 25 % = 5, x 1.4 = 7 tons at $13.00.
    type("ED_TSummaryGranularArea", "324");
    type("ED_TSummaryGranularWaste", "25");
    EXPECT_EQ(text("ED_TSummaryGranularAdditional"), money(7));
    EXPECT_EQ(text("ED_TSummaryGranularTotal"), money(91));
    EXPECT_EQ(text("ED_TSummaryTotal"), money(2.75L * 19 + 91));

    // Without an area a typed amount is the user's and stays.
    type("ED_TSummaryMulchAdditional", "2");
    type("ED_TSummaryMulchDepth", "2");
    EXPECT_EQ(text("ED_TSummaryMulchAdditional"), money(2));
    EXPECT_TRUE(text("ED_TSummaryMulchVolume").isEmpty());
}

TEST_F(VolumePage, AMeasurementGoesIntoTheAreaItIsDroppedOn)
{
    openOnSummary();
    w->LB_Calc->item(0)->setSelected(true);
    // The button fills the first measured area of the page...
    click("BBUT_UseMeasurement");
    EXPECT_EQ(text("ED_TSummarySoilArea"), money(500000 * 0.15500031000062L / 144));
    // ... a drop the one it lands on: 538.20 sq ft x 3 in x 1.10 = 5.48 cubic yards of mulch.
    w->DropMeasurements("ED_TSummaryMulchArea");
    EXPECT_EQ(text("ED_TSummaryMulchArea"), money(538.2L));
    EXPECT_EQ(text("ED_TSummaryMulchAdditional"), money(5.48L));
}

TEST_F(VolumePage, TheFiguresStayWithThePracticeAndTheStreamKeepsItsLayout)
{
    openOnSummary();
    type("ED_TSummarySoilArea", "270");
    type("ED_TSummarySoilDepth", "3");
    type("ED_TSummaryGranularTonsPerYard", "1.5");
    // Settings that cannot be written are said; the estimate is saved all the same.
    ui.answer(MsgResult::Yes);
    ASSERT_TRUE(w->RequestClose());
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].icon, MsgIcon::Warning);
    EXPECT_TRUE(ui.messages[1].text.contains("Hortiplan.ini")) << ui.messages[1].text.toStdString();

    // The estimate holds the amount in its own field, nothing more.
    const QByteArray saved = stream.bytes();
    EXPECT_EQ(saved.size(), O_EstimateData::kEmptySize + 1 + 132);
    O_EstimateData back;
    MemoryStream in(saved);
    ASSERT_TRUE(back.LoadFromStream(in));
    EXPECT_EQ(back.Summary.SoilAdditional, 2.75L);

    ASSERT_TRUE(QDir().mkpath(home.file("Setup")));
    openOnSummary(saved);
    type("ED_TSummarySoilDepth", "3");
    type("ED_TSummaryGranularTonsPerYard", "1.5");
    ui.answer(MsgResult::Yes);
    ASSERT_TRUE(w->RequestClose());
    // The depth and weight are the practice's, for every estimate.
    {
        const QSettings ini(home.file("Setup/Hortiplan.ini"), QSettings::IniFormat);
        EXPECT_EQ(ini.value("LooseVolumes/SoilDepthInches").toString(), QString("3.00"));
        EXPECT_EQ(ini.value("LooseVolumes/GranularTonsPerCubicYard").toString(), QString("1.50"));
    }
    EXPECT_EQ(stream.bytes(), saved);
    openOnSummary(saved);
    EXPECT_EQ(text("ED_TSummarySoilDepth"), money(3));
    EXPECT_EQ(text("ED_TSummaryGranularTonsPerYard"), money(1.5L));
    // No area is kept: the amount stands as it was stored.
    EXPECT_EQ(text("ED_TSummarySoilArea"), money(0));
    EXPECT_EQ(text("ED_TSummarySoilAdditional"), money(2.75L));

    // An estimate closed without touching them writes no settings.
    QFile::remove(home.file("Setup/Hortiplan.ini"));
    ui.answer(MsgResult::Yes);
    ASSERT_TRUE(w->RequestClose());
    EXPECT_FALSE(QFile::exists(home.file("Setup/Hortiplan.ini")));
}

} // namespace
