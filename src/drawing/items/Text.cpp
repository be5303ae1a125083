/*
 * Places, measures, stores and paints one line of text. The text box is worked out from its top
 * left corner and the extent of the text in whatever font the canvas holds, so a font must be on
 * the canvas before any measuring. StartText and UpdateText drive the placing, and the final
 * UpdateText paints through DrawText, which Draw also uses. A system text is fetched from
 * CurrentDrawing before measuring, so that the box fits what is shown.
 */
#include "drawing/items/Text.h"

#include "drawing/items/ItemGeometry.h"
#include "drawing/items/StretchTransparent.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawRecords.h"
#include "drawing/model/RawPixels.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The largest character height that can be drawn, in pixels.
constexpr int MaxFontPixels = 2000;

// Keeps the canvas font for the length of a drawing.
class CanvasFontKeeper {
public:
    // Takes its own copy of the font and puts it back on destruction, so it must be created before
    // the first setFont of its scope.
    explicit CanvasFontKeeper(Canvas& canvas) : canvas_(canvas), font_(canvas.font()) {}
    ~CanvasFontKeeper() { canvas_.setFont(font_); }
    CanvasFontKeeper(const CanvasFontKeeper&) = delete;
    CanvasFontKeeper& operator=(const CanvasFontKeeper&) = delete;

private:
    Canvas& canvas_;
    Font font_;
};

} // namespace

OL_Alpha::OL_Alpha()
{
    KindName = QStringLiteral("Text");
    Movable = 1;
    Resizable = 0;
    // Makes the first DrawText of a system text fetch the text again.
    TextRefresh = 1;
}

OL_Alpha::~OL_Alpha() = default;

// LoadFromStream reads these fields in the same order and widths; change both together.
std::unique_ptr<MemoryStream> OL_Alpha::SaveToStream() const
{
    auto s = OL_DrawItem::SaveToStream();
    drawrecord::writeFont(*s, TextFont);
    itemgeo::WriteI32s(*s, {TextLeft, TextTop, TextRight, TextBottom});
    s->writeText(Text, TextFieldBytes, MaxTextChars);
    s->writeU8(IsSystemText);
    s->writeU8(SystemTextKind);
    s->writeI32(SystemLabelIndex);
    return s;
}

void OL_Alpha::LoadFromStream(Stream& s)
{
    OL_DrawItem::LoadFromStream(s);
    TextFont = drawrecord::readFont(s);
    if (TextFont.name.trimmed().isEmpty())
        TextFont.name = Font().name;
    // Larger characters cannot be drawn; the size sets the height.
    if (std::llabs(int64_t(TextFont.height)) > MaxFontPixels)
        TextFont.setSize(MaxFontPixels * 72 / Font::PixelsPerInch);
    itemgeo::ReadI32s(s, {&TextLeft, &TextTop, &TextRight, &TextBottom});
    Text = s.readText(TextFieldBytes, MaxTextChars);
    IsSystemText = s.readU8();
    SystemTextKind = s.readU8();
    SystemLabelIndex = s.readI32();
}

Dependence OL_Alpha::DependsOn() const { return IsSystemText == 1 ? Dependence::SystemLabel : Dependence::None; }

// All four edges and the bounds shift by the same amount, so nothing has to be measured again.
void OL_Alpha::MoveBy(Bitmap&, int dx, int dy)
{
    TextLeft = itemgeo::add(TextLeft, dx);
    TextRight = itemgeo::add(TextRight, dx);
    TextTop = itemgeo::add(TextTop, dy);
    TextBottom = itemgeo::add(TextBottom, dy);
    itemgeo::ShiftBounds(*this, dx, dy);
}

void OL_Alpha::takeSystemText()
{
    // Only the value 1 marks a system text; otherwise Text stays as it is. The cut keeps a long
    // title within the length that SaveToStream writes.
    if (IsSystemText == 1)
        Text = CurrentDrawing::instance().systemLabelText(SystemTextKind, SystemLabelIndex).left(MaxTextChars);
}

// With TextLeft 10, a text 50 wide and a margin of 10, TextRight becomes 70. The bounds are set to
// the same box.
void OL_Alpha::measureBox(Canvas& canvas, int margin)
{
    const QSize size = canvas.textExtent(Text);
    TextRight = itemgeo::add(TextLeft, int64_t(size.width()) + margin);
    TextBottom = itemgeo::add(TextTop, int64_t(size.height()) + margin);
    SetBounds(TextLeft, TextTop, TextRight, TextBottom);
}

// The label is opaque, so silver text on silver would not be seen.
Colour OL_Alpha::LabelBackground(Colour fontColour) { return fontColour == Silver ? Grey : Silver; }

void OL_Alpha::showLabel()
{
    if (EditLabel)
        EditLabel->Show(TextLabelState{LabelLeft, LabelTop, Text, TextFont, LabelBackground(TextFont.colour)});
}

