#pragma once
// Helpers for the drawing object tests: bitmaps with a busy background in
// every pixel format, pixel comparisons, counting pixels of a colour, an
// information box that remembers what it was told, and the record round trip
// through the standard type table.

#include "drawing/model/DrawItem.h"
#include "drawing/model/DrawItemList.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Stream.h"
#include "support/TestPixels.h"

#include <gtest/gtest.h>

#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace itemtest {

// A bitmap whose every pixel has its own, pseudo-random colour, so that a
// drawing that changes any pixel shows.
inline Bitmap busyBitmap(int w, int h, int code, uint32_t seed = 12345)
{
    Bitmap b(w, h, code);
    const int bytes = b.bytesPerPixel();
    uint32_t state = seed;
    for (int y = 0; y < h; ++y) {
        uchar* row = b.scanLine(y);
        for (int x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            rawpixel::write(row, x, bytes, rawpixel::fromColour((state >> 8) & 0xFFFFFF, code));
        }
    }
    return b;
}

// The raw pixels of every row, without the padding at the row ends.
inline QByteArray pixelBytes(const Bitmap& b)
{
    QByteArray out;
    const int n = b.width() * b.bytesPerPixel();
    for (int y = 0; y < b.height(); ++y)
        out.append(reinterpret_cast<const char*>(b.constScanLine(y)), n);
    return out;
}

inline bool samePixels(const Bitmap& a, const Bitmap& b)
{
    return a.width() == b.width() && a.height() == b.height() && a.pixelFormat() == b.pixelFormat() &&
           pixelBytes(a) == pixelBytes(b);
}

inline Colour at(Bitmap& b, int x, int y) { return b.canvas().pixel(x, y); }

// How many pixels inside the rectangle (borders inclusive) have the colour.
inline int countColour(Bitmap& b, const QRect& r, Colour c)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (b.canvas().pixel(x, y) == c)
                ++n;
    return n;
}

// Pixels that differ between two bitmaps of one size.
inline int countDifferences(Bitmap& a, Bitmap& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.canvas().pixel(x, y) != b.canvas().pixel(x, y))
                ++n;
    return n;
}

// The smallest rectangle holding every pixel that differs from the colour.
inline QRect paintedArea(Bitmap& b, Colour background)
{
    QRect r;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.canvas().pixel(x, y) != background)
                r |= QRect(x, y, 1, 1);
    return r;
}

class RecordingInfo : public InfoSink {
public:
    void setInfoText(const QString& text) override { texts << text; }
    QStringList texts;
};

inline Pen pen(Colour c, int width, PenMode mode = PenMode::Copy, PenStyle style = PenStyle::Solid)
{
    Pen p;
    p.colour = c;
    p.width = width;
    p.setMode(mode);
    p.setStyle(style);
    return p;
}

inline Brush brush(Colour c, BrushStyle style = BrushStyle::Solid)
{
    Brush b;
    b.colour = c;
    b.setStyle(style);
    return b;
}

// The object's record read back through the standard type table.
inline std::unique_ptr<OL_DrawItem> roundTrip(const OL_DrawItem& item)
{
    std::unique_ptr<MemoryStream> rec = item.SaveToStream();
    rec->seek(0);
    OL_DrawItemList list;
    std::unique_ptr<OL_DrawItem> back = list.ReadObjectRecord(*rec, nullptr);
    EXPECT_TRUE(rec->atEnd());
    return back;
}

} // namespace itemtest
