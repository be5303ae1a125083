#pragma once
// Straight segments between two points: the line, the parallel line (a line
// with a second segment at a fixed perpendicular distance) and the plotted
// line (end point from a length in ground units and an angle). While a line
// is drawn it is shown as a not-xor rubber band, which a second identical
// drawing removes; finished lines are drawn in copy mode. Every drawing
// writes the length of the line into the description and the information box.

#include "drawing/items/PointItem.h"
#include "platform/Canvas.h"

#include <cstdint>

class Bitmap;
class MemoryStream;
class Stream;

class OL_Line : public OL_PointItem {
public:
    OL_Line();

    QString ClassName() const override { return QStringLiteral("OL_Line"); }
    std::unique_ptr<MemoryStream> SaveToStream() const override;
    void LoadFromStream(Stream& s) override;

    // Horizontal, vertical or diagonal from the start point.
    QPoint Constrained(int x, int y) const override;
    // The end point.
    QPoint DragPoint() const override { return QPoint(X2, Y2); }

    // The two end points (of the main segment); the other end stays where
    // it is and the constraint key holds the dragged one to an axis or a
    // diagonal from it.
    std::vector<QPoint> Handles() const override { return {QPoint(X1, Y1), QPoint(X2, Y2)}; }
    void MoveHandle(int handle, int x, int y) override;
    QPoint ConstrainedHandle(int handle, int x, int y) const override;

    // The length of the main segment in pixels.
    long double Length() const;

    int32_t X1 = 0;
    int32_t Y1 = 0;
    int32_t X2 = 0;
    int32_t Y2 = 0;
    Pen LinePen;

protected:
    std::vector<PointRef> Points() override;
    void TakePen(const Canvas& canvas) override { LinePen = canvas.pen(); }
    void PlaceFirstPoint(Bitmap& bitmap, int x, int y) override;
    void MoveDragPoint(Bitmap& bitmap, int x, int y, bool final) override;
    // The segments in the line's pen and the pen mode, then the length text.
    void Paint(Bitmap& bitmap, PenMode mode) override;
    // The segments in the canvas's pen.
    virtual void paintSegments(Canvas& canvas, PenMode mode);
    // After the points changed: the derived points and the bounds (around
    // the start point alone while the line is being started).
    virtual void pointsChanged(bool starting);
    void showLength();
};

class OL_ParallelLine : public OL_Line {
public:
    OL_ParallelLine();

    QString ClassName() const override { return QStringLiteral("OL_ParallelLine"); }
    std::unique_ptr<MemoryStream> SaveToStream() const override;
    void LoadFromStream(Stream& s) override;

    // The parallel points from the main points and Offset: a positive offset
    // lies on the right-hand side of the direction from the first point to
    // the second as seen on the screen.
    void ComputeParallel();

    int32_t ParX1 = 0;
    int32_t ParY1 = 0;
    int32_t ParX2 = 0;
    int32_t ParY2 = 0;
    int32_t Offset = 0;

protected:
    std::vector<PointRef> Points() override;
    // The main segment, then the parallel one: always when final, and in the
    // rubber band only when Offset is not 0.
    void paintSegments(Canvas& canvas, PenMode mode) override;
    // The parallel segment, then bounds around both segments.
    void pointsChanged(bool starting) override;
};

class OL_Plot : public OL_Line {
public:
    QString ClassName() const override { return QStringLiteral("OL_Plot"); }

    // Ends the line at the given length in ground units (metres or feet, as
    // the scale's unit system says) and angle in degrees (0 to the right,
    // 90 up), never longer than the larger side of the bitmap, and draws it
    // finally.
    void PlotTo(Bitmap& bitmap, int angle, long double length);
};
