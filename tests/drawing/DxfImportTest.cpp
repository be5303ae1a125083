// DXF drawings brought onto the plan: units, the objects each entity
// becomes, blocks exploded, texts in the file's code page, and every
// refusal.
#include "drawing/items/Curve.h"
#include "drawing/items/FreeHand.h"
#include "drawing/items/Lines.h"
#include "drawing/items/Shapes.h"
#include "drawing/items/Text.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DxfImport.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"

#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A DXF file from its header variables and entities, written as group
// code and value lines.
QByteArray dxfFile(const QString& header, const QString& entities, const QString& blocks = {},
                   const QString& tables = {})
{
    // Every argument must end with a newline, because the next section is appended directly behind
    // it. A missing one would shift the pairing of group codes and values for the rest of the
    // file.
    QString s = QStringLiteral("0\nSECTION\n2\nHEADER\n") + header + QStringLiteral("0\nENDSEC\n");
    // Tables and blocks get a section only when given, so the plain tests also show that a file
    // without these sections imports.
    if (!tables.isEmpty())
        s += QStringLiteral("0\nSECTION\n2\nTABLES\n") + tables + QStringLiteral("0\nENDSEC\n");
    if (!blocks.isEmpty())
        s += QStringLiteral("0\nSECTION\n2\nBLOCKS\n") + blocks + QStringLiteral("0\nENDSEC\n");
    s += QStringLiteral("0\nSECTION\n2\nENTITIES\n") + entities + QStringLiteral("0\nENDSEC\n0\nEOF\n");
    // ASCII content gives the same bytes in UTF-8 and in the ANSI code pages. Text beyond ASCII
    // would be written as UTF-8 whatever the header says, so the code page test puts its bytes
    // together itself.
    return s.toUtf8();
}

// $INSUNITS holds the drawing's unit as a number under group code 70: 1 is inches, 2 feet, 4
// millimetres, 5 centimetres and 6 metres.
QString units(int code) { return QStringLiteral("9\n$INSUNITS\n70\n%1\n").arg(code); }

// Seventeen significant digits bring a double back exactly, while whole numbers stay short: 0 is
// written as "0". Tests that swap one group with replace() rely on that short form.
QString dxfLine(double x1, double y1, double x2, double y2, const QString& layer = QStringLiteral("0"))
{
    return QStringLiteral("0\nLINE\n8\n%1\n10\n%2\n20\n%3\n30\n0\n11\n%4\n21\n%5\n31\n0\n")
        .arg(layer)
        .arg(x1, 0, 'g', 17)
        .arg(y1, 0, 'g', 17)
        .arg(x2, 0, 'g', 17)
        .arg(y2, 0, 'g', 17);
}

// A closed square polyline of side s from (x, y).
QString dxfSquare(double x, double y, double s, const QString& layer = QStringLiteral("0"))
{
    // arg() fills every place of the lowest marker, so one value serves two corners: %2 and %4 are
    // the left and right x, %3 and %5 the lower and upper y. The corners run counter-clockwise
    // from (x, y). Flag 70 = 1 closes the figure, so the first vertex isn't repeated.
    return QStringLiteral("0\nLWPOLYLINE\n8\n%1\n90\n4\n70\n1\n10\n%2\n20\n%3\n10\n%4\n20\n%3\n10\n%4\n20\n%5\n10\n%2\n"
                          "20\n%5\n")
        .arg(layer)
        .arg(x, 0, 'g', 17)
        .arg(y, 0, 'g', 17)
        .arg(x + s, 0, 'g', 17)
        .arg(y + s, 0, 'g', 17);
}

// An empty plan for one import, with the three things PlaceDxf works on. At 38 pixels a metre its
// 800 pixels hold 800 / 38 = 21.05 m, the size the refusal of a larger drawing quotes.
struct ImportPlan {
    Bitmap bitmap{800, 800, 7};
    O_Scale scale{96};
    OL_DrawItemList list;
};

