/*
 * Draws lines, figures, text and bitmap copies onto a Bitmap. Drawing calls report to the recorder
 * if there is one, then leave the pixels alone when skipsPixels() says so. Outlines and fills go
 * through paintFigure, which paints with one long-lived QPainter or into a transparent layer that
 * combineLayer merges with the raw pixels. Setters only store state; painter() passes on what
 * differs from applied_ before the next painted figure. Row access ends that painter and the next
 * painted call opens a new one, so a QPainter pointer must not be kept across raw pixel work.
 */
#include "platform/Canvas.h"

#include "platform/CanvasRecorder.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <algorithm>
#include <optional>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

// ---------------------------------------------------------------------------
// Font

namespace {

// The dash pattern of a thin pen, in pixels on and off from the start point.
std::vector<int> thinDashPattern(PenStyle style)
{
    // Lengths alternate on and off, starting with on. The periods are 24, 6, 24 and 24 pixels,
    // which fit the 32 flags in forEachThinLinePoint; a longer pattern would be cut there. An
    // empty list means a solid line. SetThinPenStyle holds the same numbers for the painter, so
    // change both together.
    switch (style) {
    case PenStyle::Dash: return {18, 6};
    case PenStyle::Dot: return {3, 3};
    case PenStyle::DashDot: return {9, 6, 3, 6};
    case PenStyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

// Calls f(x, y) for the pixels of a one-pixel line from a up to (not
// including) b, only those inside a width x height bitmap: a line from a
// damaged file may span the whole 32-bit plane, so only the stretch over the
// bitmap is walked. The minor offset of step k is round(k * minor / |major|),
// halves away from zero, kept as a running quotient and remainder.
template <typename F>
void forEachThinLinePoint(QPoint a, QPoint b, int width, int height, PenStyle style, F&& f)
{
    // Taken in 64 bits, because ends at INT_MIN and INT_MAX differ by more than an int holds.
    // Equal ends produce no pixel at all, since the end point is left out.
    const int64_t dx = int64_t(b.x()) - a.x(), dy = int64_t(b.y()) - a.y();
    if (dx == 0 && dy == 0)
        return;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    const int64_t m0 = xMajor ? a.x() : a.y(), n0 = xMajor ? a.y() : a.x();
    const int64_t extent = xMajor ? width : height;
    const int step = major > 0 ? 1 : -1;
    // Steps k = 0 .. |major| - 1; clip them to the bitmap along the major axis.
    int64_t kFirst = 0, kLast = std::llabs(major) - 1;
    // Running right from x = -5 to 10 over a width of 8, the steps 0 to 14 shrink to 5 to 12,
    // which are the pixels 0 to 7. Running left from 10 to -3, the steps 0 to 12 shrink to 3 to
    // 10, the pixels 7 down to 0.
    if (step > 0) {
        kFirst = std::max<int64_t>(kFirst, -m0);
        kLast = std::min<int64_t>(kLast, extent - 1 - m0);
    } else {
        kFirst = std::max<int64_t>(kFirst, m0 - (extent - 1));
        kLast = std::min<int64_t>(kLast, m0);
    }
    if (kFirst > kLast)
        return;
    // The dash pattern as one on/off flag per pixel of its period.
    bool dashOn[32];
    int period = 0;
    {
        bool on = true;
        for (int d : thinDashPattern(style)) {
            for (int i = 0; i < d && period < 32; ++i)
                dashOn[period++] = on;
            on = !on;
        }
    }
    // The dashes count from the true start point, not from the first pixel on the bitmap, so a
    // clipped line shows the same pattern as an unclipped one. With Dot and kFirst = 5 the phase
    // is 5, an off pixel.
    int phase = period > 0 ? int(kFirst % period) : 0;
    const int64_t twiceMinor = 2 * std::llabs(minor), twiceMajor = 2 * std::llabs(major);
    // Adding |major|, half the divisor, does the rounding. For dx = 4, dy = 2 the divisor is 8 and
    // the start value 4, which gives the offsets 0, 1, 1, 2. The product needs 128 bits: kFirst
    // can come near 2^32 and twiceMinor near 2^33.
    const __int128 start = __int128(kFirst) * twiceMinor + std::llabs(major);
    int64_t q = int64_t(start / twiceMajor), rem = int64_t(start % twiceMajor);
    const int sign = minor < 0 ? -1 : 1;
    for (int64_t k = kFirst; k <= kLast; ++k) {
        if (period == 0 || dashOn[phase]) {
            const int64_t n = n0 + sign * q;
            const int64_t m = m0 + step * k;
            const int64_t x = xMajor ? m : n, y = xMajor ? n : m;
            // Clipping covered the major axis only, so the other coordinate can still lie off the
            // bitmap. Callers that write memory directly rely on this test.
            if (x >= 0 && y >= 0 && x < width && y < height)
                f(int(x), int(y));
        }
        if (period > 0 && ++phase == period)
            phase = 0;
        rem += twiceMinor;
        // One subtraction is enough, because the minor distance is never longer than the major one
        // and so twiceMinor never exceeds twiceMajor.
        if (rem >= twiceMajor) {
            rem -= twiceMajor;
            ++q;
        }
    }
}

QPolygon thinLinePoints(QPoint a, QPoint b, int width, int height, PenStyle style)
{
    QPolygon out;
    forEachThinLinePoint(a, b, width, height, style, [&](int x, int y) { out << QPoint(x, y); });
    return out;
}


// a * b / c rounded, negated when asked, kept inside 32 bits.
int32_t mulDiv(int64_t a, int64_t b, int64_t c, bool negate = false)
{
    // A zero divisor gives -1 and ignores negate.
    if (c == 0)
        return -1;
    // The product is formed in floating point so that it cannot overflow an integer; llround takes
    // halves away from zero. The sign is changed in 64 bits before the clamp, so negating
    // INT32_MIN ends at INT32_MAX instead of wrapping.
    int64_t v = std::llround((long double)a * b / c);
    if (negate)
        v = -v;
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

QPainter::CompositionMode qtMode(int mode)
{
    // Mode 4 has no case of its own: it is the plain copy and takes the default, as does any
    // unknown number. combineLayer receives the same numbers, so both must agree on their meaning.
    switch (mode) {
    case 0: return QPainter::RasterOp_ClearDestination;
    case 1: return QPainter::RasterOp_SetDestination;
    case 2: return QPainter::CompositionMode_Destination;
    case 3: return QPainter::RasterOp_NotDestination;
    case 5: return QPainter::RasterOp_NotSource;
    case 6: return QPainter::RasterOp_SourceOrNotDestination;
    case 7: return QPainter::RasterOp_SourceAndNotDestination;
    case 8: return QPainter::RasterOp_NotSourceOrDestination;
    case 9: return QPainter::RasterOp_NotSourceAndDestination;
    case 10: return QPainter::RasterOp_SourceOrDestination;
    case 11: return QPainter::RasterOp_NotSourceAndNotDestination;
    case 12: return QPainter::RasterOp_SourceAndDestination;
    case 13: return QPainter::RasterOp_NotSourceOrNotDestination;
    case 14: return QPainter::RasterOp_SourceXorDestination;
    case 15: return QPainter::RasterOp_NotSourceXorDestination;
    default: return QPainter::CompositionMode_Source;
    }
}

// Translates a copy mode into the mode numbers that qtMode and combineLayer use, so that copyRect
// can share the merging code with the pen modes. A value outside the enumeration copies plainly.
int copyModeRop(CopyMode m)
{
    switch (m) {
    case CopyMode::SrcCopy: return 4;
    case CopyMode::SrcAnd: return 12;
    case CopyMode::SrcPaint: return 10;
    case CopyMode::SrcInvert: return 14;
    case CopyMode::NotSrcCopy: return 5;
    case CopyMode::SrcErase: return 7;
    case CopyMode::NotSrcErase: return 11;
    case CopyMode::MergePaint: return 8;
    case CopyMode::DstInvert: return 3;
    case CopyMode::Blackness: return 0;
    case CopyMode::Whiteness: return 1;
    }
    return 4;
}

// Here r and b lie one past the last pixel, unlike the right and bottom of a QRect. The corners 0,
// 0, 10, 5 give a box of 10 x 5 whose last pixel is 9, 4, and swapped corners give the same box.
QRect normalised(int l, int t, int r, int b)
{
    if (r < l)
        std::swap(l, r);
    if (b < t)
        std::swap(t, b);
    // Coordinates from a damaged file may lie at both ends of the int range:
    // the size is taken in 64 bits and kept within what a QRect holds.
    const auto span = [](int lo, int hi) { return int(std::min<int64_t>(int64_t(hi) - lo, INT_MAX)); };
    const int w = span(l, r), h = span(t, b);
    // A box of no width or height covers nothing; as a rectangle its last
    // pixel would lie one before the first, outside the range at its end.
    if (w == 0 || h == 0)
        return QRect();
    return QRect(l, t, w, h);
}

// The rectangle the painter draws a figure of the box in, one pixel smaller
// at its right and bottom; nothing for a box of one pixel at the start of
// the range, whose smaller rectangle would end before the range does (and
// lies far from any bitmap).
std::optional<QRect> innerRect(const QRect& box)
{
    if ((box.width() < 2 && box.left() == INT_MIN) || (box.height() < 2 && box.top() == INT_MIN))
        return std::nullopt;
    // The painter's one-pixel outline reaches one pixel further than the size of its rectangle. A
    // box of 10 pixels therefore needs a rectangle of 9 to have its outline on pixels 0 and 9.
    return QRect(box.left(), box.top(), box.width() - 1, box.height() - 1);
}

} // namespace

void Font::setSize(int32_t points)
{
    // Size and height are kept in step with opposite signs: 72 points give a height of
    // -PixelsPerInch. setHeight does the reverse, so a positive height leaves a negative size.
    size = points;
    height = mulDiv(points, PixelsPerInch, 72, true);
}

void Font::setHeight(int32_t h)
{
    height = h;
    size = mulDiv(h, 72, PixelsPerInch, true);
}

int Font::pixelSize() const
{
    // The sign of the height plays no part here, and it is dropped in a wider type because
    // -INT_MIN does not fit an int. A height of 0 falls back to the size in points, then to 11
    // pixels. The clamp keeps the result above zero, as QFont requires.
    long long px = height < 0 ? -(long long)height : height;
    if (px == 0)
        px = size > 0 ? mulDiv(size, PixelsPerInch, 72) : 11;
    return int(std::clamp<long long>(px, 1, 2000));
}

QFont Font::toQFont() const
{
    QFont f(name.isEmpty() ? QStringLiteral("Sans Serif") : name);
    f.setPixelSize(pixelSize());
    f.setBold(style & FontBold);
    f.setItalic(style & FontItalic);
    f.setUnderline(style & FontUnderline);
    f.setStrikeOut(style & FontStrikeOut);
    // Both branches turn antialiasing off; for a fixed pitch the strategy travels with the style
    // hint. Soft glyph edges would go wrong in combineLayer, which takes any pixel that is not
    // fully transparent as a full colour.
    if (pitch == uint8_t(FontPitch::Fixed)) {
        f.setFixedPitch(true);
        f.setStyleHint(QFont::Monospace, QFont::NoAntialias);
    } else {
        f.setStyleStrategy(QFont::NoAntialias);
    }
    return f;
}

// ---------------------------------------------------------------------------
// Canvas

Canvas::Canvas(Bitmap& owner) : bmp_(owner) {}

Canvas::~Canvas() = default;

// Must run before the image's memory is replaced or written directly, since an open QPainter still
// refers to it. Calling it with no painter open does nothing. The next painter() call starts
// afresh and sends all its settings again.
void Canvas::endPaint()
{
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

// These setters leave an open painter untouched. painter() compares the stored values with
// applied_ later, so changing a colour several times between two figures costs a single update.
void Canvas::setPen(const Pen& p) { pen_ = p; }
void Canvas::setBrush(const Brush& b) { brush_ = b; }
void Canvas::setFont(const Font& f) { font_ = f; }
void Canvas::setPenColour(Colour c) { pen_.colour = c; }
void Canvas::setPenMode(PenMode m) { pen_.setMode(m); }
void Canvas::setPenStyle(PenStyle s) { pen_.setStyle(s); }
void Canvas::setPenWidth(int w) { pen_.width = w; }
void Canvas::setBrushColour(Colour c) { brush_.colour = c; }
void Canvas::setBrushStyle(BrushStyle s) { brush_.setStyle(s); }
void Canvas::setFontColour(Colour c) { font_.colour = c; }

void Canvas::setClipRect(const QRect& r) { clip_ = r.normalized(); }

void Canvas::clearClip() { clip_.reset(); }

// The result never reaches outside the bitmap, even with a larger clip rectangle. setPixel, lines
// and drawFocusRect depend on that: a point inside this box can be written to its row without
// another bounds check.
QRect Canvas::clipBox() const
{
    QRect all(0, 0, bmp_.width(), bmp_.height());
    return clip_ ? clip_->intersected(all) : all;
}

QRect Canvas::effectiveClip() const { return clipBox(); }

bool Canvas::penVisible() const { return pen_.penStyle() != PenStyle::Clear; }
bool Canvas::brushVisible() const { return brush_.brushStyle() != BrushStyle::Clear; }

// Dash lengths count in pen widths, which for the one-pixel pen of makeQPen means pixels. Styles
// without a pattern keep the solid line the pen came with.
void SetThinPenStyle(QPen& p, PenStyle style)
{
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    switch (style) {
    case PenStyle::Dash: p.setDashPattern({18, 6}); break;
    case PenStyle::Dot: p.setDashPattern({3, 3}); break;
    case PenStyle::DashDot: p.setDashPattern({9, 6, 3, 6}); break;
    case PenStyle::DashDotDot: p.setDashPattern({9, 3, 3, 3, 3, 3}); break;
    default: break;
    }
}

QPen Canvas::makeQPen() const
{
    if (!penVisible())
        return QPen(Qt::NoPen);
    QPen p(QColor(colour::toRgb(pen_.colour)));
    int w = pen_.width;
    // Widths of 0 and below count as one pixel. Dash styles apply to such thin pens only; a wider
    // pen is drawn solid, with round ends and joins.
    if (w <= 1) {
        // One pixel, without its end point, dashes as the old device drew them.
        p.setWidth(0);
        SetThinPenStyle(p, pen_.penStyle());
    } else {
        p.setWidth(std::min(w, 10000));
        p.setCapStyle(Qt::RoundCap);
        p.setJoinStyle(Qt::RoundJoin);
    }
    return p;
}

QBrush ToQBrush(const Brush& b)
{
    const QColor c(colour::toRgb(b.colour));
    switch (b.brushStyle()) {
    case BrushStyle::Clear: return QBrush(Qt::NoBrush);
    case BrushStyle::Horizontal: return QBrush(c, Qt::HorPattern);
    case BrushStyle::Vertical: return QBrush(c, Qt::VerPattern);
    case BrushStyle::FDiagonal: return QBrush(c, Qt::FDiagPattern);
    case BrushStyle::BDiagonal: return QBrush(c, Qt::BDiagPattern);
    case BrushStyle::Cross: return QBrush(c, Qt::CrossPattern);
    case BrushStyle::DiagCross: return QBrush(c, Qt::DiagCrossPattern);
    default: return QBrush(c, Qt::SolidPattern);
    }
}

QBrush Canvas::makeQBrush() const { return ToQBrush(brush_); }

// Sets up a painter that lives for one layer, so everything is sent without consulting applied_.
// With antialiasing off, figures leave each layer pixel either fully coloured or untouched, which
// combineLayer relies on.
void Canvas::applyState(QPainter& p, bool forLayer) const
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setBackgroundMode(Qt::TransparentMode);
    p.setPen(makeQPen());
    p.setBrush(makeQBrush());
    p.setBrushOrigin(0, 0);
    p.setFont(font_.toQFont());
    if (clip_)
        p.setClipRect(*clip_);
    else
        p.setClipping(false);
    (void)forLayer;
}

// Opens the painter on first use and brings pen, brush, font and clip up to date. The composition
// mode is not tracked, so a caller has to set it after this call and before drawing; otherwise the
// mode of the previous figure stays in force.
QPainter* Canvas::painter()
{
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&bmp_.rawImage());
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
        painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter_->setBackgroundMode(Qt::TransparentMode);
        painter_->setBrushOrigin(0, 0);
        applied_ = Applied();
    }
    // Only what changed goes to the painter: making fonts and pens is not free.
    QPainter& p = *painter_;
    // An empty entry means that the painter's state is unknown. paintFigure and textOut empty the
    // entries they may have made untrue, which forces a resend here.
    if (!applied_.pen || !(*applied_.pen == pen_)) {
        p.setPen(makeQPen());
        applied_.pen = pen_;
    }
    if (!applied_.brush || !(*applied_.brush == brush_)) {
        p.setBrush(makeQBrush());
        applied_.brush = brush_;
    }
    if (!applied_.font || !(*applied_.font == font_)) {
        p.setFont(font_.toQFont());
        applied_.font = font_;
    }
    // An empty clip already means that nothing is clipped, so a separate flag has to say whether
    // the painter has been told.
    if (!applied_.clipKnown || applied_.clip != clip_) {
        if (clip_)
            p.setClipRect(*clip_);
        else
            p.setClipping(false);
        applied_.clip = clip_;
        applied_.clipKnown = true;
    }
    return painter_.get();
}

// Runs f on the bitmap's painter when that gives the right pixels, otherwise on a layer. The
// drawing code in f works in bitmap coordinates either way and may change pen and brush freely.
// bounds needs to hold the figure's geometry only; room for the pen's width is added here.
template <typename F>
void Canvas::paintFigure(const QRect& bounds, int mode, bool usesPen, bool usesBrush, F&& f)
{
    if (mode == int(PenMode::Nop) || bmp_.isEmpty() || skipsPixels())
        return;
    bool indexed = bmp_.pixelFormat() == pixfmt::Bits8;
    // Outline and fill can cover the same pixel. In an exclusive-or mode, painting directly would
    // leave D xor fill xor pen there instead of D xor pen. Indexed bitmaps use the layer in every
    // mode, because QPainter cannot draw on 8-bit indexed images.
    bool overlap = usesPen && usesBrush && penVisible() && brushVisible();
    if (!indexed && (mode == int(PenMode::Copy) || !overlap)) {
        QPainter* p = painter();
        p->setCompositionMode(qtMode(mode));
        f(*p);
        // Figures may change the painter's pen and brush for their parts.
        applied_.pen.reset();
        applied_.brush.reset();
        return;
    }
    // A layer, so that every pixel is combined once with its final colour.
    const int64_t grow = int64_t(std::max(pen_.width, 1)) + 2;
    // Grown in 64 bits and cut to the clip: a figure reaching the end of the
    // coordinate range must not wrap around.
    const QRect box = bounds.normalized(), clip = effectiveClip();
    // A pen of width 5 gives grow = 7, so a box over x 10 to 19 gets a layer from 3 to 26 before
    // the clip cuts it. That holds the half of the stroke lying outside the box.
    const int64_t l = std::max<int64_t>(box.left() - grow, clip.left());
    const int64_t t = std::max<int64_t>(box.top() - grow, clip.top());
    const int64_t r = std::min<int64_t>(int64_t(box.right()) + grow, clip.right());
    const int64_t b = std::min<int64_t>(int64_t(box.bottom()) + grow, clip.bottom());
    if (l > r || t > b)
        return;
    const QRect area{QPoint(int(l), int(t)), QPoint(int(r), int(b))};
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return;
    layer.fill(Qt::transparent);
    {
        // The braces end this painter before combineLayer reads the layer.
        QPainter lp(&layer);
        // Moved before applyState, so that the clip rectangle, given in bitmap coordinates, lands
        // in the right place on the layer.
        lp.translate(-area.topLeft());
        applyState(lp, true);
        // Within the layer, later parts simply replace earlier ones; the requested mode is applied
        // once, when the layer is merged.
        lp.setCompositionMode(QPainter::CompositionMode_Source);
        f(lp);
    }
    combineLayer(layer, area.topLeft(), mode);
}

// Merges a layer whose top-left pixel lies at the given bitmap position. It checks the bitmap's
// bounds but not the clip, so callers cut the layer to the clip beforehand.
void Canvas::combineLayer(const QImage& layer, const QPoint& at, int mode)
{
    int code = bmp_.pixelFormat();
    int bytes = bmp_.bytesPerPixel();
    QRgb lastColour = 0;
    uint32_t lastRaw = 0;
    bool haveLast = false;
    for (int y = 0; y < layer.height(); ++y) {
        int by = at.y() + y;
        if (by < 0 || by >= bmp_.height())
            continue;
        const QRgb* src = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        uchar* row = nullptr;
        for (int x = 0; x < layer.width(); ++x) {
            QRgb c = src[x];
            // Fully transparent marks a pixel the figure did not touch. Other alpha values are not
            // blended: the colour is used as it stands.
            if (qAlpha(c) == 0)
                continue;
            int bx = at.x() + x;
            if (bx < 0 || bx >= bmp_.width())
                continue;
            // The row is fetched at its first touched pixel, so rows the figure misses are never
            // asked for.
            if (!row)
                row = bmp_.scanLine(by);
            // Neighbouring pixels mostly share a colour, so the last conversion to the bitmap's
            // format is kept and reused.
            if (!haveLast || c != lastColour) {
                lastColour = c;
                lastRaw = rawpixel::fromColour(colour::fromRgb(c), code);
                haveLast = true;
            }
            uint32_t d = rawpixel::read(row, bx, bytes);
            rawpixel::write(row, bx, bytes, rawpixel::combine(mode, lastRaw, d, code));
        }
    }
}

// The pen position moves even when the pen is invisible or nothing reaches the bitmap, so the next
// lineTo continues from the right point.
void Canvas::lineTo(int x, int y)
{
    QPoint from = penPos_, to(x, y);
    penPos_ = to;
    if (recorder_)
        recorder_->Line(*this, from, to);
    if (!penVisible())
        return;
    paintFigure(QRect(from, to).normalized(), int(pen_.penMode()), true, false, [&](QPainter& p) {
        if (from == to && pen_.width > 1) {
            // A wide pen leaves its round end even where the line has no length.
            const qreal r = std::min(pen_.width, 10000) / 2.0;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(colour::toRgb(pen_.colour)));
            // The half pixel moves the centre from the pixel's corner to its middle. A width of 5
            // gives a radius of 2.5.
            p.drawEllipse(QPointF(from) + QPointF(0.5, 0.5), r, r);
            return;
        }
        if (pen_.width > 1) {
            p.drawLine(from, to);
            return;
        }
        // A thin line keeps its start point and leaves out its end point in
        // whichever direction it runs; the painter's own line would turn a
        // line that runs left or up around and leave out its start instead.
        const QPolygon points = thinLinePoints(from, to, bmp_.width(), bmp_.height(), pen_.penStyle());
        // The dashes are already contained in the chosen points, so the pen only has to supply its
        // colour and one-pixel width.
        QPen solid = p.pen();
        solid.setStyle(Qt::SolidLine);
        p.setPen(solid);
        p.drawPoints(points);
    });
}

