#pragma once
// O_Calc: the pixel engine of the trace component. The outline the user
// clicked is drawn alone on a work bitmap; the engine walks its pixels for
// the perimeter, fills and counts its inside for the area, and converts
// both to real units at the trace scale.
//
// Pixels outside the work bitmap never count as outline: the outline lies
// on row and column 0 of the work bitmap, and a press may lie anywhere.

#include "platform/Bitmap.h"

#include <QPoint>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class O_Scale;

class O_Calc {
public:
    static constexpr Colour kRed = 0x0000FF;
    static constexpr Colour kGreen = 0x008000;
    // Step lengths of the walk: orthogonal and diagonal neighbours.
    static constexpr long double kStraightStep = 1.0L;
    static constexpr long double kDiagonalStep = 1.414L;

    // Colour of the traced outline.
    Colour PenColour = kRed;
    // Colour the walk follows and the area fill stops at.
    Colour OutlineColour = kRed;
    // Colour visited and filled pixels receive.
    Colour MarkColour = kGreen;
    // The outline alone (borrowed; the window owns it).
    Bitmap* WorkBitmap = nullptr;
    // The plan picture shown; receives the walk's marks too (borrowed).
    Bitmap* DisplayBitmap = nullptr;

    // Pixel count, then square centimetres or square inches.
    long double Area = 0;
    // Walked length, then centimetres or inches.
    long double Perimeter = 0;
    int32_t StepCount = 0;
    // Interior point of the area fill, in work bitmap coordinates.
    int AreaSeedX = 0;
    int AreaSeedY = 0;
    // First vertex of the outline: where the walk starts.
    int StartX = 0;
    int StartY = 0;
    // Bounding box of the traced points.
    int MinX = 0;
    int MaxX = 0;
    int MinY = 0;
    int MaxY = 0;
    // Position of the work bitmap's origin on the plan.
    int OffsetX = 0;
    int OffsetY = 0;
    // The trace scale: unit system, pixels per centimetre and inch, ratio.
    const O_Scale* Scale = nullptr;
    // Marks on the display are shifted by the offset.
    bool UseOffset = false;

    // Deepest nesting of branches the last walk reached.
    int MaxDepth = 0;
    // Told of every pixel the walk marks, in order (work bitmap coordinates).
    std::function<void(int x, int y)> OnMark;

    // An empty box on a plan of the size: minimum at the size, maximum 0.
    void EmptyBox(int width, int height);
    void ExtendBox(int x, int y);

    // A white bitmap in the format of the code, (MaxX - MinX + 20) x
    // (MaxY - MinY + 20) pixels, with the points joined in order by straight
    // lines in the pen colour, each point shifted by (-MinX, -MinY); the
    // outline colour becomes the pen colour. Null when the box is empty or
    // the bitmap would exceed the plan limits.
    std::unique_ptr<Bitmap> BuildWorkBitmap(const std::vector<QPoint>& points, int formatCode);

    // Walks the outline from (x, y), adding each step's length to Perimeter
    // and counting it in StepCount, and marks every visited pixel. At a
    // branch the highest-numbered neighbour (1 up-left, 2 up, 3 up-right,
    // 4 right, 5 down-right, 6 down, 7 down-left, 8 left) is followed first
    // and the walk comes back for the others. The branches are kept on an
    // explicit stack, so outlines of any length and shape are safe.
    void TracePerimeter(int x, int y);

    // Fills the inside from the seed up to the outline colour and sets Area
    // to the number of pixels in the box that have the seed's raw value.
    void CountArea();

    // True when an outline pixel lies in each of the four directions from
    // (x, y): along the row to MaxX and down to 0, along the column to MaxY
    // and down to 0.
    bool IsInside(int x, int y) const;

    // The calculation from a press on the plan: moves the origin to the box's
    // corner, walks the outline from the start for the perimeter and, with
    // area, counts the inside from the press; converts both to real units.
    void Calculate(int pressX, int pressY, bool withArea);

private:
    struct Raws;
    bool isOutline(int x, int y, uint32_t outlineRaw) const;
    void mark(int x, int y, const Raws& raws);
    int countNeighbours(int x, int y, uint32_t outlineRaw, int& direction) const;
};

// A walked length in pixels as centimetres (metric) or inches (imperial) at
// the scale's ratio.
long double PixelsToLength(long double pixels, const O_Scale& scale);
// A pixel count as square centimetres or square inches.
long double PixelsToArea(long double pixels, const O_Scale& scale);
