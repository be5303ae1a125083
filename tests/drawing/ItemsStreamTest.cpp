/*
 * Checks that draw objects survive being written as byte records and read again, singly and as a
 * whole drawing. A table of samples, each with a class name, the expected record size and a maker,
 * feeds the tests on single records: size, round trip, field offsets and refusal of shortened
 * records. For the whole drawing, nine objects are drawn on a plan step by step, written to a
 * stream, read into new parts and rendered. The second writing must give the same bytes, and the
 * rendering the same pixels as the plan. Samples are made anew on each call, so a test may change
 * its own.
 */
#include "DrawingObjectSamples.h"
#include "ItemTestSupport.h"

#include "drawing/model/CurrentDrawing.h"
#include "drawing/items/GpsData.h"
#include "drawing/items/Grid.h"
#include "drawing/items/Insert.h"
#include "drawing/items/Lines.h"
#include "drawing/items/Measure.h"
#include "drawing/items/ScaleBar.h"
#include "drawing/items/Shapes.h"
#include "drawing/items/Text.h"
#include "drawing/model/Combine.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DrawItemTypes.h"
#include "drawing/model/DrawingData.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"

#include "support/ScriptedUi.h"
#include "support/TestHome.h"
#include "support/TestFiles.h"
#include "support/TestPixels.h"

#include <gtest/gtest.h>

#include <functional>

using namespace itemtest;