void Canvas::lines(const QVector<QLine>& segments)
{
    if (segments.isEmpty())
        return;
    // Wide pens need the painter's stroking, and other modes must combine again wherever lines
    // cross, so these go one by one through lineTo. That also takes care of the pen position and
    // the recorder, which the fast path below handles itself.
    if (pen_.width > 1 || pen_.penMode() != PenMode::Copy || !penVisible() || bmp_.isEmpty()) {
        for (const QLine& l : segments) {
            moveTo(l.x1(), l.y1());
            lineTo(l.x2(), l.y2());
        }
        return;
    }
    // A thin pen in copy mode sets each pixel to the pen's raw value, however
    // often the lines cross: written straight into the rows.
    penPos_ = segments.last().p2();
    if (recorder_)
        for (const QLine& l : segments)
            recorder_->Line(*this, l.p1(), l.p2());
    if (skipsPixels())
        return;
    const QRect clip = effectiveClip();
    const int bytes = bmp_.bytesPerPixel();
    const uint32_t raw = rawpixel::fromColour(pen_.colour & 0xFFFFFF, bmp_.pixelFormat());
    // Fetching the row ends any open painter, so the memory can be written directly. The other
    // rows are reached through the stride.
    uchar* const first = bmp_.scanLine(0);
    const qsizetype stride = bmp_.bytesPerLine();
    const PenStyle style = pen_.penStyle();
    // The pen's pixel in its memory form, written whole.
    uchar form[4] = {0, 0, 0, 0};
    rawpixel::write(form, 0, bytes, raw);
    // Instantiated once per pixel size, so that each pixel is a copy of fixed length. The value
    // passed in serves only for its type; its content is replaced from form.
    auto draw = [&](auto pixel) {
        using P = decltype(pixel);
        std::memcpy(&pixel, form, sizeof(P));
        // Has no bounds check: forEachThinLinePoint delivers only pixels on the bitmap.
        auto put = [&](int x, int y) {
            std::memcpy(first + qsizetype(y) * stride + qsizetype(x) * qsizetype(sizeof(P)), &pixel, sizeof(P));
        };
        for (const QLine& l : segments) {
            // A segment wholly inside the clip needs no test per pixel.
            const bool inside = clip.contains(l.p1()) && clip.contains(l.p2());
            // The ends suffice for this test, because a straight line between two points of a
            // rectangle does not leave it.
            if (inside)
                forEachThinLinePoint(l.p1(), l.p2(), bmp_.width(), bmp_.height(), style, put);
            else
                forEachThinLinePoint(l.p1(), l.p2(), bmp_.width(), bmp_.height(), style, [&](int x, int y) {
                    if (clip.contains(x, y))
                        put(x, y);
                });
        }
    };
    // Bytes only, so it has no padding and its size is exactly the 3 bytes of a 24-bit pixel.
    struct Pixel3 {
        uchar b[3];
    };
    switch (bytes) {
    case 1: draw(uint8_t{}); break;
    case 2: draw(uint16_t{}); break;
    case 3: draw(Pixel3{}); break;
    default: draw(uint32_t{}); break;
    }
}

