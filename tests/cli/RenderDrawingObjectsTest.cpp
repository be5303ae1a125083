// hortiplan-cli on a drawing with one stroke, curve and raster object of
// each class: render shows each where it was drawn, info lists them with
// their counts and the pattern's image index.
#include "CliRun.h"
#include "ScriptedUi.h"
#include "TestHome.h"
#include "drawing/items/Curve.h"
#include "drawing/items/Dots.h"
#include "drawing/items/Erase.h"
#include "drawing/items/Fill.h"
#include "drawing/items/FreeHand.h"
#include "drawing/items/RasterSupport.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DrawingData.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "support/TestPixels.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// A closed rectangular outline in black.
std::unique_ptr<OL_ClosedFreeHand> outline(Bitmap& plan, int l, int t, int r, int b)
{
    // The start corner is given again as the last point, and only that call passes true as the
    // first flag. That makes five recorded points, the count the info test expects for both
    // outlines.
    auto s = std::make_unique<OL_ClosedFreeHand>();
    s->StartAt(plan, penOf(colour::Black), l, t);
    s->AppendPoint(plan, r, t, false, true);
    s->AppendPoint(plan, r, b, false, true);
    s->AppendPoint(plan, l, b, false, true);
    s->AppendPoint(plan, l, t, true, true);
    return s;
}

// SetUp draws eleven objects one after the other on a single plan and saves them to objects.drw;
// each test then runs the command-line tool on that file and compares the answer with the objects
// and the plan still in memory. The order of drawing matters twice: later objects change pixels of
// earlier ones, and the info test looks objects up by their position in the list.
class RenderDrawingObjects : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.SetParts(&objects, &images, &plan, &scale);
        data.Prepare(home.path(), false);
        plan.setSize(400, 300);
        // With a fixed seed, whatever the items take from this generator is the same in each run.
        prng::Seed(1);
        auto add = [&](std::unique_ptr<OL_DrawItem> item) { objects.Add(std::move(item), false); };

        // One start point and ten appended ones (x = 30 to 120 in steps of 10) make the count of
        // 11 expected in the info test.
        auto stroke = std::make_unique<OL_FreeHand>();
        stroke->StartAt(plan, penOf(Red), 20, 20);
        for (int x = 30; x <= 120; x += 10)
            stroke->AppendPoint(plan, x, 20, true);
        add(std::move(stroke));

        // Drawn before the fill, because the black frame on the plan is what bounds it. The rows
        // inside the frame run from 21 to 99, which is 79 rows, the count expected for this fill;
        // the second outline encloses rows 151 to 229, again 79.
        add(outline(plan, 150, 20, 250, 100));
        auto fill = std::make_unique<OL_Fill>();
        fill->PrepareFill(plan, penOf(Green));
        fill->FillAt(plan, 200, 60);
        add(std::move(fill));

        // A pattern with a black diagonal, mapped to blue, inside a second outline.
        Bitmap pattern(4, 4, plan.pixelFormat());
        for (int i = 0; i < 4; ++i)
            pattern.canvas().setPixel(i, i, colour::Black);
        images.SetWorkImageCopy(pattern);
        patternIndex = images.CommitWorkImage();
        add(outline(plan, 20, 150, 100, 230));
        auto patterned = std::make_unique<OL_Fill>();
        // The item refers to its pattern by index only, so the index is set together with the list
        // it belongs to, before PrepareFill.
        patterned->PatternIndex = patternIndex;
        patterned->SetImageList(&images);
        patterned->MapColour = 1;
        patterned->PrepareFill(plan, penOf(Blue));
        patterned->FillAt(plan, 60, 190);
        add(std::move(patterned));

        // The curve calls below take no pen, unlike those of the stroke and the fills, so the
        // canvas must have it beforehand.
        plan.canvas().setPen(penOf(Blue));
        auto curve = std::make_unique<OL_Curve>();
        // The point at (340, 200) is picked up and moved to y = 120. With both ends left at y =
        // 200, the middle of the curve lies at 200/4 + 120/2 + 200/4 = 160, the apex the render
        // test looks for.
        curve->PlaceControlPoints(plan, 340, 200, true, 80, 12, 3);
        curve->DrawRubberBand(plan);
        curve->SelectAt(plan, 340, 200);
        curve->MoveSelectedPoint(plan, 340, 120);
        curve->DrawRubberBand(plan);
        curve->DrawFinal(plan);
        add(std::move(curve));

        auto spray = std::make_unique<OL_Spray>();
        spray->StartSpray(plan, penOf(Red), 300, 260);
        spray->SprayTo(plan, 300, 260);
        add(std::move(spray));

        // Over the stroke, white left out: the dots take its red.
        auto blend = std::make_unique<OL_Blend>();
        blend->StartBlend(plan, penOf(Blue), 70, 20);
        add(std::move(blend));

        auto zoom = std::make_unique<OL_Zoom>();
        zoom->PrepareZoom(plan);
        for (int x = 10; x < 15; ++x) {
            // Each pixel is both set on the plan and recorded in the item, so that the plan and
            // the saved file can agree.
            plan.canvas().setPixel(x, 290, Blue);
            zoom->AddZoomPixel(plan, x, 290, Blue, QRect(0, 270, 40, 30));
        }
        add(std::move(zoom));

        // The two erasers come last because they need the stroke and the green fill to be on the
        // plan already.
        auto erase = std::make_unique<OL_Erase>();
        erase->EraseSize = 10;
        erase->StartErase(plan, 100, 20);
        add(std::move(erase));

        auto colourErase = std::make_unique<OL_EraseSpecial>();
        colourErase->EraseSize = 10;
        // Read while the fill still covers this point; after the erasing it is white here.
        colourErase->EraseColour = plan.canvas().pixel(155, 40);
        colourErase->StartEraseColour(plan, 155, 40);
        add(std::move(colourErase));

        drawFile = home.file("objects.drw");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so neither test runs on a
        // file that was not written.
        ASSERT_TRUE(data.WriteDrawFile(drawFile));
    }

    TestHome home;
    ScriptedUi ui;
    O_Scale scale{96};
    OL_DrawItemList objects;
    O_ImageList images;
    Bitmap plan;
    // Holds pointers to the members above it. Members are destroyed in reverse order, so being
    // declared after them it goes before they do.
    OL_DrawingData data;
    int patternIndex = -1;
    QString drawFile;
};

