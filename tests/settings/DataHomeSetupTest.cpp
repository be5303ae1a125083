/*
 * Checks what the first start creates in the data home, and the small values kept in the program's
 * ini file. Each test works in a TestHome of its own, so the calls that take no path act on that
 * folder. The set-up tests compare files on disk with the bytes their settings classes produce.
 * The ini tests read values back through the same functions that wrote them, or write a damaged
 * file first and expect the defaults.
 */
#include "settings/DataHomeSetup.h"

#include "settings/DrawSetup.h"
#include "settings/ProgramSettings.h"
#include "settings/SetupData.h"

#include "support/TestFiles.h"
#include "support/ScriptedUi.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

TEST(DataHomeSetupTest, FirstStartCreatesDirectoriesAndDefaultFiles)
{
    TestHome home;
    ScriptedUi ui;
    EXPECT_TRUE(EnsureDataHome());
    for (const char* d : {"Setup", "Drawings", "EstimateDB", "Clips", "Clips2", "Pca", "Ido", "Draw-cfg",
                             "dir-config", "help"})
        EXPECT_TRUE(QFileInfo(home.file(d)).isDir()) << d;
    EXPECT_EQ(readFile(home.file("Setup/VEK_Control.cfg")), O_SetupData(home.path()).toBytes());
    EXPECT_EQ(readFile(home.file("dir-config/DrawSetup.dir")), DrawSetup::defaults(home.path()).toBytes());
    // No message box came up on the way.
    EXPECT_TRUE(ui.messages.empty());
}

TEST(DataHomeSetupTest, ExistingSettingsAreLeftAlone)
{
    TestHome home;
    ScriptedUi ui;
    // Both files get a value that is not the default, so writing the defaults again would change
    // their bytes.
    O_SetupData s;
    s.drawnBy = "Mine";
    ASSERT_TRUE(s.Save());
    DrawSetup d = DrawSetup::defaults(home.path());
    d.colourFormat = 3;
    ASSERT_TRUE(SaveDrawSetupFile(home.path(), d));

    EXPECT_TRUE(EnsureDataHome());
    EXPECT_EQ(readFile(home.file("Setup/VEK_Control.cfg")), s.toBytes());
    EXPECT_EQ(readFile(home.file("dir-config/DrawSetup.dir")), d.toBytes());
}

TEST(DataHomeSetupTest, AnUnusableDataHomeIsReported)
{
    TestHome home;
    ScriptedUi ui;
    // A plain file has the name of a needed directory, so that directory cannot be made.
    ASSERT_TRUE(writeFile(home.file("Setup"), "not a directory"));
    const SettingsResult made = EnsureDataHome();
    EXPECT_FALSE(made);
    ASSERT_FALSE(made.messages.isEmpty());
    EXPECT_TRUE(made.messages.join('\n').contains(home.file("Setup")));
    EXPECT_TRUE(ui.messages.empty());  // start-up shows them
    // One failure does not stop the rest: the other directories are still made.
    EXPECT_TRUE(QFileInfo(home.file("Drawings")).isDir());
}

TEST(ProgramSettingsTest, DefaultsAndStoredValues)
{
    TestHome home;
    ScriptedUi ui;
    EXPECT_EQ(programsettings::iniPath(), home.file("Setup/Hortiplan.ini"));
    // The ini file has not been written yet, so these reads give the defaults.
    EXPECT_EQ(programsettings::ownerName(), "");
    EXPECT_FALSE(programsettings::drawingTraceOn());
    EXPECT_EQ(programsettings::drawingTraceLevel(), 0);

    EXPECT_TRUE(programsettings::setOwnerName("Green & Sons"));
    EXPECT_TRUE(programsettings::setDrawingTraceOn(true));
    EXPECT_TRUE(programsettings::setDrawingTraceLevel(3));
    EXPECT_EQ(programsettings::ownerName(), "Green & Sons");
    EXPECT_TRUE(programsettings::drawingTraceOn());
    EXPECT_EQ(programsettings::drawingTraceLevel(), 3);
    EXPECT_TRUE(QFileInfo::exists(home.file("Setup/Hortiplan.ini")));

    // A level above the range is accepted but reads back as the highest one, 4.
    EXPECT_TRUE(programsettings::setDrawingTraceLevel(9));
    EXPECT_EQ(programsettings::drawingTraceLevel(), 4);

    // The first opened project is remembered beside the other values.
    EXPECT_FALSE(programsettings::projectOpenedOnce());
    EXPECT_TRUE(programsettings::setProjectOpenedOnce());
    EXPECT_TRUE(programsettings::projectOpenedOnce());
    EXPECT_EQ(programsettings::ownerName(), "Green & Sons");
}

TEST(ProgramSettingsTest, DamagedValuesReadAsDefaults)
{
    TestHome home;
    // writeFile needs the directory, and EnsureDataHome is not called here.
    QDir().mkpath(home.file("Setup"));
    // A word that is no truth value reads as off, the level -7 as 0, and the stray control bytes
    // after them do no harm to either.
    ASSERT_TRUE(writeFile(home.file("Setup/Hortiplan.ini"), "[DrawingTrace]\nOn=maybe\nLevel=-7\n\x01\x02garbage\n"));
    EXPECT_FALSE(programsettings::drawingTraceOn());
    EXPECT_EQ(programsettings::drawingTraceLevel(), 0);
    ASSERT_TRUE(writeFile(home.file("Setup/Hortiplan.ini"), "[DrawingTrace]\nLevel=lots\n"));
    EXPECT_EQ(programsettings::drawingTraceLevel(), 0);
    ASSERT_TRUE(writeFile(home.file("Setup/Hortiplan.ini"), "[Manager]\nProjectOpened=perhaps\n"));
    EXPECT_FALSE(programsettings::projectOpenedOnce());
}

} // namespace