// Leaves the pen position alone, so a later lineTo still starts where the last moveTo or lineTo
// ended.
void Canvas::polyline(const QVector<QPoint>& points)
{
    if (recorder_ && points.size() >= 2 && penVisible())
        recorder_->Polyline(*this, points, false);
    if (points.size() < 2 || !penVisible())
        return;
    QRect b = QPolygon(points).boundingRect();
    paintFigure(b, int(pen_.penMode()), true, false, [&](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(points.constData(), int(points.size()));
    });
}

// Recorded even with an invisible pen, since the brush may still fill it. Where the outline
// crosses itself, areas enclosed an even number of times stay unfilled. The pen's mode governs the
// fill as well as the outline.
void Canvas::polygon(const QVector<QPoint>& points)
{
    if (recorder_ && points.size() >= 2)
        recorder_->Polyline(*this, points, true);
    if (points.size() < 2)
        return;
    QRect b = QPolygon(points).boundingRect();
    paintFigure(b, int(pen_.penMode()), true, true, [&](QPainter& p) {
        p.drawPolygon(points.constData(), int(points.size()), Qt::OddEvenFill);
    });
}

void Canvas::rectangle(int l, int t, int r, int b)
{
    if (recorder_ && !normalised(l, t, r, b).isEmpty())
        recorder_->Rectangle(*this, normalised(l, t, r, b));
    QRect box = normalised(l, t, r, b);
    if (box.isEmpty())
        return;
    paintFigure(box, int(pen_.penMode()), true, true, [&](QPainter& p) {
        QPen qp = p.pen();
        // Without a pen there is no frame to leave room for, so the fill takes the whole box.
        if (qp.style() == Qt::NoPen) {
            p.fillRect(box, p.brush());
            return;
        }
        int w = std::max(pen_.width, 1);
        const std::optional<QRect> inner = innerRect(box);
        if (!inner)
            return;
        if (brushVisible()) {
            // Inside the one-pixel frame: from the pixel after the first to
            // the one before the last.
            const QRect filled = w == 1 ? QRect(QPoint(box.left() + 1, box.top() + 1), inner->bottomRight()) : box;
            // For a box over pixels 0 to 9 with a thin pen, this fills 1 to 8 and the frame takes
            // 0 and 9. A box two pixels wide has an empty inside.
            p.fillRect(filled, p.brush());
        }
        p.setBrush(Qt::NoBrush);
        if (w == 1) {
            p.drawRect(*inner);
        } else {
            QPen sq = qp;
            // makeQPen gives wide pens round joins, which would round off the corners of the
            // rectangle.
            sq.setJoinStyle(Qt::MiterJoin);
            p.setPen(sq);
            QRectF f(box.left() + w / 2.0 - 0.5, box.top() + w / 2.0 - 0.5, box.width() - w,
                     box.height() - w);
            // With InsideFrame, a 10-pixel box at 0 and a pen of 4, the path runs from 1.5 to 7.5
            // and the stroke from -0.5 to 9.5, just within the box. Other styles put the path at
            // -0.5 to 8.5, so half the stroke lies outside.
            if (pen_.penStyle() != PenStyle::InsideFrame)
                f = QRectF(box.left() - 0.5, box.top() - 0.5, box.width() - 1, box.height() - 1);
            p.drawRect(f);
        }
    });
}

