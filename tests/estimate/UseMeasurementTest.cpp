// A measurement reaches a page without dragging: "Use Measurement" or a
// double click on the list puts the selected measurements into the page's
// measured area, converted as a drop converts them.
#include "EstimateEditorWindowTestSupport.h"
#include "estimate/EDataPavers.h"
#include "estimate/EDataStone.h"
#include "estimate/EDataTypes.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>

namespace {

class UseMeasurement : public EstimateWindow {
protected:
    void openWithLawn()
    {
        TraceBlock trace;
        TraceRecord& lawn = trace.records[0];
        lawn.setCalcLabel("A");
        lawn.setCalcDescription("Back lawn");
        lawn.setCalcPerimeter(3000);  // 10 m x 5 m, in centimetres
        lawn.setCalcArea(500000);
        lawn.setCalcSystem(0);
        trace.header.calcCount = 1;
        open({}, trace);
    }
};

TEST_F(UseMeasurement, TheButtonAndADoubleClickFillTheMeasuredArea)
{
    openWithLawn();
    // Nothing to put it in yet: said, not ignored.
    w->LB_Calc->item(0)->setSelected(true);
    click("BBUT_UseMeasurement");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Information);

    newRecord(kSodCode);
    choose("CB_T9Item", "Sample Nursery Sod");
    w->LB_Calc->clearSelection();
    click("BBUT_UseMeasurement");
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(text("ED_T9TraceArea"), money(0));

    w->LB_Calc->item(0)->setSelected(true);
    click("BBUT_UseMeasurement");
    EXPECT_EQ(text("ED_T9TraceArea"), money(500000 * 0.15500031000062L / 144));
    EXPECT_EQ(text("ED_T9Rolls"), QString("63"));

    type("ED_T9TraceArea", "0");
    Q_EMIT w->LB_Calc->itemDoubleClicked(w->LB_Calc->item(0));
    EXPECT_EQ(text("ED_T9TraceArea"), money(500000 * 0.15500031000062L / 144));
    EXPECT_EQ(static_cast<O_EDataType9&>(w->State().Document().Record(0)).Rolls, 63);
    EXPECT_EQ(ui.messages.size(), 2u);
    // What the metric measure became is said until another record is shown.
    EXPECT_EQ(w->statusBar()->currentMessage(), QString::fromUtf8("50.00 m\u00b2 taken as 538.20 square feet"));
    click("BitBtn4");
    EXPECT_TRUE(w->statusBar()->currentMessage().isEmpty());
}

} // namespace

namespace {

// The flagstone page shows the delivery inside its total, the sod page the
// delivery in its sub total and the soil its rolls call for.
class PageMakeUp : public EstimateWindow {};

TEST_F(PageMakeUp, PagesShowWhatTheirTotalIsMadeOf)
{
    open();
    newRecord(kFlagstonesCode);
    choose("CB_T4Item", "Sample Flagstone, Dimensional 2 in");
    type("ED_T4Area", "100");
    check("CHB_T4Delivery", true);
    const auto& stone = static_cast<const O_EDataType4&>(w->State().Document().Record(0));
    EXPECT_GT(stone.DeliveryTotal, 0);
    EXPECT_EQ(text("ED_T4DeliveryTotal"), money(stone.DeliveryTotal));

    click("BitBtn4");
    newRecord(kSodCode);
    choose("CB_T9Item", "Sample Nursery Sod");
    type("ED_T9TraceArea", "100");
    check("CHB_T9Delivery", true);
    check("CHB_T9Soil", true);
    const auto& sod = static_cast<const O_EDataType9&>(*w->State().Current());
    EXPECT_GT(sod.DeliveryTotal, 0);
    EXPECT_GT(sod.SoilYards, 0);
    EXPECT_EQ(text("ED_T9DeliveryTotal"), money(sod.DeliveryTotal));
    EXPECT_EQ(text("ED_T9SoilYards"), money(sod.SoilYards));
}

} // namespace

