#pragma once
// Closed and curved outlines defined by two or three points: rectangle (and
// its white "Cut" form), border, ellipse, circle and arc. Each keeps its own
// pen and brush, taken from the canvas when drawing starts. While a shape is
// made it is drawn as a not-xor rubber band that a second identical drawing
// removes; finished shapes are drawn in copy mode. Circles and arcs write
// their radius into the description and the information box.

#include "drawing/model/DrawItem.h"
#include "platform/Canvas.h"

#include <cstdint>

class Bitmap;
class MemoryStream;
class Stream;

// Two opposite corners, a pen, a brush and a fill flag: the common part of
// the rectangle (and border) and the ellipse.
class OL_BoxShape : public OL_DrawItem {
public:
    std::unique_ptr<MemoryStream> SaveToStream() const override;
    void LoadFromStream(Stream& s) override;
    void MoveBy(Bitmap& bitmap, int dx, int dy) override;
    // Only the bounds change: shapes are never resized.
    void ResizeTo(Bitmap& bitmap, const QRect& rect) override;
    void ChangePen(Bitmap& bitmap) override;
    void Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom) override;

    // Takes the canvas pen and brush and starts the shape at (x, y) as a
    // rubber band.
    virtual void StartAt(Bitmap& bitmap, int x, int y);
    // Removes the rubber band, moves the second corner to (x, y) and draws
    // the shape again: finally (copy mode) or as a rubber band.
    virtual void DragTo(Bitmap& bitmap, int x, int y, bool final);
    // Moves the whole rubber band so that the second corner lands on (x, y).
    void MoveWhileDrawing(Bitmap& bitmap, int x, int y);
    void DrawRubberBand(Bitmap& bitmap);
    void DrawFinal(Bitmap& bitmap);

    int32_t X1 = 0;
    int32_t Y1 = 0;
    int32_t X2 = 0;
    int32_t Y2 = 0;
    Pen ShapePen;
    Brush ShapeBrush;
    uint8_t Filled = 0;

protected:
    OL_BoxShape() = default;
    // The canvas primitive of the shape over the two corners.
    virtual void paint(Canvas& canvas) const = 0;
    // The bounds margin around each corner once the shape is dragged.
    virtual int64_t cornerMargin() const = 0;
    void boundsFromCorners();

private:
    void drawIn(Bitmap& bitmap, PenMode mode);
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
// size whenever it is drawn.
class OL_Border : public OL_Rectangle {
public:
    OL_Border();
    QString ClassName() const override { return QStringLiteral("OL_Border"); }

    void Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom) override;
    // Takes the canvas pen only.
    void StartAt(Bitmap& bitmap, int x, int y) override;
    // The frame through (x, y).
    void DragTo(Bitmap& bitmap, int x, int y, bool final) override;

    // The frame from (X1, Y1) on a bitmap of width x height pixels.
    void ComputeFrame(int width, int height);
};

class OL_Elipse : public OL_BoxShape {
public:
    OL_Elipse();
    QString ClassName() const override { return QStringLiteral("OL_Elipse"); }

protected:
    void paint(Canvas& canvas) const override;
    int64_t cornerMargin() const override;
};

class OL_Circle : public OL_DrawItem {
public:
    OL_Circle();
    QString ClassName() const override { return QStringLiteral("OL_Circle"); }

    std::unique_ptr<MemoryStream> SaveToStream() const override;
    void LoadFromStream(Stream& s) override;
    void MoveBy(Bitmap& bitmap, int dx, int dy) override;
    void ResizeTo(Bitmap& bitmap, const QRect& rect) override;
    void ChangePen(Bitmap& bitmap) override;
    void Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom) override;

    void StartAt(Bitmap& bitmap, int x, int y);
    // The rim point moves to (x, y).
    void DragTo(Bitmap& bitmap, int x, int y, bool final);
    void MoveWhileDrawing(Bitmap& bitmap, int x, int y);
    // Always with the centre cross.
    void DrawRubberBand(Bitmap& bitmap);
    // With the centre cross when ShowCentre is 1.
    void DrawFinal(Bitmap& bitmap);

    // The distance of the rim point from the centre, and rounded.
    long double RadiusDistance() const;
    int64_t Radius() const;

    int32_t CentreX = 0;
    int32_t CentreY = 0;
    int32_t RimX = 0;
    int32_t RimY = 0;
    Pen ShapePen;
    Brush ShapeBrush;
    uint8_t ShowCentre = 1;
    uint8_t Filled = 0;

private:
    void drawIn(Bitmap& bitmap, PenMode mode, bool cross);
};

class OL_Arc : public OL_DrawItem {
public:
    OL_Arc();
    QString ClassName() const override { return QStringLiteral("OL_Arc"); }

    // Reading gives FixedRadius 0 and Stage 0: the radius comes from the
    // second point.
    std::unique_ptr<MemoryStream> SaveToStream() const override;
    void LoadFromStream(Stream& s) override;
    void MoveBy(Bitmap& bitmap, int dx, int dy) override;
    void ResizeTo(Bitmap& bitmap, const QRect& rect) override;
    void ChangePen(Bitmap& bitmap) override;
    void Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom) override;

    // Every point at (x, y); Stage 1.
    void StartAt(Bitmap& bitmap, int x, int y);
    // Stage 1: both points to (x, y); stage 2 and on: the second point.
    // Finishing an arc of fixed radius puts its second point on the circle,
    // so that the stored arc keeps its radius when read back.
    void DragTo(Bitmap& bitmap, int x, int y, bool final);
    void MoveWhileDrawing(Bitmap& bitmap, int x, int y);
    // With the centre cross and the two radii dotted.
    void DrawRubberBand(Bitmap& bitmap);
    // With the centre cross when ShowCentre is 1.
    void DrawFinal(Bitmap& bitmap);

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
    Pen ShapePen;
    Brush ShapeBrush;
    uint8_t ShowCentre = 1;
    // Not stored.
    int32_t Stage = 0;
    uint8_t FixedRadius = 0;

private:
    void drawIn(Bitmap& bitmap, PenMode mode, bool rubberBand);
    void boundsFromRadius();
    void fitSecondToCircle();
};
