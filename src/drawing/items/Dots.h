#pragma once
// Objects made of single recorded pixels: the spray (dots in the pen colour
// scattered over a square around the pointer), the blend (dots in the average
// colour of the area around the brush, each with its own raw colour) and the
// zoom (the pixels edited in the magnifier window, with their raw colours).

#include "drawing/items/RecordedArrays.h"
#include "drawing/model/DrawItem.h"
#include "platform/Canvas.h"

#include <cstdint>

class Bitmap;
class MemoryStream;
class SquareCursor;
class Stream;

class OL_Spray : public OL_DrawItem {
public:
    OL_Spray();

    QString ClassName() const override { return QStringLiteral("OL_Spray"); }
    std::unique_ptr<MemoryStream> SaveToStream() const override;
    // A dot count that does not fit the record makes it unreadable.
    void LoadFromStream(Stream& s) override;
    void MoveBy(Bitmap& bitmap, int dx, int dy) override;
    // The dots inside the plan (and the repaint area), in the pen colour.
    void Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom) override;
    int RecordedCount() const override { return DotCount; }

    // The tool's steps: StartSpray with the canvas pen at the press, SprayTo
    // at every held move; the end hides the cursor.
    void StartAt(Bitmap& bitmap, int x, int y) override;
    void DragTo(Bitmap& bitmap, int x, int y, bool final) override;
    bool FinishDrawing(Bitmap& bitmap) override;

    // At the press: the pen (copy mode) becomes the spray's and the canvas's,
    // then one spray step; the cursor shows.
    void StartSpray(Bitmap& bitmap, const Pen& pen, int x, int y);
    // While the button is held: one more step at (x, y).
    void SprayTo(Bitmap& bitmap, int x, int y);
    // Density dots in the square of side SpraySize - 4 around (x, y).
    void SprayAt(Bitmap& bitmap, int x, int y);

    int32_t Density = 20;
    int32_t SpraySize = 20;
    SquareCursor* Cursor = nullptr;
    int32_t DotCount = 0;
    int32_t Capacity = recorded::InitialCapacity;
    recorded::Column DotX;
    recorded::Column DotY;
    Pen SprayPen;

private:
    void appendDot(int x, int y);
};

class OL_Blend : public OL_DrawItem {
public:
    OL_Blend();

    QString ClassName() const override { return QStringLiteral("OL_Blend"); }
    std::unique_ptr<MemoryStream> SaveToStream() const override;
    void LoadFromStream(Stream& s) override;
    void MoveBy(Bitmap& bitmap, int dx, int dy) override;
    // Each dot inside the plan (and the repaint area) in its own raw colour.
    void Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom) override;
    int RecordedCount() const override { return DotCount; }

    // The tool's steps: StartBlend with the canvas pen at the press, BlendTo
    // at every held move; the end hides the cursor.
    void StartAt(Bitmap& bitmap, int x, int y) override;
    void DragTo(Bitmap& bitmap, int x, int y, bool final) override;
    bool FinishDrawing(Bitmap& bitmap) override;

    void StartBlend(Bitmap& bitmap, const Pen& pen, int x, int y);
    void BlendTo(Bitmap& bitmap, int x, int y);
    // Density dots in the average colour of the (BlendSize + 1)-pixel square
    // around (x, y), counting only the pixels of the plan that qualify.
    void BlendAt(Bitmap& bitmap, int x, int y);

    int32_t PixelBytes = 1;
    uint8_t Started = 0;
    uint8_t IncludeBlack = 0;
    uint8_t IncludeWhite = 0;
    uint8_t IncludeCurrent = 1;
    int32_t Density = 20;
    int32_t BlendSize = 20;
    SquareCursor* Cursor = nullptr;
    int32_t DotCount = 0;
    int32_t Capacity = recorded::InitialCapacity;
    recorded::Column DotX;
    recorded::Column DotY;
    recorded::Column DotColour;
    Pen BlendPen;

protected:
    void appendDot(int x, int y, uint32_t raw);
};

class OL_Zoom : public OL_Blend {
public:
    OL_Zoom();

    QString ClassName() const override { return QStringLiteral("OL_Zoom"); }

    // The zoom tool's press: the object is prepared; the magnifier then
    // records the pixels it sets.
    void StartAt(Bitmap& bitmap, int x, int y) override;
    void DragTo(Bitmap&, int, int, bool) override {}
    bool FinishDrawing(Bitmap&) override { return true; }

    void PrepareZoom(Bitmap& bitmap);
    // Records a pixel the magnifier set to the colour, with the part of the
    // plan the magnifier shows.
    void AddZoomPixel(Bitmap& bitmap, int x, int y, Colour colour, const QRect& visible);

    // Not stored.
    int32_t ZoomPixelBytes = 1;
    uint8_t FirstPixel = 1;
};
