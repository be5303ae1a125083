/*
 * Places a plan on paper: LayoutFor turns plan pixels into millimetres, takes the requested sheet
 * or searches Known() for the smallest whose printable area holds the plan, and then either fits
 * the plan to one page or divides it into overlapping tiles. Sheets are stored upright and turned
 * only when measured. The finished Layout carries its own millimetres per pixel, which
 * TilePlanRect uses to lead from a tile back to the plan pixels it shows.
 */
#include "drawing/model/PlanSheets.h"

#include "drawing/model/Scale.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace sheets {

namespace {

constexpr double MmPerInch = 25.4;
// Room for a rounding of the plan's size in the last digit.
constexpr double Slack = 1e-6;

QSizeF turned(QSizeF portrait, bool landscape)
{
    return landscape ? QSizeF(portrait.height(), portrait.width()) : portrait;
}

// The page is in millimetres and the margins in inches. Margins wider than the page give a
// negative size, which holds no plan of ordinary size.
QSizeF printableOf(QSizeF page, const paper::Margins& m)
{
    return QSizeF(page.width() - (m.left + m.right) * MmPerInch, page.height() - (m.top + m.bottom) * MmPerInch);
}

bool holds(QSizeF printable, QSizeF plan)
{
    return plan.width() <= printable.width() + Slack && plan.height() <= printable.height() + Slack;
}

// n tiles cover n * step + overlap, so the count is (plan - overlap) / step, rounded up. A plan of
// 500 mm on 190 mm printable with 10 mm overlap has a step of 180: 490 / 180 = 2.72, so 3 tiles.
// Taking off Slack keeps an exact fit from gaining an empty tile.
int tilesFor(double plan, double printable, double overlap)
{
    if (plan <= printable + Slack)
        return 1;
    const double step = printable - overlap;
    if (step <= 0)
        return 1;
    return int(std::ceil((plan - overlap) / step - Slack));
}

} // namespace

// Built at the first call and kept for the program's life, so LayoutFor may hold pointers into it.
// The order matters: Named takes the first match, and among sheets of equal area the earlier one
// wins.
const std::vector<Sheet>& Known()
{
    static const std::vector<Sheet> list = [] {
        std::vector<Sheet> out;
        for (int i = 0; i < paper::CustomIndex; ++i) {
            const paper::Preset& p = paper::Presets[size_t(i)];
            // The shorter side becomes the width, so a preset of 11 x 8.5 inches is stored as
            // 215.9 x 279.4 mm.
            const double w = std::min(p.width, p.height) * MmPerInch, h = std::max(p.width, p.height) * MmPerInch;
            out.push_back({QString::fromLatin1(p.name).simplified(), QSizeF(w, h)});
        }
        out.push_back({QStringLiteral("A4"), QSizeF(210, 297)});
        out.push_back({QStringLiteral("A3"), QSizeF(297, 420)});
        out.push_back({QStringLiteral("A2"), QSizeF(420, 594)});
        out.push_back({QStringLiteral("A1"), QSizeF(594, 841)});
        out.push_back({QStringLiteral("A0"), QSizeF(841, 1189)});
        out.push_back({QStringLiteral("Tabloid"), QSizeF(11 * MmPerInch, 17 * MmPerInch)});
        return out;
    }();
    return list;
}

std::optional<Sheet> Named(const QString& name)
{
    const QString wanted = name.simplified();
    if (wanted.isEmpty())
        return std::nullopt;
    for (const Sheet& s : Known()) {
        const QString first = s.name.section(QLatin1Char(' '), 0, 0);
        if (s.name.compare(wanted, Qt::CaseInsensitive) == 0 || first.compare(wanted, Qt::CaseInsensitive) == 0)
            return s;
    }
    return std::nullopt;
}

QString NamesText()
{
    QStringList names;
    for (const Sheet& s : Known()) {
        const QString first = s.name.section(QLatin1Char(' '), 0, 0);
        // "8 X 6 in" and "10 X 14 in" are named whole.
        names << (first.front().isDigit() ? QLatin1Char('"') + s.name + QLatin1Char('"') : first);
    }
    return names.join(QStringLiteral(", "));
}

// Counts below 1 are raised to 1 to avoid dividing by zero. At 38 pixels per cm a pixel is 10 / 38
// = 0.263 mm.
double MmPerPixel(const O_Scale& scale)
{
    if (scale.units() == O_Scale::Imperial)
        return MmPerInch / std::max(scale.pixelsPerInch(), 1);
    return 10.0 / std::max(scale.pixelsPerCm(), 1);
}

