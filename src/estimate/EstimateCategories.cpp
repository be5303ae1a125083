/*
 * Holds the fixed table that describes each estimate category: its code and list position, report
 * texts, price table columns, editor notes, footer sums, constants tab and the function that makes
 * its record. The arrays above the table are its building blocks, and the entries refer to them
 * without copying. Lookups by code or list position return pointers into the table, or nullptr
 * when nothing matches. Record constructors, the record factory and the report frame all go
 * through FindCategory, so a new category needs its entry here before its records can be made or
 * print a header.
 */
#include "estimate/EstimateCategories.h"

#include "estimate/EDataTypes.h"

#include <array>

namespace {

// Gives each record class a plain function of one common type, whose address the table can hold.
// Record needs a default constructor, and the result is owned by the caller through the base
// class, whose destructor is virtual.
template <class Record>
std::unique_ptr<O_EDataType> make()
{
    return std::make_unique<Record>();
}

// --- Price tables ------------------------------------------------------------

constexpr PriceColumn kPlantColumns[] = {{"item", "TEXT", "Item", 300},
                                         {"quantityA", "REAL", "QuantityA"},
                                         {"quantityB", "REAL", "QuantityB"},
                                         {"quantityC", "REAL", "QuantityC"}};
// Both prices are per square foot, unlike the slab table, whose prices are per piece.
constexpr PriceColumn kFlagstoneColumns[] = {
    {"item", "TEXT", "Item", 300}, {"Cost", "REAL", "Cost"}, {"DeliveryCost", "REAL", "DelieveryCost"}};
// Tables keyed by company and item have two key texts of 150 each, where those keyed by item alone
// have one of 300. Their entries below carry a key count of 2 to match.
constexpr PriceColumn kDualPaverColumns[] = {
    {"company", "TEXT", "Company", 150}, {"item", "TEXT", "Item", 150},
    {"cost", "REAL", "Cost"},            {"deliverycost", "REAL", "DeliveryCost"},
    {"Bundles", "REAL", "Bundles"},      {"Sections", "REAL", "Sections"}};
// The first and third texts of a column can differ by more than case, as TwinkiBundles and
// LargeBun do, so neither can be worked out from the other. Circles have bundles but no sections.
constexpr PriceColumn kMultiPaverColumns[] = {
    {"company", "TEXT", "Company", 150},          {"item", "TEXT", "Item", 150},
    {"cost", "REAL", "Cost"},                     {"deliverycost", "REAL", "DeliveryCost"},
    {"SquareBundles", "REAL", "SquareBun"},       {"SquareSections", "REAL", "SquareSec"},
    {"RectangleBundles", "REAL", "RectangleBun"}, {"RectangleSections", "REAL", "RectangleSec"},
    {"TwinkiBundles", "REAL", "LargeBun"},        {"TwinkiSections", "REAL", "LargeSec"},
    {"CircleBundles", "REAL", "CircleBun"}};
// AreaPer is the square feet one piece covers, which turns a traced area into a number of pieces;
// the prices beside it are per piece.
constexpr PriceColumn kSlabColumns[] = {{"item", "TEXT", "Item", 300},
                                        {"cost", "REAL", "Cost"},
                                        {"deliverycost", "REAL", "DeliveryCost"},
                                        {"AreaPer", "REAL", "Area"}};
// ItemType is a whole number that tells sod from seed; kSodNotes below shows the user which is
// which.
constexpr PriceColumn kSodColumns[] = {{"item", "TEXT", "Item", 300},
                                       {"ItemType", "INTEGER", "Type"},
                                       {"cost", "REAL", "Cost"},
                                       {"deliverycost", "REAL", "DeliveryCost"}};
// One cost per item here, where the other plant tables have three by quantity. There is no
// delivery column in either kind; their constants tabs have a delivery price per quantity instead.
constexpr PriceColumn kPerennialColumns[] = {
    {"item", "TEXT", "Item", 300},      {"cost", "REAL", "Cost"},
    {"Colour", "TEXT", "Colour", 80},   {"Bloom", "TEXT", "Bloom", 80},
    {"SunShade", "TEXT", "SunShade", 80}, {"Hgt", "TEXT", "Height", 80},
    {"info", "TEXT", "Description"}};
// Straight and taper pieces each have a bundle and a doubles column, while corners and caps have a
// single column each.
constexpr PriceColumn kPrecastColumns[] = {
    {"company", "TEXT", "Company", 150},       {"item", "TEXT", "Item", 150},
    {"cost", "REAL", "Cost"},                  {"deliverycost", "REAL", "DeliveryCost"},
    {"StraightBundles", "REAL", "StraightBun"}, {"Straightdbl", "REAL", "StraightDbl"},
    {"TaperBundles", "REAL", "TaperBun"},      {"TaperDbl", "REAL", "TaperDbl"},
    {"CornerSingle", "REAL", "CornerDbl"},     {"Caps4Dbl", "REAL", "Caps4Dbl"}};

// --- Database editor notes ---------------------------------------------------

constexpr const char* kNoData[] = {"No Data Required"};
// The three price columns are quantity steps: 25 pieces fall under QuantityA, 26 under QuantityB
// and 100 under QuantityC. These lines are text for the user, so editing them changes no price.
constexpr const char* kGroundCoverNotes[] = {"QuantityA ($) = 1 to 25", "QuantityB ($) = 26 to 99",
                                             "QuantityC ($) = 100 Plus"};
// The steps are lower than for ground covers: 12 pieces fall under QuantityB here, but under
// QuantityA there.
constexpr const char* kShrubAndTreeNotes[] = {"QuantityA ($) = 1 to 9", "QuantityB ($) = 10 to 29",
                                              "QuantityC ($) = 30 Plus"};
constexpr const char* kAreaNotes[] = {"Areas in Square Feet"};
constexpr const char* kMultiPaverNotes[] = {"Areas in Square Feet", "- Bun - Bundles", "- Sec - Sections"};
constexpr const char* kSodNotes[] = {"Type :", "  1 = sod", "  2 = seed"};
constexpr const char* kPrecastNotes[] = {"Areas in Square Feet", "- Bun - Bundles", "- Dbl - Doubles"};

// --- Report footers ----------------------------------------------------------

using enum FooterSum;
// PrintSection prints the footer lines in the order given here. A sum that is left out is still
// added up while the records print, but gets no line.
constexpr FooterSum kPlantFooter[] = {Delivery, Labour, Guarantee};
// The one footer with a concrete line, since flagstones can be laid on concrete.
constexpr FooterSum kFlagstoneFooter[] = {Delivery, Labour, Equipment, Concrete};
constexpr FooterSum kPaverFooter[] = {Delivery, Labour, Equipment};
constexpr FooterSum kGeneralFooter[] = {Delivery, Labour};

// --- Constants tabs ----------------------------------------------------------

// Tabs of one kind (plants, pavers) share their captions; only the control
// names differ (and are spelt as the window names them).
template <size_t N>
constexpr std::array<ConstantRow, N> Rows(const std::array<const char*, N>& captions,
                                          const std::array<const char*, N>& controls)
{
    // N is taken from the captions alone, because a braced list of control names plays no part in
    // the deduction. One name too many fails to compile, but one too few compiles and leaves the
    // last control name null.
    std::array<ConstantRow, N> rows{};
    // Pairs by position: the fourth plant caption, the labour percentage, goes with
    // ED_T1LabourDefault on the first tab. Reordering the captions means reordering the names of
    // every tab that uses them.
    for (size_t i = 0; i < N; ++i)
        rows[i] = {controls[i], captions[i]};
    return rows;
}

// Five figures come first and three on/off defaults after them; the control lists below keep that
// order, ED_ names before CHB_ names.
constexpr std::array<const char*, 8> kPlantCaptions = {
    "Soil Required (cubic yards) :", "Mulch Required (cubic yards) :", "Delivery $ (per quantity) :",
    "Labour Default % :",            "Guarantee Default % :",          "Soil Default :",
    "Mulch Default :",               "Delivery Default :"};
// Four figures, then three on/off defaults. Granular has a separate rate for driveways and for
// walkways, which is why slabs and precast, with one rate, have lists of their own.
constexpr std::array<const char*, 7> kPaverCaptions = {
    "Equipment $ (per Sqr. Foot) :",
    "Labour $ (per Sqr. Foot) :",
    "Granular Required for Driveway tons (per Sqr. Foot) :",
    "Granular Required for Walkway tons (per Sqr. Foot) :",
    "Delivery Default :",
    "Equipment Default :",
    "Labour Default :"};

// These rates belong to no category, so they are handed out by RateConstantRows and not through
// the table.
constexpr ConstantRow kRateRows[] = {{"ED_MarkUpDefault", "Markup Default %:"},
                                     {"ED_GSTDefault", "GST Default %:"},
                                     {"ED_SalesTaxDefault", "Sales Tax Default %:"}};
constexpr ConstantRow kSummaryRows[] = {{"ED_TSummarySoilCost", "Soil $ (per cubic yard):"},
                                        {"ED_TSummaryMulchCost", "Mulch $(per cubic yards) :"},
                                        {"ED_TSummaryGranularCost", "Granular $ (per ton):"}};
constexpr auto kT1Rows = Rows(kPlantCaptions, {{
    "ED_T1SoilRequired", "ED_T1MulchRequired", "ED_T1DeliveryPrice", "ED_T1LabourDefault", "ED_T1GuarenteDefault",
    "CHB_T1SoilDefault", "CHB_T1MulchDefault", "CHB_T1DeliveryDefault"}});
// The guarantee control is spelt differently from the one on the first tab, so the names cannot be
// built from a tab number.
constexpr auto kT2Rows = Rows(kPlantCaptions, {{
    "ED_T2SoilRequired", "ED_T2MulchRequired", "ED_T2DeliveryPrice", "ED_T2LabourDefault", "ED_T2GarenteDefault",
    "CHB_T2SoilDefault", "CHB_T2MulchDefault", "CHB_T2DeliveryDefault"}});
constexpr auto kT3Rows = Rows(kPlantCaptions, {{
    "ED_T3SoilRequired", "ED_T3MulchRequired", "ED_T3DeliveryPrice", "ED_T3LabourDefault", "ED_T3GarenteDefault",
    "CHB_T3SoilDefault", "CHB_T3MulchDefault", "CHB_T3DeliveryDefault"}});
// Written out in full because no other tab has a concrete price or a concrete default.
constexpr ConstantRow kT4Rows[] = {{"ED_T4GranularRequired", "Granular Required tons (per Sq. Foot):"},
                                   {"ED_T4ConcretePrice", "Concrete $ (per Sq. Foot) :"},
                                   {"ED_T4Labour", "Labour $ (per Sq. Foot):"},
                                   {"ED_T4Equipment", "Equipment $  (per Sq. Foot):"},
                                   {"CHB_T4EquipmentDefault", "Equipment Default :"},
                                   {"CHB_T4LabourDefault", "Labour Default :"},
                                   {"CHB_T4ConcreteDefault", "Concrete Default :"},
                                   {"CHB_T4DeliveryDefault", "Delivery Default :"},
                                   {"CHB_T4GranularDefault", "Granular Default :"}};
// Stock plants have no price table, yet they share the plant defaults and so need a full tab.
constexpr auto kT5Rows = Rows(kPlantCaptions, {{
    "ED_T5SoilRequired", "ED_T5MulchRequired", "ED_T5DeliveryPrice", "ED_T5LabourDefault", "ED_T5GuarenteDefault",
    "CHB_T5SoilDefault", "CHB_T5MulchDefault", "CHB_T5DeliveryDefault"}});
constexpr auto kT6Rows = Rows(kPaverCaptions, {{
    "ED_T6CostOfEquipment", "ED_T6CostOfLabour", "ED_T6DrivewayGranularRequired",
    "ED_T6WalkwayPatioGranularRequired", "CHB_T6DeliveryDefault", "CHB_T6EquipmentDefault", "CHB_T6LabourDefault"}});
constexpr auto kT7Rows = Rows(kPaverCaptions, {{
    "ED_T7CostOfEquipment", "ED_T7CostOfLabour", "ED_T7DrivewayGranularRequired",
    "ED_T7WalkwayPatioGranularRequired", "CHB_T7DeliveryDefault", "CHB_T7EquipmentDefault", "CHB_T7LabourDefault"}});
constexpr ConstantRow kT8Rows[] = {{"ED_T8GranularRequired", "Granular Required tons (per Sqr. Foot) :"},
                                   {"ED_T8EquipmentRequired", "Equipment $ (per Sqr. Foot) :"},
                                   {"ED_T8LabourRequired", "Labour $ (per Sqr. Foot) :"},
                                   {"CHB_T8DeliveryDefault", "Delivery Default :"},
                                   {"CHB_T8EquipmentDefault", "Equipment Default :"},
                                   {"CHB_T8LabourDefault", "Labour Default :"},
                                   {"CHB_T8GranularDefault", "Granular Default :"}};
// Soil is counted per roll here and there is no mulch, so the shared plant captions do not fit.
constexpr ConstantRow kT9Rows[] = {{"ED_T9Guarentedefault", "Guarantee Default % :"},
                                   {"ED_T9LabourDefault", "Labour Default % :"},
                                   {"ED_T9SoilRequired", "Soil Required (cubic yards per roll) :"},
                                   {"CHB_T9DeliveryDefault", "Delivery Default :"},
                                   {"CHB_T9SoilDefault", "Soil Default :"}};
constexpr ConstantRow kT10Rows[] = {{"ED_T10LabourDefault", "Labour Default % :"},
                                    {"CHB_T10PerItemDefault", "Delivery Per Item Default :"}};
constexpr auto kT12Rows = Rows(kPlantCaptions, {{
    "ED_T12SoilRequired", "ED_T12MulchREquired", "ED_T12DeliveryPrice", "ED_T12LabourDefault",
    "ED_T12GuarenteDefault", "CHB_T12SoilDefault", "CHB_T12MulchDefault", "CHB_T12DeliveryDefault"}});
// Close to the paver tabs, but with one granular rate and a granular on/off default.
constexpr ConstantRow kT13Rows[] = {{"ED_T13CostOfEquipment", "Equipment $ (per Sqr. Foot) :"},
                                    {"ED_T13CostOfLabour", "Labour $ (per Sqr. Foot) :"},
                                    {"ED_T13GranularRequired", "Granular Required tons (per Sqr. Foot) :"},
                                    {"CHB_T13DeliveryDefault", "Delivery Default :"},
                                    {"CHB_T13EquipmentDefault", "Equipment Default :"},
                                    {"CHB_T13LabourDefault", "Labour Default :"},
                                    {"CHB_T13GranularDefault", "Granular Default :"}};

// The tabs set the report columns, and section 1 prints this text as it stands. The lines a record
// prints must use the same number of tabs, or their figures land under the wrong heading.
constexpr const char* kPlantReportColumns = "Item Description / Size\t\tQty\tPrice\t$";
constexpr const char* kPaverReportColumns = "Vendor\tPaver\tType\tQuantity\t$";

// --- The table ---------------------------------------------------------------

const CategoryInfo kCategories[] = {
    {kSummaryCode, -1, "Miscellaneous", "Material\tUnits\tQty\tPrice\t$", "", 0, {}, kNoData, {}, kSummaryRows,
     nullptr},
    {kGroundCoversCode, 9, "Ground Covers / Grasses / Vines / Ferns", kPlantReportColumns, "Type1", 1,
     kPlantColumns, kGroundCoverNotes, kPlantFooter, kT1Rows, make<O_EDataType1>},
    {kShrubsCode, 10, "Deciduous Shrubs / Evergreens / Broadleaf Evergreens / Topiary", kPlantReportColumns,
     "Type2", 1, kPlantColumns, kShrubAndTreeNotes, kPlantFooter, kT2Rows, make<O_EDataType2>},
    {kTreesCode, 11, "Deciduous Trees / Conifers", kPlantReportColumns, "Type3", 1, kPlantColumns,
     kShrubAndTreeNotes, kPlantFooter, kT3Rows, make<O_EDataType3>},
    {kFlagstonesCode, 6, "Flagstones Dimentional and 5-Point Random", "Style / Material\t\t\tQty(Area)\t$",
     "Type4", 1, kFlagstoneColumns, {}, kFlagstoneFooter, kT4Rows, make<O_EDataType4>},
    {kStockCode, 12, "Stock / Inventory / Specimen Plants", kPlantReportColumns, "", 0, {}, kNoData,
     kPlantFooter, kT5Rows, make<O_EDataType5>},
    {kDualPaversCode, 3, "Pavers (Dual Component)", kPaverReportColumns, "Type6", 2, kDualPaverColumns,
     kAreaNotes, kPaverFooter, kT6Rows, make<O_EDataType6>},
    {kMultiPaversCode, 4, "Pavers (Multi Component)", kPaverReportColumns, "Type7", 2, kMultiPaverColumns,
     kMultiPaverNotes, kPaverFooter, kT7Rows, make<O_EDataType7>},
    {kSlabsCode, 7, "Decorative Slabs", "Material / Color\t\t\tQuantity\t$", "Type8", 1, kSlabColumns,
     kAreaNotes, kPaverFooter, kT8Rows, make<O_EDataType8>},
    {kSodCode, 13, "Sod / Seed", "Material\tUnits\tQty\tPrice\t$", "Type9", 1, kSodColumns, kSodNotes,
     kPlantFooter, kT9Rows, make<O_EDataType9>},
    {kGeneralCode, 2, "General", "Item\t\tQty\tPrice\t$", "", 0, {}, kNoData, kGeneralFooter, kT10Rows,
     make<O_EDataType10>},
    {kSitePreparationCode, 1, "Site Preparation", "Item\t\tHours / Qty\tRate / Price\t$", "", 0, {}, kNoData,
     {}, {}, make<O_EDataType11>},
    {kPerennialsCode, 8, "Perennials / Fruits / Water Plants / Roses", kPlantReportColumns, "Type12", 1,
     kPerennialColumns, {}, kPlantFooter, kT12Rows, make<O_EDataType12>},
    {kPrecastCode, 5, "Precast", "Vendor\tPrecast\tType\tQuantity\t$", "Type13", 2, kPrecastColumns,
     kPrecastNotes, kPaverFooter, kT13Rows, make<O_EDataType13>},
};

} // namespace

