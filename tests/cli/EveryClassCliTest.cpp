// hortiplan-cli on a drawing holding one object of every class of the type
// table, a nested combination among them: render paints it as the objects
// drew it, resave writes it back byte for byte, info names texts and images.
#include "CliRun.h"
#include "Poppler.h"
#include "ScriptedUi.h"
#include "TestHome.h"
#include "drawing/items/Curve.h"
#include "drawing/items/Dots.h"
#include "drawing/items/Erase.h"
#include "drawing/items/Fill.h"
#include "drawing/items/FreeHand.h"
#include "drawing/items/GpsData.h"
#include "drawing/items/Grid.h"
#include "drawing/items/Insert.h"
#include "drawing/items/Lines.h"
#include "drawing/items/Measure.h"
#include "drawing/items/RasterSupport.h"
#include "drawing/items/ScaleBar.h"
#include "drawing/items/Shapes.h"
#include "drawing/items/Text.h"
#include "drawing/model/Combine.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DrawItemTypes.h"
#include "drawing/model/DrawingData.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/PlanSheets.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "support/TestPixels.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// An unreadable file gives an empty array and records no failure here; callers have to notice
// through their own expectations.
QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Collects the class names an item stands for; the set drops repeats. It does not call itself for
// nested combinations, so the line and parallel line of the inner one are found only because
// Nodes() reaches through to them.
void classesOf(const OL_DrawItem& item, QSet<QString>& out)
{
    out << item.ClassName();
    if (item.IsCombine()) {
        const auto& c = static_cast<const OL_Combine&>(item);
        for (const OL_DrawItem* node : c.Nodes())
            out << node->ClassName();
        out << QStringLiteral("OL_Combine");
    }
}