namespace {

// None of the three channels is at its lowest or highest value, so the plan's pixel format may
// store this colour slightly changed. Pixels are therefore compared with the colour taken through
// that format, not with this constant.
constexpr Colour Brown = 0x204080;

// The common fields every object of the test carries, all different from
// the defaults.
void fillCommon(OL_DrawItem& item, int n)
{
    // With n = 2 the reference point is (22, -6), the bounds are (2, 4, 102, 202) and the group is
    // 2. The samples below pass 1 to 15, so no two of them share these values, and the negative
    // RefY shows whether the sign survives. An n of 0 would leave several fields at zero and prove
    // little.
    item.Description = QStringLiteral("Note %1").arg(n);
    item.RefX = 11 * n;
    item.RefY = -3 * n;
    item.ItemName = QStringLiteral("Item %1").arg(n);
    item.SetBounds(n, 2 * n, 100 + n, 200 + n);
    item.Locked = 1;
    item.GroupNo = n;
}

// One row of the table: what the record of an object must look like from outside, and how to get
// such an object.
struct ItemSample {
    const char* className;
    // Size of the whole record, common part included. The sums below follow the layout: 559 bytes
    // common to all objects, 10 for a pen (colour 4, mode 1, style 1, width 4), 5 for a brush
    // (colour 4, style 1) and 4 for each integer coordinate. A line is thus 559 + 10 + 16 = 585
    // bytes.
    int recordBytes;
    // Builds a new object on each call and hands it over to the caller, so changes made by one
    // test don't reach another.
    std::function<std::unique_ptr<OL_DrawItem>()> make;
};

// The order of the first entries matters: other tests take the parallel line as entry 1, the
// circle as entry 6 and the arc as entry 7. New samples belong after these, or the offsets would
// be checked against the wrong class.
std::vector<ItemSample> itemSamples()
{
    std::vector<ItemSample> all = {
        {"OL_Line", 559 + 10 + 16,
         [] {
             auto l = std::make_unique<OL_Line>();
             fillCommon(*l, 1);
             l->LinePen = pen(Red, 3, PenMode::NotXor, PenStyle::Dot);
             l->X1 = -5;
             l->Y1 = 6;
             // Both end coordinates lie outside the 16-bit range, and one is negative. A field
             // narrowed to 16 bits on the way would come back as another number.
             l->X2 = 70000;
             l->Y2 = -80000;
             return l;
         }},
        {"OL_ParallelLine", 559 + 10 + 16 + 20,
         [] {
             auto l = std::make_unique<OL_ParallelLine>();
             fillCommon(*l, 2);
             l->LinePen = pen(Blue, 2);
             l->X1 = 10;
             l->Y1 = 20;
             l->X2 = 30;
             l->Y2 = 40;
             // A negative offset, to show that the sign is kept. It is the first of the five
             // integers that make up the additional 20 bytes.
             l->Offset = -17;
             // Stored as they are, even when not derived from the points.
             l->ParX1 = 1;
             l->ParY1 = 2;
             l->ParX2 = 3;
             l->ParY2 = 4;
             return l;
         }},
        {"OL_Plot", 559 + 10 + 16,
         [] {
             auto l = std::make_unique<OL_Plot>();
             fillCommon(*l, 3);
             l->LinePen = pen(Green, 1);
             l->X1 = 100;
             l->Y1 = 200;
             l->X2 = 138;
             l->Y2 = 200;
             return l;
         }},
        {"OL_Rectangle", 559 + 15 + 16 + 1,
         [] {
             auto r = std::make_unique<OL_Rectangle>();
             fillCommon(*r, 4);
             r->ShapePen = pen(Brown, 4, PenMode::Copy, PenStyle::DashDot);
             r->ShapeBrush = brush(Green, BrushStyle::BDiagonal);
             r->X1 = 1;
             r->Y1 = 2;
             r->X2 = 3;
             r->Y2 = 4;
             r->Filled = 1;
             return r;
         }},
        {"OL_Border", 559 + 15 + 16 + 1,
         [] {
             auto r = std::make_unique<OL_Border>();
             fillCommon(*r, 5);
             r->ShapePen = pen(Red, 2);
             r->X1 = 30;
             r->Y1 = 30;
             r->X2 = 970;
             r->Y2 = 770;
             return r;
         }},
        {"OL_Elipse", 559 + 15 + 16 + 1,
         [] {
             auto e = std::make_unique<OL_Elipse>();
             fillCommon(*e, 6);
             e->ShapePen = pen(Blue, 1);
             e->ShapeBrush = brush(Red, BrushStyle::Horizontal);
             e->X1 = 9;
             e->Y1 = 8;
             e->X2 = 7;
             e->Y2 = 6;
             e->Filled = 1;
             return e;
         }},
        {"OL_Circle", 559 + 15 + 16 + 2,
         [] {
             auto c = std::make_unique<OL_Circle>();
             fillCommon(*c, 7);
             c->ShapePen = pen(Green, 5);
             c->ShapeBrush = brush(Blue, BrushStyle::Cross);
             c->CentreX = 50;
             c->CentreY = 60;
             c->RimX = 70;
             c->RimY = 80;
             // A new circle has ShowCentre 1 and Filled 0. Both are turned round here, so a reader
             // that left them at their defaults would be noticed.
             c->ShowCentre = 0;
             c->Filled = 1;
             return c;
         }},
        {"OL_Arc", 559 + 15 + 28 + 1,
         [] {
             auto a = std::make_unique<OL_Arc>();
             fillCommon(*a, 8);
             a->ShapePen = pen(Red, 2, PenMode::Copy, PenStyle::Dash);
             a->ShapeBrush = brush(Green);
             a->CentreX = 100;
             a->CentreY = 110;
             a->FirstX = 140;
             a->FirstY = 110;
             // The second point is 50 from the centre and the first one 40. The record takes the
             // points as they are, without moving the second onto the circle of the first.
             a->SecondX = 100;
             a->SecondY = 60;
             a->Direction = 1;
             a->ShowCentre = 0;
             // Stage and FixedRadius aren't part of the record: its 28 + 1 bytes are filled by six
             // coordinates, Direction and ShowCentre. The byte comparison therefore says nothing
             // about these two, and a separate test looks at what they are after reading.
             a->Stage = 3;
             a->FixedRadius = 1;
             return a;
         }},
        {"OL_Combine", 559 + (559 + 10 + 16) + (559 + 15 + 16 + 1),
         [] {
             // The record of a combined object holds the complete records of both components after
             // its own common part, each with its own 559 bytes. That is why the size above is a
             // sum of three such parts.
             auto line = std::make_unique<OL_Line>();
             line->LinePen = pen(Red, 2);
             line->SetBounds(10, 10, 50, 20);
             auto rect = std::make_unique<OL_Rectangle>();
             rect->ShapePen = pen(Blue, 1);
             rect->SetBounds(30, 5, 90, 60);
             auto c = std::make_unique<OL_Combine>(std::move(line), std::move(rect));
             // This sets the bounds to (9, 18, 109, 209), which don't fit the components, so it
             // must come before the bounds are taken from them. In the other order the record
             // would hold bounds that the reader replaces, and the second writing would differ
             // from the first.
             fillCommon(*c, 9);
             // A reader takes the bounds from the components.
             c->BoundsFromComponents();
             return c;
         }},
        {"OL_Alpha", 559 + 47 + 16 + 201 + 1 + 1 + 4,
         [] {
             auto a = std::make_unique<OL_Alpha>();
             fillCommon(*a, 10);
             a->TextFont.name = QStringLiteral("Arial");
             a->TextFont.setSize(14);
             a->TextFont.colour = Brown;
             a->TextFont.style = FontBold | FontItalic;
             a->TextLeft = 10;
             a->TextTop = 20;
             a->TextRight = 90;
             a->TextBottom = 44;
             // The text takes the same room in the record whatever its length, as the name of the
             // font does, so the expected size doesn't change with these strings.
             a->Text = QStringLiteral("Lawn");
             a->IsSystemText = 1;
             a->SystemTextKind = 14;
             a->SystemLabelIndex = 3;
             return a;
         }},
        {"OL_Insert", 559 + 4 + 16 + 1,
         [] {
             auto i = std::make_unique<OL_Insert>();
             fillCommon(*i, 11);
             // A negative index must come back as it is, though no image list is at hand when the
             // record is read.
             i->ImageIndex = -44;
             i->DestLeft = 5;
             i->DestTop = -6;
             i->DestRight = 70;
             i->DestBottom = 80;
             i->OwnSize = 0;
             return i;
         }},
        {"OL_Measure", 559 + 10 + 5 + 12 + 2 * 8 + 4,
         [] {
             auto m = std::make_unique<OL_Measure>();
             fillCommon(*m, 12);
             m->CurvePen = pen(Red, 3);
             m->CurveBrush = brush(Green);
             m->ControlX[0] = 10;
             m->ControlY[0] = 20;
             m->ControlX[1] = 300;
             m->ControlY[1] = -40;
             m->MarkRadius = 2;
             // Set after fillCommon, which would otherwise overwrite it with "Note 12".
             m->Description = QStringLiteral("Length =  7.63 m");
             return m;
         }},
        {"OL_Grid", 559 + 1 + 16 + 6 + 1,
         [] {
             auto g = std::make_unique<OL_Grid>();
             fillCommon(*g, 13);
             g->UnitSystem = 1;
             g->RatioNum = 1;
             g->RatioDen = 96;
             g->GridColour = Brown;
             g->SpacingPixels = 96;
             g->Spacing = 8;
             g->FixedSpacing = 1;
             return g;
         }},
        {"OL_ScaleBar", 559 + 1 + 28 + 6 + 4 + 21 + 4 + 1,
         [] {
             auto b = std::make_unique<OL_ScaleBar>();
             fillCommon(*b, 14);
             b->UnitSystem = 0;
             b->RatioNum = 1;
             b->RatioDen = 100;
             b->BarLength = 10;
             b->BarPixels = 380;
             b->BarX = 60;
             b->BarY = 70;
             b->RightLabel = 10;
             b->MidLabel = 5;
             b->UnitName = QStringLiteral("Meters");
             b->LargeUnits = 1;
             b->FixedBar = 1;
             return b;
         }},
        {"OL_GPSData", 559 + 10 + 4 + 3 * 8 + 30 + 3 * 16,
         [] {
             auto g = std::make_unique<OL_GPSData>();
             fillCommon(*g, 15);
             g->StrokePen = pen(Red, 2);
             // The vectors below hold one entry more than PointCount says, and the record size
             // counts all three: 3 * 8 bytes for the plan points and 3 * 16 for the pairs of
             // doubles. The third plan point (7, 9) isn't zero, so it can be told from an entry
             // filled in by default.
             g->PointCount = 2;
             g->PointsX = {100, 140, 7};
             g->PointsY = {200, 230, 9};
             g->GpsX = {0.0001, 0.00025, 0.0};
             g->GpsY = {0.0002, 0.0003, 0.0};
             g->OffsetX = 4;
             g->OffsetY = -6;
             g->RatioNum = 1;
             g->RatioDen = 100;
             g->FixedPoints = 1;
             g->SwapXY = 1;
             return g;
         }},
    };
    // The strokes, curves and raster effects.
    for (const objectsamples::Sample& o : objectsamples::samples())
        all.push_back({o.className, o.recordBytes, o.make});
    // The samples from the other header come last, which leaves the positions of those above
    // unchanged.
    return all;
}

} // namespace

