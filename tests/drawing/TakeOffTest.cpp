// Exact take-off: areas and perimeters of the closed shapes from their
// stored geometry at 1 : 100 metric and 1 : 96 imperial, against values
// worked out by hand.
#include "ItemTestSupport.h"

#include "drawing/items/FreeHand.h"
#include "drawing/items/GpsData.h"
#include "drawing/items/Lines.h"
#include "drawing/items/Shapes.h"
#include "drawing/model/Combine.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/Scale.h"
#include "drawing/model/TakeOff.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace itemtest;

namespace {

constexpr double Pi = std::numbers::pi;
// At 96 pixels per inch: 38 pixels per centimetre, so 1 m at 1 : 100 is
// 38 pixels; 1 ft at 1 : 96 is 12 pixels.
constexpr int PxPerMetre = 38;
// One foot is 12 inches, at 1 : 96 an eighth of an inch, and at 96 pixels per inch exactly 12
// pixels. Both constants are whole numbers, so shapes sized in multiples of them have integer
// corners and exact expected areas.
constexpr int PxPerFoot = 12;

O_Scale metric()
{
    O_Scale s(96);
    s.setRatio(1, 100);
    s.setUnits(O_Scale::Metric);
    return s;
}

O_Scale imperial()
{
    O_Scale s(96);
    s.setRatio(1, 96);
    s.setUnits(O_Scale::Imperial);
    return s;
}

// The corners are stored in the order given, while the bounds are sorted, so a rectangle given
// from its lower right corner would still get proper bounds.
std::unique_ptr<OL_Rectangle> rectangle(int x1, int y1, int x2, int y2)
{
    auto r = std::make_unique<OL_Rectangle>();
    r->X1 = x1, r->Y1 = y1, r->X2 = x2, r->Y2 = y2;
    r->SetBounds(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    return r;
}

std::unique_ptr<OL_Elipse> ellipse(int x1, int y1, int x2, int y2)
{
    auto e = std::make_unique<OL_Elipse>();
    e->X1 = x1, e->Y1 = y1, e->X2 = x2, e->Y2 = y2;
    return e;
}

// The radius is not stored directly: it is the distance from the centre to the rim point, so a rim
// offset of (3, 4) means a radius of 5.
std::unique_ptr<OL_Circle> circle(int cx, int cy, int rx, int ry)
{
    auto c = std::make_unique<OL_Circle>();
    c->CentreX = cx, c->CentreY = cy, c->RimX = rx, c->RimY = ry;
    return c;
}

// The group takes part in forming polygons: lines that meet end to end but differ in group are not
// joined. The default of 1 keeps a test's lines together.
std::unique_ptr<OL_Line> line(int x1, int y1, int x2, int y2, int group = 1)
{
    auto l = std::make_unique<OL_Line>();
    l->X1 = x1, l->Y1 = y1, l->X2 = x2, l->Y2 = y2;
    l->GroupNo = group;
    return l;
}

// Goes through the same calls as drawing by hand: start, append, finish. At least one point is
// needed, as pts[0] is read unchecked. The first point is not repeated at the end; the closing
// edge is measured all the same, so four corners of a 6 x 2 rectangle give a perimeter of 16.
std::unique_ptr<OL_ClosedFreeHand> closedStroke(Bitmap& plan, const std::vector<QPoint>& pts)
{
    auto f = std::make_unique<OL_ClosedFreeHand>();
    f->StartAt(plan, pen(0, 1), pts[0].x(), pts[0].y());
    for (size_t i = 1; i < pts.size(); ++i)
        f->AppendPoint(plan, pts[i].x(), pts[i].y(), false, true);
    f->FinishDrawing(plan);
    return f;
}

// A rectangle of 0.001 by 0.002 degrees: 75.4 m by 222 m at the default
// kilometres per degree.
std::unique_ptr<OL_GPSData> surveyedPlot(Bitmap& plan, int den)
{
    auto gps = std::make_unique<OL_GPSData>();
    gps->ScreenPpi = 96;
    gps->RatioNum = 1;
    gps->RatioDen = den;
    // These are EXPECT and not ASSERT because a fatal googletest assertion returns without a
    // value, which does not compile in a function that returns a pointer.
    EXPECT_TRUE(gps->StartGps(plan, pen(0, 1), 0.0001, 0.0001));
    EXPECT_TRUE(gps->AddGps(plan, false, 0.0011, 0.0001));
    EXPECT_TRUE(gps->AddGps(plan, false, 0.0011, 0.0021));
    EXPECT_TRUE(gps->AddGps(plan, false, 0.0001, 0.0021));
    // The true flag ends the outline. Its 0, 0 is not taken as a fifth corner: the expected area
    // is that of the four corners above.
    EXPECT_TRUE(gps->AddGps(plan, true, 0, 0));
    return gps;
}

// The numbers carry no unit. They are feet or metres depending on the flag given to expectRows
// together with them.
struct Expected {
    const char* kind;
    double area;
    double perimeter;
};

// googletest builds a new fixture for each test, so the list starts empty and row indices can be
// counted from the test's own first Add.
class TakeOffTest : public ::testing::Test {
protected:
    TakeOffTest() : plan(1200, 1200) {}

    // One of each closed class, sized in whole units of u pixels.
    void drawEachClass(int u)
    {
        objects.Add(rectangle(10, 10, 10 + 10 * u, 10 + 5 * u), false);  // 10 x 5
        objects.Add(ellipse(0, 0, 10 * u, 5 * u), false);                // axes 10 and 5
        // The offset (3u, 4u) gives a radius of exactly 5u with integer coordinates off the axes,
        // so no rounding enters the expected 25 pi.
        objects.Add(circle(500, 500, 500 + 3 * u, 500 + 4 * u), false);  // radius 5
        // A 3-4-5 triangle drawn as the polygon tool leaves it.
        objects.Add(line(100, 100, 100 + 3 * u, 100), false);
        // Each side begins where the one before ended, and the last returns to (100, 100). That
        // chain is what turns three separate lines into one row.
        objects.Add(line(100 + 3 * u, 100, 100 + 3 * u, 100 + 4 * u), false);
        objects.Add(line(100 + 3 * u, 100 + 4 * u, 100, 100), false);
        // A closed stroke round a 6 x 2 rectangle.
        objects.Add(closedStroke(plan, {{20, 20}, {20 + 6 * u, 20}, {20 + 6 * u, 20 + 2 * u}, {20, 20 + 2 * u}}),
                    false);
    }
    // Compares rows with the table in order, so the table must list shapes in the order they were
    // added.
    void expectRows(const std::vector<TakeOffRow>& rows, const std::vector<Expected>& expected, bool feet)
    {
        // The sizes must agree first, because the loop uses one index for both vectors.
        ASSERT_EQ(rows.size(), expected.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(expected[i].kind);
            EXPECT_EQ(rows[i].kind, expected[i].kind);
            const double area = double(feet ? rows[i].measure.areaFt2() : rows[i].measure.areaM2);
            const double perimeter = double(feet ? rows[i].measure.perimeterFt() : rows[i].measure.perimeterM);
            // The tolerance is relative above 1 and absolute below it: an expected area of 50
            // allows 5e-8, while an expected value of 0.5 would allow 1e-9.
            EXPECT_NEAR(area, expected[i].area, 1e-9 * std::max(1.0, expected[i].area));
            EXPECT_NEAR(perimeter, expected[i].perimeter, 1e-9 * std::max(1.0, expected[i].perimeter));
        }
    }

    Bitmap plan;
    OL_DrawItemList objects;
};

// The perimeter of the ellipse with semi-axes 5 and 2.5: 2.5 x the known
// 9.688448220547675... of semi-axes 2 and 1.
constexpr double EllipseFiveByTwoAndAHalf = 2.5 * 9.688448220547675;

TEST_F(TakeOffTest, EachClosedClassAtOneToOneHundredMetric)
{
    // With 38 pixels per unit the rectangle is 380 by 190 pixels, that is 10 by 5 m: area 50,
    // perimeter 30.
    drawEachClass(PxPerMetre);
    const auto rows = TakeOff::FromPlan(objects, metric());
    expectRows(rows,
               {{"Rectangle", 50.0, 30.0},
                {"Ellipse", Pi * 5 * 2.5, EllipseFiveByTwoAndAHalf},
                {"Circle", 25 * Pi, 10 * Pi},
                {"Polygon", 6.0, 12.0},
                {"Pen (Closed)", 12.0, 16.0}},
               false);
    EXPECT_EQ(TakeOff::MeasureText(rows[0].measure, false), QStringLiteral("Area 50.00 m², Perimeter 30.00 m"));
    // The three lines share one row that spans indices 3 to 5, so from here on the row number and
    // the item index differ: the stroke is row 4 but item 6.
    EXPECT_EQ(rows[3].index, 3);
    EXPECT_EQ(rows[3].lastIndex, 5);
    EXPECT_EQ(rows[3].className, "OL_Line");
    EXPECT_EQ(rows[4].index, 6);
}

TEST_F(TakeOffTest, EachClosedClassAtOneToNinetySixImperial)
{
    drawEachClass(PxPerFoot);
    const auto rows = TakeOff::FromPlan(objects, imperial());
    // The figures equal the metric ones because the shapes are sized in whole units; only the
    // pixels per unit and the unit itself have changed.
    const std::vector<Expected> feet = {{"Rectangle", 50.0, 30.0},
                                        {"Ellipse", Pi * 5 * 2.5, EllipseFiveByTwoAndAHalf},
                                        {"Circle", 25 * Pi, 10 * Pi},
                                        {"Polygon", 6.0, 12.0},
                                        {"Pen (Closed)", 12.0, 16.0}};
    expectRows(rows, feet, true);
    // The same in metres: 1 ft = 0.3048 m.
    std::vector<Expected> metres = feet;
    for (Expected& e : metres) {
        // Areas take the factor squared, lengths take it once: 50 square feet become 4.645152
        // square metres and 30 feet become 9.144 metres.
        e.area *= 0.3048 * 0.3048;
        e.perimeter *= 0.3048;
    }
    expectRows(rows, metres, false);
    EXPECT_EQ(TakeOff::MeasureText(rows[0].measure, true), QStringLiteral("Area 50.00 ft², Perimeter 30.00 ft"));
}

TEST_F(TakeOffTest, AGpsOutlineMeasuresItsSurveyedCoordinatesWhateverTheScale)
{
    // 0.001 degrees x 75.4 km and 0.002 degrees x 111 km.
    const double w = 75.4, h = 222.0;
    // The plot and the list's scale change together. The result must stay at 16738.8 square metres
    // and 594.8 metres, which shows that the coordinates are measured and not the pixels they were
    // drawn at.
    for (int den : {100, 500}) {
        SCOPED_TRACE(den);
        OL_DrawItemList list;
        list.Add(surveyedPlot(plan, den), false);
        O_Scale scale = metric();
        scale.setRatio(1, den);
        const auto rows = TakeOff::FromPlan(list, scale);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].kind, "GPS Data");
        EXPECT_NEAR(double(rows[0].measure.areaM2), w * h, 1e-6);
        EXPECT_NEAR(double(rows[0].measure.perimeterM), 2 * (w + h), 1e-9);
    }
}

