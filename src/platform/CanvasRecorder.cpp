/*
 * Turns a canvas's drawing calls into figures that can be painted again later. The shape methods
 * first ask copyPen whether the call has a vector form, then work out the geometry in fractional
 * pixel coordinates and pass add a function that paints it. That function holds its values by
 * copy, and add takes pen, brush and clip from the canvas at the moment of the call, so later
 * changes to the canvas do not reach a recorded figure. FillRect and Text go to add without asking
 * about the pen mode.
 */
#include "platform/CanvasRecorder.h"

#include "platform/Canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace {

// Pixel (x, y) is the square x..x+1, y..y+1: a one-pixel stroke through it
// runs through its centre.
constexpr QPointF Centre(0.5, 0.5);

} // namespace

QPen VectorPen(const Canvas& c) { return VectorPen(c.pen()); }

QPen VectorPen(const Pen& pen)
{
    if (pen.penStyle() == PenStyle::Clear)
        return QPen(Qt::NoPen);
    QPen p(QColor(colour::toRgb(pen.colour)));
    // A width of 0 or less counts as one pixel, so such a pen takes the thin branch below.
    const int w = std::clamp(pen.width, 1, 10000);
    p.setWidthF(w);
    p.setCosmetic(false);
    // Only the one-pixel pen takes over the pen style; a wider pen stays solid whatever style is
    // set, with round ends and corners.
    if (w == 1) {
        SetThinPenStyle(p, pen.penStyle());
    } else {
        p.setCapStyle(Qt::RoundCap);
        p.setJoinStyle(Qt::RoundJoin);
    }
    return p;
}

bool CanvasRecorder::copyPen(const Canvas& c)
{
    if (c.pen().penMode() == PenMode::Copy)
        return true;
    // A Nop pen leaves no mark at all, so the call is dropped without giving up the vector
    // recording.
    if (c.pen().penMode() != PenMode::Nop)
        PixelsOnly();
    return false;
}

void CanvasRecorder::add(const Canvas& c, bool pen, bool brush, std::function<void(QPainter&)> paint,
                         std::optional<Figure::ArcShape> arc)
{
    Figure f;
    // Callers pass false for a pen or brush that the figure does not use or that its paint
    // function sets itself.
    f.pen = pen ? VectorPen(c) : QPen(Qt::NoPen);
    f.brush = brush ? ToQBrush(c.brush()) : QBrush(Qt::NoBrush);
    if (c.hasClip())
        f.clip = c.clipBox();
    f.paint = std::move(paint);
    f.arc = arc;
    Add(std::move(f));
}

void CanvasRecorder::Line(const Canvas& c, QPoint from, QPoint to)
{
    if (!copyPen(c) || c.pen().penStyle() == PenStyle::Clear)
        return;
    const int w = std::clamp(c.pen().width, 1, 10000);
    if (from == to) {
        // A wide pen leaves its round end where the line has no length.
        if (w > 1) {
            // Drawn as a filled circle without outline: width 6 gives radius 3 around the pixel's
            // centre. A one-pixel pen records nothing here.
            const QColor colour(colour::toRgb(c.pen().colour));
            add(c, false, false, [from, w, colour](QPainter& p) {
                p.setBrush(colour);
                p.drawEllipse(QPointF(from) + Centre, w / 2.0, w / 2.0);
            });
        }
        return;
    }
    add(c, true, false, [from, to](QPainter& p) { p.drawLine(QPointF(from) + Centre, QPointF(to) + Centre); });
}

void CanvasRecorder::Polyline(const Canvas& c, const QVector<QPoint>& points, bool closed)
{
    if (!copyPen(c))
        return;
    QPolygonF poly;
    poly.reserve(points.size());
    for (const QPoint& pt : points)
        poly << QPointF(pt) + Centre;
    if (closed)
        add(c, true, true, [poly](QPainter& p) { p.drawPolygon(poly, Qt::OddEvenFill); });
    else
        add(c, true, false, [poly](QPainter& p) { p.drawPolyline(poly); });
}

