#pragma once
// The installed data a new data home is made from: share/hortiplan/ beside
// the program's bin/ folder, laid out as a data home (help/, Setup/,
// EstimateDB/, ...). A site may put its own price list or help texts there;
// every new data home then starts with them.

#include "settings/SettingsResult.h"

#include <QString>

// programDir/../share/hortiplan/ (ending with '/') when that folder exists,
// else empty: a program run from its build folder makes its defaults itself.
QString InstalledDataDir(const QString& programDir);

// Copies every file below seedDir to the same place below root, creating
// folders as needed. A file that already exists in root is never replaced,
// and no half-copied file is left behind. ok when everything was copied; the
// messages name each file that could not be.
SettingsResult SeedDataHome(const QString& seedDir, const QString& root);
