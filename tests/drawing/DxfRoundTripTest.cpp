// A drawing with an object of every class written as DXF and read back by
// the import: the same figures within a tenth of a millimetre on paper, the
// same texts, the same layers.
#include "drawing/items/Curve.h"
#include "drawing/items/Dots.h"
#include "drawing/items/Erase.h"
#include "drawing/items/Fill.h"
#include "drawing/items/FreeHand.h"
#include "drawing/items/GpsData.h"
#include "drawing/items/Grid.h"
#include "drawing/items/Lines.h"
#include "drawing/items/Measure.h"
#include "drawing/items/RasterSupport.h"
#include "drawing/items/ScaleBar.h"
#include "drawing/items/Shapes.h"
#include "drawing/items/Text.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DxfImport.h"
#include "drawing/model/PlanDxf.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "support/TestPixels.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

// One entity of a DXF file as another program sees it: its kind, layer,
// text and every point it names.
struct Entity {
    // The kind is the name after group code 0, such as LINE or HATCH, and the points stay in the
    // file's units and order.
    QString type;
    QString layer;
    QString text;
    std::vector<QPointF> points;
};

// Reads the file as bare pairs of code and value, without the importer, so a mistake in the
// importer can't hide itself here. It understands only what the comparison needs. Layer names are
// gathered if the caller passes a list.
std::vector<Entity> entitiesOf(const QByteArray& bytes, QStringList* layerNames)
{
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    std::vector<Entity> out;
    bool inEntities = false, inLayer = false;
    Entity* e = nullptr;
    double x = 0;
    // Lines are taken two at a time. The condition i + 1 < size drops the empty string that
    // split() leaves after the final newline.
    for (int i = 0; i + 1 < lines.size(); i += 2) {
        const int code = lines[i].trimmed().toInt();
        const QString v = lines[i + 1].trimmed();
        if (code == 0) {
            // Only a LAYER record counts here. The head of the layer table is a TABLE record whose
            // name happens to be LAYER, and its code 2 must not be taken for a layer.
            inLayer = v == QLatin1String("LAYER");
            e = nullptr;
            if (inEntities && v != QLatin1String("ENDSEC")) {
                out.push_back(Entity{v, {}, {}, {}});
                // push_back may move the vector's contents, so the pointer is taken anew for each
                // entity and never kept across an insertion.
                e = &out.back();
            }
            continue;
        }
        // A section's name is the code 2 pair right after 0 SECTION, and lines[i - 1] is the value
        // of the pair before. The same code inside an entity means something else.
        if (code == 2 && i > 0 && lines[i - 1].trimmed() == QLatin1String("SECTION"))
            inEntities = v == QLatin1String("ENTITIES");
        if (inLayer && code == 2 && layerNames)
            *layerNames << v;
        if (!e)
            continue;
        // An x waits in its variable until its y arrives, whose code is 10 higher: 11 goes with
        // 21. This relies on x coming before y, and z values and other numbers are passed over.
        if (code == 8)
            e->layer = v;
        else if (code == 1)
            e->text = v;
        else if (code >= 10 && code <= 18)
            x = v.toDouble();
        else if (code >= 20 && code <= 28)
            e->points.emplace_back(x, v.toDouble());
    }
    return out;
}

// The largest distance from a point of one list to the nearest of the other.
double apart(const std::vector<QPointF>& a, const std::vector<QPointF>& b)
{
    // For each point of p the nearest of q is found, and the worst of these distances is the
    // result. The order of points and the place where a closed outline starts therefore make no
    // difference.
    auto oneWay = [](const std::vector<QPointF>& p, const std::vector<QPointF>& q) {
        double worst = 0;
        for (const QPointF& s : p) {
            double best = HUGE_VAL;
            for (const QPointF& t : q)
                best = std::min(best, std::hypot(s.x() - t.x(), s.y() - t.y()));
            worst = std::max(worst, best);
        }
        return worst;
    };
    // Two empty lists agree. One empty list against a filled one is infinitely far apart, so no
    // tolerance accepts it.
    if (a.empty() || b.empty())
        return a.empty() && b.empty() ? 0 : HUGE_VAL;
    // Both directions are needed, or extra points would go unnoticed. With a = {(0, 0)} and b =
    // {(0, 0), (3, 4)}, a to b gives 0 but b to a gives 5.
    return std::max(oneWay(a, b), oneWay(b, a));
}

