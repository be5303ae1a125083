// A new data home made from the installed data.
#include "shell/StartUp.h"

#include "ScriptedUi.h"
#include "TestHome.h"
#include "drawing/model/BlockFiles.h"
#include "estimate/EstimateConstants.h"
#include "settings/SetupData.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The installed data holds a single help topic. It has to win over the program's own text for
// topic 1, while topic 2, the setup file, the constants and the price list, which it lacks, have
// to be made from defaults.
TEST(InstalledData, NewDataHomeStartsFromItAndDefaultsFillTheRest)
{
    TestHome home;
    ScriptedUi ui;
    QTemporaryDir installed;
    ASSERT_TRUE(QDir().mkpath(installed.filePath("help")));
    ASSERT_TRUE(writeFile(installed.filePath("help/1.hlp"), "The site's own help text."));

    // QTemporaryDir::path() has no slash at its end, so one is added to make it a directory
    // prefix.
    SetUpDataHome(installed.path() + '/');
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(readFile(home.file("help/1.hlp")), QByteArray("The site's own help text."));
    // What the installed data lacks comes from the program's defaults.
    EXPECT_FALSE(readFile(home.file("help/2.hlp")).isEmpty());
    EXPECT_TRUE(QFile::exists(O_SetupData::DefaultFileName(home.path())));
    EXPECT_TRUE(QFile::exists(ConstantsFilePath(home.path() + "Setup/")));
    EXPECT_TRUE(QFile::exists(home.file("EstimateDB/estimate.db")));
}

TEST(InstalledData, AnExistingDataHomeIsNotTouched)
{
    TestHome home;
    ScriptedUi ui;
    QTemporaryDir installed;
    // This first call makes the home an existing one. The second then has to pass over extra.ido,
    // and to replace the removed help topic with the program's text rather than the installed one.
    SetUpDataHome();
    ASSERT_TRUE(QFile::remove(home.file("help/3.hlp")));
    ASSERT_TRUE(QDir().mkpath(installed.filePath("help")));
    ASSERT_TRUE(QDir().mkpath(installed.filePath("Ido")));
    ASSERT_TRUE(writeFile(installed.filePath("help/3.hlp"), "installed"));
    ASSERT_TRUE(writeFile(installed.filePath("Ido/extra.ido"), "installed"));

    SetUpDataHome(installed.path() + '/');
    EXPECT_FALSE(QFile::exists(home.file("Ido/extra.ido")));
    // A help topic gone missing comes back from the program, as before.
    EXPECT_NE(readFile(home.file("help/3.hlp")), QByteArray("installed"));
    EXPECT_TRUE(ui.messages.empty());
}

TEST(InstalledData, AFirstStartWritesTheBlockFilesAndKeepsInstalledOnes)
{
    TestHome home;
    ScriptedUi ui;
    QTemporaryDir installed;
    ASSERT_TRUE(QDir().mkpath(installed.filePath("Ido")));
    // Only this block file is installed. The loop shows that the other names are there too, so the
    // program has written them, and the last check that this one isn't overwritten.
    ASSERT_TRUE(writeFile(installed.filePath("Ido/titleblock.ido"), "the site's own"));

    SetUpDataHome(installed.path() + '/');
    EXPECT_TRUE(ui.messages.empty());
    for (const QString& name : blockfiles::Names())
        EXPECT_TRUE(QFile::exists(home.file("Ido/" + name))) << name.toStdString();
    EXPECT_EQ(readFile(home.file("Ido/titleblock.ido")), QByteArray("the site's own"));
}

} // namespace
