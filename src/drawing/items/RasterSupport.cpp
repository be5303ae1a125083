/*
 * Supplies random integers from one shared engine, and converts colours to raw pixel values with
 * which it fills rows of a bitmap.
 */
#include "drawing/items/RasterSupport.h"

#include "platform/RawPixels.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace prng {

namespace {
std::minstd_rand& engine()
{
    // Created on first use with a fixed seed, so every run gives the same sequence until Seed is
    // called.
    static std::minstd_rand e(20240601u);
    return e;
}
} // namespace

int Random(int n)
{
    if (n < 1)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine());
}

void Seed(uint32_t seed) { engine().seed(seed); }

} // namespace prng

namespace rasterpix {

uint32_t RawOf(const Bitmap& bitmap, Colour colour)
{
    return rawpixel::fromColour(colour & 0xFFFFFFu, bitmap.pixelFormat());
}

void FillRow(Bitmap& bitmap, int y, int x0, int x1, uint32_t raw)
{
    // A run reversed by more than one pixel would otherwise become a huge unsigned size in memset.
    if (x1 < x0)
        return;
    uchar* row = bitmap.scanLine(y);
    const int bytes = bitmap.bytesPerPixel();
    uchar form[4] = {0, 0, 0, 0};
    // The pixel's bytes are laid out once. Copying them back into v keeps their memory order, so
    // whole values can be filled whatever the machine's byte order.
    rawpixel::write(form, 0, bytes, raw);
    switch (bytes) {
    case 1: std::memset(row + x0, form[0], size_t(x1 - x0 + 1)); break;
    case 2: {
        uint16_t v;
        std::memcpy(&v, form, 2);
        std::fill(reinterpret_cast<uint16_t*>(row) + x0, reinterpret_cast<uint16_t*>(row) + x1 + 1, v);
        break;
    }
    case 4: {
        uint32_t v;
        std::memcpy(&v, form, 4);
        std::fill(reinterpret_cast<uint32_t*>(row) + x0, reinterpret_cast<uint32_t*>(row) + x1 + 1, v);
        break;
    }
    default:
        // Other sizes, such as three bytes, match no integer type and are copied pixel by pixel.
        for (int x = x0; x <= x1; ++x)
            std::memcpy(row + qsizetype(x) * bytes, form, size_t(bytes));
        break;
    }
}

} // namespace rasterpix
