#pragma once
// The sample project a new data home starts with, "Sample Garden": the plan
// of a front garden (house, lawn, beds, path, driveway and plant symbols),
// the areas the trace component measured on it and an estimate priced from
// the price list. Everything is made by the program's own objects (drawing
// objects, the trace model driven by clicks, the estimate editor's
// commands) and saved as a project, so the sample always reads as this
// version writes.

#include "settings/SettingsResult.h"

#include <QString>

#include <memory>

class OL_VEKFile;

inline const QString SampleProjectName = QStringLiteral("Sample Garden");

// drawingsDir (ending with '/') followed by "Sample Garden.vek".
QString SampleProjectPath(const QString& drawingsDir);

// The sample project in memory, without a file name. Its estimate is
// priced from the price database in dbDir with the estimate constants in
// force. nullptr, with *error set, when the price database cannot be read.
std::unique_ptr<OL_VEKFile> BuildSampleProject(const QString& dbDir, QString* error = nullptr);

// Writes the sample project into drawingsDir unless a file of its name is
// there already; the constants of constantsFile (the built-in values when it
// cannot be read) price its estimate. ok when the file is in place; else the
// program's message.
SettingsResult EnsureSampleProject(const QString& drawingsDir, const QString& dbDir, const QString& constantsFile);