void Canvas::ellipse(int l, int t, int r, int b)
{
    if (recorder_ && normalised(l, t, r, b).width() >= 1 && normalised(l, t, r, b).height() >= 1)
        recorder_->Ellipse(*this, normalised(l, t, r, b));
    QRect box = normalised(l, t, r, b);
    if (box.width() < 1 || box.height() < 1)
        return;
    const std::optional<QRect> inner = innerRect(box);
    if (!inner)
        return;
    paintFigure(box, int(pen_.penMode()), true, true, [&](QPainter& p) { p.drawEllipse(*inner); });
}

// Gives the start angle and the sweep in sixteenths of a degree, anticlockwise from the right, as
// QPainter takes them. r and b are the edges one past the last pixel. In a box from 0 to 10 both
// ways, the points (10, 5) and (5, 0) give a start of 0 and a span of 1440.
void Canvas::arcAngles(int l, int t, int r, int b, int x3, int y3, int x4, int y4, int& start,
                       int& span) const
{
    // Sums and differences in doubles: the corners may lie at both ends of
    // the int range.
    const double cx = (double(l) + r) / 2.0, cy = (double(t) + b) / 2.0;
    // The lower limit keeps the divisions in angle() from dividing by zero when two edges
    // coincide.
    const double rx = std::max(std::abs(double(r) - l) / 2.0, 0.5);
    const double ry = std::max(std::abs(double(b) - t) / 2.0, 0.5);
    // Angles of the points where the radial lines meet the ellipse, measured
    // on the ellipse's own circle as the painter expects them.
    auto angle = [&](int x, int y) {
        // Dividing by the radii turns the ellipse into a circle, and y is negated because it grows
        // downwards on the bitmap. The result is brought into the range from 0 to 360.
        double a = std::atan2(-(y - cy) / ry, (x - cx) / rx) * 180.0 / M_PI;
        return a < 0 ? a + 360.0 : a;
    };
    double a3 = angle(x3, y3), a4 = angle(x4, y4);
    double s = a4 - a3;
    // The sweep always runs anticlockwise: from 270 to 90 degrees the difference of -180 becomes
    // 180. Two equal angles give the full turn, a span of 5760.
    if (s <= 0)
        s += 360.0;
    start = int(std::lround(a3 * 16));
    span = int(std::lround(s * 16));
}

