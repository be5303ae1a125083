/*
 * Reads and writes pixels as plain byte values, and finds the value a colour takes in a given
 * format. The colour lookup paints the colour on a bitmap and reads the bytes back, using the
 * current drawing's scratch bitmap when there is one; otherwise the value is computed from the
 * format.
 */
#include "drawing/model/RawPixels.h"

#include "drawing/model/CurrentDrawing.h"
#include "platform/Canvas.h"

int BytesPerPixel(const Bitmap& bitmap) { return bitmap.bytesPerPixel(); }

int BytesForFormat(int code) { return pixfmt::bytesForCode(code); }

std::unique_ptr<Bitmap> NewBitmap(int bytes, int w, int h)
{
    return std::make_unique<Bitmap>(std::max(w, 1), std::max(h, 1), pixfmt::codeForBytes(bytes));
}

void ConvertBitmap(Bitmap& bitmap, int bytes)
{
    bitmap.setPixelFormat(pixfmt::codeForBytes(bytes));
}

namespace {

// Checks the byte count against the row length as well as the position, because a caller may pass
// more bytes per pixel than the bitmap has.
bool fits(const Bitmap& b, int x, int y, int bytes)
{
    return bytes >= 1 && bytes <= 4 && x >= 0 && y >= 0 && x < b.width() && y < b.height() &&
           (qint64(x) + 1) * bytes <= b.bytesPerLine();
}

} // namespace

uint32_t ReadRaw(int x, int y, const Bitmap& bitmap, int bytes)
{
    if (!fits(bitmap, x, y, bytes))
        return 0;
    return rawpixel::read(bitmap.constScanLine(y), x, bytes);
}

void WriteRaw(int x, int y, Bitmap& bitmap, int bytes, uint32_t value)
{
    if (!fits(bitmap, x, y, bytes))
        return;
    rawpixel::write(bitmap.scanLine(y), x, bytes, value);
}

uint32_t ColourToRawIn(Bitmap& bitmap, Colour colour, int bytes)
{
    if (bitmap.isEmpty())
        return rawpixel::fromColour(colour, pixfmt::codeForBytes(bytes));
    // Pixel (0, 0) is borrowed for the test: its value is kept here and written back after the
    // painted colour is read.
    uint32_t kept = ReadRaw(0, 0, bitmap, bytes);
    Canvas& c = bitmap.canvas();
    QRect clip = c.clipBox();
    bool clipped = c.hasClip();
    // A clip that leaves out (0, 0) would keep the colour from being painted, and the old pixel
    // would be read instead.
    c.clearClip();
    c.setPixel(0, 0, ColourWithoutHighByte(colour));
    uint32_t raw = ReadRaw(0, 0, bitmap, bytes);
    WriteRaw(0, 0, bitmap, bytes, kept);
    if (clipped)
        c.setClipRect(clip);
    return raw;
}

uint32_t ColourToRaw(Colour colour, int bytes)
{
    Bitmap* scratch = CurrentDrawing::instance().scratch();
    if (!scratch)
        return rawpixel::fromColour(ColourWithoutHighByte(colour), pixfmt::codeForBytes(bytes));
    return ColourToRawIn(*scratch, colour, bytes);
}

void SetScratchFormat(int bytes) { CurrentDrawing::instance().setScratch(NewBitmap(bytes, 5, 5)); }

void ReleaseScratch() { CurrentDrawing::instance().setScratch(nullptr); }

bool HasScratch() { return CurrentDrawing::instance().scratch() != nullptr; }
