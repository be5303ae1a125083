/*
 * Converts between plan pixels and real lengths by the drawing's ratio and the pixels per inch or
 * centimetre, stores the ratio as a record, and makes the rulers. RulerMarksFor works out the
 * ruler's geometry without drawing, and RulerPicture paints those marks into a bitmap.
 * O_RulerCross marks a position on two ruler canvases with an inverting pen: drawing the same mark
 * twice removes it, so its remembered position has to match what is on the canvases.
 */
#include "drawing/model/Scale.h"

#include "drawing/model/NumberText.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Real6.h"
#include "platform/Stream.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int FallbackPixelsPerInch = 96;
constexpr int TickLength = 8;
// The ruler labels' size, and the least a long label of the vertical ruler
// is brought down to.
constexpr int LabelPoints = 8;
constexpr int MinLabelPoints = 5;

} // namespace

// --- O_Scale ------------------------------------------------------------

O_Scale::O_Scale(int pixelsPerInch) { setPixelsPerInch(pixelsPerInch); }

// Falls back to the fixed value when there is no GUI application or screen to ask, or when the
// reported density is outside 1 to 10000.
int O_Scale::ScreenPixelsPerInch()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return FallbackPixelsPerInch;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return FallbackPixelsPerInch;
    const auto ppi = real6::roundToInt(screen->logicalDotsPerInch());
    return ppi >= 1 && ppi <= 10000 ? int(ppi) : FallbackPixelsPerInch;
}

void O_Scale::setPixelsPerInch(int ppi)
{
    ppi_ = ppi >= 1 ? ppi : FallbackPixelsPerInch;
    // 96 pixels per inch give 37.8, rounded to 38 per centimetre. The least value is 1 because
    // PixelsToText and the rulers divide by it.
    ppc_ = int(std::max<int64_t>(1, real6::roundToInt(ppi_ * 0.3937007874015748L)));
}

void O_Scale::setRatio(int numerator, int denominator)
{
    numerator_ = numerator;
    denominator_ = denominator;
}

// If either number is below 1 the whole ratio is replaced by 1 : 100, so callers may divide by
// both. The stored numbers stay as they are, and the scale record writes them unchanged.
std::pair<int, int> O_Scale::conversionRatio() const
{
    if (numerator_ < 1 || denominator_ < 1)
        return {1, 100};
    return {numerator_, denominator_};
}

std::unique_ptr<MemoryStream> O_Scale::WriteScaleRecord() const
{
    auto s = std::make_unique<MemoryStream>();
    WriteScaleRecord(*s);
    // Rewound so that the caller reads from the first byte.
    s->seek(0);
    return s;
}

void O_Scale::WriteScaleRecord(Stream& s) const
{
    s.writeU8(units_);
    s.writeI32(numerator_);
    s.writeI32(denominator_);
}

void O_Scale::ReadScaleRecord(Stream& s)
{
    // Checked before the first field is read, so a short record leaves the scale unchanged.
    if (s.remaining() < RecordSize)
        throw StreamError("scale record cut short");
    units_ = s.readU8();
    numerator_ = s.readI32();
    denominator_ = s.readI32();
}

// For "1 : 100" the separator is found at 1, the numerator text is "1" and the rest, from position
// 4, is "100". The numbers are stored as parsed; conversionRatio deals with values below 1.
void O_Scale::ParseScaleText(const QString& text)
{
    scaleText_ = text;
    const qsizetype at = text.indexOf(QStringLiteral(" : "));
    // Without the separator the numerator text is empty and the first two
    // characters are dropped, as the scale box's texts always had them.
    const QString numeratorText = at < 0 ? QString() : text.left(at);
    QString rest = text.mid(at < 0 ? 2 : at + 3);
    if (rest.contains(' '))
        rest.chop(1);
    numerator_ = ParseInteger(numeratorText);
    denominator_ = ParseInteger(rest);
}

long double O_Scale::Distance(int x1, int y1, int x2, int y2)
{
    // Each difference is below 2^32, so its square fits an unsigned 64-bit
    // integer; the sum is taken in extended precision.
    const uint64_t dx = uint64_t(std::llabs(int64_t(x1) - x2));
    const uint64_t dy = uint64_t(std::llabs(int64_t(y1) - y2));
    // The squares are converted before they are added, because their sum as integers could pass 64
    // bits.
    const long double sum = (long double)(dx * dx) + (long double)(dy * dy);
    return real6::round(std::sqrt(sum));
}

