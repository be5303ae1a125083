/*
 * Turns a typed ground length into a bar of pixels at the drawing's ratio and draws it with its
 * labels. MakeScaleBar copies the scale into the item, picks the unit, asks for a length, fits the
 * bar on the plan and draws it. PixelsFor is the one conversion behind the length check, the first
 * drawing and later rescaling, and it reads the item's ratio, UnitSystem and LargeUnits, so these
 * must be set before it is called. The bounds are derived from BarX, BarY and BarPixels and must
 * be renewed when the pixel length changes.
 */
#include "drawing/items/ScaleBar.h"

#include "drawing/items/ItemGeometry.h"
#include "drawing/model/NumberText.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Real6.h"
#include "platform/Stream.h"

#include <QRegularExpression>
#include <algorithm>

using itemgeo::add;
using itemgeo::clamp32;

OL_ScaleBar::OL_ScaleBar()
{
    KindName = QStringLiteral("Scale Bar");
    Movable = 1;
    Resizable = 0;
    Locked = 0;
}

std::unique_ptr<MemoryStream> OL_ScaleBar::SaveToStream() const
{
    // Fields are written in the order LoadFromStream reads them. BarPixels is stored but ScreenDpi
    // is not, so a loaded bar keeps its saved pixel length until a rescale converts it with the
    // current screen's values.
    auto s = OL_DrawItem::SaveToStream();
    s->writeU8(UnitSystem);
    itemgeo::WriteI32s(*s, {RatioNum, RatioDen, BarLength, BarPixels, BarX, BarY, RightLabel});
    s->writeReal6(MidLabel);
    s->writeI32(LeftLabel);
    s->writeText(UnitName, UnitNameChars + 1, UnitNameChars);
    s->writeI32(LargeUnits);
    s->writeU8(FixedBar);
    return s;
}

void OL_ScaleBar::LoadFromStream(Stream& s)
{
    OL_DrawItem::LoadFromStream(s);
    UnitSystem = s.readU8();
    itemgeo::ReadI32s(s, {&RatioNum, &RatioDen, &BarLength, &BarPixels, &BarX, &BarY, &RightLabel});
    MidLabel = s.readReal6();
    LeftLabel = s.readI32();
    UnitName = s.readText(UnitNameChars + 1, UnitNameChars);
    LargeUnits = s.readI32();
    FixedBar = s.readU8();
}

// UpdateFromDrawingData does not look at FixedBar itself, so a fixed bar stays as it is only if
// callers heed this answer.
Dependence OL_ScaleBar::DependsOn() const { return FixedBar == 0 ? Dependence::Scale : Dependence::None; }

// Changes only the numbers and bounds. True means the bar has to be drawn again; without a scale
// the result is false.
bool OL_ScaleBar::UpdateFromDrawingData(Bitmap&) { return Scale && RescaleBar(*Scale); }

void OL_ScaleBar::chooseUnits()
{
    // 1 : 9 still gives centimetres or inches, 1 : 10 gives metres or feet. An invalid ratio
    // counts as 1 : 100 and so gives large units.
    const bool large = refscale::ConversionRatio(RatioNum, RatioDen).second > 9;
    LargeUnits = large ? 1 : 0;
    if (UnitSystem == O_Scale::Imperial)
        UnitName = large ? QStringLiteral("Feet") : QStringLiteral("Inches");
    else
        UnitName = large ? QStringLiteral("Meters") : QStringLiteral("Centimeters");
}

int64_t OL_ScaleBar::PixelsFor(int64_t length) const
{
    // Small units (centimetres, inches) take the large-unit rule without its
    // factor, so that such bars have a length too. The numerator is not used.
    const int32_t den = refscale::ConversionRatio(RatioNum, RatioDen).second;
    const bool imperial = UnitSystem == O_Scale::Imperial;
    const long double perUnit = imperial ? ScreenDpi.ppi : ScreenDpi.ppcm;
    // The factor turns metres into centimetres or feet into inches. At 38 pixels per centimetre
    // and 1 : 100, 5 metres give 38 * 5 * 100 / 100 = 190 pixels; at 96 pixels per inch and 1 :
    // 48, 10 feet give 96 * 10 * 12 / 48 = 240.
    const long double factor = LargeUnits == 1 ? (imperial ? 12 : 100) : 1;
    return real6::roundToInt(perUnit * (long double)length * factor / den);
}

QString OL_ScaleBar::LengthRefusal(const QString& text, int planWidth) const
{
    // Ten digits are enough for INT32_MAX and always fit in 64 bits; the range test below rejects
    // the rest.
    static const QRegularExpression whole(QStringLiteral("^\\s*\\d{1,10}\\s*$"));
    bool ok = whole.match(text).hasMatch();
    const qint64 length = ok ? text.trimmed().toLongLong(&ok) : 0;
    if (!ok || length < 1 || length > INT32_MAX)
        return QStringLiteral("The length must be a whole number greater than 0.");
    const int64_t room = int64_t(planWidth) - MinCorner - RightRoom;
    if (PixelsFor(length) > room) {
        // The longest bar that fits, for the message.
        int64_t lo = 0, hi = INT32_MAX;
        // Binary search, valid because PixelsFor never falls as the length grows. On a plan 800
        // wide the room is 730; at 38 pixels per metre it ends at 19 metres (722 pixels), as 20
        // would need 760. Rounding mid up matters: otherwise lo = mid would loop forever once hi
        // is lo + 1.
        while (lo < hi) {
            const int64_t mid = lo + (hi - lo + 1) / 2;
            if (PixelsFor(mid) <= room)
                lo = mid;
            else
                hi = mid - 1;
        }
        if (lo < 1)
            return QStringLiteral("The plan is too narrow for a scale bar.");
        return QStringLiteral("The scale bar does not fit on the plan: enter at most %1 %2.").arg(lo).arg(UnitName);
    }
    return {};
}

