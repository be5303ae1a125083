// The plan as a DXF drawing: real-world units from the scale, y up, groups
// as layers, read back as group codes the way another program reads them.
#include "drawing/items/Curve.h"
#include "drawing/items/Dots.h"
#include "drawing/items/Fill.h"
#include "drawing/items/FreeHand.h"
#include "drawing/items/Insert.h"
#include "drawing/items/Lines.h"
#include "drawing/items/RasterSupport.h"
#include "drawing/items/Shapes.h"
#include "drawing/items/Text.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DxfImport.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/PlanDxf.h"
#include "drawing/model/PlanDxfEntities.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"

#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <QBuffer>
#include <QPaintDevice>
#include <QPainter>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A DXF file as its (code, value) pairs.
struct Pair {
    // The value stays text, since the type of a DXF value depends on its code.
    int code;
    QString value;
};

// A DXF file puts the code on one line and its value on the next, so the lines are read two at a
// time. A last line without a partner is dropped: "0\nEOF\n" splits into "0", "EOF" and an empty
// string, which gives one pair.
std::vector<Pair> pairsOf(const QByteArray& bytes)
{
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    std::vector<Pair> out;
    for (int i = 0; i + 1 < lines.size(); i += 2) {
        bool ok = false;
        const int code = lines[i].trimmed().toInt(&ok);
        EXPECT_TRUE(ok) << "line " << i << ": " << lines[i].toStdString();
        // Once a code is not a number the pairing may be off by a line and later pairs would be
        // misread, so reading stops with what is good so far.
        if (!ok)
            break;
        // Trimming drops a carriage return, but also blanks at the ends of text values, so tests
        // cannot see those.
        out.push_back({code, lines[i + 1].trimmed()});
    }
    return out;
}

// The value of a header variable's first code.
QString header(const std::vector<Pair>& pairs, const QString& name)
{
    // A header variable is a code 9 pair holding its name, followed by its value. A missing
    // variable gives an empty string, which fails the comparison in the test.
    for (size_t i = 0; i + 1 < pairs.size(); ++i)
        if (pairs[i].code == 9 && pairs[i].value == name)
            return pairs[i + 1].value;
    return {};
}

// The codes of each entity of a type in the ENTITIES section.
std::vector<std::vector<Pair>> entities(const std::vector<Pair>& pairs, const QString& type)
{
    std::vector<std::vector<Pair>> out;
    bool inEntities = false;
    // Points into out, whose elements may move when it grows. It is taken anew right after each
    // emplace_back, so it does not go stale.
    std::vector<Pair>* current = nullptr;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Pair& p = pairs[i];
        // A section's name is the code 2 pair straight after SECTION. Code 2 also occurs inside
        // entities, as a hatch's pattern name for example, so the pair before it has to be
        // checked.
        if (p.code == 2 && i > 0 && pairs[i - 1].value == QLatin1String("SECTION"))
            inEntities = p.value == QLatin1String("ENTITIES");
        if (!inEntities)
            continue;
        // Code 0 starts the next entity or ends the section, so it closes the current one in
        // either case. The pair itself is not stored: an entity's list begins with the code after
        // its type.
        if (p.code == 0) {
            current = nullptr;
            if (p.value == type) {
                out.emplace_back();
                current = &out.back();
            }
        } else if (current) {
            current->push_back(p);
        }
    }
    return out;
}

// Gives the first pair with the code. Codes that repeat, such as the vertices of a polyline, need
// reals().
QString value(const std::vector<Pair>& entity, int code)
{
    for (const Pair& p : entity)
        if (p.code == code)
            return p.value;
    return {};
}

// A missing code gives 0, as does text that is not a number.
double real(const std::vector<Pair>& entity, int code) { return value(entity, code).toDouble(); }

// Every value of a code, in order.
std::vector<double> reals(const std::vector<Pair>& entity, int code)
{
    std::vector<double> out;
    for (const Pair& p : entity)
        if (p.code == code)
            out.push_back(p.value.toDouble());
    return out;
}

// The entity types of the ENTITIES section, in order.
QStringList entityTypes(const std::vector<Pair>& pairs)
{
    // Leaves the section at ENDSEC, which is itself a code 0 pair and would otherwise be listed as
    // an entity type.
    QStringList out;
    bool inEntities = false;
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].code == 2 && i > 0 && pairs[i - 1].value == QLatin1String("SECTION"))
            inEntities = pairs[i].value == QLatin1String("ENTITIES");
        else if (inEntities && pairs[i].code == 0 && pairs[i].value == QLatin1String("ENDSEC"))
            inEntities = false;
        else if (inEntities && pairs[i].code == 0)
            out << pairs[i].value;
    }
    return out;
}

// Layer name and colour of each LAYER table entry.
std::vector<std::pair<QString, int>> layers(const std::vector<Pair>& pairs)
{
    std::vector<std::pair<QString, int>> out;
    for (size_t i = 0; i < pairs.size(); ++i) {
        // The table's own heading carries LAYER under code 2, so asking for code 0 picks out its
        // entries.
        if (pairs[i].code != 0 || pairs[i].value != QLatin1String("LAYER"))
            continue;
        QString name;
        int colour = 0;
        // An entry runs up to the next code 0. The colour keeps its sign, because a negative one
        // marks a layer that is off.
        for (size_t j = i + 1; j < pairs.size() && pairs[j].code != 0; ++j) {
            if (pairs[j].code == 2)
                name = pairs[j].value;
            if (pairs[j].code == 62)
                colour = pairs[j].value.toInt();
        }
        if (!name.isEmpty())
            out.emplace_back(name, colour);
    }
    return out;
}

