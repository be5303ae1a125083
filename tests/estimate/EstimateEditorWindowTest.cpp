// The estimate window driven as a user would: records in every category,
// look-ups, price breaks, proposals, the summary, deleting, the chooser, the
// rates, the closing question.
#include "EstimateEditorWindowTestSupport.h"

#include "drawing/ui/TF_PlantList.h"
#include "estimate/EDataTypes.h"
#include "estimate/ui/TF_EstimateReport.h"
#include "estimate/ui/TF_ReportInformation.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextEdit>

namespace {

// Drives the estimate window through its buttons, edits and menu entries, and checks what the
// controls show against the document held in the window's state. A test opens the window on an
// empty or prepared estimate, adds or steps through records, types into named controls and reads
// them back. Answers to questions and handlers for modal windows are set before the action that
// raises them. Closing with Yes writes the estimate to the stream, where the closing tests read it
// back. Two helpers tell the button layouts apart, navigation and form editing.
bool navigationShown(const TF_Estimate& w)
{
    return !w.BBUT_New->isHidden() && !w.BBUT_Previous->isHidden() && !w.BBUT_Next->isHidden() &&
           !w.ED_Current->isHidden() && !w.BBUT_Delete->isHidden() && !w.BBUT_Summary->isHidden() &&
           w.PAN_FormButtons->isHidden();
}

// Not the plain opposite of navigationShown: a window caught half way, with "New" hidden and the
// form buttons hidden too, fails both.
bool editing(const TF_Estimate& w)
{
    return w.BBUT_New->isHidden() && w.BBUT_Delete->isHidden() && !w.PAN_FormButtons->isHidden();
}

// Gives the bytes of an estimate whose records hold nothing but their defaults. The order of the
// codes is not a promise about the order shown: sod before general opens on the general record.
QByteArray estimateWith(std::initializer_list<int> codes)
{
    O_EstimateData doc;
    for (int code : codes)
        doc.AddRecord(code);
    return doc.StreamBytes();
}

TEST_F(EstimateWindow, ANewProjectsEmptyEstimateOpensAndClosesWithoutARecord)
{
    open();
    EXPECT_EQ(w->windowTitle(), QString("Hortiplan - Estimation"));
    EXPECT_EQ(w->minimumSize(), QSize(800, 600));
    EXPECT_EQ(w->CurrentPageName(), QString("BLANK"));
    EXPECT_EQ(text("ED_Current"), QString("Record 0 OF 0"));
    EXPECT_TRUE(navigationShown(*w));
    EXPECT_TRUE(w->BBUT_New->isEnabled());
    for (const char* b : {"BBUT_Previous", "BBUT_Next", "BBUT_Delete", "BBUT_Summary"})
        EXPECT_FALSE(find<QPushButton>(b)->isEnabled()) << b;
    EXPECT_EQ(text("ED_Cost"), money(0));
    EXPECT_EQ(text("ED_MarkUp"), money(20));
    EXPECT_EQ(text("ED_SalesTax"), money(8));
    EXPECT_EQ(text("ED_GST"), money(7));

    // Every command on the current record does nothing; deleting says why.
    w->DeleteRecord();
    // Checked before the other commands run, so the one message is known to come from the
    // deletion.
    EXPECT_EQ(ui.messageTexts(), QStringList{"There is no record to delete."});
    w->PreviousRecord();
    w->NextRecord();
    w->ShowSummary();
    w->FormOk();
    w->FormApply();
    w->EnterEditMode();
    w->DropMeasurements("ED_T9TraceArea");
    EXPECT_EQ(w->CurrentPageName(), QString("BLANK"));
    EXPECT_TRUE(navigationShown(*w));
    EXPECT_EQ(text("ED_Current"), QString("Record 0 OF 0"));

    // The answer is set first because RequestClose asks its question before it returns.
    ui.answer(MsgResult::Yes);
    EXPECT_TRUE(w->RequestClose());
    O_EstimateData back;
    MemoryStream in(stream.bytes());
    ASSERT_TRUE(back.LoadFromStream(in));
    EXPECT_EQ(back.Count(), 0);
    // Even an estimate without records is written in full: the stream loads again and brings back
    // the default title.
    EXPECT_EQ(back.ReportInfo.Title, QString("Job Estimate"));
}

// A No keeps the window open and the stream as it was, but must not throw away the edits. The
// quantity 3 typed at the start is still there to be written when the Yes comes after two
// refusals.
TEST_F(EstimateWindow, NoAtTheClosingQuestionLeavesTheStreamAlone)
{
    const QByteArray original = estimateWith({kGeneralCode});
    open(original);
    type("ED_T10Quantity1", "3");
    type("ED_T10Cost1", "9.5");
    ui.answer(MsgResult::No);
    EXPECT_FALSE(w->RequestClose());
    // The close box asks the same question.
    ui.answer(MsgResult::No);
    w->show();
    EXPECT_FALSE(w->close());
    EXPECT_EQ(stream.bytes(), original);
    // Compared byte for byte above, and here the two questions so far: one from RequestClose, one
    // from the close box.
    EXPECT_EQ(ui.messageTexts(), QStringList({"Return to VEK Manager?", "Return to VEK Manager?"}));

    ui.answer(MsgResult::Yes);
    EXPECT_TRUE(w->close());
    O_EstimateData back;
    MemoryStream in(stream.bytes());
    ASSERT_TRUE(back.LoadFromStream(in));
    EXPECT_EQ(static_cast<O_EDataType10&>(back.Record(0)).Lines[0].Quantity, 3);
}

// One row of the category table. The combos are chosen first, then the inputs are typed in the
// listed order, and the shown values are compared while the form is still being edited.
struct CategoryCase {
    int code;
    const char* page;
    const char* company;  // company combo and entry, when the page has one
    const char* companyEntry;
    const char* item;     // item combo and entry, when the page has one
    const char* itemEntry;
    std::vector<std::pair<const char*, const char*>> inputs;
    std::vector<std::pair<const char*, QString>> shown;  // database values and proposals
    // Control that must show something other than zero; the exact amount is not compared.
    const char* total;
};

// All the categories go into one estimate, so the test also proves that pricing a later record
// leaves the sum of the earlier ones right.
TEST_F(EstimateWindow, ARecordInEachCategoryIsPricedFromTheDatabase)
{
    const auto m = [](long double v) { return FormatReal(v); };
    // Some expected values include the sales tax of 8 percent: stock 2 x 150 = 300 shows 324,
    // general 20 x 3.5 = 70 shows 75.6. Equipment does not: 4 x 95 shows 380. Measured amounts are
    // rounded up to what can be bought: flagstone 99.5 to 100, slabs 10 / 4 = 2.5 to 3. Pavers of
    // 250 at 100 a bundle become 2 bundles and 5 sections.
    const CategoryCase cases[] = {
        {kGroundCoversCode, "1", nullptr, nullptr, "CB_T1Item", "Sample Periwinkle (10 cm pot)",
         {{"ED_T1Quantity", "10"}}, {{"ED_T1QuantityA", m(2.25L)}, {"ED_T1QuantityC", m(1.60L)}}, "ED_T1Total"},
        {kShrubsCode, "2", nullptr, nullptr, "CB_T2Item", "Sample Boxwood (60 cm)", {{"ED_T2Quantity", "2"}},
         {{"ED_T2QuantityA", m(38)}}, "ED_T2Total"},
        {kTreesCode, "3", nullptr, nullptr, "CB_T3Item", "Sample Red Maple (50 mm caliper)", {{"ED_T3Quantity", "1"}},
         {{"ED_T3QuantityA", m(285)}}, "ED_T3Total"},
        {kFlagstonesCode, "4", nullptr, nullptr, "CB_T4Item", "Sample Flagstone, 5-Point Random",
         {{"ED_T4Area", "99.5"}}, {{"ED_T4Cost", m(5.25L)}, {"ED_T4Actual", m(100)}}, "ED_T4Total"},
        {kStockCode, "5", nullptr, nullptr, nullptr, nullptr,
         {{"ED_T5Item1", "Japanese Maple"}, {"ED_T5Quantity1", "2"}, {"ED_T5Price1", "150"}},
         {{"ED_T5Sub1", m(324)}, {"ED_T5Quantity", "2"}}, "ED_T5Total"},
        {kDualPaversCode, "6", "CB_T6Company", "Sample Stoneworks", "CB_T6Item", "Sample Holland Paver",
         {{"ED_T6TraceArea", "250"}},
         {{"ED_T6AreaPerBundle", m(100)}, {"ED_T6Bundles", "2"}, {"ED_T6Sections", "5"}, {"ED_T6ActualArea", m(250)}},
         "ED_T6Total"},
        {kMultiPaversCode, "7", "CB_T7Company", "Sample Paving Co", "CB_T7Item", "Sample Random Stone",
         {{"ED_T7SquareBundles", "2"}}, {{"ED_T7AreaPerSquareBundle", m(28)}, {"ED_T7SquareBundlesTotal", m(56)}},
         "ED_T7Total"},
        {kSlabsCode, "8", nullptr, nullptr, "CB_T8Item", "Sample Slab 24 x 24 Natural", {{"ED_T8TraceArea", "10"}},
         {{"ED_T8AreaPer", m(4)}, {"ED_T8quantity", "3"}}, "ED_T8Total"},
        {kSodCode, "9", nullptr, nullptr, "CB_T9Item", "Sample Nursery Sod", {{"ED_T9TraceArea", "100"}},
         {{"ED_T9Cost", m(2.65L)}, {"ED_T9Rolls", "12"}}, "ED_T9Total"},
        {kGeneralCode, "10", nullptr, nullptr, nullptr, nullptr,
         {{"ED_T10Item1", "Edging"}, {"ED_T10Quantity1", "20"}, {"ED_T10Cost1", "3.5"}}, {{"ED_T10Sub1", m(75.6L)}},
         "ED_T10Total"},
        {kSitePreparationCode, "11", nullptr, nullptr, nullptr, nullptr,
         {{"ED_T11Equipment1", "Skid steer"}, {"ED_T11Hours1", "4"}, {"ED_T11ECost1", "95"},
          {"ED_T11Description1", "Fill"}, {"ED_T11Quantity1", "2"}, {"ED_T11MCost1", "30"}},
         {{"ED_T11ESub1", m(380)}, {"ED_T11Hours", m(4)}}, "ED_T11Total"},
        {kPerennialsCode, "12", nullptr, nullptr, "CB_T12Item", "Sample Hosta (2 gal)", {{"ED_T12Quantity", "5"}},
         {{"ED_T12QuantityA", m(16)}, {"ED_T12Colour", "Green / White"}}, "ED_T12Total"},
        {kPrecastCode, "13", "CB_T13Company", "Sample Stoneworks", "CB_T13Item", "Sample Retaining Wall 6 in",
         {{"ED_T13TraceArea", "20"}, {"ED_T13Height", "3"}, {"ED_T13StraightBundles", "5"}},
         {{"ED_T13Cost", m(11.5L)}, {"ED_T13Area", m(60)}, {"ED_T13AreaPerStraightBundle", m(12)}}, "ED_T13Total"},
    };
    open();
    int records = 0;
    for (const CategoryCase& c : cases) {
        SCOPED_TRACE(c.page);
        newRecord(c.code);
        ++records;
        EXPECT_EQ(w->CurrentPageName(), QString(c.page));
        EXPECT_TRUE(editing(*w));
        // The company comes before the item, because the item list holds the entries of the chosen
        // company.
        if (c.company)
            choose(c.company, c.companyEntry);
        if (c.item)
            choose(c.item, c.itemEntry);
        for (const auto& [control, value] : c.inputs)
            type(control, value);
        for (const auto& [control, value] : c.shown)
            EXPECT_EQ(text(control), value) << control;
        EXPECT_NE(text(c.total), money(0)) << c.total;
        // The totals below follow every change.
        w->State().RecalculateAll();
        // The recalculated state supplies the expected text. A window that missed one of the typed
        // changes would differ from it here.
        EXPECT_EQ(text("ED_Cost"), w->State().CostText());
        click("BitBtn4");
        EXPECT_TRUE(navigationShown(*w));
        // Position and count are the same number, so the record just added must be the current one
        // and stand last.
        EXPECT_EQ(text("ED_Current"), QString("Record %1 OF %1").arg(records));
    }
    EXPECT_EQ(w->State().Document().Count(), 13);
    // Every record is priced; the estimate's cost is their sum with the summary.
    long double sum = w->State().Document().Summary.CurrentTotal;
    for (int i = 0; i < 13; ++i) {
        EXPECT_GT(w->State().Document().Record(i).CurrentTotal, 0) << i;
        sum += w->State().Document().Record(i).CurrentTotal;
    }
    EXPECT_EQ(text("ED_Cost"), money(R6(sum)));
}

// Walks one record across its price breaks. 25 is the last quantity at 2.25 and gives 56.25, while
// 26 is the first at 1.95 and gives 50.70, so the amount falls at the break. 99 and 100 test the
// next one the same way.
TEST_F(EstimateWindow, APriceBreakIsCrossedAtItsQuantity)
{
    open();
    newRecord(kGroundCoversCode);
    choose("CB_T1Item", "Sample Periwinkle (10 cm pot)");
    const struct {
        const char* quantity;
        // For the quantity 0 this price has no effect on the check, since the amount is 0 at
        // whatever price.
        long double price;
    } cases[] = {{"1", 2.25L}, {"25", 2.25L}, {"26", 1.95L}, {"99", 1.95L}, {"100", 1.60L}, {"0", 1.60L}};
    for (const auto& c : cases) {
        type("ED_T1Quantity", c.quantity);
        // The price is rounded before the multiplication and the product once more, in the same
        // order as the expected amount needs to match to the last digit shown.
        EXPECT_EQ(text("ED_T1TaxableAmount"), money(R6(ParseInteger(c.quantity) * R6(c.price)))) << c.quantity;
    }
}

// Text must be a number as a whole: "12x" counts as 0, not as 12. The edit is rewritten with the
// value taken, so the user sees what the calculation uses.
TEST_F(EstimateWindow, TypedTextThatIsNoNumberShowsTheZeroItCountsAs)
{
    open();
    newRecord(kGroundCoversCode);
    type("ED_T1Quantity", "12x");
    EXPECT_EQ(text("ED_T1Quantity"), QString("0"));
    type("ED_T1Labour", "seventy");
    EXPECT_EQ(text("ED_T1Labour"), money(0));
    type("ED_T1Labour", "35");
    EXPECT_EQ(text("ED_T1Labour"), money(35));
    type("ED_MarkUp", "lots");
    EXPECT_EQ(text("ED_MarkUp"), money(0));
    // The rate in the document has to be 0 as well, not just the text in the edit.
    EXPECT_EQ(w->State().Document().MarkupPercent, 0);
}

// A typed actual total overrides the computed one, and Apply recalculates without dropping it
// because no input has changed. The next changed input ends the override.
TEST_F(EstimateWindow, ATypedActualTotalIsKeptUntilAnInputChanges)
{
    open();
    newRecord(kGeneralCode);
    type("ED_T10Quantity1", "2");
    type("ED_T10Cost1", "10");
    const QString computed = text("ED_T10Total");
    EXPECT_EQ(text("ED_T10ActualTotal"), computed);
    type("ED_T10ActualTotal", "500");
    click("BitBtn5");  // Apply
    // Apply takes the values but stays in the form, where OK would go back to the navigation
    // buttons.
    EXPECT_TRUE(editing(*w));
    EXPECT_EQ(text("ED_T10ActualTotal"), money(500));
    EXPECT_EQ(w->State().Document().Record(0).CurrentTotal, 500);
    EXPECT_EQ(text("ED_Cost"), money(500));
    // A changed quantity makes the computed total the total in force again.
    type("ED_T10Quantity1", "3");
    EXPECT_EQ(text("ED_T10ActualTotal"), text("ED_T10Total"));
    EXPECT_NE(text("ED_T10ActualTotal"), money(500));
}

// Follows one measurement from the trace to the order quantity. The trace holds centimetres, the
// window shows metres (3000 cm as 30, 500000 square cm as 50), and the sod page works in square
// feet.
TEST_F(EstimateWindow, SodRollsAreProposedFromATraceMeasurement)
{
    TraceBlock trace;
    TraceRecord& lawn = trace.records[0];
    lawn.setCalcLabel("A");
    lawn.setCalcDescription("Back lawn");
    lawn.setCalcPerimeter(3000);   // 10 m x 5 m, in centimetres
    lawn.setCalcArea(500000);
    lawn.setCalcSystem(0);
    // One record is in use, so the list below must hold one row.
    trace.header.calcCount = 1;
    open({}, trace);
    ASSERT_EQ(w->LB_Calc->count(), 1);
    EXPECT_EQ(w->LB_Calc->item(0)->text(), QString("A - Back lawn"));
    // The selection has to last past newRecord, because the drop further down takes its
    // measurement from the selected row.
    w->LB_Calc->item(0)->setSelected(true);
    EXPECT_EQ(text("ED_Perimiter"), money(30));
    EXPECT_EQ(text("ED_PerimiterUnits"), QString("(m)"));
    EXPECT_EQ(text("ED_Area"), money(50));
    EXPECT_EQ(text("ED_AreaUnits"), QString("(m)^2"));

    newRecord(kSodCode);
    choose("CB_T9Item", "Sample Nursery Sod");
    w->DropMeasurements("ED_T9TraceArea");
    // 500000 square centimetres are about 77500 square inches, and divided by 144 about 538.2
    // square feet. The drop converts the stored value, not the rounded text in the area edit.
    EXPECT_EQ(text("ED_T9TraceArea"), money(500000 * 0.15500031000062L / 144));
    EXPECT_EQ(text("ED_T9Rolls"), QString("63"));
    // This reference is used to the end of the test, so the record must not be deleted in between.
    auto& sod = static_cast<O_EDataType9&>(w->State().Document().Record(0));
    EXPECT_EQ(sod.Rolls, 63);
    // 63 rolls at 2.65 come to 166.95 for the sod alone; the total has to lie above that.
    EXPECT_GT(sod.CurrentTotal, 63 * 2.65);
    // "OK" takes what is shown: the totals stay as they were after the drop.
    const QString cost = text("ED_Cost");
    const QString total = text("ED_T9Total");
    click("BitBtn4");
    EXPECT_EQ(text("ED_Cost"), cost);
    EXPECT_EQ(text("ED_T9Total"), total);
    // Going to the summary and back loads the record into the page again. That must not count as
    // an input change and move the cost.
    click("BBUT_Summary");
    click("BBUT_Previous");
    EXPECT_EQ(text("ED_Cost"), cost);
    // Only the trace-area edits take a drop.
    w->DropMeasurements("ED_T9Rolls");
    EXPECT_EQ(text("ED_T9Rolls"), QString("63"));
    // The user may type over the proposal.
    type("ED_T9Rolls", "70");
    EXPECT_EQ(sod.Rolls, 70);
}

// Ten plants at 0.04 cubic yards need 0.4 yards of soil. With 2 additional yards that makes 2.4,
// and at 19 a yard 45.60, which the estimate's cost then carries on top of the plants.
TEST_F(EstimateWindow, TheSummaryAddsSoilMulchAndGranular)
{
    open();
    newRecord(kGroundCoversCode);
    choose("CB_T1Item", "Sample Periwinkle (10 cm pot)");
    type("ED_T1Quantity", "10");  // soil 0.04 cubic yards each by default
    click("BitBtn4");
    click("BBUT_Summary");
    EXPECT_EQ(w->CurrentPageName(), QString("Summary"));
    EXPECT_EQ(text("ED_Current"), QString("Summary Record"));
    EXPECT_EQ(find<QLabel>("LAB_TSummarySoilCost")->text(), "$ " + money(19));
    EXPECT_EQ(text("ED_TSummarySoil"), money(R6(0.4L)));
    type("ED_TSummarySoilAdditional", "2");
    EXPECT_EQ(text("ED_TSummarySoilAmount"), money(R6(2.4L)));
    EXPECT_EQ(text("ED_TSummarySoilTotal"), money(R6(19 * R6(2.4L))));
    EXPECT_EQ(text("ED_TSummaryTotal"), money(R6(19 * R6(2.4L))));
    // The record's own total leaves its soil out; adding the summary's total does not charge the
    // soil twice.
    const long double plants = w->State().Document().Record(0).CurrentTotal;
    EXPECT_EQ(text("ED_Cost"), money(R6(plants + R6(19 * R6(2.4L)))));
    // "Delete" on the summary puts its additional amounts back to 0.
    click("BitBtn4");
    ui.answer(MsgResult::Yes);
    click("BBUT_Delete");
    EXPECT_EQ(w->State().Document().Summary.SoilAdditional, 0);
    // Deleting on the summary must not touch the records.
    EXPECT_EQ(w->State().Document().Count(), 1);
    EXPECT_EQ(text("ED_TSummarySoilAdditional"), money(0));
    // "Next" from the summary shows the record again.
    click("BBUT_Next");
    EXPECT_EQ(w->CurrentPageName(), QString("1"));
    EXPECT_EQ(text("ED_Current"), QString("Record 1 OF 1"));
}

// The first deletion is refused and must keep both records. After the second the sod record moves
// up as 1 of 1, and the third empties the estimate.
TEST_F(EstimateWindow, DeletingTheCurrentAndOnlyRecordLeavesTheBlankPage)
{
    open(estimateWith({kSodCode, kGeneralCode}));
    EXPECT_EQ(w->CurrentPageName(), QString("10"));  // the report order: general first
    ui.answer(MsgResult::No);
    click("BBUT_Delete");
    EXPECT_EQ(w->State().Document().Count(), 2);
    ui.answer(MsgResult::Yes);
    click("BBUT_Delete");
    EXPECT_EQ(w->CurrentPageName(), QString("9"));
    EXPECT_EQ(text("ED_Current"), QString("Record 1 OF 1"));
    // The form's "Delete" while editing.
    type("ED_T9TraceArea", "10");
    EXPECT_TRUE(editing(*w));
    ui.answer(MsgResult::Yes);
    click("BitBtn6");
    EXPECT_EQ(w->State().Document().Count(), 0);
    EXPECT_EQ(w->CurrentPageName(), QString("BLANK"));
    EXPECT_EQ(text("ED_Current"), QString("Record 0 OF 0"));
    EXPECT_TRUE(navigationShown(*w));
    EXPECT_FALSE(w->BBUT_Delete->isEnabled());
    EXPECT_EQ(text("ED_Cost"), money(0));
    EXPECT_EQ(ui.messageTexts(), QStringList({"Delete Record?", "Delete Record?", "Delete Record?"}));
}

// Backing out of the chooser must return to the page shown before it: the blank page without a
// record, and the sod page once there is one.
TEST_F(EstimateWindow, CancelAtTheCategoryChooserMakesNoRecord)
{
    open();
    click("BBUT_New");
    EXPECT_EQ(w->CurrentPageName(), QString("Category"));
    EXPECT_TRUE(w->BBUT_New->isHidden());
    EXPECT_EQ(find<QComboBox>("CB_Category")->count(), 13);
    click("BitBtn2");
    EXPECT_EQ(w->CurrentPageName(), QString("BLANK"));
    EXPECT_TRUE(navigationShown(*w));
    EXPECT_EQ(w->State().Document().Count(), 0);
    // "OK" without a category chosen says so and stays.
    click("BBUT_New");
    click("BitBtn3");
    EXPECT_EQ(w->CurrentPageName(), QString("Category"));
    EXPECT_EQ(w->State().Document().Count(), 0);
    // Leaves the chooser again, since the refused "OK" kept it open.
    click("BitBtn2");

    newRecord(kSodCode);
    click("BitBtn4");
    click("BBUT_New");
    click("BitBtn2");
    EXPECT_EQ(w->CurrentPageName(), QString("9"));
    EXPECT_EQ(w->State().Document().Count(), 1);
}

// Editing starts as soon as the focus enters the form, without a key typed. OK must therefore also
// move the focus out.
TEST_F(EstimateWindow, EnteringTheFormStartsEditingAndOkLeavesIt)
{
    open(estimateWith({kSodCode}));
    w->show();
    // Qt hands the focus to a widget only in the active window, so the window is shown and
    // activated before the first setFocus.
    QApplication::setActiveWindow(w.get());
    EXPECT_TRUE(navigationShown(*w));
    // Focus on the measurements list is outside the form.
    w->LB_Calc->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(navigationShown(*w));
    find<QLineEdit>("ED_T9Rolls")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(editing(*w));
    click("BitBtn4");
    QCoreApplication::processEvents();
    EXPECT_TRUE(navigationShown(*w));
    QWidget* focus = QApplication::focusWidget();
    // No focus at all is accepted too; what must not happen is that it stays inside the form.
    EXPECT_FALSE(focus && w->NB_EstimateForm->isAncestorOf(focus));
    // On the blank page the form never edits.
    ui.answer(MsgResult::Yes);
    click("BBUT_Delete");
    w->NB_EstimateForm->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(navigationShown(*w));
}

// Both records use the same pair of combos. Back on the first record the item list must be filled
// for that record's company, not for the one chosen last.
TEST_F(EstimateWindow, EachVendorRecordListsTheItemsOfItsOwnCompany)
{
    open();
    newRecord(kDualPaversCode);
    choose("CB_T6Company", "Sample Paving Co");
    choose("CB_T6Item", "Sample Interlock Paver");
    EXPECT_EQ(find<QComboBox>("CB_T6Item")->count(), 1);
    click("BitBtn4");
    newRecord(kDualPaversCode);
    choose("CB_T6Company", "Sample Stoneworks");
    choose("CB_T6Item", "Sample Cobble Paver");
    click("BitBtn4");
    click("BBUT_Previous");
    EXPECT_EQ(text("CB_T6Company"), QString("Sample Paving Co"));
    EXPECT_EQ(text("CB_T6Item"), QString("Sample Interlock Paver"));
    QComboBox* items = find<QComboBox>("CB_T6Item");
    // Reloading the list on the revisited record would bring in the other company's items if the
    // window had kept the last company.
    w->LoadLookupList(items);
    EXPECT_EQ(items->count(), 1);
    EXPECT_EQ(items->itemText(0), QString("Sample Interlock Paver"));
    EXPECT_EQ(text("ED_T6Cost"), money(2.85L));
}

TEST_F(EstimateWindow, TheRatesRepriceTheEstimate)
{
    open(estimateWith({kGeneralCode}));
    type("ED_T10Quantity1", "1");
    type("ED_T10Cost1", "100");
    click("BitBtn4");
    // Read before the rates change, as the base for the expected price.
    const long double cost = w->State().Document().CostUser;
    type("ED_MarkUp", "50");
    type("ED_GST", "0");
    // With GST at 0 the price is the cost plus the markup: a cost of 108 would show 162.
    EXPECT_EQ(text("ED_SellPrice"), money(R6(cost * 1.5L)));
}

// The constant is changed before open(), because the captions are built from the constants then.
// The range "26 - 99" names the same limits at which the ground cover price changes.
TEST_F(EstimateWindow, CaptionsComeFromTheConstantsWhenTheWindowOpens)
{
    EstimateConstants::current().T6.LabourPerSqFt = 3.5L;
    open();
    EXPECT_EQ(find<QLabel>("LAB_T1QuantityB")->text(), QString("26 - 99"));
    EXPECT_EQ(find<QLabel>("LAB_T2QuantityC")->text(), QString("30 Plus"));
    EXPECT_EQ(find<QCheckBox>("CHB_T6Labour")->text(), "Labour ($" + money(3.5L) + " / Square Foot)");
    EXPECT_EQ(find<QRadioButton>("RG_T7Granular_0")->text(), "Driveway (" + money(0.06L) + " tons / Square Foot)");
    EXPECT_EQ(find<QLabel>("LAB_T9Title")->text(), QString("Sod / Seed"));
    EXPECT_EQ(find<QLabel>("LAB_TSummaryTitle")->text(), QString("Miscellaneous"));
}

TEST_F(EstimateWindow, TheReportShowsTheEstimateAsPriced)
{
    open();
    newRecord(kSodCode);
    choose("CB_T9Item", "Sample Shade Sod");
    type("ED_T9TraceArea", "100");
    click("BitBtn4");
    QString reportText;
    // Acts in place of the user while the modal window is up. The cast to a reference throws if
    // some other window appears, so a wrong window cannot pass unnoticed.
    ui.onModal([&](QWidget& window) {
        auto& report = dynamic_cast<TF_EstimateReport&>(window);
        reportText = report.RE_Estimate->toPlainText();
        return 1;
    });
    w->EstimateReport1->trigger();
    EXPECT_TRUE(reportText.contains("Sample Shade Sod")) << reportText.toStdString();
    EXPECT_TRUE(reportText.contains("Job Estimate"));
    // Building the report goes through the records; afterwards the window must still show the one
    // it was on.
    EXPECT_EQ(w->CurrentPageName(), QString("9"));
    EXPECT_TRUE(navigationShown(*w));
}

// The name is typed and OK clicked inside the handler, so by the time trigger() returns the
// document must hold the change.
TEST_F(EstimateWindow, ReportInformationEditsTheEstimatesHeading)
{
    open();
    ui.onModal([](QWidget& window) {
        auto& dialog = dynamic_cast<TF_ReportInformation&>(window);
        EXPECT_EQ(dialog.ED_Title->text(), QString("Job Estimate"));
        dialog.ED_CustomerName->setText("R. Lawn");
        dialog.BBUT_Ok->click();
        return 1;
    });
    w->ReportInformation1->trigger();
    EXPECT_EQ(w->State().Document().ReportInfo.CustomerName, QString("R. Lawn"));
}

// The list window is made at the first showing; before that the labels come back just as they were
// handed in. Hiding keeps the window with its edits, and a later showing must bring up the same
// one.
TEST_F(EstimateWindow, TheLabelListIsShownEditedAndHandedBack)
{
    LabelList labels;
    labels.count = 2;
    labels.entries[0] = {"AB", "Acer"};
    labels.entries[1] = {"BX", "Buxus"};
    open({}, {}, labels);
    EXPECT_EQ(w->LabelListWindow(), nullptr);
    EXPECT_EQ(w->TakeLabelList(), labels);
    w->ShowLabelList1->trigger();
    TF_PlantList* list = w->LabelListWindow();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowTitle(), QString("Label List"));
    ASSERT_EQ(list->SG_PlantList->rowCount(), 2);
    // Row 1, column 1 is the description of the second label; the edit goes into the grid and not
    // into the window's copy of the list.
    list->SG_PlantList->item(1, 1)->setText("Buxus sempervirens");
    w->HideLabelList1->trigger();
    EXPECT_FALSE(list->isVisible());
    w->ShowLabelList1->trigger();
    EXPECT_EQ(w->LabelListWindow(), list);
    const LabelList back = w->TakeLabelList();
    EXPECT_EQ(back.count, 2);
    EXPECT_EQ(back.entries[1].description, QString("Buxus sempervirens"));
}

