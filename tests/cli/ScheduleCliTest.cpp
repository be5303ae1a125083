// hortiplan-cli schedule: the plan's plant schedule with the practice's
// price-list items, and the exact take-off of its closed shapes, as JSON.
#include "CliRun.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "clipart/ClipArtFixtures.h"

#include "drawing/items/Insert.h"
#include "drawing/items/Lines.h"
#include "drawing/items/Shapes.h"
#include "drawing/model/Combine.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DrawingData.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/Scale.h"
#include "platform/DataHome.h"
#include "project/VEKFile.h"
#include "settings/DataHomeSetup.h"
#include "settings/PlantPriceMap.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A drawing at the scale with what `fill` adds, written by the program's
// own drawing writer.
QByteArray drawingStream(int den, uint8_t units,
                         const std::function<void(OL_DrawItemList&, O_ImageList&, Bitmap&)>& fill)
{
    // The order in which fill adds objects decides their index in the schedule. It is called after
    // Prepare() and setSize(), so it gets a plan that is ready to place symbols on.
    CurrentDrawingScope drawing;
    O_Scale scale(96);
    scale.setRatio(1, den);
    scale.setUnits(units);
    OL_DrawItemList objects;
    O_ImageList images;
    Bitmap plan;
    OL_DrawingData data;
    data.SetParts(&objects, &images, &plan, &scale);
    data.Prepare(datahome::root(), false);
    plan.setSize(800, 600);
    fill(objects, images, plan);
    return data.WriteStream(false)->bytes();
}

std::unique_ptr<OL_Insert> symbol(O_ImageList& images, Bitmap& plan, const QString& set, const QString& item, int x)
{
    // The set and item names are stored with the image, and the insert itself has only the index.
    // The schedule finds its way from an object to "Trees" and "Oak" through the image list, so
    // index and list are both set before placing.
    images.SetWorkImageFromClipArt(Bitmap(8, 8), set, plan.bytesPerPixel(), item);
    const int index = images.CommitWorkImage();
    auto insert = std::make_unique<OL_Insert>();
    insert->ImageIndex = index;
    insert->SetImageList(&images);
    insert->PlaceAt(plan, {x, 10, x, 10});
    return insert;
}

std::unique_ptr<OL_Rectangle> rectangle(int w, int h)
{
    auto r = std::make_unique<OL_Rectangle>();
    // The corners are set directly and nothing is drawn, which gives exact sizes without a pen or
    // a drag. The bounds have to be set to match.
    r->X1 = 100, r->Y1 = 100, r->X2 = 100 + w, r->Y2 = 100 + h;
    r->SetBounds(100, 100, 100 + w, 100 + h);
    return r;
}

// Gives each test a data home of its own with a clip-art tree in it. Tests build a drawing with
// drawingStream(), wrap it with project() and read the tool's answer through json().
class ScheduleCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(EnsureDataHome());
        writeTrees(home.path() + "Clips/");
    }

    QString project(const QByteArray& drawing)
    {
        // The path is the same for each call, so a second project in one test replaces the first.
        const QString path = home.file("job.vek");
        OL_VEKFile p;
        p.ResetAsNew();
        p.SetDrawingStream(std::make_unique<MemoryStream>(drawing));
        EXPECT_TRUE(p.SaveAs(path));
        return path;
    }

    static QJsonObject json(const CliRun& r)
    {
        QJsonParseError error;
        // A parse error gives an empty object, which the later checks would report only as missing
        // values; the check below shows the raw output instead.
        const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
        return doc.object();
    }

    TestHome home;
};