// SetUp drives every kind of object through its own drawing calls on one shared plan, hands each
// to the object list, repaints the plan from that list and writes the draw file. The tests then
// run the tool on that file and compare its PNG, DXF, PDF, SVG, JSON or resaved output with the
// plan and the objects still in memory. Positions are chosen so that later objects meet earlier
// ones, so changing a coordinate or the order can break pixel checks further down.
class EveryClassCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The system text added below has no words of its own; this title is what info must report
        // for it.
        scope.drawing().info.title = QStringLiteral("Rose Garden");
        // A 30 by 20 logo with a blue block from (5, 5), 20 wide and 10 high. The pixel check on
        // the stretched logo depends on these numbers.
        Bitmap logo(30, 20, pixfmt::Bits32);
        logo.canvas().setBrushColour(Blue);
        logo.canvas().fillRect(QRect(5, 5, 20, 10));
        scope.drawing().setLogo(logo);
        // The data object is given addresses, so these four members must outlive its use.
        data.SetParts(&objects, &images, &plan, &scale);
        data.Prepare(home.path(), false);
        plan.setSize(800, 600);
        objects.Attach(nullptr, nullptr, nullptr, &scale);
        // A fixed seed gives the same random numbers in every run, so the plan is repeatable.
        prng::Seed(3);
        Canvas& canvas = plan.canvas();
        // Ownership moves to the list and the caller's pointer is null afterwards, so an object
        // must be fully set up and drawn before it is added.
        auto add = [&](std::unique_ptr<OL_DrawItem> item) { objects.Add(std::move(item), false); };

        // Calls that take no pen use the one set on the canvas. It stays in force until the next
        // setPen, so moving a block can change its colour.
        canvas.setPen(penOf(Red));
        auto line = std::make_unique<OL_Line>();
        line->StartAt(plan, 20, 20);
        line->DragTo(plan, 200, 20, true);
        auto parallel = std::make_unique<OL_ParallelLine>();
        parallel->Offset = 10;
        parallel->StartAt(plan, 20, 40);
        parallel->DragTo(plan, 200, 40, true);
        auto rect = std::make_unique<OL_Rectangle>();
        rect->StartAt(plan, 220, 20);
        rect->DragTo(plan, 300, 80, true);
        // A nested combination: (line + parallel line) + rectangle.
        auto inner = std::make_unique<OL_Combine>(std::move(line), std::move(parallel));
        // The inner bounds are worked out before the inner combination moves into the outer one,
        // whose own bounds come from its parts.
        inner->BoundsFromComponents();
        auto outer = std::make_unique<OL_Combine>(std::move(inner), std::move(rect));
        outer->BoundsFromComponents();
        add(std::move(outer));

        auto plot = std::make_unique<OL_Plot>();
        plot->StartAt(plan, 320, 100);
        plot->PlotTo(plan, 90, 1);
        add(std::move(plot));
        // The filled ellipse takes its green from this brush, so it has to be set before StartAt.
        canvas.setBrush(Brush{Green, 0});
        auto ellipse = std::make_unique<OL_Elipse>();
        ellipse->Filled = 1;
        ellipse->StartAt(plan, 340, 20);
        ellipse->DragTo(plan, 420, 80, true);
        add(std::move(ellipse));
        auto circle = std::make_unique<OL_Circle>();
        circle->StartAt(plan, 480, 50);
        circle->DragTo(plan, 510, 50, true);
        add(std::move(circle));
        auto arc = std::make_unique<OL_Arc>();
        arc->FixedRadius = 1;
        arc->StartAt(plan, 580, 60);
        arc->DragTo(plan, 620, 60, false);
        arc->DragTo(plan, 580, 20, false);
        arc->Stage = 3;
        // The last drag passes back the arc's own second point with the final flag set, which
        // finishes the arc without moving that end.
        arc->DragTo(plan, arc->SecondX, arc->SecondY, true);
        add(std::move(arc));
        auto border = std::make_unique<OL_Border>();
        border->StartAt(plan, 5, 300);
        border->DragTo(plan, 5, 300, false);
        // By now the border has its far corner in X2 and Y2; the final drag hands the same corner
        // back.
        border->DragTo(plan, border->X2, border->Y2, true);
        add(std::move(border));

        auto stroke = std::make_unique<OL_FreeHand>();
        stroke->StartAt(plan, penOf(Red), 20, 120);
        // A zigzag: x 30 gives 30 % 20 = 10 and so y 130, x 40 gives y 120, and so on up to (120,
        // 120).
        for (int x = 30; x <= 120; x += 10)
            stroke->AppendPoint(plan, x, 120 + x % 20, true);
        add(std::move(stroke));
        auto closed = std::make_unique<OL_ClosedFreeHand>();
        // The corners make a box from (150, 120) to (250, 200). The fill and the colour eraser
        // below both work inside it.
        closed->StartAt(plan, penOf(colour::Black), 150, 120);
        closed->AppendPoint(plan, 250, 120, false, true);
        closed->AppendPoint(plan, 250, 200, false, true);
        closed->AppendPoint(plan, 150, 200, false, true);
        closed->AppendPoint(plan, 0, 0, true, true);
        add(std::move(closed));
        auto fill = std::make_unique<OL_Fill>();
        fill->PrepareFill(plan, penOf(Green));
        // The point is the middle of the closed outline, which has to be on the plan already to
        // bound the fill.
        fill->FillAt(plan, 200, 160);
        add(std::move(fill));
        canvas.setPen(penOf(Blue));
        auto curve = std::make_unique<OL_Curve>();
        curve->PlaceControlPoints(plan, 340, 200, true, 80, 12, 3);
        curve->DrawFinal(plan);
        add(std::move(curve));
        auto spray = std::make_unique<OL_Spray>();
        spray->StartSpray(plan, penOf(Red), 450, 180);
        spray->SprayTo(plan, 450, 180);
        add(std::move(spray));
        auto blend = std::make_unique<OL_Blend>();
        // Lies on the zigzag stroke, which spans y 120 to 130, so there is ink to blend.
        blend->StartBlend(plan, penOf(Blue), 70, 120);
        add(std::move(blend));
        auto zoom = std::make_unique<OL_Zoom>();
        zoom->PrepareZoom(plan);
        // Each pixel is both painted on the plan and recorded in the object. The five of them, x
        // 10 to 14 at y 250, lie inside the rectangle passed along.
        for (int x = 10; x < 15; ++x) {
            plan.canvas().setPixel(x, 250, Blue);
            zoom->AddZoomPixel(plan, x, 250, Blue, QRect(0, 230, 40, 30));
        }
        add(std::move(zoom));
        auto erase = std::make_unique<OL_Erase>();
        erase->EraseSize = 10;
        // This is the last point of the zigzag stroke, so the eraser has something to remove.
        erase->StartErase(plan, 120, 120);
        add(std::move(erase));
        auto colourErase = std::make_unique<OL_EraseSpecial>();
        colourErase->EraseSize = 10;
        // Reads the colour from the plan at the spot about to be erased. That spot is inside the
        // filled box, so the fill has to come first.
        colourErase->EraseColour = plan.canvas().pixel(160, 140);
        colourErase->StartEraseColour(plan, 160, 140);
        add(std::move(colourErase));

        Font font;
        font.name = QStringLiteral("DejaVu Sans");
        font.setSize(12);
        // The PNG test finds this text by counting pure red pixels, so the colour has to stay red.
        font.colour = Red;
        canvas.setFont(font);
        auto typed = std::make_unique<OL_Alpha>();
        typed->StartText(plan, nullptr, 20, 400, 0, 0, QStringLiteral("Lavender border"));
        typed->UpdateText(plan, 20, 400, 0, 0, true, QStringLiteral("Lavender border"));
        add(std::move(typed));
        auto title = std::make_unique<OL_Alpha>();
        // A system text is given an empty string and takes its words from the drawing's
        // information, here the title.
        title->IsSystemText = 1;
        title->SystemTextKind = 1;
        title->StartText(plan, nullptr, 20, 440, 0, 0, QString());
        title->UpdateText(plan, 20, 440, 0, 0, true, QString());
        add(std::move(title));

        // Only the left 20 of the picture's 40 columns are green. Placed at x 300, it shows green
        // from 300 to 319.
        Bitmap picture(40, 30, plan.pixelFormat());
        picture.canvas().setBrushColour(Green);
        picture.canvas().fillRect(QRect(0, 0, 20, 30));
        images.SetWorkImageCopy(picture);
        // Committing gives the index under which the list keeps the picture. It is stored for the
        // insert below and for the info test.
        imageIndex = images.CommitWorkImage();
        auto insert = std::make_unique<OL_Insert>();
        insert->ImageIndex = imageIndex;
        // The insert refers to its picture by index, so index and list are both set before it is
        // placed.
        insert->SetImageList(&images);
        insert->PlaceAt(plan, {300, 400, 0, 0});
        add(std::move(insert));
        auto logo2 = std::make_unique<OL_Insert>();
        logo2->ImageIndex = OL_Insert::LogoIndex;
        logo2->SetImageList(&images);
        // With its own size turned off, the logo fills the box from (400, 400) to (460, 440), 60
        // by 40, twice its size each way.
        logo2->OwnSize = 0;
        logo2->PlaceAt(plan, {400, 400, 460, 440});
        add(std::move(logo2));

        canvas.setPen(penOf(Red, 2));
        auto measure = std::make_unique<OL_Measure>();
        measure->PlaceControlPoints(plan, 500, 300, true, 0, 12, 2);
        // Changed between placing and the final drawing, so the measure is drawn to x 600.
        measure->ControlX[1] = 600;
        measure->DrawFinal(plan);
        add(std::move(measure));
        auto gps = std::make_unique<OL_GPSData>();
        gps->ScreenPpi = 96;
        gps->RatioDen = 100;
        gps->StartGps(plan, penOf(Blue), 0.0001, 0.0001);
        gps->AddGps(plan, false, 0.0006, 0.0001);
        gps->AddGps(plan, false, 0.0004, 0.0004);
        gps->AddGps(plan, true, 0, 0);
        add(std::move(gps));
        canvas.setPen(penOf(0x808080));
        auto grid = std::make_unique<OL_Grid>();
        grid->ScreenDpi = refscale::ScreenOf(96);
        grid->MakeGrid(plan, scale, 5);
        add(std::move(grid));
        auto bar = std::make_unique<OL_ScaleBar>();
        bar->ScreenDpi = refscale::ScreenOf(96);
        // The callback answers the scale bar's question with 10, so nobody has to be asked. A
        // refusal stops the set-up.
        ASSERT_TRUE(bar->MakeScaleBar(plan, scale, [](const ScaleBarQuestion&) { return 10; }, 300, 500));
        add(std::move(bar));

        // The plan as the list paints it.
        objects.RenderAll(plan);
        drawFile = home.file("every.drw");
        // Written after the list has repainted the plan, so the file and the plan the tests
        // compare come from the same objects.
        ASSERT_TRUE(data.WriteDrawFile(drawFile));
    }

    TestHome home;
    ScriptedUi ui;
    CurrentDrawingScope scope{pixfmt::Bits24};
    O_Scale scale{96};
    OL_DrawItemList objects;
    O_ImageList images;
    Bitmap plan;
    // Declared after the parts it is given pointers to, so it is destroyed before them.
    OL_DrawingData data;
    int imageIndex = -1;
    QString drawFile;
};

