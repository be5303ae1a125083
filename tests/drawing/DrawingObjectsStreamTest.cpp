// Records of the stroke, curve and raster objects: byte-for-byte round trips
// through the type table, the spare list entry kept as read, the counts of a
// damaged record refused before anything is allocated, and a drawing holding
// one object of each class read back and rendered as it was drawn.
#include "DrawingObjectSamples.h"
#include "ItemTestSupport.h"

#include "drawing/items/Curve.h"
#include "drawing/items/Dots.h"
#include "drawing/items/Erase.h"
#include "drawing/items/Fill.h"
#include "drawing/items/FreeHand.h"
#include "drawing/items/RasterSupport.h"
#include "drawing/model/CurrentDrawing.h"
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

using objectsamples::Sample;
using objectsamples::samples;

} // namespace

TEST(DrawingObjectsStream, EveryClassIsInTheTypeTableAndReadsBackByteForByte)
{
    const QStringList names = StandardDrawItemNames();
    for (const Sample& sample : samples()) {
        SCOPED_TRACE(sample.className);
        EXPECT_TRUE(names.contains(QLatin1String(sample.className)));
        std::unique_ptr<OL_DrawItem> item = sample.make();
        EXPECT_EQ(item->ClassName(), QLatin1String(sample.className));
        const QByteArray rec = item->SaveToStream()->bytes();
        // The size is checked against a fixed number because the round trip below cannot see a
        // layout change that writing and reading share.
        EXPECT_EQ(rec.size(), sample.recordBytes);
        std::unique_ptr<OL_DrawItem> back = roundTrip(*item);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->ClassName(), item->ClassName());
        EXPECT_EQ(back->SaveToStream()->bytes(), rec);
    }
}

// The lists are followed by one entry more than their count. Its content means nothing to the
// object, but it has to survive reading and writing, or a drawing saved again would differ from
// the one opened.
TEST(DrawingObjectsStream, SpareEntryAfterTheListIsWrittenBackAsRead)
{
    for (const Sample& sample : samples()) {
        if (sample.countOffset < 0 || QLatin1String(sample.className) == QLatin1String("OL_Curve"))
            continue;
        SCOPED_TRACE(sample.className);
        QByteArray rec = sample.make()->SaveToStream()->bytes();
        // A new list writes zeros there; another writer may have left anything.
        const int spare = sample.recordBytes - sample.entryBytes -
                          (QLatin1String(sample.className) == QLatin1String("OL_EraseSpecial") ? 4 : 0);
        // The spare entry is the last entryBytes of the record, except in OL_EraseSpecial, where
        // four more bytes follow it. Each byte is first checked to be zero, then given its own
        // value, 0xA0, 0xA1 and so on, so that a dropped or swapped byte shows in the comparison.
        for (int i = 0; i < sample.entryBytes; ++i) {
            EXPECT_EQ(rec[spare + i], 0) << i;
            rec[spare + i] = char(0xA0 + i);
        }
        MemoryStream s(rec);
        OL_DrawItemList list;
        auto back = list.ReadObjectRecord(s, nullptr);
        EXPECT_EQ(back->SaveToStream()->bytes(), rec);
    }
}

