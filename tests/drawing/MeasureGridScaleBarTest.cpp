// Measures, grids and scale bars against hand-computed pixels at 1 : 100
// metric and 1 : 96 imperial on a screen of 96 pixels per inch (38 per cm).
#include "ItemTestSupport.h"

#include "drawing/items/Grid.h"
#include "drawing/items/Measure.h"
#include "drawing/items/ScaleBar.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/NumberText.h"
#include "drawing/model/Scale.h"
#include "drawing/ui/TF_DrawScale.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"

#include "support/ScriptedUi.h"
#include "support/TestPixels.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace itemtest;

namespace {

// Builds on a screen of 96 pixels per inch. The denominator is passed on unchecked, since some
// cases hand in 0 and expect lengths as at 1 : 100.
O_Scale scaleOf(uint8_t units, int den)
{
    O_Scale s(96);
    s.setUnits(units);
    s.setRatio(1, den);
    return s;
}

// Answers the scale bar's question with the text, as the dialog would after
// its check; records the unit asked about.
ScaleBarAsker answering(const QString& text, QString* unit = nullptr)
{
    // The text is captured by copy, so the returned function may outlive the caller's string. The
    // unit is a bare pointer: its target must still exist when the question is asked.
    return [text, unit](const ScaleBarQuestion& q) -> std::optional<int> {
        // Stored before the check, so the unit is known even when the text is refused.
        if (unit)
            *unit = q.unitName;
        // An empty refusal means the text is accepted. No value stands for a question given up,
        // which makes MakeScaleBar return false.
        if (!q.refusal(text).isEmpty())
            return std::nullopt;
        return text.trimmed().toInt();
    };
}

} // namespace

// ---------------------------------------------------------------------------
// OL_Measure

TEST(Measure, LengthTextAtBothScalesAndEndMarksWhenFinished)
{
    // dx is the distance in pixels from the first end at x 20 to the second; text is the whole
    // expected line.
    struct Case {
        uint8_t units;
        int den;
        int dx;
        const char* text;
    };
    // The number is padded to five characters, so 8.00 follows two blanks and 10.00 one. At 1 :
    // 100 a metre is 38 px, so 19 px is half a metre and reads as 50.00 cm; 4 inches stay inches
    // because they are less than a foot.
    const Case cases[] = {
        {O_Scale::Metric, 100, 380, "Length = 10.00 m"},     // 380 px = 1000 cm
        {O_Scale::Metric, 100, 19, "Length = 50.00 cm"},     // 19 px = 50 cm
        {O_Scale::Imperial, 96, 96, "Length =  8.00 '"},     // 96 px = 96 inches
        {O_Scale::Imperial, 96, 4, "Length =  4.00 \""},     // 4 px = 4 inches
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        O_Scale scale = scaleOf(c.units, c.den);
        Bitmap plan(500, 100, pixfmt::Bits24);
        // The pen has to be on the canvas before the measure is placed and finished: the mark's
        // radius and colour checked below come from it.
        plan.canvas().setPen(pen(Red, 4));
        plan.canvas().setBrush(brush(Green));
        RecordingInfo info;
        OL_Measure m;
        // Both are pointers to locals declared before m, so they outlive it. The scale turns
        // pixels into the text, and the recorder catches that text during the drag.
        m.Scale = &scale;
        m.InfoEdit = &info;
        // Five points are asked for, yet a measure uses two, and with a spread of 0 both stand at
        // x 20.
        m.PlaceControlPoints(plan, 20, 50, true, 0, 12, 5);
        EXPECT_EQ(m.UsedPoints(), 2);
        EXPECT_EQ(m.ControlX[0], 20);
        EXPECT_EQ(m.ControlX[1], 20);
        // The band is not-xor, so a second pass over the same line restores the pixels. It must be
        // gone before the end moves, because a pass along the new line would not erase the old
        // one.
        m.DrawRubberBand(plan);
        m.DrawRubberBand(plan);  // removed again
        m.ControlX[1] = 20 + c.dx;
        // This pass stays on the plan. FinishDrawing has to take the band away itself, which the
        // white midpoint checked below shows.
        m.DrawRubberBand(plan);
        EXPECT_EQ(info.texts.last(), QLatin1String(c.text));
        ASSERT_TRUE(m.FinishDrawing(plan));
        EXPECT_EQ(m.Description, QLatin1String(c.text));
        EXPECT_EQ(m.ItemName, QLatin1String(c.text));
        // Half the pen width plus one: 4 / 2 + 1 = 3.
        EXPECT_EQ(m.MarkRadius, 4 / 2 + 1);
        // The bounds reach 8 px past both ends. For dx 380 they run from x 12 to 408 and from y 42
        // to 58, leaving room around discs that reach 5 px.
        EXPECT_EQ(m.Bounds(), QRect(QPoint(20 - 8, 50 - 8), QPoint(20 + c.dx + 8, 50 + 8)));
        // Only the two marks remain: the segment between them is not drawn.
        // Pen width 4 around a radius of 3: the marks are pen-coloured discs.
        EXPECT_EQ(at(plan, 20, 50), Red);
        EXPECT_EQ(at(plan, 20 + c.dx, 50), Red);
        // The disc ends at its radius plus half the pen, 3 + 2 = 5 px from the centre, so 6 px
        // below is blank.
        EXPECT_EQ(at(plan, 20 + c.dx, 50 + 6), colour::White);
        // With the ends 4 px apart the discs cover the midpoint, so the short cases skip this
        // check.
        if (c.dx > 20) {
            EXPECT_EQ(at(plan, 20 + c.dx / 2, 50), colour::White);
        }
    }
}