TEST_F(RenderDrawingObjects, RenderShowsEachObjectWhereItWasDrawn)
{
    const QString png = home.file("objects.png");
    const CliRun r = runCli({"render", drawFile, "-o", png}, home.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(400, 300));
    // QColor::rgb() carries alpha in its top byte; the mask leaves 0xRRGGBB, the form of the
    // constants below.
    auto rgb = [&](int x, int y) { return image.pixelColor(x, y).rgb() & 0xFFFFFF; };
    constexpr QRgb red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF, black = 0, white = 0xFFFFFF;

    // The plan as the objects drew it, pixel for pixel.
    const QImage drawn = plan.toImage32();
    // ASSERT stops at the first differing pixel instead of reporting up to 120000 of them.
    // Equality alone would also hold for two blank pictures, which is why single pixels are
    // checked against fixed colours afterwards.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            ASSERT_EQ(rgb(x, y), drawn.pixelColor(x, y).rgb() & 0xFFFFFF) << x << ", " << y;

    EXPECT_EQ(rgb(50, 20), red);     // the stroke
    EXPECT_EQ(rgb(50, 22), white);
    EXPECT_EQ(rgb(150, 60), black);  // the closed stroke
    EXPECT_EQ(rgb(200, 60), green);  // the fill inside it
    // Both 40 and 160 are multiples of 4, so this is the corner pixel (0, 0) of a tile and on the
    // diagonal; (41, 160) is (1, 0) and off it, (41, 161) is (1, 1) and on it again.
    EXPECT_EQ(rgb(40, 160), blue);   // the pattern: the diagonal of each tile from the origin
    EXPECT_EQ(rgb(41, 160), white);
    EXPECT_EQ(rgb(41, 161), blue);
    EXPECT_EQ(rgb(340, 160), blue);  // the curve's apex
    EXPECT_EQ(rgb(340, 200), white); //   not its control point
    int sprayed = 0, sprayedOutside = 0;
    for (int y = 240; y < 280; ++y)
        for (int x = 280; x < 320; ++x) {
            // The 16 by 16 square reaches from 8 pixels before (300, 260) to 7 after it. The
            // comparison below adds 1 for a red pixel, to one counter or the other.
            const bool inSquare = x >= 292 && x <= 307 && y >= 252 && y <= 267;
            (inSquare ? sprayed : sprayedOutside) += rgb(x, y) == red;
        }
    EXPECT_GT(sprayed, 0);           // the spray
    EXPECT_EQ(sprayedOutside, 0);
    int blended = 0;
    // The same size of square about (70, 20). Row 20 is left out because the stroke itself is red
    // there.
    for (int y = 12; y < 28; ++y)
        for (int x = 62; x < 78; ++x)
            blended += y != 20 && rgb(x, y) == red;
    EXPECT_GT(blended, 0);           // the blend's red dots off the stroke
    EXPECT_EQ(rgb(12, 290), blue);   // the zoomed pixels
    EXPECT_EQ(rgb(15, 290), white);
    EXPECT_EQ(rgb(100, 20), white);  // erased from the stroke's end
    EXPECT_EQ(rgb(90, 20), red);
    EXPECT_EQ(rgb(155, 40), white);  // green erased by colour
    EXPECT_EQ(rgb(150, 40), black);  //   the outline kept
}