TEST(DrawingObjectsStream, ListCountsThatDoNotFitTheRecordAreRefused)
{
    for (const Sample& sample : samples()) {
        SCOPED_TRACE(sample.className);
        const QByteArray rec = sample.make()->SaveToStream()->bytes();
        // What remains after the four bytes of the count itself. With three entries of 8 bytes and
        // the spare one that is 32 bytes, so tooMany is 4: a list of four would need five entries,
        // 40 bytes. The curve has a fixed limit of eleven points instead, so 12 is its first bad
        // count.
        const int left = rec.size() - sample.countOffset - 4;
        const bool curve = QLatin1String(sample.className) == QLatin1String("OL_Curve");
        // What the rest of the record could hold, plus one; and counts whose
        // N + 1 would overflow 32 bits.
        const int32_t tooMany = curve ? 12 : left / sample.entryBytes;
        // The large values aim at size arithmetic as well as at the range: 0x40000000 entries of 4
        // bytes come to 2^32 bytes, which wraps to 0 in 32 bits and would seem to fit a short
        // record.
        for (int32_t count : {-1, tooMany, INT32_MAX, INT32_MIN, int32_t(0x40000000)}) {
            QByteArray bad = rec;
            putI32(bad, sample.countOffset, count);
            MemoryStream s(bad);
            OL_DrawItemList list;
            EXPECT_THROW(list.ReadObjectRecord(s, nullptr), StreamError) << count;
        }
    }
}

