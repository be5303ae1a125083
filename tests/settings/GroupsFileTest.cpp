/*
 * Exercises the groups file, a list with one group per line, through its two readers and its
 * writer: ReadGroupsFile drops empty lines, while ReadGroupsFileLines keeps them for editing.
 */
#include "settings/GroupsFile.h"

#include "support/TestFiles.h"
#include "support/ScriptedUi.h"
#include "support/TestHome.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(GroupsFileTest, ReadingSkipsEmptyLines)
{
    TestHome home;
    const QString dir = home.file("Draw-cfg/");
    QDir().mkpath(dir);
    // Mixes both line endings and leaves the last line unterminated. The space after "Beds" must
    // survive, so lines are not trimmed.
    ASSERT_TRUE(writeFile(dir + "Groups.cfg", "Trees\r\n\r\nPaths\n\nBeds \r\n\nLast"));
    EXPECT_EQ(ReadGroupsFile(dir), (QStringList{"Trees", "Paths", "Beds ", "Last"}));
    EXPECT_EQ(ReadGroupsFileLines(dir), (QStringList{"Trees", "", "Paths", "", "Beds ", "", "Last"}));
}

TEST(GroupsFileTest, MissingFileGivesNoGroups)
{
    TestHome home;
    EXPECT_TRUE(ReadGroupsFile(home.file("Draw-cfg/")).isEmpty());
}

TEST(GroupsFileTest, WrittenLinesReadBackWithTheCodePage)
{
    TestHome home;
    ScriptedUi ui;
    const QString dir = home.file("new/cfg/");
    const QStringList lines{"Pflanzen \u00e4\u00f6\u00fc", "", "Pond"};
    ASSERT_TRUE(WriteGroupsFile(dir, lines));  // creates the directory
    // Each umlaut takes one byte here, where UTF-8 would need two.
    EXPECT_EQ(readFile(dir + "Groups.cfg"), QByteArray("Pflanzen \xe4\xf6\xfc\r\n\r\nPond\r\n"));
    EXPECT_EQ(ReadGroupsFile(dir), (QStringList{"Pflanzen \u00e4\u00f6\u00fc", "Pond"}));
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
