// The practice's plant prices: kept in the data home, written whole, read
// back as they were, and refused with the program's message when damaged.
#include "settings/PlantPriceMap.h"

#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Makes the parent directory first, since opening a file for writing does not create it. The
// ASSERT macros need a function that returns void, and a failure in them ends this helper, not the
// test that called it.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A file that cannot be opened reads as empty, so a comparison with expected content fails instead
// of stopping the run.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Three entries in two sets. The inch mark has to be escaped inside a JSON string, and the
// accented letter and the long dash need more than one byte in UTF-8, so a round trip covers both.
O_PlantPriceMap sample()
{
    O_PlantPriceMap map;
    map.Set("Trees", "oak01", {4, "English Oak"});
    map.Set("Trees", "ash02", {4, "Ash 2\" caliper"});
    map.Set("PCA", "Rosé", {13, "Rose – 'Peace'"});
    return map;
}

TEST(PlantPriceMapTest, LivesInTheDataHomesSetupDirectory)
{
    // Has to exist before DefaultPath() is asked, because the expected path lies inside it.
    TestHome home;
    EXPECT_EQ(O_PlantPriceMap::DefaultPath(), home.file("Setup/PlantPrices.json"));
    EXPECT_EQ(O_PlantPriceMap::PathIn("/x/home"), "/x/home/Setup/PlantPrices.json");
    // A home with or without its final slash gives the same path, with no doubled slash.
    EXPECT_EQ(O_PlantPriceMap::PathIn("/x/home/"), "/x/home/Setup/PlantPrices.json");
}

TEST(PlantPriceMapTest, SavedMappingsReadBackAsTheyWere)
{
    TestHome home;
    const O_PlantPriceMap map = sample();
    const QString path = O_PlantPriceMap::DefaultPath();
    // Save() returns a SaveResult, whose ok is a method; Load() returns a SettingsResult, whose ok
    // is a field.
    ASSERT_TRUE(map.Save(path).ok());

    O_PlantPriceMap back;
    const SettingsResult read = back.Load(path);
    ASSERT_TRUE(read.ok) << read.messages.join("\n").toStdString();
    EXPECT_TRUE(read.messages.isEmpty());
    // Equality covers the whole map; the checks after it look at single entries through Find(), so
    // they do not rest on the comparison operator alone.
    EXPECT_EQ(back, map);
    EXPECT_EQ(back.Count(), 3);
    EXPECT_EQ(back.Find("Trees", "oak01"), (PlantPrice{4, "English Oak"}));
    EXPECT_EQ(back.Find("PCA", "Rosé"), (PlantPrice{13, "Rose – 'Peace'"}));
    EXPECT_FALSE(back.Find("Trees", "elm").has_value());
    // Saving again gives the same bytes.
    EXPECT_EQ(back.ToBytes(), readBytes(path));
}

TEST(PlantPriceMapTest, SettingReplacesAndAnEmptyPriceRemoves)
{
    O_PlantPriceMap map = sample();
    map.Set("Trees", "oak01", {3, "Oak shrub"});
    EXPECT_EQ(map.Find("Trees", "oak01"), (PlantPrice{3, "Oak shrub"}));
    // There are three ways to remove an entry, and each is used once here: an empty price item,
    // category 0, and Remove(). Together they empty the sample of three.
    map.Set("Trees", "oak01", {3, ""});
    EXPECT_FALSE(map.Find("Trees", "oak01"));
    map.Set("Trees", "ash02", {0, "Ash"});
    EXPECT_FALSE(map.Find("Trees", "ash02"));
    map.Remove("PCA", "Rosé");
    EXPECT_EQ(map.Count(), 0);

    // What the file could not hold is refused, so every saved map reads back.
    const QString longest(O_PlantPriceMap::MaxNameChars, QLatin1Char('x'));
    // Each field sits exactly on its limit and is accepted. The calls that follow go over a limit
    // by one, or leave a name empty, and must return false.
    EXPECT_TRUE(map.Set(longest, longest, {O_PlantPriceMap::MaxCategory, longest}));
    EXPECT_FALSE(map.Set(longest + "x", "oak", {4, "Oak"}));
    EXPECT_FALSE(map.Set("Trees", longest + "x", {4, "Oak"}));
    EXPECT_FALSE(map.Set("Trees", "oak", {4, longest + "x"}));
    EXPECT_FALSE(map.Set("", "oak", {4, "Oak"}));
    EXPECT_FALSE(map.Set("Trees", "", {4, "Oak"}));
    EXPECT_FALSE(map.Set("Trees", "oak", {O_PlantPriceMap::MaxCategory + 1, "Oak"}));
    // One entry is left, the one at the limits, so none of the six refused calls stored anything.
    EXPECT_EQ(map.Count(), 1);
    O_PlantPriceMap back;
    // The largest entry that Set() accepts must also pass the checks made on reading, or a saved
    // map could be refused later.
    ASSERT_TRUE(back.FromBytes(map.ToBytes(), "x").ok);
    EXPECT_EQ(back, map);
}

TEST(PlantPriceMapTest, AMissingFileIsAnEmptyMapAndNoFailure)
{
    TestHome home;
    // Starts filled, so the count of 0 shows that Load() clears old entries even when there is no
    // file to read.
    O_PlantPriceMap map = sample();
    const SettingsResult read = map.Load(O_PlantPriceMap::DefaultPath());
    EXPECT_TRUE(read.ok);
    EXPECT_TRUE(read.messages.isEmpty());
    EXPECT_EQ(map.Count(), 0);
}