void CanvasRecorder::Rectangle(const Canvas& c, const QRect& box)
{
    if (!copyPen(c))
        return;
    const bool penShown = c.pen().penStyle() != PenStyle::Clear;
    const bool brushShown = c.brush().brushStyle() != BrushStyle::Clear;
    const int w = std::clamp(c.pen().width, 1, 10000);
    const QRectF square(box);
    if (brushShown) {
        // A thin outline covers the border pixels itself, so the fill keeps to the inside: a box
        // 10 wide is filled over 8. Under a wide pen the fill takes the whole box and the outline,
        // recorded second, goes over it.
        const QRectF inner = penShown && w == 1 ? square.adjusted(1, 1, -1, -1) : square;
        add(c, false, true, [inner](QPainter& p) { p.drawRect(inner); });
    }
    if (!penShown)
        return;
    // A box 10 wide at 0 gives an outline from 0.5 to 9.5, the centres of its first and last
    // pixels.
    QRectF outline(box.left() + 0.5, box.top() + 0.5, box.width() - 1, box.height() - 1);
    // Moves the outline in by half the pen so the stroke stays in the box: with width 4 and a box
    // from 0 to 10 it runs from 2 to 8 and inks 0 to 10.
    if (w > 1 && c.pen().penStyle() == PenStyle::InsideFrame)
        outline = QRectF(box.left() + w / 2.0, box.top() + w / 2.0, box.width() - w, box.height() - w);
    add(c, true, false, [outline, w](QPainter& p) {
        if (w > 1) {
            // VectorPen gives wide pens round joins, which would round off the corners. The change
            // starts from the painter's current pen, so the figure's pen must be set before paint
            // runs.
            QPen sq = p.pen();
            sq.setJoinStyle(Qt::MiterJoin);
            p.setPen(sq);
        }
        p.drawRect(outline);
    });
}

void CanvasRecorder::Ellipse(const Canvas& c, const QRect& box)
{
    if (!copyPen(c))
        return;
    const QRectF r(box.left() + 0.5, box.top() + 0.5, box.width() - 1, box.height() - 1);
    add(c, true, true, [r](QPainter& p) { p.drawEllipse(r); });
}

void CanvasRecorder::Arc(const Canvas& c, int kind, const QRect& box, int start, int span)
{
    if (!copyPen(c))
        return;
    const QRectF r(box.left() + 0.5, box.top() + 0.5, box.width() - 1, box.height() - 1);
    // An open arc encloses nothing, so only pie and chord get the brush, and only the arc passes
    // on its shape.
    add(c, true, kind != 0, [r, kind, start, span](QPainter& p) {
        if (kind == 0)
            p.drawArc(r, start, span);
        else if (kind == 1)
            p.drawPie(r, start, span);
        else
            p.drawChord(r, start, span);
    }, kind == 0 ? std::optional(Figure::ArcShape{r, start, span}) : std::nullopt);
}

void CanvasRecorder::FillRect(const Canvas& c, const QRect& box, const QBrush& brush)
{
    const QRectF r(box);
    add(c, false, false, [r, brush](QPainter& p) { p.fillRect(r, brush); });
}

void CanvasRecorder::Text(const Canvas& c, int x, int y, const QString& text)
{
    QFont font = c.font().toQFont();
    // The printed text is drawn as outlines of the font, not as the
    // screen's aliased glyphs.
    font.setStyleStrategy(QFont::PreferDefault);
    const QFontMetricsF fm(font);
    const bool opaque = c.brush().brushStyle() != BrushStyle::Clear;
    const QColor bg(colour::toRgb(c.brush().colour));
    const QColor fg(colour::toRgb(c.font().colour));
    const QRectF box(x, y, fm.horizontalAdvance(text), fm.height());
    const qreal ascent = fm.ascent();
    add(c, false, false, [=](QPainter& p) {
        if (opaque)
            p.fillRect(box, bg);
        p.setPen(fg);
        p.setFont(font);
        // The caller's y is the top of the text, while drawText expects the baseline, hence the
        // ascent.
        p.drawText(QPointF(x, y + ascent), text);
    });
}