TEST(DxfImportTest, TheSameSquareInMillimetresMetresAndFeetHasOnePlanSize)
{
    // A 5 m square at 1 : 100 with 38 pixels per cm: 190 pixels a side.
    struct Case {
        int insUnits;
        double side;
    };
    // Each side is 5 m in its own unit: 5000 mm, 5 m, 500 cm, about 16.404 feet and about 196.85
    // inches. The expected pixels can therefore be the same for all.
    for (const Case c : {Case{4, 5000}, Case{6, 5}, Case{5, 500}, Case{2, 5 / 0.3048}, Case{1, 5 / 0.0254}}) {
        SCOPED_TRACE(c.insUnits);
        const DxfScan scan = ScanDxf(dxfFile(units(c.insUnits), dxfSquare(100, 200, c.side)));
        ASSERT_TRUE(scan) << scan.message.toStdString();
        EXPECT_FALSE(scan.unitsNeeded());
        // The scan reports extents in the units of the file. The conversion to metres and pixels
        // comes only with placing.
        EXPECT_NEAR(scan.extents.width(), c.side, 1e-9);
        ImportPlan plan;
        DxfPlacement where;
        where.at = QPointF(10, 20);
        const DxfPlaceResult placed = PlaceDxf(scan, where, plan.list, plan.scale, plan.bitmap);
        ASSERT_TRUE(placed) << placed.message.toStdString();
        EXPECT_NEAR(placed.sizeOnPlan.width(), 190, 1e-6);
        // A list without the object would make the index Count() - 1 below negative, so the test
        // stops here if nothing was added.
        ASSERT_EQ(placed.added, 1);
        const auto* r = dynamic_cast<const OL_Rectangle*>(plan.list.Item(plan.list.Count() - 1));
        ASSERT_NE(r, nullptr);
        // The extents' top-left corner lands on where.at, so the file's own offset of (100, 200)
        // disappears. The far corner follows from the size: 10 + 190 = 200 and 20 + 190 = 210.
        EXPECT_EQ(r->X1, 10);
        EXPECT_EQ(r->Y1, 20);
        EXPECT_EQ(r->X2, 200);
        EXPECT_EQ(r->Y2, 210);
        EXPECT_EQ(r->Filled, 0);
    }
}

TEST(DxfImportTest, AFileWithoutUnitsNeedsThemGiven)
{
    // An empty header has no $INSUNITS. The scan still succeeds, as units matter only once the
    // drawing is given a size on the plan.
    const DxfScan scan = ScanDxf(dxfFile({}, dxfLine(0, 0, 10, 0)));
    ASSERT_TRUE(scan) << scan.message.toStdString();
    EXPECT_TRUE(scan.unitsNeeded());
    ImportPlan plan;
    const DxfPlaceResult refused = PlaceDxf(scan, DxfPlacement{}, plan.list, plan.scale, plan.bitmap);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("units"))) << refused.message.toStdString();
    // A refused placement must leave the list as it was, with no objects half added.
    EXPECT_EQ(plan.list.Count(), 0);

    // The same scan is placed again, this time with units. A refusal doesn't use it up, so the
    // units can be asked for without reading the file again.
    DxfPlacement inMetres;
    inMetres.units = DxfUnits::Metres;
    inMetres.at = QPointF(0, 100);
    const DxfPlaceResult placed = PlaceDxf(scan, inMetres, plan.list, plan.scale, plan.bitmap);
    ASSERT_TRUE(placed) << placed.message.toStdString();
    const auto* l = dynamic_cast<const OL_Line*>(plan.list.Item(plan.list.Count() - 1));
    ASSERT_NE(l, nullptr);
    // 10 units read as metres are 10 x 38 = 380 pixels. The line is level, so its extents have no
    // height and its y is exactly that of the placement.
    EXPECT_EQ(l->X2 - l->X1, 380);
    EXPECT_EQ(l->Y1, 100);
}

// The objects placed from a file in metres with its extents' top-left
// corner at the plan's: 38 pixels a metre at 1 : 100.
struct Placed {
    // The list owns the objects and all() hands out plain pointers into it, so a Placed must
    // outlive whatever a test took from it.
    ImportPlan plan;
    DxfScan scan;
    DxfPlaceResult result;
    // Collects the objects of class T in list order. The cast also accepts classes derived from T,
    // and a class that wasn't imported gives an empty vector, so tests check the size before they
    // index.
    template <typename T>
    std::vector<const T*> all() const
    {
        std::vector<const T*> out;
        for (int i = 0; i < plan.list.Count(); ++i)
            if (const auto* t = dynamic_cast<const T*>(plan.list.Item(i)))
                out.push_back(t);
        return out;
    }
};

// Scans and places in one step for files that must succeed. Failures are reported with EXPECT
// because the ASSERT macros return without a value and can't stand in a function that returns one.
// The caller still gets an object, perhaps with an empty list.
std::unique_ptr<Placed> place(const QByteArray& file, QPointF at = QPointF(0, 0))
{
    auto p = std::make_unique<Placed>();
    p->scan = ScanDxf(file);
    EXPECT_TRUE(p->scan) << p->scan.message.toStdString();
    DxfPlacement where;
    where.at = at;
    p->result = PlaceDxf(p->scan, where, p->plan.list, p->plan.scale, p->plan.bitmap);
    EXPECT_TRUE(p->result) << p->result.message.toStdString();
    return p;
}

