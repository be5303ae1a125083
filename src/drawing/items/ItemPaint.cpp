// The paint entries of the families that have a vector form: on paper, in
// PDF and SVG they are drawn as lines, areas, real text and pictures at
// their own resolution rather than as the plan's pixels.

#include "drawing/items/Curve.h"
#include "drawing/items/Fill.h"
#include "drawing/items/FreeHand.h"
#include "drawing/items/Grid.h"
#include "drawing/items/Insert.h"
#include "drawing/items/Measure.h"
#include "drawing/items/PointItem.h"
#include "drawing/items/RasterSupport.h"
#include "drawing/items/ScaleBar.h"
#include "drawing/items/Text.h"
#include "drawing/model/PlanPainter.h"
#include "platform/Bitmap.h"
#include "platform/CanvasRecorder.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <vector>

// Lines, shapes and arcs, curves and measures, strokes and GPS outlines,
// grids and scale bars draw only through the canvas's figures.
void OL_PointItem::Paint(PlanPaint& out) { out.PaintFigures(*this); }
// A measure draws its marks and length, not its curve.
void OL_Measure::Paint(PlanPaint& out) { out.PaintFigures(*this); }

void OL_Curve::Paint(PlanPaint& out)
{
    // A writer with curves of its own takes the control points, not the
    // plan's 60 segments; the curve's drawing in copy mode leaves the work
    // bitmap as the painting shows it.
    if (NativeFigures* native = out.native()) {
        QPolygonF controls;
        for (int i = 0; i < UsedPoints(); ++i)
            controls << QPointF(ControlX[size_t(i)] + 0.5, ControlY[size_t(i)] + 0.5);
        if (native->Bezier(controls, VectorPen(CurvePen))) {
            out.LeaveOnWork(*this);
            return;
        }
    }
    out.PaintFigures(*this);
}
void OL_FreeHand::Paint(PlanPaint& out) { out.PaintFigures(*this); }
void OL_Grid::Paint(PlanPaint& out) { out.PaintFigures(*this); }
void OL_ScaleBar::Paint(PlanPaint& out) { out.PaintFigures(*this); }

void OL_Alpha::Paint(PlanPaint& out)
{
    // Drawing it on the plan takes a system text; a plain text's drawing
    // changes nothing its painting uses.
    if (IsSystemText == 1)
        out.DrawOnWork(*this);
    else
        out.LeaveOnWork(*this);
    // White is the transparent colour of painted text.
    if (Text.isEmpty() || (TextFont.colour & 0xFFFFFF) == colour::White)
        return;
    QFont font = TextFont.toQFont();
    font.setStyleStrategy(QFont::PreferDefault);
    const QFontMetricsF fm(font);
    QPainter& p = out.painter();
    p.save();
    p.setFont(font);
    p.setPen(QColor(colour::toRgb(TextFont.colour)));
    p.drawText(QPointF(qreal(TextLeft) + 1, qreal(TextTop) + 1 + fm.ascent()), Text);
    p.restore();
}

void OL_Insert::Paint(PlanPaint& out)
{
    out.DrawOnWork(*this);
    const Bitmap* image = CurrentImage();
    if (!image || image->width() <= 1 || image->height() <= 1)
        return;
    const qint64 left = DestLeft, top = DestTop;
    const qint64 right = OwnSize ? left + image->width() : qint64(DestRight);
    const qint64 bottom = OwnSize ? top + image->height() : qint64(DestBottom);
    if (right == left || bottom == top)
        return;
    // The picture at its own resolution, its white pixels left out as on
    // the plan.
    QImage picture = image->toImage32().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if ((row[x] & 0xFFFFFFu) == 0xFFFFFFu)
                row[x] = 0;
    }
    const QRectF target(QPointF(qreal(std::min(left, right)), qreal(std::min(top, bottom))),
                        QSizeF(qreal(std::abs(right - left) + 1), qreal(std::abs(bottom - top) + 1)));
    QPainter& p = out.painter();
    p.save();
    p.setRenderHint(QPainter::LosslessImageRendering, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(target, picture);
    p.restore();
}

void OL_Fill::Paint(PlanPaint& out)
{
    if (HasPattern()) {
        out.PaintPixels(*this);
        return;
    }
    // Drawn from its runs: the pixels under it are not read.
    out.LeaveOnWork(*this);
    // The runs as one area: each run is the pixels x .. x + length of its row.
    const QRect plan(0, 0, out.work().width(), out.work().height());
    QVector<QRect> rects;
    rects.reserve(RunCount);
    for (int i = 0; i < RunCount; ++i)
        rasterpix::ClipRun(plan, RunX[size_t(i)], RunY[size_t(i)], RunLength[size_t(i)],
                           [&](int x0, int x1) { rects.push_back(QRect(x0, RunY[size_t(i)], x1 - x0 + 1, 1)); });
    if (rects.isEmpty())
        return;
    // Rows with the same spans as the row above grow its rectangles, so that
    // a plain area is a few rectangles rather than one per row.
    std::sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    std::vector<QRect> merged, previous, current;
    auto closeRow = [&] {
        const bool same = !previous.empty() && previous.size() == current.size() &&
                          previous.front().bottom() + 1 == current.front().top() &&
                          std::equal(previous.begin(), previous.end(), current.begin(), [](const QRect& a, const QRect& b) {
                              return a.left() == b.left() && a.right() == b.right();
                          });
        if (same) {
            for (QRect& r : previous)
                r.setBottom(current.front().bottom());
        } else {
            merged.insert(merged.end(), previous.begin(), previous.end());
            previous = current;
        }
        current.clear();
    };
    for (const QRect& r : rects) {
        if (!current.empty() && current.front().top() != r.top())
            closeRow();
        current.push_back(r);
    }
    closeRow();
    merged.insert(merged.end(), previous.begin(), previous.end());
    const QColor colour(colour::toRgb(ClearArea == 1 ? colour::White : FillPen.colour));
    // A plain box is one rectangle, which a document writes without a path.
    if (merged.size() == 1) {
        out.painter().fillRect(QRectF(merged.front()), colour);
        return;
    }
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QRect& r : merged)
        path.addRect(QRectF(r));
    out.painter().fillPath(path, colour);
}
