/*
 * Copies one in-bounds plan pixel and its position into public fields.
 */
#include "editor/Pick.h"

bool O_Pick::SampleAt(int x, int y)
{
    if (x < 0 || y < 0 || x >= plan_.width() || y >= plan_.height())
        return false;
    X = x;
    Y = y;
    PickedColour = plan_.pixel(x, y);
    return true;
}