TEST(DxfImportTest, EachEntityBecomesTheNearestObject)
{
    // Each alone in a file in metres, placed with its extents' corner at
    // the plan's: 38 pixels a metre.
    const QString circle = QStringLiteral("0\nCIRCLE\n8\n0\n10\n5\n20\n5\n40\n2\n");
    // The circle reaches from 3 to 7 both ways, so its centre lies 2 m from the left and top of
    // the extents: 2 x 38 = 76 pixels, the same as its radius.
    const auto c = place(dxfFile(units(6), circle));
    ASSERT_EQ(c->all<OL_Circle>().size(), 1u);
    EXPECT_EQ(c->all<OL_Circle>()[0]->CentreX, 76);
    EXPECT_EQ(c->all<OL_Circle>()[0]->Radius(), 76);
    EXPECT_EQ(c->all<OL_Circle>()[0]->ShowCentre, 0);

    // A quarter from east to north, counter-clockwise as the file's arcs run.
    const QString arc = QStringLiteral("0\nARC\n8\n0\n10\n5\n20\n5\n40\n2\n50\n0\n51\n90\n0\nPOINT\n8\n0\n10\n3\n20\n3\n");
    // The quarter alone would cover only x and y from 5 to 7 and put its centre on the left edge.
    // The point at (3, 3) widens the extents to 3..7, which moves the centre 2 m, or 76 pixels, in
    // from the left.
    const auto a = place(dxfFile(units(6), arc));
    ASSERT_EQ(a->all<OL_Arc>().size(), 1u);
    const OL_Arc& q = *a->all<OL_Arc>()[0];
    EXPECT_EQ(q.CentreX, 76);
    EXPECT_EQ(q.CentreY, 76);
    EXPECT_EQ(q.Direction, 1);
    EXPECT_EQ(q.Radius(), 76);
    // The first end lies east of the centre. The second lies north of it, which is a smaller y on
    // the plan, because the file's y runs up and the plan's runs down.
    EXPECT_GT(q.FirstX, q.CentreX);
    EXPECT_LT(q.SecondY, q.CentreY);
    // The point: a small filled circle.
    ASSERT_EQ(a->all<OL_Circle>().size(), 1u);
    EXPECT_EQ(a->all<OL_Circle>()[0]->Filled, 1);

    const QString upright = QStringLiteral("0\nELLIPSE\n8\n0\n10\n5\n20\n5\n11\n2\n21\n0\n40\n0.5\n41\n0\n42\n6.283185307179586\n");
    // The long half axis is (2, 0) and the ratio 0.5, so the figure is 4 m by 2 m, or 152 by 76
    // pixels. The parameters 0 to 2 pi make it a whole ellipse, not an arc of one.
    const auto e = place(dxfFile(units(6), upright));
    ASSERT_EQ(e->all<OL_Elipse>().size(), 1u);
    // The box holds one pixel more than the figure: the canvas's ellipse
    // runs through the centres of the box's outer pixels.
    EXPECT_EQ(e->all<OL_Elipse>()[0]->X2 - e->all<OL_Elipse>()[0]->X1, 153);
    EXPECT_EQ(e->all<OL_Elipse>()[0]->Y2 - e->all<OL_Elipse>()[0]->Y1, 77);
    const QString turned = QStringLiteral("0\nELLIPSE\n8\n0\n10\n5\n20\n5\n11\n2\n21\n1\n40\n0.5\n41\n0\n42\n6.283185307179586\n");
    // With its long axis along (2, 1) the ellipse no longer fits a box with upright sides, which
    // is all OL_Elipse has here. It comes in as a closed outline instead.
    EXPECT_EQ(place(dxfFile(units(6), turned))->all<OL_ClosedFreeHand>().size(), 1u);

    // A cubic of four control points is one Bezier piece: the program's curve.
    const QString bezier = QStringLiteral("0\nSPLINE\n8\n0\n70\n8\n71\n3\n72\n8\n73\n4\n40\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n"
                                          "40\n1\n40\n1\n10\n0\n20\n0\n10\n1\n20\n2\n10\n3\n20\n2\n10\n4\n20\n0\n");
    const auto b = place(dxfFile(units(6), bezier));
    // The knots 0 0 0 0 1 1 1 1 leave a single span, so the four control points can be taken over
    // as they are. The last, at x = 4, lands on 4 x 38 = 152.
    ASSERT_EQ(b->all<OL_Curve>().size(), 1u);
    EXPECT_EQ(b->all<OL_Curve>()[0]->UsedPoints(), 4);
    EXPECT_EQ(b->all<OL_Curve>()[0]->ControlX[3], 152);
    // A quadratic of five: a stroke along the curve, ending on its last point.
    const QString quadratic = QStringLiteral("0\nSPLINE\n8\n0\n70\n8\n71\n2\n72\n8\n73\n5\n40\n0\n40\n0\n40\n0\n40\n1\n40\n2\n"
                                             "40\n3\n40\n3\n40\n3\n10\n0\n20\n0\n10\n1\n20\n2\n10\n2\n20\n0\n10\n3\n20\n2\n10\n4\n20\n0\n");
    // Five points of degree 2 need 5 + 2 + 1 = 8 knots, and 0 0 0 1 2 3 3 3 makes three spans. One
    // piece of four control points can't hold that.
    const auto s2 = place(dxfFile(units(6), quadratic));
    ASSERT_EQ(s2->all<OL_FreeHand>().size(), 1u);
    const OL_FreeHand& stroke = *s2->all<OL_FreeHand>()[0];
    // More than 20 points shows that the stroke follows the curve itself and doesn't merely join
    // the five control points.
    EXPECT_GT(stroke.PointCount, 20);
    EXPECT_EQ(stroke.PointsX[size_t(stroke.PointCount - 1)], 152);
}