// The press puts both ends on the pressed point and picks the second, so
// dragging pulls the line out of the press.
TEST(Measure, StartsWithBothEndsAtThePressAndTheSecondPicked)
{
    Bitmap plan(200, 150, pixfmt::Bits24);
    plan.canvas().setBrushColour(colour::White);
    plan.canvas().fillRect(QRect(0, 0, 200, 150));
    // Copied before anything is drawn. The comparisons below rely on it staying white while the
    // plan changes.
    const Bitmap white = plan;
    OL_Measure m;
    m.StartAt(plan, 40, 60);
    EXPECT_EQ(QPoint(m.ControlX[0], m.ControlY[0]), QPoint(40, 60));
    EXPECT_EQ(QPoint(m.ControlX[1], m.ControlY[1]), QPoint(40, 60));
    // Indices count from 0, so 1 is the second end, the one DragTo moves.
    EXPECT_EQ(m.SelectedIndex(), 1);
    // The last argument false means the drag goes on, so the band is left showing.
    m.DragTo(plan, 150, 110, false);
    EXPECT_EQ(QPoint(m.ControlX[0], m.ControlY[0]), QPoint(40, 60));
    EXPECT_EQ(QPoint(m.ControlX[1], m.ControlY[1]), QPoint(150, 110));
    EXPECT_FALSE(samePixels(plan, white));
    // The band is not-xor: drawn once more it is gone.
    m.DrawRubberBand(plan);
    EXPECT_TRUE(samePixels(plan, white));
}

// The marks are what a finished measure leaves on the plan. Without them FinishDrawing returns
// false, which tells the caller not to add the item.
TEST(Measure, WithoutMarksItLeavesNothingAndIsNotKept)
{
    O_Scale scale = scaleOf(O_Scale::Metric, 100);
    Bitmap plan(200, 100, pixfmt::Bits32);
    plan.canvas().setPen(pen(Red, 2));
    OL_Measure m;
    m.Scale = &scale;
    m.PlaceControlPoints(plan, 20, 50, true, 0, 12, 2);
    m.ControlX[1] = 150;
    m.DrawRubberBand(plan);
    m.ShowMarks = 0;
    EXPECT_FALSE(m.FinishDrawing(plan));
    // Empty also means the band drawn above was erased on the refusing path.
    EXPECT_TRUE(paintedArea(plan, colour::White).isEmpty());
}

// ---------------------------------------------------------------------------
// OL_Grid