// Holds a drawing built by the same calls that drawing by hand goes through, start, drag and
// finish, so the objects carry the state that such use gives them.
class DxfRoundTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list keeps working with the scale it is given here, so the scale must live as long
        // as the list.
        objects.Attach(nullptr, nullptr, nullptr, &scale);
        // A new list already has one group, so Beds and Paths become groups 2 and 3, the numbers
        // handed to add() below.
        objects.AddGroupNames({QStringLiteral("Beds"), QStringLiteral("Paths")});
        // The spray scatters its dots at random. A fixed seed makes the drawing the same in each
        // run.
        prng::Seed(3);
        Canvas& canvas = plan.canvas();
        // The group is set while the item is still at hand, since the list takes over ownership
        // with the move.
        auto add = [&](std::unique_ptr<OL_DrawItem> item, int group) {
            item->GroupNo = group;
            objects.Add(std::move(item), false);
        };
        canvas.setPen(penOf(0x0000FF));
        auto line = std::make_unique<OL_Line>();
        line->StartAt(plan, 20, 20);
        line->DragTo(plan, 200, 20, true);
        add(std::move(line), 1);
        auto parallel = std::make_unique<OL_ParallelLine>();
        parallel->Offset = 10;
        parallel->StartAt(plan, 20, 40);
        parallel->DragTo(plan, 200, 40, true);
        add(std::move(parallel), 2);
        auto plot = std::make_unique<OL_Plot>();
        plot->StartAt(plan, 320, 100);
        plot->PlotTo(plan, 90, 1);
        add(std::move(plot), 2);
        auto rect = std::make_unique<OL_Rectangle>();
        rect->StartAt(plan, 220, 20);
        rect->DragTo(plan, 300, 80, true);
        add(std::move(rect), 3);
        canvas.setBrush(Brush{0x00FF00, 0});
        auto ellipse = std::make_unique<OL_Elipse>();
        ellipse->Filled = 1;
        ellipse->StartAt(plan, 340, 20);
        ellipse->DragTo(plan, 420, 80, true);
        add(std::move(ellipse), 2);
        auto circle = std::make_unique<OL_Circle>();
        circle->ShowCentre = 0;
        circle->StartAt(plan, 480, 50);
        circle->DragTo(plan, 510, 50, true);
        add(std::move(circle), 2);
        auto arc = std::make_unique<OL_Arc>();
        arc->ShowCentre = 0;
        arc->FixedRadius = 1;
        arc->StartAt(plan, 580, 60);
        arc->DragTo(plan, 620, 60, false);
        arc->DragTo(plan, 580, 20, false);
        // The finishing drag goes to the arc's own second point, so it brings no new position and
        // the quarter keeps its ends.
        arc->Stage = 3;
        arc->DragTo(plan, arc->SecondX, arc->SecondY, true);
        add(std::move(arc), 2);
        auto stroke = std::make_unique<OL_FreeHand>();
        stroke->StartAt(plan, penOf(0x0000FF), 20, 120);
        // x % 20 is 10 at 30, 50, 70 and so on and 0 in between, so the stroke zigzags between y =
        // 130 and y = 120.
        for (int x = 30; x <= 120; x += 10)
            stroke->AppendPoint(plan, x, 120 + x % 20, true);
        add(std::move(stroke), 1);
        auto closed = std::make_unique<OL_ClosedFreeHand>();
        closed->StartAt(plan, penOf(colour::Black), 150, 120);
        closed->AppendPoint(plan, 250, 120, false, true);
        closed->AppendPoint(plan, 240, 200, false, true);
        closed->AppendPoint(plan, 150, 200, false, true);
        closed->AppendPoint(plan, 0, 0, true, true);
        add(std::move(closed), 1);
        // The point (200, 160) lies inside the closed figure just drawn on the plan, whose outline
        // bounds the fill. The fill therefore has to come after it.
        auto fill = std::make_unique<OL_Fill>();
        fill->PrepareFill(plan, penOf(0x00FF00));
        fill->FillAt(plan, 200, 160);
        add(std::move(fill), 1);
        canvas.setPen(penOf(0xFF0000));
        auto curve = std::make_unique<OL_Curve>();
        curve->PlaceControlPoints(plan, 340, 200, true, 80, 12, 3);
        // The second control point is lifted to 160, above the starting height of 200, so that the
        // curve has a bend to compare.
        curve->ControlY[1] = 160;
        curve->DrawFinal(plan);
        add(std::move(curve), 3);
        auto spray = std::make_unique<OL_Spray>();
        spray->StartSpray(plan, penOf(0x0000FF), 450, 180);
        spray->SprayTo(plan, 450, 180);
        add(std::move(spray), 1);
        Font font;
        font.name = QStringLiteral("Arial");
        font.setSize(12);
        font.colour = 0x0000FF;
        canvas.setFont(font);
        auto typed = std::make_unique<OL_Alpha>();
        // The umlaut and the sharp s lie outside ASCII, so the text comes back equal only if
        // writer and reader agree on the encoding.
        const QString words = QStringLiteral("Lavender border, Gr") + QChar(0xF6) + QChar(0xDF) + QStringLiteral("e 3 m");
        typed->StartText(plan, nullptr, 20, 400, 0, 0, words);
        typed->UpdateText(plan, 20, 400, 0, 0, true, words);
        add(std::move(typed), 1);
        canvas.setPen(penOf(0x0000FF, 2));
        auto measure = std::make_unique<OL_Measure>();
        measure->PlaceControlPoints(plan, 500, 300, true, 0, 12, 2);
        measure->ControlX[1] = 600;
        measure->DrawFinal(plan);
        add(std::move(measure), 2);
        auto gps = std::make_unique<OL_GPSData>();
        gps->ScreenPpi = 96;
        gps->RatioDen = 100;
        // Near the equator a degree is about 111 km both ways, so 0.00005 degrees are some 5.6 m,
        // or about 210 pixels at 1 : 100. The track is large enough to compare and still fits the
        // plan.
        gps->StartGps(plan, penOf(0xFF0000), 0.00001, 0.00001);
        gps->AddGps(plan, false, 0.00006, 0.00001);
        gps->AddGps(plan, false, 0.00004, 0.00004);
        gps->AddGps(plan, true, 0, 0);
        add(std::move(gps), 3);
        canvas.setPen(penOf(0x808080));
        auto bar = std::make_unique<OL_ScaleBar>();
        bar->ScreenDpi = refscale::ScreenOf(96);
        // The function stands in for the user and answers every question with 10. ASSERT may be
        // used because SetUp returns nothing, and a failure here keeps the test body from running.
        ASSERT_TRUE(bar->MakeScaleBar(plan, scale, [](const ScaleBarQuestion&) { return 10; }, 300, 500));
        add(std::move(bar), 1);
        objects.RenderAll(plan);
    }

    // Members are built in this order and destroyed in reverse. The scope must come first so that
    // it is in force while the others exist, and the scale before the list that points to it.
    CurrentDrawingScope scope{pixfmt::Bits24};
    O_Scale scale{96};
    OL_DrawItemList objects;
    Bitmap plan{800, 600, pixfmt::Bits24};
};