void Canvas::arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4)
{
    arcFigure(ArcKind::Arc, l, t, r, b, x3, y3, x4, y4);
}

void Canvas::pie(int l, int t, int r, int b, int x3, int y3, int x4, int y4)
{
    arcFigure(ArcKind::Pie, l, t, r, b, x3, y3, x4, y4);
}

void Canvas::chord(int l, int t, int r, int b, int x3, int y3, int x4, int y4)
{
    arcFigure(ArcKind::Chord, l, t, r, b, x3, y3, x4, y4);
}

void Canvas::arcFigure(ArcKind kind, int l, int t, int r, int b, int x3, int y3, int x4, int y4)
{
    QRect box = normalised(l, t, r, b);
    // An arc is an outline only; pies and chords are filled too.
    const bool filled = kind != ArcKind::Arc;
    if (box.width() < 1 || box.height() < 1 || (!filled && !penVisible()))
        return;
    const std::optional<QRect> inner = innerRect(box);
    if (!inner)
        return;
    int start, span;
    // right() and bottom() name the last pixel, so adding 1 restores the outer edges that
    // arcAngles expects. The recorder and the painter then share one start and span.
    arcAngles(box.left(), box.top(), box.right() + 1, box.bottom() + 1, x3, y3, x4, y4, start, span);
    if (recorder_)
        recorder_->Arc(*this, int(kind), box, start, span);
    paintFigure(box, int(pen_.penMode()), true, filled, [&](QPainter& p) {
        const QRect& rect = *inner;
        switch (kind) {
        case ArcKind::Arc: p.drawArc(rect, start, span); break;
        case ArcKind::Pie: p.drawPie(rect, start, span); break;
        case ArcKind::Chord: p.drawChord(rect, start, span); break;
        }
    });
}