// Each entry passes its own topic number to the installed function, which here merely records them
// in the order of the calls.
TEST_F(EstimateWindow, HelpEntriesShowTheirTopics)
{
    open();
    std::vector<int> topics;
    w->SetHelp([&](int t) { topics.push_back(t); });
    w->HelpMenu1->trigger();
    w->HelpTemplates1->trigger();
    w->HelpStatusBar1->trigger();
    EXPECT_EQ(topics, (std::vector<int>{5, 6, 7}));
}

// A missing database folder is reported once, at opening, and the estimate stays usable: the price
// edits accept typing and the look-up lists are empty.
TEST_F(EstimateWindow, WithoutAPriceDatabasePricesAreTypedByHand)
{
    open({}, {}, {}, home.path() + "Missing/");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains("Type9")) << ui.messages[0].text.toStdString();
    newRecord(kSlabsCode);
    EXPECT_FALSE(find<QLineEdit>("ED_T8Cost")->isReadOnly());
    QComboBox* item = find<QComboBox>("CB_T8Item");
    w->LoadLookupList(item);
    EXPECT_EQ(item->count(), 0);
    // The list has no entry to choose, so the text itself has to become the record's item.
    item->setEditText("Local slab");
    type("ED_T8Cost", "5");
    type("ED_T8quantity", "4");
    auto& slab = static_cast<O_EDataType8&>(w->State().Document().Record(0));
    EXPECT_EQ(slab.Cost, 5);
    EXPECT_EQ(slab.Item, QString("Local slab"));
    // 4 slabs at 5 make 20; the total may hold further charges, so this is a lower bound.
    EXPECT_GE(slab.CurrentTotal, 20);
    // Another record shows its own prices; going back shows the typed one.
    click("BitBtn4");
    newRecord(kGeneralCode);
    click("BitBtn4");
    click("BBUT_Previous");
    EXPECT_EQ(text("ED_T8Cost"), money(5));
    // Later records look for prices too, but must not repeat the message from the opening.
    EXPECT_EQ(ui.messages.size(), 1u);
}

// Cutting off the last 10 bytes leaves a record stream that ends too early. Open must say so,
// return false and leave the stream's bytes untouched.
TEST_F(EstimateWindow, ADamagedEstimateIsReportedAndNotOpened)
{
    QByteArray bytes = estimateWith({kSodCode});
    bytes.chop(10);
    stream = MemoryStream(bytes);
    w = std::make_unique<TF_Estimate>(dbDir);
    EXPECT_FALSE(w->Open(LabelList{}, stream, TraceBlock{}, "Job"));
    EXPECT_TRUE(ui.messageTexts().value(0).startsWith("The estimate of this project is damaged"));
    EXPECT_EQ(stream.bytes(), bytes);
}

} // namespace
