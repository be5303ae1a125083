// The autosave interval in the program's ini file: its default, damaged and
// out-of-range values, and the fixed-layout settings file left as it was.
#include "settings/AutosaveSetting.h"

#include "TestHome.h"
#include "settings/DataHomeSetup.h"
#include "support/TestFiles.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

TEST(AutosaveSetting, StoredValuesReadAsMinutesWithinTheirRange)
{
    TestHome home;
    ASSERT_TRUE(QDir().mkpath(home.path() + "Setup"));
    const QString ini = home.path() + "Setup/Hortiplan.ini";
    EXPECT_EQ(O_AutosaveSetting(ini).minutes(), O_AutosaveSetting::DefaultMinutes);

    const struct {
        const char* stored;
        int minutes;
    } cases[] = {{"0", 0}, {"7", 7}, {" 12 ", 12}, {"999", 120}, {"-4", 0}, {"abc", 5}, {"", 5}, {"3.5", 5}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // A file of its own each: the toolkit keeps what it read of a file
        // that another writer changed within the same second.
        const QString file = home.path() + QStringLiteral("Setup/case%1.ini").arg(n++);
        ASSERT_TRUE(writeFile(file, QByteArray("[Recovery]\nAutosaveMinutes=") + c.stored + "\n"));
        EXPECT_EQ(O_AutosaveSetting(file).minutes(), c.minutes);
    }
}

TEST(AutosaveSetting, SettingItKeepsTheOtherValuesAndTheSetupFile)
{
    TestHome home;
    ASSERT_TRUE(EnsureDataHome().ok);
    const QString cfg = home.path() + "Setup/VEK_Control.cfg";
    const QByteArray setup = readFile(cfg);
    ASSERT_EQ(setup.size(), 405);
    const QString ini = home.path() + "Setup/Hortiplan.ini";
    ASSERT_TRUE(writeFile(ini, "OwnerName=Green Thumb\n"));

    O_AutosaveSetting setting;
    ASSERT_TRUE(setting.setMinutes(3).ok);
    EXPECT_EQ(O_AutosaveSetting().minutes(), 3);
    ASSERT_TRUE(setting.setMinutes(500).ok);
    EXPECT_EQ(setting.minutes(), O_AutosaveSetting::MaxMinutes);
    EXPECT_TRUE(readFile(ini).contains("OwnerName=Green Thumb"));
    EXPECT_EQ(readFile(cfg), setup);
}

} // namespace