TEST_F(TakeOffTest, TheEllipsePerimeterMatchesKnownValues)
{
    EXPECT_NEAR(double(EllipsePerimeter(2, 1)), 9.688448220547675, 1e-12);
    // Swapping the semi-axes must not matter, so callers need not sort them.
    EXPECT_NEAR(double(EllipsePerimeter(1, 2)), 9.688448220547675, 1e-12);
    EXPECT_NEAR(double(EllipsePerimeter(7, 7)), 14 * Pi, 1e-12);
    // Flat: twice there and back.
    EXPECT_DOUBLE_EQ(double(EllipsePerimeter(3, 0)), 12.0);
    // Very thin: close to the flat value from above.
    const double thin = double(EllipsePerimeter(1, 1e-6));
    // The lower bound is strict: even a minor semi-axis of a millionth makes the curve longer than
    // the flat 4 x 1.
    EXPECT_GT(thin, 4.0);
    EXPECT_LT(thin, 4.0 + 1e-4);
}

TEST_F(TakeOffTest, OpenLinesBordersCutsAndOtherObjectsGiveNoRow)
{
    // A polyline that does not close, and two lines going back on themselves.
    objects.Add(line(0, 0, 38, 0), false);
    objects.Add(line(38, 0, 38, 38), false);
    objects.Add(line(38, 38, 76, 38), false);
    // These two do return to their starting point, but they enclose nothing, so a closed chain of
    // two lines must not count as a polygon.
    objects.Add(line(200, 0, 238, 0), false);
    objects.Add(line(238, 0, 200, 0), false);
    auto border = std::make_unique<OL_Border>();
    border->X1 = 10, border->Y1 = 10, border->X2 = 300, border->Y2 = 300;
    objects.Add(std::move(border), false);
    auto cut = rectangle(0, 0, 38, 38);
    // The same 38 pixel square would be a row of 1 square metre if it were not made a cut.
    cut->MakeCut();
    objects.Add(std::move(cut), false);
    auto arc = std::make_unique<OL_Arc>();
    // Both end points lie 38 pixels from the centre, so this is a proper arc, left out because it
    // is open and not because it is malformed.
    arc->CentreX = 100, arc->CentreY = 100, arc->FirstX = 138, arc->FirstY = 100, arc->SecondX = 100, arc->SecondY = 62;
    objects.Add(std::move(arc), false);
    auto stroke = std::make_unique<OL_FreeHand>();
    stroke->StartAt(plan, pen(0, 1), 5, 5);
    stroke->AppendPoint(plan, 50, 5, true);
    stroke->AppendPoint(plan, 50, 50, true);
    objects.Add(std::move(stroke), false);
    EXPECT_TRUE(TakeOff::FromPlan(objects, metric()).empty());
}