// Entries come in table order with the summary first, not in list order. The span refers to static
// data, so it stays valid after the call.
std::span<const CategoryInfo> EstimateCategories() { return kCategories; }

// Callers must allow for nullptr: a record with an unknown code gets list position -1 and prints
// an empty header.
const CategoryInfo* FindCategory(int code)
{
    for (const auto& c : kCategories)
        if (c.code == code)
            return &c;
    return nullptr;
}

const CategoryInfo* CategoryAtListPosition(int position)
{
    // The summary has position -1, so without the test for a positive position a request for -1
    // would return it. Positions 1 to 13 are each used once: 6 gives the flagstones, while 0 and
    // 14 give nullptr.
    for (const auto& c : kCategories)
        if (c.listPosition == position && position > 0)
            return &c;
    return nullptr;
}

// A new footer sum needs a case here and another in FooterValue, or its line prints without a
// label or with a zero amount.
const char* FooterSumLabel(FooterSum sum)
{
    switch (sum) {
    case Delivery:
        return "Delivery";
    case Labour:
        return "Labour";
    case Guarantee:
        return "Guarantee";
    case Equipment:
        return "Equipment";
    case Concrete:
        return "Concrete";
    }
    return "";
}

std::span<const ConstantRow> RateConstantRows() { return kRateRows; }

QString CompanyPickListQuery(const CategoryInfo& category)
{
    // Tables keyed by item alone have no company column to select from, so an empty query tells
    // the caller there is no company list.
    if (category.keyCount < 2)
        return {};
    // Distinct lists a company once however many items it has. The table name is put into the text
    // because SQL parameters can stand for values but not for names; Type6 becomes type6.
    return QStringLiteral("Select Distinct Company as Company from %1")
        .arg(QString::fromLatin1(category.table).toLower());
}