TEST_F(EveryClassCli, HoldsEveryClassRendersAsDrawnAndResavesByteForByte)
{
    // Checks the fixture itself: a class added to the type table without an object in SetUp fails
    // here by name, so the other tests can't quietly lose cover.
    QSet<QString> present;
    for (int i = 0; i < objects.Count(); ++i)
        classesOf(*objects.Item(i), present);
    for (const QString& name : StandardDrawItemNames())
        EXPECT_TRUE(present.contains(name)) << name.toStdString();

    const QString png = home.file("every.png");
    const CliRun r = runCli({"render", drawFile, "-o", png}, home.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(800, 600));
    const QImage drawn = plan.toImage32();
    int differ = 0;
    // The mask drops the alpha byte, so only colour is compared. Differences are counted, giving
    // one failure with a total rather than one for each pixel.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            differ += (image.pixelColor(x, y).rgb() & 0xFFFFFF) != (drawn.pixelColor(x, y).rgb() & 0xFFFFFF);
    EXPECT_EQ(differ, 0);
    auto rgb = [&](int x, int y) { return image.pixelColor(x, y).rgb() & 0xFFFFFF; };
    EXPECT_EQ(rgb(301, 502), 0u);        // the scale bar's black upper left half
    // The picture starts at (300, 400), so this is its column 5, within the green 20.
    EXPECT_EQ(rgb(305, 410), 0x00FF00u);  // the picture's green half
    // The blue block starts at (5, 5) in the logo; doubled and moved to (400, 400) it starts at
    // (410, 410) and covers this pixel.
    EXPECT_EQ(rgb(412, 412), 0x0000FFu);  // the logo's blue, stretched
    int red = 0;
    // The area holds only the typed text: the title starts lower and the picture further right.
    // Smoothed edges are not pure red, so a modest count is enough.
    for (int y = 400; y < 430; ++y)
        for (int x = 20; x < 200; ++x)
            red += rgb(x, y) == 0xFF0000u;
    EXPECT_GT(red, 20);                   // the typed text

    const QString again = home.file("again.drw");
    const CliRun s = runCli({"resave", drawFile, again}, home.path());
    ASSERT_EQ(s.exitCode, 0) << s.err.toStdString();
    EXPECT_EQ(readAll(again), readAll(drawFile));
}