TEST_F(TakeOffTest, TheSheetsBlocksAndFramedPicturesGiveNoRows)
{
    // Each frame holds two rectangles of 10 by 2 m. If the names were not recognised, the six
    // frames would add twelve rows.
    for (const char* block :
         {"Title Block", "Logo Block", "Label List", "Copyright Block", "Plant Schedule", "Paste With Rectangle"}) {
        auto frame = std::make_unique<OL_Combine>(rectangle(0, 0, 380, 76), rectangle(0, 76, 380, 152));
        frame->ItemName = QString::fromLatin1(block);
        objects.Add(std::move(frame), false);
    }
    // A block of the designer's own (an object file) is measured.
    auto bed = std::make_unique<OL_Combine>(rectangle(0, 0, 38, 38), circle(100, 100, 138, 100));
    bed->ItemName = QStringLiteral("IDO");
    objects.Add(std::move(bed), false);
    const auto rows = TakeOff::FromPlan(objects, metric());
    ASSERT_EQ(rows.size(), 2u);
    // The six frames take indices 0 to 5. Both parts of the bed report the index of the
    // combination, not one of their own, and the unnamed rectangle shows the combination's name.
    EXPECT_EQ(rows[0].index, 6);
    EXPECT_EQ(rows[0].name, "IDO");
    EXPECT_EQ(rows[1].index, 6);
}