// Takes its rectangle in QRect's own terms and copies the brush whatever the pen's mode is. An
// invisible brush draws and records nothing.
void Canvas::fillRect(const QRect& r)
{
    if (recorder_ && !r.normalized().isEmpty() && brushVisible())
        recorder_->FillRect(*this, r.normalized(), makeQBrush());
    QRect box = r.normalized();
    if (box.isEmpty() || !brushVisible())
        return;
    paintFigure(box, int(PenMode::Copy), false, true,
                [&](QPainter& p) { p.fillRect(box, p.brush()); });
}

// Draws a frame one pixel thick in the brush's colour, even when the brush's style is Clear or a
// pattern. The corners are painted twice, which does no harm because the mode is always a plain
// copy.
void Canvas::frameRect(const QRect& r)
{
    if (recorder_ && !r.normalized().isEmpty()) {
        const QRect box = r.normalized();
        const QBrush c(QColor(colour::toRgb(brush_.colour)));
        recorder_->FillRect(*this, QRect(box.left(), box.top(), box.width(), 1), c);
        recorder_->FillRect(*this, QRect(box.left(), box.bottom(), box.width(), 1), c);
        recorder_->FillRect(*this, QRect(box.left(), box.top(), 1, box.height()), c);
        recorder_->FillRect(*this, QRect(box.right(), box.top(), 1, box.height()), c);
    }
    QRect box = r.normalized();
    if (box.isEmpty())
        return;
    QColor c(colour::toRgb(brush_.colour));
    paintFigure(box, int(PenMode::Copy), false, true, [&](QPainter& p) {
        p.fillRect(QRect(box.left(), box.top(), box.width(), 1), c);
        p.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), c);
        p.fillRect(QRect(box.left(), box.top(), 1, box.height()), c);
        p.fillRect(QRect(box.right(), box.top(), 1, box.height()), c);
    });
}

