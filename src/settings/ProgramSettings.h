#pragma once
// Installation values the fixed-layout settings files have no room for,
// kept in "Setup/Hortiplan.ini" of the data home. The setters write the file
// at once; a failure comes back as the program's message.

#include "settings/SettingsResult.h"

#include <QString>

namespace programsettings {

// The path of the ini file.
QString iniPath();

// The owner (practice) name shown in captions and stored in project files;
// empty by default.
QString ownerName();
SettingsResult setOwnerName(const QString& name);

// The diagnostic trace of drawing streams ("Trace.txt"): off by default.
bool drawingTraceOn();
SettingsResult setDrawingTraceOn(bool on);

// Its detail level, 0 to 4 (0 by default; a stored value out of range
// reads as 0).
constexpr int MaxDrawingTraceLevel = 4;
int drawingTraceLevel();
SettingsResult setDrawingTraceLevel(int level);

// Whether a project file has been opened on this data home (the manager
// offers the sample project until one has); off for a new data home.
bool projectOpenedOnce();
SettingsResult setProjectOpenedOnce();

} // namespace programsettings