TEST_F(TakeOffTest, PolygonsNeedChainedLinesOfOneGroup)
{
    objects.AddGroup({QStringLiteral("Beds"), 1, 0});
    // A polyline that runs into a square: only the square is an area.
    objects.Add(line(0, 0, 38, 0), false);
    // The square starts here, at (38, 0). The chain as a whole begins at (0, 0) and never returns
    // there, so the search must find a closing point in the middle of the chain and drop item 0.
    objects.Add(line(38, 0, 76, 0), false);
    objects.Add(line(76, 0, 76, 38), false);
    objects.Add(line(76, 38, 38, 38), false);
    objects.Add(line(38, 38, 38, 0), false);
    // The same triangle with one line in another group.
    objects.Add(line(300, 300, 338, 300), false);
    // The end points still meet, so the group alone breaks the chain; in one group this would be a
    // second row.
    objects.Add(line(338, 300, 338, 338, 2), false);
    objects.Add(line(338, 338, 300, 300), false);
    const auto rows = TakeOff::FromPlan(objects, metric());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].index, 1);
    EXPECT_EQ(rows[0].lastIndex, 4);
    EXPECT_NEAR(double(rows[0].measure.areaM2), 1.0, 1e-12);
    EXPECT_NEAR(double(rows[0].measure.perimeterM), 4.0, 1e-12);
}