// Imperial lengths are in feet, others in metres. At 1 : 100 and 38 pixels per cm, 5 m is 5 * 100
// * 38 / 100 = 190 pixels.
int O_Scale::LengthToPixels(int units, long double length) const
{
    const auto [num, den] = conversionRatio();
    long double v = units == Imperial ? length * 12 * ppi_ : length * 100 * ppc_;
    v = v / den * num;
    if (!std::isfinite(v))
        return 0;
    // Limited before rounding, so that the rounding to a 64-bit integer gets a value it can hold.
    v = std::clamp(v, (long double)INT_MIN, (long double)INT_MAX);
    return int(std::clamp<int64_t>(real6::roundToInt(v), INT_MIN, INT_MAX));
}

// The way back from LengthToPixels, with each step rounded by real6::round: 190 pixels at 1 : 100
// and 38 per cm are 19000 / 38 = 500 cm, shown as 5 m. Feet are used from 12 inches and metres
// from 100 cm.
QString O_Scale::PixelsToText(long double pixels) const
{
    const auto [num, den] = conversionRatio();
    long double v = real6::round(pixels / num * den);
    QString unit;
    if (units_ == Imperial) {
        v = real6::round(v / ppi_);
        if (v >= 12) {
            v = real6::round(v * 0.08333333333333333L);
            unit = QStringLiteral("'");
        } else {
            unit = QStringLiteral("\"");
        }
    } else {
        v = real6::round(v / ppc_);
        if (v >= 100) {
            v = real6::round(v * 0.01L);
            unit = QStringLiteral("m");
        } else {
            unit = QStringLiteral("cm");
        }
    }
    return FormatReal(v) + ' ' + unit;
}

// Tests each pixel position from the offset to the end, both included, against the minor and major
// spacing, so the marks come out in rising order. RulerPicture depends on that order.
RulerMarks O_Scale::RulerMarksFor(Orientation orientation, int width, int height, bool labelsInScale,
                                  int startOffset) const
{
    width = std::max(0, width);
    height = std::max(0, height);
    startOffset = std::max(0, startOffset);
    const bool vertical = orientation == Orientation::Vertical;

    RulerMarks r;
    r.size = vertical ? QSize(width, height + startOffset) : QSize(width + startOffset, height);
    const int t = vertical ? width : height;  // the tick edge
    const int s = startOffset;
    const int e = startOffset + (vertical ? height : width);

    const bool imperial = units_ == Imperial;
    const int major = imperial ? ppi_ : ppc_;
    const int count = imperial ? 16 : 10;
    // 96 / 16 gives 6 pixels and 38 / 10 gives 4. The least value of 1 keeps the remainder below
    // from dividing by zero.
    const int minor = int(std::max<int64_t>(1, real6::roundToInt((long double)major / count)));
    // At 1 : 100 the labels in scale read 0, 100, 200; otherwise they count units.
    const int64_t labelFactor = labelsInScale ? conversionRatio().second : 1;

    auto line = [vertical](int p, int from, int to) {
        return vertical ? RulerLine{QPoint(from, p), QPoint(to, p)} : RulerLine{QPoint(p, from), QPoint(p, to)};
    };

    int minorCounter = 0;
    int64_t majorCounter = 0;
    for (int p = s; p <= e; ++p) {
        if ((p - s) % minor == 0) {
            // With 96 pixels and steps of 6, the sixteenth step falls on 96, where the major line
            // stands, so its tick is left out.
            ++minorCounter;
            // The last minor position of a unit gets no tick of its own.
            if (minorCounter != count)
                r.minorTicks.push_back(line(p, t - TickLength, t));
        }
        if ((p - s) % major == 0) {
            // Counting starts again at each major line, but minor positions run on from the
            // ruler's start: with 38 and steps of 4 there are ticks at 36 and 40, on either side
            // of the line at 38.
            minorCounter = 0;
            r.majorLines.push_back(line(p, 0, t));
            const QPoint at = vertical ? QPoint(1, p + 1) : QPoint(p + 1, 1);
            // Each label is added together with its line, so both have the same index.
            r.labels.push_back({at, QString::number(labelFactor * majorCounter)});
            ++majorCounter;
        }
    }
    return r;
}