TEST(DxfImportTest, ColoursComeFromTheEntityItsLayerOrItsBlockInsert)
{
    // Layer Walls has colour 1, red. Layer 0 isn't in the table at all, and entities on it must
    // still import.
    const QString tables = QStringLiteral("0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\nWalls\n70\n0\n62\n1\n6\nCONTINUOUS\n0\nENDTAB\n");
    // In the block: one line by block, one by layer on layer 0 (which takes
    // the insert's layer).
    const QString blocks = QStringLiteral("0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n") +
                           dxfLine(0, 1, 1, 1).replace(QStringLiteral("8\n0\n"), QStringLiteral("8\n0\n62\n0\n")) +
                           dxfLine(0, 2, 1, 2) + QStringLiteral("0\nENDBLK\n");
    // Each replace() slips a colour in behind the layer pair: 62 gives an indexed colour, 420 a
    // true colour as one number. 1193046 is 0x123456, that is red 0x12, green 0x34 and blue 0x56.
    const QString entities =
        dxfLine(0, 0, 1, 0, QStringLiteral("Walls")) +                                          // by layer: red
        dxfLine(0, 3, 1, 3).replace(QStringLiteral("8\n0\n"), QStringLiteral("8\n0\n62\n3\n")) +   // green
        dxfLine(0, 4, 1, 4).replace(QStringLiteral("8\n0\n"), QStringLiteral("8\n0\n420\n1193046\n")) +  // 0x123456
        dxfLine(0, 5, 1, 5).replace(QStringLiteral("8\n0\n"), QStringLiteral("8\n0\n62\n7\n")) +   // white: black
        QStringLiteral("0\nINSERT\n8\nWalls\n62\n5\n2\nB\n10\n2\n20\n0\n");                 // blue, on Walls
    // The insert itself carries colour 5 and layer Walls, which differ, so the two lines in its
    // block show which of the two each of them takes.
    const auto p = place(dxfFile(units(6), entities, blocks, tables));
    const auto lines = p->all<OL_Line>();
    ASSERT_EQ(lines.size(), 6u);
    // Colours are 0x00BBGGRR; in the file's order, the block's lines last.
    EXPECT_EQ(lines[0]->LinePen.colour, 0x0000FFu);
    EXPECT_EQ(lines[1]->LinePen.colour, 0x00FF00u);
    // The file stores red in the high byte and the plan in the low one, so 0x123456 turns round
    // into 0x563412.
    EXPECT_EQ(lines[2]->LinePen.colour, 0x563412u);
    EXPECT_EQ(lines[3]->LinePen.colour, 0x000000u);
    EXPECT_EQ(lines[4]->LinePen.colour, 0xFF0000u);  // by block: the insert's blue
    EXPECT_EQ(lines[5]->LinePen.colour, 0x0000FFu);  // by layer on the insert's layer Walls
    // GroupNo counts from 1 while Groups() is indexed from 0, hence the minus one.
    EXPECT_EQ(p->plan.list.Groups()[size_t(lines[5]->GroupNo - 1)].Name, QStringLiteral("Walls"));
}