// Compares bytes instead of single fields: the object read back is written again and must give the
// same record. A field that is written but not read shows up here as soon as its sample value
// differs from the default. A field left out of the record altogether isn't noticed.
TEST(ItemsStream, EveryClassIsInTheTypeTableAndItsRecordReadsBackByteForByte)
{
    const QStringList names = StandardDrawItemNames();
    for (const ItemSample& sample : itemSamples()) {
        SCOPED_TRACE(sample.className);
        EXPECT_TRUE(names.contains(QLatin1String(sample.className)));
        std::unique_ptr<OL_DrawItem> item = sample.make();
        const QByteArray rec = item->SaveToStream()->bytes();
        // The size is checked apart from the round trip, since a writer and a reader that both
        // left out the same field would still agree with each other.
        EXPECT_EQ(rec.size(), sample.recordBytes);
        EXPECT_EQ(textAt(rec, 0), QLatin1String(sample.className));

        std::unique_ptr<OL_DrawItem> back = roundTrip(*item);
        // Ends the whole test, not just this sample, because the lines below use the pointer.
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->ClassName(), item->ClassName());
        EXPECT_EQ(back->KindName, item->KindName);
        EXPECT_EQ(back->SaveToStream()->bytes(), rec);
    }
}

TEST(ItemsStream, EveryClassOfTheTypeTableHasARoundTripSample)
{
    // The reverse of the test above: a class added to the table without a
    // sample (here or among the strokes' and raster effects') would go untested.
    QStringList sampled;
    for (const ItemSample& sample : itemSamples())
        sampled << QLatin1String(sample.className);
    for (const QString& name : StandardDrawItemNames())
        EXPECT_TRUE(sampled.contains(name)) << name.toStdString();
}

