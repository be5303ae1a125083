#pragma once
// What a canvas draws, taken down as vector figures in plan pixels while it
// draws on its bitmap: strokes run through the pixel centres the bitmap's
// pixels were set on, fills cover the pixels' squares, text stays text. A
// figure that exists only as pixels (pen modes other than copy, flood fills,
// pixel writes, raster copies) marks the recording as pixels only.

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

class Canvas;
struct Pen;
class QPainter;

class CanvasRecorder {
public:
    virtual ~CanvasRecorder() = default;

    // A vector figure: `paint` draws it on a painter whose transform maps
    // plan pixels to the device, with the pen and brush given.
    struct Figure {
        QPen pen;
        QBrush brush;
        std::optional<QRect> clip;
        std::function<void(QPainter&)> paint;
        // For writers with arcs of their own (a painter knows them only as
        // curves): the arc's ellipse box through the pixel centres and its
        // angles, as `paint` draws it.
        struct ArcShape {
            QRectF box;
            int start = 0;  // 16ths of a degree, counter-clockwise on the screen
            int span = 0;
        };
        std::optional<ArcShape> arc;
    };
    virtual void Add(Figure figure) = 0;
    // Something the canvas drew has no vector form.
    virtual void PixelsOnly() = 0;

    // The canvas's calls, turned into figures (or pixels only).
    void Line(const Canvas& c, QPoint from, QPoint to);
    void Polyline(const Canvas& c, const QVector<QPoint>& points, bool closed);
    void Rectangle(const Canvas& c, const QRect& box);
    void Ellipse(const Canvas& c, const QRect& box);
    // kind 0 arc, 1 pie, 2 chord; angles in 16ths of a degree.
    void Arc(const Canvas& c, int kind, const QRect& box, int start, int span);
    void FillRect(const Canvas& c, const QRect& box, const QBrush& brush);
    void Text(const Canvas& c, int x, int y, const QString& text);

private:
    // False (and pixels only) when the canvas's pen mode is not copy.
    bool copyPen(const Canvas& c);
    void add(const Canvas& c, bool pen, bool brush, std::function<void(QPainter&)> paint,
             std::optional<Figure::ArcShape> arc = std::nullopt);
};

// The canvas's pen in plan pixels: a thin pen is one pixel wide, not a
// device's hairline.
QPen VectorPen(const Canvas& c);
QPen VectorPen(const Pen& pen);
