/*
 * Holds the table of tools, and the steps that copy panel values from ToolOptions into the objects
 * the tools make. Each family's steps are functions without captures in a FamilySteps constant,
 * and a tool's entry points at that constant. FindTool hands out the entry, through which the
 * functions of ToolSetup reach the steps. The constants keep no state between objects, so two
 * tools can share one, as both erasers do.
 */
#include "editor/ToolTable.h"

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
#include "editor/ToolSetup.h"

#include <algorithm>

namespace {

// --- the panel values of each family ----------------------------------------

// A length typed in the panel (metres or feet, as the system says).
long double PanelLength(const QString& text) { return ParseReal(text); }

// The objects hold their switches as numbers; this yields exactly 0 or 1, which the test of
// ScalePattern against 1 in SetUpFill relies on.
uint8_t flag(bool on) { return on ? 1 : 0; }

// Both fill tools: the clear-area flag and the visible part of the plan as
// the limit; the pattern tool adds its image, its scale and the mapping.
void SetUpFill(bool pattern, OL_Fill& fill, const ToolOptions& o)
{
    fill.ClearArea = flag(o.ClearArea);
    fill.LimitToRect = flag(!o.FillLimit.isEmpty());
    // With an empty limit the four edges are not written, and LimitToRect is 0.
    if (!o.FillLimit.isEmpty()) {
        fill.LimitLeft = o.FillLimit.x();
        fill.LimitTop = o.FillLimit.y();
        // The right and bottom edges lie one past the last pixel: x 10 with width 100 gives 110,
        // where QRect::right() would give 109.
        fill.LimitRight = o.FillLimit.x() + o.FillLimit.width();
        fill.LimitBottom = o.FillLimit.y() + o.FillLimit.height();
    }
    fill.MapColour = flag(pattern && o.MapColourToPattern);
    // The plain fill tool gets -1 even when there is a work image, and so does the pattern tool
    // when there is none.
    fill.PatternIndex = pattern && o.WorkImageIndex >= 0 ? o.WorkImageIndex : -1;
    // 100 percent is the image's own size: no scaling at all.
    fill.ScalePattern = flag(pattern && o.PatternSize != 100);
    // PatternSize is written only when scaling is on; at 100 percent the object keeps the value it
    // was made with.
    if (fill.ScalePattern == 1)
        fill.PatternSize = std::clamp(o.PatternSize, int(OL_Fill::MinPatternSize), int(OL_Fill::MaxPatternSize));
}

const FamilySteps<OL_ParallelLine> kParallelLine({
    .setUp = [](OL_ParallelLine& par, const ToolOptions& o, const O_Scale& scale) {
        // The typed distance is taken in the scale's own units. The panel's negative switch then
        // flips the sign of the whole pixel offset, so a distance of 40 pixels becomes -40.
        const int pixels = scale.LengthToPixels(scale.units(), PanelLength(o.ParallelDistance));
        par.Offset = o.ParallelNegative ? -pixels : pixels;
    },
});

// There is no setUp here: length and angle are read in place, which runs after the first drawing
// step, and PlotTo then gets the bitmap to draw on.
const FamilySteps<OL_Plot> kFixedLine({
    .place = [](OL_Plot& plot, Bitmap& bitmap, const ToolOptions& o) {
        plot.PlotTo(bitmap, o.FixedAngle, PanelLength(o.FixedLength));
    },
});

// The centre mark may be switched while the shape is drawn: it is read
// again at the end.
const FamilySteps<OL_Circle> kCircle({
    .setUp = [](OL_Circle& circle, const ToolOptions& o, const O_Scale&) {
        circle.ShowCentre = flag(o.CircleCentre);
        // Read at the start only, so switching the solid option during the drawing leaves this
        // circle as it is.
        circle.Filled = flag(o.CircleSolid);
    },
    .beforeFinish = [](OL_Circle& circle, const ToolOptions& o) { circle.ShowCentre = flag(o.CircleCentre); },
});

const FamilySteps<OL_Arc> kArc({
    .setUp = [](OL_Arc& arc, const ToolOptions& o, const O_Scale&) {
        arc.ShowCentre = flag(o.ArcCentre);
        arc.FixedRadius = flag(o.ArcFixedRadius);
        // Any value other than 1 counts as 0, clockwise.
        arc.Direction = o.ArcDirection == 1 ? 1 : 0;
    },
    .beforeFinish = [](OL_Arc& arc, const ToolOptions& o) { arc.ShowCentre = flag(o.ArcCentre); },
});

const FamilySteps<OL_Elipse> kEllipse({
    .setUp = [](OL_Elipse& box, const ToolOptions& o, const O_Scale&) { box.Filled = flag(o.EllipseSolid); },
});

const FamilySteps<OL_Rectangle> kRectangle({
    .setUp = [](OL_Rectangle& box, const ToolOptions& o, const O_Scale&) { box.Filled = flag(o.RectangleSolid); },
});

const FamilySteps<OL_Curve> kCurve({
    .setUp = [](OL_Curve& curve, const ToolOptions& o, const O_Scale&) {
        // Keeps the number of control points within 2 to 9 whatever the options hold: 12 gives 9
        // and 0 gives 2.
        curve.InitialCount = std::clamp(o.ControlPoints, 2, 9);
        curve.InitialHorizontal = flag(o.CurveHorizontal);
        curve.PreviewSteps = OL_Curve::PlacementSteps;
    },
});

// Always two points in a row; a measure without end marks is drawn but not
// kept.
const FamilySteps<OL_Measure> kMeasure({
    .beforeFinish = [](OL_Measure& measure, const ToolOptions& o) { measure.ShowMarks = flag(o.MarkEndPoints); },
});

// Size and flow rate are fixed at the start. The cursor comes on its own through giveCursor, which
// simply assigns what it is given, so a later call with nullptr takes it away again.
const FamilySteps<OL_Spray> kSpray({
    .setUp = [](OL_Spray& spray, const ToolOptions& o, const O_Scale&) {
        spray.SpraySize = o.SpraySize;
        spray.Density = o.SprayFlowRate;
    },
    .giveCursor = [](OL_Spray& spray, SquareCursor* cursor) { spray.Cursor = cursor; },
});

const FamilySteps<OL_Blend> kBlend({
    .setUp = [](OL_Blend& blend, const ToolOptions& o, const O_Scale&) {
        blend.BlendSize = o.BlendSize;
        blend.Density = o.BlendScatter;
        // The three colour switches are independent of each other, so several can be on at once,
        // or none.
        blend.IncludeCurrent = flag(o.BlendCurrentColour);
        blend.IncludeBlack = flag(o.BlendBlack);
        blend.IncludeWhite = flag(o.BlendWhite);
    },
    .giveCursor = [](OL_Blend& blend, SquareCursor* cursor) { blend.Cursor = cursor; },
});

// Both erasers; the colour eraser takes its colour from the plan at the
// press.
const FamilySteps<OL_Erase> kErase({
    .setUp = [](OL_Erase& erase, const ToolOptions& o, const O_Scale&) { erase.EraseSize = o.EraseSize; },
    .giveCursor = [](OL_Erase& erase, SquareCursor* cursor) { erase.Cursor = cursor; },
});

// The fill and pattern tools make the same class, so the type alone cannot tell them apart. The
// step is a plain function pointer and cannot carry the choice either, hence two constants that
// differ only in the flag they pass to SetUpFill.
const FamilySteps<OL_Fill> kFill({
    .setUp = [](OL_Fill& fill, const ToolOptions& o, const O_Scale&) { SetUpFill(false, fill, o); },
});

const FamilySteps<OL_Fill> kPattern({
    .setUp = [](OL_Fill& fill, const ToolOptions& o, const O_Scale&) { SetUpFill(true, fill, o); },
});

// --- the tools --------------------------------------------------------------

using K = ToolKind;
using T = ToolCode;

// The class name and the steps of an entry must belong together: FamilySteps checks the type with
// a dynamic_cast and silently skips an object of another family, so a mismatch shows only as panel
// values that have no effect. Several tools may name one class, as Line, Polyline and Polygon do
// with OL_Line, and differ in their kind. An entry that ends after the hint has no steps.
const ToolEntry kTools[] = {
    {T::Pen, "OL_FreeHand", K::Flow, true, false, "Pen"},
    {T::PenClosed, "OL_ClosedFreeHand", K::Flow, true, false, "Pen (Closed)"},
    {T::Curve, "OL_Curve", K::Points, false, false, "Curve", &kCurve},
    {T::Measure, "OL_Measure", K::Points, true, true, "Measure", &kMeasure},
    {T::Line, "OL_Line", K::Drag, true, false, "Line"},
    {T::ParallelLine, "OL_ParallelLine", K::Drag, true, false, "Parallel Line", &kParallelLine},
    {T::Polyline, "OL_Line", K::Chain, true, false, "Polyline"},
    {T::Polygon, "OL_Line", K::ClosedChain, true, false, "Polygon"},
    {T::FixedLine, "OL_Plot", K::Once, true, false, "Fixed Length / Angle Line", &kFixedLine},
    {T::Circle, "OL_Circle", K::Round, true, false, "Circle", &kCircle},
    {T::Ellipse, "OL_Elipse", K::Box, true, false, "Ellipse", &kEllipse},
    {T::Rectangle, "OL_Rectangle", K::Box, true, false, "Rectangle", &kRectangle},
    {T::Border, "OL_Border", K::Frame, true, true, "Border"},
    {T::Arc, "OL_Arc", K::Arc, true, false, "", &kArc},
    {T::Spray, "OL_Spray", K::Flow, true, false, "Spray", &kSpray},
    {T::Blend, "OL_Blend", K::Flow, true, false, "Blend", &kBlend},
    {T::Erase, "OL_Erase", K::Flow, true, true, "Erase", &kErase},
    {T::EraseColour, "OL_EraseSpecial", K::Flow, true, true, "Erase Colour", &kErase},
    {T::Fill, "OL_Fill", K::Once, false, false, "Fill", &kFill},
    {T::Pattern, "OL_Fill", K::Once, false, false, "Pattern", &kPattern},
    {T::Text, "OL_Alpha", K::Window, false, false, "Text"},
    {T::Insert, "OL_Insert", K::Window, false, false, "VEK Clip Art"},
    {T::Zoom, "OL_Zoom", K::Window, false, false, "Zoom"},
    {T::ColourSelect, "", K::Window, false, false, "Colour Select"},
    {T::SelectObject, "", K::Window, false, false, "Select Object"},
    {T::MoveResize, "", K::Window, false, false, "Move / Resize Object"},
    {T::Clip, "", K::Window, false, false, "Clip"},
};

} // namespace

// The entry belongs to the constant table, so the pointer stays valid while the program runs and
// the caller must not free it.
const ToolEntry* FindTool(ToolCode code)
{
    // The codes have gaps and the entries are not in code order, so the table is searched rather
    // than indexed. The first match wins, so a code should appear once. None has no entry and
    // gives nullptr.
    for (const ToolEntry& e : kTools)
        if (e.code == code)
            return &e;
    return nullptr;
}