// Tiles advance by the printable size less the overlap. With 190 mm printable, 10 mm overlap and
// 0.25 mm per pixel a tile is 760 pixels wide and column 1 starts at 720, repeating the last 40
// pixels of column 0. The last tile may reach past the plan's edge.
QRectF Layout::TilePlanRect(int row, int column) const
{
    const double w = printableMm.width() / mmPerPixel, h = printableMm.height() / mmPerPixel;
    const double stepX = (printableMm.width() - overlapMm) / mmPerPixel;
    const double stepY = (printableMm.height() - overlapMm) / mmPerPixel;
    return QRectF(column * stepX, row * stepY, w, h);
}

QString Layout::TileLabel(int row, int column) const
{
    if (pages() <= 1)
        return {};
    return QStringLiteral("Row %1 of %2, column %3 of %4").arg(row + 1).arg(rows).arg(column + 1).arg(columns);
}

Layout LayoutFor(const Request& r)
{
    const double mm = r.mmPerPixel > 0 && std::isfinite(r.mmPerPixel) ? r.mmPerPixel : 10.0 / 38;
    const QSizeF plan(std::max(r.planWidth, 0) * mm, std::max(r.planHeight, 0) * mm);
    const bool wide = plan.width() > plan.height();

    // The sheet and its turn: as asked, else the smallest sheet that holds
    // the plan (either way round unless the turn is given), else the largest.
    Sheet sheet;
    bool landscape = r.turn == Turn::Landscape || (r.turn == Turn::Auto && wide);
    if (r.sheet) {
        sheet = *r.sheet;
        if (r.turn == Turn::Auto) {
            const bool portraitHolds = holds(printableOf(turned(sheet.sizeMm, false), r.margins), plan);
            const bool landscapeHolds = holds(printableOf(turned(sheet.sizeMm, true), r.margins), plan);
            // If both ways hold the plan, or neither does, its shape decides; otherwise the way
            // that holds it.
            landscape = portraitHolds == landscapeHolds ? wide : landscapeHolds;
        }
    } else {
        const Sheet* best = nullptr;
        bool bestLandscape = landscape;
        double bestArea = 0;
        for (const Sheet& s : Known()) {
            // The preferred turn is tried first. The other turn has the same area and so cannot
            // replace it, since only a smaller area does.
            for (bool turn : {landscape, !landscape}) {
                if (r.turn != Turn::Auto && turn != (r.turn == Turn::Landscape))
                    continue;
                if (!holds(printableOf(turned(s.sizeMm, turn), r.margins), plan))
                    continue;
                const double area = s.sizeMm.width() * s.sizeMm.height();
                if (!best || area < bestArea - Slack) {
                    best = &s;
                    bestLandscape = turn;
                    bestArea = area;
                }
            }
        }
        if (best) {
            sheet = *best;
            landscape = bestLandscape;
        } else {
            // No known sheet holds the plan, so the largest is taken, and landscape keeps its
            // preferred value.
            sheet = *std::max_element(Known().begin(), Known().end(), [](const Sheet& a, const Sheet& b) {
                return a.sizeMm.width() * a.sizeMm.height() < b.sizeMm.width() * b.sizeMm.height();
            });
        }
    }

    Layout out;
    out.sheetName = sheet.name;
    out.pageMm = turned(sheet.sizeMm, landscape);
    const QSizeF printable = printableOf(out.pageMm, r.margins);
    out.printableMm = QRectF(QPointF(r.margins.left * MmPerInch, r.margins.top * MmPerInch),
                             printable.expandedTo(QSizeF(0, 0)));
    out.mmPerPixel = mm;
    if (r.fit && plan.width() > 0 && plan.height() > 0 && printable.width() > 0 && printable.height() > 0) {
        // The smaller ratio lets both sides fit. It exceeds 1 when the plan is smaller than the
        // printable area, so fitting can also enlarge.
        out.factor = std::min(printable.width() / plan.width(), printable.height() / plan.height());
        out.mmPerPixel = mm * out.factor;
        const double num = std::max(r.numerator, 1), den = std::max(r.denominator, 1);
        // A drawing at 1 : 100 fitted with factor 0.5 is shown as 100 / 1 / 0.5, that is 1 : 200.
        const long long shown = std::llround(den / num / out.factor);
        out.scaleNote = QStringLiteral("Scale 1 : %1 (fitted to the sheet; the drawing's scale is %2 : %3)")
                            .arg(shown)
                            .arg(r.numerator)
                            .arg(r.denominator);
        return out;
    }
    out.overlapMm = std::clamp(r.overlapMm, 0.0, std::min(printable.width(), printable.height()) / 2);
    out.columns = tilesFor(plan.width(), printable.width(), out.overlapMm);
    out.rows = tilesFor(plan.height(), printable.height(), out.overlapMm);
    // A single page has no neighbour to share a strip with.
    if (out.pages() == 1)
        out.overlapMm = 0;
    return out;
}

} // namespace sheets
