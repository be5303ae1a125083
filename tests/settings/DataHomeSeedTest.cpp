/*
 * Checks how a data home is filled from an installed seed directory, using real temporary
 * directories on both sides. One test covers finding the seed from the program's folder; the
 * others build a seed tree, run SeedDataHome over it and compare the home's files afterwards. Both
 * directories are handed over with a trailing slash, which QTemporaryDir::path() does not supply.
 */
#include "settings/DataHomeSeed.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(DataHomeSeed, InstalledDataIsFoundBesideTheProgramsFolder)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir().mkpath(prefix.filePath("bin")));
    // Here bin exists but its sibling share/hortiplan does not, so the empty result shows that the
    // lookup tests for the directory instead of merely composing its path.
    EXPECT_EQ(InstalledDataDir(prefix.filePath("bin")), QString()) << "no share/hortiplan yet";
    ASSERT_TRUE(QDir().mkpath(prefix.filePath("share/hortiplan")));
    EXPECT_EQ(InstalledDataDir(prefix.filePath("bin")), QDir::cleanPath(prefix.filePath("share/hortiplan")) + '/');
}

TEST(DataHomeSeed, CopiesEveryMissingFileAndKeepsExistingOnes)
{
    QTemporaryDir seed;
    QTemporaryDir home;
    ASSERT_TRUE(QDir().mkpath(seed.filePath("help")));
    ASSERT_TRUE(QDir().mkpath(seed.filePath("EstimateDB/deeper")));
    ASSERT_TRUE(writeFile(seed.filePath("help/index.hlp"), "Site help\n"));
    ASSERT_TRUE(writeFile(seed.filePath("help/1.hlp"), "site topic one"));
    // Compared byte for byte below, so a copy cut short part-way would show.
    ASSERT_TRUE(writeFile(seed.filePath("EstimateDB/estimate.db"), QByteArray(200000, 'd')));
    ASSERT_TRUE(writeFile(seed.filePath("EstimateDB/deeper/empty"), ""));
    ASSERT_TRUE(QDir().mkpath(home.filePath("help")));
    ASSERT_TRUE(writeFile(home.filePath("help/1.hlp"), "the user's own text"));

    const SettingsResult r = SeedDataHome(seed.path() + '/', home.path() + '/');
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.messages.isEmpty());
    EXPECT_EQ(readFile(home.filePath("help/index.hlp")), QByteArray("Site help\n"));
    EXPECT_EQ(readFile(home.filePath("help/1.hlp")), QByteArray("the user's own text"));
    EXPECT_EQ(readFile(home.filePath("EstimateDB/estimate.db")), QByteArray(200000, 'd'));
    EXPECT_TRUE(QFile::exists(home.filePath("EstimateDB/deeper/empty")));
}

TEST(DataHomeSeed, ReportsWhatCouldNotBeCopiedAndCopiesTheRest)
{
    QTemporaryDir seed;
    QTemporaryDir home;
    ASSERT_TRUE(QDir().mkpath(seed.filePath("Setup")));
    ASSERT_TRUE(writeFile(seed.filePath("Setup/a.cfg"), "a"));
    ASSERT_TRUE(writeFile(seed.filePath("top.txt"), "t"));
    // A file where the folder should be: Setup/ cannot be made in the home.
    ASSERT_TRUE(writeFile(home.filePath("Setup"), "in the way"));

    const SettingsResult r = SeedDataHome(seed.path() + '/', home.path() + '/');
    EXPECT_FALSE(r.ok);
    // Fatal on mismatch, because the next line indexes the first message.
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_TRUE(r.messages[0].contains("Setup/a.cfg")) << r.messages[0].toStdString();
    EXPECT_EQ(readFile(home.filePath("top.txt")), QByteArray("t"));
    EXPECT_EQ(readFile(home.filePath("Setup")), QByteArray("in the way"));
}

TEST(DataHomeSeed, LinkedFoldersAreNotFollowed)
{
    QTemporaryDir seed;
    QTemporaryDir outside;
    QTemporaryDir home;
    ASSERT_TRUE(writeFile(outside.filePath("secret.txt"), "s"));
    // A walk that entered the link would leave linked/secret.txt in the home. Skipping it must not
    // count as a failure either: ok is still expected.
    ASSERT_TRUE(QFile::link(outside.path(), seed.filePath("linked")));
    ASSERT_TRUE(writeFile(seed.filePath("plain.txt"), "p"));

    EXPECT_TRUE(SeedDataHome(seed.path() + '/', home.path() + '/').ok);
    EXPECT_TRUE(QFile::exists(home.filePath("plain.txt")));
    EXPECT_FALSE(QFile::exists(home.filePath("linked/secret.txt")));
}

} // namespace
