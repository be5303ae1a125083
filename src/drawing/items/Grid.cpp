/*
 * Covers the bitmap with vertical and horizontal lines whose step in pixels is derived from a
 * spacing on the ground. MakeGrid() and RescaleGrid() set the ratio and then call
 * ComputeSpacingPixels(); drawLines() uses just the stored result. RescaleGrid() draws nothing, so
 * a new step shows at the next Draw(). The step is saved with the grid, which lets a loaded one be
 * drawn without computing it again.
 */
#include "drawing/items/Grid.h"

#include "drawing/items/ItemGeometry.h"
#include "drawing/model/Scale.h"
#include "platform/Canvas.h"
#include "platform/Real6.h"
#include "platform/Stream.h"

OL_Grid::OL_Grid()
{
    KindName = QStringLiteral("Grid");
    Movable = 0;
    Resizable = 0;
    Locked = 1;
}

std::unique_ptr<MemoryStream> OL_Grid::SaveToStream() const
{
    auto s = OL_DrawItem::SaveToStream();
    s->writeU8(UnitSystem);
    itemgeo::WriteI32s(*s, {RatioNum, RatioDen, int32_t(GridColour), SpacingPixels});
    s->writeReal6(Spacing);
    s->writeU8(FixedSpacing);
    return s;
}

void OL_Grid::LoadFromStream(Stream& s)
{
    OL_DrawItem::LoadFromStream(s);
    UnitSystem = s.readU8();
    int32_t colourValue = 0;
    itemgeo::ReadI32s(s, {&RatioNum, &RatioDen, &colourValue, &SpacingPixels});
    GridColour = Colour(colourValue);
    Spacing = s.readReal6();
    FixedSpacing = s.readU8();
}

Dependence OL_Grid::DependsOn() const { return FixedSpacing == 0 ? Dependence::Scale : Dependence::None; }

bool OL_Grid::UpdateFromDrawingData(Bitmap&) { return Scale && RescaleGrid(*Scale); }

int32_t OL_Grid::ComputeSpacingPixels() const
{
    const auto [num, den] = refscale::ConversionRatio(RatioNum, RatioDen);
    // Any unit system other than Imperial counts as metric. A spacing of 10 m is 1000 cm; at a
    // ratio of 1/1000 and 37.8 pixels per cm this gives 37.8, so a step of 38.
    const long double ground = UnitSystem == O_Scale::Imperial ? Spacing * 12 * ScreenDpi.ppi
                                                               : Spacing * 100 * ScreenDpi.ppcm;
    // A spacing no pixel count can hold draws no lines.
    return refscale::RoundTo32(ground / den * num).value_or(0);
}

void OL_Grid::MakeGrid(Bitmap& bitmap, const O_Scale& scale, long double spacing)
{
    Canvas& canvas = bitmap.canvas();
    // Gives the caller's pen back at the end. Width and mode are changed below but the colour is
    // not, so GridColour still receives the caller's.
    itemgeo::CanvasPenKeeper keep(canvas);
    canvas.setPenWidth(1);
    canvas.setPenMode(PenMode::Copy);
    GridColour = canvas.pen().colour;
    SetBounds(0, 0, bitmap.width(), bitmap.height());
    RatioNum = scale.numerator();
    RatioDen = scale.denominator();
    UnitSystem = scale.units();
    Spacing = real6::round(spacing);
    // Must follow the assignments above, since the ratio, units and spacing are all read from the
    // fields.
    SpacingPixels = ComputeSpacingPixels();
    drawLines(bitmap);
}

bool OL_Grid::RescaleGrid(const O_Scale& scale)
{
    if (scale.numerator() == RatioNum && scale.denominator() == RatioDen)
        return false;
    RatioNum = scale.numerator();
    RatioDen = scale.denominator();
    SpacingPixels = ComputeSpacingPixels();
    return true;
}

void OL_Grid::drawLines(Bitmap& bitmap) const
{
    // A step of 0 would never advance the loops below.
    if (SpacingPixels <= 0)
        return;
    Canvas& canvas = bitmap.canvas();
    // In 64 bits, because x + step can pass the 32-bit range when the step is very large. A width
    // of 100 with a step of 38 gives lines at 0, 38 and 76.
    const int64_t w = bitmap.width(), h = bitmap.height(), step = SpacingPixels;
    for (int64_t x = 0; x < w; x += step) {
        canvas.moveTo(int(x), 0);
        canvas.lineTo(int(x), int(h));
    }
    for (int64_t y = 0; y < h; y += step) {
        canvas.moveTo(0, int(y));
        canvas.lineTo(int(w), int(y));
    }
}

void OL_Grid::Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom)
{
    BeginDraw(bitmap, clipped, left, top, right, bottom);
    Canvas& canvas = bitmap.canvas();
    Pen pen;
    pen.colour = GridColour;
    pen.width = 1;
    pen.setMode(PenMode::Copy);
    canvas.setPen(pen);
    // Set anew at each drawing, since the bitmap may differ in size from the one the grid was made
    // on.
    SetBounds(0, 0, bitmap.width(), bitmap.height());
    drawLines(bitmap);
    EndDraw(bitmap);
}
