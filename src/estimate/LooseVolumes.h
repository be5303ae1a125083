#pragma once
// The loose materials the estimate prices by volume: soil and mulch by the
// cubic yard, granular base by the ton (the miscellaneous page). A measured
// area in square feet, spread at a depth in inches with a waste allowance,
// gives the amount:
//
//   cubic yards = area x depth / 12 / 27 x (1 + waste / 100)
//   tons        = cubic yards x tons per cubic yard (granular base)
//
// The depth and waste of each material, and the weight of a cubic yard of
// granular base, are the practice's figures: the estimate stream has no room
// for them, so they live in the [LooseVolumes] group of "Setup/Hortiplan.ini"
// and serve every project. The amount itself goes into the estimate's own
// additional soil, mulch or granular quantity.

#include "platform/SaveFile.h"

#include <QString>

#include <array>

enum class LooseMaterial { Soil = 0, Mulch = 1, Granular = 2 };
constexpr int kLooseMaterials = 3;

struct LooseSpread {
    long double depthInches = 0;
    long double wastePercent = 0;
    bool operator==(const LooseSpread&) const = default;
};

class O_LooseVolumeSettings {
public:
    static constexpr long double kMaxDepthInches = 120;
    static constexpr long double kMaxWastePercent = 100;
    static constexpr long double kMaxTonsPerCubicYard = 5;
    static constexpr long double kDefaultTonsPerCubicYard = 1.4L;
    // Soil 6 in, mulch 3 in, granular base 4 in; 10 % waste each.
    static LooseSpread DefaultSpread(LooseMaterial material);

    // The figures kept in the ini file (the data home's unless another is
    // named); a missing, damaged or out-of-range value reads as its default.
    static O_LooseVolumeSettings Read(const QString& iniPath = QString());
    // Writes the figures into the ini file, keeping its other groups; the
    // program's message when they were not saved.
    SaveResult Write(const QString& iniPath = QString()) const;

    LooseSpread spread(LooseMaterial material) const { return spreads_[size_t(material)]; }
    // Values out of range are held at their limits.
    void setSpread(LooseMaterial material, LooseSpread spread);
    long double tonsPerCubicYard() const { return tonsPerCubicYard_; }
    void setTonsPerCubicYard(long double tons);

    bool operator==(const O_LooseVolumeSettings&) const = default;

private:
    O_LooseVolumeSettings();
    std::array<LooseSpread, kLooseMaterials> spreads_;
    long double tonsPerCubicYard_ = kDefaultTonsPerCubicYard;
};

// Cubic yards of material over `squareFeet` at `depthInches` with the waste
// allowance; 0 for an area, depth or factor that is not positive.
long double LooseCubicYards(long double squareFeet, LooseSpread spread);
// The amount the estimate prices: cubic yards for soil and mulch, tons for
// granular base.
long double LooseAmount(LooseMaterial material, long double squareFeet, LooseSpread spread,
                        long double tonsPerCubicYard);
// How the amount was worked out, as the page shows it, e.g.
// "538.20 sq ft x 3.00 in x (1 + 10.00 %) = 5.48 cubic yards"; granular adds
// " x 1.40 tons = 7.67 tons". Empty while there is no area.
QString LooseFormula(LooseMaterial material, long double squareFeet, LooseSpread spread, long double tonsPerCubicYard);
