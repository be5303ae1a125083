/*
 * Picks the unit label for a measuring system's number.
 */
#include "editor/panels/UnitsText.h"

#include "drawing/model/Scale.h"

QString LengthUnitsText(int units)
{
    return units == O_Scale::Imperial ? QStringLiteral("(feet)") : QStringLiteral("(m)");
}
