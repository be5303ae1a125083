/*
 * Checks the fixed-size draw setup record, the file that holds it and the program-wide copy
 * returned by DrawSetup::current(). A read loads the file, falls back to defaults when it is
 * unusable, fits the colour format to the screen depth, and leaves file and program-wide copy in
 * agreement. Because that copy is shared by the whole process, the fixture holds a ScopedDrawSetup
 * that puts it back after each test.
 */
#include "settings/DrawSetup.h"

#include "support/TestFiles.h"
#include "support/ScriptedUi.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class DrawSetupTest : public ::testing::Test {
protected:
    TestHome home;
    ScriptedUi ui;
    ScopedDrawSetup drawSetup;  // the program-wide draw setup the reads set
    QString file() const { return home.file("dir-config/DrawSetup.dir"); }

    // None of these paths can equal a default below the test home, so a record that was kept can
    // be told from one that was replaced by defaults.
    DrawSetup custom(uint8_t format) const
    {
        DrawSetup d;
        d.clipArtPrimary = "/a/Clips/";
        d.clipArtSecondary = "/a/Clips2/";
        d.personalClipArt = "/a/Pca/";
        d.drawingDir = "/a/Drawings/";
        d.objectFileDir = "/a/Ido/";
        d.drawConfigDir = "/a/Draw-cfg/";
        d.colourFormat = format;
        return d;
    }
};

TEST_F(DrawSetupTest, DefaultsAndFileLayout)
{
    const DrawSetup d = DrawSetup::defaults(home.path());
    EXPECT_EQ(d.colourFormat, 5);
    ASSERT_TRUE(SaveDrawSetupFile(home.path(), d));  // creates dir-config
    const QByteArray b = readFile(file());
    // Six directory fields of 101 bytes each make 606 bytes, and the colour format byte follows at
    // index 606, giving 607.
    ASSERT_EQ(b.size(), 607);
    const struct {
        int offset;
        QString dir;
    } fields[] = {{0, "Clips/"},   {101, "Clips2/"}, {202, "Pca/"},
                  {303, "Drawings/"}, {404, "Ido/"},   {505, "Draw-cfg/"}};
    for (const auto& f : fields)
        EXPECT_EQ(QString::fromUtf8(fieldText(b, f.offset)), home.path() + f.dir) << f.offset;
    EXPECT_EQ(uint8_t(b[606]), 5);
}

TEST_F(DrawSetupTest, ColourFormatByteReadsAs3Or5)
{
    const struct {
        uint8_t stored;
        uint8_t read;
    } cases[] = {{3, 3}, {5, 5}, {0, 5}, {6, 5}, {7, 5}, {4, 5}, {255, 5}};
    // Of the stored values tried, only 3 survives as 3; the others, including the neighbouring 4,
    // read as 5.
    for (const auto& c : cases) {
        QByteArray b = custom(5).toBytes();
        b[606] = char(c.stored);
        EXPECT_EQ(DrawSetup::fromBytes(b).colourFormat, c.read) << int(c.stored);
    }
}

TEST_F(DrawSetupTest, WrongSizedFileGivesDefaultsAndIsRewritten)
{
    // One byte short and one byte long sit next to the exact size of 607, so the check must be for
    // equality and not for a minimum.
    for (int size : {0, 606, 608, 10000}) {
        SCOPED_TRACE(size);
        QDir().mkpath(home.file("dir-config"));
        QByteArray b = custom(3).toBytes();
        // Growing pads with zeros and leaves the custom paths in front intact. A reader that
        // accepted 608 bytes would therefore return "/a/..." paths and fail the comparison with
        // the defaults.
        b.resize(size, '\0');
        ASSERT_TRUE(writeFile(file(), b));
        EXPECT_FALSE(LoadDrawSetupFile(home.path()).has_value());
        // Depth 24 calls for format 5, which the defaults already have, so the result can be
        // compared with the unmodified defaults.
        EXPECT_TRUE(ReadDrawSetupWithoutDialog(home.path(), 24));
        EXPECT_EQ(DrawSetup::current(), DrawSetup::defaults(home.path()));
        EXPECT_EQ(readFile(file()), DrawSetup::defaults(home.path()).toBytes());
    }
}

TEST_F(DrawSetupTest, MissingFileAndDirectoryAreCreated)
{
    ASSERT_FALSE(QFileInfo::exists(home.file("dir-config")));
    EXPECT_TRUE(ReadDrawSetupWithoutDialog(home.path(), 16));
    EXPECT_EQ(readFile(file()), DrawSetup::defaults(home.path()).toBytes());
}

