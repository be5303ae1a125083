#pragma once
// The plant categories priced per plant: ground covers, shrubs, trees (with
// three price breaks) and perennials (one price). They share the 132-byte
// plant block; ground covers and perennials store the key block before it.

#include "estimate/EDataType.h"
#include "estimate/EstimateConstants.h"

// The part the four plant classes share.
class O_EDataPlant : public O_EDataType {
public:
    static constexpr int kPlantBlockSize = 132;
    static constexpr int kItemMax = 100;

    // Working values.
    long double TaxableAmount = 0;  // quantity x unit price
    long double SubTotal = 0;       // taxable amount with sales tax
    long double DeliveryTotal = 0;
    long double LabourTotal = 0;
    long double GuaranteeTotal = 0;
    QString DbItem;                 // item of the price row

    // Stored.
    QString Item;
    int32_t Quantity = 0;
    bool SoilOn = false;
    bool MulchOn = false;
    bool DeliveryOn = false;
    long double LabourPercent = 0;     // of the subtotal
    long double GuaranteePercent = 0;  // of the subtotal

    // The unit price the record prices its quantity at.
    virtual long double UnitPrice() const = 0;

    void Calculate(long double salesTaxPercent) override;
    QString ItemText() const override;
    void SaveToStream(Stream& s) const override;
    void LoadFromStream(Stream& s) override;
    int StoredSize() const override;
    void ApplyDefaults() override;
    void UpdateLookupKey() override { SetLookupKey(Item, {}, 1); }

protected:
    void PrintLines(ReportLineSink& report, long double salesTaxPercent) const override;
    PrintedAmounts Amounts() const override;
    O_EDataPlant(uint8_t code, PlantConstants EstimateConstants::*group, bool keyBlock);

    const PlantConstants& Constants() const { return EstimateConstants::current().*group_; }
    // The record's line in section 2.
    virtual QString RecordLine() const;

private:
    PlantConstants EstimateConstants::*group_;
    bool keyBlock_;
};

// Ground covers, shrubs and trees: the unit price depends on the quantity.
class O_EDataPricedPlant : public O_EDataPlant {
public:
    long double PriceA = 0;  // small quantities
    long double PriceB = 0;  // middle quantities
    long double PriceC = 0;  // large quantities (and any quantity below 1)

    // PriceA for 1 to lastA, PriceB for lastA + 1 to lastB, PriceC otherwise.
    long double UnitPrice() const override;
    void ReadRow(const RowSource& row) override;

protected:
    O_EDataPricedPlant(uint8_t code, PlantConstants EstimateConstants::*group, bool keyBlock,
                       int lastA, int lastB);

private:
    int lastA_;
    int lastB_;
};

class O_EDataType1 : public O_EDataPricedPlant {
public:
    O_EDataType1();
};

class O_EDataType2 : public O_EDataPricedPlant {
public:
    O_EDataType2();
};

class O_EDataType3 : public O_EDataPricedPlant {
public:
    O_EDataType3();
};

// Perennials: one unit price and the plant details the editor shows.
class O_EDataType12 : public O_EDataPlant {
public:
    O_EDataType12();

    long double Cost = 0;
    QString Info;      // up to 255 characters
    QString Colour;    // up to 50
    QString Bloom;     // up to 50
    QString SunShade;  // up to 50
    QString Height;    // up to 20

    long double UnitPrice() const override { return Cost; }
    void ReadRow(const RowSource& row) override;

protected:
    QString RecordLine() const override;
};
