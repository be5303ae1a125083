// The one category table: every reader (record factory, database schema,
// database editor, constants window, report frame) finds each category once
// and consistently.
#include "estimate/EstimateCategories.h"

#include "estimate/EDataTypes.h"
#include "estimate/EstimateDatabase.h"
#include "estimate/EstimateDocument.h"

#include "EstimateTestSupport.h"

#include <functional>
#include <set>

namespace {

using EstimateCategoryTable = ConstantsGuard;

// Walks the table once and checks each row in both directions: from code and list position to the
// row, and from the row's create function to the record it makes.
TEST_F(EstimateCategoryTable, EveryCodeOnceWithItsRecordClassAndListPosition)
{
    std::set<int> codes;
    std::set<int> positions;
    for (const CategoryInfo& c : EstimateCategories()) {
        // insert() reports false for a value already in the set, so a repeated code fails at the
        // row that repeats it. The cast makes the message print a number even if the code is a
        // character type.
        EXPECT_TRUE(codes.insert(c.code).second) << int(c.code);
        // Addresses are compared, so the lookup must return the table's own row and not an equal
        // copy.
        EXPECT_EQ(FindCategory(c.code), &c);
        // The summary has a code but no record class and no place in the list. It is skipped
        // before c.create is called, which would be a call through null.
        if (c.code == kSummaryCode) {
            EXPECT_EQ(c.create, nullptr);
            EXPECT_EQ(c.listPosition, -1);
            continue;
        }
        ASSERT_NE(c.create, nullptr) << int(c.code);
        const auto record = c.create();
        EXPECT_EQ(record->CategoryCode, c.code);
        EXPECT_EQ(record->ListPosition, c.listPosition);
        EXPECT_TRUE(positions.insert(c.listPosition).second) << c.listPosition;
        EXPECT_EQ(CategoryAtListPosition(c.listPosition), &c);
    }
    // Fourteen codes are the thirteen record categories and the summary. The positions must run
    // from 1 to 13 without a gap.
    EXPECT_EQ(codes.size(), 14u);
    EXPECT_EQ(positions, std::set<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    // These lie just outside the range. -1 is also the position stored in the summary's row, yet
    // looking it up must find nothing.
    for (int position : {-1, 0, 14})
        EXPECT_EQ(CategoryAtListPosition(position), nullptr) << position;
    for (int code : {1, 15, 255, -1})
        EXPECT_EQ(FindCategory(code), nullptr) << code;
}

// Checks that the price tables in the database are exactly those the categories describe, with the
// same names, order and keys.
TEST_F(EstimateCategoryTable, PriceTablesAndTheirKeysComeFromTheCategories)
{
    QStringList fromCategories;
    for (const CategoryInfo& c : EstimateCategories()) {
        // A category without a table must be empty in every related respect, so that code reading
        // its keys, columns or company query finds nothing to use.
        if (!c.hasTable()) {
            EXPECT_EQ(c.keyCount, 0) << c.name;
            EXPECT_TRUE(c.priceColumns.empty()) << c.name;
            EXPECT_TRUE(CompanyPickListQuery(c).isEmpty()) << c.name;
            continue;
        }
        fromCategories << c.table;
        EXPECT_EQ(O_EstimateData::TableNameOf(c.code), QString(c.table));
        // There must be at least one column besides the keys: two columns for a single key, three
        // for a pair. This also makes the column indexes used below valid.
        ASSERT_GE(int(c.priceColumns.size()), c.keyCount + 1) << c.table;
        // The single-key tables are searched on item, the others on company
        // then item.
        if (c.keyCount == 1) {
            EXPECT_STREQ(c.priceColumns[0].name, "item") << c.table;
        } else {
            // Any table that doesn't have one key must have exactly two.
            ASSERT_EQ(c.keyCount, 2) << c.table;
            EXPECT_STREQ(c.priceColumns[0].name, "company") << c.table;
            EXPECT_STREQ(c.priceColumns[1].name, "item") << c.table;
            // The query uses the table's name in lower case, so a two-key table called Type6 is
            // read with "from type6".
            EXPECT_EQ(CompanyPickListQuery(c),
                      QString("Select Distinct Company as Company from %1").arg(QString(c.table).toLower()));
        }
        for (const PriceColumn& column : c.priceColumns)
            EXPECT_TRUE(QStringList({"TEXT", "REAL", "INTEGER"}).contains(column.sqlType)) << column.name;
    }
    // The lists are compared in order, so moving a category in the table fails here even if no
    // table is added or lost.
    EXPECT_EQ(fromCategories, QStringList({"Type1", "Type2", "Type3", "Type4", "Type6", "Type7", "Type8", "Type9",
                                           "Type12", "Type13"}));
    QStringList fromDatabase;
    for (const PriceTable& t : PriceTables()) {
        fromDatabase << t.name;
        EXPECT_EQ(t.keyCount, FindPriceTable(t.name)->keyCount);
    }
    EXPECT_EQ(fromDatabase, fromCategories);
}

// Collects the control names from the shared rate rows and from every category, then compares them
// with the full list of constant fields.
TEST_F(EstimateCategoryTable, ConstantsTabsShowEveryConstantExactlyOnce)
{
    // A multiset keeps repeats. A constant shown on two tabs would be counted twice against once
    // in the fields and fail, where a plain set would hide it.
    std::multiset<QString> shown;
    for (const ConstantRow& row : RateConstantRows())
        shown.insert(row.control);
    for (const CategoryInfo& c : EstimateCategories())
        for (const ConstantRow& row : c.constants) {
            // Names the row whose control has no field, which the comparison at the end would show
            // only as a difference between two long lists.
            EXPECT_NE(FindConstantField(row.control), nullptr) << row.control;
            shown.insert(row.control);
        }
    std::multiset<QString> fields;
    for (const ConstantField& f : ConstantFields())
        fields.insert(f.control);
    EXPECT_EQ(shown, fields);
    // Site preparation has no constants.
    EXPECT_TRUE(FindCategory(kSitePreparationCode)->constants.empty());
}

// The lines are the whole expected footer in printing order; an empty list means that nothing is
// printed.
struct FooterCase {
    int code;
    QStringList lines;
};

TEST_F(EstimateCategoryTable, EveryCategoryFooterPrintsItsSumsThroughTheFrame)
{
    // Each sum has its own amount, from 1 to 5, so a line that prints the wrong sum can't pass by
    // chance.
    const QString delivery = "Delivery\t\t\t\t$ 1.00";
    const QString labour = "Labour\t\t\t\t$ 2.00";
    const QString guarantee = "Guarantee\t\t\t\t$ 3.00";
    const QString equipment = "Equipment\t\t\t\t$ 4.00";
    const QString concrete = "Concrete\t\t\t\t$ 5.00";
    // All five sums are nonzero in every case, so a line missing from a list is left out because
    // of the category and not because its amount is zero. Concrete, for example, appears only for
    // flagstones.
    const FooterCase cases[] = {
        {kGroundCoversCode, {delivery, labour, guarantee}},
        {kShrubsCode, {delivery, labour, guarantee}},
        {kTreesCode, {delivery, labour, guarantee}},
        {kFlagstonesCode, {delivery, labour, equipment, concrete}},
        {kStockCode, {delivery, labour, guarantee}},
        {kDualPaversCode, {delivery, labour, equipment}},
        {kMultiPaversCode, {delivery, labour, equipment}},
        {kSlabsCode, {delivery, labour, equipment}},
        {kSodCode, {delivery, labour, guarantee}},
        {kGeneralCode, {delivery, labour}},
        {kSitePreparationCode, {}},
        {kPerennialsCode, {delivery, labour, guarantee}},
        {kPrecastCode, {delivery, labour, equipment}},
    };
    for (const FooterCase& c : cases) {
        auto r = CreateCategoryRecord(c.code);
        RecordingSink sink;
        // Designated initialisers must follow the order in which the members are declared, which
        // is why Concrete comes before Equipment and Guarantee here.
        CategoryTotals totals{.Delivery = 1, .Labour = 2, .Concrete = 5, .Equipment = 4, .Guarantee = 3};
        r->PrintSection(sink, 3, 0, totals);
        EXPECT_EQ(sink.texts(), c.lines) << c.code;
        EXPECT_TRUE(r->Printed);
        for (const auto& l : sink.lines) {
            EXPECT_EQ(l.font, QString("Times New Roman"));
            // The footer is set in 9 points, smaller than the 12 points of the section header.
            EXPECT_EQ(l.size, 9);
        }
    }
    // The summary is built directly because its table row has no create function. It prints no
    // footer even with every sum filled.
    O_EDataTypeSummary summary;
    RecordingSink sink;
    CategoryTotals totals{.Delivery = 1, .Labour = 2, .Concrete = 5, .Equipment = 4, .Guarantee = 3};
    summary.PrintSection(sink, 3, 0, totals);
    EXPECT_TRUE(sink.lines.empty());
}

// Printing a record's line also adds that record's totals to its category, so the footer sums
// depend on the record lines having been printed first.
TEST_F(EstimateCategoryTable, RecordLinesAddActualAndComputedTotalsIntoTheCategory)
{
    for (const CategoryInfo& c : EstimateCategories()) {
        if (!c.create)
            continue;
        auto r = c.create();
        r->FollowComputed = true;
        r->Calculate(8);
        // Set after Calculate, which would otherwise replace it with the computed total. The
        // record now has an actual total that is independent of its computed one.
        r->ActualTotal = 40;
        RecordingSink sink;
        CategoryTotals totals;
        // Starting from nonzero values tells adding from overwriting: 2 + 40 must give 42, where
        // an assignment would leave 40.
        totals.ActualTotal = 2;
        totals.ComputedTotal = 1;
        r->PrintSection(sink, 2, 8, totals);
        EXPECT_EQ(totals.ActualTotal, 42) << c.name;
        EXPECT_EQ(totals.ComputedTotal, R6(1 + r->Total)) << c.name;
        // Changing the actual total must not disturb the computed side; Total still equals
        // ComputedTotal after printing.
        EXPECT_EQ(r->Total, r->ComputedTotal) << c.name;
    }
}

// fill receives the base class and casts it down without a check, so the code of a case must
// belong to the class named in its cast.
struct ItemCase {
    int code;
    std::function<void(O_EDataType&)> fill;
    QString item;
};

// Covers records with a single item, with a company and an item, and with several lines, as each
// kind finds its text differently.
TEST_F(EstimateCategoryTable, ItemTextOfEveryClass)
{
    const ItemCase cases[] = {
        {kGroundCoversCode, [](O_EDataType& r) { static_cast<O_EDataPlant&>(r).Item = "Ivy"; }, "Ivy"},
        {kPerennialsCode, [](O_EDataType& r) { static_cast<O_EDataPlant&>(r).Item = "Hosta"; }, "Hosta"},
        {kFlagstonesCode, [](O_EDataType& r) { static_cast<O_EDataType4&>(r).Item = "Slate"; }, "Slate"},
        {kSlabsCode, [](O_EDataType& r) { static_cast<O_EDataType8&>(r).Item = "Slab"; }, "Slab"},
        {kSodCode, [](O_EDataType& r) { static_cast<O_EDataType9&>(r).Item = "Sod"; }, "Sod"},
        {kDualPaversCode,
         [](O_EDataType& r) {
             // With both parts filled, the text is the company and the item joined by " / ". The
             // precast case leaves the company empty and gets the item alone, without the
             // separator.
             auto& p = static_cast<O_EDataPaver&>(r);
             p.Company = "Stoneworks";
             p.Item = "Holland";
         },
         "Stoneworks / Holland"},
        {kPrecastCode, [](O_EDataType& r) { static_cast<O_EDataPaver&>(r).Item = "Wall"; }, "Wall"},
        {kStockCode, [](O_EDataType& r) { static_cast<O_EDataType5&>(r).Lines[2].Item = "Third"; }, "Third"},
        {kGeneralCode, [](O_EDataType& r) { static_cast<O_EDataType10&>(r).Lines[5].Item = "Last"; }, "Last"},
        {kSitePreparationCode,
         [](O_EDataType& r) {
             // Equipment and a material are both filled, and the material's text is the one
             // returned. The next case fills equipment only and gets the equipment's name.
             auto& s = static_cast<O_EDataType11&>(r);
             s.Equipment[0].EquipmentName = "Digger";
             s.Materials[4].MaterialDescription = "Gravel";
         },
         "Gravel"},
        {kSitePreparationCode,
         [](O_EDataType& r) { static_cast<O_EDataType11&>(r).Equipment[1].EquipmentName = "Digger"; }, "Digger"},
        {kGeneralCode, [](O_EDataType&) {}, ""},
    };
    for (const ItemCase& c : cases) {
        auto r = CreateCategoryRecord(c.code);
        c.fill(*r);
        EXPECT_EQ(r->ItemText(), c.item) << c.code;
        // The static function must agree with the record's own method, so callers can use either.
        EXPECT_EQ(O_EstimateData::ItemText(*r), c.item) << c.code;
    }
    // The summary has no item of its own and answers with an empty string.
    EXPECT_EQ(O_EDataTypeSummary().ItemText(), QString());
}

} // namespace
