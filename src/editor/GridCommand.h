#pragma once
// The texts of the "Grid" command: its dialog's units label and interval
// box, and the name a grid that follows the scale shows in the object list.

#include <QString>
#include <cstdint>

// "(Meters)" for a metric scale, "(Feet)" for an imperial one.
QString GridUnitsText(uint8_t units);
// The interval box after the user changed it: a value below 0 empties it.
QString GridIntervalAfterEdit(const QString& text);
// The interval text followed by " m" (metric) or " '" (imperial), at most
// 100 characters.
QString GridItemName(const QString& interval, uint8_t units);