TEST(DxfImportTest, BulgesAreArcsOfTheirPolyline)
{
    // A half circle below the chord from (0, 0) to (10, 0) (bulge 1 turns
    // counter-clockwise), then a straight side up and a quarter bulge back.
    const QString poly = QStringLiteral("0\nLWPOLYLINE\n8\n0\n90\n3\n70\n0\n10\n0\n20\n0\n42\n1\n10\n10\n20\n0\n42\n0\n"
                                        "10\n10\n20\n5\n");
    // A bulge is the tangent of a quarter of the arc's angle, so 1 stands for 180 degrees. It
    // belongs to the vertex it follows and bends the segment that starts there. The vertex with
    // bulge 0 starts a straight side.
    const auto p = place(dxfFile(units(6), poly));
    const auto strokes = p->all<OL_FreeHand>();
    ASSERT_EQ(strokes.size(), 1u);
    const OL_FreeHand& s = *strokes[0];
    // The extents run from y = -5 (the arc's bottom) to 5: the chord lies
    // 5 m = 190 pixels below the top, the centre of the arc on it.
    const double cx = 5 * 38, cy = 5 * 38;
    int onArc = 0;
    // Plan y grows downwards, so the lowest point is the one with the largest y.
    double lowest = 0;
    for (int i = 0; i < s.PointCount; ++i) {
        // The stroke stores whole pixels. Half a pixel is added to measure from the pixel's
        // centre.
        const double x = s.PointsX[size_t(i)] + 0.5, y = s.PointsY[size_t(i)] + 0.5;
        // Points at or below the chord must lie on the arc. The straight side goes up from the
        // chord and is left out, apart from its first pixel, where the distance still fits the
        // tolerance.
        if (y >= cy - 1) {
            EXPECT_NEAR(std::hypot(x - cx, y - cy), 190, 1.0) << i;
            ++onArc;
        }
        lowest = std::max(lowest, y);
    }
    // Without a minimum the loop would also pass for a stroke that cuts straight across from end
    // to end.
    EXPECT_GT(onArc, 16);
    EXPECT_NEAR(lowest, cy + 190, 1.0);
    // The last vertex, straight up the side.
    EXPECT_EQ(s.PointsX[size_t(s.PointCount - 1)], 380);
    // The last vertex (10, 5) is the top right of the extents: 10 x 38 = 380 across and 0 down.
    EXPECT_EQ(s.PointsY[size_t(s.PointCount - 1)], 0);
}

TEST(DxfImportTest, NestedBlockInsertsAreExplodedWithTheirTurnsAndScales)
{
    // TREE: a unit line from its base point (1, 0). GROVE: TREE at (2, 0),
    // turned 90 degrees and doubled. The drawing: GROVE at (10, 10) turned
    // 90 degrees, on layer Trees, and a point at the origin.
    const QString blocks = QStringLiteral(
        "0\nBLOCK\n8\n0\n2\nTREE\n70\n0\n10\n1\n20\n0\n0\nLINE\n8\n0\n10\n1\n20\n0\n11\n2\n21\n0\n0\nENDBLK\n"
        "0\nBLOCK\n8\n0\n2\nGROVE\n70\n0\n10\n0\n20\n0\n0\nINSERT\n8\n0\n2\nTREE\n10\n2\n20\n0\n41\n2\n42\n2\n"
        "50\n90\n0\nENDBLK\n");
    const QString entities = QStringLiteral("0\nINSERT\n8\nTrees\n2\nGROVE\n10\n10\n20\n10\n50\n90\n0\nPOINT\n8\n0\n10\n0\n20\n0\n");
    // The inner insert works in this order: taking off the base point (1, 0) leaves (0, 0) to (1,
    // 0), doubling gives (0, 0) to (2, 0), the turn (0, 0) to (0, 2), and the move by (2, 0) the
    // line in GROVE.
    const auto p = place(dxfFile(units(6), entities, blocks));
    const auto lines = p->all<OL_Line>();
    ASSERT_EQ(lines.size(), 1u);
    // In GROVE the line runs from (2, 0) to (2, 2); turned about (10, 10)
    // it runs from (10, 12) to (8, 12), the top of the extents.
    EXPECT_EQ(lines[0]->X1, 380);
    EXPECT_EQ(lines[0]->Y1, 0);
    EXPECT_EQ(lines[0]->X2, 304);
    EXPECT_EQ(lines[0]->Y2, 0);
    // The line and the inner insert are both on layer 0, which takes the layer of the insert
    // around it. The name therefore comes from the outermost insert, through two levels.
    EXPECT_EQ(p->plan.list.Groups()[size_t(lines[0]->GroupNo - 1)].Name, QStringLiteral("Trees"));
    EXPECT_TRUE(p->result.groupsCreated.contains(QStringLiteral("Trees")));
}

TEST(DxfImportTest, BlocksThatInsertThemselvesOrNestTooDeepAreListed)
{
    QString blocks = QStringLiteral("0\nBLOCK\n8\n0\n2\nLOOP\n70\n0\n10\n0\n20\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n"
                                    "0\nINSERT\n8\n0\n2\nLOOP\n10\n1\n20\n1\n0\nENDBLK\n");
    // A chain of 20 blocks, each inserting the next.
    for (int i = 0; i < 20; ++i)
        blocks += QStringLiteral("0\nBLOCK\n8\n0\n2\nB%1\n70\n0\n10\n0\n20\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n"
                                 "0\nINSERT\n8\n0\n2\nB%2\n10\n0\n20\n0\n0\nENDBLK\n")
                      .arg(i)
                      .arg(i + 1);
    // Three inserts, one for each fault: a block that contains itself, a chain that is too deep,
    // and a name with no block. The chain starts at y = 5, apart from the loop.
    const QString entities = QStringLiteral("0\nINSERT\n8\n0\n2\nLOOP\n10\n0\n20\n0\n0\nINSERT\n8\n0\n2\nB0\n10\n0\n20\n5\n"
                                            "0\nINSERT\n8\n0\n2\nNONE\n10\n0\n20\n0\n");
    // These faults cost only the parts concerned. The import as a whole must succeed, which
    // place() checks, and name what it left out.
    const auto p = place(dxfFile(units(6), entities, blocks));
    // The loop's line once; the chain's lines as deep as blocks may nest.
    EXPECT_EQ(p->all<OL_Line>().size(), 1u + 16u);
    EXPECT_TRUE(p->result.notPlaced.contains(QStringLiteral("1 blocks that insert themselves")))
        << p->result.notPlaced.toStdString();
    EXPECT_TRUE(p->result.notPlaced.contains(QStringLiteral("blocks nested more than 16 deep")))
        << p->result.notPlaced.toStdString();
    // This note has to come from NONE. The chain would also end in an undefined block, B20, but it
    // is cut off before it gets there.
    EXPECT_TRUE(p->result.notPlaced.contains(QStringLiteral("inserts of blocks the file does not define")));
}