TEST_F(ScheduleCli, PrintsTheItemsWithTheirPricesAndTheAreasOfAMetricPlan)
{
    // Only the oak has an entry in the price list, so the ash must come out with a null
    // "priced_as". The list is saved before the tool runs because the tool reads it from the file.
    O_PlantPriceMap prices;
    prices.Set("Trees", "Oak", {4, "English Oak"});
    ASSERT_TRUE(prices.Save(O_PlantPriceMap::DefaultPath()).ok());

    // On this plan 38 pixels make a metre, so 380 x 190 is 10 m x 5 m, with an area of 50 and a
    // perimeter of 30; 38 x 38 is 1 square metre, and 76 x 38 has a perimeter of 6 m.
    const QString file = project(drawingStream(100, O_Scale::Metric, [](auto& objects, auto& images, auto& plan) {
        // The added group gets number 2, as number 1 is the default group. The oaks below
        // therefore belong to "Default Group" and the ashes to "Front".
        objects.AddGroup({QStringLiteral("Front"), 1, 0});
        for (int n = 0; n < 7; ++n) {
            auto oak = symbol(images, plan, "Trees", "Oak", 10 + 20 * n);
            oak->GroupNo = 1;
            objects.Add(std::move(oak), false);
        }
        for (int n = 0; n < 3; ++n) {
            auto ash = symbol(images, plan, "Trees", "Ash", 200 + 20 * n);
            ash->GroupNo = 2;
            objects.Add(std::move(ash), false);
        }
        objects.Add(symbol(images, plan, "PCA", "Rose", 400), false);
        auto bed = rectangle(380, 190);  // 10 m x 5 m
        bed->ItemName = QStringLiteral("Lawn");
        objects.Add(std::move(bed), false);
        objects.Add(rectangle(38, 38), false);
        auto inFront = rectangle(76, 38);
        inFront->GroupNo = 2;
        objects.Add(std::move(inFront), false);
    }));

    const CliRun r = runCli({"schedule", file});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QJsonObject all = json(r);
    // QJsonObject returns its keys in alphabetical order, so these lists show which keys exist but
    // not how they were printed; the searches in the raw output at the end of the test cover that.
    EXPECT_EQ(QStringList(all.keys()), (QStringList{"areas", "items"}));
    const QJsonArray items = all["items"].toArray();
    ASSERT_EQ(items.size(), 3);
    // By title: "Ash tree", "Oak tree", "Rose".
    const QJsonObject ash = items[0].toObject();
    EXPECT_EQ(QStringList(ash.keys()), (QStringList{"count", "groups", "item", "priced_as", "set", "title"}));
    EXPECT_EQ(ash["set"].toString(), "Trees");
    EXPECT_EQ(ash["item"].toString(), "Ash");
    EXPECT_EQ(ash["title"].toString(), "Ash tree");
    EXPECT_EQ(ash["count"].toInt(), 3);
    EXPECT_EQ(ash["groups"].toArray(), QJsonArray{"Front"});
    EXPECT_TRUE(ash["priced_as"].isNull());
    const QJsonObject oak = items[1].toObject();
    EXPECT_EQ(oak["title"].toString(), "Oak tree");
    EXPECT_EQ(oak["count"].toInt(), 7);
    EXPECT_EQ(oak["groups"].toArray(), QJsonArray{"Default Group"});
    EXPECT_EQ(oak["priced_as"].toObject(), (QJsonObject{{"category", 4}, {"item", "English Oak"}}));
    EXPECT_EQ(items[2].toObject()["title"].toString(), "Rose");
    EXPECT_EQ(items[2].toObject()["set"].toString(), "PCA");

    const QJsonArray areas = all["areas"].toArray();
    ASSERT_EQ(areas.size(), 3);
    const QJsonObject lawn = areas[0].toObject();
    EXPECT_EQ(QStringList(lawn.keys()), (QStringList{"area_m2", "class", "index", "name", "perimeter_m"}));
    // The index counts from 0 over all objects: seven oaks, three ashes and the rose take 0 to 10.
    // The number in a made-up name counts from 1, so the next rectangle has index 12 and is called
    // "Rectangle 13".
    EXPECT_EQ(lawn["index"].toInt(), 11);
    EXPECT_EQ(lawn["class"].toString(), "OL_Rectangle");
    EXPECT_EQ(lawn["name"].toString(), "Lawn");
    EXPECT_EQ(lawn["area_m2"].toDouble(), 50.0);
    EXPECT_EQ(lawn["perimeter_m"].toDouble(), 30.0);
    // Unnamed: by group and kind, or kind alone for an object of no group.
    EXPECT_EQ(areas[1].toObject()["name"].toString(), "Rectangle 13");
    EXPECT_EQ(areas[1].toObject()["area_m2"].toDouble(), 1.0);
    EXPECT_EQ(areas[2].toObject()["name"].toString(), "Front - Rectangle 14");
    EXPECT_EQ(areas[2].toObject()["perimeter_m"].toDouble(), 6.0);
    // Exactly the keys in that order, as printed.
    EXPECT_TRUE(r.out.contains(R"({"index":11,"class":"OL_Rectangle","name":"Lawn","area_m2":50,"perimeter_m":30})"))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(R"("priced_as":{"category":4,"item":"English Oak"})")) << r.out.toStdString();
}