namespace {

// A measurement of either drawing system reaches every page that takes a
// measured area (square feet) or length (feet, precast walls) in the page's
// unit; a metric one says what it was converted from, and the trace keeps
// its own values.
class MeasurementUnits : public EstimateWindow {};

TEST_F(MeasurementUnits, EachPageGetsItsOwnUnitFromEitherSystem)
{
    struct Page {
        int code;
        const char* control;
        bool length;
    };
    const Page pages[] = {{kFlagstonesCode, "ED_T4Area", false},   {kDualPaversCode, "ED_T6TraceArea", false},
                          {kMultiPaversCode, "ED_T7TraceArea", false}, {kSlabsCode, "ED_T8TraceArea", false},
                          {kSodCode, "ED_T9TraceArea", false},        {kPrecastCode, "ED_T13TraceArea", true}};
    struct Drawing {
        uint8_t system;
        long double perimeter, area;  // centimetres or inches
        long double feet, squareFeet;
        const char* lengthNote;
        const char* areaNote;
    };
    // 10 m x 5 m on a metric drawing; 10 ft x 10 ft on an imperial one.
    const Drawing drawings[] = {
        {0, 3000, 500000, 98.4251968503937L, 538.1955903, "30.00 m taken as 98.43 feet",
         "50.00 m\u00b2 taken as 538.20 square feet"},
        {1, 480, 14400, 40, 100, "", ""},
    };
    for (const Drawing& d : drawings)
        for (const Page& page : pages) {
            SCOPED_TRACE(testing::Message() << "system " << int(d.system) << ", " << page.control);
            TraceBlock trace;
            TraceRecord& rec = trace.records[0];
            rec.setCalcLabel("A");
            rec.setCalcPerimeter(d.perimeter);
            rec.setCalcArea(d.area);
            rec.setCalcSystem(d.system);
            trace.header.calcCount = 1;
            open({}, trace);
            newRecord(page.code);
            w->LB_Calc->item(0)->setSelected(true);
            click("BBUT_UseMeasurement");
            const long double expected = page.length ? d.feet : d.squareFeet;
            EXPECT_NEAR(text(page.control).toDouble(), double(expected), 0.01);
            EXPECT_EQ(w->statusBar()->currentMessage(), QString::fromUtf8(page.length ? d.lengthNote : d.areaNote));
            EXPECT_EQ(w->State().Trace().records[0].calcArea(), d.area);
            EXPECT_EQ(w->State().Trace().records[0].calcPerimeter(), d.perimeter);
            EXPECT_TRUE(ui.messages.empty());
        }
}

} // namespace

namespace {

// On the miscellaneous page each unit price stands right after the amount it
// multiplies, on that amount's row, and the amount keeps its own caption, so
// the price is not read as the amount's name.
class SummaryLayout : public EstimateWindow {};

TEST_F(SummaryLayout, EachUnitPriceFollowsTheAmountItPrices)
{
    open();
    newRecord(kGroundCoversCode);
    choose("CB_T1Item", "Sample Periwinkle (10 cm pot)");
    type("ED_T1Quantity", "10");
    click("BitBtn4");
    click("BBUT_Summary");
    w->resize(800, 600);
    w->show();
    QApplication::processEvents();
    const struct {
        const char* amount;
        const char* price;
        const char* caption;
        const char* total;
    } rows[] = {{"ED_TSummarySoilAmount", "LAB_TSummarySoilCost", "Soil Amount :", "ED_TSummarySoilTotal"},
                {"ED_TSummaryMulchAmount", "LAB_TSummaryMulchCost", "Mulch Amount :", "ED_TSummaryMulchTotal"},
                {"ED_TSummaryGranularAmount", "LAB_TSummaryGranularCost", "Granular Amount :", "ED_TSummaryGranularTotal"}};
    const auto rectOf = [this](const QWidget* c) { return QRect(c->mapTo(w.get(), QPoint(0, 0)), c->size()); };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.amount);
        QLineEdit* amount = find<QLineEdit>(r.amount);
        QLabel* price = find<QLabel>(r.price);
        QLineEdit* total = find<QLineEdit>(r.total);
        ASSERT_TRUE(amount && price && total);
        EXPECT_TRUE(price->text().startsWith("$ "));
        ASSERT_TRUE(price->isVisible());
        const QRect a = rectOf(amount), p = rectOf(price), t = rectOf(total);
        // The price is on the amount's row, after it and before the total.
        EXPECT_GE(p.left(), a.right());
        EXPECT_LT(p.right(), t.left());
        EXPECT_LE(p.top(), a.center().y());
        EXPECT_GE(p.bottom(), a.center().y());
        EXPECT_NEAR(t.center().y(), a.center().y(), a.height() / 2);
        // The amount's caption is its own name, on its left.
        QLabel* caption = nullptr;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->text() == QLatin1String(r.caption))
                caption = l;
        ASSERT_NE(caption, nullptr);
        EXPECT_LE(rectOf(caption).right(), a.left());
        EXPECT_NEAR(rectOf(caption).center().y(), a.center().y(), a.height() / 2);
    }
}

} // namespace

