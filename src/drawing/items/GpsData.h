#pragma once
// The GPS outline ("GPS Data"): a closed stroke whose points are surveyed
// coordinates in degrees, converted to pixels at the drawing's scale and
// converted again whenever the scale changes (unless its points are fixed).
// Moving it keeps the distance moved, which is added to every conversion.

#include "drawing/items/FreeHand.h"

#include <QPoint>
#include <cstdint>
#include <optional>
#include <vector>

class OL_GPSData : public OL_ClosedFreeHand {
public:
    static constexpr long double DefaultKmPerDegreeX = 75.4L;
    static constexpr long double DefaultKmPerDegreeY = 111.0L;
    // Bytes of the fields between the pixel points and the coordinates, and
    // of one stored coordinate pair.
    static constexpr int FieldsBytes = 4 * 4 + 1 + 6 + 6 + 1;
    static constexpr int PairBytes = 2 * 8;

    OL_GPSData();

    QString ClassName() const override { return QStringLiteral("OL_GPSData"); }
    std::unique_ptr<MemoryStream> SaveToStream() const override;
    // Coordinates that are not finite numbers, or whose pixels leave the
    // 32-bit range, make the record unreadable.
    void LoadFromStream(Stream& s) override;
    void MoveBy(Bitmap& bitmap, int dx, int dy) override;
    Dependence DependsOn() const override;
    bool UpdateFromDrawingData(Bitmap& bitmap) override;

    // The first point of the outline; false (nothing started) when the
    // coordinates convert to no pixel.
    bool StartGps(Bitmap& bitmap, const Pen& pen, double gx, double gy);
    // The next point, drawn; with close the first point's coordinates are
    // taken and the outline is closed. False when nothing was added.
    bool AddGps(Bitmap& bitmap, bool close, double gx, double gy);
    // Converts every point again for the ratio; false when it is the same.
    bool RescaleGps(int32_t num, int32_t den, int margin);

    // The pixel of the coordinates at the outline's ratio (its move offset
    // not added), or none when it is not a finite 32-bit pixel.
    std::optional<QPoint> ToPixels(double gx, double gy) const;

    // Not stored: the screen's pixels per inch.
    long double ScreenPpi = 96;
    std::vector<double> GpsX;
    std::vector<double> GpsY;
    int32_t OffsetX = 0;
    int32_t OffsetY = 0;
    int32_t RatioNum = 1;
    int32_t RatioDen = 1;
    uint8_t FixedPoints = 0;
    long double KmPerDegreeX = DefaultKmPerDegreeX;
    long double KmPerDegreeY = DefaultKmPerDegreeY;
    uint8_t SwapXY = 0;

private:
    // The pixel with the move offset added.
    std::optional<QPoint> placed(double gx, double gy) const;
    void storeCoordinates(int index, double gx, double gy);
};
