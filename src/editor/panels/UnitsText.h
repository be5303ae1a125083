#pragma once
// The unit shown beside the length boxes of the option panels.

#include <QString>

// "(feet)" for imperial (1), "(m)" for metric and any other value.
QString LengthUnitsText(int units);
