#pragma once
// The erasers: square stamps recorded along the pointer's path, whose inside
// is painted white, either wholly or only where the pixel has the colour the
// first press was on (the colour eraser).

#include "drawing/items/RecordedArrays.h"
#include "drawing/model/DrawItem.h"

#include <cstdint>

class Bitmap;
class MemoryStream;
class SquareCursor;
class Stream;

class OL_Erase : public OL_DrawItem {
public:
    // How far inside its square a stamp paints.
    static constexpr int StampInset = 2;

    OL_Erase();

    QString ClassName() const override { return QStringLiteral("OL_Erase"); }
    std::unique_ptr<MemoryStream> SaveToStream() const override;
    // A stamp count that does not fit the record makes it unreadable.
    void LoadFromStream(Stream& s) override;
    void MoveBy(Bitmap& bitmap, int dx, int dy) override;
    void Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom) override;
    int RecordedCount() const override { return StampCount; }

    // The tool's steps: StartErase at the press, EraseTo at every held move;
    // the end hides the cursor.
    void StartAt(Bitmap& bitmap, int x, int y) override;
    void DragTo(Bitmap& bitmap, int x, int y, bool final) override;
    bool FinishDrawing(Bitmap& bitmap) override;

    void StartErase(Bitmap& bitmap, int x, int y);
    void EraseTo(Bitmap& bitmap, int x, int y);
    // One stamp of side EraseSize around (x, y): recorded and painted.
    void DoErase(Bitmap& bitmap, int x, int y);
    // Records a stamp and takes its corners into the bounds.
    void AddPoint(int left, int top, int right, int bottom);
    // Paints the inside of the stamp (2 pixels in from each edge) that lies
    // in the plan.
    virtual void DrawPixels(Bitmap& bitmap, int left, int top, int right, int bottom);

    int32_t WhiteRaw = 255;
    int32_t EraseSize = 20;
    SquareCursor* Cursor = nullptr;
    int32_t StampCount = 0;
    int32_t Capacity = recorded::InitialCapacity;
    recorded::Column StampLeft;
    recorded::Column StampTop;
    recorded::Column StampRight;
    recorded::Column StampBottom;
    int32_t ErasePixelBytes = 1;

protected:
    // The part of the stamp's inside that lies in the bitmap, if any.
    static bool insideOf(const Bitmap& bitmap, int left, int top, int right, int bottom, QRect& out);
};

class OL_EraseSpecial : public OL_Erase {
public:
    OL_EraseSpecial();

    QString ClassName() const override { return QStringLiteral("OL_EraseSpecial"); }
    std::unique_ptr<MemoryStream> SaveToStream() const override;
    void LoadFromStream(Stream& s) override;

    // The press: the colour under it is the one erased.
    void StartAt(Bitmap& bitmap, int x, int y) override;
    // The colour's raw value in the bitmap's format, then as StartErase.
    void StartEraseColour(Bitmap& bitmap, int x, int y);
    // White only where the pixel has EraseColourRaw.
    void DrawPixels(Bitmap& bitmap, int left, int top, int right, int bottom) override;

    // Not stored.
    Colour EraseColour = 0;
    int32_t EraseColourRaw = 0;
};
