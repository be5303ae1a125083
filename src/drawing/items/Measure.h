#pragma once
// The measure ("Measure"): a curve of exactly two control points. While it
// is dragged it shows the distance between its ends as a thin rubber band;
// finished, it leaves only a small filled circle at each end (or nothing,
// and is then not kept, when the marks are switched off).

#include "drawing/items/Curve.h"

#include <cstdint>

class OL_Measure : public OL_Curve {
public:
    static constexpr int Points = 2;

    OL_Measure();

    QString ClassName() const override { return QStringLiteral("OL_Measure"); }
    std::unique_ptr<MemoryStream> SaveToStream() const override;
    void LoadFromStream(Stream& s) override;

    // Both ends start at the press, the second one picked, so the drag that
    // follows pulls the measuring line out of it.
    void StartAt(Bitmap& bitmap, int x, int y) override;
    // The curve's placement with two points.
    void PlaceControlPoints(Bitmap& bitmap, int x, int y, bool horizontal, int length, int steps,
                            int count) override;
    // The length text, then the curve's rubber band with a segment one
    // pixel wide.
    void DrawRubberBand(Bitmap& bitmap) override;
    // The end marks (when shown) and the length text; no segment.
    void DrawFinal(Bitmap& bitmap) override;
    // The rubber band goes and the measure is drawn final; false (not
    // kept) without end marks.
    bool FinishDrawing(Bitmap& bitmap) override;
    void Paint(PlanPaint& out) override;

    // "Length = " and the scale's text for the distance between the ends.
    QString LengthText() const;

    int32_t MarkRadius = 3;
    // Not stored: the measure panel's "Mark End Points".
    uint8_t ShowMarks = 1;

private:
    void updateLength();
};