TEST(DrawingObjectsStream, CurveControlCountOutsideTwoToElevenIsRefused)
{
    auto curve = std::make_unique<OL_Curve>();
    // Different values in all eleven places, so that a lost or shifted point changes the bytes
    // compared below.
    for (int i = 0; i < 11; ++i)
        curve->ControlX[size_t(i)] = i;
    struct Case {
        int32_t count;
        bool accepted;
    };
    const Case cases[] = {{-1, false}, {0, false}, {1, false}, {2, true}, {9, true}, {11, true}, {12, false},
                          {21, false}, {INT32_MAX, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        curve->ControlCount = 11;
        // Saved with eleven points, so the record has the pairs for every accepted count, and only
        // then is the count overwritten. The accepted records are cut at 586 + 8 * count bytes:
        // 602 for two points, 674 for eleven. The refused ones keep their full length, so it is
        // the count that fails and not a missing pair.
        QByteArray rec = curve->SaveToStream()->bytes();
        putI32(rec, 574, c.count);
        // The record cut after the pairs the count promises, when it can.
        if (c.accepted)
            rec.truncate(559 + 15 + 12 + 8 * c.count);
        MemoryStream s(rec);
        OL_DrawItemList list;
        if (c.accepted) {
            auto back = list.ReadObjectRecord(s, nullptr);
            EXPECT_EQ(static_cast<OL_Curve&>(*back).ControlCount, c.count);
            // Equal bytes also show that a curve writes only as many pairs as its count says, not
            // the whole array.
            EXPECT_EQ(back->SaveToStream()->bytes(), rec);
        } else {
            EXPECT_THROW(list.ReadObjectRecord(s, nullptr), StreamError);
        }
    }
}

// Tries every length from the common part alone up to one byte short of the full record, so no
// trailing field may be treated as optional.
TEST(DrawingObjectsStream, RecordCutShortAnywhereIsRefused)
{
    for (const Sample& sample : samples()) {
        SCOPED_TRACE(sample.className);
        const QByteArray rec = sample.make()->SaveToStream()->bytes();
        for (int cut = OL_DrawItem::CommonRecordBytes; cut < rec.size(); ++cut) {
            MemoryStream s(rec.left(cut));
            OL_DrawItemList list;
            EXPECT_THROW(list.ReadObjectRecord(s, nullptr), StreamError) << cut;
        }
    }
}

// ---------------------------------------------------------------------------
// A whole drawing

namespace {

// A drawing with the parts its data works on. The data is given the addresses of the other
// members, so a Parts has to stay where it was built. The data is declared last: it is constructed
// after the parts and destroyed before them.
struct Parts {
    O_Scale scale{96};
    OL_DrawItemList objects;
    O_ImageList images;
    Bitmap plan;
    OL_DrawingData data;

    explicit Parts(const QString& home)
    {
        data.SetParts(&objects, &images, &plan, &scale);
        data.Prepare(home, false);
    }
};

// One object of each class, made as the editor's tools make them.
void drawEveryKind(Parts& d)
{
    // The order of the steps matters. Objects are added in the order they are painted, since the
    // plan is later compared with a rendering of the list, and several steps work on pixels left
    // by earlier ones: the fill needs the closed outline, and the blend and the colour eraser need
    // the fill.
    Bitmap& plan = d.plan;
    Canvas& canvas = plan.canvas();
    // The list takes ownership, so an object has to be finished before it is added; the local
    // pointer is empty afterwards.
    auto add = [&](std::unique_ptr<OL_DrawItem> item) { d.objects.Add(std::move(item), false); };
    // A fixed seed makes anything drawn with random numbers come out the same on each run.
    prng::Seed(99);

    auto stroke = std::make_unique<OL_FreeHand>();
    stroke->Scale = &d.scale;
    stroke->StartAt(plan, pen(Red, 2), 20, 20);
    for (int i = 1; i <= 40; ++i)
        stroke->AppendPoint(plan, 20 + 4 * i, 20 + (i % 5) * 3, true);
    add(std::move(stroke));

    auto closed = std::make_unique<OL_ClosedFreeHand>();
    closed->StartAt(plan, pen(colour::Black, 1), 30, 60);
    closed->AppendPoint(plan, 130, 60, false, true);
    closed->AppendPoint(plan, 130, 140, false, true);
    closed->AppendPoint(plan, 30, 140, false, true);
    // The third argument closes the outline, from (30, 140) back up to (30, 60). Without that side
    // the fill would run out of the shape, and the black pixel expected at (30, 100) lies on it.
    closed->AppendPoint(plan, 0, 0, true, true);
    add(std::move(closed));

    // The area the closed stroke outlines, filled green.
    auto fill = std::make_unique<OL_Fill>();
    // The right and bottom limits are the last pixels inside, hence the minus one: 399 and 299 on
    // a plan of 400 by 300.
    fill->LimitToRect = 1;
    fill->LimitRight = plan.width() - 1;
    fill->LimitBottom = plan.height() - 1;
    fill->PrepareFill(plan, pen(Green, 1));
    fill->FillAt(plan, 80, 100);
    add(std::move(fill));

    // Unlike the strokes, the curve is not handed a pen, so the canvas has to carry the pen and
    // brush before it is placed.
    canvas.setPen(pen(Blue, 1));
    canvas.setBrush(brush(Green));
    auto curve = std::make_unique<OL_Curve>();
    curve->PlaceControlPoints(plan, 300, 100, true, 200, 12, 4);
    curve->DrawRubberBand(plan);
    // Four points over 200 pixels centred on x = 300 lie about 66 apart, so the inner two are
    // found near 266 and 332. One is pulled up and the other down, which bends the curve both
    // ways.
    curve->SelectAt(plan, 266, 100);
    curve->MoveSelectedPoint(plan, 266, 20);
    curve->SelectAt(plan, 332, 100);
    curve->MoveSelectedPoint(plan, 332, 180);
    // The second call ends the rubber band begun above. No trace of it may stay on the plan,
    // because a rendering from the list shows just the final curve.
    curve->DrawRubberBand(plan);
    curve->DrawFinal(plan);
    add(std::move(curve));

    auto spray = std::make_unique<OL_Spray>();
    spray->StartSpray(plan, pen(Red, 1), 100, 250);
    for (int i = 0; i < 10; ++i)
        spray->SprayTo(plan, 100 + 3 * i, 250);
    add(std::move(spray));

    auto blend = std::make_unique<OL_Blend>();
    blend->StartBlend(plan, pen(Blue, 1), 60, 100);  // inside the green fill
    blend->BlendTo(plan, 70, 110);
    add(std::move(blend));

    auto zoom = std::make_unique<OL_Zoom>();
    zoom->PrepareZoom(plan);
    for (int i = 0; i < 5; ++i) {
        canvas.setPixel(250 + i, 250, Blue);  // the magnifier sets the pixel
        zoom->AddZoomPixel(plan, 250 + i, 250, Blue, QRect(QPoint(240, 240), QPoint(270, 270)));
    }
    add(std::move(zoom));

    auto erase = std::make_unique<OL_Erase>();
    erase->StartErase(plan, 80, 60);  // across the closed stroke's top
    add(std::move(erase));

    auto colourErase = std::make_unique<OL_EraseSpecial>();
    // The colour is read before erasing starts, from a filled spot away from the outline. The
    // press at (40, 100) is close to the black side at x = 30, which has to stay.
    colourErase->EraseColour = canvas.pixel(50, 100);  // green
    colourErase->StartEraseColour(plan, 40, 100);
    add(std::move(colourErase));
}

} // namespace

TEST(DrawingObjectsStream, DrawingWithEveryKindReadsBackIdenticallyAndRendersAsItWasDrawn)
{
    TestHome home;
    ScriptedUi ui;
    Parts d(home.path());
    // The size has to be set before drawing, as the fill takes its limits from it.
    d.plan.setSize(400, 300);
    drawEveryKind(d);
    ASSERT_EQ(d.objects.Count(), 9);
    std::unique_ptr<MemoryStream> written = d.data.WriteStream(false);

    Parts e(home.path());
    MemoryStream in(written->bytes());
    const DrawingResult read = e.data.ReadStream(in, DrawingReadOptions{}, true, false);
    ASSERT_TRUE(read) << read.OneLine().toStdString();
    ASSERT_EQ(e.objects.Count(), 9);
    // Writing the drawing again from what was read compares every stored field at once, including
    // those that leave no mark on the plan.
    EXPECT_EQ(e.data.WriteStream(false)->bytes(), written->bytes());

    Bitmap rendered;
    // Rendering gets a stream of its own, since the first one has already been read through.
    MemoryStream again(written->bytes());
    const DrawingResult rendering = RenderDrawingStream(again, rendered, nullptr, true, nullptr, home.path());
    ASSERT_TRUE(rendering) << rendering.OneLine().toStdString();
    EXPECT_TRUE(samePixels(rendered, d.plan));
    EXPECT_EQ(at(rendered, 80, 100), Green);             // the fill
    EXPECT_EQ(at(rendered, 40, 100), colour::White);     // green erased by colour
    EXPECT_EQ(at(rendered, 30, 100), colour::Black);     //   but not the outline
    EXPECT_EQ(at(rendered, 80, 60), colour::White);      // the eraser across the outline
    EXPECT_EQ(at(rendered, 252, 250), Blue);             // a zoomed pixel
}

TEST(DrawingObjectsStream, DamagedCountMakesTheDrawingUnreadable)
{
    TestHome home;
    ScriptedUi ui;
    Parts d(home.path());
    d.plan.setSize(100, 100);
    auto curve = std::make_unique<OL_Curve>();
    d.plan.canvas().setPen(pen(Red, 1));
    curve->PlaceControlPoints(d.plan, 50, 50, true, 40, 12, 3);
    curve->DrawFinal(d.plan);
    d.objects.Add(std::move(curve), false);
    QByteArray bytes = d.data.WriteStream(false)->bytes();
    // The curve's count is the only 3 after its class name's record.
    const int at = bytes.indexOf("OL_Curve") - 1 + 574;
    // Stops the test if the offset no longer meets the count, before some other field is
    // overwritten. The 12 written next is one more than a curve may have.
    ASSERT_EQ(bytes[at], 3);
    putI32(bytes, at, 12);
    Parts e(home.path());
    MemoryStream in(bytes);
    const DrawingResult read = e.data.ReadStream(in, DrawingReadOptions{}, true, false);
    EXPECT_EQ(read.Error(), DrawingError::InvalidFileFormat);
    EXPECT_EQ(read.Message(), QStringLiteral("Invalid File Format"));
    // The refused curve must not be left behind half read in the list.
    EXPECT_EQ(e.objects.Count(), 0);
}
