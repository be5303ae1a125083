/*
 * Paints a small picture for a tool code and hands it back as an icon. ToolIcon makes a
 * transparent square pixmap, opens a painter on it and passes the painter with the code to
 * drawGlyph, which picks the matching case and draws it from lines, shapes and fills. Nothing is
 * cached, so every call paints afresh. QPixmap needs a running QGuiApplication, so icons cannot be
 * made during static initialisation.
 */
#include "editor/ui/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Side of the square in pixels. The glyph coordinates below are written out for a 24 by 24 grid
// and do not scale with this value; only the pixmap and the text rectangle follow it.
constexpr int kSide = 24;

// The cases change pen, brush and font without restoring them. That works because ToolIcon makes a
// new painter for each icon; drawing two glyphs with one painter would carry the font over.
void drawGlyph(QPainter& p, ToolCode code)
{
    const QPen ink(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QColor green(0x2e, 0x7d, 0x32);
    p.setPen(ink);
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    switch (code) {
    case ToolCode::Pen:
        path.moveTo(3, 17);
        path.cubicTo(7, 5, 11, 21, 15, 11);
        path.cubicTo(17, 7, 19, 9, 21, 6);
        p.drawPath(path);
        break;
    case ToolCode::PenClosed:
        path.moveTo(5, 12);
        path.cubicTo(5, 2, 20, 3, 19, 11);
        // The second curve ends at the starting point (5, 12), so the outline closes without
        // closeSubpath.
        path.cubicTo(18, 20, 6, 22, 5, 12);
        p.setBrush(QColor(0xc8, 0xe6, 0xc9));
        p.drawPath(path);
        break;
    case ToolCode::Curve:
        path.moveTo(3, 18);
        path.cubicTo(8, 2, 16, 22, 21, 6);
        p.drawPath(path);
        p.setPen(QPen(Qt::red, 3));
        p.drawPoint(3, 18);
        p.drawPoint(21, 6);
        break;
    case ToolCode::Line: p.drawLine(4, 19, 20, 5); break;
    case ToolCode::ParallelLine:
        p.drawLine(3, 16, 16, 3);
        p.drawLine(8, 21, 21, 8);
        break;
    case ToolCode::FixedLine:
        p.drawLine(4, 19, 20, 19);
        p.drawLine(4, 19, 16, 7);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This
        // one runs from 0 to 45 degrees, matching the slanted line, which goes 12 right and 12 up.
        p.drawArc(QRect(-2, 13, 14, 12), 0, 45 * 16);
        break;
    case ToolCode::Polyline: p.drawPolyline(QPolygon({QPoint(3, 19), QPoint(8, 6), QPoint(15, 16), QPoint(21, 4)})); break;
    case ToolCode::Polygon:
        p.drawPolygon(QPolygon({QPoint(4, 18), QPoint(7, 5), QPoint(19, 4), QPoint(20, 19)}));
        break;
    case ToolCode::Ellipse: p.drawEllipse(QRect(2, 6, 20, 12)); break;
    case ToolCode::Circle: p.drawEllipse(QRect(4, 4, 16, 16)); break;
    case ToolCode::Rectangle: p.drawRect(QRect(4, 6, 16, 12)); break;
    // Starts at 30 degrees and sweeps 200, so it ends at 230 and leaves the circle open.
    case ToolCode::Arc: p.drawArc(QRect(4, 4, 16, 16), 30 * 16, 200 * 16); break;
    case ToolCode::Border:
        p.drawRect(QRect(2, 2, 20, 20));
        p.drawRect(QRect(5, 5, 14, 14));
        break;
    case ToolCode::Spray:
    case ToolCode::Blend:
        // Both tools share the dots below and differ only in colour: black for Spray, green for
        // Blend.
        p.setPen(QPen(code == ToolCode::Spray ? Qt::black : green, 1.5));
        for (QPoint d : {QPoint(6, 7), QPoint(11, 5), QPoint(16, 8), QPoint(8, 12), QPoint(13, 11), QPoint(18, 13),
                         QPoint(6, 17), QPoint(11, 16), QPoint(15, 18), QPoint(19, 19), QPoint(9, 20)})
            p.drawPoint(d);
        break;
    case ToolCode::Fill:
    case ToolCode::Pattern:
        p.setBrush(code == ToolCode::Fill ? QBrush(green) : QBrush(green, Qt::DiagCrossPattern));
        p.drawPolygon(QPolygon({QPoint(4, 12), QPoint(12, 4), QPoint(20, 12), QPoint(12, 20)}));
        break;
    case ToolCode::Erase:
    case ToolCode::EraseColour:
        p.setBrush(code == ToolCode::Erase ? QColor(0xff, 0xcd, 0xd2) : green);
        p.drawPolygon(QPolygon({QPoint(3, 15), QPoint(12, 6), QPoint(20, 14), QPoint(11, 21)}));
        break;
    case ToolCode::ColourSelect:
        p.drawLine(5, 19, 15, 9);
        p.setBrush(Qt::black);
        p.drawEllipse(QRect(14, 4, 6, 6));
        break;
    case ToolCode::Text: {
        QFont f = p.font();
        // A pixel size, unlike a point size, keeps the letter at 18 of the 24 pixels whatever the
        // screen resolution.
        f.setPixelSize(18);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(0, 0, kSide, kSide), Qt::AlignCenter, QStringLiteral("A"));
        break;
    }
    case ToolCode::Insert:
        // A tree seen from above: the clip-art a designer places most.
        p.setBrush(QColor(0x81, 0xc7, 0x84));
        p.drawEllipse(QRect(3, 3, 18, 18));
        p.drawLine(12, 6, 12, 18);
        p.drawLine(6, 12, 18, 12);
        break;
    case ToolCode::Zoom:
        p.drawEllipse(QRect(3, 3, 12, 12));
        p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(14, 14, 20, 20);
        break;
    case ToolCode::Measure:
        p.drawLine(3, 12, 21, 12);
        p.drawLine(3, 8, 3, 16);
        p.drawLine(21, 8, 21, 16);
        p.drawLine(12, 10, 12, 14);
        break;
    case ToolCode::Clip:
        p.setPen(QPen(Qt::black, 1.4, Qt::DashLine));
        p.drawRect(QRect(4, 4, 16, 16));
        break;
    case ToolCode::MoveResize:
        p.drawLine(12, 3, 12, 21);
        p.drawLine(3, 12, 21, 12);
        p.drawPolyline(QPolygon({QPoint(9, 6), QPoint(12, 3), QPoint(15, 6)}));
        p.drawPolyline(QPolygon({QPoint(9, 18), QPoint(12, 21), QPoint(15, 18)}));
        p.drawPolyline(QPolygon({QPoint(6, 9), QPoint(3, 12), QPoint(6, 15)}));
        p.drawPolyline(QPolygon({QPoint(18, 9), QPoint(21, 12), QPoint(18, 15)}));
        break;
    case ToolCode::SelectObject:
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygon({QPoint(6, 3), QPoint(6, 19), QPoint(10, 15), QPoint(14, 21), QPoint(16, 20),
                                QPoint(12, 14), QPoint(18, 14)}));
        break;
    // Draws nothing, so the icon stays fully transparent.
    case ToolCode::None: break;
    }
}

} // namespace

QIcon ToolIcon(ToolCode code)
{
    QPixmap pixmap(kSide, kSide);
    // A new pixmap holds undefined pixels; without this fill they would show around the glyph.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawGlyph(p, code);
    // Painting has to finish before QIcon takes its copy of the pixmap.
    p.end();
    return QIcon(pixmap);
}
