// The plan on paper: vector painting at the drawing's exact scale, real
// sheets, tiles and the fitted scale, read back from the PDF as a reader
// of the file sees it.
#include "Poppler.h"
#include "drawing/items/Dots.h"
#include "drawing/items/Erase.h"
#include "drawing/items/Fill.h"
#include "drawing/items/Lines.h"
#include "drawing/items/Shapes.h"
#include "drawing/items/Text.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/PlanPages.h"
#include "drawing/model/PlanSheets.h"
#include "drawing/model/PlanSvg.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "support/TestPixels.h"

#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// A plan with its list, drawn as the editor draws it.
struct PaperPlan {
    explicit PaperPlan(int w, int h, int code = pixfmt::Bits24) : bitmap(w, h, code) { list.Attach(nullptr, nullptr, nullptr, &scale); }

    OL_Line& line(int x0, int y0, int x1, int y1, Colour c, int width = 1)
    {
        bitmap.canvas().setPen(penOf(c, width));
        auto item = std::make_unique<OL_Line>();
        item->Scale = &scale;
        item->StartAt(bitmap, x0, y0);
        item->DragTo(bitmap, x1, y1, true);
        OL_Line& ref = *item;
        list.Add(std::move(item), false);
        return ref;
    }

    OL_Rectangle& rectangle(int x0, int y0, int x1, int y1, Colour c)
    {
        bitmap.canvas().setPen(penOf(c));
        auto item = std::make_unique<OL_Rectangle>();
        item->StartAt(bitmap, x0, y0);
        item->DragTo(bitmap, x1, y1, true);
        OL_Rectangle& ref = *item;
        list.Add(std::move(item), false);
        return ref;
    }

    void text(int x, int y, const QString& words)
    {
        Font font;
        font.name = QStringLiteral("DejaVu Sans");
        font.setSize(12);
        font.colour = Blue;
        bitmap.canvas().setFont(font);
        auto item = std::make_unique<OL_Alpha>();
        item->StartText(bitmap, nullptr, x, y, 0, 0, words);
        item->UpdateText(bitmap, x, y, 0, 0, true, words);
        list.Add(std::move(item), false);
    }

    PlanSource source() { return {&list, bitmap.width(), bitmap.height(), bitmap.pixelFormat()}; }

    sheets::Layout layout(std::optional<sheets::Sheet> sheet = std::nullopt, bool fit = false,
                          sheets::Turn turn = sheets::Turn::Auto) const
    {
        sheets::Request r;
        r.planWidth = bitmap.width();
        r.planHeight = bitmap.height();
        r.mmPerPixel = sheets::MmPerPixel(scale);
        r.sheet = sheet;
        r.fit = fit;
        r.turn = turn;
        r.numerator = scale.numerator();
        r.denominator = scale.denominator();
        return sheets::LayoutFor(r);
    }

    // The PDF of the plan on the layout's sheets.
    QString pdf(const QString& file, const sheets::Layout& layout)
    {
        QPdfWriter writer(file);
        writer.setResolution(1200);
        EXPECT_EQ(PrintPlanPages(writer, source(), layout, true), QString());
        return file;
    }

    CurrentDrawingScope drawing{pixfmt::Bits24};
    O_Scale scale{96};
    Bitmap bitmap;
    OL_DrawItemList list;
};

// The first and last column of the red ink on the raster's middle row.
std::pair<int, int> redRun(const QImage& raster)
{
    int first = -1, last = -1;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x) {
            const QRgb c = raster.pixel(x, y);
            if (qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80) {
                if (first < 0 || x < first)
                    first = x;
                last = std::max(last, x);
            }
        }
    return {first, last};
}