void Canvas::drawFocusRect(const QRect& r)
{
    if (recorder_)
        recorder_->PixelsOnly();
    if (skipsPixels())
        return;
    QRect box = r.normalized();
    if (box.isEmpty() || bmp_.isEmpty())
        return;
    QRect clip = effectiveClip();
    int code = bmp_.pixelFormat(), bytes = bmp_.bytesPerPixel();
    // Inverts every second pixel in a chequered order: (0, 0) changes and (1, 0) does not. A pixel
    // visited twice would be inverted twice, so the loops below must reach each outline pixel
    // once.
    auto invert = [&](int x, int y) {
        if (!clip.contains(x, y) || ((x + y) & 1))
            return;
        uchar* row = bmp_.scanLine(y);
        rawpixel::write(row, x, bytes, rawpixel::combine(int(PenMode::Not), 0, rawpixel::read(row, x, bytes), code));
    };
    // Only the part of the outline on the bitmap is visited: the rectangle
    // of a damaged file's object may reach the ends of the coordinates.
    const int64_t x0 = std::max<int64_t>(box.left(), clip.left()), x1 = std::min<int64_t>(box.right(), clip.right());
    for (int64_t x = x0; x <= x1; ++x) {
        invert(int(x), box.top());
        // A rectangle one pixel high has the same row at top and bottom; the side loop guards a
        // width of one pixel in the same way.
        if (box.bottom() != box.top())
            invert(int(x), box.bottom());
    }
    // Starts below the top row and stops above the bottom one, because the corners were already
    // handled there.
    const int64_t y0 = std::max<int64_t>(int64_t(box.top()) + 1, clip.top());
    const int64_t y1 = std::min<int64_t>(int64_t(box.bottom()) - 1, clip.bottom());
    for (int64_t y = y0; y <= y1; ++y) {
        invert(box.left(), int(y));
        if (box.right() != box.left())
            invert(box.right(), int(y));
    }
}

