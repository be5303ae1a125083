#pragma once
// Closed and curved outlines defined by two or three points: rectangle (and
// its white "Cut" form), border, ellipse, circle and arc. Each keeps its own
// pen and brush, taken from the canvas when drawing starts. While a shape is
// made it is drawn as a not-xor rubber band that a second identical drawing
// removes; finished shapes are drawn in copy mode (the drawing steps are
// those of OL_PointItem). Circles and arcs write their radius into the
// description and the information box.

#include "drawing/items/PointItem.h"
#include "platform/Canvas.h"

#include <cstdint>

class Bitmap;
class MemoryStream;
class Stream;

// A shape's own pen and brush, taken from the canvas, and stored after the
// common record.
class OL_Shape : public OL_PointItem {
public:
    std::unique_ptr<MemoryStream> SaveToStream() const override;
    void LoadFromStream(Stream& s) override;

    Pen ShapePen;
    Brush ShapeBrush;

protected:
    using OL_PointItem::OL_PointItem;
    void TakePen(const Canvas& canvas) override;
    // Takes the pen and brush; every point at (x, y).
    void PlaceFirstPoint(Bitmap& bitmap, int x, int y) override;
    // The canvas set up for the shape: its pen in the pen mode, its brush
    // solid when filled and clear otherwise.
    void ApplyPen(Canvas& canvas, PenMode mode, bool filled) const;
};

// Two opposite corners and a fill flag: the common part of the rectangle
// (and border) and the ellipse.
class OL_BoxShape : public OL_Shape {
public:
    std::unique_ptr<MemoryStream> SaveToStream() const override;
    void LoadFromStream(Stream& s) override;

    // Square: the second corner on the diagonal through the first.
    QPoint Constrained(int x, int y) const override;
    // The second corner.
    QPoint DragPoint() const override { return QPoint(X2, Y2); }
    // The four corners, going round from the first: (X1, Y1), (X2, Y1),
    // (X2, Y2), (X1, Y2). Dragging one keeps the opposite corner; the
    // constraint key makes the box a square on it.
    std::vector<QPoint> Handles() const override;
    void MoveHandle(int handle, int x, int y) override;
    QPoint ConstrainedHandle(int handle, int x, int y) const override;

    int32_t X1 = 0;
    int32_t Y1 = 0;
    int32_t X2 = 0;
    int32_t Y2 = 0;
    uint8_t Filled = 0;

protected:
    using OL_Shape::OL_Shape;
    std::vector<PointRef> Points() override;
    void MoveDragPoint(Bitmap& bitmap, int x, int y, bool final) override;
    void Paint(Bitmap& bitmap, PenMode mode) override;
    // The canvas primitive of the shape over the two corners.
    virtual void paint(Canvas& canvas) const = 0;
    // The bounds margin around each corner once the shape is dragged.
    virtual int64_t cornerMargin() const = 0;
    void boundsFromCorners();
};

class OL_Rectangle : public OL_BoxShape {
public:
    OL_Rectangle();
    QString ClassName() const override { return QStringLiteral("OL_Rectangle"); }

    // A rectangle that paints its area white: the editor's Cut command.
    void MakeCut();

protected:
    void paint(Canvas& canvas) const override;
    int64_t cornerMargin() const override;
};

// A frame inset equally from the bitmap's edges by the horizontal distance
// of its point from the nearer left or right edge; it follows the bitmap's
// size whenever it is drawn. Its point is the first corner, which drags move.
class OL_Border : public OL_Rectangle {
public:
    OL_Border();
    QString ClassName() const override { return QStringLiteral("OL_Border"); }

    void Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom) override;
    // The frame has no square form.
    QPoint Constrained(int x, int y) const override { return QPoint(x, y); }
    // The frame follows the bitmap's edges: it has no corners of its own
    // to drag.
    std::vector<QPoint> Handles() const override { return {}; }

    // The frame from (X1, Y1) on a bitmap of width x height pixels.
    void ComputeFrame(int width, int height);