bool OL_ScaleBar::MakeScaleBar(Bitmap& bitmap, const O_Scale& scale, const ScaleBarAsker& ask, int x, int y)
{
    RatioNum = scale.numerator();
    RatioDen = scale.denominator();
    UnitSystem = scale.units();
    BarX = x;
    BarY = y;
    // Must come before the question, since the refusal check and its message use the chosen unit.
    // These fields keep their new values even when no length is given.
    chooseUnits();
    const int width = bitmap.width();
    const std::optional<int> length =
        ask(ScaleBarQuestion{UnitName, [this, width](const QString& t) { return LengthRefusal(t, width); }});
    // The asker's number is checked again here, as nothing forces it to have used the refusal
    // function.
    if (!length || !LengthRefusal(QString::number(*length), width).isEmpty())
        return false;
    BarLength = *length;
    RightLabel = BarLength;
    MidLabel = real6::round(BarLength * 0.5L);
    LeftLabel = 0;
    BarPixels = clamp32(PixelsFor(BarLength));
    BarX = std::max(BarX, MinCorner);
    BarY = std::max(BarY, MinCorner);
    // The length check left at least MinCorner + RightRoom beside the bar, so this cannot push
    // BarX below MinCorner. Height has no such check: on a bitmap 120 high the next line moves
    // BarY to 20.
    BarX = clamp32(std::min<int64_t>(BarX, int64_t(width) - BarPixels - RightRoom));
    BarY = clamp32(std::min<int64_t>(BarY, int64_t(bitmap.height()) - BottomRoom));
    Canvas& canvas = bitmap.canvas();
    itemgeo::CanvasPenKeeper keep(canvas);
    drawBar(bitmap);
    return true;
}

bool OL_ScaleBar::RescaleBar(const O_Scale& scale)
{
    if (scale.numerator() == RatioNum && scale.denominator() == RatioDen)
        return false;
    RatioNum = scale.numerator();
    RatioDen = scale.denominator();
    BarPixels = clamp32(PixelsFor(BarLength));
    boundsFromBar();
    return true;
}

void OL_ScaleBar::boundsFromBar()
{
    // The extra room holds the text: the unit name starts 15 above the bar, the numbers 13 below
    // it, and the right-hand number runs past its end.
    SetBounds(add(BarX, -10), add(BarY, -15), add(BarX, int64_t(BarPixels) + 50), add(BarY, 30));
}

void OL_ScaleBar::MoveBy(Bitmap&, int dx, int dy)
{
    BarX = add(BarX, dx);
    BarY = add(BarY, dy);
    itemgeo::ShiftBounds(*this, dx, dy);
}

void OL_ScaleBar::drawBar(Bitmap& bitmap)
{
    Canvas& canvas = bitmap.canvas();
    const Font previous = canvas.font();
    Font font;
    font.name = QStringLiteral("Times New Roman");
    font.setSize(8);
    font.colour = colour::Black;
    font.style = 0;
    canvas.setFont(font);
    Pen pen;
    pen.width = 1;
    pen.setMode(PenMode::Copy);
    canvas.setPen(pen);
    Brush white;
    Brush black;
    black.colour = colour::Black;
    canvas.setBrush(white);

    // 64-bit copies keep the sums below from overflowing; clamp32 narrows them only when drawing.
    // A negative stored length is drawn as 0.
    const int64_t X = BarX, Y = BarY, L = std::max<int32_t>(BarPixels, 0), H = L / 2;
    auto line = [&](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        itemgeo::Segment(canvas, clamp32(x1), clamp32(y1), clamp32(x2), clamp32(y2));
    };
    auto box = [&](int64_t l, int64_t t, int64_t r, int64_t b) {
        canvas.setBrush(black);
        canvas.rectangle(clamp32(l), clamp32(t), clamp32(r), clamp32(b));
        canvas.setBrush(white);
    };
    auto text = [&](int64_t x, int64_t y, const QString& s) { canvas.textOut(clamp32(x), clamp32(y), s); };
    // Lengths 0 and 1 both give a box reaching to X + 2, so the bar never vanishes, and the middle
    // label is left out.
    if (H < 1) {
        // Too short for two halves: one black bar.
        box(X, Y, X + std::max<int64_t>(L, 1) + 1, Y + 11);
    } else {
        line(X, Y, X + L, Y);
        line(X, Y + 5, X + L, Y + 5);
        // The left half is filled in the upper band and the right half in the lower one. For L =
        // 190 they meet at X + 95.
        box(X, Y, X + H, Y + 5);
        line(X, Y + 10, X + L, Y + 10);
        for (int64_t t : {X, X + L, X + H})
            line(t, Y, t, Y + 10);
        box(X + H, Y + 5, X + L, Y + 10);
        // One decimal place is enough for half of a whole number: 5 gives 2.5.
        text(X + H, Y + 13, FormatRealFixed(MidLabel, 5, 1));
    }
    text(X, Y + 13, QString::number(LeftLabel));
    text(X + L, Y + 13, QString::number(RightLabel));
    // Centred over the middle by its measured width, which is right only while the bar's font is
    // set on the canvas.
    text(X + H - canvas.textWidth(UnitName) / 2, Y - 15, UnitName);
    canvas.setFont(previous);
    boundsFromBar();
}

void OL_ScaleBar::Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom)
{
    BeginDraw(bitmap, clipped, left, top, right, bottom);
    drawBar(bitmap);
    EndDraw(bitmap);
}
