#include "editor/ToolSetup.h"

#include "drawing/items/Curve.h"
#include "drawing/items/Dots.h"
#include "drawing/items/Erase.h"
#include "drawing/items/Fill.h"
#include "drawing/items/Lines.h"
#include "drawing/items/Measure.h"
#include "drawing/items/Shapes.h"
#include "drawing/model/NumberText.h"
#include "drawing/model/Scale.h"
#include "editor/ToolOptions.h"

#include <algorithm>

namespace {

// A length typed in the panel (metres or feet, as the system says).
long double PanelLength(const QString& text) { return ParseReal(text); }

uint8_t flag(bool on) { return on ? 1 : 0; }

// Both fill tools: the clear-area flag and the visible part of the plan as
// the limit; the pattern tool adds its image, its scale and the mapping.
void SetUpFill(ToolCode tool, OL_Fill& fill, const ToolOptions& o)
{
    fill.ClearArea = flag(o.ClearArea);
    fill.LimitToRect = flag(!o.FillLimit.isEmpty());
    if (!o.FillLimit.isEmpty()) {
        fill.LimitLeft = o.FillLimit.x();
        fill.LimitTop = o.FillLimit.y();
        fill.LimitRight = o.FillLimit.x() + o.FillLimit.width();
        fill.LimitBottom = o.FillLimit.y() + o.FillLimit.height();
    }
    const bool pattern = tool == ToolCode::Pattern;
    fill.MapColour = flag(pattern && o.MapColourToPattern);
    fill.PatternIndex = pattern && o.WorkImageIndex >= 0 ? o.WorkImageIndex : -1;
    // 100 percent is the image's own size: no scaling at all.
    fill.ScalePattern = flag(pattern && o.PatternSize != 100);
    if (fill.ScalePattern == 1)
        fill.PatternSize = std::clamp(o.PatternSize, int(OL_Fill::MinPatternSize), int(OL_Fill::MaxPatternSize));
}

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
    } else if (auto* fill = dynamic_cast<OL_Fill*>(&item)) {
        SetUpFill(tool, *fill, o);
    } else if (dynamic_cast<OL_Measure*>(&item)) {
        // Always two points in a row; its marks are read at the end.
    } else if (auto* curve = dynamic_cast<OL_Curve*>(&item)) {
        curve->InitialCount = std::clamp(o.ControlPoints, 2, 9);
        curve->InitialHorizontal = flag(o.CurveHorizontal);
        curve->PreviewSteps = OL_Curve::PlacementSteps;
    } else if (auto* spray = dynamic_cast<OL_Spray*>(&item)) {
        spray->SpraySize = o.SpraySize;
        spray->Density = o.SprayFlowRate;
    } else if (dynamic_cast<OL_Zoom*>(&item)) {
        // The magnifier records its pixels; no brush values.
    } else if (auto* blend = dynamic_cast<OL_Blend*>(&item)) {
        blend->BlendSize = o.BlendSize;
        blend->Density = o.BlendScatter;
        blend->IncludeCurrent = flag(o.BlendCurrentColour);
        blend->IncludeBlack = flag(o.BlendBlack);
        blend->IncludeWhite = flag(o.BlendWhite);
    } else if (auto* erase = dynamic_cast<OL_Erase*>(&item)) {
        // The colour eraser takes its colour from the plan at the press.
        erase->EraseSize = o.EraseSize;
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
    // A measure without end marks is drawn but not kept.
    else if (auto* measure = dynamic_cast<OL_Measure*>(&item))
        measure->ShowMarks = flag(o.MarkEndPoints);
}

void GiveSquareCursor(OL_DrawItem& item, SquareCursor* cursor)
{
    if (auto* spray = dynamic_cast<OL_Spray*>(&item))
        spray->Cursor = cursor;
    else if (dynamic_cast<OL_Zoom*>(&item))
        return;  // the magnifier window is its cursor
    else if (auto* blend = dynamic_cast<OL_Blend*>(&item))
        blend->Cursor = cursor;
    else if (auto* erase = dynamic_cast<OL_Erase*>(&item))
        erase->Cursor = cursor;
}