// The DXF drawing of every class: the objects in the drawing's own
// entities, pictures and pixel-only objects as PNG files beside it that its
// IMAGEDEF objects name; lines only leaves them out and says so.
TEST_F(EveryClassCli, DxfKeepsCirclesArcsCurvesTextsAndImagesBeside)
{
    // The space in the name is deliberate: the names of the pictures beside the drawing must come
    // out without it.
    const QString dxf = home.file("every plan.dxf");
    const CliRun r = runCli({"render", drawFile, "-o", dxf}, home.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray bytes = readAll(dxf);
    // Names are matched as whole lines. Otherwise LINE would be found inside LWPOLYLINE, and IMAGE
    // inside IMAGEDEF.
    for (const char* entity : {"LINE", "LWPOLYLINE", "CIRCLE", "ELLIPSE", "ARC", "SPLINE", "TEXT", "HATCH", "IMAGE",
                               "IMAGEDEF"})
        EXPECT_TRUE(bytes.contains(QByteArray("\n") + entity + "\n")) << entity;
    EXPECT_TRUE(bytes.contains("\nLavender border\n"));
    const int images = int(bytes.count("\nIMAGE\n"));
    // The picture, the logo and the pixel-only objects (fill, spray,
    // blend, zoom, erasers).
    EXPECT_GE(images, 3);
    EXPECT_EQ(int(bytes.count("\nIMAGEDEF\n")), images);
    // Numbering starts at 1 and has no gaps. Each name must appear in the DXF and load as an
    // image, and the check after the loop makes sure there is no file beyond the last.
    for (int i = 1; i <= images; ++i) {
        // Named after the drawing, without its space.
        const QString name = QStringLiteral("every_plan_%1.png").arg(i);
        EXPECT_TRUE(bytes.contains("\n" + name.toLatin1() + "\n")) << name.toStdString();
        const QImage png(home.file(name));
        EXPECT_FALSE(png.isNull()) << name.toStdString();
    }
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("every_plan_%1.png").arg(images + 1))));

    const QString lines = home.file("lines.dxf");
    const CliRun l = runCli({"render", drawFile, "-o", lines, "--lines-only"}, home.path());
    ASSERT_EQ(l.exitCode, 0) << l.err.toStdString();
    const QByteArray lineBytes = readAll(lines);
    EXPECT_FALSE(lineBytes.contains("\nIMAGE\n"));
    EXPECT_TRUE(lineBytes.contains("\nCIRCLE\n"));
    // The number of objects reported as left out must equal the number of images in the full
    // drawing.
    EXPECT_TRUE(l.err.contains(QByteArray::number(images) + " pictures or objects")) << l.err.toStdString();
    EXPECT_FALSE(QFile::exists(home.file("lines_1.png")));
    // Lines only belongs to DXF files.
    EXPECT_NE(runCli({"render", drawFile, "-o", home.file("x.pdf"), "--lines-only"}, home.path()).exitCode, 0);
}