TEST(PlantPriceMapTest, DamagedFilesAreRefusedWholeWithTheProgramsMessage)
{
    // The rows go inwards: bytes that are no JSON, then the wrong outer type, the version, the
    // list, and single entries. The binary row passes its length, 11, because it begins with a
    // zero byte that would otherwise end the text at once. Entries are numbered from 1 in the
    // messages, so the faulty second entry of the last row is "entry 2".
    const struct {
        const char* what;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"empty", "", "is damaged (not readable at byte"},
        {"cut short", R"({"version":1,"prices":[{"set":"Trees","item":"oak01","cat)", "is damaged (not readable"},
        {"binary", QByteArray("\x00\xff\x13\x37garbage", 11), "is damaged (not readable"},
        {"an array", "[1,2,3]", "is damaged (no price list in it)"},
        {"no version", R"({"prices":[]})", "is damaged (no version)"},
        {"text version", R"({"version":"1","prices":[]})", "is damaged (no version)"},
        {"fraction version", R"({"version":1.5,"prices":[]})", "is damaged (no version)"},
        {"later version", R"({"version":2,"prices":[]})", "was written by a later version of the program (version 2)"},
        {"no prices", R"({"version":1})", "is damaged (no list of prices)"},
        {"entry not an object", R"({"version":1,"prices":[7]})", "entry 1 is not a plant price"},
        {"category as text",
         R"({"version":1,"prices":[{"set":"T","item":"o","category":"4","price_item":"Oak"}]})",
         "entry 1 is not a plant price"},
        {"category zero", R"({"version":1,"prices":[{"set":"T","item":"o","category":0,"price_item":"Oak"}]})",
         "entry 1 is not a plant price"},
        {"category huge", R"({"version":1,"prices":[{"set":"T","item":"o","category":1e300,"price_item":"Oak"}]})",
         "entry 1 is not a plant price"},
        {"empty item",
         R"({"version":1,"prices":[{"set":"T","item":"o","category":4,"price_item":"Oak"},)"
         R"({"set":"T","item":"","category":4,"price_item":"Oak"}]})",
         "entry 2 is not a plant price"},
    };
    TestHome home;
    const QString path = O_PlantPriceMap::DefaultPath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path, c.bytes);
        // A filled map for each case: the refused load must leave it empty, neither keeping the
        // old prices nor the good first entry of the "empty item" row.
        O_PlantPriceMap map = sample();
        const SettingsResult read = map.Load(path);
        EXPECT_FALSE(read.ok);
        ASSERT_EQ(read.messages.size(), 1);
        // The message shows the path with the separators of the platform, so the expected text is
        // converted in the same way.
        EXPECT_TRUE(read.messages[0].startsWith("The plant price list \"" + QDir::toNativeSeparators(path) + "\""))
            << read.messages[0].toStdString();
        EXPECT_TRUE(read.messages[0].contains(QString::fromUtf8(c.message))) << read.messages[0].toStdString();
        EXPECT_EQ(map.Count(), 0);
    }
}

TEST(PlantPriceMapTest, AFileTooLargeOrADirectoryIsRefusedUnread)
{
    TestHome home;
    const QString path = O_PlantPriceMap::DefaultPath();
    // One byte over the limit, the smallest size that must be refused.
    writeBytes(path, QByteArray(int(O_PlantPriceMap::MaxFileBytes + 1), ' '));
    O_PlantPriceMap map;
    SettingsResult read = map.Load(path);
    EXPECT_FALSE(read.ok);
    // value(0) gives an empty string when there is no message, so the check fails without an index
    // out of range.
    EXPECT_TRUE(read.messages.value(0).contains("too large"));

    // The file has to go before a directory can take its name.
    QFile::remove(path);
    QDir().mkpath(path);
    read = map.Load(path);
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.messages.value(0).contains("not a file"));
}

TEST(PlantPriceMapTest, AFailedSaveIsReportedAndLeavesWhatWasThere)
{
    TestHome home;
    // A file where the Setup directory should be.
    writeBytes(home.file("Setup"), "in the way");
    const SaveResult saved = sample().Save(O_PlantPriceMap::DefaultPath());
    EXPECT_FALSE(saved.ok());
    // The message has to name the place that is in the way.
    EXPECT_TRUE(saved.message.contains("Setup")) << saved.message.toStdString();
    EXPECT_EQ(readBytes(home.file("Setup")), "in the way");

    // The file itself a directory: it stays, and nothing is left beside it.
    QFile::remove(home.file("Setup"));
    const QString path = O_PlantPriceMap::DefaultPath();
    // The inner directory keeps the target from being empty, so it can be neither replaced by a
    // rename nor removed as an empty directory.
    QDir().mkpath(path + "/inside");
    EXPECT_FALSE(sample().Save(path).ok());
    EXPECT_TRUE(QFileInfo(path + "/inside").isDir());
    // Hidden entries are listed as well, so a leftover temporary file would show even with a
    // leading dot in its name.
    EXPECT_EQ(QDir(home.file("Setup")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"PlantPrices.json"});
}

} // namespace
