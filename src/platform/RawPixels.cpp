/*
 * Moves pixels between bitmap rows and integers, converts colours to and from those integers, and
 * combines two of them bit by bit. An integer holds the pixel's bytes in memory order whatever the
 * machine's byte order, so a result of fromColour can be compared with one of read or passed to
 * write directly. The caller must keep x within the row.
 */
#include "platform/RawPixels.h"

namespace rawpixel {

uint32_t read(const uchar* row, int x, int bytes)
{
    const uchar* p = row + qsizetype(x) * bytes;
    switch (bytes) {
    case 1: return p[0];
    case 2: return (uint32_t(p[0]) << 8) | p[1];
    case 3: return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    case 4: return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    default: return 0;
    }
}

void write(uchar* row, int x, int bytes, uint32_t v)
{
    uchar* p = row + qsizetype(x) * bytes;
    switch (bytes) {
    case 1: p[0] = uchar(v); break;
    case 2: p[0] = uchar(v >> 8); p[1] = uchar(v); break;
    case 3: p[0] = uchar(v >> 16); p[1] = uchar(v >> 8); p[2] = uchar(v); break;
    case 4: p[0] = uchar(v >> 24); p[1] = uchar(v >> 16); p[2] = uchar(v >> 8); p[3] = uchar(v); break;
    default: break;
    }
}

uint32_t fromColour(Colour c, int code)
{
    uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    switch (code) {
    case pixfmt::Bits8: return palette8::indexOf(qRgb(int(r), int(g), int(b)));
    case pixfmt::Bits16: {
        // 5-6-5 in a little-endian word: low byte first in memory.
        uint32_t v = ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
        // Swapped because write stores the high byte first: pure red is the word 0xF800, becomes
        // 0x00F8 here and lies in memory as 00 F8.
        return ((v & 0xFF) << 8) | (v >> 8);
    }
    case pixfmt::Bits24: return (b << 16) | (g << 8) | r;
    default: return (b << 24) | (g << 16) | (r << 8) | 0xFF;
    }
}

Colour toColour(uint32_t raw, int code)
{
    switch (code) {
    case pixfmt::Bits8: {
        const auto& pal = palette8::colours();
        return colour::fromRgb(pal[int(raw & 0xFF)]);
    }
    case pixfmt::Bits16: {
        uint32_t v = ((raw & 0xFF) << 8) | ((raw >> 8) & 0xFF);
        uint32_t r5 = (v >> 11) & 0x1F, g6 = (v >> 5) & 0x3F, b5 = v & 0x1F;
        // The top bits are repeated in the low ones so that full intensity survives: 31 gives 248
        // | 7 = 255, not 248.
        uint32_t r = (r5 << 3) | (r5 >> 2), g = (g6 << 2) | (g6 >> 4), b = (b5 << 3) | (b5 >> 2);
        return r | (g << 8) | (b << 16);
    }
    case pixfmt::Bits24: return raw & 0xFFFFFF;
    default: return ((raw >> 8) & 0xFF) | (((raw >> 16) & 0xFF) << 8) | (((raw >> 24) & 0xFF) << 16);
    }
}

uint32_t combine(int mode, uint32_t p, uint32_t d, int code)
{
    uint32_t v;
    // The case numbers are PenMode's stored values, so both must keep the same order; an unknown
    // mode acts as copy.
    switch (mode) {
    case 0: v = 0; break;
    case 1: v = 0xFFFFFFFFu; break;
    case 2: v = d; break;
    case 3: v = ~d; break;
    case 4: v = p; break;
    case 5: v = ~p; break;
    case 6: v = p | ~d; break;
    case 7: v = p & ~d; break;
    case 8: v = ~p | d; break;
    case 9: v = ~p & d; break;
    case 10: v = p | d; break;
    case 11: v = ~(p | d); break;
    case 12: v = p & d; break;
    case 13: v = ~(p & d); break;
    case 14: v = p ^ d; break;
    case 15: v = ~(p ^ d); break;
    default: v = p; break;
    }
    switch (code) {
    case pixfmt::Bits8: return v & 0xFF;
    case pixfmt::Bits16: return v & 0xFFFF;
    case pixfmt::Bits24: return v & 0xFFFFFF;
    // Without this, xor of two opaque pixels would give 0xFF ^ 0xFF = 0 in that byte.
    default: return (v & 0xFFFFFF00u) | 0xFF;  // the fourth byte stays opaque
    }
}

} // namespace rawpixel