// A small drawing with its own scale, bitmap and item list. Items are drawn on the bitmap with its
// current pen, as in the program, then handed to the list; the export reads the list.
struct DxfPlan {
    DxfPlan(int w, int h) : bitmap(w, h, pixfmt::Bits24) { list.Attach(nullptr, nullptr, nullptr, &scale); }

    // Draws a line with a red pen and adds it. The reference stays good after the move, since the
    // list takes over the pointer and the object keeps its address.
    OL_Line& line(int x0, int y0, int x1, int y1)
    {
        Pen pen;
        // Plan colours hold red in the lowest byte, so this is red; the DXF file writes the same
        // colour as 0xFF0000.
        pen.colour = 0x0000FF;
        pen.width = 1;
        bitmap.canvas().setPen(pen);
        auto item = std::make_unique<OL_Line>();
        item->Scale = &scale;
        item->StartAt(bitmap, x0, y0);
        item->DragTo(bitmap, x1, y1, true);
        OL_Line& ref = *item;
        list.Add(std::move(item), false);
        return ref;
    }

    // The export gets the items and the bitmap's size and format, not its pixels, so what was
    // merely painted on the plan cannot reach the file.
    PlanDxfResult dxf(const PlanDxfOptions& options = {})
    {
        return WritePlanDxf({&list, bitmap.width(), bitmap.height(), bitmap.pixelFormat()}, scale, options);
    }

    // Adds an item the test has already drawn. The reference is taken before the move, which
    // empties the pointer.
    template <typename T>
    T& add(std::unique_ptr<T> item)
    {
        T& ref = *item;
        list.Add(std::move(item), false);
        return ref;
    }

    // The members are built in this order and destroyed in reverse: the list goes before the
    // bitmap and the scale it points to, and the scope goes last.
    CurrentDrawingScope current;
    O_Scale scale{96};
    Bitmap bitmap;
    OL_DrawItemList list;
};

// insunits is the header's unit code as text: 6 stands for metres and 2 for feet.
struct UnitCase {
    const char* name;
    uint8_t units;
    int numerator, denominator;
    int linePixels;       // the line's length on the plan
    const char* insunits;
    double length;        // in the file's units
};

class PlanDxfUnits : public ::testing::TestWithParam<UnitCase> {};

TEST_P(PlanDxfUnits, LineKeepsItsRealLengthAndUnits)
{
    const UnitCase& c = GetParam();
    DxfPlan plan(400, 300);
    plan.scale.setUnits(c.units);
    plan.scale.setRatio(c.numerator, c.denominator);
    plan.line(20, 250, 20 + c.linePixels, 250);
    const PlanDxfResult r = plan.dxf();
    ASSERT_TRUE(r) << r.message.toStdString();
    const auto pairs = pairsOf(r.bytes);
    EXPECT_EQ(header(pairs, QStringLiteral("$INSUNITS")), QLatin1String(c.insunits));
    const auto lines = entities(pairs, QStringLiteral("LINE"));
    ASSERT_EQ(lines.size(), 1u);
    const double x0 = value(lines[0], 10).toDouble(), y0 = value(lines[0], 20).toDouble();
    const double x1 = value(lines[0], 11).toDouble(), y1 = value(lines[0], 21).toDouble();
    // The length comes from the difference of the two ends, so a shift of both by half a pixel
    // cancels out and the tolerance can be far below a pixel.
    EXPECT_NEAR(std::hypot(x1 - x0, y1 - y0), c.length, 1e-4);
    EXPECT_NEAR(y0, y1, 1e-9);
    // y points up: 50 pixels above the plan's bottom edge.
    EXPECT_GT(y0, 0);
}

