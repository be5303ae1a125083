#pragma once
// The colours the drawing tests paint and look for, as a bitmap stores them
// (red in the low byte), a plain pen of one of them, and every pixel format a
// bitmap can have.

#include "platform/Bitmap.h"
#include "platform/Canvas.h"

inline constexpr Colour Red = 0x0000FF;
inline constexpr Colour Green = 0x00FF00;
inline constexpr Colour Blue = 0xFF0000;

// A solid pen that copies its colour.
inline Pen penOf(Colour c, int width = 1)
{
    Pen p;
    p.colour = c;
    p.width = width;
    return p;
}

inline constexpr int kCodes[] = {pixfmt::Bits8, pixfmt::Bits16, pixfmt::Bits24, pixfmt::Bits32};
