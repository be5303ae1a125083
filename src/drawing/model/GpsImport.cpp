/*
 * Turns the records of a GPS file into outlines drawn on the plan and added to the list. The
 * extents of the data points come first, then a trial conversion of the points in items, and only
 * after that does drawing begin. A header record closes the outline before it and may open the
 * next. The trial and the import each use their own GpsPointConversion, because the first call to
 * Convert changes that object's state.
 */
#include "drawing/model/GpsImport.h"

#include "drawing/items/GpsData.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "platform/Real6.h"

#include <algorithm>
#include <memory>

using gpsfile::Record;
using gpsfile::RecordKind;

std::optional<GpsExtents> GpsExtentsOf(const std::vector<Record>& records)
{
    std::optional<GpsExtents> e;
    for (const Record& r : records) {
        if (r.Kind != RecordKind::Data)
            continue;
        // The first data point seeds all four limits, so a single point gives a zero-sized extent
        // and a file without data gives none. Points before the first header count here too.
        if (!e) {
            e = GpsExtents{r.X, r.Y, r.X, r.Y};
            continue;
        }
        e->MinX = std::min(e->MinX, r.X);
        e->MinY = std::min(e->MinY, r.Y);
        e->MaxX = std::max(e->MaxX, r.X);
        e->MaxY = std::max(e->MaxY, r.Y);
    }
    return e;
}

GpsPointConversion::GpsPointConversion(const GpsExtents& extents, bool rotate) : extents_(extents), rotate_(rotate)
{
}

QPointF GpsPointConversion::Convert(double x, double y)
{
    // The first point converted becomes the origin, and the extents are shifted to it once. The
    // origin cancels out below: x becomes x - MinX in file coordinates, whichever point came
    // first. That lets the trial, which converts every item, agree with an import that skips some.
    if (!haveOrigin_) {
        haveOrigin_ = true;
        originX_ = x;
        originY_ = y;
        extents_.MinX -= x;
        extents_.MaxX -= x;
        extents_.MinY -= y;
        extents_.MaxY -= y;
    }
    double cx = x - originX_;
    double cy = y - originY_;
    // Counted from the smallest coordinates.
    if (extents_.MinX < 0)
        cx += -extents_.MinX;
    // Example: extents x 10 to 14 and y 20 to 26, first point (12, 23). The shifted extents are -2
    // to 2 and -3 to 3, and the point gives cx = 0 + 2 = 2 and cy = 0 + 3 = 3. Unrotated, (14, 26)
    // has cy = 6 before the flip and 3 + 3 - 6 = 0 after it, the top edge.
    if (extents_.MinY < 0)
        cy += -extents_.MinY;
    // North up: the plan's y grows downwards.
    if (!rotate_)
        cy = extents_.MinY >= 0 ? extents_.MaxY - cy : extents_.MaxY - extents_.MinY - cy;
    return QPointF(cx, cy);
}

namespace {

std::unique_ptr<OL_GPSData> newOutline(const GpsImportSettings& settings, const O_Scale& scale)
{
    auto outline = std::make_unique<OL_GPSData>();
    outline->Locked = settings.Lock ? 1 : 0;
    outline->GroupNo = settings.GroupNo;
    outline->RatioNum = scale.numerator();
    outline->RatioDen = scale.denominator();
    outline->FixedPoints = settings.Dynamic ? 0 : 1;
    outline->KmPerDegreeX = real6::round(settings.KmPerDegreeX);
    outline->KmPerDegreeY = real6::round(settings.KmPerDegreeY);
    outline->SwapXY = settings.Rotate ? 1 : 0;
    return outline;
}

QString pointProblem(const Record& r)
{
    return gpsfile::ErrorTitle() +
           QStringLiteral("\nLine %1: the point (%2, %3) lies too far from the file's other points to be drawn "
                          "at this scale and these kilometres per degree.")
               .arg(r.Line)
               .arg(r.X, 0, 'g', 12)
               .arg(r.Y, 0, 'g', 12);
}

// The first record of an item whose point does not convert to a plan pixel,
// or none. Points before the first header belong to no item and are skipped.
const Record* pointOffThePlan(const std::vector<Record>& records, const GpsExtents& extents,
                              const GpsImportSettings& settings, const O_Scale& scale)
{
    // The probe outline exists only for its ToPixels and carries the same ratio and kilometres per
    // degree as the outlines to be drawn.
    GpsPointConversion conversion(extents, settings.Rotate);
    const auto probe = newOutline(settings, scale);
    bool inItem = false;
    for (const Record& r : records) {
        if (r.Kind == RecordKind::Header) {
            inItem = true;
        } else if (inItem) {
            const QPointF p = conversion.Convert(r.X, r.Y);
            if (!probe->ToPixels(p.x(), p.y()))
                return &r;
        }
    }
    return nullptr;
}

} // namespace