TEST_F(EveryClassCli, InfoNamesTextsAndImageIndices)
{
    const CliRun r = runCli({"info", drawFile}, home.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray list = QJsonDocument::fromJson(r.out).object()["drawing"].toObject()["objects"].toArray();
    // A combination counts as one entry, so the length matches the list's own count, not the
    // number of parts.
    ASSERT_EQ(list.size(), objects.Count());
    QStringList texts;
    QList<int> indices;
    for (const QJsonValue& v : list) {
        const QJsonObject o = v.toObject();
        if (o["class"].toString() == QLatin1String("OL_Alpha"))
            texts << o["text"].toString();
        if (o["class"].toString() == QLatin1String("OL_Insert")) {
            indices << o["image_index"].toInt();
        } else if (o["class"].toString() != QLatin1String("OL_Fill")) {
            EXPECT_FALSE(o.contains("image_index")) << o["class"].toString().toStdString();
        }
    }
    // Both lists are in the order the objects were added, the typed text before the title and the
    // picture before the logo.
    EXPECT_EQ(texts, (QStringList{"Lavender border", "Rose Garden"}));
    EXPECT_EQ(indices, (QList<int>{imageIndex, OL_Insert::LogoIndex}));
}


// Ink: a pixel that is not (nearly) white.
bool ink(QRgb c) { return qRed(c) < 200 || qGreen(c) < 200 || qBlue(c) < 200; }

// Colours alike enough to be the same pen, allowing for the plan's pixel
// format and the raster's rounding.
bool alike(QRgb a, QRgb b)
{
    // Adds up the differences of the three channels. (255, 0, 0) against (225, 30, 20) gives 80
    // and passes; red against blue gives 510.
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) < 90;
}

