// The canvas's border and surface flood fill: a scan-line fill on raw pixel
// values, with an explicit stack instead of recursion.
#include "platform/Canvas.h"
#include "platform/CanvasRecorder.h"
#include "platform/RawPixels.h"

#include <QPoint>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Tells whether the hatch inks a pixel. The pattern is fixed to bitmap coordinates, not to the
// seed, so neighbouring fills line up. The mask by 7 also holds for negative differences: x 2, y
// 10 gives -8, which is on the line.
bool hatchHit(BrushStyle s, int x, int y)
{
    // Eight-pixel hatching, like the old device's hatch brushes.
    switch (s) {
    case BrushStyle::Horizontal: return (y & 7) == 0;
    case BrushStyle::Vertical: return (x & 7) == 0;
    case BrushStyle::FDiagonal: return ((x - y) & 7) == 0;
    case BrushStyle::BDiagonal: return ((x + y) & 7) == 0;
    case BrushStyle::Cross: return (x & 7) == 0 || (y & 7) == 0;
    case BrushStyle::DiagCross: return ((x - y) & 7) == 0 || ((x + y) & 7) == 0;
    default: return true;
    }
}

// A pixel as it lies in memory, compared and written whole.
template <int Bytes>
struct MemPixel {
    uchar b[Bytes];
    bool operator==(const MemPixel& o) const { return std::memcmp(b, o.b, Bytes) == 0; }
};

// Puts the raw value into the byte order of the rows once, so the fill can compare and store whole
// pixels without converting each one.
template <typename P, int Bytes>
P memoryForm(uint32_t raw)
{
    uchar bytes[4] = {0, 0, 0, 0};
    rawpixel::write(bytes, 0, Bytes, raw);
    P p;
    std::memcpy(&p, bytes, Bytes);
    return p;
}

// The scan-line fill: spans are filled whole and the rows above and below
// are searched for new spans, which wait on an explicit stack. Each pixel
// is taken once; a pixel mask is kept only where filled pixels would still
// count as inside.
template <typename P, int Bytes>
void scanFill(Bitmap& bmp, const QRect& area, int sx, int sy, uint32_t keyRaw, bool border, uint32_t fillRaw,
              BrushStyle style)
{
    // Rows are indexed as arrays of P, so a padded type would step past the real pixels.
    static_assert(sizeof(P) == Bytes);
    const P key = memoryForm<P, Bytes>(keyRaw);
    const P fill = memoryForm<P, Bytes>(fillRaw);
    const bool solid = style == BrushStyle::Solid;
    // A border fill goes on through everything that is not the key colour, so its own pixels look
    // unfilled unless the fill is the border colour; a surface fill has that trouble only when
    // fill and key are equal. A hatch leaves gaps that would be taken again. Without the mask
    // these cases would not end.
    const bool needMask = !solid || (border ? fillRaw != keyRaw : fillRaw == keyRaw);
    const int aw = area.width();
    std::vector<uint8_t> mask(needMask ? size_t(aw) * size_t(area.height()) : 0, 0);

    uchar* const first = bmp.scanLine(0);
    const qsizetype stride = bmp.bytesPerLine();
    auto rowOf = [&](int y) { return reinterpret_cast<P*>(first + qsizetype(y) * stride); };
    auto maskOf = [&](int y) -> uint8_t* {
        // Shifted back by the area's left edge so that the mask is indexed with bitmap x: with
        // left 10, x 12 reaches the third entry of the row.
        return needMask ? mask.data() + size_t(y - area.top()) * size_t(aw) - area.left() : nullptr;
    };
    auto inside = [&](const P* row, const uint8_t* m, int x) {
        if (m && m[x])
            return false;
        // One test for both modes: a surface fill wants pixels equal to the key, a border fill
        // those that differ from it.
        return (row[x] == key) != border;
    };

    std::vector<QPoint> stack;
    stack.emplace_back(sx, sy);
    while (!stack.empty()) {
        const QPoint seed = stack.back();
        stack.pop_back();
        const int y = seed.y();
        P* row = rowOf(y);
        uint8_t* m = maskOf(y);
        // A waiting seed may have been covered by another span meanwhile. A start point that is
        // not inside also ends the fill here.
        if (!inside(row, m, seed.x()))
            continue;
        int xl = seed.x(), xr = seed.x();
        while (xl > area.left() && inside(row, m, xl - 1))
            --xl;
        while (xr < area.right() && inside(row, m, xr + 1))
            ++xr;
        // Marks the whole span, including pixels the hatch leaves blank.
        if (m)
            std::memset(m + xl, 1, size_t(xr - xl + 1));
        if (solid) {
            std::fill(row + xl, row + xr + 1, fill);
        } else {
            for (int x = xl; x <= xr; ++x)
                if (hatchHit(style, x, y))
                    row[x] = fill;
        }
        // Queues one seed for each run of inside pixels: under a span from 2 to 9 with x 5
        // blocked, the seeds are 2 and 6. A run reaching beyond the span is widened when its seed
        // is taken. Diagonal neighbours are not searched, so a fill does not slip through a
        // diagonal line.
        for (int ny : {y - 1, y + 1}) {
            if (ny < area.top() || ny > area.bottom())
                continue;
            const P* nrow = rowOf(ny);
            const uint8_t* nm = maskOf(ny);
            bool inRun = false;
            for (int x = xl; x <= xr; ++x) {
                const bool in = inside(nrow, nm, x);
                if (in && !inRun)
                    stack.emplace_back(x, ny);
                inRun = in;
            }
        }
    }
}

} // namespace

void Canvas::floodFill(int x, int y, Colour c, FillStyle style)
{
    if (recorder_)
        recorder_->PixelsOnly();
    if (skipsPixels())
        return;
    // scanFill checks coordinates against this area alone, so it must lie within the bitmap.
    QRect area = effectiveClip();
    if (!area.contains(x, y) || !brushVisible())
        return;
    int code = bmp_.pixelFormat();
    uint32_t key = rawpixel::fromColour(c & 0xFFFFFF, code);
    uint32_t fill = rawpixel::fromColour(brush_.colour & 0xFFFFFF, code);
    bool border = style == FillStyle::Border;
    BrushStyle bs = brush_.brushStyle();
    bmp_.endPaint();
    switch (bmp_.bytesPerPixel()) {
    case 1: scanFill<uint8_t, 1>(bmp_, area, x, y, key, border, fill, bs); break;
    case 2: scanFill<uint16_t, 2>(bmp_, area, x, y, key, border, fill, bs); break;
    case 3: scanFill<MemPixel<3>, 3>(bmp_, area, x, y, key, border, fill, bs); break;
    default: scanFill<uint32_t, 4>(bmp_, area, x, y, key, border, fill, bs); break;
    }
}
