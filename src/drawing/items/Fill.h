#pragma once
// The fill: a flood fill from the pressed point that records the horizontal
// pixel runs it painted, so the drawing can paint them again from its object
// list. The runs are painted in the pen colour, in white ("Clear Area": the
// area bounded by the pen colour is cleared), or with a pattern image tiled
// from the drawing's origin, optionally scaled and mapped to the pen colour.

#include "drawing/items/RecordedArrays.h"
#include "drawing/model/DrawItem.h"
#include "platform/Canvas.h"

#include <cstdint>

class Bitmap;
class MemoryStream;
class O_ImageList;
class Stream;

class OL_Fill : public OL_DrawItem {
public:
    // The pattern scale a stored value is brought into, in percent.
    static constexpr int MinPatternSize = 1;
    static constexpr int MaxPatternSize = 500;

    OL_Fill();

    QString ClassName() const override { return QStringLiteral("OL_Fill"); }
    std::unique_ptr<MemoryStream> SaveToStream() const override;
    // A run count that does not fit the record makes it unreadable.
    void LoadFromStream(Stream& s) override;
    void MoveBy(Bitmap& bitmap, int dx, int dy) override;
    void Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom) override;
    // A plain fill goes out as the area of its runs; a pattern as its pixels.
    void Paint(PlanPaint& out) override;
    bool UsesImage(int& index) const override;
    int RecordedCount() const override { return RunCount; }
    // The list the pattern image is looked up in by PatternIndex whenever the
    // fill paints (the list may receive its images after the objects are
    // read); a missing image fills plainly.
    void SetImageList(O_ImageList* list) override;

    // The fill and pattern tools' press: PrepareFill with the canvas pen and
    // FillAt; the object is complete at once.
    void StartAt(Bitmap& bitmap, int x, int y) override;

    // No runs yet; the pen (its colour is the fill colour) becomes the
    // fill's own and the canvas's.
    void PrepareFill(Bitmap& bitmap, const Pen& pen);
    // The fill at the pressed point: runs found, painted and recorded.
    void FillAt(Bitmap& bitmap, int x, int y);

    // The pattern column (or row) for a bitmap column (or row) and the
    // pattern's width (or height), scaled and tiled.
    int PatternCoordinate(int64_t v, int extent) const;
    // PatternBitmap, looked up again in the image list when there is one;
    // true when it is a picture to paint.
    bool HasPattern();

    int32_t PixelBytes = 1;
    uint8_t LimitToRect = 0;
    int32_t LimitLeft = 0;
    int32_t LimitRight = 0;
    int32_t LimitTop = 0;
    int32_t LimitBottom = 0;
    int32_t PatternIndex = -1;
    // Not owned, not stored: the image list's image of PatternIndex.
    const Bitmap* PatternBitmap = nullptr;
    uint8_t MapColour = 0;
    int32_t RunCount = 0;
    int32_t Capacity = recorded::InitialCapacity;
    recorded::Column RunX;
    recorded::Column RunY;
    recorded::Column RunLength;
    Pen FillPen;
    uint8_t ScalePattern = 0;
    int32_t PatternSize = 100;
    uint8_t ClearArea = 0;

private:
    O_ImageList* imageList_ = nullptr;

    void appendRun(int32_t x, int32_t y, int32_t length);
    // Paints the runs inside the area with the pattern (or the colour when
    // there is none); with restore, each pixel first gets restoreRaw back.
    void paintRuns(Bitmap& bitmap, const QRect& area, uint32_t colourRaw, bool restore, uint32_t restoreRaw);
};