class PlanPaper : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!poppler::Available())
            GTEST_SKIP() << "poppler's tools are not installed";
    }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST(PlanSheets, TheSmallestSheetThatHoldsThePlanAtScale)
{
    struct Case {
        int width, height;  // plan pixels at 38 per cm
        const char* sheet;
        bool landscape;
    };
    const Case cases[] = {
        {320, 240, "8 X 6 in", true},                   // 84 x 63 mm
        {768, 962, "Letter - 8 1/2 X 11 in", false},    // the Letter plan: 202 x 253 mm
        {1008, 768, "10 X 14 in", true},                // 265 x 202 mm: too high for Letter and Legal
        {800, 600, "Executive - 7 1/4 X 10 1/2 in", true},
        {2000, 1500, "A2", true},                       // 526 x 395 mm
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        sheets::Request r;
        r.planWidth = c.width;
        r.planHeight = c.height;
        r.mmPerPixel = 10.0 / 38;
        const sheets::Layout l = sheets::LayoutFor(r);
        EXPECT_EQ(l.sheetName, QString::fromLatin1(c.sheet));
        EXPECT_EQ(l.pageMm.width() > l.pageMm.height(), c.landscape);
        EXPECT_EQ(l.pages(), 1);
        EXPECT_DOUBLE_EQ(l.factor, 1);
        EXPECT_LE(c.width * l.mmPerPixel, l.printableMm.width() + 1e-9);
        EXPECT_LE(c.height * l.mmPerPixel, l.printableMm.height() + 1e-9);
    }
}

TEST(PlanSheets, NamesPickSheetsInAnyCase)
{
    EXPECT_EQ(sheets::Named("a4")->sizeMm, QSizeF(210, 297));
    EXPECT_EQ(sheets::Named("A0")->sizeMm, QSizeF(841, 1189));
    EXPECT_NEAR(sheets::Named("tabloid")->sizeMm.height(), 431.8, 1e-9);
    EXPECT_NEAR(sheets::Named("Letter")->sizeMm.width(), 215.9, 1e-9);
    EXPECT_NEAR(sheets::Named("legal")->sizeMm.height(), 355.6, 1e-9);
    EXPECT_NEAR(sheets::Named("8 X 6 in")->sizeMm.width(), 152.4, 1e-9);
    EXPECT_FALSE(sheets::Named("B5"));
    EXPECT_FALSE(sheets::Named(""));
    EXPECT_FALSE(sheets::Named("Custom"));
}

TEST(PlanSheets, APlanLargerThanTheSheetGoesOnTilesThatOverlap)
{
    sheets::Request r;
    r.planWidth = 2000;  // 526 x 395 mm on A4 landscape: 284.3 x 185.1 mm inside the margins
    r.planHeight = 1500;
    r.mmPerPixel = 10.0 / 38;
    r.sheet = sheets::Named("A4");
    r.turn = sheets::Turn::Landscape;
    const sheets::Layout l = sheets::LayoutFor(r);
    EXPECT_EQ(l.columns, 2);
    EXPECT_EQ(l.rows, 3);
    EXPECT_DOUBLE_EQ(l.overlapMm, 10);
    // Neighbouring tiles share the overlap strip and together cover the plan.
    const QRectF a = l.TilePlanRect(0, 0), b = l.TilePlanRect(0, 1), below = l.TilePlanRect(1, 0);
    EXPECT_NEAR((a.right() - b.left()) * l.mmPerPixel, 10, 1e-9);
    EXPECT_NEAR((a.bottom() - below.top()) * l.mmPerPixel, 10, 1e-9);
    EXPECT_GE(l.TilePlanRect(2, 1).right(), 2000);
    EXPECT_GE(l.TilePlanRect(2, 1).bottom(), 1500);
    EXPECT_LT(l.TilePlanRect(1, 1).bottom(), 1500);  // no tile more than needed
    EXPECT_EQ(l.TileLabel(1, 0), QStringLiteral("Row 2 of 3, column 1 of 2"));

    r.fit = true;
    r.denominator = 100;
    const sheets::Layout fitted = sheets::LayoutFor(r);
    EXPECT_EQ(fitted.pages(), 1);
    // 185.1 mm for 1500 pixels: 1 : 100 becomes about 1 : 213.
    EXPECT_NEAR(fitted.factor, (210 - 0.98 * 25.4) / (1500 * 10.0 / 38), 1e-9);
    EXPECT_TRUE(fitted.scaleNote.startsWith(QStringLiteral("Scale 1 : 213 "))) << fitted.scaleNote.toStdString();
}

