#pragma once
// The pen (10 bytes), brush (5 bytes) and font (47 bytes) records that drawing
// objects store after their common record. Stored values are kept as they
// are; the canvas draws an unknown mode or style as the default.

#include "platform/Canvas.h"

class Stream;

namespace drawrecord {

constexpr int PenBytes = 10;
constexpr int BrushBytes = 5;
constexpr int FontBytes = 47;
// The font name: a length byte and up to 31 characters.
constexpr int FontNameBytes = 32;

// Colour (32-bit), mode (1 byte), style (1 byte), width (32-bit signed).
void writePen(Stream& s, const Pen& p);
Pen readPen(Stream& s);

// Colour (32-bit), style (1 byte).
void writeBrush(Stream& s, const Brush& b);
Brush readBrush(Stream& s);

// Character set (1), colour (4), height (4), name (32: length byte and up to
// 31 characters), pitch (1), size in points (4), style bits (1). Reading
// applies the fields in record order, so the size sets the height.
void writeFont(Stream& s, const Font& f);
Font readFont(Stream& s);

} // namespace drawrecord
