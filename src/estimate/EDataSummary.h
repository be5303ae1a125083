#pragma once
// The estimate's miscellaneous materials: the soil, mulch and granular base
// all its records need, plus what the user adds, at the constants' prices.
// One per estimate, never among the category records.

#include "estimate/EDataType.h"
#include "estimate/LooseVolumes.h"

#include <array>

class O_EDataTypeSummary : public O_EDataType {
public:
    O_EDataTypeSummary();

    // Stored.
    long double MulchAdditional = 0;     // cubic yards
    long double SoilAdditional = 0;      // cubic yards
    long double GranularAdditional = 0;  // tons

    // Working values. Before Calculate the estimate puts the sums of its
    // records' soil, mulch and granular into SoilYards, MulchYards and
    // GranularTons.
    long double SoilAmount = 0;
    long double MulchAmount = 0;
    long double GranularAmount = 0;
    long double SoilTotal = 0;
    long double MulchTotal = 0;
    long double GranularTotal = 0;

    // Working values of the page's volume take-off, never stored: the area
    // each material covers (square feet) and the practice's depth and waste
    // for it. The amount they give is proposed as the additional quantity.
    std::array<long double, kLooseMaterials> CoverArea{};
    std::array<LooseSpread, kLooseMaterials> CoverSpread{};
    long double GranularTonsPerCubicYard = 0;
    // The practice's figures into the working values, and back.
    void TakeVolumeSettings(const O_LooseVolumeSettings& settings);
    void GiveVolumeSettings(O_LooseVolumeSettings& settings) const;
    QString CoverFormula(LooseMaterial material) const;

    // No sales tax; the actual total is always the computed one.
    void Calculate(long double salesTaxPercent) override;
    void SaveToStream(Stream& s) const override;
    void LoadFromStream(Stream& s) override;
    int StoredSize() const override { return 24; }
    void ApplyDefaults() override;

protected:
    void PrintLines(ReportLineSink& report, long double salesTaxPercent) const override;
    PrintedAmounts Amounts() const override;
};
