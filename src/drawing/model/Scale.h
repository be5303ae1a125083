#pragma once
// The drawing scale 1 : N in metric or imperial units: conversions between
// plan pixels and real lengths, the length texts of the coordinate display,
// the scale record of drawing headers and the editor's ruler pictures.
// O_RulerCross draws the marks on the rulers that follow the mouse.

#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class Bitmap;
class Canvas;
class MemoryStream;
class Stream;

// One line of a ruler, drawn from `from` towards `to` (the end point itself
// is not drawn).
struct RulerLine {
    QPoint from;
    QPoint to;
    bool operator==(const RulerLine&) const = default;
};

struct RulerLabel {
    QPoint at;  // top-left corner of the text
    QString text;
    bool operator==(const RulerLabel&) const = default;
};

// Everything a ruler picture holds, in drawing order per position.
struct RulerMarks {
    QSize size;
    std::vector<RulerLine> minorTicks;
    std::vector<RulerLine> majorLines;
    std::vector<RulerLabel> labels;
};

class O_Scale {
public:
    static constexpr uint8_t Metric = 0;
    static constexpr uint8_t Imperial = 1;
    static constexpr qint64 RecordSize = 9;
    enum class Orientation { Vertical = 0, Horizontal = 1 };

    // A 1 : 100 metric scale for a screen of the given pixels per inch
    // (96 for a value below 1).
    explicit O_Scale(int pixelsPerInch = ScreenPixelsPerInch());

    // The logical pixels per inch of the primary screen, 96 without a screen.
    static int ScreenPixelsPerInch();

    int pixelsPerInch() const { return ppi_; }
    // Pixels per inch x 0.3937007874015748, rounded (at least 1).
    int pixelsPerCm() const { return ppc_; }
    void setPixelsPerInch(int ppi);

    int numerator() const { return numerator_; }
    int denominator() const { return denominator_; }
    void setRatio(int numerator, int denominator);
    const QString& scaleText() const { return scaleText_; }
    // 0 metric, 1 imperial (other stored values are kept and count as metric).
    uint8_t units() const { return units_; }
    void setUnits(uint8_t units) { units_ = units; }

    // The ratio the conversions use: the scale's own, or 1 : 100 when either
    // number is below 1 (as invalid scale text leaves them), so that no
    // conversion ever divides by zero.
    std::pair<int, int> conversionRatio() const;

    // Scale record: units (1 byte), numerator, denominator (32-bit each).
    std::unique_ptr<MemoryStream> WriteScaleRecord() const;
    void WriteScaleRecord(Stream& s) const;
    // Throws StreamError when fewer than 9 bytes are left.
    void ReadScaleRecord(Stream& s);

    // Reads texts of the form "1 : 100" (a trailing blank is allowed) into
    // the numerator and denominator; invalid parts give 0.
    void ParseScaleText(const QString& text);

    // The distance between two pixels, at 6-byte precision.
    static long double Distance(int x1, int y1, int x2, int y2);
    // Pixels for a length in metres (units 0) or feet (units 1) at this scale.
    int LengthToPixels(int units, long double length) const;
    // The text of a pixel distance in real units: " 1.00 m", "25.00 cm",
    // " 3.50 '", " 6.00 \"".
    QString PixelsToText(long double pixels) const;

    // The ticks, lines and labels of a ruler: `width` x `height` is the
    // ruler's visible strip, extended along the measured axis by
    // `startOffset`; labels count major units, times the denominator when
    // labelsInScale is set.
    RulerMarks RulerMarksFor(Orientation orientation, int width, int height, bool labelsInScale,
                             int startOffset) const;
    // The ruler picture of those marks (32-bit, white, black marks, labels in
    // Times New Roman 8 pt). The caller owns it.
    std::unique_ptr<Bitmap> RulerPicture(Orientation orientation, int width, int height, bool labelsInScale,
                                         int startOffset) const;

private:
    int ppi_ = 96;
    int ppc_ = 38;
    int numerator_ = 1;
    int denominator_ = 100;
    QString scaleText_;
    uint8_t units_ = Metric;
};

// The cross-hair marks on the two rulers: a vertical line on the horizontal
// ruler and a horizontal line on the vertical ruler, drawn in not-xor mode
// so that drawing a mark again removes it.
class O_RulerCross {
public:
    // New rulers carry no mark. Either canvas may be null: then nothing is
    // drawn. The canvases are borrowed.
    void setCanvases(Canvas* horizontal, Canvas* vertical);
    // Height of the horizontal ruler, width of the vertical ruler.
    void setThickness(int horizontal, int vertical);
    // Added to x on the horizontal ruler, to y on the vertical ruler.
    void setOffsets(int x, int y);

    // Removes the mark if one is drawn.
    void Hide();
    // Moves the mark to (x, y).
    void Move(int x, int y);

    bool hidden() const { return hidden_; }
    int lastX() const { return lastX_; }
    int lastY() const { return lastY_; }

private:
    void drawMark(int x, int y);

    int lastX_ = 0;
    int lastY_ = 0;
    bool hidden_ = true;
    Canvas* horizontal_ = nullptr;
    Canvas* vertical_ = nullptr;
    int horizontalThickness_ = 0;
    int verticalThickness_ = 0;
    int xOffset_ = 0;
    int yOffset_ = 0;
};