// The value is added after arg() has run, so percent signs in it are not taken for markers.
QString dxfText(const QString& value, double y) { return QStringLiteral("0\nTEXT\n8\n0\n10\n0\n20\n%1\n40\n0.5\n1\n").arg(y) + value + QStringLiteral("\n"); }

TEST(DxfImportTest, TextsAreReadInTheFilesCodePage)
{
    struct Case {
        const char* name;
        QByteArray header;
        // Kept as bytes, not as a QString, since the case is about how the import turns these
        // bytes into characters.
        QByteArray text;  // the bytes of the file
        QString expected;
    };
    // Built from code points, so the expected text doesn't depend on the encoding of this source:
    // 0xF6, 0xDF and 0xB2 are o umlaut, sharp s and superscript two.
    const QString grosse = QStringLiteral("Gr") + QChar(0xF6) + QChar(0xDF) + QStringLiteral("e 3 m") + QChar(0xB2);
    // The literals are split after \xdf because the e that follows is itself a hex digit and would
    // be read as part of the escape.
    const Case cases[] = {
        {"Windows-1252 by its header", "9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_1252\n", "Gr\xf6\xdf" "e 3 m\xb2", grosse},
        {"no code page named: Windows-1252", "9\n$ACADVER\n1\nAC1009\n", "Gr\xf6\xdf" "e 3 m\xb2", grosse},
        {"UTF-8 from AutoCAD 2007 on", "9\n$ACADVER\n1\nAC1021\n", grosse.toUtf8(), grosse},
        {"escapes", "9\n$ACADVER\n1\nAC1015\n", "Gr\\U+00F6\\U+00DFe 3 m\\U+00B2", grosse},
        {"Cyrillic by its header", "9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_1251\n", "\xcf\xf0\xe8\xe2\xe5\xf2",
         QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442")},
        {"codes of single-line texts", "9\n$ACADVER\n1\nAC1015\n", "45%%d %%p0.5 %%c20 100%%%", QStringLiteral("45\u00b0 \u00b10.5 \u230020 100%")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Joined as bytes from end to end. Passing the text through dxfFile() would encode it as
        // UTF-8 and spoil the ANSI cases.
        QByteArray file = "0\nSECTION\n2\nHEADER\n" + c.header + units(6).toLatin1() +
                          "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n0.5\n1\n" + c.text +
                          "\n0\nENDSEC\n0\nEOF\n";
        const auto p = place(file);
        const auto texts = p->all<OL_Alpha>();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->Text, c.expected) << texts[0]->Text.toStdString();
    }
}

TEST(DxfImportTest, TextsOfSeveralLinesAreOneTextALine)
{
    // A long MTEXT comes in pieces: group 3 holds the earlier part and group 1 the last. They must
    // be joined before the codes are read. \P then breaks the line, \f and \H leave no text
    // behind, \S1/2; becomes 1/2 and \~ a space.
    const QString mtext = QStringLiteral("0\nMTEXT\n8\nNotes\n10\n1\n20\n8\n40\n0.5\n71\n1\n3\n{\\fArial|b1;Lavender} \\Pborder\n"
                                         "1\n\\P\\H0.7x;7 \\S1/2; m\\~long\n");
    const auto p = place(dxfFile(units(6), mtext + dxfText(QStringLiteral("x"), 0)));
    const auto texts = p->all<OL_Alpha>();
    // Three lines of the MTEXT and the single text x, which stands at the bottom of the drawing.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0]->Text, QStringLiteral("Lavender "));
    EXPECT_EQ(texts[1]->Text, QStringLiteral("border"));
    EXPECT_EQ(texts[2]->Text, QStringLiteral("7 1/2 m long"));
    // One under the other, the first at the top of the drawing; half a
    // metre high: 19 pixels, the font's height 27.
    EXPECT_LT(texts[0]->TextTop, texts[1]->TextTop);
    EXPECT_LT(texts[1]->TextTop, texts[2]->TextTop);
    EXPECT_EQ(texts[0]->TextFont.pixelSize(), 27);
}

TEST(DxfImportTest, DamagedOrHostileFilesAreRefusedWithTheirReason)
{
    struct Case {
        const char* name;
        // Each file goes to ScanDxf as it stands. The text in says is only a part of the expected
        // message, so the rest of the wording may change.
        QByteArray file;
        const char* says;
    };
    const QString longLine(2000, QLatin1Char('x'));
    // The binary case gives its length of 22 because its last byte is zero, where a plain literal
    // would end. 4294967296 is 2 to the power 32, which would turn into the valid code 0 if cut to
    // 32 bits. The large count is followed by a single vertex, so the number alone must lead to
    // the refusal.
    const Case cases[] = {
        {"empty", QByteArray("  \n"), "empty"},
        {"binary", QByteArray("AutoCAD Binary DXF\r\n\x1a\x00", 22), "binary"},
        {"not a group code", QByteArray("0\nSECTION\nLINE\n0\n"), "group code"},
        {"a group code beyond DXF's", QByteArray("0\nSECTION\n4294967296\nx\n"), "not a group code"},
        {"a line too long", dxfFile(units(6), dxfText(longLine, 0)), "longer than"},
        {"a million vertices", dxfFile(units(6), QStringLiteral("0\nLWPOLYLINE\n8\n0\n90\n1000000\n10\n0\n20\n0\n")), "count of 1000000"},
        {"a negative count", dxfFile(units(6), QStringLiteral("0\nSPLINE\n8\n0\n73\n-4\n")), "count of -4"},
        {"a bulge of a polyline of no vertices", dxfFile(units(6), QStringLiteral("0\nLWPOLYLINE\n8\n0\n90\n0\n10\n0\n20\n0\n42\n1\n")), "bulge"},
        {"a bulge before its vertex", dxfFile(units(6), QStringLiteral("0\nLWPOLYLINE\n8\n0\n90\n2\n42\n1\n10\n0\n20\n0\n")), "bulge"},
        {"not a drawing", QByteArray("999\nhello\n"), "not a DXF"},
        {"a coordinate not a number", dxfFile(units(6), dxfLine(0, 0, 1, 0).replace(QStringLiteral("10\n0\n"), QStringLiteral("10\nnan\n"))), "not a number"},
        {"an infinite coordinate", dxfFile(units(6), dxfLine(0, 0, 1, 0).replace(QStringLiteral("21\n0\n"), QStringLiteral("21\n-inf\n"))), "not a number"},
        {"a coordinate of letters", dxfFile(units(6), dxfLine(0, 0, 1, 0).replace(QStringLiteral("11\n1\n"), QStringLiteral("11\nabc\n"))), "not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DxfScan scan = ScanDxf(c.file);
        EXPECT_FALSE(scan);
        EXPECT_TRUE(scan.message.contains(QLatin1String(c.says))) << scan.message.toStdString();
        ImportPlan plan;
        // PlaceDxf must also turn down a scan that failed, for a caller that did not look at the
        // result first.
        EXPECT_FALSE(PlaceDxf(scan, DxfPlacement{}, plan.list, plan.scale, plan.bitmap));
    }
    // A file that can't be opened gives a failed scan like any other, so callers have one kind of
    // failure to handle.
    EXPECT_FALSE(ScanDxfFile(QStringLiteral("/nonexistent/site.dxf")));
}

TEST(DxfImportTest, BlocksInsertingEachOtherTenThousandTimesAreRefused)
{
    // Each block holds ten thousand copies of the next: 10^12 lines.
    QString blocks;
    // Groups 70 and 71 make each insert an array of 100 columns by 100 rows, and 44 and 45 set
    // them 1 apart. Three such levels give 10000 x 10000 x 10000 copies. Three levels are well
    // within the nesting limit of 16, so only the number of objects can stop this file.
    for (int i = 0; i < 3; ++i)
        blocks += QStringLiteral("0\nBLOCK\n8\n0\n2\nB%1\n70\n0\n10\n0\n20\n0\n0\nINSERT\n8\n0\n2\nB%2\n10\n0\n20\n0\n"
                                 "70\n100\n71\n100\n44\n1\n45\n1\n0\nENDBLK\n")
                      .arg(i)
                      .arg(i + 1);
    blocks += QStringLiteral("0\nBLOCK\n8\n0\n2\nB3\n70\n0\n10\n0\n20\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n0\nENDBLK\n");
    const DxfScan scan = ScanDxf(dxfFile(units(6), QStringLiteral("0\nINSERT\n8\n0\n2\nB0\n10\n0\n20\n0\n"), blocks));
    // The refusal must come from the scan already, and before the copies are made one by one, or
    // the test would not end in any useful time.
    EXPECT_FALSE(scan);
    EXPECT_TRUE(scan.message.contains(QStringLiteral("more than"))) << scan.message.toStdString();
}

TEST(DxfImportTest, PlacementsThePlanCannotTakeAreRefusedWithTheSize)
{
    ImportPlan plan;
    // 30 m across at 1 : 100 is 1140 pixels: more than the 800 of the plan.
    const DxfScan big = ScanDxf(dxfFile(units(6), dxfSquare(0, 0, 30)));
    ASSERT_TRUE(big);
    // The same plan serves all placements of this test, so anything a refused one left behind
    // would show in the counts below.
    const DxfPlaceResult refused = PlaceDxf(big, DxfPlacement{}, plan.list, plan.scale, plan.bitmap);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("30.00 x 30.00 m"))) << refused.message.toStdString();
    EXPECT_TRUE(refused.message.contains(QStringLiteral("21.05 m"))) << refused.message.toStdString();
    EXPECT_EQ(plan.list.Count(), 0);
    // The one group is the one an empty list starts with. A refusal must not leave the file's
    // layers behind as new groups.
    EXPECT_EQ(plan.list.Groups().size(), 1u);

    DxfPlacement fit;
    fit.scaleToFit = true;
    const DxfPlaceResult fitted = PlaceDxf(big, fit, plan.list, plan.scale, plan.bitmap);
    ASSERT_TRUE(fitted) << fitted.message.toStdString();
    // 1140 pixels must shrink to at most 800, so the factor can't be above 800 / 1140, about 0.70.
    EXPECT_LT(fitted.fitFactor, 1.0);
    EXPECT_LE(fitted.sizeOnPlan.width(), 800);

    // A drawing of one point has nothing to enlarge.
    const DxfScan point = ScanDxf(dxfFile(units(6), QStringLiteral("0\nPOINT\n8\n0\n10\n3\n20\n4\n")));
    // The extents of a point have no width and no height, so a factor worked out from plan size
    // over drawing size would divide by zero. Placing must still succeed.
    EXPECT_TRUE(PlaceDxf(point, fit, plan.list, plan.scale, plan.bitmap));

    // Small enough, but placed so that it would reach past the edge.
    const DxfScan small = ScanDxf(dxfFile(units(6), dxfSquare(0, 0, 5)));
    // 5 m are 190 pixels, and 700 + 190 = 890 is beyond the width of 800. The position counts as
    // well as the size.
    DxfPlacement offEdge;
    offEdge.at = QPointF(700, 10);
    EXPECT_FALSE(PlaceDxf(small, offEdge, plan.list, plan.scale, plan.bitmap));
    // The layer list limits what is placed. A name that the file doesn't have is refused by name,
    // where placing nothing without a word would hide a slip.
    DxfPlacement noLayer;
    noLayer.layers = QStringList{QStringLiteral("Roads")};
    const DxfPlaceResult unknown = PlaceDxf(small, noLayer, plan.list, plan.scale, plan.bitmap);
    EXPECT_FALSE(unknown);
    EXPECT_TRUE(unknown.message.contains(QStringLiteral("Roads")));
}

