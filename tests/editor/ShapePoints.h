#pragma once
// The points a line, rectangle, ellipse or circle stores, as one list of
// numbers (X1, Y1, X2, Y2, or the centre and the rim point); empty for
// other objects. For the tests of reshaping by handles.

#include "drawing/items/Lines.h"
#include "drawing/items/Shapes.h"

#include <vector>

namespace editortest {

inline std::vector<int> shapePoints(const OL_DrawItem* item)
{
    if (const auto* l = dynamic_cast<const OL_Line*>(item))
        return {l->X1, l->Y1, l->X2, l->Y2};
    if (const auto* b = dynamic_cast<const OL_BoxShape*>(item))
        return {b->X1, b->Y1, b->X2, b->Y2};
    if (const auto* c = dynamic_cast<const OL_Circle*>(item))
        return {c->CentreX, c->CentreY, c->RimX, c->RimY};
    return {};
}

} // namespace editortest
