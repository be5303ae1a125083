/*
 * Checks the arithmetic of a drawing scale, the rulers built from it, the cross mark that follows
 * the pointer on those rulers, and the dialog that asks for a scale bar's length. The scale tests
 * go from text, ratio and resolution to lengths and pixels. The ruler tests first compare computed
 * marks, then look for the same marks in the drawn picture. Dialog tests queue a callback before
 * opening the dialog, and that callback plays the user. Scales are built with an explicit
 * resolution wherever exact pixel counts matter, so the results don't depend on the screen.
 */
#include "drawing/model/Scale.h"
#include "drawing/ui/TF_DrawScale.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Real6.h"
#include "platform/Stream.h"
#include "support/ScriptedUi.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>

#include <set>

namespace {

using RulerOrientation = O_Scale::Orientation;

TEST(ScaleTest, ParseScaleText)
{
    // A blank after the denominator is accepted, but one inside it ("10 0") makes it 0, as does a
    // number too large for 32 bits. In "1 :100" the separator is not found, and the text after the
    // second character, ":100", is no number, so both values are 0.
    const struct {
        const char* text;
        int numerator;
        int denominator;
    } cases[] = {
        {"1 : 100", 1, 100},
        {"1 : 5 ", 1, 5},
        {"1 : 2 ", 1, 2},
        {"2 : 50", 2, 50},
        {"1 : 1000 ", 1, 1000},
        // Without " : " the numerator is 0 and the text after the second
        // character is the denominator when it is a number.
        {"12345", 0, 345},
        {"100", 0, 0},
        {"1 :100", 0, 0},
        {"", 0, 0},
        {"abc", 0, 0},
        {"1 : x", 1, 0},
        {"1 : 10 0", 1, 0},
        {" : 7", 0, 7},
        {"1 : 99999999999", 1, 0},
    };
    for (const auto& c : cases) {
        O_Scale s(96);
        s.ParseScaleText(c.text);
        EXPECT_EQ(s.numerator(), c.numerator) << '"' << c.text << '"';
        EXPECT_EQ(s.denominator(), c.denominator) << '"' << c.text << '"';
        // The text is kept exactly as given, trailing blanks and unusable input included.
        EXPECT_EQ(s.scaleText(), c.text);
    }
}

TEST(ScaleTest, PixelsPerCentimetre)
{
    // The count per centimetre is the resolution divided by 2.54, rounded: 96 gives 37.8, hence
    // 38. A resolution of 0 or below falls back to 96. One pixel per inch would round to 0 per
    // centimetre, so the result is held at 1 to remain a usable divisor.
    const struct {
        int ppi;
        int expectedPpi;
        int ppc;
    } cases[] = {{96, 96, 38}, {72, 72, 28}, {120, 120, 47}, {0, 96, 38}, {-5, 96, 38}, {1, 1, 1}};
    for (const auto& c : cases) {
        O_Scale s(c.ppi);
        EXPECT_EQ(s.pixelsPerInch(), c.expectedPpi) << c.ppi;
        EXPECT_EQ(s.pixelsPerCm(), c.ppc) << c.ppi;
    }
    // Without an argument the resolution is not known here, so the pixel count is checked just for
    // its lower limit.
    O_Scale fresh;
    EXPECT_EQ(fresh.numerator(), 1);
    EXPECT_EQ(fresh.denominator(), 100);
    EXPECT_EQ(fresh.units(), O_Scale::Metric);
    EXPECT_GE(fresh.pixelsPerCm(), 1);
}

TEST(ScaleTest, PixelsToText)
{
    // Pixels become centimetres or inches on paper, then are multiplied by denominator /
    // numerator: 760 pixels are 20 cm, at 1 : 50 that is 1000 cm, shown as 10.00 m. The larger
    // unit takes over at exactly 100 cm or 12 inches. Numbers are padded to five characters, hence
    // the leading blank below 10.
    const struct {
        uint8_t units;
        int numerator;
        int denominator;
        long double pixels;
        const char* text;
    } cases[] = {
        {O_Scale::Metric, 1, 1, 3800, " 1.00 m"},      // exactly 100 cm
        {O_Scale::Metric, 1, 100, 38, " 1.00 m"},
        {O_Scale::Metric, 1, 1, 3799.62L, "99.99 cm"},
        {O_Scale::Metric, 1, 1, 19, " 0.50 cm"},
        {O_Scale::Metric, 1, 100, 0, " 0.00 cm"},
        {O_Scale::Metric, 1, 50, 760, "10.00 m"},
        {O_Scale::Metric, 2, 100, 76, " 1.00 m"},
        {O_Scale::Imperial, 1, 1, 1152, " 1.00 '"},   // exactly 12 inches
        {O_Scale::Imperial, 1, 1, 96, " 1.00 \""},
        {O_Scale::Imperial, 1, 12, 96, " 1.00 '"},
        {O_Scale::Imperial, 1, 1, 1104, "11.50 \""},
    };
    for (const auto& c : cases) {
        O_Scale s(96);
        s.setUnits(c.units);
        s.setRatio(c.numerator, c.denominator);
        EXPECT_EQ(s.PixelsToText(c.pixels), c.text) << double(c.pixels) << " at " << c.numerator << ":"
                                                     << c.denominator;
    }
}

TEST(ScaleTest, LengthToPixels)
{
    // Lengths are in metres or feet, and the unit comes from the argument, not from the scale's
    // own setting, which stays at its default here. Two feet at 1 : 96 are 24 / 96 = 0.25 inch, or
    // 24 pixels. Results beyond the int range are held at its ends instead of wrapping.
    const struct {
        int units;
        int numerator;
        int denominator;
        long double length;
        int pixels;
    } cases[] = {
        {O_Scale::Metric, 1, 100, 1, 38},
        {O_Scale::Metric, 1, 100, 10, 380},
        {O_Scale::Metric, 1, 50, 1, 76},
        {O_Scale::Metric, 2, 100, 1, 76},
        // Halves go to the even neighbour.
        {O_Scale::Metric, 1, 100, 0.25L, 10},  // 9.5
        {O_Scale::Metric, 1, 100, 0.75L, 28},  // 28.5
        {O_Scale::Imperial, 1, 12, 1, 96},
        {O_Scale::Imperial, 1, 96, 2, 24},
        {O_Scale::Metric, 1, 1, 1e12L, INT_MAX},
        {O_Scale::Metric, 1, 1, -1e12L, INT_MIN},
    };
    for (const auto& c : cases) {
        O_Scale s(96);
        s.setRatio(c.numerator, c.denominator);
        EXPECT_EQ(s.LengthToPixels(c.units, c.length), c.pixels) << double(c.length);
    }
}

TEST(ScaleTest, ZeroOrNegativeRatioNeverDividesByZero)
{
    // If either part of the ratio is zero or negative, calculations use 1 : 100 as a whole; the
    // valid part is not combined with a default. All users of the ratio must go through this
    // substitution, since the parsed values themselves stay unusable.
    for (const char* text : {"1 : 0", "0 : 100", "abc", "", "1 : -5", "-1 : 100"}) {
        SCOPED_TRACE(text);
        O_Scale s(96);
        s.ParseScaleText(text);
        EXPECT_EQ(s.conversionRatio(), (std::pair<int, int>{1, 100}));
        EXPECT_EQ(s.PixelsToText(38), " 1.00 m");
        EXPECT_EQ(s.LengthToPixels(O_Scale::Metric, 1), 38);
        // A ruler of 40 pixels holds the major lines at 0 and 38, and the in-scale label of the
        // second is 1 x 100.
        const RulerMarks r = s.RulerMarksFor(RulerOrientation::Horizontal, 40, 25, true, 0);
        ASSERT_EQ(r.labels.size(), 2u);
        EXPECT_EQ(r.labels[1].text, "100");
    }
    // The parse itself keeps what the text said.
    O_Scale s(96);
    s.ParseScaleText("1 : 0");
    EXPECT_EQ(s.denominator(), 0);
}

TEST(ScaleTest, Distance)
{
    EXPECT_EQ(O_Scale::Distance(0, 0, 3, 4), 5);
    EXPECT_EQ(O_Scale::Distance(10, 10, 10, 10), 0);
    EXPECT_EQ(O_Scale::Distance(-3, 7, 0, 3), 5);
    EXPECT_EQ(O_Scale::Distance(0, 0, 1, 1), real6::round(std::sqrt(2.0L)));
    // Coordinates far apart: the squares do not fit 32 bits, nor their sum 64.
    const long double far = O_Scale::Distance(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    // INT_MAX - INT_MIN is 4294967295, so even the difference of two coordinates overflows int and
    // has to be taken in a wider type.
    const long double side = 4294967295.0L;
    EXPECT_EQ(far, real6::round(std::sqrt(2 * side * side)));
    EXPECT_EQ(O_Scale::Distance(0, 0, 100000, 0), 100000);
}

TEST(ScaleTest, ScaleRecord)
{
    O_Scale s(96);
    s.setUnits(O_Scale::Imperial);
    s.setRatio(1, 250);
    const auto stream = s.WriteScaleRecord();
    // The record is nine bytes: one for the units, then numerator and denominator as 32-bit values
    // with the low byte first, so fa000000 is 250. The stream comes back rewound, and the reader
    // below depends on that.
    EXPECT_EQ(stream->bytes(), QByteArray::fromHex("01" "01000000" "fa000000"));
    EXPECT_EQ(stream->position(), 0);

    O_Scale back(96);
    back.ReadScaleRecord(*stream);
    EXPECT_EQ(back.units(), O_Scale::Imperial);
    EXPECT_EQ(back.numerator(), 1);
    EXPECT_EQ(back.denominator(), 250);

    // Seven bytes end in the middle of the denominator. Reading must throw and leave the
    // denominator at its default of 100, not at a half-read value.
    MemoryStream shortRecord(QByteArray::fromHex("0001000000fa00"));
    O_Scale kept(96);
    EXPECT_THROW(kept.ReadScaleRecord(shortRecord), StreamError);
    EXPECT_EQ(kept.denominator(), 100);
}

// Positions along the measured axis.
std::vector<int> positions(const std::vector<RulerLine>& lines, RulerOrientation o)
{
    std::vector<int> p;
    for (const auto& l : lines)
        p.push_back(o == RulerOrientation::Vertical ? l.from.y() : l.from.x());
    return p;
}

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// The cast is needed because canvas() is not const; the pixel is only read.
bool isWhite(const Bitmap& b, int x, int y) { return const_cast<Bitmap&>(b).canvas().pixel(x, y) == colour::White; }

// Both edges are inclusive, as QRect defines right() and bottom(): a rectangle at x 39 with width
// 10 covers columns 39 to 48.
bool anyInk(const Bitmap& b, const QRect& r)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (!isWhite(b, x, y))
                return true;
    return false;
}

TEST(ScaleTest, MetricRulerMarks)
{
    O_Scale s(96);  // 38 pixels per cm, minor spacing 4
    // Ticks start 8 pixels above the lower edge, at 25 - 8 = 17. Positions run up to and including
    // the length, so there is a tick at 100 although the last pixel column is 99.
    const RulerMarks r = s.RulerMarksFor(RulerOrientation::Horizontal, 100, 25, false, 0);
    EXPECT_EQ(r.size, QSize(100, 25));
    const auto minor = positions(r.minorTicks, RulerOrientation::Horizontal);
    const auto major = positions(r.majorLines, RulerOrientation::Horizontal);
    EXPECT_EQ(major, (std::vector<int>{0, 38, 76}));
    // Minor positions are counted from the start; the count restarts at each
    // major line, and the tenth position after it gets no tick (here it falls
    // on the major line at 76).
    for (int p : {0, 4, 32, 36, 40, 72, 80, 100})
        EXPECT_TRUE(contains(minor, p)) << p;
    EXPECT_FALSE(contains(minor, 76));
    EXPECT_EQ(r.minorTicks.front(), (RulerLine{QPoint(0, 17), QPoint(0, 25)}));
    EXPECT_EQ(r.majorLines[1], (RulerLine{QPoint(38, 0), QPoint(38, 25)}));
    ASSERT_EQ(r.labels.size(), 3u);
    EXPECT_EQ(r.labels[0], (RulerLabel{QPoint(1, 1), "0"}));
    EXPECT_EQ(r.labels[1], (RulerLabel{QPoint(39, 1), "1"}));
    EXPECT_EQ(r.labels[2], (RulerLabel{QPoint(77, 1), "2"}));

    // In-scale labels are the centimetre count times the ratio, so the second centimetre reads 2 x
    // 250 = 500.
    s.setRatio(1, 250);
    const RulerMarks scaled = s.RulerMarksFor(RulerOrientation::Horizontal, 100, 25, true, 0);
    EXPECT_EQ(scaled.labels[1].text, "250");
    EXPECT_EQ(scaled.labels[2].text, "500");
}

TEST(ScaleTest, MinorTickSkippedAtTheTenthPositionBetweenMajorLines)
{
    // At this resolution ten minor steps are 60 pixels against 59 per centimetre, so the skipped
    // position no longer hides under a major line. Counting from 59, the positions are 60, 66 and
    // so on up to 114, the tenth, while the major line comes at 118.
    O_Scale s(150);  // 59 pixels per cm, minor spacing 6
    const RulerMarks r = s.RulerMarksFor(RulerOrientation::Horizontal, 130, 25, false, 0);
    const auto minor = positions(r.minorTicks, RulerOrientation::Horizontal);
    EXPECT_EQ(positions(r.majorLines, RulerOrientation::Horizontal), (std::vector<int>{0, 59, 118}));
    EXPECT_TRUE(contains(minor, 108));   // ninth after the major line at 59
    EXPECT_FALSE(contains(minor, 114));  // tenth
    EXPECT_TRUE(contains(minor, 120));   // first after the major line at 118

    const auto bmp = s.RulerPicture(RulerOrientation::Horizontal, 130, 25, false, 0);
    for (int y = 17; y < 25; ++y) {
        EXPECT_FALSE(isWhite(*bmp, 108, y)) << y;
        EXPECT_TRUE(isWhite(*bmp, 114, y)) << y;
    }
}

TEST(ScaleTest, ImperialVerticalRulerWithOffset)
{
    O_Scale s(96);  // 96 pixels per inch, minor spacing 6
    s.setUnits(O_Scale::Imperial);
    // The offset moves the zero mark and lengthens the ruler: 200 + 10 = 210 pixels, with major
    // lines at 10, 10 + 96 and 10 + 192. An inch has 16 minor steps of 6 pixels, where a
    // centimetre has ten.
    const RulerMarks r = s.RulerMarksFor(RulerOrientation::Vertical, 25, 200, false, 10);
    EXPECT_EQ(r.size, QSize(25, 210));
    const auto minor = positions(r.minorTicks, RulerOrientation::Vertical);
    EXPECT_EQ(positions(r.majorLines, RulerOrientation::Vertical), (std::vector<int>{10, 106, 202}));
    EXPECT_TRUE(contains(minor, 10));
    EXPECT_TRUE(contains(minor, 10 + 90));
    EXPECT_FALSE(contains(minor, 10 + 96));  // the 16th position: the major line instead
    EXPECT_TRUE(contains(minor, 10 + 102));
    EXPECT_EQ(r.minorTicks[1], (RulerLine{QPoint(17, 16), QPoint(25, 16)}));
    EXPECT_EQ(r.majorLines[0], (RulerLine{QPoint(0, 10), QPoint(25, 10)}));
    EXPECT_EQ(r.labels[1], (RulerLabel{QPoint(1, 107), "1"}));
}

TEST(ScaleTest, RulerPicturePixels)
{
    O_Scale s(96);
    const auto bmp = s.RulerPicture(RulerOrientation::Horizontal, 100, 25, false, 0);
    ASSERT_EQ(bmp->width(), 100);
    ASSERT_EQ(bmp->height(), 25);
    // A minor tick covers the 8 pixels above the tick edge.
    for (int y = 17; y < 25; ++y)
        EXPECT_FALSE(isWhite(*bmp, 40, y)) << y;
    EXPECT_TRUE(isWhite(*bmp, 40, 16));
    // The major line spans the ruler.
    for (int y = 0; y < 25; ++y)
        EXPECT_FALSE(isWhite(*bmp, 38, y)) << y;
    // Labels are written right of each major line.
    EXPECT_TRUE(anyInk(*bmp, QRect(39, 1, 10, 14)));
    // Column 60 carries a minor tick, but row 5 lies above it and the column is clear of the
    // labels.
    EXPECT_TRUE(isWhite(*bmp, 60, 5));

    // In-scale labels ("100" instead of "1") change the label rows only.
    const auto scaled = s.RulerPicture(RulerOrientation::Horizontal, 100, 25, true, 0);
    EXPECT_NE(scaled->image(), bmp->image());
    for (int y = 17; y < 25; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(isWhite(*scaled, x, y), isWhite(*bmp, x, y)) << x << "," << y;

    // The offset is added to the height, and marks move down by it: the first major line after
    // zero is at row 5 + 38, the first minor tick after zero at 5 + 4.
    const auto vertical = s.RulerPicture(RulerOrientation::Vertical, 25, 100, false, 5);
    ASSERT_EQ(vertical->width(), 25);
    ASSERT_EQ(vertical->height(), 105);
    for (int x = 0; x < 25; ++x)
        EXPECT_FALSE(isWhite(*vertical, x, 5 + 38)) << x;
    for (int x = 17; x < 25; ++x)
        EXPECT_FALSE(isWhite(*vertical, x, 5 + 4)) << x;
    EXPECT_TRUE(isWhite(*vertical, 16, 5 + 4));
}

// Four-digit labels of the 25-pixel vertical ruler stay left of its ticks:
// in the tick columns only the ticks themselves are drawn.
TEST(ScaleTest, VerticalRulerLabelsKeepClearOfTheTicks)
{
    // 1 : 100 up to 1300, 1 : 1000 up to 9000.
    for (auto [denominator, height] : {std::pair{100, 500}, std::pair{1000, 370}}) {
        SCOPED_TRACE(denominator);
        O_Scale s(96);
        s.setRatio(1, denominator);
        const RulerMarks r = s.RulerMarksFor(RulerOrientation::Vertical, 25, height, true, 0);
        ASSERT_GE(r.labels.back().text.size(), 4);
        const auto bmp = s.RulerPicture(RulerOrientation::Vertical, 25, height, true, 0);
        // Rows with a tick or line are left out below, because major lines cross the full width
        // and would count as ink in the tick columns.
        std::set<int> tickRows;
        for (const RulerLine& l : r.minorTicks)
            tickRows.insert(l.from.y());
        for (const RulerLine& l : r.majorLines)
            tickRows.insert(l.from.y());
        for (int y = 0; y < height; ++y) {
            if (tickRows.count(y))
                continue;
            // The range starts at column 16, one to the left of the 8-pixel ticks, so a label must
            // also leave a gap of one pixel.
            for (int x = 25 - 8 - 1; x < 25; ++x)
                ASSERT_TRUE(isWhite(*bmp, x, y)) << x << "," << y;
        }
        // Every label is still written.
        for (const RulerLabel& label : r.labels) {
            // A label close to the lower end is cut off by the picture. At height 500 the last one
            // starts at row 495, and 495 + 6 is past the end, so no ink is demanded of it.
            if (label.at.y() + 6 < height) {
                EXPECT_TRUE(anyInk(*bmp, QRect(1, label.at.y() + 1, 15, 8))) << label.text.toStdString();
            }
        }
    }
}

class RulerCrossTest : public ::testing::TestWithParam<int> {};

TEST_P(RulerCrossTest, DrawingAMarkTwiceRestoresEveryPixel)
{
    O_Scale s(96);
    auto h = s.RulerPicture(RulerOrientation::Horizontal, 200, 25, false, 25);
    auto v = s.RulerPicture(RulerOrientation::Vertical, 25, 150, false, 0);
    // The format is changed before the canvases are handed to the cross and before the reference
    // copies are taken, so the comparison is free of conversion differences.
    h->setPixelFormat(GetParam());
    v->setPixelFormat(GetParam());
    const QImage hBefore = h->image().copy();
    const QImage vBefore = v->image().copy();

    O_RulerCross cross;
    cross.setCanvases(&h->canvas(), &v->canvas());
    cross.setThickness(25, 25);
    // The offset is added when drawing, so Move(10, 20) marks column 35 of the horizontal ruler;
    // lastX() still reports the position without it.
    cross.setOffsets(25, 0);
    EXPECT_TRUE(cross.hidden());

    cross.Move(10, 20);
    EXPECT_FALSE(cross.hidden());
    EXPECT_NE(h->image(), hBefore);
    EXPECT_NE(v->image(), vBefore);
    // The mark inverts the ruler under it: a white pixel turns black.
    EXPECT_TRUE(hBefore.pixelColor(35, 12) == Qt::white);
    EXPECT_EQ(colour::toRgb(h->canvas().pixel(35, 12)), qRgb(0, 0, 0));
    EXPECT_EQ(colour::toRgb(h->canvas().pixel(36, 12)), hBefore.pixel(36, 12));

    cross.Move(60, 90);
    EXPECT_EQ(cross.lastX(), 60);
    EXPECT_EQ(cross.lastY(), 90);
    EXPECT_EQ(colour::toRgb(h->canvas().pixel(35, 12)), hBefore.pixel(35, 12));
    // The mark is drawn by inversion, so drawing it once more without removing the old one first
    // would erase it.
    cross.Move(60, 90);  // moving to the same place keeps one mark
    EXPECT_NE(h->image(), hBefore);

    cross.Hide();
    EXPECT_TRUE(cross.hidden());
    EXPECT_EQ(h->image(), hBefore);
    EXPECT_EQ(v->image(), vBefore);
    // A second Hide must draw nothing, or the inversion would bring the mark back.
    cross.Hide();
    EXPECT_EQ(h->image(), hBefore);
    // The canvases' own pens are left as they were.
    EXPECT_EQ(h->canvas().pen().penMode(), PenMode::Copy);
}

// The suffix has to consist of characters allowed in a test name, so it is built from the numeric
// format code.
INSTANTIATE_TEST_SUITE_P(PixelFormats, RulerCrossTest, ::testing::Values(pixfmt::Bits32, pixfmt::Bits16),
                         [](const auto& info) { return "PixelFormat" + std::to_string(info.param); });

TEST(RulerCrossTest, WithoutBothCanvasesNothingIsDrawn)
{
    Bitmap h(50, 25);
    const QImage before = h.image().copy();
    O_RulerCross cross;
    // One canvas is not enough: Move must neither mark the ruler it has nor leave the hidden
    // state.
    cross.setCanvases(&h.canvas(), nullptr);
    cross.setThickness(25, 25);
    cross.Move(5, 5);
    EXPECT_TRUE(cross.hidden());
    EXPECT_EQ(h.image(), before);
}

// The unit label, the box and the buttons each have a place of their own,
// whatever the unit; Cancel closes without a length.
TEST(DrawScaleDialogTest, NothingOverlapsAndCancelGivesNoLength)
{
    ScriptedUi ui;
    for (const char* unit : {"Meters", "Centimeters", "Feet", "Inches"}) {
        SCOPED_TRACE(unit);
        // The callback runs while the dialog is open, and one is queued for each pass because each
        // pass opens a new dialog.
        ui.onModal([](QWidget& w) {
            auto* units = w.findChild<QLabel*>("LAB_Units");
            auto* edit = w.findChild<QLineEdit*>("ED_Length");
            auto* ok = w.findChild<QPushButton*>("BitBtn1");
            QPushButton* cancel = nullptr;
            for (QPushButton* b : w.findChildren<QPushButton*>())
                if (b->text() == "Cancel")
                    cancel = b;
            EXPECT_NE(cancel, nullptr);
            // The EXPECT above does not stop the callback, so missing widgets end it here before
            // they are dereferenced.
            if (!units || !edit || !ok || !cancel)
                return 0;
            const QRect inside = w.rect();
            for (QWidget* c : std::initializer_list<QWidget*>{units, edit, ok, cancel})
                EXPECT_TRUE(inside.contains(c->geometry())) << c->objectName().toStdString();
            // The unit's whole text is shown, clear of the box and the buttons.
            EXPECT_GE(units->width(), units->sizeHint().width());
            EXPECT_FALSE(units->geometry().intersects(edit->geometry()));
            EXPECT_FALSE(edit->geometry().intersects(ok->geometry()));
            EXPECT_FALSE(ok->geometry().intersects(cancel->geometry()));
            EXPECT_GE(edit->height(), edit->minimumSizeHint().height());
            // A valid length is typed before cancelling, so an empty answer shows that Cancel
            // discards it.
            edit->setText("12");
            cancel->click();
            return static_cast<QDialog&>(w).result();
        });
        EXPECT_EQ(AskScaleBarLength(ScaleBarQuestion{QString::fromLatin1(unit), {}}), std::nullopt);
    }
}

TEST(DrawScaleDialogTest, AsksForTheLength)
{
    ScriptedUi ui;
    ui.onModal([](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Draw Scale");
        EXPECT_EQ(w.size(), QSize(194, 99));
        EXPECT_EQ(w.findChild<QLabel*>("LAB_Units")->text(), "(m)");
        auto* edit = w.findChild<QLineEdit*>("ED_Length");
        EXPECT_EQ(w.focusWidget(), edit);
        edit->setText("25");
        w.findChild<QPushButton*>("BitBtn1")->click();
        return static_cast<QDialog&>(w).result();
    });
    EXPECT_EQ(RunDrawScaleDialog("(m)"), 25);

    // Text that is not a whole number yields 0 and is not rounded, although the dialog was closed
    // with the same button as before.
    ui.onModal([](QWidget& w) {
        w.findChild<QLineEdit*>("ED_Length")->setText("2.5");
        w.findChild<QPushButton*>("BitBtn1")->click();
        return static_cast<QDialog&>(w).result();
    });
    EXPECT_EQ(RunDrawScaleDialog("(feet)"), 0);

    // A dialog built directly keeps its placeholder label; the unit text appears only when it is
    // run with one.
    TF_DrawScale fresh;
    EXPECT_EQ(fresh.LAB_Units->text(), "----------------");
}

} // namespace
