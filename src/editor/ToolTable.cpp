/*
 * Holds the fixed list of drawing tools and looks an entry up by its code. The code is the key,
 * not the class name, because one class can serve several tools, as OL_Line does for Line,
 * Polyline and Polygon.
 */
#include "editor/ToolTable.h"

namespace {

using K = ToolKind;
using T = ToolCode;

// Fields follow ToolEntry's order: code, class name, kind, takes scale, forced lock, hint. The two
// flags are neighbouring bools, so swapping them would still compile. Tools that make no object
// have an empty class name, not a null pointer.
const ToolEntry kTools[] = {
    {T::Pen, "OL_FreeHand", K::Flow, true, false, "Pen"},
    {T::PenClosed, "OL_ClosedFreeHand", K::Flow, true, false, "Pen (Closed)"},
    {T::Curve, "OL_Curve", K::Points, false, false, "Curve"},
    {T::Measure, "OL_Measure", K::Points, true, true, "Measure"},
    {T::Line, "OL_Line", K::Drag, true, false, "Line"},
    {T::ParallelLine, "OL_ParallelLine", K::Drag, true, false, "Parallel Line"},
    {T::Polyline, "OL_Line", K::Chain, true, false, "Polyline"},
    {T::Polygon, "OL_Line", K::ClosedChain, true, false, "Polygon"},
    {T::FixedLine, "OL_Plot", K::Once, true, false, "Fixed Length / Angle Line"},
    {T::Circle, "OL_Circle", K::Round, true, false, "Circle"},
    {T::Ellipse, "OL_Elipse", K::Box, true, false, "Ellipse"},
    {T::Rectangle, "OL_Rectangle", K::Box, true, false, "Rectangle"},
    {T::Border, "OL_Border", K::Frame, true, true, "Border"},
    {T::Arc, "OL_Arc", K::Arc, true, false, ""},
    {T::Spray, "OL_Spray", K::Flow, true, false, "Spray"},
    {T::Blend, "OL_Blend", K::Flow, true, false, "Blend"},
    {T::Erase, "OL_Erase", K::Flow, true, true, "Erase"},
    {T::EraseColour, "OL_EraseSpecial", K::Flow, true, true, "Erase Colour"},
    {T::Fill, "OL_Fill", K::Once, false, false, "Fill"},
    {T::Pattern, "OL_Fill", K::Once, false, false, "Pattern"},
    {T::Text, "OL_Alpha", K::Window, false, false, "Text"},
    {T::Insert, "OL_Insert", K::Window, false, false, "VEK Clip Art"},
    {T::Zoom, "OL_Zoom", K::Window, false, false, "Zoom"},
    {T::ColourSelect, "", K::Window, false, false, "Colour Select"},
    {T::SelectObject, "", K::Window, false, false, "Select Object"},
    {T::MoveResize, "", K::Window, false, false, "Move / Resize Object"},
    {T::Clip, "", K::Window, false, false, "Clip"},
};

} // namespace

const ToolEntry* FindTool(ToolCode code)
{
    // Rows are not in code order and the codes have gaps, so the code cannot serve as an index.
    for (const ToolEntry& e : kTools)
        if (e.code == code)
            return &e;
    return nullptr;
}
