#pragma once
// The canvas of a bitmap: pen, brush and font, the sixteen pen modes,
// lines, shapes, arcs, text, pixels, rectangle copies, stretch drawing, a
// clip rectangle and a border flood fill. Drawing is never antialiased.
//
// Coordinates follow the old device conventions the drawing objects expect:
// a line does not include its end point, and rectangles, ellipses, arcs and
// fills cover left..right-1 and top..bottom-1.
//
// Pen modes combine the pen colour with the pixels as raw values, one bit at a
// time, so drawing the same figure twice in not-xor or xor mode restores the
// pixels exactly in every pixel format.

#include "platform/Bitmap.h"
#include "platform/RawPixels.h"

#include <QLine>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>
#include <cstdint>
#include <memory>
#include <optional>

class CanvasRecorder;

// Stored values; unknown values are kept and drawn as the default.
enum class PenMode : uint8_t {
    Black = 0, White, Nop, Not, Copy, NotCopy, MergePenNot, MaskPenNot, MergeNotPen,
    MaskNotPen, Merge, NotMerge, Mask, NotMask, Xor, NotXor
};
enum class PenStyle : uint8_t { Solid = 0, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };
enum class BrushStyle : uint8_t {
    Solid = 0, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross
};
enum FontStyleBits : uint8_t { FontBold = 1, FontItalic = 2, FontUnderline = 4, FontStrikeOut = 8 };
enum class FontPitch : uint8_t { Default = 0, Variable, Fixed };
// How copyRect, draw and stretchDraw combine the source with the pixels.
enum class CopyMode : uint8_t {
    SrcCopy, SrcAnd, SrcPaint, SrcInvert, NotSrcCopy, SrcErase, NotSrcErase, MergePaint,
    DstInvert, Blackness, Whiteness
};
enum class FillStyle : uint8_t { Border, Surface };

struct Pen {
    Colour colour = colour::Black;
    uint8_t mode = uint8_t(PenMode::Copy);
    uint8_t style = uint8_t(PenStyle::Solid);
    int32_t width = 1;

    PenMode penMode() const { return mode <= 15 ? PenMode(mode) : PenMode::Copy; }
    PenStyle penStyle() const { return style <= 6 ? PenStyle(style) : PenStyle::Solid; }
    void setMode(PenMode m) { mode = uint8_t(m); }
    void setStyle(PenStyle s) { style = uint8_t(s); }
    bool operator==(const Pen&) const = default;
};

// The one-pixel pen's ends and dashes, as the old device drew them: the plan
// and every vector output share them, so a dashed line prints as it shows.
void SetThinPenStyle(QPen& pen, PenStyle style);

struct Brush {
    Colour colour = colour::White;
    uint8_t style = uint8_t(BrushStyle::Solid);

    BrushStyle brushStyle() const { return style <= 7 ? BrushStyle(style) : BrushStyle::Solid; }
    void setStyle(BrushStyle s) { style = uint8_t(s); }
    bool operator==(const Brush&) const = default;
};

// The brush as the toolkit paints it: colour and hatch pattern.
QBrush ToQBrush(const Brush& brush);

struct Font {
    static constexpr int PixelsPerInch = 96;

    uint8_t charset = 1;  // default character set
    Colour colour = colour::Black;
    int32_t height = -11;  // negative: character height in pixels
    QString name = QStringLiteral("MS Sans Serif");
    uint8_t pitch = uint8_t(FontPitch::Default);
    int32_t size = 8;  // points
    uint8_t style = 0;  // FontStyleBits

    // Setting one of size and height sets the other one, as fonts always did.
    void setSize(int32_t points);
    void setHeight(int32_t h);
    // Pixel size used for drawing: 1 to 2000.
    int pixelSize() const;
    QFont toQFont() const;
    bool operator==(const Font&) const = default;
};

class Canvas {
public:
    explicit Canvas(Bitmap& owner);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Bitmap& bitmap() { return bmp_; }

    const Pen& pen() const { return pen_; }
    const Brush& brush() const { return brush_; }
    const Font& font() const { return font_; }
    void setPen(const Pen& p);
    void setBrush(const Brush& b);
    void setFont(const Font& f);
    // Single changes, as the drawing objects make them.
    void setPenColour(Colour c);
    void setPenMode(PenMode m);
    void setPenStyle(PenStyle s);
    void setPenWidth(int w);
    void setBrushColour(Colour c);
    void setBrushStyle(BrushStyle s);
    void setFontColour(Colour c);
    CopyMode copyMode() const { return copyMode_; }
    void setCopyMode(CopyMode m) { copyMode_ = m; }