GpsImportResult ImportGpsRecords(const std::vector<Record>& records, const GpsImportSettings& settings, Bitmap& plan,
                                 OL_DrawItemList& list, O_Scale& scale, const std::function<bool(int item)>& include)
{
    GpsImportResult result;
    const std::optional<GpsExtents> extents = GpsExtentsOf(records);
    if (!extents) {
        result.Error = gpsfile::ErrorTitle() + QStringLiteral("\nThe file holds no points.");
        return result;
    }
    // Nothing has been drawn or added yet, so this failure leaves the plan and the list as they
    // were. The include function is not consulted, so a bad point in an unwanted item also stops
    // the import.
    if (const Record* r = pointOffThePlan(records, *extents, settings, scale)) {
        result.Error = pointProblem(*r);
        return result;
    }

    const QRect planRect(0, 0, plan.width(), plan.height());
    GpsPointConversion conversion(*extents, settings.Rotate);
    std::unique_ptr<OL_GPSData> open;
    bool firstCombine = true;
    int item = 0;

    auto touch = [&](const OL_DrawItem& outline) {
        // The bounds are widened for the pen: width 3 gives a margin of 7 pixels. The result is
        // cut to the plan.
        const int margin = int(std::clamp(plan.canvas().pen().width, 0, 1000)) + 4;
        result.Dirty |= outline.Bounds().normalized().adjusted(-margin, -margin, margin, margin) & planRect;
    };
    // Closes the open outline and appends it; an item without points makes nothing.
    auto finish = [&] {
        // Moving leaves open empty, so the points of a following unwanted item are skipped and a
        // second call does nothing.
        std::unique_ptr<OL_GPSData> outline = std::move(open);
        if (!outline || outline->PointCount <= 0)
            return;
        outline->AddGps(plan, true, 0, 0);
        outline->Scale = &scale;
        // Must come before the list takes the outline over.
        touch(*outline);
        list.Add(std::move(outline), false);
        ++result.Added;
        // With 5 items in the list beforehand, the first outline lands at index 5 and is left
        // alone. The second makes the count 7 and calls CombineWithNext(5).
        if (settings.Combine) {
            // The first outline of the import is never combined with what
            // was drawn before it.
            if (list.Count() >= 2 && !firstCombine)
                list.CombineWithNext(list.Count() - 2);
            firstCombine = false;
        }
    };

    for (const Record& r : records) {
        if (r.Kind == RecordKind::Header) {
            finish();
            ++item;
            // Items are numbered from 1 by their headers, counting unwanted and empty ones.
            // Without an include function no outline is opened.
            if (include && include(item))
                open = newOutline(settings, scale);
            continue;
        }
        if (!open)
            continue;  // before the first header, or in an item not wanted
        const QPointF p = conversion.Convert(r.X, r.Y);
        // The first point starts the outline with the plan's current pen; later points extend it.
        const bool added = open->PointCount <= 0 ? open->StartGps(plan, plan.canvas().pen(), p.x(), p.y())
                                                 : open->AddGps(plan, false, p.x(), p.y());
        if (!added) {
            // Checked above; should a point still not convert, what the
            // outline drew goes and the import stops.
            const QRect drawn = open->Bounds().normalized() & planRect;
            // The bounds are taken before the outline is destroyed. Outlines finished earlier stay
            // in the list and in the Added count.
            open.reset();
            list.Repaint(plan, drawn);
            result.Dirty |= drawn;
            result.Error = pointProblem(r);
            return result;
        }
    }
    // No header follows the last item, so it is closed here.
    finish();
    return result;
}