TEST(Grid, SpacingInPixelsAndLinesOverTheWholeDrawing)
{
    struct Case {
        uint8_t units;
        int den;
        long double spacing;
        int pixels;
    };
    // A metre is 38 px at 1 : 100, so 2.5 m gives 95; a foot is 12 inches, and at 1 : 96 an inch
    // on the plan is one pixel, so 1 ft gives 12.
    const Case cases[] = {
        {O_Scale::Metric, 100, 1, 38},     // 1 m x 100 x 38 / 100
        {O_Scale::Metric, 100, 2.5L, 95},
        {O_Scale::Imperial, 96, 8, 96},    // 8 ft x 12 x 96 / 96
        {O_Scale::Imperial, 96, 1, 12},
        {O_Scale::Metric, 0, 1, 38},       // a ratio of 0 converts at 1 : 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        O_Scale scale = scaleOf(c.units, c.den);
        Bitmap plan(200, 150, pixfmt::Bits24);
        plan.canvas().setPen(pen(Red, 3));
        OL_Grid grid;
        // The grid converts with its own screen resolution, so this must be set before MakeGrid
        // works out the pixels.
        grid.ScreenDpi = refscale::ScreenOf(96);
        grid.MakeGrid(plan, scale, c.spacing);
        EXPECT_EQ(grid.SpacingPixels, c.pixels);
        EXPECT_EQ(grid.GridColour, Red);
        EXPECT_EQ(plan.canvas().pen().width, 3);  // the canvas is given back
        // The second corner of a QRect built from two points is included, so these bounds are 201
        // x 151.
        EXPECT_EQ(grid.Bounds(), QRect(QPoint(0, 0), QPoint(200, 150)));
        // 7 is no multiple of 38, 95, 96 or 12, so row 7 runs between the horizontal lines and
        // shows the upright ones. Their being one pixel wide proves that the canvas pen's width of
        // 3 is not used.
        for (int x = 0; x < 200; ++x)
            EXPECT_EQ(at(plan, x, 7) == Red, x % c.pixels == 0 || 7 % c.pixels == 0) << x;
        Bitmap again(200, 150, pixfmt::Bits24);
        // The second bitmap never had the red pen, so the redraw has to come from the colour and
        // spacing the grid stored.
        grid.Draw(again, false, 0, 0, 0, 0);
        EXPECT_TRUE(samePixels(again, plan));
    }
    OL_Grid grid;
    EXPECT_EQ(grid.Movable, 0);
    EXPECT_EQ(grid.Locked, 1);
}

TEST(Grid, FollowsTheScaleUnlessFixed)
{
    O_Scale scale = scaleOf(O_Scale::Metric, 100);
    Bitmap plan(200, 150, pixfmt::Bits24);
    OL_Grid grid;
    grid.ScreenDpi = refscale::ScreenOf(96);
    grid.MakeGrid(plan, scale, 2);
    EXPECT_EQ(grid.SpacingPixels, 76);
    EXPECT_EQ(grid.DependsOn(), Dependence::Scale);
    // False means the spacing in pixels is unchanged, so a caller has nothing to redraw.
    EXPECT_FALSE(grid.RescaleGrid(scale));
    scale.setRatio(1, 200);
    EXPECT_TRUE(grid.RescaleGrid(scale));
    EXPECT_EQ(grid.SpacingPixels, 38);  // halved
    grid.FixedSpacing = 1;
    EXPECT_EQ(grid.DependsOn(), Dependence::None);
    // A spacing no pixel count holds draws nothing instead of looping.
    grid.Spacing = 1e30L;
    // Setting Spacing alone does not refresh the pixel count, so it is recomputed here. The result
    // 0 stands for a spacing that cannot be drawn.
    grid.SpacingPixels = grid.ComputeSpacingPixels();
    EXPECT_EQ(grid.SpacingPixels, 0);
    Bitmap clean(50, 50, pixfmt::Bits24);
    grid.Draw(clean, false, 0, 0, 0, 0);
    EXPECT_TRUE(paintedArea(clean, colour::White).isEmpty());
}

// ---------------------------------------------------------------------------
// OL_ScaleBar

