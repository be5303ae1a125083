#pragma once
// The estimate category records: one record holds the inputs and results of
// one priced entry of one category. O_EDataType is the common part; each
// category class adds its stored block, its defaults (from the estimate
// constants), its calculation and its report lines.
//
// Amounts are worked out in long double and rounded to 6-byte precision at
// every store, so a value is printed as it is stored (182.25 x 70 % is held as
// 127.57499999995 and prints 127.57).

#include "estimate/EstimateCategories.h"
#include "platform/Real6.h"

#include <QString>

#include <cstdint>

class ReportLineSink;
class Stream;

// Sums one report run keeps per category while the records print.
struct CategoryTotals {
    long double Delivery = 0;
    long double Labour = 0;
    long double Concrete = 0;
    long double Equipment = 0;
    long double Guarantee = 0;
    long double ActualTotal = 0;
    long double ComputedTotal = 0;
};

// The current row of a price table, read column by column as text.
class RowSource {
public:
    virtual ~RowSource() = default;
    // The column's text; empty when the column is missing or empty.
    virtual QString text(const QString& column) const = 0;
};

namespace estimate {
// A value as it is stored: rounded to 6-byte precision.
inline long double store(long double v) { return real6::round(v); }
// v with the sales tax of p percent added.
inline long double taxed(long double v, long double p) { return v * (1 + p * 0.01L); }
// sum += v, stored.
inline void addTo(long double& sum, long double v) { sum = store(sum + v); }
// How many whole pieces of size b fit in a: 0 when b is 0 or less (an unknown
// piece size never divides) or a is not positive; at most the int32 limit.
int32_t wholePieces(long double a, long double b);
// A count kept within int32.
int32_t clampCount(long double n);
} // namespace estimate

class O_EDataType {
public:
    static constexpr int kKeyMax = 200;
    static constexpr int kKeyBlockSize = 408;

    virtual ~O_EDataType() = default;
    O_EDataType(const O_EDataType&) = delete;
    O_EDataType& operator=(const O_EDataType&) = delete;

    bool Printed = false;        // set by PrintSection, cleared when a report starts
    uint8_t CategoryCode;        // of the class
    int32_t ListPosition;        // of the class
    long double SoilYards = 0;   // soil this record needs, cubic yards
    long double MulchYards = 0;  // mulch, cubic yards
    long double GranularTons = 0;
    long double ComputedTotal = 0;  // total of the last Calculate
    long double CurrentTotal = 0;   // total in force after the last Calculate
    bool FollowComputed = false;    // the next Calculate makes the actual total the computed one
    QString LoadedKey1;             // keys of the price row the record holds
    QString LoadedKey2;
    QString LookupKey1;             // keys of the record's price row
    QString LookupKey2;
    int32_t LookupKeyCount = 0;
    // Stored by every class: the total in force, the user's figure or the
    // computed total (see SetTotals).
    long double ActualTotal = 0;
    // Working value of every class: the total its last Calculate worked out.
    long double Total = 0;

    // Works out every amount for a sales tax of salesTaxPercent.
    virtual void Calculate(long double salesTaxPercent);
    // Prints section 1 (category header), 2 (the record's lines, adding its
    // amounts, its actual total and its computed total to totals) or 3 (the
    // category footer from totals); any other section prints nothing. Sets
    // Printed. Every category prints through this one frame: its header and
    // footer come from the category table, its lines from PrintLines.
    void PrintSection(ReportLineSink& report, int section, long double salesTaxPercent,
                      CategoryTotals& totals);
    // The stored block. The common part writes and reads the key block.
    virtual void SaveToStream(Stream& s) const;
    virtual void LoadFromStream(Stream& s);
    // Bytes SaveToStream writes.
    virtual int StoredSize() const { return kKeyBlockSize; }

    // The stored fields as a new record has them (options from the constants).
    virtual void ApplyDefaults() {}
    // Takes the price columns of the current row into the working values and
    // notes the row's keys (SetLoaded).
    virtual void ReadRow(const RowSource& row);
    // SetLookupKey with the record's own choice (item, or company and item).
    virtual void UpdateLookupKey() { SetLookupKey({}, {}, 0); }
    // The record's item in a word: its chosen item (for pavers and precast
    // "company / item"); for the line categories the first line named.
    virtual QString ItemText() const { return {}; }

    void Reset();
    void ClearMaterials();
    // The actual-total rule, run at the end of every Calculate: the computed
    // total becomes the total in force when FollowComputed is set (an input
    // changed), otherwise the stored ActualTotal stays in force.
    void SetTotals(long double computed);
    void SetLoaded(const QString& key1, const QString& key2);
    void SetLookupKey(const QString& key1, const QString& key2, int32_t count);

protected:
    explicit O_EDataType(uint8_t categoryCode);

    void SaveKeyBlock(Stream& s) const;
    void LoadKeyBlock(Stream& s);

    // The amounts a record adds to its category's totals besides its actual
    // and computed total.
    struct PrintedAmounts {
        long double Delivery = 0;
        long double Labour = 0;
        long double Guarantee = 0;
        long double Equipment = 0;
        long double Concrete = 0;
    };
    // Section 2 of the report: the record's own lines (font already set).
    virtual void PrintLines(ReportLineSink&, long double /*salesTaxPercent*/) const {}
    virtual PrintedAmounts Amounts() const { return {}; }
};

// Reads a flag byte: only 1 is on.
bool ReadFlag(Stream& s);