TEST_F(RenderDrawingObjects, InfoListsThemWithTheirCounts)
{
    const CliRun r = runCli({"info", drawFile}, home.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray list = QJsonDocument::fromJson(r.out).object()["drawing"].toObject()["objects"].toArray();
    ASSERT_EQ(list.size(), objects.Count());
    // toInt() gives 0 for a missing key, so the presence of the count is asserted before its value
    // is compared.
    for (int i = 0; i < objects.Count(); ++i) {
        const OL_DrawItem& o = *objects.Item(i);
        const QJsonObject j = list[i].toObject();
        SCOPED_TRACE(o.ClassName().toStdString());
        EXPECT_EQ(j["class"].toString(), o.ClassName());
        EXPECT_EQ(j["kind"].toString(), o.KindName);
        ASSERT_TRUE(j.contains("count"));
        EXPECT_EQ(j["count"].toInt(), o.RecordedCount());
    }
    struct Want {
        const char* cls;
        const char* kind;
        int count;  // -1: not fixed by the drawing
    };
    // Fixed values in the order SetUp adds the objects. The loop above only shows that the tool
    // and the objects in memory agree; these rows also catch both being wrong in the same way.
    const Want wants[] = {
        {"OL_FreeHand", "Pen", 11},
        {"OL_ClosedFreeHand", "Pen (Closed)", 5},
        {"OL_Fill", "Fill", 79},
        {"OL_ClosedFreeHand", "Pen (Closed)", 5},
        {"OL_Fill", "Pattern", 79},
        {"OL_Curve", "Curve", 3},
        {"OL_Spray", "Spray", 40},
        {"OL_Blend", "Blend", 20},
        {"OL_Zoom", "Zoom", 5},
        {"OL_Erase", "Erase", 1},
        {"OL_EraseSpecial", "Erase Colour", 1},
    };
    // The loop below uses the list position as index into wants, so the lengths must match first.
    ASSERT_EQ(list.size(), int(std::size(wants)));
    for (int i = 0; i < list.size(); ++i) {
        const QJsonObject j = list[i].toObject();
        EXPECT_EQ(j["class"].toString(), QLatin1String(wants[i].cls)) << i;
        EXPECT_EQ(j["kind"].toString(), QLatin1String(wants[i].kind)) << i;
        EXPECT_EQ(j["count"].toInt(), wants[i].count) << i;
    }
    // Only the pattern fill names an image.
    EXPECT_FALSE(list[2].toObject().contains("image_index"));
    EXPECT_EQ(list[4].toObject()["image_index"].toInt(), patternIndex);
    EXPECT_EQ(patternIndex, 0);
}

} // namespace