TEST(DxfImportTest, WhatThePlanCannotHoldIsListedInOneMessage)
{
    // One line that can be placed among four entities that can't. The hatch has two outlines, a
    // square from 0 to 4 and inside it one from 1 to 2, which makes the inner one a hole.
    const QString entities =
        dxfLine(0, 0, 1, 0) +
        QStringLiteral("0\nDIMENSION\n8\n0\n70\n0\n0\n3DFACE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n1\n12\n1\n22\n1\n32\n1\n"
                       "13\n0\n23\n1\n33\n0\n0\nMLINE\n8\n0\n"
                       "0\nHATCH\n8\n0\n2\nSOLID\n70\n1\n91\n2\n92\n2\n72\n0\n73\n1\n93\n4\n10\n0\n20\n0\n10\n4\n20\n0\n10\n4\n20\n4\n"
                       "10\n0\n20\n4\n97\n0\n92\n2\n72\n0\n73\n1\n93\n4\n10\n1\n20\n1\n10\n2\n20\n1\n10\n2\n20\n2\n10\n1\n20\n2\n"
                       "97\n0\n75\n0\n76\n1\n98\n0\n");
    const auto p = place(dxfFile(units(6), entities));
    EXPECT_EQ(p->all<OL_Line>().size(), 1u);
    const QString& note = p->result.notPlaced;
    for (const char* what : {"1 dimensions", "1 3D faces", "1 entities of the kind MLINE", "1 hatches with holes"})
        EXPECT_TRUE(note.contains(QLatin1String(what))) << what << " in " << note.toStdString();
    // The lead-in may come up only once: the kinds are gathered into one message and not reported
    // one by one.
    EXPECT_EQ(note.count(QStringLiteral("Not all")), 1);
}

} // namespace