protected:
    // Takes the canvas pen only.
    void PlaceFirstPoint(Bitmap& bitmap, int x, int y) override;
    // The frame through (x, y).
    void MoveDragPoint(Bitmap& bitmap, int x, int y, bool final) override;
};

class OL_Elipse : public OL_BoxShape {
public:
    OL_Elipse();
    QString ClassName() const override { return QStringLiteral("OL_Elipse"); }

protected:
    void paint(Canvas& canvas) const override;
    int64_t cornerMargin() const override;
};

// A circle around its centre through its rim point. The rubber band always
// shows the centre cross, the finished circle when ShowCentre is 1.
class OL_Circle : public OL_Shape {
public:
    OL_Circle();
    QString ClassName() const override { return QStringLiteral("OL_Circle"); }

    std::unique_ptr<MemoryStream> SaveToStream() const override;
    void LoadFromStream(Stream& s) override;
    // The rim point.
    QPoint DragPoint() const override { return QPoint(RimX, RimY); }
    // The rim's four points to the right, below, to the left and above the
    // centre; a press anywhere on the rim grabs it too. The rim point
    // follows the drag, so the radius is its distance from the centre.
    std::vector<QPoint> Handles() const override;
    int HandleAt(int x, int y, int reach) const override;
    void MoveHandle(int handle, int x, int y) override;

    // The distance of the rim point from the centre, and rounded.
    long double RadiusDistance() const;
    int64_t Radius() const;

    int32_t CentreX = 0;
    int32_t CentreY = 0;
    int32_t RimX = 0;
    int32_t RimY = 0;
    uint8_t ShowCentre = 1;
    uint8_t Filled = 0;

protected:
    std::vector<PointRef> Points() override;
    void MoveDragPoint(Bitmap& bitmap, int x, int y, bool final) override;
    void Paint(Bitmap& bitmap, PenMode mode) override;
};

// An arc of the circle around its centre, from its first point to its
// second. The rubber band shows the centre cross and the two radii dotted;
// the finished arc shows the cross when ShowCentre is 1.
class OL_Arc : public OL_Shape {
public:
    OL_Arc();
    QString ClassName() const override { return QStringLiteral("OL_Arc"); }

    // Reading gives FixedRadius 0 and Stage 0: the radius comes from the
    // second point.
    std::unique_ptr<MemoryStream> SaveToStream() const override;
    void LoadFromStream(Stream& s) override;
    // A press in Stage 1 places the first point.
    void ClickAt(Bitmap& bitmap, int x, int y) override;
    // A release ends Stage 3: the next press places a first point again.
    void ReleaseAt(Bitmap& bitmap, int x, int y) override;
    // Stage 3, then the second point dragged to where it is, finally.
    bool FinishDrawing(Bitmap& bitmap) override;
    // The second point.
    QPoint DragPoint() const override { return QPoint(SecondX, SecondY); }

    // The distance of the radius point (the first point with FixedRadius,
    // else the second) from the centre, and rounded.
    long double RadiusDistance() const;
    int64_t Radius() const;

    int32_t CentreX = 0;
    int32_t CentreY = 0;
    int32_t FirstX = 0;
    int32_t FirstY = 0;
    int32_t SecondX = 0;
    int32_t SecondY = 0;
    // 0 clockwise from the first point to the second, 1 counter-clockwise.
    int32_t Direction = 0;
    uint8_t ShowCentre = 1;
    // Not stored.
    int32_t Stage = 0;
    uint8_t FixedRadius = 0;

protected:
    std::vector<PointRef> Points() override;
    // Every point at (x, y); Stage 1.
    void PlaceFirstPoint(Bitmap& bitmap, int x, int y) override;
    // Stage 1: both points to (x, y); stage 2 and on: the second point.
    // Finishing an arc of fixed radius puts its second point on the circle,
    // so that the stored arc keeps its radius when read back.
    void MoveDragPoint(Bitmap& bitmap, int x, int y, bool final) override;
    void Paint(Bitmap& bitmap, PenMode mode) override;

private:
    void boundsFromRadius();
    void fitSecondToCircle();
};