// The height comes from the font alone, so even an empty text has one. textOut builds its
// background box from the same two measures.
QSize Canvas::textExtent(const QString& text) const
{
    QFontMetrics fm(font_.toQFont());
    return QSize(fm.horizontalAdvance(text), fm.height());
}

// x and y give the top-left corner of the text's box. The painter wants the baseline, hence the
// ascent added to y. The pen's mode has no influence: text replaces what lies beneath it.
void Canvas::textOut(int x, int y, const QString& text)
{
    if (recorder_ && !text.isEmpty())
        recorder_->Text(*this, x, y, text);
    if (text.isEmpty() || bmp_.isEmpty() || skipsPixels())
        return;
    QFont f = font_.toQFont();
    QFontMetrics fm(f);
    QRect box(x, y, fm.horizontalAdvance(text), fm.height());
    bool opaque = brushVisible();
    QColor bg(colour::toRgb(brush_.colour));
    QColor fg(colour::toRgb(font_.colour));
    auto drawText = [&](QPainter& p) {
        // Any visible brush gives a solid background in its colour; hatch patterns are not used
        // behind text.
        if (opaque)
            p.fillRect(box, bg);
        p.setPen(fg);
        p.setFont(f);
        p.drawText(x, y + fm.ascent(), text);
    };
    // Glyphs go straight onto 24- and 32-bit pixels; the painter's 16-bit
    // glyph path misplaces aliased glyphs, so 8 and 16 bits use a layer.
    int code = bmp_.pixelFormat();
    if (code == pixfmt::Bits24 || code == pixfmt::Bits32) {
        QPainter* p = painter();
        p->setCompositionMode(QPainter::CompositionMode_Source);
        drawText(*p);
        applied_.pen.reset();  // the pen was changed for the text
        return;
    }
    // Glyphs can reach past their advance width, slanted ones above all, so the layer gets a
    // margin and the width of the widest character on the right.
    QRect area = box.adjusted(-2, -2, 2 + fm.maxWidth(), 2).intersected(effectiveClip());
    if (area.isEmpty())
        return;
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.translate(-area.topLeft());
        applyState(lp, true);
        lp.setCompositionMode(QPainter::CompositionMode_Source);
        drawText(lp);
    }
    combineLayer(layer, area.topLeft(), int(PenMode::Copy));
}

// Reads past the clip, which limits drawing only; a point outside the bitmap gives 0.
Colour Canvas::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= bmp_.width() || y >= bmp_.height())
        return 0;
    return rawpixel::toColour(rawpixel::read(bmp_.constScanLine(y), x, bmp_.bytesPerPixel()),
                              bmp_.pixelFormat());
}

void Canvas::setPixel(int x, int y, Colour c)
{
    if (recorder_)
        recorder_->PixelsOnly();
    if (skipsPixels())
        return;
    // Covers the bitmap's bounds as well as the clip, so the row access below needs no check of
    // its own.
    if (!effectiveClip().contains(x, y))
        return;
    rawpixel::write(bmp_.scanLine(y), x, bmp_.bytesPerPixel(), rawpixel::fromColour(c, bmp_.pixelFormat()));
}

void Canvas::copyRect(const QRect& dstIn, const Bitmap& src, const QRect& srcIn)
{
    if (recorder_)
        recorder_->PixelsOnly();
    if (skipsPixels())
        return;
    QRect dst = dstIn.normalized(), srcRect = srcIn.normalized();
    if (dst.isEmpty() || srcRect.isEmpty() || bmp_.isEmpty() || src.isEmpty())
        return;
    QImage own;
    const QImage* image = &src.image();
    // Painting from an image into itself could read pixels already overwritten. The copy holds
    // just the source part, so the source rectangle then starts at 0, 0.
    if (&src == &bmp_) {
        // Copying within the bitmap: take the source pixels first.
        own = src.image().copy(srcRect);
        image = &own;
        srcRect = QRect(QPoint(0, 0), srcRect.size());
    }
    int mode = copyModeRop(copyMode_);
    // A plain copy onto a direct-colour bitmap can go through the painter, which applies the clip
    // itself. Other modes and indexed bitmaps need the layer, which is cut to the clip instead.
    if (bmp_.pixelFormat() != pixfmt::Bits8 && mode == int(PenMode::Copy)) {
        QPainter* p = painter();
        p->setCompositionMode(QPainter::CompositionMode_Source);
        p->drawImage(dst, *image, srcRect);
        return;
    }
    QRect area = dst.intersected(effectiveClip());
    if (area.isEmpty())
        return;
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return;
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.translate(-area.topLeft());
        lp.setCompositionMode(QPainter::CompositionMode_Source);
        // The full target rectangle is drawn even when only part of it falls on the layer, so the
        // scaling does not depend on the clip.
        lp.drawImage(dst, *image, srcRect);
    }
    combineLayer(layer, area.topLeft(), mode);
}

// Source and target have the same size, so the pixels are copied without scaling; stretchDraw fits
// the whole source into its rectangle.
void Canvas::draw(int x, int y, const Bitmap& src)
{
    copyRect(QRect(x, y, src.width(), src.height()), src, QRect(0, 0, src.width(), src.height()));
}

void Canvas::stretchDraw(const QRect& dst, const Bitmap& src)
{
    copyRect(dst, src, QRect(0, 0, src.width(), src.height()));
}