// 96 pixels an inch, 38 a centimetre: 10 m at 1 : 100 is 10 cm on paper,
// 10 ft at 1 : 96 is 1.25 in on paper.
INSTANTIATE_TEST_SUITE_P(Scales, PlanDxfUnits,
                         ::testing::Values(UnitCase{"metric", 0, 1, 100, 380, "6", 10.0},
                                           UnitCase{"imperial", 1, 1, 96, 120, "2", 10.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlanDxf, GroupsAreLayersAndHiddenGroupsAreOff)
{
    DxfPlan plan(200, 200);
    OL_Group beds;
    beds.Name = QStringLiteral("Beds: front");
    beds.Visible = 0;
    plan.list.AddGroup(beds);
    // Group numbers count from 1. The list starts with its default group, so Beds, added after it,
    // is number 2.
    plan.line(10, 10, 100, 10).GroupNo = 1;
    OL_Line& hidden = plan.line(10, 50, 100, 50);
    hidden.GroupNo = 2;
    // The hidden line is still exported, as the two LINE entities below show; what hides it in the
    // file is its layer being off.
    hidden.Visible = 0;
    const PlanDxfResult r = plan.dxf();
    ASSERT_TRUE(r) << r.message.toStdString();
    const auto pairs = pairsOf(r.bytes);
    const auto table = layers(pairs);
    // Layer 0 comes first, ahead of the drawing's two groups.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].first, QLatin1String("0"));
    EXPECT_EQ(table[1].first, OL_Group::DefaultName);
    EXPECT_GT(table[1].second, 0);
    // The reserved colon cannot stand in a layer name.
    EXPECT_EQ(table[2].first, QLatin1String("Beds_ front"));
    // A negative colour number switches a layer off without losing its colour.
    EXPECT_LT(table[2].second, 0);
    const auto lines = entities(pairs, QStringLiteral("LINE"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(value(lines[0], 8), OL_Group::DefaultName);
    EXPECT_EQ(value(lines[1], 8), QLatin1String("Beds_ front"));
    // The pen's red as a true colour and the indexed red.
    EXPECT_EQ(value(lines[0], 420).toInt(), 0xFF0000);
    // Colour number 1 is red in the DXF palette, for readers that do not know true colours.
    EXPECT_EQ(value(lines[0], 62).toInt(), 1);
}

TEST(PlanDxf, NoDrawingIsRefused)
{
    CurrentDrawingScope current;
    O_Scale scale;
    EXPECT_FALSE(WritePlanDxf({}, scale));
}


// At 1 : 100 metric with 38 pixels a centimetre, a plan pixel is 1/38 m;
// y runs up from the plan's bottom edge. The painting runs through pixel
// centres, so positions hold to half a pixel.
class PlanDxfEntities : public ::testing::Test {
protected:
    static constexpr int W = 400, H = 300;
    static constexpr double K = 1.0 / 38;
    // The small addition takes up floating-point rounding, so a position exactly half a pixel off
    // still passes.
    static constexpr double HalfPixel = 0.5 * K + 1e-9;
    // Items take pen and brush from the canvas when they are drawn, so both are set before a test
    // draws. An item drawn now has a red outline, and green where it is filled.
    void SetUp() override
    {
        plan.scale.setUnits(0);
        plan.scale.setRatio(1, 100);
        Pen pen;
        pen.colour = 0x0000FF;
        pen.width = 1;
        plan.bitmap.canvas().setPen(pen);
        plan.bitmap.canvas().setBrush(Brush{0x00FF00, 0});
    }
    // The result is kept in last so that a test can look at its images as well. A second call
    // replaces it, so checks on the first result must come before.
    std::vector<Pair> written(const PlanDxfOptions& options = {})
    {
        last = plan.dxf(options);
        EXPECT_TRUE(last) << last.message.toStdString();
        return pairsOf(last.bytes);
    }
    static double dx(double planX) { return planX * K; }
    // Turns plan rows upside down: row 100 of 300 lies 200 px above the bottom edge, 200 / 38 =
    // 5.26 m.
    static double dy(double planY) { return (H - planY) * K; }

    DxfPlan plan{W, H};
    PlanDxfResult last;
};

TEST_F(PlanDxfEntities, CirclesEllipsesAndFilledAreasKeepTheirOwnForm)
{
    auto circle = std::make_unique<OL_Circle>();
    circle->ShowCentre = 0;
    circle->Filled = 1;
    // Pressed at the centre and dragged 40 px to the right, so the radius is 40.
    circle->StartAt(plan.bitmap, 100, 100);
    circle->DragTo(plan.bitmap, 140, 100, true);
    plan.add(std::move(circle));
    auto ellipse = std::make_unique<OL_Elipse>();
    // Dragged from corner to corner: 200 to 300 and 50 to 90 give the centre 250, 70 and the
    // half-axes 50 and 20.
    ellipse->StartAt(plan.bitmap, 200, 50);
    ellipse->DragTo(plan.bitmap, 300, 90, true);
    plan.add(std::move(ellipse));
    // Upright: its major axis runs along y.
    auto tall = std::make_unique<OL_Elipse>();
    tall->StartAt(plan.bitmap, 320, 100);
    tall->DragTo(plan.bitmap, 340, 200, true);
    plan.add(std::move(tall));

    const auto pairs = written();
    // The filled circle gives two entities. Its hatch comes first, so that the outline is drawn
    // over the fill.
    EXPECT_EQ(entityTypes(pairs), (QStringList{"HATCH", "CIRCLE", "ELLIPSE", "ELLIPSE"}));
    const auto circles = entities(pairs, QStringLiteral("CIRCLE"));
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(real(circles[0], 10), dx(100), HalfPixel);
    EXPECT_NEAR(real(circles[0], 20), dy(100), HalfPixel);
    EXPECT_NEAR(real(circles[0], 40), 40 * K, HalfPixel);
    // The fill is the circle's own area: one loop of line edges on it.
    const auto hatch = entities(pairs, QStringLiteral("HATCH"))[0];
    EXPECT_EQ(value(hatch, 2), QLatin1String("SOLID"));
    EXPECT_EQ(value(hatch, 91), QLatin1String("1"));
    EXPECT_EQ(value(hatch, 420).toInt(), 0x00FF00);
    int edges = 0;
    // A line edge is the run of codes 10, 20, 11, 21. A lone point in the hatch lacks the second
    // pair and is passed over.
    for (size_t i = 0; i + 3 < hatch.size(); ++i)
        if (hatch[i].code == 10 && hatch[i + 1].code == 20 && hatch[i + 2].code == 11 && hatch[i + 3].code == 21) {
            // Each edge starts on the outline, so its distance from the circle's centre must be
            // the radius.
            const double distance = std::hypot(hatch[i].value.toDouble() - real(circles[0], 10),
                                               hatch[i + 1].value.toDouble() - real(circles[0], 20));
            EXPECT_NEAR(distance, real(circles[0], 40), HalfPixel);
            ++edges;
        }
    // Makes sure that edges were found at all; without it a hatch with none would pass the loop.
    EXPECT_GE(edges, 8);

    const auto ellipses = entities(pairs, QStringLiteral("ELLIPSE"));
    ASSERT_EQ(ellipses.size(), 2u);
    EXPECT_NEAR(real(ellipses[0], 10), dx(250), HalfPixel);
    EXPECT_NEAR(real(ellipses[0], 20), dy(70), HalfPixel);
    EXPECT_NEAR(real(ellipses[0], 11), 50 * K, HalfPixel);  // the major half-axis, along x
    // Codes 11 and 21 are the end of the major axis relative to the centre. For a wide ellipse it
    // points along x, so its y part is 0.
    EXPECT_NEAR(real(ellipses[0], 21), 0, 1e-12);
    EXPECT_NEAR(real(ellipses[0], 40), 20.0 / 50, 0.02);     // minor / major
    // The start and end parameters span a full turn, so the ellipse is closed.
    EXPECT_NEAR(real(ellipses[0], 42) - real(ellipses[0], 41), 2 * M_PI, 1e-9);
    EXPECT_NEAR(real(ellipses[1], 11), 0, 1e-12);
    EXPECT_NEAR(real(ellipses[1], 21), 50 * K, HalfPixel);
    // The minor half-axis is 10 and the major 50, so the ratio is 0.2, although the longer axis is
    // the upright one.
    EXPECT_NEAR(real(ellipses[1], 40), 10.0 / 50, 0.02);
}

TEST_F(PlanDxfEntities, AnArcEndsAtItsTwoPointsInBothDirections)
{
    for (int direction : {0, 1}) {
        // A plan of its own for each direction, so that each file holds a single arc.
        DxfPlan local(W, H);
        local.scale.setUnits(0);
        local.scale.setRatio(1, 100);
        auto arc = std::make_unique<OL_Arc>();
        arc->ShowCentre = 0;
        arc->Direction = direction;
        // The centre is 200, 150. The first point is dragged to its right and the second above it,
        // both 60 px away.
        arc->StartAt(local.bitmap, 200, 150);
        arc->DragTo(local.bitmap, 260, 150, false);
        arc->DragTo(local.bitmap, 200, 90, false);
        // Set by hand to the closing step. The last drag goes to where the second point already
        // is, so it finishes the arc without moving it.
        arc->Stage = 3;
        arc->DragTo(local.bitmap, arc->SecondX, arc->SecondY, true);
        // Read before the arc is handed over, since the pointer is empty afterwards.
        const QPoint first(arc->FirstX, arc->FirstY), second(arc->SecondX, arc->SecondY);
        local.add(std::move(arc));
        const PlanDxfResult r = local.dxf();
        ASSERT_TRUE(r);
        const auto arcs = entities(pairsOf(r.bytes), QStringLiteral("ARC"));
        ASSERT_EQ(arcs.size(), 1u) << direction;
        const double cx = real(arcs[0], 10), cy = real(arcs[0], 20), radius = real(arcs[0], 40);
        EXPECT_NEAR(radius, 60 * K, HalfPixel);
        // Counter-clockwise from 50 to 51, as the drawing reads arcs.
        const double a0 = real(arcs[0], 50) * M_PI / 180, a1 = real(arcs[0], 51) * M_PI / 180;
        // The angles are turned back into points. Direction 0 starts at the second point, about 90
        // degrees, and runs three quarters round to the first at 0; direction 1 runs the quarter
        // from 0 to 90.
        const QPointF start(cx + radius * std::cos(a0), cy + radius * std::sin(a0));
        const QPointF end(cx + radius * std::cos(a1), cy + radius * std::sin(a1));
        // Clockwise on the plan from the first point to the second is
        // counter-clockwise from the second to the first.
        const QPoint from = direction == 0 ? second : first, to = direction == 0 ? first : second;
        // One and a half pixels allow for points rounded to whole pixels and for painting through
        // pixel centres.
        EXPECT_NEAR(start.x(), dx(from.x()), 1.5 * K) << direction;
        EXPECT_NEAR(start.y(), dy(from.y()), 1.5 * K) << direction;
        EXPECT_NEAR(end.x(), dx(to.x()), 1.5 * K) << direction;
        EXPECT_NEAR(end.y(), dy(to.y()), 1.5 * K) << direction;
    }
}

TEST_F(PlanDxfEntities, ACurveIsASplineOverItsControlPoints)
{
    auto curve = std::make_unique<OL_Curve>();
    curve->PlaceControlPoints(plan.bitmap, 100, 200, true, 120, 12, 4);
    // Moves the two inner points apart in y so that the curve bends; points left in a row would
    // hide a mix-up of their order.
    curve->ControlY[1] = 120;
    curve->ControlY[2] = 260;
    curve->DrawFinal(plan.bitmap);
    const OL_Curve& c = plan.add(std::move(curve));
    const auto pairs = written();
    EXPECT_EQ(entityTypes(pairs), QStringList{"SPLINE"});
    const auto spline = entities(pairs, QStringLiteral("SPLINE"))[0];
    EXPECT_EQ(value(spline, 71), QLatin1String("3"));  // degree
    // Four control points and degree 3 need 4 + 3 + 1 = 8 knots. With four equal knots at either
    // end the spline is one Bezier curve that starts and ends on its outer control points.
    EXPECT_EQ(reals(spline, 40), (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));
    const std::vector<double> xs = reals(spline, 10), ys = reals(spline, 20);
    // Checked with ASSERT because the loop below indexes four entries.
    ASSERT_EQ(xs.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(xs[i], dx(c.ControlX[i]), HalfPixel) << i;
        EXPECT_NEAR(ys[i], dy(c.ControlY[i]), HalfPixel) << i;
    }
}

// Readers draw splines up to degree 3: a curve of more control points is a
// fine polyline on the curve itself.
TEST_F(PlanDxfEntities, AHigherCurveIsAFinePolylineOnTheCurve)
{
    auto curve = std::make_unique<OL_Curve>();
    // Six control points make a curve of degree 5, above the 3 that the spline form is kept for.
    curve->PlaceControlPoints(plan.bitmap, 100, 150, true, 200, 12, 6);
    curve->ControlY[1] = 50;
    curve->ControlY[3] = 250;
    curve->DrawFinal(plan.bitmap);
    const OL_Curve& c = plan.add(std::move(curve));
    const auto pairs = written();
    EXPECT_EQ(entityTypes(pairs), QStringList{"LWPOLYLINE"});
    const auto poly = entities(pairs, QStringLiteral("LWPOLYLINE"))[0];
    const std::vector<double> xs = reals(poly, 10), ys = reals(poly, 20);
    // At least 61 vertices, so at least 60 steps along the curve.
    ASSERT_GE(xs.size(), 61u);
    EXPECT_NEAR(xs.front(), dx(c.ControlX[0]), HalfPixel);
    EXPECT_NEAR(ys.back(), dy(c.ControlY[5]), HalfPixel);
    // Vertex i of n + 1 is the curve at t = i / n.
    const size_t steps = xs.size() - 1;
    // Places between the ends that share no simple symmetry. With 60 steps they are 20, 30 and 53,
    // that is t = 0.33, 0.5 and 0.88.
    for (const size_t i : {steps / 3, steps / 2, steps - 7}) {
        const double t = double(i) / double(steps);
        double mx = 0, my = 0;
        // The Bernstein weights of degree 5: 1, 5, 10, 10, 5, 1, one for each of the six control
        // points.
        const double binomial[] = {1, 5, 10, 10, 5, 1};
        for (int j = 0; j < 6; ++j) {
            const double b = binomial[j] * std::pow(t, j) * std::pow(1 - t, 5 - j);
            // The half moves from a pixel's corner to its centre, through which the painting runs.
            mx += b * (c.ControlX[size_t(j)] + 0.5);
            my += b * (c.ControlY[size_t(j)] + 0.5);
        }
        // Far tighter than half a pixel: the vertices must come from the curve's formula, not from
        // points rounded to whole pixels.
        EXPECT_NEAR(xs[i], mx * K, 1e-9) << i;
        EXPECT_NEAR(ys[i], (H - my) * K, 1e-9) << i;
    }
}

TEST_F(PlanDxfEntities, AStrokeIsOnePolylineAndSeparateLinesStaySeparate)
{
    auto stroke = std::make_unique<OL_FreeHand>();
    Pen pen;
    pen.colour = 0x0000FF;
    pen.width = 1;
    stroke->StartAt(plan.bitmap, pen, 20, 120);
    // Ten more points, x 30 to 120, follow the start at 20, so 11 vertices are expected. The y
    // values alternate between 130 and 120, so no point lies on the line between its neighbours.
    for (int x = 30; x <= 120; x += 10)
        stroke->AppendPoint(plan.bitmap, x, 120 + x % 20, true);
    plan.add(std::move(stroke));
    // Two lines meeting at a point are two objects, not one polyline.
    plan.line(200, 50, 250, 50);
    plan.line(250, 50, 250, 100);
    const auto pairs = written();
    EXPECT_EQ(entityTypes(pairs), (QStringList{"LWPOLYLINE", "LINE", "LINE"}));
    const auto poly = entities(pairs, QStringLiteral("LWPOLYLINE"))[0];
    EXPECT_EQ(value(poly, 90), QLatin1String("11"));
    // Flag 0 leaves the polyline open; a closed one would join the stroke's end to its start.
    EXPECT_EQ(value(poly, 70), QLatin1String("0"));
    // In the order it was drawn.
    EXPECT_NEAR(reals(poly, 10).front(), dx(20), HalfPixel);
    EXPECT_NEAR(reals(poly, 10).back(), dx(120), HalfPixel);
    EXPECT_NEAR(reals(poly, 20).back(), dy(120), HalfPixel);
}

TEST_F(PlanDxfEntities, TextIsTextInTheHeightOfItsCapitalsOnThePlan)
{
    Font font;
    font.name = QStringLiteral("DejaVu Sans");
    font.setSize(20);
    font.colour = 0x0000FF;
    plan.bitmap.canvas().setFont(font);
    // Cleared so that the red pixels searched for below can only come from the text.
    plan.bitmap.fillWhite();
    auto text = std::make_unique<OL_Alpha>();
    // The words hold an accented letter, a lone percent sign, and %%d, which DXF readers take for
    // a degree sign. To keep it literal, both of its percent signs are written as %%%, which makes
    // six in the file.
    const QString words = QStringLiteral("HEDGE Rosé 50% %%d");
    text->StartText(plan.bitmap, nullptr, 40, 100, 0, 0, words);
    text->UpdateText(plan.bitmap, 40, 100, 0, 0, true, words);
    plan.add(std::move(text));
    // The capitals' height on the plan: the rows of "HEDGE"'s red pixels.
    int top = H, bottom = -1;
    // Finds the first and last row with a red pixel. The columns 40 to 119 stop the search at the
    // start of the words, which are capitals without parts below the baseline.
    for (int y = 0; y < H; ++y)
        for (int x = 40; x < 120; ++x)
            if (plan.bitmap.canvas().pixel(x, y) == 0x0000FF) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // bottom stays -1 if no red pixel was found, so this stops the test before a meaningless
    // height is compared.
    ASSERT_GE(bottom, top);
    const auto texts = entities(written(), QStringLiteral("TEXT"));
    ASSERT_EQ(texts.size(), 1u);
    // Non-ASCII characters as the format's Unicode escapes.
    // A lone percent sign stays; a run that reads as a special character
    // is written as percent signs.
    EXPECT_EQ(value(texts[0], 1), QLatin1String("HEDGE Ros\\U+00E9 50% %%%%%%d"));
    // Both end rows count, hence the + 1: rows 86 to 100 would be 15 px.
    EXPECT_NEAR(real(texts[0], 40), (bottom - top + 1) * K, 1.5 * K);
    // Standing on the capitals' baseline.
    EXPECT_NEAR(real(texts[0], 20), dy(bottom + 1), 1.5 * K);
    EXPECT_NEAR(real(texts[0], 10), dx(40), 3 * K);
}

TEST_F(PlanDxfEntities, AFillIsAHatchOfItsArea)
{
    auto box = std::make_unique<OL_Rectangle>();
    box->StartAt(plan.bitmap, 50, 50);
    box->DragTo(plan.bitmap, 150, 120, true);
    plan.add(std::move(box));
    Pen green;
    green.colour = 0x00FF00;
    auto fill = std::make_unique<OL_Fill>();
    fill->PrepareFill(plan.bitmap, green);
    // The seed lies inside the box, whose outline, drawn first, holds the fill in.
    fill->FillAt(plan.bitmap, 100, 80);
    // The test is about a plain colour, which must become a solid hatch.
    ASSERT_FALSE(fill->HasPattern());
    plan.add(std::move(fill));
    // Counts the green pixels on the plan itself, as the measure for the area of the hatch.
    int filled = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            filled += plan.bitmap.canvas().pixel(x, y) == 0x00FF00;
    const auto pairs = written();
    const auto hatches = entities(pairs, QStringLiteral("HATCH"));
    ASSERT_FALSE(hatches.empty());
    // The last hatch is the fill: its loops' area is the filled pixels'.
    const auto& h = hatches.back();
    EXPECT_EQ(value(h, 420).toInt(), 0x00FF00);
    // Each line edge: 10, 20 from, 11, 21 to.
    double area = 0;
    int edges = 0;
    for (size_t i = 0; i + 3 < h.size(); ++i)
        if (h[i].code == 10 && h[i + 1].code == 20 && h[i + 2].code == 11 && h[i + 3].code == 21) {
            // The shoelace sum, x0 x y1 - x1 x y0 over the edges, is twice the signed area. For a
            // unit square the edges give 0 + 1 + 1 + 0 = 2, so an area of 1. A loop running the
            // other way round, as a hole may, is subtracted.
            area += h[i].value.toDouble() * h[i + 3].value.toDouble() - h[i + 2].value.toDouble() * h[i + 1].value.toDouble();
            ++edges;
        }
    EXPECT_GE(edges, 4);
    // A pixel covers K x K. Agreement this close means the loops follow the pixels' outer edges;
    // loops through pixel centres would come out smaller. The sign depends on the direction of the
    // loops, hence the absolute value.
    EXPECT_NEAR(std::abs(area) / 2, filled * K * K, 1e-9);
    EXPECT_TRUE(last.images.empty());
}

// The file each IMAGEDEF names, in the file's order.
QStringList imageDefFiles(const std::vector<Pair>& pairs)
{
    // IMAGEDEF objects stand in the OBJECTS section, which entities() skips, so the whole file is
    // searched. The file name is under code 1.
    QStringList named;
    for (size_t i = 0; i + 1 < pairs.size(); ++i)
        if (pairs[i].code == 0 && pairs[i].value == QLatin1String("IMAGEDEF"))
            for (size_t j = i + 1; j < pairs.size() && pairs[j].code != 0; ++j)
                if (pairs[j].code == 1)
                    named << pairs[j].value;
    return named;
}

// A picture, and a spray that exists only as pixels: IMAGE entities over
// their place on the plan, each naming its PNG file, which holds the pixels.
TEST_F(PlanDxfEntities, PicturesAndPixelObjectsAreImagesOrLeftOutWithLinesOnly)
{
    O_ImageList images;
    Bitmap picture(40, 30, plan.bitmap.pixelFormat());
    picture.fillWhite();
    picture.canvas().setBrushColour(0x00FF00);
    // Green on the left half, while the right half stays white, so that colour and transparency
    // can both be checked in the PNG.
    picture.canvas().fillRect(QRect(0, 0, 20, 30));
    images.SetWorkImageCopy(picture);
    // The working copy becomes a stored image, and the insert refers to it by this index.
    const int index = images.CommitWorkImage();
    auto insert = std::make_unique<OL_Insert>();
    insert->ImageIndex = index;
    insert->SetImageList(&images);
    // No right or bottom edge is given, and the picture takes its own 40 x 30 px: it ends at row
    // 90.
    insert->PlaceAt(plan.bitmap, {100, 60, 0, 0});
    plan.add(std::move(insert));
    // A fixed seed makes the spray put its dots in the same places on each run.
    prng::Seed(3);
    Pen red;
    red.colour = 0x0000FF;
    auto spray = std::make_unique<OL_Spray>();
    spray->StartSpray(plan.bitmap, red, 250, 200);
    spray->SprayTo(plan.bitmap, 250, 200);
    plan.add(std::move(spray));
    plan.line(10, 10, 90, 10);

    PlanDxfOptions options;
    options.imageBaseName = QStringLiteral("garden");
    const auto pairs = written(options);
    EXPECT_EQ(entityTypes(pairs), (QStringList{"IMAGE", "IMAGE", "LINE"}));
    ASSERT_EQ(last.images.size(), 2u);
    EXPECT_EQ(last.images[0].fileName, QLatin1String("garden_1.png"));
    EXPECT_EQ(last.images[1].fileName, QLatin1String("garden_2.png"));
    const auto image = entities(pairs, QStringLiteral("IMAGE"))[0];
    // Its lower-left corner, and one image pixel along each side.
    EXPECT_NEAR(real(image, 10), dx(100), 1.5 * K);
    EXPECT_NEAR(real(image, 20), dy(90), 1.5 * K);
    // Code 11 is the width of one image pixel in drawing units and 13 the number of pixels across.
    // Their product is the placed width, 40 / 38 m, whatever the picture's resolution.
    EXPECT_NEAR(real(image, 11) * real(image, 13), 40 * K, 1.5 * K);
    EXPECT_NEAR(real(image, 22) * real(image, 23), 30 * K, 1.5 * K);
    EXPECT_NEAR(real(image, 21), 0, 1e-12);
    const QImage png = QImage::fromData(last.images[0].png, "PNG");
    ASSERT_EQ(png.size(), QSize(40, 30));
    // The mask drops the alpha byte, which is tested separately for the white half.
    EXPECT_EQ(png.pixel(5, 5) & 0xFFFFFFu, 0x00FF00u);
    EXPECT_EQ(qAlpha(png.pixel(30, 5)), 0);  // white is left out, as on the plan
    const QImage sprayed = QImage::fromData(last.images[1].png, "PNG");
    ASSERT_FALSE(sprayed.isNull());
    // The plan's pixels one for one, over their place.
    const auto sprayImage = entities(pairs, QStringLiteral("IMAGE"))[1];
    EXPECT_EQ(real(sprayImage, 13), sprayed.width());
    EXPECT_NEAR(real(sprayImage, 11), K, 1e-9);
    EXPECT_NEAR(real(sprayImage, 22), K, 1e-9);
    int dots = 0;
    // QImage holds red in the high byte, the reverse of the plan's order, so the spray's 0x0000FF
    // appears here as 0xFF0000. Dots must also be fully opaque.
    for (int y = 0; y < sprayed.height(); ++y)
        for (int x = 0; x < sprayed.width(); ++x)
            dots += (sprayed.pixel(x, y) & 0xFFFFFFu) == 0xFF0000u && qAlpha(sprayed.pixel(x, y)) == 255;
    EXPECT_GT(dots, 0);
    // Each IMAGEDEF names its file.
    EXPECT_EQ(imageDefFiles(pairs), (QStringList{"garden_1.png", "garden_2.png"}));

    options.linesOnly = true;
    // Replaces last, so the checks below see the export with lines only.
    const auto lines = written(options);
    EXPECT_EQ(entityTypes(lines), QStringList{"LINE"});
    EXPECT_TRUE(last.images.empty());
    // The picture and the spray are both counted, so that the user can be told what is missing.
    EXPECT_EQ(last.imagesLeftOut, 2);
    EXPECT_FALSE(DxfImagesLeftOutNote(last.imagesLeftOut).isEmpty());
}

// A symbol placed many times is one picture file that every IMAGE names.
TEST_F(PlanDxfEntities, OnePictureFileForEveryPlaceOfTheSamePicture)
{
    O_ImageList images;
    Bitmap picture(20, 20, plan.bitmap.pixelFormat());
    picture.fillWhite();
    picture.canvas().setBrushColour(0x00FF00);
    picture.canvas().fillRect(QRect(0, 0, 10, 20));
    images.SetWorkImageCopy(picture);
    const int index = images.CommitWorkImage();
    for (const int left : {40, 120, 200}) {
        auto insert = std::make_unique<OL_Insert>();
        insert->ImageIndex = index;
        insert->SetImageList(&images);
        insert->PlaceAt(plan.bitmap, {left, 60, 0, 0});
        plan.add(std::move(insert));
    }

    PlanDxfOptions options;
    options.imageBaseName = QStringLiteral("beds");
    const auto pairs = written(options);
    EXPECT_EQ(entityTypes(pairs), (QStringList{"IMAGE", "IMAGE", "IMAGE"}));
    // The three inserts share one image index, so one PNG is enough.
    ASSERT_EQ(last.images.size(), 1u);
    EXPECT_EQ(last.images[0].fileName, QLatin1String("beds_1.png"));
    // There is still one IMAGEDEF for each place; it is the file behind them that is shared.
    EXPECT_EQ(imageDefFiles(pairs), (QStringList{"beds_1.png", "beds_1.png", "beds_1.png"}));
}

// What the export writes, the import reads back: the text as typed (its
// accent and percent signs), the circle where it was.
TEST_F(PlanDxfEntities, TextAndCircleReadBackByTheImport)
{
    Font font;
    font.name = QStringLiteral("DejaVu Sans");
    font.setSize(14);
    plan.bitmap.canvas().setFont(font);
    const QString words = QStringLiteral("Rosé 50% %%d");
    auto text = std::make_unique<OL_Alpha>();
    text->StartText(plan.bitmap, nullptr, 40, 100, 0, 0, words);
    text->UpdateText(plan.bitmap, 40, 100, 0, 0, true, words);
    plan.add(std::move(text));
    auto circle = std::make_unique<OL_Circle>();
    circle->ShowCentre = 0;
    circle->StartAt(plan.bitmap, 200, 150);
    circle->DragTo(plan.bitmap, 230, 150, true);
    plan.add(std::move(circle));
    // Called for the bytes it leaves in last; the pairs are not needed here.
    written();
    const DxfScan scan = ScanDxf(last.bytes);
    ASSERT_TRUE(scan) << scan.message.toStdString();
    EXPECT_EQ(scan.fileUnits, DxfUnits::Metres);
    OL_DrawItemList back;
    // The import uses the same scale as the export, so lengths in metres come back as the pixels
    // they started from.
    back.Attach(nullptr, nullptr, nullptr, &plan.scale);
    Bitmap target(W, H, pixfmt::Bits24);
    DxfPlacement at;
    at.at = QPointF(0, 0);
    const DxfPlaceResult placed = PlaceDxf(scan, at, back, plan.scale, target);
    ASSERT_TRUE(placed) << placed.message.toStdString();
    QStringList texts;
    const OL_Circle* found = nullptr;
    for (int i = 0; i < back.Count(); ++i) {
        // The list holds items of mixed types, so each is tested for the two looked for. A null
        // result means another type.
        if (const auto* t = dynamic_cast<const OL_Alpha*>(back.Item(i)))
            texts << t->Text;
        if (const auto* c = dynamic_cast<const OL_Circle*>(back.Item(i)))
            found = c;
    }
    // Compares the whole list, so a text that was split or doubled on the way fails too.
    EXPECT_EQ(texts, QStringList{words});
    ASSERT_NE(found, nullptr);
    // Metres are turned back into whole pixels, hence the tolerance of one.
    EXPECT_NEAR(double(found->RadiusDistance()), 30, 1);
}

// The engine on its own, under a painter turned by a quarter: the text's
// angle is written in degrees, counter-clockwise with y up.
class EngineDevice : public QPaintDevice {
public:
    // The least a QPainter needs to paint through an engine. It keeps a reference, so the engine
    // must outlive the device.
    explicit EngineDevice(QPaintEngine& engine) : engine_(engine) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    // At 72 dots per inch a font size in points equals its size in device units.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: case PdmHeight: return 100;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 72;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QPaintEngine& engine_;
};

TEST(PlanDxfEngine, ATurnedTextKeepsItsAngle)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("t.dxf"));
    DL_Dxf dxf;
    // out() returns a writer the caller must delete, so it is held by a unique_ptr. It needs an
    // encoded file name rather than a QString.
    std::unique_ptr<DL_WriterA> dw(dxf.out(QFile::encodeName(path).constData(), DL_Codes::AC1015));
    ASSERT_TRUE(dw);
    // The engine writes entities and no section marks, so the section is opened before it is used
    // and closed after it.
    dw->sectionEntities();
    {
        DxfEntities::Setup setup;
        // y is turned round against this height: 50 from the top becomes 100 - 50 = 50 from the
        // bottom.
        setup.planHeight = 100;
        DxfEntities engine(dxf, *dw, setup);
        EngineDevice device(engine);
        QPainter p(&device);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        // Moved before it is turned, so the rotation is about 50, 50 and the text starts there.
        p.translate(50, 50);
        p.rotate(-90);  // on the screen, y down: reading upwards
        p.drawText(QPointF(0, 0), QStringLiteral("Up"));
    }
    dw->sectionEnd();
    dw->dxfEOF();
    // Closed and released before the file is opened for reading, so that everything written is in
    // it.
    dw->close();
    dw.reset();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto texts = entities(pairsOf(f.readAll()), QStringLiteral("TEXT"));
    ASSERT_EQ(texts.size(), 1u);
    // Qt turns clockwise for positive angles with y down, so -90 there is +90 in the file.
    EXPECT_NEAR(real(texts[0], 50), 90, 1e-6);
    EXPECT_NEAR(real(texts[0], 10), 50, 1e-6);
    EXPECT_NEAR(real(texts[0], 20), 50, 1e-6);
}

TEST(PlanDxfFiles, ImagesAreSavedBesideTheDrawingUnderSafeNames)
{
    // A character that is not an ASCII letter or digit becomes one underscore: the blank and the
    // bracket before v2 give two, the accented letter gives one. An empty name falls back to plan.
    EXPECT_EQ(DxfImageBaseName(QStringLiteral("/a/b/Front garden (v2).dxf")), QLatin1String("Front_garden__v2_"));
    EXPECT_EQ(DxfImageBaseName(QStringLiteral("/a/b/Jardín.dxf")), QLatin1String("Jard_n"));
    EXPECT_EQ(DxfImageBaseName(QStringLiteral("/a/b/.dxf")), QLatin1String("plan"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PlanDxfResult dxf;
    dxf.bytes = "0\nEOF\n";
    QImage pixel(2, 2, QImage::Format_ARGB32);
    pixel.fill(Qt::red);
    QByteArray png;
    {
        // The scope destroys the buffer before png is used, so the array is complete and no longer
        // being written to.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        pixel.save(&buffer, "PNG");
    }
    dxf.images.push_back({QStringLiteral("plan_1.png"), png});
    const QString path = dir.filePath(QStringLiteral("plan.dxf"));
    ASSERT_TRUE(SavePlanDxf(path, dxf));
    EXPECT_FALSE(QImage(dir.filePath(QStringLiteral("plan_1.png"))).isNull());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), dxf.bytes);
    // A folder that cannot be written: nothing is saved, and it says why.
    EXPECT_FALSE(SavePlanDxf(dir.filePath(QStringLiteral("missing/plan.dxf")), dxf));
    // The image must not be left behind either when the drawing cannot be saved.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing/plan_1.png"))));
}

} // namespace
