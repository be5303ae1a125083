#pragma once
// Sod and seed: sod is priced per roll, seed per square foot, as the price
// row's item type says.

#include "estimate/EDataType.h"

class O_EDataType9 : public O_EDataType {
public:
    enum ItemTypes { PerRoll = 1, PerSquareFoot = 2 };
    static constexpr long double kRollsPerSqFt = 0.116L;

    O_EDataType9();

    // Stored.
    QString Item;  // material, up to 100 characters
    bool DeliveryOn = false;
    bool SoilOn = false;
    long double Area = 0;  // square feet
    int32_t Rolls = 0;
    long double LabourPercent = 0;     // of material plus delivery
    long double GuaranteePercent = 0;  // of material plus delivery

    // From the price row.
    QString DbItem;
    long double Cost = 0;          // per roll or per square foot
    long double DeliveryCost = 0;  // per roll or per square foot
    int32_t ItemType = 0;          // 1 per roll, 2 per square foot

    // Working values.
    long double MaterialTotal = 0;  // taxed material plus delivery
    long double DeliveryTotal = 0;
    long double LabourTotal = 0;
    long double GuaranteeTotal = 0;

    // What the record is priced by: the rolls, the area, or nothing for an
    // item type that is neither.
    long double PricedQuantity() const;
    // "rolls", "square feet", or empty for an unknown item type.
    QString UnitText() const;

    void Calculate(long double salesTaxPercent) override;
    QString ItemText() const override;
    void SaveToStream(Stream& s) const override;
    void LoadFromStream(Stream& s) override;
    int StoredSize() const override { return 136; }
    void ApplyDefaults() override;
    void ReadRow(const RowSource& row) override;
    void UpdateLookupKey() override { SetLookupKey(Item, {}, 1); }

    // Rolls proposed for an area in square feet: always one more than the
    // whole number of rolls the area needs.
    static int32_t ProposedRolls(long double area);

protected:
    void PrintLines(ReportLineSink& report, long double salesTaxPercent) const override;
    PrintedAmounts Amounts() const override;
};