TEST(ItemsStream, KindNamesAndFlagsOfNewObjects)
{
    // Holds the object itself, so a case can't be copied. The cases therefore stand in a plain
    // array and are visited by reference.
    struct Case {
        std::unique_ptr<OL_DrawItem> item;
        const char* kind;
        int movable;
    };
    Case cases[] = {
        {std::make_unique<OL_Line>(), "Line", 1},
        {std::make_unique<OL_ParallelLine>(), "Parallel Line", 1},
        {std::make_unique<OL_Plot>(), "Line", 1},
        {std::make_unique<OL_Rectangle>(), "Rectangle", 1},
        {std::make_unique<OL_Border>(), "Border", 0},
        {std::make_unique<OL_Elipse>(), "Ellipse", 1},
        {std::make_unique<OL_Circle>(), "Circle", 1},
        {std::make_unique<OL_Arc>(), "Arc", 1},
    };
    for (const Case& c : cases) {
        // OL_Line and OL_Plot both show as "Line" in this trace, because a plotted line carries
        // the same kind name. The border is the one object here that isn't movable.
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.item->KindName, QLatin1String(c.kind));
        EXPECT_EQ(c.item->Movable, c.movable);
        EXPECT_EQ(c.item->Resizable, 0);
        EXPECT_EQ(c.item->PartlyErasable, 0);
    }
    // The other defaults of circle and arc. The samples above choose different values for
    // ShowCentre, Filled and Direction on purpose.
    OL_Circle circle;
    EXPECT_EQ(circle.ShowCentre, 1);
    EXPECT_EQ(circle.Filled, 0);
    OL_Arc arc;
    EXPECT_EQ(arc.ShowCentre, 1);
    EXPECT_EQ(arc.Direction, 0);
    EXPECT_EQ(arc.Stage, 0);
    EXPECT_EQ(arc.FixedRadius, 0);
}

