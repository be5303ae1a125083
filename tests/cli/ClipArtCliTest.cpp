// hortiplan-cli clipart lists the data home's clip-art; render shows the
// pictures a drawing refers to.
#include "CliRun.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "clipart/ClipArtDrawing.h"
#include "clipart/ClipArtFixtures.h"
#include "clipart/StarterClipArt.h"
#include "settings/DataHomeSetup.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Parses the tool's standard output. A parse error is recorded with the raw output but does not
// end the test, since a value-returning function cannot use ASSERT; the empty object returned then
// fails the caller's size checks.
QJsonObject listing(const CliRun& r)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    return doc.object();
}

TEST(ClipArtCommand, ListsTheStarterSetAndThePersonalPictures)
{
    TestHome home;
    ASSERT_EQ(EnsureStarterClipArt(home.path()), QString());
    ASSERT_TRUE(EnsureDataHome());
    // Width and height differ, so swapping them in the listing would show. The name expected below
    // is the file name without folder and extension.
    ASSERT_TRUE(writeFile(home.path() + "Pca/Rose.bmp", pictureBytes(7, 5, 0x0000FF)));

    const CliRun r = runCli({"clipart"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QJsonObject all = listing(r);
    const QJsonArray sets = all["sets"].toArray();
    ASSERT_EQ(sets.size(), 1);
    const QJsonObject set = sets[0].toObject();
    EXPECT_EQ(set["name"].toString(), StarterSetName);
    EXPECT_EQ(set["dir"].toString(), home.path() + "Clips/");
    const QJsonArray categories = set["categories"].toArray();
    ASSERT_EQ(categories.size(), 4);
    const QJsonObject trees = categories[0].toObject();
    EXPECT_EQ(trees["name"].toString(), QStringLiteral("Trees"));
    const QJsonObject large = trees["items"].toArray()[0].toObject();
    EXPECT_EQ(large["name"].toString(), QStringLiteral("Deciduous Tree, Large"));
    EXPECT_EQ(large["ref"].toString(), QStringLiteral("TreeDeciduousLarge"));
    // The size has just a lower bound here, so the starter pictures can change size without
    // breaking the test.
    EXPECT_GT(large["width"].toInt(), 16);
    EXPECT_GT(large["height"].toInt(), 16);
    // QJsonObject returns its keys sorted, hence the alphabetical list. Comparing the whole list
    // makes an added key fail as well as a lost one.
    EXPECT_EQ(QStringList(large.keys()), (QStringList{"height", "name", "ref", "width"}));

    const QJsonArray personal = all["personal"].toArray();
    ASSERT_EQ(personal.size(), 1);
    EXPECT_EQ(personal[0].toObject()["name"].toString(), QStringLiteral("Rose"));
    EXPECT_EQ(personal[0].toObject()["width"].toInt(), 7);
    EXPECT_EQ(personal[0].toObject()["height"].toInt(), 5);
}

TEST(ClipArtCommand, NamesADamagedSetAndListsTheOthers)
{
    TestHome home;
    ASSERT_TRUE(EnsureDataHome());
    writeTrees(home.path() + "Clips/");
    writeShrubs(home.path() + "Clips2/");
    QByteArray itm = readFile(home.path() + "Clips/Trees.itm");
    // Patches one 32-bit field of an otherwise valid index. 0x40000000 is 1,073,741,824, still
    // positive as a signed number, so it has to be caught by comparing it with the data's size,
    // not by its sign.
    putI32(itm, 304, 0x40000000);  // Oak's picture far beyond the data file
    ASSERT_TRUE(writeFile(home.path() + "Clips/Trees.itm", itm));

    const CliRun r = runCli({"clipart"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // A damaged set is a warning, not a failure: the exit code stays 0, and the message goes to
    // stderr so that stdout still parses as JSON.
    EXPECT_TRUE(r.err.contains("\"Trees\"")) << r.err.toStdString();
    const QJsonArray sets = listing(r)["sets"].toArray();
    ASSERT_EQ(sets.size(), 1);
    EXPECT_EQ(sets[0].toObject()["name"].toString(), QStringLiteral("Shrubs"));
    EXPECT_EQ(sets[0].toObject()["dir"].toString(), home.path() + "Clips2/");
}

TEST(ClipArtCommand, AnEmptyLibraryAndAWrongCommandLine)
{
    TestHome home;
    const CliRun empty = runCli({"clipart"});
    ASSERT_EQ(empty.exitCode, 0) << empty.err.toStdString();
    // Compares the text itself because parsing would lose the key order, "sets" before "personal".
    // trimmed() drops the line end.
    EXPECT_EQ(empty.out.trimmed(), QByteArray(R"({"sets":[],"personal":[]})"));

    const CliRun extra = runCli({"clipart", "more"});
    // Exit code 2 marks a wrong command line; stdout must then stay empty.
    EXPECT_EQ(extra.exitCode, 2);
    EXPECT_TRUE(extra.out.isEmpty());
}

TEST(RenderCommand, ShowsTheClipArtPicturesADrawingRefersTo)
{
    TestHome home;
    ASSERT_TRUE(EnsureDataHome());
    writeTrees(home.path() + "Clips/");
    // This colour value has red in its low byte, while QRgb has it in the high one, so 0x0000FF is
    // expected as 0xFF0000 in the image.
    ASSERT_TRUE(writeFile(home.path() + "Pca/Rose.bmp", pictureBytes(10, 6, 0x0000FF)));
    const QString drawFile = home.file("clipart.drw");
    ASSERT_TRUE(writeFile(drawFile, drawingWithClipArt(home.path())));

    const QString png = home.file("clipart.png");
    const CliRun r = runCli({"render", drawFile, "-o", png});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(200, 100));
    // The mask drops the alpha byte, so an opaque pixel compares equal to a plain RGB number.
    auto rgb = [&](int x, int y) { return image.pixelColor(x, y).rgb() & 0xFFFFFF; };
    EXPECT_EQ(rgb(30, 26), 0x00FF00u);   // Oak's green
    EXPECT_EQ(rgb(21, 21), 0xFFFFFFu);
    EXPECT_EQ(rgb(105, 23), 0xFF0000u);  // the personal picture's red
    EXPECT_EQ(rgb(155, 65), 0xFFFFFFu);  // the missing item: the blank placeholder
}

} // namespace