TEST(PlanSheets, OnePlanPixelIsOneScalePixelOnPaper)
{
    O_Scale metric(96);
    EXPECT_DOUBLE_EQ(sheets::MmPerPixel(metric), 10.0 / 38);  // not 25.4 / 96
    O_Scale imperial(96);
    imperial.setUnits(O_Scale::Imperial);
    EXPECT_DOUBLE_EQ(sheets::MmPerPixel(imperial), 25.4 / 96);
}

TEST_F(PlanPaper, LinesMeasureTheirRealLengthAtTheDrawingsScale)
{
    struct Case {
        const char* name;
        bool imperial;
        int numerator, denominator;
        long double length;  // metres or feet
        double mm;           // on paper
    };
    const Case cases[] = {
        {"10 m at 1 : 100", false, 1, 100, 10, 100.0},
        {"5 m at 1 : 50", false, 1, 50, 5, 100.0},
        {"5 m at 1 : 100", false, 1, 100, 5, 50.0},
        {"10 ft at 1 : 96", true, 1, 96, 10, 31.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaperPlan plan(900, 300);
        plan.scale.setUnits(c.imperial ? O_Scale::Imperial : O_Scale::Metric);
        plan.scale.setRatio(c.numerator, c.denominator);
        const int pixels = plan.scale.LengthToPixels(c.imperial ? 1 : 0, c.length);
        plan.line(40, 150, 40 + pixels, 150, Red);
        const sheets::Layout layout = plan.layout(sheets::Named("Letter"));
        const QString pdf = plan.pdf(file("line.pdf"), layout);
        // The line's row at 1200 dpi: 4724 dots for 100 mm.
        constexpr int Dpi = 1200;
        const double y = (layout.printableMm.top() + 150.5 * layout.mmPerPixel) * Dpi / 25.4;
        const QImage band = poppler::Rasterise(pdf, Dpi, 1, QRect(0, int(y) - 20, 11 * Dpi, 40));
        ASSERT_FALSE(band.isNull());
        const auto [first, last] = redRun(band);
        ASSERT_GE(first, 0);
        const double measured = (last - first + 1) * 25.4 / Dpi;
        EXPECT_NEAR(measured, c.mm, c.mm * 0.001) << measured;
        // Where it starts: the left margin and 40 pixels in.
        EXPECT_NEAR(first * 25.4 / Dpi, layout.printableMm.left() + 40.5 * layout.mmPerPixel, 0.1);
    }
}

TEST_F(PlanPaper, APictureFreePlanIsVectorsAndTextOnTheChosenSheet)
{
    PaperPlan plan(700, 500);
    plan.line(20, 20, 400, 300, Red, 3);
    plan.rectangle(100, 100, 300, 200, Blue);
    plan.text(50, 400, QStringLiteral("Herb spiral"));
    for (const char* name : {"A4", "A3", "Tabloid", "Legal"}) {
        SCOPED_TRACE(name);
        const auto sheet = sheets::Named(name);
        for (auto turn : {sheets::Turn::Portrait, sheets::Turn::Landscape}) {
            const sheets::Layout layout = plan.layout(sheet, false, turn);
            const QString pdf = plan.pdf(file("plain.pdf"), layout);
            const QSizeF page = poppler::PageSize(pdf);
            const QSizeF expected = turn == sheets::Turn::Landscape ? sheet->sizeMm.transposed() : sheet->sizeMm;
            EXPECT_NEAR(page.width(), expected.width() / 25.4 * 72, 1);
            EXPECT_NEAR(page.height(), expected.height() / 25.4 * 72, 1);
            EXPECT_TRUE(poppler::Images(pdf).empty());
            QStringList words;
            for (const poppler::Word& w : poppler::Words(pdf))
                words << w.text;
            EXPECT_EQ(words, (QStringList{"Herb", "spiral"}));
        }
    }
}

TEST_F(PlanPaper, HiddenObjectsAreNotPrinted)
{
    PaperPlan plan(400, 300);
    plan.line(20, 20, 300, 20, Red);
    plan.line(20, 100, 300, 100, Red).Visible = 0;
    const sheets::Layout layout = plan.layout();
    const QString pdf = plan.pdf(file("hidden.pdf"), layout);
    const QImage page = poppler::Rasterise(pdf, 150);
    auto redRowNear = [&](int planY) {
        const int y = int((layout.printableMm.top() + (planY + 0.5) * layout.mmPerPixel) * 150 / 25.4);
        const QImage band = page.copy(0, y - 3, page.width(), 7);
        return redRun(band).first >= 0;
    };
    EXPECT_TRUE(redRowNear(20));
    EXPECT_FALSE(redRowNear(100));
}

TEST_F(PlanPaper, TilesSayWhereTheyBelongAndCarryCornerMarks)
{
    PaperPlan plan(2000, 1500);
    plan.line(0, 700, 1999, 700, Red);
    const sheets::Layout layout = plan.layout(sheets::Named("A4"), false, sheets::Turn::Landscape);
    ASSERT_EQ(layout.pages(), 6);
    const QString pdf = plan.pdf(file("tiles.pdf"), layout);
    EXPECT_EQ(poppler::Pages(pdf), 6);
    QStringList labels;
    for (const poppler::Word& w : poppler::Words(pdf))
        if (w.text == QLatin1String("Row"))
            labels << QString::number(w.page);
    EXPECT_EQ(labels, (QStringList{"1", "2", "3", "4", "5", "6"}));
    QString text;
    for (const poppler::Word& w : poppler::Words(pdf))
        if (w.page == 4)
            text += w.text + QLatin1Char(' ');
    EXPECT_EQ(text.trimmed(), QStringLiteral("Row 2 of 3, column 2 of 2"));

    // Page 3 (row 2, column 1) holds the line at plan row 700; its corner
    // marks lie in the margin beside each corner of the plan's area.
    const QImage page = poppler::Rasterise(pdf, 150, 3);
    ASSERT_FALSE(page.isNull());
    const QRectF area = layout.printableMm;
    auto dark = [&](QPointF mm) {
        const QPoint p(int(mm.x() * 150 / 25.4), int(mm.y() * 150 / 25.4));
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (page.rect().contains(p + QPoint(dx, dy)) && qGray(page.pixel(p + QPoint(dx, dy))) < 100)
                    return true;
        return false;
    };
    for (const QPointF& corner : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()}) {
        const double sx = corner.x() <= area.left() ? -1 : 1;
        EXPECT_TRUE(dark(corner + QPointF(sx * 3.5, 0))) << corner.x() << "," << corner.y();
    }
    // The line crosses the page where the tile's part of the plan puts it.
    const QRectF tile = layout.TilePlanRect(1, 0);
    const int y = int((area.top() + (700.5 - tile.top()) * layout.mmPerPixel) * 150 / 25.4);
    EXPECT_GE(redRun(page.copy(0, y - 3, page.width(), 7)).first, 0);
}