// Fixes the layout by absolute positions. The round trip would still pass if writer and reader
// changed places of two fields together, but records written earlier would then be misread.
TEST(ItemsStream, FieldsLieAtTheirOffsetsAfterTheCommonRecord)
{
    std::vector<ItemSample> all = itemSamples();
    const QByteArray parallel = all[1].make()->SaveToStream()->bytes();
    EXPECT_EQ(i32At(parallel, 559), int32_t(Blue));  // pen colour
    EXPECT_EQ(parallel[563], char(PenMode::Copy));
    EXPECT_EQ(parallel[564], char(PenStyle::Solid));
    EXPECT_EQ(i32At(parallel, 565), 2);  // pen width
    // X1, Y1, X2, Y2, Offset and the four parallel coordinates, in the order of the record. The
    // last one starts at 569 + 4 * 8 = 601 and ends at 605, which is the size of the record.
    const int xs[] = {10, 20, 30, 40, -17, 1, 2, 3, 4};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(i32At(parallel, 569 + 4 * i), xs[i]) << i;

    const QByteArray circle = all[6].make()->SaveToStream()->bytes();
    // In a shape the brush follows the 10 bytes of the pen, 559 + 10 = 569, and the coordinates
    // begin after its 5 bytes, at 574.
    EXPECT_EQ(i32At(circle, 569), int32_t(Blue));  // brush colour
    EXPECT_EQ(circle[573], char(BrushStyle::Cross));
    EXPECT_EQ(i32At(circle, 574), 50);
    // RimY, the fourth coordinate: 574 + 3 * 4 = 586.
    EXPECT_EQ(i32At(circle, 586), 80);
    EXPECT_EQ(circle[590], 0);  // ShowCentre
    EXPECT_EQ(circle[591], 1);  // Filled

    const QByteArray arc = all[7].make()->SaveToStream()->bytes();
    EXPECT_EQ(i32At(arc, 574), 100);
    // The sixth integer after the brush: 574 + 5 * 4 = 594. Direction follows at 598 with four
    // bytes, which puts ShowCentre at 602, the last byte of the record.
    EXPECT_EQ(i32At(arc, 594), 60);   // SecondY
    EXPECT_EQ(i32At(arc, 598), 1);    // Direction
    EXPECT_EQ(arc[602], 0);           // ShowCentre
}

