/*
 * Tests how the setup record is saved and loaded: a fixed 405-byte file whose text fields each
 * take a length byte and 100 bytes of text. A test fills an O_SetupData, saves it and looks at the
 * raw bytes, or puts bytes on disk and loads them. When the file is missing or has the wrong size,
 * loading falls back to defaults built from the data home and writes those to disk. Failures come
 * back in the result, and the scripted user interface shows that no message box appears.
 */
#include "settings/SetupData.h"

#include "support/TestFiles.h"
#include "support/ScriptedUi.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class SetupDataTest : public ::testing::Test {
protected:
    TestHome home;
    ScriptedUi ui;
    QString cfg() const { return home.file("Setup/VEK_Control.cfg"); }
};

TEST_F(SetupDataTest, DefaultsFollowTheProgramDirectory)
{
    O_SetupData s;
    EXPECT_EQ(s.fileName(), cfg());
    EXPECT_EQ(s.defaultDir, home.file("Drawings/"));
    EXPECT_EQ(s.drawnBy, "");
    EXPECT_TRUE(s.currentDate);
    EXPECT_EQ(s.estimateDBDir, home.file("EstimateDB/"));
    EXPECT_EQ(s.estimateCFGDir, home.file("Setup/"));
}

// A text field takes 101 bytes, so the fields start at 0 and 101, the one-byte flag sits at 202,
// and the last two fields start at 203 and 304, which ends the record at 405. The padding check at
// the end skips the length byte and the 9 characters of "/d/Plans/", leaving 101 - 10 = 91 zeros.
TEST_F(SetupDataTest, RecordLayoutOffsets)
{
    O_SetupData s;
    s.defaultDir = "/d/Plans/";
    s.drawnBy = "J. Gardener";
    s.currentDate = false;
    s.estimateDBDir = "/d/db/";
    s.estimateCFGDir = "/d/cfg/";
    ASSERT_TRUE(s.Save());

    const QByteArray b = readFile(cfg());
    ASSERT_EQ(b.size(), 405);
    EXPECT_EQ(fieldText(b, 0), "/d/Plans/");
    EXPECT_EQ(fieldText(b, 101), "J. Gardener");
    EXPECT_EQ(b[202], '\0');
    EXPECT_EQ(fieldText(b, 203), "/d/db/");
    EXPECT_EQ(fieldText(b, 304), "/d/cfg/");
    // Bytes after a text are written as zeros.
    EXPECT_EQ(b.mid(1 + 9, 101 - 10), QByteArray(91, '\0'));
}

TEST_F(SetupDataTest, LoadReadsAHandMadeRecord)
{
    QByteArray rec = textField("/x/Drawings/", 101) + textField("Ann", 101) + QByteArray(1, '\1') +
                     textField("/x/db/", 101) + textField("/x/cfg/", 101);
    ASSERT_EQ(rec.size(), 405);
    QDir().mkpath(home.file("Setup"));
    ASSERT_TRUE(writeFile(cfg(), rec));

    O_SetupData s;
    EXPECT_TRUE(s.Load());
    EXPECT_EQ(s.defaultDir, "/x/Drawings/");
    EXPECT_EQ(s.drawnBy, "Ann");
    EXPECT_TRUE(s.currentDate);
    EXPECT_EQ(s.estimateDBDir, "/x/db/");
    EXPECT_EQ(s.estimateCFGDir, "/x/cfg/");
    // A good file is left as it was.
    EXPECT_EQ(readFile(cfg()), rec);
}

TEST_F(SetupDataTest, MissingOrWrongSizedFileGivesDefaultsWrittenBack)
{
    const O_SetupData defaults;
    const QByteArray cases[] = {QByteArray(), QByteArray(404, 'x'), QByteArray(406, 'x'), QByteArray(1, '\0')};
    // Round -1 leaves the file missing; the others write an empty file, one byte too few, one too
    // many, and a single byte. The file is removed first because the previous round's Load has
    // written a full one.
    for (int i = -1; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        QFile::remove(cfg());
        if (i >= 0) {
            QDir().mkpath(home.file("Setup"));
            ASSERT_TRUE(writeFile(cfg(), cases[i]));
        }
        O_SetupData s;
        // Values unlike the defaults show that a failed Load resets the fields instead of leaving
        // them alone.
        s.defaultDir = "stale";
        s.currentDate = false;
        EXPECT_FALSE(s.Load());
        EXPECT_EQ(s.defaultDir, defaults.defaultDir);
        EXPECT_TRUE(s.currentDate);
        EXPECT_EQ(readFile(cfg()), defaults.toBytes());
    }
    EXPECT_TRUE(ui.messages.empty());
}

// The cut at 100 characters keeps the text within bytes 102 to 201, so the flag at 202 and the
// directory at 203 are still read from their own places.
TEST_F(SetupDataTest, OverlongLengthByteIsCutToTheField)
{
    QByteArray rec = O_SetupData().toBytes();
    rec[101] = char(250);  // "Drawn By" claims 250 characters in a 100-character field
    rec.replace(102, 100, QByteArray(100, 'a'));
    QDir().mkpath(home.file("Setup"));
    ASSERT_TRUE(writeFile(cfg(), rec));
    O_SetupData s;
    EXPECT_TRUE(s.Load());
    EXPECT_EQ(s.drawnBy, QString(100, 'a'));
    EXPECT_EQ(s.estimateDBDir, home.file("EstimateDB/"));
}

TEST_F(SetupDataTest, RestoreDefaultsSavesThem)
{
    O_SetupData s;
    s.drawnBy = "Someone";
    s.estimateDBDir = "/elsewhere/";
    ASSERT_TRUE(s.Save());
    EXPECT_TRUE(s.RestoreDefaults());
    EXPECT_EQ(s.drawnBy, "");
    O_SetupData again;
    again.drawnBy = "x";
    EXPECT_TRUE(again.Load());
    EXPECT_EQ(again.drawnBy, "");
    EXPECT_EQ(again.estimateDBDir, home.file("EstimateDB/"));
}

TEST_F(SetupDataTest, FailedWriteIsReportedAndKeepsTheOldFile)
{
    O_SetupData s;
    s.drawnBy = "Kept";
    ASSERT_TRUE(s.Save());
    const QByteArray before = readFile(cfg());

    // A file where the directory should be: nothing can be written below it.
    ASSERT_TRUE(writeFile(home.file("blocker"), "x"));
    O_SetupData blocked;
    blocked.setFileName(home.file("blocker/VEK_Control.cfg"));
    const SettingsResult refused = blocked.Save();
    EXPECT_FALSE(refused);
    ASSERT_EQ(refused.messages.size(), 1);
    EXPECT_TRUE(refused.messages[0].contains("blocker/VEK_Control.cfg"));
    // The settings object only reports; the window that saves speaks.
    EXPECT_TRUE(ui.messages.empty());

    // A read-only directory: the save fails and the good file stays whole.
    QFile::setPermissions(home.file("Setup"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    s.drawnBy = "Lost";
    const SettingsResult saved = s.Save();
    // Write permission returns before the result is looked at, so the directory is usable again
    // whichever way the save went.
    QFile::setPermissions(home.file("Setup"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!saved) {  // (root may write anyway)
        EXPECT_EQ(readFile(cfg()), before);
        EXPECT_EQ(saved.messages.size(), 1);
    }
}

} // namespace
