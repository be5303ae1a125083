#include "clipart/StarterClipArt.h"

#include "platform/Bitmap.h"
#include "settings/DrawSetup.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

// Symbols are drawn on white, which the plan treats as transparent; every
// colour of the symbol itself keeps clear of pure white.
const QColor Leaf(0x5a, 0x9e, 0x3c);
const QColor LeafDark(0x2f, 0x6a, 0x24);
const QColor Needle(0x2e, 0x7d, 0x4f);
const QColor NeedleDark(0x1c, 0x4d, 0x30);
const QColor Shrub(0x8c, 0xc0, 0x5a);
const QColor ShrubDark(0x4e, 0x80, 0x30);
const QColor Trunk(0x7a, 0x4e, 0x2a);
const QColor Timber(0xb0, 0x7a, 0x45);
const QColor TimberDark(0x6e, 0x45, 0x22);
const QColor Stone(0xc4, 0xc0, 0xb8);
const QColor StoneDark(0x7c, 0x78, 0x70);
const QColor Terracotta(0xc0, 0x62, 0x3a);

// Draws on a white w x h picture and returns it as a 24-bit bitmap file.
QByteArray picture(int w, int h, const std::function<void(QPainter&)>& draw)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    Bitmap bitmap(w, h, pixfmt::Bits24);
    bitmap.assign(image);
    return bitmap.toBmp();
}

QPointF polar(QPointF centre, double radius, double angle)
{
    return centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
}