TEST(ItemsStream, ReadArcTakesItsRadiusFromTheSecondPoint)
{
    // An arc written by another hand, with its second point off the circle
    // of its first point: read back it has no fixed radius.
    auto item = itemSamples()[7].make();
    auto& arc = static_cast<OL_Arc&>(*item);
    arc.SecondY = 90;  // 20 from the centre, the first point 40
    // FixedRadius is still 1 from the sample, so the first point decides: 140 - 100 = 40.
    EXPECT_EQ(arc.Radius(), 40);
    auto back = roundTrip(arc);
    auto* read = dynamic_cast<OL_Arc*>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->FixedRadius, 0);
    EXPECT_EQ(read->Stage, 0);
    // Without a fixed radius the second point decides: 110 - 90 = 20. The same stored points thus
    // give another radius after reading, unless both points lie on one circle.
    EXPECT_EQ(read->Radius(), 20);
}

TEST(ItemsStream, RecordCutShortAnywhereIsRefused)
{
    for (const ItemSample& sample : itemSamples()) {
        SCOPED_TRACE(sample.className);
        const QByteArray rec = sample.make()->SaveToStream()->bytes();
        // Begins behind the common part and stops one byte short of the full size, since the whole
        // record must be readable. For the combined object the cuts also fall inside the records
        // of its components.
        for (int cut = OL_DrawItem::CommonRecordBytes; cut < rec.size(); ++cut) {
            // Stream and list are new for each cut, so nothing left by a failed reading can
            // influence the next one.
            MemoryStream s(rec.left(cut));
            OL_DrawItemList list;
            EXPECT_THROW(list.ReadObjectRecord(s, nullptr), StreamError) << cut;
        }
    }
}

// ---------------------------------------------------------------------------
// A whole drawing with one object of each class

