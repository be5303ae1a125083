#pragma once
// The raw-pixel codec: pixel values as they lie in a bitmap's rows, the
// conversion between colours and raw values for each pixel format, and the
// pen modes' raster operations on raw values. The canvas and its flood fill
// work on these; the drawing model's raw-pixel functions build on them.

#include "platform/Bitmap.h"

#include <cstdint>

// Raw pixel values: the bytes of the pixel, the first byte in memory most
// significant (for 24 bits this is the 0x00BBGGRR colour value).
namespace rawpixel {
uint32_t read(const uchar* row, int x, int bytes);
void write(uchar* row, int x, int bytes, uint32_t value);
// The raw value a pixel of the colour has in a bitmap of the format code.
uint32_t fromColour(Colour c, int formatCode);
// The colour of a raw value in the format code.
Colour toColour(uint32_t raw, int formatCode);
// The binary raster operation of a pen mode on raw values, limited to the
// pixel's bytes (the unused byte of a 32-bit pixel stays as it was).
uint32_t combine(int mode, uint32_t src, uint32_t dst, int formatCode);
} // namespace rawpixel