TEST(ScaleBar, LengthsLabelsAndUnitsAtBothScales)
{
    struct Case {
        uint8_t units;
        int den;
        const char* typed;
        const char* unit;
        int pixels;
        const char* mid;
    };
    // The small ratios 1 : 5 and 1 : 2 ask in centimetres and inches, the others in metres and
    // feet. 10 ft at 1 : 96 is 120 inches and so 120 px; 38 x 7 / 5 = 53.2 rounds to 53.
    const Case cases[] = {
        {O_Scale::Metric, 100, "10", "Meters", 380, "  5.0"},
        {O_Scale::Imperial, 96, "10", "Feet", 120, "  5.0"},
        {O_Scale::Metric, 5, "7", "Centimeters", 53, "  3.5"},   // round(38 x 7 / 5)
        {O_Scale::Imperial, 2, "3", "Inches", 144, "  1.5"},     // 96 x 3 / 2
        {O_Scale::Metric, 0, "10", "Meters", 380, "  5.0"},      // a ratio of 0 converts at 1 : 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        O_Scale scale = scaleOf(c.units, c.den);
        Bitmap plan(600, 300, pixfmt::Bits24);
        OL_ScaleBar bar;
        bar.ScreenDpi = refscale::ScreenOf(96);
        QString asked;
        ASSERT_TRUE(bar.MakeScaleBar(plan, scale, answering(c.typed, &asked), 100, 100));
        EXPECT_EQ(asked, QLatin1String(c.unit));
        EXPECT_EQ(bar.UnitName, QLatin1String(c.unit));
        EXPECT_EQ(bar.BarPixels, c.pixels);
        EXPECT_EQ(bar.RightLabel, QString(c.typed).toInt());
        EXPECT_EQ(bar.LeftLabel, 0);
        EXPECT_EQ(FormatRealFixed(bar.MidLabel, 5, 1), QLatin1String(c.mid));
        // H is a whole-pixel half: for 53 it is 26. The samples right of the middle stand 2 px
        // past it, clear of the dividing line.
        const int X = 100, Y = 100, L = c.pixels, H = L / 2;
        // The margins of 10, 15, 50 and 30 px make room around the bar for its labels.
        EXPECT_EQ(bar.Bounds(), QRect(QPoint(X - 10, Y - 15), QPoint(X + L + 50, Y + 30)));
        EXPECT_EQ(at(plan, X + 1, Y + 2), colour::Black);      // upper band, left half black
        EXPECT_EQ(at(plan, X + H + 2, Y + 2), colour::White);  // upper band, right half white
        EXPECT_EQ(at(plan, X + 2, Y + 7), colour::White);      // lower band, left half white
        EXPECT_EQ(at(plan, X + H + 2, Y + 7), colour::Black);  // lower band, right half black
        EXPECT_EQ(at(plan, X + L - 1, Y + 10), colour::Black);
        EXPECT_EQ(at(plan, X + L + 1, Y + 2), colour::White);
        Bitmap again(600, 300, pixfmt::Bits24);
        bar.Draw(again, false, 0, 0, 0, 0);
        EXPECT_TRUE(samePixels(again, plan));
    }
}

TEST(ScaleBar, KeptOnThePlanAndFollowingTheScale)
{
    O_Scale scale = scaleOf(O_Scale::Metric, 100);
    Bitmap plan(600, 300, pixfmt::Bits24);
    OL_ScaleBar bar;
    bar.ScreenDpi = refscale::ScreenOf(96);
    // The press at 590, 295 leaves no room for 380 px, so the bar is pulled back to 200, 200. The
    // second bar, pressed at 3, 4, is pushed in to 50, 50.
    ASSERT_TRUE(bar.MakeScaleBar(plan, scale, answering("10"), 590, 295));
    EXPECT_EQ(bar.BarX, 600 - 380 - 20);
    EXPECT_EQ(bar.BarY, 300 - 100);
    OL_ScaleBar low;
    low.ScreenDpi = refscale::ScreenOf(96);
    ASSERT_TRUE(low.MakeScaleBar(plan, scale, answering("1"), 3, 4));
    EXPECT_EQ(low.BarX, 50);
    EXPECT_EQ(low.BarY, 50);

    EXPECT_FALSE(bar.RescaleBar(scale));
    scale.setRatio(1, 200);
    EXPECT_TRUE(bar.RescaleBar(scale));
    EXPECT_EQ(bar.BarPixels, 190);  // halved
    // Rescaling shortens the bar from its right end; its left end stays at 200.
    EXPECT_EQ(bar.Bounds(), QRect(QPoint(200 - 10, 200 - 15), QPoint(200 + 190 + 50, 200 + 30)));
    bar.MoveBy(plan, 5, -7);
    EXPECT_EQ(bar.BarX, 205);
    EXPECT_EQ(bar.BarY, 193);
    EXPECT_EQ(bar.Bounds().topLeft(), QPoint(195, 178));

    // At a scale whose halves would be below a pixel: one bar, drawn.
    scale.setRatio(1, 100000);
    // 10 m at 1 : 100000 is 0.38 px and rounds to 0, a length Draw must still show.
    EXPECT_TRUE(bar.RescaleBar(scale));
    EXPECT_EQ(bar.BarPixels, 0);
    Bitmap small(600, 300, pixfmt::Bits24);
    bar.Draw(small, false, 0, 0, 0, 0);
    EXPECT_EQ(at(small, bar.BarX, bar.BarY + 5), colour::Black);
    EXPECT_FALSE(paintedArea(small, colour::White).isEmpty());
}

