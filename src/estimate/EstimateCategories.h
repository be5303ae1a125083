#pragma once
// The one table of the estimate categories. Everything that differs per
// category only in data is written here once, per category code:
//
//   code          what an estimate stores before each record
//   listPosition  1-based place in the estimate editor's category list and
//                 sort key of the report (-1 for the summary)
//   name          the category's caption: report header, editor list,
//                 database editor choice and constants tab
//   reportColumns the report's column header line
//   table         the price table ("Type1" ...), empty when none
//   keyCount      how many leading price columns form the primary key
//                 (1: item; 2: company then item)
//   priceColumns  the price table's columns in the database editor's order,
//                 with their SQL type, grid title and grid width
//   notes         the database editor's notes for the table
//   footer        the category totals its report footer prints, in order
//   constants     the rows of the category's tab in the constants window
//   create        a new record of the category (nullptr for the summary,
//                 which an estimate owns apart)
//
// Readers: the records (list position, report header and footer), the
// estimate document (record factory, table names), the estimate database
// (schema), the database editor (choices, grid, notes), the constants
// window (tabs) and the estimate editor (category list).

#include <QString>

#include <cstdint>
#include <memory>
#include <span>

class O_EDataType;

// Category codes (what an estimate stores before each record).
enum CategoryCode : uint8_t {
    kSummaryCode = 0,
    kGroundCoversCode = 2,
    kShrubsCode = 3,
    kTreesCode = 4,
    kFlagstonesCode = 5,
    kStockCode = 6,
    kDualPaversCode = 7,
    kMultiPaversCode = 8,
    kSlabsCode = 9,
    kSodCode = 10,
    kGeneralCode = 11,
    kSitePreparationCode = 12,
    kPerennialsCode = 13,
    kPrecastCode = 14,
};

// One column of a price table.
struct PriceColumn {
    const char* name;     // matched without regard to case
    const char* sqlType;  // "TEXT", "REAL" or "INTEGER"
    const char* title;    // its title in the database editor's grid
    int width = 0;        // its width in the grid, pixels; 0 keeps the grid's own
};

// A sum of the category totals that a report footer prints.
enum class FooterSum { Delivery, Labour, Guarantee, Equipment, Concrete };

// One value of a constants tab: its control (as in ConstantFields()) and
// the caption beside it.
struct ConstantRow {
    const char* control;
    const char* caption;
};

struct CategoryInfo {
    uint8_t code;
    int32_t listPosition;
    const char* name;
    const char* reportColumns;
    const char* table;
    int keyCount;
    std::span<const PriceColumn> priceColumns;
    std::span<const char* const> notes;
    std::span<const FooterSum> footer;
    std::span<const ConstantRow> constants;
    std::unique_ptr<O_EDataType> (*create)();

    bool hasTable() const { return table[0] != '\0'; }
};

// Every category, the summary first, then by code.
std::span<const CategoryInfo> EstimateCategories();

// The category of a code, or nullptr for a code that names none (1, > 14).
const CategoryInfo* FindCategory(int code);

// The category at a 1-based place of the editor's list (1 to 13), or nullptr.
const CategoryInfo* CategoryAtListPosition(int position);

// The label of a footer sum ("Delivery", "Labour", ...).
const char* FooterSumLabel(FooterSum sum);

// The constants window's first tab, "Taxes and Markup", which belongs to no
// category.
inline constexpr const char* kRatesTabCaption = "Taxes and Markup";
std::span<const ConstantRow> RateConstantRows();

// The database editor's company pick list query of a table keyed by company
// and item; empty for any other category.
QString CompanyPickListQuery(const CategoryInfo& category);
