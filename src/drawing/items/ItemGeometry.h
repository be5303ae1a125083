#pragma once
// Arithmetic and canvas helpers shared by the line and shape objects.
// Coordinates and pen widths may come from a damaged file, so every sum,
// margin and radius is taken in 64 bits and brought back into the 32-bit
// fields by clamping instead of overflowing.

#include "drawing/model/DrawItem.h"
#include "platform/Canvas.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <initializer_list>

class Bitmap;
class Stream;

namespace itemgeo {

inline int32_t clamp32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
inline int32_t add(int32_t a, int64_t b) { return clamp32(int64_t(a) + b); }

// The pen width as a bounds margin (a negative stored width counts as 0).
inline int64_t penWidth(const Pen& p) { return std::max<int64_t>(p.width, 0); }

struct Point64 {
    int64_t x;
    int64_t y;
};

// The bounds become the smallest rectangle holding every point grown by
// margin on each axis.
void BoundsAround(OL_DrawItem& item, std::initializer_list<Point64> points, int64_t margin);
// The bounds shifted by (dx, dy).
void ShiftBounds(OL_DrawItem& item, int64_t dx, int64_t dy);

// 32-bit fields written and read in the order given.
void WriteI32s(Stream& s, std::initializer_list<int32_t> values);
void ReadI32s(Stream& s, std::initializer_list<int32_t*> fields);

// The distance between two points rounded to a whole number of pixels
// (halves to even), in 64 bits.
int64_t RoundedDistance(int x1, int y1, int x2, int y2);

// The object's description becomes the text (cut to 100 characters) and its
// information box, if it has one, shows it.
void ShowInfoText(OL_DrawItem& item, const QString& text);

// Keeps the canvas pen and brush for the length of a drawing and gives them
// back afterwards, whatever the drawing changed.
class CanvasPenKeeper {
public:
    explicit CanvasPenKeeper(Canvas& canvas) : canvas_(canvas), pen_(canvas.pen()), brush_(canvas.brush()) {}
    ~CanvasPenKeeper()
    {
        canvas_.setPen(pen_);
        canvas_.setBrush(brush_);
    }
    CanvasPenKeeper(const CanvasPenKeeper&) = delete;
    CanvasPenKeeper& operator=(const CanvasPenKeeper&) = delete;

private:
    Canvas& canvas_;
    Pen pen_;
    Brush brush_;
};

// A segment from (x1, y1) to (x2, y2) in the canvas's current pen.
void Segment(Canvas& canvas, int x1, int y1, int x2, int y2);

// The centre cross of circles and arcs: two strokes of width 1, ten pixels
// long, through the centre; the pen width is given back afterwards.
void CentreCross(Canvas& canvas, int cx, int cy);

} // namespace itemgeo
