#pragma once
// The common part of the objects made of a few stored points (lines and
// shapes): they move by moving every point, are never fitted to a rectangle
// (only their bounds change) but may be reshaped by their handles, draw themselves in copy mode through the same routine that
// draws their rubber band, and follow the editor's drawing steps in one way:
// a drag removes the rubber band, moves the object's moving point and draws
// the object again.

#include "drawing/model/DrawItem.h"
#include "platform/Canvas.h"

#include <cstdint>
#include <vector>

class OL_PointItem : public OL_DrawItem {
public:
    void MoveBy(Bitmap& bitmap, int dx, int dy) override;
    // Only the bounds change: these objects are never fitted to a rectangle.
    void ResizeTo(Bitmap& bitmap, const QRect& rect) override;
    // Removes the rubber band, takes the canvas pen (TakePen) and draws the
    // rubber band again.
    void ChangePen(Bitmap& bitmap) override;
    void Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom) override;
    void Paint(PlanPaint& out) override;

    void StartAt(Bitmap& bitmap, int x, int y) override;
    void DragTo(Bitmap& bitmap, int x, int y, bool final) override;
    void MoveWhileDrawing(Bitmap& bitmap, int x, int y) override;
    void DrawRubberBand(Bitmap& bitmap) override;
    void DrawFinal(Bitmap& bitmap) override;
    // Drags the moving point to where it is, finally.
    bool FinishDrawing(Bitmap& bitmap) override;

    // The point a drag moves (the end point, the second corner, the rim).
    virtual QPoint DragPoint() const = 0;

protected:
    // A movable object of the kind; never resizable.
    explicit OL_PointItem(const QString& kind);

    // One stored point, as references to its two fields.
    struct PointRef {
        int32_t& x;
        int32_t& y;
    };
    // Every stored point of the object.
    virtual std::vector<PointRef> Points() = 0;
    // Takes the canvas pen (and brush) as the object's own.
    virtual void TakePen(const Canvas& canvas) = 0;
    // The first point at (x, y) with the pen taken; the bounds around it.
    virtual void PlaceFirstPoint(Bitmap& bitmap, int x, int y) = 0;
    // The moving point to (x, y) and the bounds after it.
    virtual void MoveDragPoint(Bitmap& bitmap, int x, int y, bool final) = 0;
    // The object in the pen mode: not-xor for the rubber band, copy finally.
    virtual void Paint(Bitmap& bitmap, PenMode mode) = 0;

    // Every point at (x, y), the bounds around it grown by margin.
    void PlaceEveryPointAt(int x, int y, int64_t margin);
};