namespace {

// Draws the objects on the plan as the editor does: started, dragged as a
// rubber band and finished, then appended to the list.
void drawEveryKind(OL_DrawItemList& list, Bitmap& plan, O_Scale& scale)
{
    // An object takes its pen and brush from the canvas when it is started, so they are set before
    // each StartAt.
    Canvas& canvas = plan.canvas();
    auto add = [&](std::unique_ptr<OL_DrawItem> item) { list.Add(std::move(item), false); };

    canvas.setPen(pen(Red, 1));
    auto line = std::make_unique<OL_Line>();
    // The object keeps the address of the caller's scale, so the scale has to outlive the list the
    // object ends up in.
    line->Scale = &scale;
    line->StartAt(plan, 50, 50);
    // A detour: the rubber band to (300, 200) has to vanish when the line is dragged on, or the
    // final comparison of pixels would find it. The last call repeats the point and finishes the
    // line.
    line->DragTo(plan, 300, 200, false);
    line->DragTo(plan, 250, 50, false);
    line->DragTo(plan, 250, 50, true);
    add(std::move(line));

    canvas.setPen(pen(Blue, 3));
    auto parallel = std::make_unique<OL_ParallelLine>();
    parallel->Scale = &scale;
    // Set before the start, because StartAt already places the parallel point by it. Drawn from
    // left to right, +20 puts the second segment below the first, at y = 120.
    parallel->Offset = 20;
    parallel->StartAt(plan, 50, 100);
    parallel->DragTo(plan, 250, 100, false);
    parallel->DragTo(plan, 250, 100, true);
    add(std::move(parallel));

    canvas.setPen(pen(Green, 2));
    auto plot = std::make_unique<OL_Plot>();
    plot->Scale = &scale;
    plot->StartAt(plan, 300, 300);
    plot->PlotTo(plan, 90, 4);  // 152 pixels up at 1 : 100
    add(std::move(plot));

    canvas.setPen(pen(Brown, 1));
    canvas.setBrush(brush(Green));
    auto rect = std::make_unique<OL_Rectangle>();
    rect->Filled = 1;
    rect->StartAt(plan, 400, 60);
    rect->DragTo(plan, 450, 90, false);
    // Shifts the unfinished rectangle so that its free corner goes from (450, 90) to (460, 100).
    // The fixed corner moves along from (400, 60) to (410, 70), and the next drag changes the free
    // corner alone.
    rect->MoveWhileDrawing(plan, 460, 100);
    rect->DragTo(plan, 520, 160, true);
    add(std::move(rect));

    canvas.setPen(pen(Red, 2));
    canvas.setBrush(brush(Red, BrushStyle::Cross));
    auto ellipse = std::make_unique<OL_Elipse>();
    ellipse->StartAt(plan, 600, 60);
    ellipse->DragTo(plan, 760, 160, false);
    ellipse->DragTo(plan, 760, 160, true);
    add(std::move(ellipse));

    canvas.setPen(pen(Blue, 1));
    canvas.setBrush(brush(Blue));
    auto circle = std::make_unique<OL_Circle>();
    circle->Scale = &scale;
    circle->Filled = 1;
    circle->StartAt(plan, 500, 400);
    circle->DragTo(plan, 560, 400, false);
    // This rim point is 60 from the centre like the one before it, only north instead of east, so
    // the circle keeps its size.
    circle->DragTo(plan, 500, 340, true);
    add(std::move(circle));

    canvas.setPen(pen(Brown, 3));
    auto arc = std::make_unique<OL_Arc>();
    arc->Scale = &scale;
    arc->FixedRadius = 1;
    arc->StartAt(plan, 750, 450);
    arc->DragTo(plan, 850, 450, false);
    // The first point has fixed the radius at 100, so this point, only 50 from the centre, gives
    // just the direction, north. The object must hold its second point at the full radius, because
    // an arc read back from the stream takes its radius from there.
    arc->DragTo(plan, 750, 400, false);
    arc->Stage = 3;
    // Finishes the arc at the second point held by the object, not at the point last dragged to,
    // which needn't be on the circle.
    arc->DragTo(plan, arc->SecondX, arc->SecondY, true);
    add(std::move(arc));

    canvas.setPen(pen(colour::Black, 2));
    auto border = std::make_unique<OL_Border>();
    border->StartAt(plan, 20, 700);
    border->DragTo(plan, 20, 700, false);
    // The drag doesn't leave the start point, yet the border reaches from x = 20 to about 980, the
    // same margin on both sides of a plan 1000 wide. It works out its corners itself, so its own
    // X2 and Y2 are passed back to finish it.
    border->DragTo(plan, border->X2, border->Y2, true);
    border->Locked = 1;
    add(std::move(border));

    // The area under a cut is white again.
    canvas.setPen(pen(Green, 1));
    canvas.setBrush(brush(Red));
    auto cut = std::make_unique<OL_Rectangle>();
    cut->StartAt(plan, 480, 380);
    // The object stays an OL_Rectangle and only its kind becomes "Cut". It lies within the filled
    // circle and has to come after it in the list, since a circle drawn later would fill the area
    // again.
    cut->MakeCut();
    cut->DragTo(plan, 520, 420, false);
    cut->DragTo(plan, 520, 420, true);
    add(std::move(cut));
}

} // namespace