TEST_F(PlanPaper, AFittedPlanStatesItsScaleInTheMargin)
{
    PaperPlan plan(2000, 1500);
    plan.line(0, 0, 1999, 0, Red);
    const sheets::Layout layout = plan.layout(sheets::Named("A4"), true, sheets::Turn::Landscape);
    const QString pdf = plan.pdf(file("fit.pdf"), layout);
    EXPECT_EQ(poppler::Pages(pdf), 1);
    QString text;
    for (const poppler::Word& w : poppler::Words(pdf))
        text += w.text + QLatin1Char(' ');
    EXPECT_TRUE(text.startsWith(QStringLiteral("Scale 1 : 213 "))) << text.toStdString();
    // The whole width of the plan fits inside the margins.
    const QImage band = poppler::Rasterise(pdf, 300, 1, QRect(0, 0, 3600, 400));
    const auto [first, last] = redRun(band);
    ASSERT_GE(first, 0);
    EXPECT_NEAR((last - first + 1) * 25.4 / 300, 2000 * layout.mmPerPixel, 0.3);
}

TEST(PlanSvg, ThePlanAtScaleInMillimetresWithTextAndNoPictures)
{
    PaperPlan plan(450, 60);
    const int tenMetres = plan.scale.LengthToPixels(0, 10);
    plan.line(20, 30, 20 + tenMetres, 30, Red);
    plan.text(20, 2, QStringLiteral("Yew hedge"));
    QTemporaryDir dir;
    const QString file = dir.filePath("plan.svg");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(WritePlanSvg(f, plan.source(), plan.scale, std::nullopt, QStringLiteral("Hedge")), QString());
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(f.readAll());
    // 450 x 60 pixels at 38 per cm.
    const QRegularExpression size(QStringLiteral("width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\""));
    const auto m = size.match(svg);
    ASSERT_TRUE(m.hasMatch()) << svg.left(400).toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 450 * 10.0 / 38, 0.02);
    EXPECT_NEAR(m.captured(2).toDouble(), 60 * 10.0 / 38, 0.02);
    EXPECT_TRUE(svg.contains(QStringLiteral("<text")));
    EXPECT_TRUE(svg.contains(QStringLiteral("Yew hedge")));
    EXPECT_FALSE(svg.contains(QStringLiteral("<image")));

    // An independent renderer draws the 10 m line 100 mm long.
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    if (convert.isEmpty())
        GTEST_SKIP() << "ImageMagick is not installed";
    const QString png = dir.filePath("plan.png");
    QProcess p;
    // 635 dots per inch: 25 a millimetre.
    p.start(convert, {QStringLiteral("-density"), QStringLiteral("635"), QStringLiteral("MSVG:") + file, png});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QImage raster = QImage(png).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(raster.isNull()) << p.readAllStandardError().toStdString();
    // The renderer smooths the ends: the length is the red's coverage along
    // the row through the line's middle (white is 0, full red 1).
    double best = 0;
    for (int y = 0; y < raster.height(); ++y) {
        double covered = 0;
        for (int x = 0; x < raster.width(); ++x) {
            const QRgb c = raster.pixel(x, y);
            if (qRed(c) > 200)
                covered += (255 - qGreen(c)) / 255.0;
        }
        best = std::max(best, covered);
    }
    // The renderer rounds the document's size to whole dots: its own dots
    // per millimetre are the raster's width over the document's.
    const double dotsPerMm = raster.width() / m.captured(1).toDouble();
    EXPECT_NEAR(dotsPerMm, 25, 0.1);
    EXPECT_NEAR(best / dotsPerMm, 100.0, 0.1);
}

