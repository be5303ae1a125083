/*
 * Moves pens, brushes and fonts to and from the stream field by field, so the stored bytes do not
 * depend on how the structs lie in memory. Each reader mirrors the order and widths of its writer;
 * change both together.
 */
#include "drawing/model/DrawRecords.h"

#include "platform/Stream.h"

namespace drawrecord {

void writePen(Stream& s, const Pen& p)
{
    s.writeU32(p.colour);
    s.writeU8(p.mode);
    s.writeU8(p.style);
    s.writeI32(p.width);
}

Pen readPen(Stream& s)
{
    Pen p;
    p.colour = s.readU32();
    p.mode = s.readU8();
    p.style = s.readU8();
    p.width = s.readI32();
    return p;
}

void writeBrush(Stream& s, const Brush& b)
{
    s.writeU32(b.colour);
    s.writeU8(b.style);
}

Brush readBrush(Stream& s)
{
    Brush b;
    b.colour = s.readU32();
    b.style = s.readU8();
    return b;
}

// The widths add up to FontBytes: 1 + 4 + 4 + 32 + 1 + 4 + 1 = 47.
void writeFont(Stream& s, const Font& f)
{
    s.writeU8(f.charset);
    s.writeU32(f.colour);
    s.writeI32(f.height);
    s.writeText(f.name, FontNameBytes);
    s.writeU8(f.pitch);
    s.writeI32(f.size);
    s.writeU8(f.style);
}

Font readFont(Stream& s)
{
    Font f;
    f.charset = s.readU8();
    f.colour = s.readU32();
    f.setHeight(s.readI32());
    f.name = s.readText(FontNameBytes);
    f.pitch = s.readU8();
    f.setSize(s.readI32());
    f.style = s.readU8();
    return f;
}

} // namespace drawrecord
