/*
 * Scales a picture into a rectangle by walking the destination pixels and looking up the source
 * pixel for each, skipping white ones. StretchArea decides which destination pixels are visited,
 * while the mapping uses the uncut rectangle, so clipping hides parts of the picture without
 * shifting the rest. A whole picture is handled as a window that starts at (0, 0).
 */
#include "drawing/items/StretchTransparent.h"

#include "drawing/model/RawPixels.h"
#include "platform/Bitmap.h"

#include <algorithm>
#include <memory>

namespace {

// round(num / den) for den > 0 and num >= 0, halves to the even neighbour,
// taken exactly so that an enlargement by two maps column k to k / 2.
int64_t roundRatio(int64_t num, int64_t den)
{
    int64_t q = num / den;
    const int64_t r = num % den;
    // 3 / 2 has q = 1, a tie on an odd value, and becomes 2; 5 / 2 ties on q = 2 and stays 2.
    if (2 * r > den || (2 * r == den && (q & 1)))
        ++q;
    return q;
}

} // namespace

QRect StretchArea(int64_t sourceWidth, int64_t sourceHeight, const Bitmap& dest, DestEdges rect,
                  const PaintClip& clip, bool ownSize)
{
    if (sourceWidth <= 1 || sourceHeight <= 1 || dest.isEmpty())
        return {};
    if (ownSize) {
        rect.right = rect.left + sourceWidth;
        rect.bottom = rect.top + sourceHeight;
    }
    // Equal edges would leave a span of zero, by which the mapping divides.
    if (rect.right == rect.left || rect.bottom == rect.top)
        return {};
    int64_t x0 = rect.left, x1 = rect.right, y0 = rect.top, y1 = rect.bottom;
    if (clip.clipped) {
        // The clip is widened by one pixel on each side: 10 to 20 lets columns 9 to 21 through.
        x0 = std::max<int64_t>(int64_t(clip.left) - 1, x0);
        x1 = std::min<int64_t>(int64_t(clip.right) + 1, x1);
        y0 = std::max<int64_t>(int64_t(clip.top) - 1, y0);
        y1 = std::min<int64_t>(int64_t(clip.bottom) + 1, y1);
    }
    x0 = std::max<int64_t>(x0, 0);
    y0 = std::max<int64_t>(y0, 0);
    x1 = std::min<int64_t>(x1, dest.width() - 1);
    y1 = std::min<int64_t>(y1, dest.height() - 1);
    if (x0 > x1 || y0 > y1)
        return {};
    return QRect(QPoint(int(x0), int(y0)), QPoint(int(x1), int(y1)));
}

void StretchTransparentPart(const Bitmap& window, int originX, int originY, int64_t fullWidth, int64_t fullHeight,
                            Bitmap& dest, DestEdges rect, const PaintClip& clip, bool ownSize)
{
    const QRect area = StretchArea(fullWidth, fullHeight, dest, rect, clip, ownSize);
    if (area.isEmpty() || window.isEmpty())
        return;
    // StretchArea received its own copy of rect, so the edges are derived again for the mapping.
    if (ownSize) {
        rect.right = rect.left + fullWidth;
        rect.bottom = rect.top + fullHeight;
    }
    // Negative spans (right left of left) run the mapping backwards.
    const int64_t spanX = rect.right - rect.left, spanY = rect.bottom - rect.top;
    if (spanX <= 0 || spanY <= 0)
        return;
    const int bytes = dest.bytesPerPixel();
    std::unique_ptr<Bitmap> converted;
    const Bitmap* src = &window;
    // The conversion works on a copy, leaving the caller's window as it is; converted owns that
    // copy while src points to it.
    if (window.pixelFormat() != dest.pixelFormat()) {
        converted = std::make_unique<Bitmap>(window);
        ConvertBitmap(*converted, bytes);
        src = converted.get();
    }
    // White as the source holds it is the value left out.
    Bitmap probe(*src);
    // Taken after the conversion, so that it compares directly with the raw values read below.
    const uint32_t transparent = ColourToRawIn(probe, colour::White, bytes);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // For 10 rows over a span of 20, y - top = 5 gives 2.5 and so row 2. The inclusive bottom
        // edge, 20, gives 10, which is held to the last row, 9. Subtracting the origin turns the
        // full picture's row into the window's, and rows the window does not hold are skipped.
        const int64_t sy = std::min(roundRatio((y - rect.top) * fullHeight, spanY), fullHeight - 1) - originY;
        if (sy < 0 || sy >= src->height())
            continue;
        for (int x = area.left(); x <= area.right(); ++x) {
            const int64_t sx = std::min(roundRatio((x - rect.left) * fullWidth, spanX), fullWidth - 1) - originX;
            if (sx < 0 || sx >= src->width())
                continue;
            const uint32_t raw = ReadRaw(int(sx), int(sy), *src, bytes);
            if (raw != transparent)
                WriteRaw(x, y, dest, bytes, raw);
        }
    }
}

void StretchTransparent(const Bitmap& source, Bitmap& dest, DestEdges rect, const PaintClip& clip, bool ownSize)
{
    StretchTransparentPart(source, 0, 0, source.width(), source.height(), dest, rect, clip, ownSize);
}
