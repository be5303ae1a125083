#pragma once
// Pen strokes: the sequence of mouse positions recorded while the button is
// held, drawn straight from point to point in copy mode as the mouse moves.
// Points can later be removed inside a rectangle (the editor's point fix);
// the points on either side of a removed run are then joined by one straight
// segment. A closed stroke ends on its first point, so it outlines an area.

#include "drawing/items/RecordedArrays.h"
#include "drawing/model/DrawItem.h"
#include "platform/Canvas.h"

#include <cstdint>

class Bitmap;
class MemoryStream;
class Stream;

class OL_FreeHand : public OL_DrawItem {
public:
    // The value of both coordinates of a removed point.
    static constexpr int32_t Removed = -1;

    OL_FreeHand();

    QString ClassName() const override { return QStringLiteral("OL_FreeHand"); }
    std::unique_ptr<MemoryStream> SaveToStream() const override;
    // A point count that does not fit the record makes it unreadable.
    void LoadFromStream(Stream& s) override;
    void MoveBy(Bitmap& bitmap, int dx, int dy) override;
    // Removes the points strictly inside the rectangle and rebuilds the
    // bounds from the kept points; returns the area to repaint (empty when
    // no point was removed).
    QRect RemovePointsInRect(Bitmap& bitmap, const QRect& rect) override;
    void Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom) override;
    void Paint(PlanPaint& out) override;
    int RecordedCount() const override { return PointCount; }

    // The tool's steps: the press starts the stroke with the canvas pen,
    // every move with the button held appends a point and draws the segment
    // to it. A stroke has no rubber band: it is drawn in copy mode as it goes.
    void StartAt(Bitmap& bitmap, int x, int y) override;
    void DragTo(Bitmap& bitmap, int x, int y, bool final) override;

    // The first point, with the pen (in copy mode) as the stroke's pen and
    // the canvas's.
    virtual void StartAt(Bitmap& bitmap, const Pen& pen, int x, int y);
    // The next point; with draw set, the segment from the previous point is
    // drawn at once with the canvas pen.
    void AppendPoint(Bitmap& bitmap, int x, int y, bool draw);

    // Points in use that were not removed.
    int KeptPoints() const;

    long double StrokeLength = 0;
    int32_t PointCount = 0;
    int32_t Capacity = recorded::InitialCapacity;
    recorded::Column PointsX;
    recorded::Column PointsY;
    Pen StrokePen;

protected:
    bool isRemoved(int i) const { return PointsX[size_t(i)] == Removed || PointsY[size_t(i)] == Removed; }
    void addPoint(Bitmap& bitmap, int x, int y, bool draw);
    // The running length and its text.
    void updateLength();
};

class OL_ClosedFreeHand : public OL_FreeHand {
public:
    OL_ClosedFreeHand();

    QString ClassName() const override { return QStringLiteral("OL_ClosedFreeHand"); }
    // As for a stroke, and the outline stays closed on its first kept point.
    QRect RemovePointsInRect(Bitmap& bitmap, const QRect& rect) override;
    using OL_FreeHand::StartAt;
    void StartAt(Bitmap& bitmap, const Pen& pen, int x, int y) override;
    // The tool's end: the closing point back to the start.
    bool FinishDrawing(Bitmap& bitmap) override;
    using OL_FreeHand::AppendPoint;
    // With close set the point added is the first point instead of (x, y).
    void AppendPoint(Bitmap& bitmap, int x, int y, bool close, bool draw);

    // Not stored.
    int32_t StartX = -1;
    int32_t StartY = -1;
};
