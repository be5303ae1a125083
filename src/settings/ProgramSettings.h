#pragma once
// Installation values the fixed-layout settings files have no room for,
// kept in "Setup/Hortiplan.ini" of the data home. The setters write the file
// at once and show a failure to the user (result false).

#include <QString>

namespace programsettings {

// The path of the ini file.
QString iniPath();

// The owner (practice) name shown in captions and stored in project files;
// empty by default.
QString ownerName();
bool setOwnerName(const QString& name);

// The diagnostic trace of drawing streams ("Trace.txt"): off by default.
bool drawingTraceOn();
bool setDrawingTraceOn(bool on);

// Its detail level, 0 to 4 (0 by default; a stored value out of range
// reads as 0).
constexpr int MaxDrawingTraceLevel = 4;
int drawingTraceLevel();
bool setDrawingTraceLevel(int level);

} // namespace programsettings