TEST_F(PlanPaper, EveryPixelFormatPrintsFillsAsAreasAndSpraysAsTheirPixels)
{
    for (int code : {pixfmt::Bits8, pixfmt::Bits16, pixfmt::Bits24, pixfmt::Bits32}) {
        SCOPED_TRACE(code);
        PaperPlan plan(300, 200, code);
        plan.rectangle(20, 20, 120, 100, Blue);
        auto fill = std::make_unique<OL_Fill>();
        fill->PrepareFill(plan.bitmap, penOf(Red));
        fill->FillAt(plan.bitmap, 70, 60);
        plan.list.Add(std::move(fill), false);
        auto spray = std::make_unique<OL_Spray>();
        spray->StartSpray(plan.bitmap, penOf(Blue), 200, 100);
        spray->SprayTo(plan.bitmap, 200, 100);
        plan.list.Add(std::move(spray), false);
        const sheets::Layout layout = plan.layout();
        const QString pdf = plan.pdf(file("formats.pdf"), layout);
        // The fill is an area; only the spray is an image (its colours and
        // its alpha mask), lossless.
        const std::vector<poppler::Image> images = poppler::Images(pdf);
        ASSERT_EQ(images.size(), 2u);
        for (const poppler::Image& i : images)
            EXPECT_EQ(i.encoding, QStringLiteral("image"));
        const QImage page = poppler::Rasterise(pdf, 150);
        auto at = [&](double x, double y) {
            return page.pixel(int((layout.printableMm.left() + x * layout.mmPerPixel) * 150 / 25.4),
                              int((layout.printableMm.top() + y * layout.mmPerPixel) * 150 / 25.4));
        };
        EXPECT_EQ(at(70.5, 60.5) & 0xFFFFFF, 0xFF0000u);  // the fill's red inside the frame
        EXPECT_EQ(at(150.5, 60.5) & 0xFFFFFF, 0xFFFFFFu);  // nothing outside it
    }
}