TEST_F(TakeOffTest, AManyThousandLinePolylineIsWalkedOnce)
{
    // A zig-zag that never closes, then a closing square: found in one pass.
    for (int i = 0; i < 20000; ++i)
        objects.Add(line(i, i % 2, i + 1, (i + 1) % 2), false);
    // The zig-zag ends at (20000, 0), one pixel short of this point, so the square forms a chain
    // of its own. As x grows with each zig-zag line, no earlier point is ever met again.
    objects.Add(line(20001, 0, 20039, 0), false);
    objects.Add(line(20039, 0, 20039, 38), false);
    objects.Add(line(20039, 38, 20001, 38), false);
    objects.Add(line(20001, 38, 20001, 0), false);
    const auto rows = TakeOff::FromPlan(objects, metric());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].index, 20000);
}

TEST_F(TakeOffTest, RowsAreNamedAndShapesInCombinationsAndHiddenGroupsCount)
{
    objects.AddGroup({QStringLiteral("Beds"), 1, 0});
    auto named = rectangle(0, 0, 38, 38);
    named->ItemName = QStringLiteral("Rose bed");
    objects.Add(std::move(named), false);
    auto combined = std::make_unique<OL_Combine>(rectangle(0, 0, 76, 38), circle(200, 200, 238, 200));
    // The group is set on the combination alone; its parts take their group name and hidden state
    // from it.
    combined->GroupNo = 2;
    objects.Add(std::move(combined), false);
    // Group() counts from 0 while GroupNo counts from 1, so this hides the group "Beds" that the
    // combination is in. Hidden shapes keep their rows and are only marked.
    objects.Group(1).Visible = 0;

    const auto rows = TakeOff::FromPlan(objects, metric());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Rose bed");
    EXPECT_FALSE(rows[0].hidden);
    EXPECT_EQ(rows[1].index, 1);
    // The number is the item's index plus one, not a count per kind, which is why the circle in
    // the same combination is also number 2.
    EXPECT_EQ(rows[1].name, "Beds - Rectangle 2");
    EXPECT_EQ(rows[1].className, "OL_Rectangle");
    EXPECT_TRUE(rows[1].hidden);
    EXPECT_NEAR(double(rows[1].measure.areaM2), 2.0, 1e-12);
    EXPECT_EQ(rows[2].index, 1);
    EXPECT_EQ(rows[2].name, "Beds - Circle 2");
    EXPECT_NEAR(double(rows[2].measure.areaM2), Pi, 1e-12);
}

TEST_F(TakeOffTest, TheScalesPixelsPerUnitGiveTheMetresPerPixel)
{
    EXPECT_NEAR(double(PlanUnits::Of(metric()).metresPerPixel), 1.0 / 38, 1e-15);
    EXPECT_NEAR(double(PlanUnits::Of(imperial()).metresPerPixel), 0.3048 / 12, 1e-15);
    // An invalid ratio counts as 1 : 100, as every conversion of the scale.
    O_Scale broken = metric();
    // Only the ratio is spoilt; resolution and units stay as metric() set them, so the result must
    // equal the first check.
    broken.setRatio(0, 0);
    EXPECT_NEAR(double(PlanUnits::Of(broken).metresPerPixel), 1.0 / 38, 1e-15);
}

} // namespace
