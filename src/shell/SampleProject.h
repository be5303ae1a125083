#pragma once
// The sample project a new data home starts with, "Sample Garden": the plan
// of a front garden (house, lawn, beds, path, driveway and plant symbols of
// the starter clip-art), the areas the trace component measured on it and an
// estimate priced from the price list, its plants counted from the plan.
// Everything is made by the program's own objects (drawing objects, the
// trace model driven by clicks, the estimate editor's commands) and saved as
// a project, so the sample always reads as this version writes.

#include "settings/SettingsResult.h"

#include <QString>

#include <memory>

class OL_VEKFile;
class O_PlantPriceMap;

inline const QString SampleProjectName = QStringLiteral("Sample Garden");

// drawingsDir (ending with '/') followed by "Sample Garden.vek".
QString SampleProjectPath(const QString& drawingsDir);

// The plant prices of the starter clip-art items the sample plants: each
// mapped to the sample price list's plant of its kind, where the price
// database in dbDir holds that item (a site's own price list may not).
O_PlantPriceMap SamplePlantPrices(const QString& dbDir);

// Writes SamplePlantPrices into plantPricesFile unless that file exists
// already (the practice's own choices are never replaced) or there is
// nothing to map. ok when nothing needed writing or the file was written;
// else the program's message.
SettingsResult EnsureSamplePlantPrices(const QString& plantPricesFile, const QString& dbDir);

// The sample project in memory, without a file name. Its estimate is
// priced from the price database in dbDir with the estimate constants in
// force; its plant records are the plan's counts of the symbols `prices`
// maps, as "From Plan" makes them. nullptr, with *error set, when the price
// database cannot be read.
std::unique_ptr<OL_VEKFile> BuildSampleProject(const QString& dbDir, const O_PlantPriceMap& prices,
                                               QString* error = nullptr);

// Writes the sample project into drawingsDir unless a file of its name is
// there already; the constants of constantsFile (the built-in values when it
// cannot be read) price its estimate, the plant price map of
// plantPricesFile (none when it is missing) prices its plants. ok when the
// file is in place; else the program's message.
SettingsResult EnsureSampleProject(const QString& drawingsDir, const QString& dbDir, const QString& constantsFile,
                                   const QString& plantPricesFile);
