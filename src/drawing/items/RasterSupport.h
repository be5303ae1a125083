#pragma once
// What the raster objects (fill, spray, blend, zoom, erase) share: the
// program's one pseudo-random generator, the editor's square cursor that
// follows the pointer while a brush-like tool is held, and raw values of
// colours in a bitmap's own pixel format.

#include "platform/Bitmap.h"

#include <QRect>
#include <algorithm>
#include <cstdint>

namespace prng {
// A uniform integer 0 to n - 1; 0 when n is below 1.
int Random(int n);
// Starts the sequence again from the seed (tests and benchmarks).
void Seed(uint32_t seed);
} // namespace prng

// The square outline around the pointer (the editor's focus cursor).
class SquareCursor {
public:
    virtual ~SquareCursor() = default;
    // Shows the square of half side half around (x, y).
    virtual void Show(Bitmap& bitmap, int x, int y, int half) = 0;
    virtual void Hide(Bitmap& bitmap) = 0;
};

namespace rasterpix {

// The raw value a pixel of the colour has in the bitmap (its high byte is
// ignored): what painting the colour on the bitmap would store.
uint32_t RawOf(const Bitmap& bitmap, Colour colour);

// Calls f(x0, x1) for the part of the run x .. x + length (inclusive) on
// row y that lies inside the area, if any; coordinates in 64 bits so that
// stored values far outside the plan never wrap.
template <typename F>
void ClipRun(const QRect& area, int64_t x, int64_t y, int64_t length, F&& f)
{
    if (y < area.top() || y > area.bottom())
        return;
    const int64_t a = std::max<int64_t>(x, area.left());
    const int64_t b = std::min<int64_t>(x + length, area.right());
    if (a <= b)
        f(int(a), int(b));
}

// Writes the raw value into pixels x0 .. x1 of row y, in the pixel's memory
// form; the caller keeps the range inside the bitmap.
void FillRow(Bitmap& bitmap, int y, int x0, int x1, uint32_t raw);

} // namespace rasterpix
