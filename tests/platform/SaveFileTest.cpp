/*
 * Saves files through SaveFileBytes, SaveFileWith and SaveFilesBytes, makes the writes fail in
 * several ways, and checks that the old content survives. Most of the tests start from the
 * fixture's existing job.vek, then compare the result, the message, the bytes on disk and the
 * folder listing. The listing matters as much as the bytes, because it would show a temporary file
 * left behind.
 */
#include "platform/SaveFile.h"

#include "FailingDisk.h"
#include "TestFiles.h"

#include <QIODevice>
#include <QTemporaryDir>

#include <cerrno>

#include <gtest/gtest.h>

namespace {

// The sizes are chosen around the 64 KiB limit used below: the old 25 KiB fit under it and the new
// 200 KiB do not. Changing either one can make the failure tests pass or fail for the wrong
// reason.
const QByteArray oldContent(25 * 1024, 'o');
const QByteArray newContent(200 * 1024, 'n');

// GoogleTest builds a new fixture for each test, so every test gets its own folder. If SetUp's
// assertion fails, the test body is not run.
struct SaveFileTest : ::testing::Test {
    QTemporaryDir dir;
    QString file() const { return dir.filePath(QStringLiteral("job.vek")); }
    void SetUp() override { ASSERT_TRUE(writeFile(file(), oldContent)); }
};

TEST_F(SaveFileTest, ReplacesTheFileWholeAndLeavesNothingElse)
{
    const SaveResult r = SaveFileBytes(file(), newContent);
    EXPECT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(readFile(file()), newContent);
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("job.vek")});
}

TEST_F(SaveFileTest, AFileSizeLimitKeepsThePreviousVersion)
{
    SaveResult r;
    {
        // The inner block destroys the limit object before the checks read the files back.
        FileSizeLimit limit(64 * 1024);
        r = SaveFileBytes(file(), newContent);
    }
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(readFile(file()), oldContent);
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("job.vek")});
    EXPECT_TRUE(r.message.contains(QStringLiteral("job.vek was not saved; the previous version is unchanged.")))
        << r.message.toStdString();
}

TEST_F(SaveFileTest, ANewFileThatCannotBeWrittenIsNotCreated)
{
    const QString fresh = dir.filePath(QStringLiteral("new.vek"));
    SaveResult r;
    {
        FileSizeLimit limit(1024);
        r = SaveFileBytes(fresh, newContent);
    }
    EXPECT_FALSE(r.ok());
    // With no earlier file there is nothing to reassure about, so the message ends here, without
    // the words on the previous version.
    EXPECT_TRUE(r.message.endsWith(QStringLiteral("new.vek was not saved."))) << r.message.toStdString();
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("job.vek")});
}

TEST_F(SaveFileTest, AWriterThatFailsHalfWayNeverReachesTheDisk)
{
    // The writer reports failure through its return value: a non-empty string is the error text,
    // an empty one means success. The 1000 bytes already written must be discarded, and the text
    // has to reach the message.
    const SaveResult r = SaveFileWith(file(), [](QIODevice& d) {
        d.write(QByteArray(1000, 'x'));
        return QStringLiteral("the picture could not be encoded");
    });
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.message.contains(QStringLiteral("the picture could not be encoded"))) << r.message.toStdString();
    EXPECT_EQ(readFile(file()), oldContent);
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("job.vek")});
}

TEST_F(SaveFileTest, AStreamingWriterIsSavedWhole)
{
    const SaveResult r = SaveFileWith(file(), [](QIODevice& d) {
        // 200 pieces of 1024 bytes add up to exactly newContent, so a lost or repeated piece would
        // show.
        for (int i = 0; i < 200; ++i)
            d.write(QByteArray(1024, 'n'));
        return QString();
    });
    EXPECT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(readFile(file()), newContent);
}

TEST_F(SaveFileTest, AMissingFolderIsSaidSo)
{
    const QString inMissing = dir.filePath(QStringLiteral("no/such/job.vek"));
    const SaveResult r = SaveFileBytes(inMissing, newContent);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("The folder does not exist: "))) << r.message.toStdString();
}

TEST_F(SaveFileTest, FilesThatBelongTogetherAreReplacedAllOrNone)
{
    const QString a = dir.filePath(QStringLiteral("set.dat"));
    const QString b = dir.filePath(QStringLiteral("set.cat"));
    ASSERT_TRUE(writeFile(a, "old data"));
    ASSERT_TRUE(writeFile(b, "old categories"));
    const QStringList before = filesIn(dir.path());
    // The first two fit under the limit, the last one does not: none replaces its old version.
    SaveResult r;
    {
        FileSizeLimit limit(64 * 1024);
        r = SaveFilesBytes({{a, QByteArray(1000, 'a')}, {b, QByteArray(1000, 'b')}, {file(), newContent}});
    }
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.message.contains(QStringLiteral("job.vek was not saved; the previous version is unchanged.")))
        << r.message.toStdString();
    EXPECT_EQ(readFile(a), QByteArray("old data"));
    EXPECT_EQ(readFile(b), QByteArray("old categories"));
    EXPECT_EQ(readFile(file()), oldContent);
    EXPECT_EQ(filesIn(dir.path()), before);

    // The same two files are then saved without the limit, which shows that the failed attempt
    // left nothing in the way.
    EXPECT_TRUE(SaveFilesBytes({{a, "new data"}, {b, "new categories"}}).ok());
    EXPECT_EQ(readFile(a), QByteArray("new data"));
    EXPECT_EQ(readFile(b), QByteArray("new categories"));
    EXPECT_EQ(filesIn(dir.path()), before);
}

TEST(SaveFileMessage, NamesTheCauseInTheProgramsWords)
{
    struct Case {
        int err;
        const char* start;
    } cases[] = {
        {ENOSPC, "The disk is full: /d/job.vek was not saved"},
        {EFBIG, "The file is larger than this disk or this session allows: /d/job.vek was not saved"},
        {EROFS, "The disk is read-only: /d/job.vek was not saved"},
        {EACCES, "You have no permission to write in this folder: /d/job.vek was not saved"},
        {0, "/d/job.vek was not saved: the file could not be written"},
    };
    for (const Case& c : cases) {
        // The last argument adds the ending on the previous version, as in "The disk is full:
        // /d/job.vek was not saved; the previous version is unchanged."
        const QString m = SaveFailureMessage(QStringLiteral("/d/job.vek"), c.err, QStringLiteral("Unknown error"), true);
        EXPECT_TRUE(m.startsWith(QLatin1String(c.start))) << m.toStdString();
        EXPECT_TRUE(m.endsWith(QStringLiteral("; the previous version is unchanged."))) << m.toStdString();
    }
}

TEST(SaveFileFullDisk, AFullDiskKeepsThePreviousVersion)
{
    SmallDisk disk(200);
    if (!disk.isMounted())
        GTEST_SKIP() << "a small disk needs root";
    const QString file = disk.path() + QStringLiteral("/job.vek");
    ASSERT_TRUE(writeFile(file, oldContent));
    // The old version must be on the disk before it is filled. The listing is taken afterwards, so
    // that anything filling adds appears in both listings.
    disk.fillUp();
    const QStringList before = filesIn(disk.path());

    const SaveResult r = SaveFileBytes(file, newContent);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.message, QStringLiteral("The disk is full: %1 was not saved; the previous version is unchanged.").arg(file));
    EXPECT_EQ(readFile(file), oldContent);
    EXPECT_EQ(filesIn(disk.path()), before);
}

} // namespace