TEST(ScaleBar, LengthsThatAreNotWholePositiveOrDoNotFitAreRefused)
{
    O_Scale scale = scaleOf(O_Scale::Metric, 100);
    Bitmap plan(600, 300, pixfmt::Bits24);
    OL_ScaleBar bar;
    bar.ScreenDpi = refscale::ScreenOf(96);
    // Ratio and unit are set by hand because no MakeScaleBar call has filled them in, and
    // LengthRefusal needs both.
    bar.RatioDen = 100;
    bar.UnitName = QStringLiteral("Meters");
    struct Case {
        const char* typed;
        bool accepted;
    };
    // 600 - 50 - 20 = 530 pixels of room: 13 m (494 px) fits, 14 m (532) does not.
    const Case cases[] = {{"10", true}, {" 13 ", true}, {"14", false}, {"0", false}, {"-5", false},
                          {"2.5", false}, {"abc", false}, {"", false}, {"99999999999", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString why = bar.LengthRefusal(c.typed, plan.width());
        EXPECT_EQ(why.isEmpty(), c.accepted) << why.toStdString();
    }
    // The most that fits is the room divided by a metre's pixels, rounded down: 530 / 38 = 13.9,
    // so 13.
    EXPECT_EQ(bar.LengthRefusal("14", 600),
              QStringLiteral("The scale bar does not fit on the plan: enter at most 13 Meters."));
    EXPECT_EQ(bar.LengthRefusal("x", 600), QStringLiteral("The length must be a whole number greater than 0."));
    // 60 - 50 - 20 is below 0, so no length fits and no maximum can be named.
    EXPECT_EQ(bar.LengthRefusal("1", 60), QStringLiteral("The plan is too narrow for a scale bar."));

    // Given up: nothing drawn, not to be added.
    OL_ScaleBar none;
    Bitmap clean(600, 300, pixfmt::Bits24);
    EXPECT_FALSE(none.MakeScaleBar(clean, scale, [](const ScaleBarQuestion&) { return std::nullopt; }, 100, 100));
    EXPECT_TRUE(paintedArea(clean, colour::White).isEmpty());
}

TEST(ScaleBar, DrawScaleDialogRefusesBadLengthsAndStaysOpen)
{
    ScriptedUi ui;
    // Registered before MakeScaleBar, because the dialog opens and is answered inside that call.
    ui.onModal([](QWidget& w) {
        auto& dialog = static_cast<TF_DrawScale&>(w);
        EXPECT_EQ(dialog.LAB_Units->text(), QStringLiteral("Meters"));
        // The order matters: the first two are refused and leave the dialog open for the next
        // text, then 12 is accepted and ends it.
        for (const char* typed : {"2.5", "100", "12"}) {
            dialog.ED_Length->setText(typed);
            dialog.BitBtn1->click();
        }
        return dialog.result();
    });
    O_Scale scale = scaleOf(O_Scale::Metric, 100);
    Bitmap plan(600, 300, pixfmt::Bits24);
    OL_ScaleBar bar;
    bar.ScreenDpi = refscale::ScreenOf(96);
    ASSERT_TRUE(bar.MakeScaleBar(plan, scale, [](const ScaleBarQuestion& q) { return AskScaleBarLength(q); }, 60, 60));
    EXPECT_EQ(bar.BarLength, 12);
    // Two messages for three clicks: accepting 12 shows none.
    EXPECT_EQ(ui.messageTexts(), (QStringList{"The length must be a whole number greater than 0.",
                                              "The scale bar does not fit on the plan: enter at most 13 Meters."}));
    EXPECT_EQ(ui.messages.at(0).icon, MsgIcon::Error);
    EXPECT_TRUE(ui.allAnswersUsed());
}
