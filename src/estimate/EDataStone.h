#pragma once
// Stone surfaces priced from their size: flagstones by the square foot (with
// concrete and setting materials) and decorative slabs by the piece.

#include "estimate/EDataType.h"

// Flagstones, dimensional and 5-point random.
class O_EDataType4 : public O_EDataType {
public:
    static constexpr long double kTonsPerSqFt = 0.028571428571428571L;  // one ton per 35 sq ft
    // Fixed unit prices of the setting materials, dollars.
    static constexpr long double kPortlandPrice = 8.0L;
    static constexpr long double kSealbondPrice = 8.0L;
    static constexpr long double kBrickSandPrice = 12.0L;
    static constexpr long double kLatexSealerPrice = 50.0L;

    O_EDataType4();

    // Stored.
    QString Item;              // style / material, up to 100 characters
    long double TraceArea = 0; // square feet taken from the trace
    long double Area = 0;      // square feet priced
    bool DeliveryOn = false;
    bool ConcreteOn = false;
    bool GranularOn = false;
    bool LabourOn = false;
    bool EquipmentOn = false;
    int32_t PortlandCount = 0;
    int32_t SealbondCount = 0;
    int32_t BrickSandCount = 0;
    int32_t LatexSealerCount = 0;

    // From the price row.
    QString DbItem;
    long double Cost = 0;          // per square foot
    long double DeliveryCost = 0;  // per square foot

    // Working values.
    long double Tons = 0;
    long double SubTotal = 0;
    long double MaterialAndDelivery = 0;
    long double DeliveryTotal = 0;
    long double ConcreteTotal = 0;
    long double EquipmentTotal = 0;
    long double LabourTotal = 0;
    long double PortlandTotal = 0;
    long double SealbondTotal = 0;
    long double BrickSandTotal = 0;
    long double LatexSealerTotal = 0;
    long double MiscTotal = 0;

    void Calculate(long double salesTaxPercent) override;
    QString ItemText() const override;
    void SaveToStream(Stream& s) const override;
    void LoadFromStream(Stream& s) override;
    int StoredSize() const override { return 144; }
    void ApplyDefaults() override;
    void ReadRow(const RowSource& row) override;
    void UpdateLookupKey() override { SetLookupKey(Item, {}, 1); }

    // The area proposed for a traced area: rounded up to a whole square foot.
    static long double ProposedArea(long double traceArea);

protected:
    void PrintLines(ReportLineSink& report, long double salesTaxPercent) const override;
    PrintedAmounts Amounts() const override;
};

// Decorative slabs.
class O_EDataType8 : public O_EDataType {
public:
    O_EDataType8();

    // Stored.
    QString Item;               // material / colour, up to 100 characters
    long double TraceArea = 0;  // square feet taken from the trace
    int32_t Quantity = 0;       // pieces
    bool DeliveryOn = false;
    bool EquipmentOn = false;
    bool LabourOn = false;
    bool GranularOn = false;

    // From the price row.
    QString DbItem;
    long double AreaPer = 0;       // square feet per piece
    long double Cost = 0;          // per piece
    long double DeliveryCost = 0;  // per piece

    // Working values.
    long double Area = 0;
    long double MaterialTotal = 0;  // taxed material plus delivery
    long double DeliveryTotal = 0;
    long double EquipmentTotal = 0;
    long double LabourTotal = 0;

    void Calculate(long double salesTaxPercent) override;
    QString ItemText() const override;
    void SaveToStream(Stream& s) const override;
    void LoadFromStream(Stream& s) override;
    int StoredSize() const override { return 124; }
    void ApplyDefaults() override;
    void ReadRow(const RowSource& row) override;
    void UpdateLookupKey() override { SetLookupKey(Item, {}, 1); }

    // Pieces that cover traceArea (a started piece counts); 0 when the area
    // per piece is unknown (0 or less) or the area is not positive.
    int32_t ProposedPieces(long double traceArea) const;

protected:
    void PrintLines(ReportLineSink& report, long double salesTaxPercent) const override;
    PrintedAmounts Amounts() const override;
};
