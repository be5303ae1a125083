#pragma once
// The drawing tools: their codes and, for each, the object class it makes
// (a name of the type table), how its presses, moves and releases behave, how
// its object ends and which panel values the object takes. The editor
// dispatches on these entries and drives the objects through their common
// drawing steps and their tool's option steps only.

#include <QString>
#include <cstdint>

class ObjectSteps;

enum class ToolCode : uint8_t {
    None = 0, Pen = 1, Curve = 2, Line = 3, Spray = 4, Fill = 5, Blend = 6, Erase = 7, Text = 9,
    Insert = 10, Circle = 14, Ellipse = 15, ColourSelect = 16, Polyline = 17, Polygon = 18, Zoom = 19,
    Rectangle = 20, Arc = 21, Measure = 25, FixedLine = 28, SelectObject = 29, MoveResize = 30,
    Clip = 31, Pattern = 32, PenClosed = 33, Border = 34, EraseColour = 35, ParallelLine = 36
};

// How a tool turns mouse input into its object.
enum class ToolKind : uint8_t {
    Flow,         // any button starts; moves with the left button held add points; left release ends
    Drag,         // left press starts; left-held moves drag the end; left release ends
    Chain,        // each left press ends a line and starts the next; moves need no button; right ends
    ClosedChain,  // a chain whose right press closes it to its first vertex
    Box,          // left starts; left-held drags (Shift squares, Ctrl moves); right ends
    Round,        // as Box without the square constraint
    Frame,        // left starts; left-held moves drag the corner; right ends
    Arc,          // left starts at the centre; a further press places the first point; right ends
    Points,       // left starts and every left press picks a point; left-held moves it; right ends
    Once,         // any button starts and ends the object at once
    Window        // the tool works with a window of the editor (text, insert, zoom, colour sampler,
                  // selection, move and clip), which drives it
};

struct ToolEntry {
    ToolCode code;
    const char* className;   // type-table name of the object made, empty for none
    ToolKind kind;
    bool objectTakesScale;   // the object gets the scale and the information box
    bool forcedLock;         // the finished object is always locked
    const char* hint;        // the tool button's hint
    // How the object takes its panel values (ToolSetup.h); none when it
    // takes none.
    const ObjectSteps* steps = nullptr;
};

// The entry of a tool code, or none for a code that names no tool.
const ToolEntry* FindTool(ToolCode code);