TEST_F(EveryClassCli, PdfShowsEveryObjectWhereThePlanHasItInVectors)
{
    if (!poppler::Available())
        GTEST_SKIP() << "poppler's tools are not installed";
    const QString pdf = home.file("every.pdf");
    const CliRun r = runCli({"render", drawFile, "-o", pdf}, home.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    // 800 x 600 pixels at 38 per cm are 210.5 x 157.9 mm: the smallest sheet
    // that holds them inside the margins is Executive, landscape.
    EXPECT_EQ(poppler::Pages(pdf), 1);
    const QSizeF page = poppler::PageSize(pdf);
    EXPECT_NEAR(page.width(), 10.5 * 72, 0.5);
    EXPECT_NEAR(page.height(), 7.25 * 72, 0.5);

    // Only the pictures and the pixel-only objects are images, none of them JPEG.
    for (const poppler::Image& i : poppler::Images(pdf))
        EXPECT_NE(i.encoding, QStringLiteral("jpeg"));
    // The texts are text.
    QStringList words;
    for (const poppler::Word& w : poppler::Words(pdf))
        words << w.text;
    // Lavender comes from the typed text, Garden from the title behind the system text.
    EXPECT_TRUE(words.contains("Lavender")) << words.join(' ').toStdString();
    EXPECT_TRUE(words.contains("Garden")) << words.join(' ').toStdString();

    // The page at 300 dpi against the plan: every object's ink is where the
    // plan has it, and the page has no ink the plan lacks.
    constexpr int Dpi = 300;
    const QImage raster = poppler::Rasterise(pdf, Dpi);
    ASSERT_FALSE(raster.isNull());
    const QImage drawn = plan.toImage32();
    // At 38 pixels per cm this is about 0.263 mm.
    const double mmPerPixel = 10.0 / scale.pixelsPerCm();
    // Where the plan's top left corner lies on the page, in millimetres: 0.25 inch in and 0.49
    // inch down. At 300 dpi that is raster pixel (75, 147).
    const QPointF origin(0.25 * 25.4, 0.49 * 25.4);
    auto toPage = [&](double x, double y) {
        return QPointF((origin.x() + x * mmPerPixel) * Dpi / 25.4, (origin.y() + y * mmPerPixel) * Dpi / 25.4);
    };
    const double pagePerPlan = mmPerPixel * Dpi / 25.4;
    // Within two plan pixels: the pen's rounding and the text's outlines.
    const int reach = int(std::ceil(2 * pagePerPlan));
    // Looks for the colour in a square around the middle of the plan pixel. Asking for a like
    // colour keeps a neighbour drawn with another pen from counting.
    auto pageHas = [&](int x, int y, QRgb c) {
        const QPointF at = toPage(x + 0.5, y + 0.5);
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const QPoint q(int(at.x()) + dx, int(at.y()) + dy);
                if (raster.rect().contains(q) && alike(raster.pixel(q), c))
                    return true;
            }
        return false;
    };
    for (int i = 0; i < objects.Count(); ++i) {
        // Bounds may run backwards or past the plan's edge; normalizing and clipping keep every
        // pixel() call in range.
        const QRect box = objects.Item(i)->Bounds().normalized().intersected(drawn.rect());
        int inked = 0, found = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (ink(drawn.pixel(x, y))) {
                    ++inked;
                    // Counts any ink in the box, including that of objects overlapping this one,
                    // since the plan holds only the final picture.
                    found += pageHas(x, y, drawn.pixel(x, y));
                }
        // The division rounds down, so 50 inked pixels need 48 matches. An object without ink
        // passes with 0 of 0.
        EXPECT_GE(found, inked * 97 / 100) << objects.Item(i)->ClassName().toStdString() << " " << found << "/" << inked;
    }
    int pageInk = 0, planHasIt = 0;
    const int back = int(std::ceil(2 / pagePerPlan * pagePerPlan));
    // The other direction, from page to plan, sampling every second row and column of the large
    // raster.
    for (int y = 0; y < raster.height(); y += 2)
        for (int x = 0; x < raster.width(); x += 2) {
            if (!ink(raster.pixel(x, y)))
                continue;
            // The reverse of toPage: raster pixel to millimetres, less the origin, to plan pixels.
            const double px = (x * 25.4 / Dpi - origin.x()) / mmPerPixel, py = (y * 25.4 / Dpi - origin.y()) / mmPerPixel;
            ++pageInk;
            bool near = false;
            for (int dy = -back; dy <= back && !near; ++dy)
                for (int dx = -back; dx <= back && !near; ++dx) {
                    const QPoint q(int(std::floor(px)) + dx, int(std::floor(py)) + dy);
                    // Only ink is asked for here, not its colour. The contains test comes first so
                    // that pixel() is never called outside the plan.
                    near = drawn.rect().contains(q) && ink(drawn.pixel(q));
                }
            planHasIt += near;
        }
    EXPECT_GE(planHasIt, pageInk * 99 / 100) << planHasIt << "/" << pageInk;
}


TEST_F(EveryClassCli, SvgIsThePlanInMillimetresOrTheSheet)
{
    auto svgOf = [&](const QStringList& options) {
        const QString svg = home.file("every.svg");
        // Removes the previous result, so a run that writes nothing can't pass on the file of the
        // run before.
        QFile::remove(svg);
        const CliRun r = runCli(QStringList{"render", drawFile, "-o", svg} + options, home.path());
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QString::fromUtf8(readAll(svg));
    };
    const QString plain = svgOf({});
    // 800 pixels at 38 per cm are 210.526 mm and 600 are 157.895 mm, written with two decimals.
    EXPECT_TRUE(plain.contains(QStringLiteral("width=\"210.53mm\" height=\"157.89mm\""))) << plain.left(300).toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral(">Lavender border</text>")));
    EXPECT_TRUE(plain.contains(QStringLiteral("<image")));  // the picture and the pixel-only objects
    const QString sheet = svgOf({"--paper", "A4", "--landscape"});
    // With a paper named, the size is that of the sheet and no longer that of the plan.
    EXPECT_TRUE(sheet.contains(QStringLiteral("width=\"297mm\" height=\"210mm\""))) << sheet.left(300).toStdString();

    // An SVG holds one sheet: a plan that needs more is refused.
    const QString many = home.file("many.svg");
    // Upright, this sheet is 6 inches or 152.4 mm wide, too narrow for a plan of 210.5 mm. The
    // command is well formed, so the code is 1.
    const CliRun r = runCli({"render", drawFile, "-o", many, "--paper", "8 X 6 in", "--portrait"}, home.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("an SVG file holds one")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(many));
}

} // namespace
