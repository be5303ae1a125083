// The plan as a DXF drawing: real-world units from the scale, y up, groups
// as layers, read back as group codes the way another program reads them.
#include "drawing/items/Lines.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/PlanDxf.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A DXF file as its (code, value) pairs.
struct Pair {
    int code;
    QString value;
};

std::vector<Pair> pairsOf(const QByteArray& bytes)
{
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    std::vector<Pair> out;
    for (int i = 0; i + 1 < lines.size(); i += 2) {
        bool ok = false;
        const int code = lines[i].trimmed().toInt(&ok);
        EXPECT_TRUE(ok) << "line " << i << ": " << lines[i].toStdString();
        if (!ok)
            break;
        out.push_back({code, lines[i + 1].trimmed()});
    }
    return out;
}

// The value of a header variable's first code.
QString header(const std::vector<Pair>& pairs, const QString& name)
{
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
    std::vector<Pair>* current = nullptr;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Pair& p = pairs[i];
        if (p.code == 2 && i > 0 && pairs[i - 1].value == QLatin1String("SECTION"))
            inEntities = p.value == QLatin1String("ENTITIES");
        if (!inEntities)
            continue;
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

QString value(const std::vector<Pair>& entity, int code)
{
    for (const Pair& p : entity)
        if (p.code == code)
            return p.value;
    return {};
}

// Layer name and colour of each LAYER table entry.
std::vector<std::pair<QString, int>> layers(const std::vector<Pair>& pairs)
{
    std::vector<std::pair<QString, int>> out;
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].code != 0 || pairs[i].value != QLatin1String("LAYER"))
            continue;
        QString name;
        int colour = 0;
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

struct Plan {
    Plan(int w, int h) : bitmap(w, h, pixfmt::Bits24) { list.Attach(nullptr, nullptr, nullptr, &scale); }

    OL_Line& line(int x0, int y0, int x1, int y1)
    {
        Pen pen;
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

    PlanDxfResult dxf() { return WritePlanDxf({&list, bitmap.width(), bitmap.height(), bitmap.pixelFormat()}, scale); }

    CurrentDrawingScope current;
    O_Scale scale{96};
    Bitmap bitmap;
    OL_DrawItemList list;
};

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
    Plan plan(400, 300);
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
    Plan plan(200, 200);
    OL_Group beds;
    beds.Name = QStringLiteral("Beds: front");
    beds.Visible = 0;
    plan.list.AddGroup(beds);
    plan.line(10, 10, 100, 10).GroupNo = 1;
    OL_Line& hidden = plan.line(10, 50, 100, 50);
    hidden.GroupNo = 2;
    hidden.Visible = 0;
    const PlanDxfResult r = plan.dxf();
    ASSERT_TRUE(r) << r.message.toStdString();
    const auto pairs = pairsOf(r.bytes);
    const auto table = layers(pairs);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].first, QLatin1String("0"));
    EXPECT_EQ(table[1].first, OL_Group::DefaultName);
    EXPECT_GT(table[1].second, 0);
    // The reserved colon cannot stand in a layer name.
    EXPECT_EQ(table[2].first, QLatin1String("Beds_ front"));
    EXPECT_LT(table[2].second, 0);
    const auto lines = entities(pairs, QStringLiteral("LINE"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(value(lines[0], 8), OL_Group::DefaultName);
    EXPECT_EQ(value(lines[1], 8), QLatin1String("Beds_ front"));
    // The pen's red as a true colour and the indexed red.
    EXPECT_EQ(value(lines[0], 420).toInt(), 0xFF0000);
    EXPECT_EQ(value(lines[0], 62).toInt(), 1);
}

TEST(PlanDxf, NoDrawingIsRefused)
{
    CurrentDrawingScope current;
    O_Scale scale;
    EXPECT_FALSE(WritePlanDxf({}, scale));
}

} // namespace
