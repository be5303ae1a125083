#pragma once
// The inserted image ("Paste"): a picture of the drawing's image list (a
// pasted or loaded picture, a clip-art image) or the drawing's logo, drawn
// into a rectangle with its white pixels transparent, either at its own size
// from the rectangle's top-left corner or stretched over the rectangle. It is
// the one object the selection tool resizes.

#include "drawing/items/StretchTransparent.h"
#include "drawing/model/DrawItem.h"

#include <cstdint>
#include <memory>

class Bitmap;
class MemoryStream;
class O_ImageList;
class OL_Rectangle;
class Stream;

class OL_Insert : public OL_DrawItem {
public:
    // ImageIndex naming the drawing's logo.
    static constexpr int32_t LogoIndex = -44;
    // The frame drawn around a picture pasted "with rectangle".
    static constexpr int FrameBefore = 4;
    static constexpr int FrameAfter = 5;

    OL_Insert();

    QString ClassName() const override { return QStringLiteral("OL_Insert"); }
    std::unique_ptr<MemoryStream> SaveToStream() const override;
    void LoadFromStream(Stream& s) override;
    void MoveBy(Bitmap& bitmap, int dx, int dy) override;
    // The picture is stretched over the rectangle from now on.
    void ResizeTo(Bitmap& bitmap, const QRect& rect) override;
    void Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom) override;
    void Paint(PlanPaint& out) override;
    bool UsesImage(int& index) const override;
    void SetImageList(O_ImageList* list) override;
    Dependence DependsOn() const override;
    // The logo insert takes the current logo again (its size may have
    // changed); always reported as changed.
    bool UpdateFromDrawingData(Bitmap& bitmap) override;

    void SetImage(const Bitmap* image) { Image = image; }
    // The rectangle (left, top, right, bottom): at own size its right and
    // bottom follow from the picture. Draws the picture unclipped.
    void PlaceAt(Bitmap& bitmap, const DestEdges& rect);
    // A new unfilled rectangle in the canvas pen around the picture.
    std::unique_ptr<OL_Rectangle> FrameRectangle(Bitmap& bitmap) const;
    // The picture drawn: the image list's (or the logo for LogoIndex) when
    // the insert has a list, else the one set; none when the index names no
    // picture.
    const Bitmap* CurrentImage() const;

    int32_t ImageIndex = -1;
    // Not owned, not stored.
    const Bitmap* Image = nullptr;
    int32_t DestLeft = 0;
    int32_t DestTop = 0;
    int32_t DestRight = 0;
    int32_t DestBottom = 0;
    uint8_t OwnSize = 1;

    DestEdges Dest() const { return {DestLeft, DestTop, DestRight, DestBottom}; }

private:
    O_ImageList* imageList_ = nullptr;
    void setDest(const DestEdges& r);
};
