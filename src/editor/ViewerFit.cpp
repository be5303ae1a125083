#include "editor/ViewerFit.h"

#include <algorithm>
#include <cmath>

namespace viewer {

QSize FitSize(QSize bitmap, QSize area)
{
    qint64 w = bitmap.width(), h = bitmap.height();
    const qint64 aw = std::max(area.width(), 1), ah = std::max(area.height(), 1);
    if (w < 1 || h < 1)
        return QSize(0, 0);
    const double r = double(h) / double(w);
    // Each pass brings one side in; the other can only shrink, so two passes
    // settle it. The bound guards against rounding ping-pong.
    for (int pass = 0; pass < 4 && (w > aw || h > ah); ++pass) {
        if (w > aw) {
            h -= std::llround(r * double(w - aw));
            w = aw;
        }
        if (h > ah) {
            w -= std::llround(double(h - ah) / r);
            h = ah;
        }
    }
    return QSize(int(std::clamp<qint64>(w, 1, aw)), int(std::clamp<qint64>(h, 1, ah)));
}

QRect Placement(QSize bitmap, QSize area)
{
    const QSize s = FitSize(bitmap, area);
    return QRect((area.width() - s.width()) / 2, Top, s.width(), s.height());
}

} // namespace viewer