    QPoint penPos() const { return penPos_; }
    void moveTo(int x, int y) { penPos_ = QPoint(x, y); }
    // Line from the pen position to (x, y), without the end point; the pen
    // position moves to (x, y).
    void lineTo(int x, int y);
    // Each segment from its first point to its second, as moveTo and lineTo
    // draw it, in order; the pen position ends at the last segment's end.
    // A thin pen in copy mode writes the pixels straight into the rows.
    void lines(const QVector<QLine>& segments);
    void polyline(const QVector<QPoint>& points);
    // Filled with the brush and outlined with the pen (alternate filling).
    void polygon(const QVector<QPoint>& points);

    // Outlined with the pen, filled with the brush; covers l..r-1, t..b-1.
    void rectangle(int l, int t, int r, int b);
    void rectangle(const QRect& r) { rectangle(r.left(), r.top(), r.right() + 1, r.bottom() + 1); }
    void ellipse(int l, int t, int r, int b);
    // Arcs of the ellipse in (l, t, r, b), counter-clockwise from the radial
    // line through (x3, y3) to the one through (x4, y4).
    void arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4);
    void pie(int l, int t, int r, int b, int x3, int y3, int x4, int y4);
    void chord(int l, int t, int r, int b, int x3, int y3, int x4, int y4);
    // The brush only, over l..r-1, t..b-1.
    void fillRect(const QRect& r);
    // A one-pixel frame in the brush colour.
    void frameRect(const QRect& r);
    // Every second pixel of the frame inverted; drawing it again removes it.
    void drawFocusRect(const QRect& r);

    // Text with its top-left corner at (x, y); the background is the brush
    // unless the brush is clear.
    void textOut(int x, int y, const QString& text);
    QSize textExtent(const QString& text) const;
    int textWidth(const QString& text) const { return textExtent(text).width(); }
    int textHeight(const QString& text) const { return textExtent(text).height(); }

    // The colour of a pixel; 0 outside the bitmap.
    Colour pixel(int x, int y) const;
    // Sets one pixel (inside the clip rectangle).
    void setPixel(int x, int y, Colour c);

    // Copies (and stretches) src's rectangle into dst with the copy mode.
    // src may be this canvas's own bitmap.
    void copyRect(const QRect& dst, const Bitmap& src, const QRect& srcRect);
    void draw(int x, int y, const Bitmap& src);
    void stretchDraw(const QRect& dst, const Bitmap& src);

    // Drawing stays inside the rectangle until the clip is removed.
    void setClipRect(const QRect& r);
    void clearClip();
    bool hasClip() const { return clip_.has_value(); }
    // The clip rectangle, or the whole bitmap without one.
    QRect clipBox() const;

    // Fills with the brush from (x, y): Border fills every connected pixel
    // whose raw value differs from the colour's; Surface every connected pixel
    // of the colour. A scan-line fill on raw values: no recursion.
    void floodFill(int x, int y, Colour c, FillStyle style);

    // Ends the painter; the next drawing starts a new one.
    void endPaint();

    // While a recorder is set, every figure drawn is also given to it as a
    // vector figure (printing); the canvas does not own it.
    void setRecorder(CanvasRecorder* recorder) { recorder_ = recorder; }
    CanvasRecorder* recorder() const { return recorder_; }
    // While a recorder is set and this is on, the figures are only given to
    // the recorder: the bitmap's pixels stay as they are.
    void setRecordOnly(bool on) { recordOnly_ = on; }
    bool recordOnly() const { return recordOnly_; }

private:
    enum class Paint { Direct, Layer };
    enum class ArcKind { Arc, Pie, Chord };
    struct Target;

    QPainter* painter();
    void applyState(QPainter& p, bool forLayer) const;
    QPen makeQPen() const;
    QBrush makeQBrush() const;
    bool penVisible() const;
    bool brushVisible() const;
    // Runs the drawing function either straight on the bitmap (copy mode, or a
    // raster operation on a figure that touches each pixel once) or on a
    // transparent 32-bit layer that is then combined pixel by pixel.
    template <typename F>
    void paintFigure(const QRect& bounds, int mode, bool needsPen, bool needsBrush, F&& f);
    void combineLayer(const QImage& layer, const QPoint& at, int mode);
    QRect effectiveClip() const;
    void arcFigure(ArcKind kind, int l, int t, int r, int b, int x3, int y3, int x4, int y4);
    void arcAngles(int l, int t, int r, int b, int x3, int y3, int x4, int y4, int& start, int& span) const;

    Bitmap& bmp_;
    Pen pen_;
    Brush brush_;
    Font font_;
    CopyMode copyMode_ = CopyMode::SrcCopy;
    QPoint penPos_;
    std::optional<QRect> clip_;
    std::unique_ptr<QPainter> painter_;
    // What the painter was last given.
    struct Applied {
        std::optional<Pen> pen;
        std::optional<Brush> brush;
        std::optional<Font> font;
        std::optional<QRect> clip;
        bool clipKnown = false;
    };
    Applied applied_;
    CanvasRecorder* recorder_ = nullptr;
    bool recordOnly_ = false;
    bool skipsPixels() const { return recorder_ && recordOnly_; }
};