std::unique_ptr<Bitmap> O_Scale::RulerPicture(Orientation orientation, int width, int height, bool labelsInScale,
                                              int startOffset) const
{
    const RulerMarks marks = RulerMarksFor(orientation, width, height, labelsInScale, startOffset);
    auto bmp = std::make_unique<Bitmap>(marks.size.width(), marks.size.height(), pixfmt::Bits32);
    Canvas& c = bmp->canvas();
    Font font;
    font.name = QStringLiteral("Times New Roman");
    font.setSize(LabelPoints);
    c.setFont(font);
    const bool vertical = orientation == Orientation::Vertical;
    if (vertical) {
        // The labels stand left of the ticks: in a narrow strip long numbers
        // are written smaller rather than across the ticks.
        const int room = marks.size.width() - TickLength - 1;
        int widest = 0;
        for (const RulerLabel& label : marks.labels)
            widest = std::max(widest, label.at.x() + c.textWidth(label.text));
        // Tries 7, 6 and 5 points and stops at the first size that fits. If even 5 is too wide,
        // the labels stay at that size.
        for (int points = LabelPoints - 1; widest > room && points >= MinLabelPoints; --points) {
            font.setSize(points);
            c.setFont(font);
            widest = 0;
            for (const RulerLabel& label : marks.labels)
                widest = std::max(widest, label.at.x() + c.textWidth(label.text));
        }
    }
    Pen pen;
    pen.colour = colour::Black;
    pen.setMode(PenMode::Copy);
    c.setPen(pen);

    // Drawn position by position, as the marks were made: a label may be
    // crossed by the ticks that follow it.
    size_t minorAt = 0, majorAt = 0;
    auto pos = [vertical](const RulerLine& l) { return vertical ? l.from.y() : l.from.x(); };
    // Merges the two sorted lists by position. At equal positions the minor tick goes first, as in
    // RulerMarksFor.
    while (minorAt < marks.minorTicks.size() || majorAt < marks.majorLines.size()) {
        const bool minorFirst = majorAt >= marks.majorLines.size() ||
                                (minorAt < marks.minorTicks.size() &&
                                 pos(marks.minorTicks[minorAt]) <= pos(marks.majorLines[majorAt]));
        if (minorFirst) {
            const RulerLine& l = marks.minorTicks[minorAt++];
            c.moveTo(l.from.x(), l.from.y());
            c.lineTo(l.to.x(), l.to.y());
        } else {
            const RulerLine& l = marks.majorLines[majorAt];
            const RulerLabel& label = marks.labels[majorAt];
            ++majorAt;
            c.moveTo(l.from.x(), l.from.y());
            c.lineTo(l.to.x(), l.to.y());
            c.textOut(label.at.x(), label.at.y(), label.text);
        }
    }
    c.endPaint();
    return bmp;
}

// --- O_RulerCross -------------------------------------------------------

void O_RulerCross::setCanvases(Canvas* horizontal, Canvas* vertical)
{
    horizontal_ = horizontal;
    vertical_ = vertical;
    // The new canvases are taken to carry no mark, so the next Move draws without erasing first.
    hidden_ = true;
}

void O_RulerCross::setThickness(int horizontal, int vertical)
{
    horizontalThickness_ = horizontal;
    verticalThickness_ = vertical;
}

// Call Hide before changing the offsets while a mark is shown: erasing redraws with the current
// offsets and would otherwise miss the old mark. The same holds for the thickness.
void O_RulerCross::setOffsets(int x, int y)
{
    xOffset_ = x;
    yOffset_ = y;
}

void O_RulerCross::Hide()
{
    if (!horizontal_ || !vertical_)
        return;
    // Drawing the mark a second time at the same place erases it. The flag keeps a repeated Hide
    // from bringing it back.
    if (!hidden_)
        drawMark(lastX_, lastY_);
    hidden_ = true;
}

void O_RulerCross::Move(int x, int y)
{
    if (!horizontal_ || !vertical_)
        return;
    // After Hide there is no old mark to erase; drawing at the last position would leave a stray
    // one.
    if (hidden_)
        hidden_ = false;
    else
        drawMark(lastX_, lastY_);
    drawMark(x, y);
    lastX_ = x;
    lastY_ = y;
}

void O_RulerCross::drawMark(int x, int y)
{
    auto mark = [](Canvas& c, int x1, int y1, int x2, int y2) {
        const Pen saved = c.pen();
        Pen pen;
        pen.colour = colour::Black;
        // With a black pen this mode inverts the pixels beneath, so the same line drawn again
        // restores them.
        pen.setMode(PenMode::NotXor);
        c.setPen(pen);
        c.moveTo(x1, y1);
        c.lineTo(x2, y2);
        c.setPen(saved);
    };
    mark(*horizontal_, x + xOffset_, 0, x + xOffset_, horizontalThickness_);
    mark(*vertical_, 0, y + yOffset_, verticalThickness_, y + yOffset_);
}