void OL_Alpha::StartText(Bitmap& bitmap, TextLabelHost* host, int x, int y, int labelLeft, int labelTop,
                         const QString& text)
{
    LabelLeft = labelLeft;
    LabelTop = labelTop;
    Canvas& canvas = bitmap.canvas();
    // The font comes from the canvas, so the caller selects it there before the call.
    TextFont = canvas.font();
    Text = text.left(MaxTextChars);
    // Replaces the typed text of a system text, and must come before measureBox.
    takeSystemText();
    TextLeft = x;
    TextTop = y;
    measureBox(canvas, PlacingMargin);
    // Without a host there is no label, and showLabel then does nothing.
    EditLabel = host ? host->CreateLabel() : nullptr;
    showLabel();
}

void OL_Alpha::UpdateText(Bitmap& bitmap, int x, int y, int labelLeft, int labelTop, bool final,
                          const QString& text)
{
    LabelLeft = labelLeft;
    LabelTop = labelTop;
    Text = text.left(MaxTextChars);
    takeSystemText();
    Canvas& canvas = bitmap.canvas();
    // On the final call x and y are ignored: the corner stays where the last call that was not
    // final, or StartText, put it.
    if (!final) {
        TextLeft = x;
        TextTop = y;
        measureBox(canvas, PlacingMargin);
    }
    TextFont = canvas.font();
    showLabel();
    if (final) {
        {
            // DrawText leaves TextFont on the canvas; the keeper puts the caller's font back.
            CanvasFontKeeper keep(canvas);
            DrawText(bitmap, false, 0, 0, 0, 0);
        }
        EditLabel.reset();
    }
}

// The box is measured again even when the text is unchanged. A typed text always gives false,
// because takeSystemText leaves it alone.
bool OL_Alpha::RefreshSystemText(Bitmap& bitmap)
{
    Canvas& canvas = bitmap.canvas();
    CanvasFontKeeper keep(canvas);
    canvas.setFont(TextFont);
    const QString before = Text;
    takeSystemText();
    measureBox(canvas, PaintedMargin);
    return Text != before;
}

void OL_Alpha::DrawText(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom)
{
    Canvas& canvas = bitmap.canvas();
    canvas.setFont(TextFont);
    // After the first fetch the stored text is kept until RefreshSystemText is called, unless it
    // is empty.
    if (IsSystemText == 1 && (Text.isEmpty() || TextRefresh == 1)) {
        TextRefresh = 0;
        RefreshSystemText(bitmap);
        canvas.setFont(TextFont);
    }
    measureBox(canvas, PaintedMargin);

    // The text box as a picture, one pixel right of and below its corner;
    // only the part that lands on the drawing is made, so that a large font
    // never needs a picture larger than the drawing.
    const int64_t boxWidth = int64_t(TextRight) - TextLeft, boxHeight = int64_t(TextBottom) - TextTop;
    const DestEdges rect{int64_t(TextLeft) + 1, int64_t(TextTop) + 1, int64_t(TextRight) + 1,
                         int64_t(TextBottom) + 1};
    const PaintClip clip{clipped, left, top, right, bottom};
    const QRect area = StretchArea(boxWidth, boxHeight, bitmap, rect, clip, true);
    if (!area.isEmpty()) {
        // The origin is the first visible pixel counted from the box corner. If rect.left is -29
        // and the area starts at 0, originX is 29 and the text is written at -29, so that its
        // visible part falls inside the small picture.
        const int64_t originX = area.left() - rect.left, originY = area.top() - rect.top;
        // Both ends are inclusive, hence the + 1 in the sizes below.
        const int64_t lastX = std::min<int64_t>(area.right() - rect.left, boxWidth - 1);
        const int64_t lastY = std::min<int64_t>(area.bottom() - rect.top, boxHeight - 1);
        auto window = NewBitmap(bitmap.bytesPerPixel(), int(lastX - originX + 1), int(lastY - originY + 1));
        Canvas& scratch = window->canvas();
        scratch.setFont(TextFont);
        scratch.setBrushStyle(BrushStyle::Clear);
        scratch.textOut(int(-originX), int(-originY), Text);
        StretchTransparentPart(*window, int(originX), int(originY), boxWidth, boxHeight, bitmap, rect, clip, true);
    }

    // Set on each paint, so the name follows a system text that has changed.
    ItemName = Text.left(NameChars);
    // measureBox sets the bounds afresh on each paint, so this margin does not add up.
    Inflate(BoundsMargin);
}

void OL_Alpha::Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom)
{
    BeginDraw(bitmap, clipped, left, top, right, bottom);
    {
        // The inner block ends the keeper before EndDraw runs.
        CanvasFontKeeper keep(bitmap.canvas());
        DrawText(bitmap, clipped, left, top, right, bottom);
    }
    EndDraw(bitmap);
}
