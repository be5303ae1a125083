// The paint entries of the families that have a vector form: on paper, in
// PDF and SVG they are drawn as lines, areas, real text and pictures at
// their own resolution rather than as the plan's pixels.

#include "drawing/items/Curve.h"
#include "drawing/items/FreeHand.h"
#include "drawing/items/Grid.h"
#include "drawing/items/Insert.h"
#include "drawing/items/PointItem.h"
#include "drawing/items/ScaleBar.h"
#include "drawing/items/Text.h"
#include "drawing/model/PlanPainter.h"
#include "platform/Bitmap.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>

// Lines, shapes and arcs, curves and measures, strokes and GPS outlines,
// grids and scale bars draw only through the canvas's figures.
void OL_PointItem::Paint(PlanPaint& out) { out.PaintFigures(*this); }
void OL_Curve::Paint(PlanPaint& out) { out.PaintFigures(*this); }
void OL_FreeHand::Paint(PlanPaint& out) { out.PaintFigures(*this); }
void OL_Grid::Paint(PlanPaint& out) { out.PaintFigures(*this); }
void OL_ScaleBar::Paint(PlanPaint& out) { out.PaintFigures(*this); }

void OL_Alpha::Paint(PlanPaint& out)
{
    // Drawing it on the plan first places the box and takes a system text.
    out.DrawOnWork(*this);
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
