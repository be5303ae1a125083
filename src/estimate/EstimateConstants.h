#pragma once
// The estimate constants: unit prices, material factors and the options a new
// estimate record starts with. One set is in force for the whole run
// (EstimateConstants::current()); records read it every time they calculate.
// Owner: the manager's constants window (TF_Values) loads it at start-up and
// changes it; every other part only reads it. Code that needs constants of
// its own for a while (a test, a tool) sets them through
// ScopedEstimateConstants.
// The constants file "VEK_Estimate.CFG" is exactly the 355-byte block of the
// 90 values in declaration order (53 six-byte reals, 37 one-byte flags).

#include "estimate/EstimateResult.h"

#include <QString>

#include <array>
#include <optional>

class Stream;

// Categories priced per plant: ground covers, shrubs, trees, stock, perennials.
struct PlantConstants {
    long double SoilPerUnit;       // cubic yards per plant
    long double MulchPerUnit;      // cubic yards per plant
    long double DeliveryPerUnit;   // dollars per plant
    long double LabourPercent;
    long double GuaranteePercent;
    bool SoilOn;
    bool MulchOn;
    bool DeliveryOn;
};

struct FlagstoneConstants {
    long double ConcretePerSqFt = 6;
    long double GranularPerSqFt = 0.04L;  // tons per square foot
    long double LabourPerSqFt = 7;
    long double EquipmentPerSqFt = 3;
    bool DeliveryOn = true;
    bool ConcreteOn = true;
    bool GranularOn = true;
    bool LabourOn = true;
    bool EquipmentOn = true;
};

struct PaverConstants {
    bool DeliveryOn = true;
    bool EquipmentOn = true;
    bool LabourOn = true;
    long double EquipmentPerSqFt = 1.4L;
    long double LabourPerSqFt = 2;
    long double DrivewayGranularPerSqFt = 0.06L;
    long double WalkwayGranularPerSqFt = 0.04L;
};

struct SlabConstants {
    bool DeliveryOn = true;
    bool EquipmentOn = true;
    bool LabourOn = true;
    bool GranularOn = true;
    long double GranularPerSqFt = 0.04L;
    long double LabourPerSqFt = 2;
    long double EquipmentPerSqFt = 1;
};

struct SodConstants {
    bool DeliveryOn = true;
    bool SoilOn = true;
    long double LabourPercent = 180;
    long double GuaranteePercent = 20;
    long double SoilPerRoll = 0.085L;  // cubic yards per roll
};

struct GeneralConstants {
    long double LabourPercent = 35;
    bool DeliveryPerItemOn = false;
};

struct PrecastConstants {
    bool GranularOn = false;
    bool EquipmentOn = true;
    bool DeliveryOn = true;
    bool LabourOn = true;
    long double EquipmentPerSqFt = 1.4L;   // per square face foot
    long double LabourPerSqFt = 11;
    long double GranularPerSqFt = 0.04L;
};

class EstimateConstants {
public:
    static constexpr int kFileSize = 355;
    static constexpr int kValueCount = 90;

    // Percent values are whole percents (7 means 7 %).
    long double MarkupDefault = 20;
    long double GstDefault = 7;
    long double SalesTaxDefault = 8;
    long double SoilCostPerYard = 19;
    long double MulchCostPerYard = 32;
    long double GranularCostPerTon = 13;
    PlantConstants T1{0.04L, 0.02L, 1.25L, 70, 35, true, false, true};
    PlantConstants T2{0.09L, 0.04L, 2.25L, 70, 35, true, false, true};
    PlantConstants T3{0.2L, 0.1L, 28, 60, 35, true, false, true};
    FlagstoneConstants T4;
    PlantConstants T5{0.2L, 0.1L, 28, 70, 35, true, false, true};
    PaverConstants T6;
    PaverConstants T7;
    SlabConstants T8;
    SodConstants T9;
    GeneralConstants T10;
    PlantConstants T12{0.04L, 0.02L, 1.25L, 70, 35, true, false, true};
    PrecastConstants T13;

    // The built-in values, each held at 6-byte precision like a value read
    // from the file.
    EstimateConstants();

    // The set in force for this run. Starts with the built-in values.
    static EstimateConstants& current();

    // The 355-byte block, field by field in file order.
    void SaveToStream(Stream& s) const;
    // Throws StreamError when fewer than 355 bytes are left; the values are
    // only replaced when the whole block was read.
    void LoadFromStream(Stream& s);

    bool operator==(const EstimateConstants& other) const;
};

// Puts `values` in force for its lifetime (the built-in values by default)
// and the constants that were in force back when it ends.
class ScopedEstimateConstants {
public:
    explicit ScopedEstimateConstants(const EstimateConstants& values = EstimateConstants());
    ~ScopedEstimateConstants();
    ScopedEstimateConstants(const ScopedEstimateConstants&) = delete;
    ScopedEstimateConstants& operator=(const ScopedEstimateConstants&) = delete;

private:
    EstimateConstants previous_;
};

// One of the 90 values: its name, its window control and where it lives.
struct ConstantField {
    const char* name;     // e.g. "T1.SoilPerUnit"
    const char* control;  // e.g. "ED_T1SoilRequired" or "CHB_T1SoilDefault"
    long double& (*real)(EstimateConstants&);  // set for numbers
    bool& (*flag)(EstimateConstants&);         // set for flags
    bool isFlag() const { return flag != nullptr; }
};

// The 90 values in file order.
const std::array<ConstantField, EstimateConstants::kValueCount>& ConstantFields();
// The field shown by the named control, or nullptr.
const ConstantField* FindConstantField(const QString& control);

// --- The constants file ---------------------------------------------------

inline constexpr const char* kConstantsFileName = "VEK_Estimate.CFG";

// The constants file in the given estimate config directory.
QString ConstantsFilePath(const QString& estimateConfigDir);

// ok, or why the file was not used or not written.
using ConstantsFileResult = EstimateResult;

// Reads the file into `into`. A missing, unreadable or short file leaves
// `into` unchanged and says why; bytes past the block are ignored.
ConstantsFileResult LoadConstantsFile(const QString& path, EstimateConstants& into);

// Writes the block atomically. Bytes an existing longer file holds past the
// block are kept. A missing file is created.
ConstantsFileResult SaveConstantsFile(const QString& path, const EstimateConstants& values);

// Writes the built-in constants when the file does not exist yet, so a new
// installation starts with a complete file. An existing file is left alone.
// False (with the reason) when the file was missing and could not be written.
ConstantsFileResult EnsureDefaultConstantsFile(const QString& path);
