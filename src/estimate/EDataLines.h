#pragma once
// The categories of typed-in lines, without a price table: stock plants (six
// lines), general items (six lines, a note and a delivery charge) and site
// preparation (ten equipment and ten material lines).

#include "estimate/EDataType.h"

#include <array>

// Stock / inventory / specimen plants.
class O_EDataType5 : public O_EDataType {
public:
    static constexpr int kLines = 6;
    static constexpr int kLineSize = 136;

    struct StockLine {
        QString Item;  // up to 100 characters
        int32_t Quantity = 0;
        QString Size;  // up to 20; kept, not printed
        long double Price = 0;
    };

    O_EDataType5();

    // Stored.
    std::array<StockLine, kLines> Lines;
    bool SoilOn = false;
    bool MulchOn = false;
    bool DeliveryOn = false;
    long double LabourPercent = 0;
    long double GuaranteePercent = 0;

    // Working values.
    std::array<long double, kLines> LineAmount{};
    int64_t TotalQuantity = 0;
    long double SubTotal = 0;
    long double DeliveryTotal = 0;
    long double LabourTotal = 0;
    long double GuaranteeTotal = 0;

    void Calculate(long double salesTaxPercent) override;
    QString ItemText() const override;
    void SaveToStream(Stream& s) const override;
    void LoadFromStream(Stream& s) override;
    int StoredSize() const override { return 840; }
    void ApplyDefaults() override;

protected:
    void PrintLines(ReportLineSink& report, long double salesTaxPercent) const override;
    PrintedAmounts Amounts() const override;
};

// General items.
class O_EDataType10 : public O_EDataType {
public:
    static constexpr int kLines = 6;

    struct GeneralLine {
        QString Item;  // up to 100 characters
        int32_t Quantity = 0;
        long double Cost = 0;
    };

    O_EDataType10();

    // Stored.
    std::array<GeneralLine, kLines> Lines;
    QString Note;                  // up to 100; printed before the lines
    bool DeliveryPerItem = false;  // the charge is per item, not once
    long double DeliveryCharge = 0;
    long double LabourPercent = 0;

    // Working values.
    std::array<long double, kLines> LineAmount{};
    int64_t TotalQuantity = 0;
    long double SubTotal = 0;
    long double DeliveryTotal = 0;
    long double LabourTotal = 0;

    void Calculate(long double salesTaxPercent) override;
    QString ItemText() const override;
    void SaveToStream(Stream& s) const override;
    void LoadFromStream(Stream& s) override;
    int StoredSize() const override { return 936; }
    void ApplyDefaults() override;

protected:
    void PrintLines(ReportLineSink& report, long double salesTaxPercent) const override;
    PrintedAmounts Amounts() const override;
};

// Site preparation: equipment by the hour (no sales tax) and materials.
class O_EDataType11 : public O_EDataType {
public:
    static constexpr int kLines = 10;

    struct EquipmentLine {
        QString EquipmentName;  // up to 100 characters
        long double Hours = 0;
        long double Rate = 0;
    };
    struct MaterialLine {
        QString MaterialDescription;  // up to 100 characters
        int32_t Quantity = 0;
        long double MaterialCost = 0;
    };

    O_EDataType11();

    // Stored.
    std::array<EquipmentLine, kLines> Equipment;
    std::array<MaterialLine, kLines> Materials;

    // Working values.
    std::array<long double, kLines> EquipmentAmount{};
    std::array<long double, kLines> MaterialAmount{};
    long double TotalHours = 0;
    long double EquipmentTotal = 0;
    long double MaterialTotal = 0;

    void Calculate(long double salesTaxPercent) override;
    QString ItemText() const override;
    void SaveToStream(Stream& s) const override;
    void LoadFromStream(Stream& s) override;
    int StoredSize() const override { return 2308; }
    void ApplyDefaults() override;

protected:
    void PrintLines(ReportLineSink& report, long double salesTaxPercent) const override;
    PrintedAmounts Amounts() const override;
};
