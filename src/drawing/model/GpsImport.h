#pragma once
// Turning the items of a GPS point file into GPS outlines on the plan: each
// item the user accepts becomes one closed outline, appended to the object
// list in file order. The points are counted from the smallest coordinates
// of the whole file and, unless rotated, turned so that north is up; the
// outline converts them to plan pixels with its kilometres per degree and
// the drawing's scale.

#include "drawing/model/GpsPointFile.h"

#include <QPointF>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class Bitmap;
class O_Scale;
class OL_DrawItemList;

struct GpsImportSettings {
    long double KmPerDegreeX = 75.4L;  // along x (longitude)
    long double KmPerDegreeY = 111.0L; // along y (latitude)
    bool Rotate = false;   // the outlines' pixel coordinates exchanged
    bool Dynamic = true;   // the outlines follow later changes of the scale
    bool Lock = false;     // "Lock New Objects"
    bool Combine = false;  // "Combine New Objects"
    int GroupNo = 1;
};

struct GpsExtents {
    double MinX = 0;
    double MinY = 0;
    double MaxX = 0;
    double MaxY = 0;
};

// The extents of every data record of the file, starting from the first
// one; none when there is no data record.
std::optional<GpsExtents> GpsExtentsOf(const std::vector<gpsfile::Record>& records);

// The conversion of a file's points into the coordinates an outline is
// given. The first point converted is the origin.
class GpsPointConversion {
public:
    GpsPointConversion(const GpsExtents& extents, bool rotate);
    QPointF Convert(double x, double y);

private:
    GpsExtents extents_;  // relative to the origin once it is known
    bool rotate_;
    bool haveOrigin_ = false;
    double originX_ = 0;
    double originY_ = 0;
};

struct GpsImportResult {
    QRect Dirty;     // the plan area drawn on
    int Added = 0;   // outlines appended (before any combining)
    // The program's message when the import stopped; outlines appended
    // before it stay.
    QString Error;
    bool Ok() const { return Error.isEmpty(); }
};

// Makes the outlines of the records (as read by gpsfile::ReadPoints) on the
// plan and appends them to the list. include(n) is asked at the header of
// item n (from 1): whether it is made. Every point of every item is checked
// to convert to a plan pixel before anything is asked or drawn.
GpsImportResult ImportGpsRecords(const std::vector<gpsfile::Record>& records, const GpsImportSettings& settings,
                                 Bitmap& plan, OL_DrawItemList& list, O_Scale& scale,
                                 const std::function<bool(int item)>& include);