TEST_F(DrawSetupTest, ColourFormatFollowsTheScreenDepth)
{
    // A supported depth decides the format whatever was stored: 8 gives 3, while 16, 24 and 32
    // give 5. For example, depth 8 with a stored 5 ends as 3 in memory and in the file.
    const struct {
        int depth;
        uint8_t stored;
        bool ok;
        uint8_t result;
    } cases[] = {
        {8, 5, true, 3},  {16, 3, true, 5}, {24, 3, true, 5}, {32, 3, true, 5},
        {32, 5, true, 5}, {8, 3, true, 3},
        // Unsupported depths keep the stored colour format.
        {15, 3, false, 3}, {1, 5, false, 5}, {4, 3, false, 3}, {0, 5, false, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        ASSERT_TRUE(SaveDrawSetupFile(home.path(), custom(c.stored)));
        ui.messages.clear();
        const SettingsResult read = ReadDrawSetupWithoutDialog(home.path(), c.depth);
        EXPECT_EQ(bool(read), c.ok);
        EXPECT_EQ(DrawSetup::current().colourFormat, c.result);
        EXPECT_EQ(DrawSetup::current().drawingDir, "/a/Drawings/");
        const QByteArray b = readFile(file());
        ASSERT_EQ(b.size(), 607);
        EXPECT_EQ(uint8_t(b[606]), c.result);
        EXPECT_EQ(read.messages, c.ok ? QStringList() : QStringList{kColourDepthMessage});
        // The read reports; the window that asked for it speaks.
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(DrawSetup::current().colourFormat, c.result);
    }
}

TEST_F(DrawSetupTest, WithoutAScreenTheStoredColourFormatStays)
{
    ASSERT_TRUE(SaveDrawSetupFile(home.path(), custom(3)));
    // No depth at all counts as success and changes nothing, unlike an unsupported depth such as
    // 15, which keeps the format but fails.
    EXPECT_TRUE(ReadDrawSetupWithoutDialog(home.path(), std::nullopt));
    EXPECT_EQ(DrawSetup::current(), custom(3));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DrawSetupTest, WriteDefaultsKeepsTheStoredColourFormat)
{
    ASSERT_TRUE(SaveDrawSetupFile(home.path(), custom(3)));
    // Memory now says 5 and the file says 3, so the outcome shows which of the two wins: the
    // file's format is kept while its paths go back to defaults.
    DrawSetup::current().colourFormat = 5;
    EXPECT_TRUE(DrawSetupWriteDefaults(home.path()));
    DrawSetup expected = DrawSetup::defaults(home.path());
    expected.colourFormat = 3;
    EXPECT_EQ(readFile(file()), expected.toBytes());
    EXPECT_EQ(DrawSetup::current(), expected);

    // Without a usable file the program-wide colour format is kept.
    QFile::remove(file());
    // The default format is 5, so a 3 in the new file can only have come from the program-wide
    // record.
    DrawSetup::current().colourFormat = 3;
    EXPECT_TRUE(DrawSetupWriteDefaults(home.path()));
    EXPECT_EQ(uint8_t(readFile(file())[606]), 3);
}

TEST_F(DrawSetupTest, ScreenDepthOfTheRunningProgram)
{
    // The tests run with a GUI application, so there is a screen.
    const auto depth = ScreenColourDepth();
    // Must be fatal, since the optional is dereferenced next.
    ASSERT_TRUE(depth.has_value());
    EXPECT_GT(*depth, 0);
}

TEST_F(DrawSetupTest, ScopesSetAndPutBackTheProgramWideDrawSetup)
{
    const DrawSetup before = DrawSetup::current();
    {
        ScopedDrawSetup eight(custom(3));
        EXPECT_EQ(DrawSetup::current(), custom(3));
        {
            // Without an argument the scope sets the defaults for the current test home.
            ScopedDrawSetup defaults;
            EXPECT_EQ(DrawSetup::current(), DrawSetup::defaults(home.path()));
            // The read changes the program-wide record itself; leaving the block must still bring
            // back the outer scope's custom(3), so scopes nest like a stack.
            ASSERT_TRUE(ReadDrawSetupWithoutDialog(home.path(), 32));  // a read inside the scope
        }
        EXPECT_EQ(DrawSetup::current(), custom(3));
    }
    EXPECT_EQ(DrawSetup::current(), before);
}

} // namespace
