#include "editor/ToolSetup.h"

#include "drawing/items/Lines.h"
#include "drawing/items/Shapes.h"
#include "drawing/model/NumberText.h"
#include "drawing/model/Scale.h"
#include "editor/ToolOptions.h"

namespace {

// A length typed in the panel (metres or feet, as the system says).
long double PanelLength(const QString& text) { return ParseReal(text); }

} // namespace

void SetUpNewObject(ToolCode tool, OL_DrawItem& item, const ToolOptions& o, const O_Scale& scale)
{
    if (auto* par = dynamic_cast<OL_ParallelLine*>(&item)) {
        const int pixels = scale.LengthToPixels(scale.units(), PanelLength(o.ParallelDistance));
        par->Offset = o.ParallelNegative ? -pixels : pixels;
    } else if (auto* circle = dynamic_cast<OL_Circle*>(&item)) {
        circle->ShowCentre = o.CircleCentre ? 1 : 0;
        circle->Filled = o.CircleSolid ? 1 : 0;
    } else if (auto* arc = dynamic_cast<OL_Arc*>(&item)) {
        arc->ShowCentre = o.ArcCentre ? 1 : 0;
        arc->FixedRadius = o.ArcFixedRadius ? 1 : 0;
        arc->Direction = o.ArcDirection == 1 ? 1 : 0;
    } else if (tool != ToolCode::Border) {
        if (auto* box = dynamic_cast<OL_BoxShape*>(&item))
            box->Filled = (tool == ToolCode::Ellipse ? o.EllipseSolid : o.RectangleSolid) ? 1 : 0;
    }
}

void PlaceAfterStart(ToolCode tool, OL_DrawItem& item, Bitmap& bitmap, const ToolOptions& o)
{
    if (tool != ToolCode::FixedLine)
        return;
    if (auto* plot = dynamic_cast<OL_Plot*>(&item))
        plot->PlotTo(bitmap, o.FixedAngle, PanelLength(o.FixedLength));
}

void SetUpBeforeFinish(ToolCode tool, OL_DrawItem& item, const ToolOptions& o)
{
    (void)tool;
    // The centre mark may have been switched while the shape was drawn.
    if (auto* circle = dynamic_cast<OL_Circle*>(&item))
        circle->ShowCentre = o.CircleCentre ? 1 : 0;
    else if (auto* arc = dynamic_cast<OL_Arc*>(&item))
        arc->ShowCentre = o.ArcCentre ? 1 : 0;
}
