#pragma once
// The Bézier curve: 2 to 9 control points (room for 11) that the user places
// in a row and then drags one by one, or drags the whole curve by one of
// them. While it is edited it shows as a not-xor rubber band with a handle
// circle around each control point and a marker on the selected one; the
// finished curve is drawn in copy mode as a polyline of 60 segments.

#include "drawing/model/DrawItem.h"
#include "platform/Canvas.h"

#include <QPoint>
#include <QRect>
#include <array>
#include <cstdint>
#include <vector>

class Bitmap;
class MemoryStream;
class Stream;

namespace bezier {

// The highest degree the binomial table holds, and so at most 11 points.
constexpr int MaxDegree = 10;
constexpr int MinPoints = 2;
constexpr int MaxPoints = MaxDegree + 1;
// Segments of the finished curve.
constexpr int FinalSteps = 60;

// C(n, k) for k = 0 to n (n from 0 to MaxDegree), as whole numbers.
std::array<int64_t, MaxDegree + 1> Binomials(int n);

// The steps + 1 points of the curve over the control points at
// t = 0, 1 / steps, ..., 1, each rounded to the nearest pixel (halves to
// even). count must be MinPoints to MaxPoints and steps at least 1.
std::vector<QPoint> Evaluate(const int32_t* xs, const int32_t* ys, int count, int steps);

} // namespace bezier

class OL_Curve : public OL_DrawItem {
public:
    static constexpr int ControlSlots = 21;
    // The control point circles.
    static constexpr int HandleRadius = 6;
    static constexpr int MarkerRadius = 3;
    static constexpr int MarkerPenWidth = 3;
    // How near a press must be to a control point, on both axes.
    static constexpr int HitDistance = 5;

    OL_Curve();

    QString ClassName() const override { return QStringLiteral("OL_Curve"); }
    std::unique_ptr<MemoryStream> SaveToStream() const override;
    // A control point count outside 2 to 11 makes the record unreadable.
    void LoadFromStream(Stream& s) override;
    void MoveBy(Bitmap& bitmap, int dx, int dy) override;
    void ChangePen(Bitmap& bitmap) override;
    void Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom) override;
    void Paint(PlanPaint& out) override;
    int RecordedCount() const override { return UsedPoints(); }

    // The tool's steps. The first press places InitialCount control points
    // through it (InitialHorizontal: in a row, else in a column) with the
    // canvas pen and brush, shows the rubber band and picks the point under
    // the press; every further press picks a point; a held move drags the
    // picked point, with Ctrl the whole curve; the end draws it for good.
    void StartAt(Bitmap& bitmap, int x, int y) override;
    void ClickAt(Bitmap& bitmap, int x, int y) override;
    void DragTo(Bitmap& bitmap, int x, int y, bool final) override;
    void MoveWhileDrawing(Bitmap& bitmap, int x, int y) override;
    bool FinishDrawing(Bitmap& bitmap) override;

    // The selection marker, the handles and the curve in PreviewSteps
    // segments, not-xor: a second drawing removes it.
    void DrawRubberBand(Bitmap& bitmap) override;
    // The curve alone in 60 segments, copy mode; the bounds become the box
    // of its points grown by the pen width + 4.
    void DrawFinal(Bitmap& bitmap) override;
    // A circle of radius 6 around every control point, pen width 1.
    virtual void DrawHandles(Bitmap& bitmap);
    // count control points spread over length pixels through (x, y), along
    // x when horizontal, else along y; the canvas pen and brush become the
    // curve's own. A count outside 2 to 11 is brought into that range.
    virtual void PlaceControlPoints(Bitmap& bitmap, int x, int y, bool horizontal, int length, int steps,
                                    int count);

    // The highest control point within 5 pixels of (x, y) on both axes, or -1.
    int HitControlPoint(int x, int y) const;
    // In the canvas's current mode, a marker circle around the selected point
    // (if any) and then around the point index (if valid); with select the
    // index becomes the selected point.
    void MarkPoint(Bitmap& bitmap, int index, bool select);
    // Selects the control point under (x, y), moving the marker to it.
    void SelectAt(Bitmap& bitmap, int x, int y);
    // SelectedPoint when it names a control point in use, otherwise -1.
    int SelectedIndex() const;
    // The selected control point moves to (x, y).
    void MoveSelectedPoint(Bitmap& bitmap, int x, int y);
    // The whole curve moves so that its selected point lands on (x, y);
    // nothing moves without a selected point.
    void MoveCurveTo(Bitmap& bitmap, int x, int y);

    // The number of control points drawn (2 to 11).
    int UsedPoints() const;

    int32_t SelectedPoint = -1;
    Pen CurvePen;
    Brush CurveBrush;
    std::array<int32_t, ControlSlots> ControlX{};
    std::array<int32_t, ControlSlots> ControlY{};
    int32_t ControlCount = bezier::MinPoints;
    int32_t PreviewSteps = 12;

    // The placement of a new curve (the curve panel's values); not stored.
    static constexpr int PlacementLength = 200;
    static constexpr int PlacementSteps = 12;
    int32_t InitialCount = 4;
    uint8_t InitialHorizontal = 1;

private:
    // The canvas pen and brush of the curve in the mode.
    void applyPen(Canvas& canvas, PenMode mode) const;
    // The curve in steps segments with the canvas's pen; its box.
    QRect drawCurve(Bitmap& bitmap, int steps) const;
    void circle(Canvas& canvas, int index, int radius) const;
};
