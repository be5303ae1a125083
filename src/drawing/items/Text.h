#pragma once
// The text object ("Text"): one line of up to 200 characters in a font of
// its own, typed or a system text that follows the drawing's data (title
// block, scale, label list, notice). While it is placed it floats over the
// drawing as a label the user can drag; when finished it is painted into the
// drawing without a background, white being transparent.

#include "drawing/model/DrawItem.h"
#include "platform/Canvas.h"

#include <QString>
#include <cstdint>
#include <memory>

class Bitmap;
class MemoryStream;
class Stream;

// What the floating label shows while a text is placed.
struct TextLabelState {
    int left = 0;
    int top = 0;
    QString caption;
    Font font;
    Colour background = 0;  // the label is opaque
    bool operator==(const TextLabelState&) const = default;
};

// The label on the editor's scroll box (cross cursor, dragged
// automatically, sized to its caption, no accelerator characters). It is
// removed when the object lets it go.
class TextLabel {
public:
    virtual ~TextLabel() = default;
    virtual void Show(const TextLabelState& state) = 0;
};

// The editor's scroll box, which makes the labels.
class TextLabelHost {
public:
    virtual ~TextLabelHost() = default;
    virtual std::unique_ptr<TextLabel> CreateLabel() = 0;
};

class OL_Alpha : public OL_DrawItem {
public:
    static constexpr int MaxTextChars = 200;
    static constexpr int TextFieldBytes = MaxTextChars + 1;
    // The characters of the text the object list shows.
    static constexpr int NameChars = 100;
    // Room around the text: while placed, and once painted.
    static constexpr int PlacingMargin = 4;
    static constexpr int PaintedMargin = 10;
    static constexpr int BoundsMargin = 5;
    static constexpr Colour Silver = 0xC0C0C0;
    static constexpr Colour Grey = 0x808080;

    OL_Alpha();
    ~OL_Alpha() override;

    QString ClassName() const override { return QStringLiteral("OL_Alpha"); }
    std::unique_ptr<MemoryStream> SaveToStream() const override;
    // A length above 200 is cut to 200; a font without a family name takes
    // the default family.
    void LoadFromStream(Stream& s) override;
    void MoveBy(Bitmap& bitmap, int dx, int dy) override;
    void Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom) override;
    void Paint(PlanPaint& out) override;
    Dependence DependsOn() const override;
    bool UpdateFromDrawingData(Bitmap& bitmap) override { return RefreshSystemText(bitmap); }

    // The text begins at (x, y) with the canvas font; its label appears on
    // the host at the label position.
    void StartText(Bitmap& bitmap, TextLabelHost* host, int x, int y, int labelLeft, int labelTop,
                   const QString& text);
    // The label moves and shows the text; while not final the text box
    // follows (x, y). Final paints the text and removes the label.
    void UpdateText(Bitmap& bitmap, int x, int y, int labelLeft, int labelTop, bool final, const QString& text);
    // The background of the label for a font colour.
    static Colour LabelBackground(Colour fontColour);
    // Paints the text without a background, one pixel right of and below
    // the text box's corner.
    void DrawText(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom);
    // A system text is taken again from the drawing's data and its box
    // recomputed; true when the text changed.
    bool RefreshSystemText(Bitmap& bitmap);

    bool IsPlacing() const { return EditLabel != nullptr; }

    // Not stored.
    std::unique_ptr<TextLabel> EditLabel;
    int32_t LabelLeft = 0;
    int32_t LabelTop = 0;
    // Stored.
    Font TextFont;
    int32_t TextLeft = 0;
    int32_t TextTop = 0;
    int32_t TextRight = 0;
    int32_t TextBottom = 0;
    QString Text;
    uint8_t IsSystemText = 0;
    uint8_t SystemTextKind = 0;
    int32_t SystemLabelIndex = -1;

private:
    // Text := the system text, when this is one.
    void takeSystemText();
    // The text box from its corner, measured with the canvas font.
    void measureBox(Canvas& canvas, int margin);
    void showLabel();
};
