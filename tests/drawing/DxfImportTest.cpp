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

namespace {

// A DXF file from its header variables and entities, written as group
// code and value lines.
QByteArray dxfFile(const QString& header, const QString& entities, const QString& blocks = {},
                   const QString& tables = {})
{
    QString s = QStringLiteral("0\nSECTION\n2\nHEADER\n") + header + QStringLiteral("0\nENDSEC\n");
    if (!tables.isEmpty())
        s += QStringLiteral("0\nSECTION\n2\nTABLES\n") + tables + QStringLiteral("0\nENDSEC\n");
    if (!blocks.isEmpty())
        s += QStringLiteral("0\nSECTION\n2\nBLOCKS\n") + blocks + QStringLiteral("0\nENDSEC\n");
    s += QStringLiteral("0\nSECTION\n2\nENTITIES\n") + entities + QStringLiteral("0\nENDSEC\n0\nEOF\n");
    return s.toUtf8();
}

QString units(int code) { return QStringLiteral("9\n$INSUNITS\n70\n%1\n").arg(code); }

QString line(double x1, double y1, double x2, double y2, const QString& layer = QStringLiteral("0"))
{
    return QStringLiteral("0\nLINE\n8\n%1\n10\n%2\n20\n%3\n30\n0\n11\n%4\n21\n%5\n31\n0\n")
        .arg(layer)
        .arg(x1, 0, 'g', 17)
        .arg(y1, 0, 'g', 17)
        .arg(x2, 0, 'g', 17)
        .arg(y2, 0, 'g', 17);
}

// A closed square polyline of side s from (x, y).
QString square(double x, double y, double s, const QString& layer = QStringLiteral("0"))
{
    return QStringLiteral("0\nLWPOLYLINE\n8\n%1\n90\n4\n70\n1\n10\n%2\n20\n%3\n10\n%4\n20\n%3\n10\n%4\n20\n%5\n10\n%2\n"
                          "20\n%5\n")
        .arg(layer)
        .arg(x, 0, 'g', 17)
        .arg(y, 0, 'g', 17)
        .arg(x + s, 0, 'g', 17)
        .arg(y + s, 0, 'g', 17);
}

struct Plan {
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
    for (const Case c : {Case{4, 5000}, Case{6, 5}, Case{5, 500}, Case{2, 5 / 0.3048}, Case{1, 5 / 0.0254}}) {
        SCOPED_TRACE(c.insUnits);
        const DxfScan scan = ScanDxf(dxfFile(units(c.insUnits), square(100, 200, c.side)));
        ASSERT_TRUE(scan) << scan.message.toStdString();
        EXPECT_FALSE(scan.unitsNeeded());
        EXPECT_NEAR(scan.extents.width(), c.side, 1e-9);
        Plan plan;
        DxfPlacement where;
        where.at = QPointF(10, 20);
        const DxfPlaceResult placed = PlaceDxf(scan, where, plan.list, plan.scale, plan.bitmap);
        ASSERT_TRUE(placed) << placed.message.toStdString();
        EXPECT_NEAR(placed.sizeOnPlan.width(), 190, 1e-6);
        ASSERT_EQ(placed.added, 1);
        const auto* r = dynamic_cast<const OL_Rectangle*>(plan.list.Item(plan.list.Count() - 1));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->X1, 10);
        EXPECT_EQ(r->Y1, 20);
        EXPECT_EQ(r->X2, 200);
        EXPECT_EQ(r->Y2, 210);
        EXPECT_EQ(r->Filled, 0);
    }
}

TEST(DxfImportTest, AFileWithoutUnitsNeedsThemGiven)
{
    const DxfScan scan = ScanDxf(dxfFile({}, line(0, 0, 10, 0)));
    ASSERT_TRUE(scan) << scan.message.toStdString();
    EXPECT_TRUE(scan.unitsNeeded());
    Plan plan;
    const DxfPlaceResult refused = PlaceDxf(scan, DxfPlacement{}, plan.list, plan.scale, plan.bitmap);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("units"))) << refused.message.toStdString();
    EXPECT_EQ(plan.list.Count(), 0);

    DxfPlacement inMetres;
    inMetres.units = DxfUnits::Metres;
    inMetres.at = QPointF(0, 100);
    const DxfPlaceResult placed = PlaceDxf(scan, inMetres, plan.list, plan.scale, plan.bitmap);
    ASSERT_TRUE(placed) << placed.message.toStdString();
    const auto* l = dynamic_cast<const OL_Line*>(plan.list.Item(plan.list.Count() - 1));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->X2 - l->X1, 380);
    EXPECT_EQ(l->Y1, 100);
}

} // namespace