namespace {

// The paver, slab and precast pages show the delivery their sub total
// holds, and their total is what the page shows added up.
class DeliveryShown : public EstimateWindow {};

long double deliveryOf(const O_EDataType& r)
{
    if (auto* paver = dynamic_cast<const O_EDataPaver*>(&r))
        return paver->DeliveryTotal;
    if (auto* slab = dynamic_cast<const O_EDataType8*>(&r))
        return slab->DeliveryTotal;
    return -1;
}

TEST_F(DeliveryShown, SubTotalsShowTheirDelivery)
{
    const struct {
        int code;
        const char* company;
        const char* companyEntry;
        const char* item;
        const char* itemEntry;
        std::vector<std::pair<const char*, const char*>> inputs;
        const char* t;  // the page's control prefix
        const char* equipment;
        const char* labour;
    } pages[] = {
        {kDualPaversCode, "CB_T6Company", "Sample Stoneworks", "CB_T6Item", "Sample Holland Paver",
         {{"ED_T6TraceArea", "250"}}, "ED_T6", "ED_T6EquipmentTotal", "ED_T6LabourTotal"},
        {kMultiPaversCode, "CB_T7Company", "Sample Paving Co", "CB_T7Item", "Sample Random Stone",
         {{"ED_T7SquareBundles", "2"}}, "ED_T7", "ED_T7EquipmentTotal", "ED_T7LabourTotal"},
        {kSlabsCode, nullptr, nullptr, "CB_T8Item", "Sample Slab 24 x 24 Natural", {{"ED_T8TraceArea", "10"}}, "ED_T8",
         "ED_T8EquipmentTotal", "ED_T8LAbourTotal"},
        {kPrecastCode, "CB_T13Company", "Sample Stoneworks", "CB_T13Item", "Sample Retaining Wall 6 in",
         {{"ED_T13TraceArea", "20"}, {"ED_T13Height", "3"}, {"ED_T13StraightBundles", "5"}}, "ED_T13",
         "ED_T13EquipmentTotal", "ED_T13LabourTotal"},
    };
    open();
    for (const auto& page : pages) {
        SCOPED_TRACE(page.t);
        newRecord(page.code);
        if (page.company)
            choose(page.company, page.companyEntry);
        choose(page.item, page.itemEntry);
        for (const auto& [control, value] : page.inputs)
            type(control, value);
        const QString t = page.t;
        check("CHB_" + t.mid(3) + "Delivery", true);
        const long double delivery = deliveryOf(*w->State().Current());
        EXPECT_GT(delivery, 0);
        QLineEdit* shown = find<QLineEdit>(t + "DeliveryTotal");
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isReadOnly());
        EXPECT_EQ(shown->text(), money(delivery));
        // Delivery sits inside the sub total: the total adds up from the page.
        const double sum = text(t + "SubTotal").toDouble() + text(page.equipment).toDouble() +
                           text(page.labour).toDouble();
        EXPECT_NEAR(text(t + "Total").toDouble(), sum, 0.011);
        EXPECT_GE(text(t + "SubTotal").toDouble(), double(delivery) - 0.005);
        click("BitBtn4");
    }
}

TEST_F(DeliveryShown, TheFlagstoneTotalAddsUpFromWhatThePageShows)
{
    open();
    newRecord(kFlagstonesCode);
    choose("CB_T4Item", "Sample Flagstone, Dimensional 2 in");
    type("ED_T4Area", "100");
    for (const char* option : {"CHB_T4Delivery", "CHB_T4Concrete", "CHB_T4Labour", "CHB_T4Equipment"})
        check(option, true);
    w->resize(800, 600);
    w->show();
    QApplication::processEvents();
    double sum = 0;
    for (const char* part : {"ED_T4Subtotal", "ED_T4DeliveryTotal", "ED_T4ConcreteTotal", "ED_T4EquipmentTotal",
                             "ED_T4LAbourTotal", "ED_T4MiscTotal"}) {
        SCOPED_TRACE(part);
        QLineEdit* e = find<QLineEdit>(part);
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->isHidden());
        sum += e->text().toDouble();
    }
    EXPECT_NEAR(text("ED_T4Total").toDouble(), sum, 0.011);
}

} // namespace
