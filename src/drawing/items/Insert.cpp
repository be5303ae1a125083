/*
 * Places, moves, stretches and draws a picture that the object refers to by index or pointer,
 * holding just the destination rectangle itself. CurrentImage() looks the picture up at each use,
 * so a changed list or logo takes effect without being copied here. While OwnSize is set, placing
 * and logo updates derive the right and bottom edges from the picture; ResizeTo() clears it so
 * that the given rectangle stands. After loading, anything but the logo needs SetImageList() or
 * SetImage() before it can be drawn.
 */
#include "drawing/items/Insert.h"

#include "drawing/items/ItemGeometry.h"
#include "drawing/items/Shapes.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/ImageList.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"

using itemgeo::clamp32;

OL_Insert::OL_Insert()
{
    KindName = QStringLiteral("Paste");
    Movable = 1;
    Resizable = 1;
    PartlyErasable = 0;
}

std::unique_ptr<MemoryStream> OL_Insert::SaveToStream() const
{
    auto s = OL_DrawItem::SaveToStream();
    itemgeo::WriteI32s(*s, {ImageIndex, DestLeft, DestTop, DestRight, DestBottom});
    s->writeU8(OwnSize);
    return s;
}

void OL_Insert::LoadFromStream(Stream& s)
{
    OL_DrawItem::LoadFromStream(s);
    itemgeo::ReadI32s(s, {&ImageIndex, &DestLeft, &DestTop, &DestRight, &DestBottom});
    OwnSize = s.readU8();
    // The old pointer need not match the index just read.
    Image = nullptr;
}

void OL_Insert::setDest(const DestEdges& r)
{
    DestLeft = clamp32(r.left);
    DestTop = clamp32(r.top);
    DestRight = clamp32(r.right);
    DestBottom = clamp32(r.bottom);
}

const Bitmap* OL_Insert::CurrentImage() const
{
    // A list takes precedence over a picture set directly. Without one, a set picture wins even
    // for LogoIndex, and the logo is used only when none is set.
    if (imageList_)
        return imageList_->ImageByIndex(ImageIndex);
    if (ImageIndex == LogoIndex && !Image)
        return &CurrentDrawing::instance().logo();
    return Image;
}

void OL_Insert::PlaceAt(Bitmap& bitmap, const DestEdges& rect)
{
    setDest(rect);
    SetBoundsToPoint(DestLeft, DestTop);
    const Bitmap* image = CurrentImage();
    if (OwnSize && image) {
        // A 200 by 100 picture placed at (10, 20) ends at (210, 120), whatever right and bottom
        // were passed in. This has to come before IncludePoint, or the bounds would cover the
        // passed rectangle instead.
        DestRight = itemgeo::add(DestLeft, image->width());
        DestBottom = itemgeo::add(DestTop, image->height());
    }
    IncludePoint(DestRight, DestBottom);
    if (image)
        StretchTransparent(*image, bitmap, Dest(), PaintClip{}, OwnSize != 0);
}

void OL_Insert::ResizeTo(Bitmap&, const QRect& rect)
{
    setDest({rect.left(), rect.top(), rect.right(), rect.bottom()});
    // Left set, the next update of a logo insert would bring back the picture's own size.
    OwnSize = 0;
    SetBounds(DestLeft, DestTop, DestRight, DestBottom);
}

void OL_Insert::MoveBy(Bitmap&, int dx, int dy)
{
    // An edge at the 32-bit limit stops there while the opposite one goes on, so the rectangle
    // narrows instead of wrapping round.
    DestLeft = itemgeo::add(DestLeft, dx);
    DestRight = itemgeo::add(DestRight, dx);
    DestTop = itemgeo::add(DestTop, dy);
    DestBottom = itemgeo::add(DestBottom, dy);
    itemgeo::ShiftBounds(*this, dx, dy);
}

void OL_Insert::Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom)
{
    BeginDraw(bitmap, clipped, left, top, right, bottom);
    // An index that names no picture draws nothing; the object is kept so
    // that the drawing is saved again as it was read.
    if (const Bitmap* image = CurrentImage())
        StretchTransparent(*image, bitmap, Dest(), PaintClip{clipped, left, top, right, bottom}, OwnSize != 0);
    EndDraw(bitmap);
}

bool OL_Insert::UsesImage(int& index) const
{
    // Handed out as stored, including LogoIndex and the initial -1, so callers must expect
    // negative numbers.
    index = ImageIndex;
    return true;
}

// The list is borrowed and has to outlive its use here.
void OL_Insert::SetImageList(O_ImageList* list) { imageList_ = list; }

Dependence OL_Insert::DependsOn() const { return ImageIndex == LogoIndex ? Dependence::Logo : Dependence::None; }

bool OL_Insert::UpdateFromDrawingData(Bitmap&)
{
    if (ImageIndex != LogoIndex)
        return false;
    const Bitmap* logo = CurrentImage();
    if (OwnSize && logo) {
        DestRight = itemgeo::add(DestLeft, logo->width());
        DestBottom = itemgeo::add(DestTop, logo->height());
    }
    SetBounds(DestLeft, DestTop, DestRight, DestBottom);
    return true;
}

std::unique_ptr<OL_Rectangle> OL_Insert::FrameRectangle(Bitmap& bitmap) const
{
    auto frame = std::make_unique<OL_Rectangle>();
    frame->Visible = 1;
    frame->Filled = 0;
    // A picture from (10, 20) to (210, 120) gets a frame from (6, 16) to (215, 125). The new
    // rectangle belongs to the caller.
    frame->StartAt(bitmap, itemgeo::add(DestLeft, -FrameBefore), itemgeo::add(DestTop, -FrameBefore));
    frame->DragTo(bitmap, itemgeo::add(DestRight, FrameAfter), itemgeo::add(DestBottom, FrameAfter), true);
    return frame;
}