// A round outline with `lobes` bulges, their depth varying a little so the
// outline does not look machine-made.
QPainterPath lobedOutline(QPointF centre, double radius, int lobes, double depth)
{
    QPainterPath path;
    const int steps = lobes * 12;
    for (int i = 0; i <= steps; ++i) {
        const double a = 2 * std::numbers::pi * i / steps;
        const double wobble = 1.0 + 0.15 * std::sin(3.0 * a + 1.0);
        const double r = radius * (1.0 - depth + depth * wobble * std::abs(std::sin(lobes * a / 2)));
        const QPointF pt = polar(centre, r, a);
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// A broad-leaved tree from above: lobed canopy, branches and the trunk.
QByteArray deciduousTree(int size)
{
    return picture(size, size, [size](QPainter& p) {
        const QPointF c(size / 2.0, size / 2.0);
        const double r = size / 2.0 - 2;
        p.setPen(QPen(LeafDark, std::max(1.0, size / 60.0)));
        p.setBrush(Leaf);
        p.drawPath(lobedOutline(c, r, 9, 0.14));
        p.setPen(QPen(LeafDark, std::max(1.0, size / 80.0)));
        for (int i = 0; i < 7; ++i) {
            const double a = 2 * std::numbers::pi * i / 7 + 0.3;
            p.drawLine(c, polar(c, r * 0.62, a));
            p.drawLine(polar(c, r * 0.35, a), polar(c, r * 0.5, a + 0.35));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(Trunk);
        p.drawEllipse(c, r * 0.09 + 1, r * 0.09 + 1);
    });
}

// A conifer from above: a star of needles around the leader.
QByteArray conifer(int size)
{
    return picture(size, size, [size](QPainter& p) {
        const QPointF c(size / 2.0, size / 2.0);
        const double r = size / 2.0 - 2;
        const int points = 16;
        QPolygonF star;
        for (int i = 0; i < 2 * points; ++i)
            star << polar(c, i % 2 ? r * 0.78 : r, std::numbers::pi * i / points);
        p.setPen(QPen(NeedleDark, 1));
        p.setBrush(Needle);
        p.drawPolygon(star);
        for (int i = 0; i < points; ++i)
            p.drawLine(c, polar(c, r * 0.92, 2 * std::numbers::pi * i / points));
        p.setBrush(NeedleDark);
        p.drawEllipse(c, 1.5, 1.5);
    });
}

// A shrub from above: a loose clump with a few leaf marks.
QByteArray shrub(int size)
{
    return picture(size, size, [size](QPainter& p) {
        const QPointF c(size / 2.0, size / 2.0);
        const double r = size / 2.0 - 2;
        p.setPen(QPen(ShrubDark, 1));
        p.setBrush(Shrub);
        p.drawPath(lobedOutline(c, r, 6, 0.22));
        for (int i = 0; i < 5; ++i) {
            const QPointF at = polar(c, r * 0.45, 2 * std::numbers::pi * i / 5 + 0.6);
            p.drawArc(QRectF(at.x() - r * 0.15, at.y() - r * 0.15, r * 0.3, r * 0.3), 30 * 16, 120 * 16);
        }
    });
}

// A garden bench from above: seat slats between two arm rests.
QByteArray bench(int w, int h)
{
    return picture(w, h, [w, h](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        const int arm = std::max(4, w / 14);
        p.setPen(QPen(TimberDark, 1));
        p.setBrush(Timber);
        p.drawRect(arm, 2, w - 2 * arm - 1, h - 5);
        const int slats = 4;
        for (int i = 1; i < slats; ++i) {
            const int y = 2 + (h - 5) * i / slats;
            p.drawLine(arm, y, w - arm - 1, y);
        }
        p.setBrush(TimberDark);
        p.drawRect(1, 1, arm - 2, h - 3);
        p.drawRect(w - arm, 1, arm - 2, h - 3);
    });
}

// A round planter from above: the pot's rim with the planting inside.
QByteArray planter(int size)
{
    return picture(size, size, [size](QPainter& p) {
        const QPointF c(size / 2.0, size / 2.0);
        const double r = size / 2.0 - 2;
        p.setPen(QPen(TimberDark, 1));
        p.setBrush(Terracotta);
        p.drawEllipse(c, r, r);
        p.setBrush(Shrub);
        p.setPen(QPen(ShrubDark, 1));
        p.drawPath(lobedOutline(c, r * 0.72, 5, 0.2));
    });
}

// A paving slab: an edged rectangle with a light stone texture.
QByteArray slab(int w, int h)
{
    return picture(w, h, [w, h](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(StoneDark, 1));
        p.setBrush(Stone);
        p.drawRect(0, 0, w - 1, h - 1);
        p.setPen(StoneDark);
        // A fixed scatter of grains, the same in every copy.
        unsigned seed = 17;
        for (int i = 0; i < w * h / 40; ++i) {
            seed = seed * 1103515245u + 12345u;
            const int x = 2 + int((seed >> 8) % unsigned(std::max(1, w - 4)));
            seed = seed * 1103515245u + 12345u;
            const int y = 2 + int((seed >> 8) % unsigned(std::max(1, h - 4)));
            p.drawPoint(x, y);
        }
    });
}

// A stepping stone: an irregular rounded stone.
QByteArray steppingStone(int size)
{
    return picture(size, size, [size](QPainter& p) {
        const QPointF c(size / 2.0, size / 2.0);
        p.setPen(QPen(StoneDark, 1));
        p.setBrush(Stone);
        p.drawPath(lobedOutline(c, size / 2.0 - 2, 3, 0.08));
    });
}

} // namespace

std::vector<ClipArtSetCategory> StarterClipArtCategories()
{
    return {
        {"Trees",
         {
             {"Deciduous Tree, Large", "TreeDeciduousLarge", deciduousTree(120)},
             {"Deciduous Tree, Medium", "TreeDeciduousMedium", deciduousTree(84)},
             {"Deciduous Tree, Small", "TreeDeciduousSmall", deciduousTree(56)},
             {"Conifer, Large", "ConiferLarge", conifer(72)},
             {"Conifer, Small", "ConiferSmall", conifer(44)},
         }},
        {"Shrubs",
         {
             {"Shrub, Large", "ShrubLarge", shrub(48)},
             {"Shrub, Medium", "ShrubMedium", shrub(36)},
             {"Shrub, Small", "ShrubSmall", shrub(24)},
         }},
        {"Furniture",
         {
             {"Bench", "Bench", bench(100, 36)},
             {"Planter", "Planter", planter(40)},
         }},
        {"Paving",
         {
             {"Paving Slab, Square", "SlabSquare", slab(48, 48)},
             {"Paving Slab, Half", "SlabHalf", slab(48, 24)},
             {"Stepping Stone", "SteppingStone", steppingStone(32)},
         }},
    };
}

QString EnsureStarterClipArt(const QString& programDir)
{
    const DrawSetup defaults = DrawSetup::defaults(programDir);
    if (QFileInfo::exists(DrawSetupFilePath(programDir)) || QFileInfo::exists(defaults.clipArtPrimary))
        return {};
    return WriteClipArtSet(defaults.clipArtPrimary, StarterSetName, StarterClipArtCategories());
}