// Objects that go out as pixels see every object drawn before them, though
// the objects painted as vectors are drawn on the work bitmap only once a
// later object needs the pixels: a fill in a frame after lines, then an
// eraser across a line, print what the plan shows, pixel for pixel away
// from the edges the pen's anti-aliasing blurs.
TEST_F(PlanPaper, FillsAndErasersAfterVectorObjectsPrintWhatThePlanShows)
{
    constexpr Colour Green = 0x00A000;
    PaperPlan plan(300, 200);
    plan.line(10, 170, 290, 170, Red, 3);
    plan.rectangle(20, 20, 120, 100, Blue);
    plan.line(60, 10, 60, 140, Red);  // splits the frame in two
    plan.text(150, 30, QStringLiteral("Lawn"));
    auto fill = std::make_unique<OL_Fill>();
    fill->PrepareFill(plan.bitmap, penOf(Green));
    fill->FillAt(plan.bitmap, 90, 60);  // the frame's right half only
    plan.list.Add(std::move(fill), false);
    plan.line(200, 60, 280, 140, Blue);
    auto erase = std::make_unique<OL_Erase>();
    erase->StartErase(plan.bitmap, 150, 170);  // across the wide line
    plan.list.Add(std::move(erase), false);
    plan.list.RenderAll(plan.bitmap);

    const sheets::Layout layout = plan.layout();
    const QString pdf = plan.pdf(file("after.pdf"), layout);
    // The fill is an area; the eraser, the one object without a vector form,
    // is the one image.
    EXPECT_EQ(poppler::Images(pdf).size(), 2u);  // its colours and its mask
    constexpr int Dpi = 300;
    const QImage page = poppler::Rasterise(pdf, Dpi);
    ASSERT_FALSE(page.isNull());
    auto printed = [&](int x, int y) {
        return page.pixel(int((layout.printableMm.left() + (x + 0.5) * layout.mmPerPixel) * Dpi / 25.4),
                          int((layout.printableMm.top() + (y + 0.5) * layout.mmPerPixel) * Dpi / 25.4)) &
               0xFFFFFFu;
    };
    const QImage shown = plan.bitmap.toImage32();
    auto uniform = [&](int x, int y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (shown.pixel(x + dx, y + dy) != shown.pixel(x, y))
                    return false;
        return true;
    };
    int compared = 0, differ = 0;
    for (int y = 2; y < 198; ++y)
        for (int x = 2; x < 298; ++x) {
            // The text's glyphs are real text on paper, shaped by the PDF
            // reader: only the plain areas around them are compared.
            if (!uniform(x, y) || (x >= 140 && x < 230 && y >= 20 && y < 60))
                continue;
            ++compared;
            if (printed(x, y) != (shown.pixel(x, y) & 0xFFFFFFu) && ++differ <= 5)
                ADD_FAILURE() << "plan pixel " << x << "," << y << " shows " << std::hex << shown.pixel(x, y)
                              << ", prints " << printed(x, y);
        }
    EXPECT_EQ(differ, 0);
    // The places the case is about, in so many words.
    EXPECT_EQ(printed(90, 60), colour::toRgb(Green) & 0xFFFFFFu);  // filled
    EXPECT_EQ(printed(40, 60), 0xFFFFFFu);                          // the frame's left half is not
    EXPECT_EQ(printed(150, 170), 0xFFFFFFu);                        // erased
    EXPECT_EQ(printed(100, 170), 0xFF0000u);                        // the line beside the eraser
    EXPECT_GT(compared, 40000);
}

} // namespace