TEST_F(ScheduleCli, AnImperialPlanGivesFeetAsWell)
{
    // At 96 pixels to the inch and 1:96, an inch on paper is 8 ft, so 12 pixels make a foot and
    // 120 x 60 is 10 ft x 5 ft. In metres that is 4.645 and 9.144, rounded to 4.65 and 9.14.
    const QString file = project(drawingStream(96, O_Scale::Imperial, [](auto& objects, auto&, auto&) {
        objects.Add(rectangle(120, 60), false);  // 10 ft x 5 ft
    }));
    const CliRun r = runCli({"schedule", file});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject all = json(r);
    EXPECT_TRUE(all["items"].toArray().isEmpty());
    const QJsonArray areas = all["areas"].toArray();
    ASSERT_EQ(areas.size(), 1);
    const QJsonObject bed = areas[0].toObject();
    EXPECT_EQ(bed["area_ft2"].toDouble(), 50.0);
    EXPECT_EQ(bed["perimeter_ft"].toDouble(), 30.0);
    // 50 x 0.09290304 and 30 x 0.3048, to the hundredth.
    EXPECT_EQ(bed["area_m2"].toDouble(), 4.65);
    EXPECT_EQ(bed["perimeter_m"].toDouble(), 9.14);
    EXPECT_TRUE(r.out.contains(R"("area_m2":4.65,"perimeter_m":9.14,"area_ft2":50,"perimeter_ft":30})"))
        << r.out.toStdString();
}

TEST_F(ScheduleCli, ADrawFileGivesTheSameAsTheProjectHoldingIt)
{
    const QByteArray drawing = drawingStream(100, O_Scale::Metric, [](auto& objects, auto& images, auto& plan) {
        objects.Add(symbol(images, plan, "Trees", "Yew", 10), false);
        objects.Add(rectangle(76, 38), false);
    });
    const QString drw = home.file("plan.drw");
    ASSERT_TRUE(writeFile(drw, drawing));
    const CliRun fromDraw = runCli({"schedule", drw});
    ASSERT_EQ(fromDraw.exitCode, 0) << fromDraw.err.toStdString();
    // The outputs are compared as raw bytes, so order and number format count too. The fixed title
    // below keeps two equally empty schedules from passing.
    EXPECT_EQ(fromDraw.out, runCli({"schedule", project(drawing)}).out);
    EXPECT_TRUE(fromDraw.out.contains(R"("title":"Yew tree","count":1)")) << fromDraw.out.toStdString();
}

TEST_F(ScheduleCli, ADamagedPriceListIsToldAndPricesNothing)
{
    // Written as raw text that breaks off inside an entry. The tool must warn, still end with
    // status 0 and list the oak without a price.
    ASSERT_TRUE(writeFile(O_PlantPriceMap::DefaultPath(), "{\"version\":1,\"prices\":[{\"set\""));
    const QString file = project(drawingStream(100, O_Scale::Metric, [](auto& objects, auto& images, auto& plan) {
        objects.Add(symbol(images, plan, "Trees", "Oak", 10), false);
    }));
    const CliRun r = runCli({"schedule", file});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.startsWith("hortiplan-cli: The plant price list")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("is damaged")) << r.err.toStdString();
    const QJsonArray items = json(r)["items"].toArray();
    ASSERT_EQ(items.size(), 1);
    EXPECT_TRUE(items[0].toObject()["priced_as"].isNull());
}

TEST_F(ScheduleCli, BadFilesAndCommandLinesEndWithOneLineAndTheirStatus)
{
    const QString garbage = home.file("garbage.vek");
    ASSERT_TRUE(writeFile(garbage, QByteArray(300, 'x')));
    const QString truncated = home.file("cut.vek");
    // A valid project is cut in half, so its start is genuine and the fault shows only further in.
    const QByteArray good = readFile(project(drawingStream(100, 0, [](auto&, auto&, auto&) {})));
    ASSERT_TRUE(writeFile(truncated, good.left(good.size() / 2)));
    // No plan.drw is written in this test, so the last two cases are missing files, one of each
    // type. A failure must leave standard output empty and give a single line that names the file.
    for (const QString& bad : {garbage, truncated, home.file("missing.vek"), home.file("plan.drw")}) {
        SCOPED_TRACE(bad.toStdString());
        const CliRun r = runCli({"schedule", bad});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.startsWith("hortiplan-cli: " + bad.toUtf8() + ": ")) << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    }
    // No file and two files are both wrong command lines and end with status 2, apart from the 1
    // for a file that cannot be read.
    for (const QStringList& args : {QStringList{"schedule"}, QStringList{"schedule", "a.vek", "b.vek"}}) {
        const CliRun r = runCli(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.startsWith("hortiplan-cli: schedule needs one file")) << r.err.toStdString();
    }
}

TEST_F(ScheduleCli, TheHelpNamesTheCommand)
{
    // Help that was asked for is a success and goes to standard output, not to the error output.
    const CliRun r = runCli({"--help"});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains("hortiplan-cli schedule FILE.vek|FILE.drw")) << r.out.toStdString();
}

} // namespace
