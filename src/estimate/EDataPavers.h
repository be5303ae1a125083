#pragma once
// Pavers and precast: a vendor's product priced by the area of the pieces
// laid (bundles, sections, caps ...). Each piece kind has a count (stored)
// and an area per piece (from the price row); the record prices the sum of
// the piece areas.

#include "estimate/EDataType.h"
#include "estimate/EstimateConstants.h"

#include <array>
#include <initializer_list>
#include <vector>

class O_EDataPaver : public O_EDataType {
public:
    static constexpr int kMaxKinds = 7;
    static constexpr int kTextMax = 100;

    struct PieceKind {
        const char* label;   // in the report line
        const char* column;  // area per piece in the price row
    };

    // Stored.
    QString Company;            // vendor, up to 100 characters
    QString Item;               // product, up to 100 characters
    long double TraceArea = 0;  // from the trace; the editor proposes counts from it
    std::array<int32_t, kMaxKinds> Count{};  // pieces of each kind
    bool DeliveryOn = false;
    bool EquipmentOn = false;
    bool LabourOn = false;

    // From the price row.
    QString DbItem;
    QString DbCompany;
    long double Cost = 0;          // per square foot
    long double DeliveryCost = 0;  // per square foot
    std::array<long double, kMaxKinds> AreaPerPiece{};  // square feet per piece

    // Working values.
    std::array<long double, kMaxKinds> PieceArea{};  // area per piece x count
    long double TotalArea = 0;
    long double MaterialTotal = 0;  // taxed material plus delivery
    long double DeliveryTotal = 0;
    long double EquipmentTotal = 0;
    long double LabourTotal = 0;

    int PieceKinds() const { return int(kinds_.size()); }
    const char* PieceLabel(int kind) const { return kinds_[kind].label; }

    void ReadRow(const RowSource& row) override;
    void UpdateLookupKey() override { SetLookupKey(Company, Item, 2); }
    QString ItemText() const override { return Company.isEmpty() ? Item : Company + " / " + Item; }

protected:
    O_EDataPaver(uint8_t code, std::initializer_list<PieceKind> kinds, const char* deliveryColumn);

    // Piece areas and their total.
    void CalculateArea();
    // Section 2: one line per piece kind in use, with its material amount.
    void PrintPieceLines(ReportLineSink& report, long double salesTaxPercent,
                         const QString& itemText) const;
    void SaveCounts(Stream& s) const;
    void LoadCounts(Stream& s);

private:
    std::vector<PieceKind> kinds_;
    const char* deliveryColumn_;
};

// Dual- and multi-component pavers: granular base for a driveway or a walkway.
class O_EDataComponentPaver : public O_EDataPaver {
public:
    bool DrivewayGranularOn = false;
    bool WalkwayGranularOn = false;

    void Calculate(long double salesTaxPercent) override;
    void SaveToStream(Stream& s) const override;
    void LoadFromStream(Stream& s) override;
    int StoredSize() const override { return 220 + 4 * PieceKinds(); }
    void ApplyDefaults() override;

protected:
    void PrintLines(ReportLineSink& report, long double salesTaxPercent) const override;
    PrintedAmounts Amounts() const override;
    O_EDataComponentPaver(uint8_t code, PaverConstants EstimateConstants::*group,
                          std::initializer_list<PieceKind> kinds);
    const PaverConstants& Constants() const { return EstimateConstants::current().*group_; }

private:
    PaverConstants EstimateConstants::*group_;
};

// Pavers, dual component: bundles and sections.
class O_EDataType6 : public O_EDataComponentPaver {
public:
    enum Kind { Bundles, Sections };

    O_EDataType6();

    int32_t& BundleCount() { return Count[Bundles]; }
    int32_t& SectionCount() { return Count[Sections]; }
    long double& AreaPerBundle() { return AreaPerPiece[Bundles]; }
    long double& AreaPerSection() { return AreaPerPiece[Sections]; }
    long double BundleArea() const { return PieceArea[Bundles]; }
    long double SectionArea() const { return PieceArea[Sections]; }

    struct Proposal {
        int32_t bundles = 0;
        int32_t sections = 0;
    };
    // Whole bundles for traceArea, the rest in sections (a started section
    // counts; without sections a started bundle counts). A piece size of 0 or
    // less is unknown and never divides.
    Proposal ProposedCounts(long double traceArea) const;
};

// Pavers, multi component: seven piece kinds.
class O_EDataType7 : public O_EDataComponentPaver {
public:
    enum Kind {
        SquareBundles,
        SquareSections,
        RectangleBundles,
        RectangleSections,
        LargeBundles,
        LargeSections,
        CircleBundles,
    };

    O_EDataType7();

    int32_t& SquareBundleCount() { return Count[SquareBundles]; }
    int32_t& SquareSectionCount() { return Count[SquareSections]; }
    int32_t& RectangleBundleCount() { return Count[RectangleBundles]; }
    int32_t& RectangleSectionCount() { return Count[RectangleSections]; }
    int32_t& LargeBundleCount() { return Count[LargeBundles]; }
    int32_t& LargeSectionCount() { return Count[LargeSections]; }
    int32_t& CircleBundleCount() { return Count[CircleBundles]; }
};

// Precast walls: six piece kinds; the face area and height serve the editor.
class O_EDataType13 : public O_EDataPaver {
public:
    enum Kind { StraightBundles, StraightDoubles, TaperBundles, TaperDoubles, Corners, Caps };

    O_EDataType13();

    // Stored, besides the common part.
    long double Area = 0;    // square face feet
    long double Height = 0;
    bool GranularOn = false;

    int32_t& StraightBundleCount() { return Count[StraightBundles]; }
    int32_t& StraightDoubleCount() { return Count[StraightDoubles]; }
    int32_t& TaperBundleCount() { return Count[TaperBundles]; }
    int32_t& TaperDoubleCount() { return Count[TaperDoubles]; }
    int32_t& CornerCount() { return Count[Corners]; }
    int32_t& CapCount() { return Count[Caps]; }

    void Calculate(long double salesTaxPercent) override;
    void SaveToStream(Stream& s) const override;
    void LoadFromStream(Stream& s) override;
    int StoredSize() const override { return 256; }
    void ApplyDefaults() override;

    // The face area for a length in feet and a height.
    static long double ProposedArea(long double length, long double height);

protected:
    void PrintLines(ReportLineSink& report, long double salesTaxPercent) const override;
    PrintedAmounts Amounts() const override;
};