TEST_F(DxfRoundTrip, TheImportGivesBackTheExportedFiguresTextsAndLayers)
{
    // Lines only: the spray's image is a picture, which the plan takes back
    // by other means than its objects.
    PlanDxfOptions linesOnly;
    linesOnly.linesOnly = true;
    const PlanDxfResult first =
        WritePlanDxf({&objects, plan.width(), plan.height(), plan.pixelFormat()}, scale, linesOnly);
    ASSERT_TRUE(first) << first.message.toStdString();
    const DxfScan scan = ScanDxf(first.bytes);
    ASSERT_TRUE(scan) << scan.message.toStdString();
    // The export must name its units, because the placement below gives none and would be refused
    // without them.
    EXPECT_EQ(scan.fileUnits, DxfUnits::Metres);

    // Placed where it came from on an empty plan of the same size and scale:
    // the file's y runs up from the plan's bottom edge.
    CurrentDrawingScope again{pixfmt::Bits24};
    OL_DrawItemList back;
    back.Attach(nullptr, nullptr, nullptr, &scale);
    Bitmap backPlan(plan.width(), plan.height(), pixfmt::Bits24);
    const double metresPerPixel = 1.0 / 38.0;  // 1 : 100 at 38 pixels a centimetre
    DxfPlacement placement;
    // The reverse of the export's change of axes. A line at pixel row 20 is written at (600 - 20)
    // / 38 = 15.26 m, and 600 - 15.26 x 38 leads back to 20.
    placement.at = QPointF(scan.extents.minX / metresPerPixel, plan.height() - scan.extents.maxY / metresPerPixel);
    const DxfPlaceResult placed = PlaceDxf(scan, placement, back, scale, backPlan);
    ASSERT_TRUE(placed) << placed.message.toStdString();
    EXPECT_TRUE(placed.notPlaced.isEmpty()) << placed.notPlaced.toStdString();
    // The plan is compared through a second export and not object by object, since a figure may
    // come back as a different class that looks the same.
    const PlanDxfResult second =
        WritePlanDxf({&back, backPlan.width(), backPlan.height(), backPlan.pixelFormat()}, scale, linesOnly);
    ASSERT_TRUE(second) << second.message.toStdString();

    QStringList firstLayers, secondLayers;
    std::vector<Entity> a = entitiesOf(first.bytes, &firstLayers);
    std::vector<Entity> b = entitiesOf(second.bytes, &secondLayers);
    // Names and order must both agree, so the import may neither add a layer, nor lose one, nor
    // shuffle them.
    EXPECT_EQ(firstLayers, secondLayers);
    // A tenth of a millimetre on paper, in metres at 1 : 100. Texts stand on
    // whole pixels by their box (within half a pixel of their baseline), and
    // filled areas painted between pixels come back on whole pixels (within
    // one).
    const double tolerance = 0.0001 * 100;
    // In metres the limits are 0.01 for most entities, about 0.013 for texts and about 0.026 for
    // filled areas, which is 0.38, 0.5 and 1 pixel.
    const double halfPixel = 0.5 / 38, pixel = 1.0 / 38;
    // A filled area may come back as several side by side: hatches are
    // compared as the area of their layer.
    auto mergeHatches = [](std::vector<Entity> list) {
        std::vector<Entity> out;
        // The map is sorted by layer name, so the merged areas of both files come out in the same
        // order after the other entities.
        std::map<QString, Entity> areas;
        for (Entity& e : list) {
            if (e.type != QLatin1String("HATCH")) {
                out.push_back(std::move(e));
                continue;
            }
            // The first hatch of a layer creates an empty area here, and later ones on that layer
            // add their points to it.
            Entity& area = areas[e.layer];
            area.type = e.type;
            area.layer = e.layer;
            // The first point is the hatch's elevation.
            area.points.insert(area.points.end(), e.points.begin() + 1, e.points.end());
        }
        for (auto& [layer, area] : areas)
            out.push_back(std::move(area));
        return out;
    };
    a = mergeHatches(std::move(a));
    b = mergeHatches(std::move(b));
    // Each entity of the second file may be matched only once. Without this, two equal lines in
    // the first file could both be satisfied by a single one that came back.
    std::vector<bool> used(b.size(), false);
    for (const Entity& e : a) {
        bool found = false;
        // Takes the first unused entity with the same kind, layer and text whose points are near
        // enough. Only the points have a tolerance.
        for (size_t j = 0; j < b.size() && !found; ++j)
            if (!used[j] && b[j].type == e.type && b[j].layer == e.layer && b[j].text == e.text &&
                apart(e.points, b[j].points) <=
                    (e.type == QLatin1String("TEXT") ? halfPixel
                                                      : e.type == QLatin1String("HATCH") ? pixel : tolerance))
                found = used[j] = true;
        EXPECT_TRUE(found) << e.type.toStdString() << " on " << e.layer.toStdString() << " \"" << e.text.toStdString()
                           << "\" with " << e.points.size() << " points came back different";
    }
    // Every entity of the first file has found its own partner by now if nothing failed, so equal
    // counts mean that the import added nothing of its own.
    EXPECT_EQ(a.size(), b.size());
}

} // namespace