TEST(ItemsStream, DrawingWithEveryKindReadsBackIdenticallyAndRendersAsItWasDrawn)
{
    TestHome home;
    ScriptedUi ui;
    CurrentDrawingScope drawing;
    // Declared before the list, and so destroyed after it: the objects point to this scale.
    O_Scale scale(96);
    OL_DrawItemList objects;
    O_ImageList images;
    Bitmap plan;
    OL_DrawingData data;
    data.SetParts(&objects, &images, &plan, &scale);
    data.Prepare(home.path(), false);
    // The plan needs its size before anything is drawn. The border depends on it, and the rendered
    // bitmap must later have the same size from the stream alone.
    plan.setSize(1000, 800);
    drawEveryKind(objects, plan, scale);
    ASSERT_EQ(objects.Count(), 9);
    std::unique_ptr<MemoryStream> written = data.WriteStream(false);
    ASSERT_NE(written, nullptr);

    // Read into new parts and written again: the same bytes.
    O_Scale scale2(96);
    OL_DrawItemList objects2;
    O_ImageList images2;
    Bitmap plan2;
    OL_DrawingData data2;
    data2.SetParts(&objects2, &images2, &plan2, &scale2);
    data2.Prepare(home.path(), false);
    // The stream gets the bytes of the first writing, and none of the first set of parts is used
    // for reading.
    MemoryStream in(written->bytes());
    const DrawingResult read = data2.ReadStream(in, DrawingReadOptions{}, true, false);
    ASSERT_TRUE(read) << read.OneLine().toStdString();
    ASSERT_EQ(objects2.Count(), 9);
    const char* classes[] = {"OL_Line", "OL_ParallelLine", "OL_Plot", "OL_Rectangle", "OL_Elipse",
                             "OL_Circle", "OL_Arc", "OL_Border", "OL_Rectangle"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(objects2.Item(i)->ClassName(), QLatin1String(classes[i]));
    // The class name alone doesn't tell a cut from a rectangle, so the kind is checked as well.
    EXPECT_EQ(objects2.Item(8)->KindName, QStringLiteral("Cut"));
    EXPECT_EQ(data2.WriteStream(false)->bytes(), written->bytes());

    // Rendered from the stream, the plan is pixel for pixel the one the
    // objects drew while they were made: every rubber band went away.
    Bitmap rendered;
    // A new stream over the same bytes, because the one above has already been read.
    MemoryStream again(written->bytes());
    const DrawingResult rendering = RenderDrawingStream(again, rendered, nullptr, true, nullptr, home.path());
    ASSERT_TRUE(rendering) << rendering.OneLine().toStdString();
    ASSERT_EQ(rendered.width(), 1000);
    ASSERT_EQ(rendered.height(), 800);
    EXPECT_TRUE(samePixels(rendered, plan));

    // Saves the rendering for a look by eye if the environment variable names a file. The
    // comparison above doesn't end the test when it fails, so the picture is written in that case
    // too.
    if (const QByteArray out = qgetenv("HORTIPLAN_ITEMS_PNG"); !out.isEmpty())
        rendered.toImage32().save(QString::fromLocal8Bit(out));

    // A few pixels where each object should be (brown as the drawing's
    // colour format shows it).
    const Colour brown = rawpixel::toColour(rawpixel::fromColour(Brown, plan.pixelFormat()), plan.pixelFormat());
    EXPECT_EQ(at(rendered, 150, 50), Red);                   // line
    EXPECT_EQ(at(rendered, 150, 100), Blue);                 // parallel line: main segment
    EXPECT_EQ(at(rendered, 150, 120), Blue);                 //   and 20 pixels below it
    EXPECT_EQ(at(rendered, 300, 200), Green);                // plot, 152 pixels up
    // The plot ends at y = 300 - 152 = 148, so 8 pixels above it the plan is still white.
    EXPECT_EQ(at(rendered, 300, 140), colour::White);
    EXPECT_EQ(at(rendered, 470, 70), brown);                 // rectangle outline, moved by (10, 10)
    EXPECT_EQ(at(rendered, 490, 130), Green);                //   and its fill
    EXPECT_EQ(at(rendered, 600, 110), Red);                  // ellipse, west
    EXPECT_EQ(at(rendered, 440, 400), Blue);                 // circle rim, west
    EXPECT_EQ(at(rendered, 500, 400), colour::White);        // under the cut
    EXPECT_EQ(at(rendered, 530, 400), Blue);                 // circle fill beside the cut
    EXPECT_EQ(at(rendered, 651, 450), brown);                // arc, west (clockwise from east to north)
    EXPECT_EQ(at(rendered, 821, 379), colour::White);        //   not north-east
    EXPECT_EQ(at(rendered, 20, 400), colour::Black);               // border
    EXPECT_EQ(at(rendered, 979, 400), colour::Black);
    EXPECT_EQ(at(rendered, 10, 400), colour::White);
}
