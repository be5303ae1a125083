// The estimate editor's page descriptions: controls, record <-> text,
// captions from the constants and the quantity proposals.
#include "estimate/EstimateEditorPages.h"

#include "EstimateTestSupport.h"
#include "estimate/EDataTypes.h"
#include "estimate/EstimateDocument.h"

#include "drawing/model/NumberText.h"

#include <QSet>

namespace {

// Checks the tables that tie the editor's controls to the records, without opening a window.
// EditorPageOf gives a page by its category code, and each field of a page reads and writes one
// value of a record as text. The tests pass texts through those two functions and compare what
// comes back, then check the captions made from the constants, the chooser's order and the
// proposed quantities. Code 0 stands for the summary, the codes 2 to 14 for the categories, and 1
// has no page.
const int kCodes[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

class EditorPages : public ConstantsGuard {};

TEST_F(EditorPages, EveryPageNamesItsControlsOnce)
{
    // The set is shared by all pages, so a control name must be unique in the whole window and not
    // just on its own page.
    QSet<QString> seen;
    for (int code : kCodes) {
        const EditorPage* page = EditorPageOf(code);
        ASSERT_NE(page, nullptr) << code;
        // A page is named one below its code: code 2 is page "1" and code 14 is page "13".
        EXPECT_EQ(page->name, code == 0 ? QString("Summary") : QString::number(code - 1));
        EXPECT_FALSE(page->fields.empty());
        for (const EditorField& f : page->fields) {
            EXPECT_FALSE(seen.contains(f.control)) << f.control.toStdString();
            seen.insert(f.control);
            EXPECT_TRUE(bool(f.read)) << f.control.toStdString();
            // A Result field has no write function, so callers must check the role or the function
            // before writing; calling an empty std::function throws.
            EXPECT_EQ(bool(f.write), f.role != FieldRole::Result) << f.control.toStdString();
        }
    }
    EXPECT_EQ(EditorPageOf(1), nullptr);
    EXPECT_EQ(EditorPageOf(15), nullptr);
    // Names the window's tests and the help texts rely on, spelling included.
    for (const char* name : {"ED_T1Guarentee", "ED_T2Guarente", "ED_T3Guarente", "ED_T12Guarentee", "ED_T4LAbourTotal",
                             "ED_T8quantity", "ED_T11MAterialTotal", "ED_T13taperbundles", "RG_T6Granular",
                             "CB_T13Company", "ED_TSummaryActualTotal", "ED_T9Rolls", "ED_T5Sub6", "ED_T11MSub10"})
        EXPECT_TRUE(seen.contains(name)) << name;
}

TEST_F(EditorPages, EveryInputGoesIntoTheRecordAndBack)
{
    // Each input of each page is written with a value its kind takes and
    // read back: the record holds it (a different control would not).
    for (int code : kCodes) {
        const EditorPage* page = EditorPageOf(code);
        // The summary record is made directly here; the category records come from CreateRecord.
        std::unique_ptr<O_EDataType> record =
            code == 0 ? std::unique_ptr<O_EDataType>(new O_EDataTypeSummary) : O_EstimateData::CreateRecord(code);
        int n = 0;
        for (const EditorField& f : page->fields) {
            if (f.role != FieldRole::Input)
                continue;
            // The running number makes each number or text differ from the one written before it
            // on the page.
            ++n;
            QString typed, shown;
            switch (f.kind) {
            case FieldKind::Real:
                typed = QString::number(n) + ".25";
                // The expected text goes through the same parsing and formatting as the field,
                // because the shown form can differ from the typed one: a zero, for instance,
                // shows as " 0.00" with a leading blank.
                shown = FormatReal(ParseReal(typed));
                break;
            case FieldKind::Integer:
                typed = shown = QString::number(n);
                break;
            case FieldKind::Flag:
                // Writing the opposite of the present value keeps a write that does nothing from
                // passing on the default.
                typed = shown = (f.read(*record) == "1") ? "0" : "1";
                break;
            case FieldKind::Choice:
                typed = shown = "1";
                break;
            default:
                typed = shown = "text " + QString::number(n);
                break;
            }
            f.write(*record, typed);
            EXPECT_EQ(f.read(*record), shown) << f.control.toStdString();
        }
        EXPECT_GT(n, 0) << code;
    }
}

TEST_F(EditorPages, TextThatIsNoNumberCountsAsZero)
{
    O_EDataType1 plant;
    const EditorPage* page = EditorPageOf(kGroundCoversCode);
    // The whole text has to be a number: "12x" counts as 0, not 12, while a leading blank is
    // accepted. An integer zero shows as "0", a real zero as " 0.00".
    const struct {
        const char* control;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"ED_T1Quantity", "12x", "0"},      {"ED_T1Quantity", " 7", "7"},      {"ED_T1Labour", "abc", " 0.00"},
        {"ED_T1Labour", "12.5", "12.50"}, {"ED_T1ActualTotal", "", " 0.00"},
    };
    for (const auto& c : cases) {
        const EditorField* f = page->find(c.control);
        ASSERT_NE(f, nullptr);
        f->write(plant, c.typed);
        EXPECT_EQ(f->read(plant), QString(c.shown)) << c.control << " " << c.typed;
    }
}

TEST_F(EditorPages, TextsAreCutToTheirField)
{
    O_EDataType12 r;
    // The write function itself does the cutting, so 150 characters leave 100 in the record
    // whatever the control lets through.
    EditorPageOf(kPerennialsCode)->find("CB_T12Item")->write(r, QString(150, 'x'));
    EXPECT_EQ(r.Item.size(), 100);
}

TEST_F(EditorPages, TheGranularRadioSetsOneFlagOrNone)
{
    O_EDataType6 r;
    const EditorField* f = EditorPageOf(kDualPaversCode)->find("RG_T6Granular");
    // The record is kept from case to case, so each write must also clear the flag set before: "1"
    // has to turn the driveway off, and "2" turns both off and reads back as "2".
    const struct {
        const char* choice;
        bool driveway, walkway;
    } cases[] = {{"0", true, false}, {"1", false, true}, {"2", false, false}};
    for (const auto& c : cases) {
        f->write(r, c.choice);
        EXPECT_EQ(r.DrivewayGranularOn, c.driveway);
        EXPECT_EQ(r.WalkwayGranularOn, c.walkway);
        EXPECT_EQ(f->read(r), QString(c.choice));
    }
}

TEST_F(EditorPages, CaptionsComeFromTheConstants)
{
    // The constants are changed before ConstantCaptions is called, because the captions are built
    // from the values in force at that moment.
    EstimateConstants::current().T1.DeliveryPerUnit = 1.5L;
    EstimateConstants::current().T9.SoilPerRoll = 0.25L;
    const auto m = ConstantCaptions();
    const std::pair<const char*, const char*> cases[] = {
        {"LAB_T1QuantityA", "1 - 25"},
        {"LAB_T1QuantityB", "26 - 99"},
        {"LAB_T1QuantityC", "100 Plus"},
        {"LAB_T2QuantityA", "1 - 9"},
        {"LAB_T3QuantityB", "10 - 29"},
        {"LAB_T3QuantityC", "30 Plus"},
        {"CHB_T1Delivery", "Delivery ($ 1.50 / Qty)"},
        {"CHB_T9Soil", "Soil ( 0.25 cubic yrd / Roll)"},
        {"CHB_T4Delivery", "Delivery"},
        {"LAB_T4LatexSealer", "$50.00"},
        {"RG_T6Granular_1", "Walkway / Patio ( 0.04 tons / Square Foot)"},
        {"CHB_T13Granular", "Granular ( 0.04 tons / Square Face Foot)"},
        {"LAB_TSummarySoilCost", "$ 19.00"},
    };
    for (const auto& [control, caption] : cases) {
        // A missing caption ends the test here; at() on the next line would throw for a key the
        // map does not hold.
        ASSERT_TRUE(m.count(control)) << control;
        EXPECT_EQ(m.at(control), QString(caption)) << control;
    }
}

TEST_F(EditorPages, TheChooserListsTheCategoriesInListOrder)
{
    EXPECT_EQ(ChooserNames(),
              QStringList({"Site Preparation", "General", "Pavers (Dual Component)", "Pavers (Multi Component)",
                           "Precast", "Flagstones Dimentional and 5-Point Random", "Decorative Slabs",
                           "Perennials / Fruits / Water Plants / Roses", "Ground Covers / Grasses / Vines / Ferns",
                           "Deciduous Shrubs / Evergreens / Broadleaf Evergreens / Topiary",
                           "Deciduous Trees / Conifers", "Stock / Inventory / Specimen Plants", "Sod / Seed"}));
    // The argument is a position in the list above, not a category code. Positions 0 to 12 are
    // valid, and others give 0. That covers -1, the index a Qt combo box reports when nothing is
    // selected.
    EXPECT_EQ(ChooserCode(0), int(kSitePreparationCode));
    EXPECT_EQ(ChooserCode(12), int(kSodCode));
    EXPECT_EQ(ChooserCode(-1), 0);
    EXPECT_EQ(ChooserCode(13), 0);
}

TEST_F(EditorPages, QuantitiesAreProposedFromTheMeasures)
{
    O_EDataType6 paver;
    O_EDataType8 slab;
    // For pavers, whole bundles come first and sections cover the rest: area 100 at 24 per bundle
    // gives 4 bundles (96), and the remaining 4 at 3 per section needs 2 sections. Without a
    // section size the bundles round up to 5; without a bundle size, sections of 10 cover it all.
    // Slabs round up, 10 / 4 to 3, and a size of 0 proposes 0 instead of dividing by it. Sod
    // proposes at least 1 roll, even for text that is no number.
    const struct {
        int code;
        long double perBundle, perSection, perSlab;
        FieldTexts in;
        FieldTexts out;
    } cases[] = {
        {kDualPaversCode, 24, 3, 0, {{"ED_T6TraceArea", "100"}}, {{"ED_T6Bundles", "4"}, {"ED_T6Sections", "2"}}},
        {kDualPaversCode, 24, 0, 0, {{"ED_T6TraceArea", "100"}}, {{"ED_T6Bundles", "5"}, {"ED_T6Sections", "0"}}},
        {kDualPaversCode, 0, 10, 0, {{"ED_T6TraceArea", "100"}}, {{"ED_T6Bundles", "0"}, {"ED_T6Sections", "10"}}},
        {kDualPaversCode, 24, 3, 0, {{"ED_T6TraceArea", "0"}}, {{"ED_T6Bundles", "0"}, {"ED_T6Sections", "0"}}},
        {kSlabsCode, 0, 0, 4, {{"ED_T8TraceArea", "10"}}, {{"ED_T8quantity", "3"}}},
        {kSlabsCode, 0, 0, 4, {{"ED_T8TraceArea", "8"}}, {{"ED_T8quantity", "2"}}},
        {kSlabsCode, 0, 0, 0, {{"ED_T8TraceArea", "8"}}, {{"ED_T8quantity", "0"}}},
        {kSodCode, 0, 0, 0, {{"ED_T9TraceArea", "100"}}, {{"ED_T9Rolls", "12"}}},
        {kSodCode, 0, 0, 0, {{"ED_T9TraceArea", "0"}}, {{"ED_T9Rolls", "1"}}},
        {kSodCode, 0, 0, 0, {{"ED_T9TraceArea", "lawn"}}, {{"ED_T9Rolls", "1"}}},
        {kFlagstonesCode, 0, 0, 0, {{"ED_T4Area", "12.2"}}, {{"ED_T4Actual", "13.00"}}},
        {kFlagstonesCode, 0, 0, 0, {{"ED_T4Area", "12"}}, {{"ED_T4Actual", "12.00"}}},
        {kPrecastCode, 0, 0, 0, {{"ED_T13TraceArea", "10"}, {"ED_T13Height", "3"}}, {{"ED_T13Area", "30.00"}}},
        {kMultiPaversCode, 0, 0, 0, {{"ED_T7TraceArea", "100"}}, {}},
        {kGroundCoversCode, 0, 0, 0, {{"ED_T1Quantity", "100"}}, {}},
    };
    for (const auto& c : cases) {
        // The sizes are set again for each case, since the two records are shared by all of them.
        paver.AreaPerBundle() = c.perBundle;
        paver.AreaPerSection() = c.perSection;
        slab.AreaPer = c.perSlab;
        // The casts give the branches of the conditional one type, the common base. Codes other
        // than pavers and slabs are passed the paver record, and their expected results come from
        // the texts alone.
        const O_EDataType& record = c.code == kDualPaversCode ? static_cast<const O_EDataType&>(paver)
                                    : c.code == kSlabsCode   ? static_cast<const O_EDataType&>(slab)
                                                             : static_cast<const O_EDataType&>(paver);
        // The whole map is compared, so a proposal too many fails as well; multi-component pavers
        // and ground covers must propose nothing. Printing begin() needs at least one input text
        // in each case.
        EXPECT_EQ(ProposeQuantities(c.code, record, c.in), c.out) << c.code << " " << c.in.begin()->second.toStdString();
    }
}

} // namespace
