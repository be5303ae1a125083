/*
 * Drives the two settings dialogs through their real controls, without a user. A test registers a
 * handler with ScriptedUi::onModal, then calls the function that opens the dialog; the handler
 * runs while the window is up, edits controls found by object name, presses a button and returns
 * the modal result. Afterwards the test compares the settings in memory, the files in the test
 * home and the recorded messages. The setup dialog can change memory without touching the file,
 * whereas the draw setup dialog stores both even when it is merely closed.
 */
#include "settings/GroupsFile.h"
#include "settings/SetupData.h"
#include "settings/ui/TF_DrawSetup.h"
#include "settings/ui/ShowSettingsMessages.h"
#include "settings/ui/TF_Setup.h"

#include "support/TestFiles.h"
#include "support/ScriptedUi.h"
#include "support/TestHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Finds a control by its object name, so renaming a control in a dialog breaks these tests. The
// check is EXPECT because gtest's ASSERT macros contain a plain return and cannot be used in a
// function that returns a value.
template <class T>
T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

class SetupDialogTest : public ::testing::Test {
protected:
    TestHome home;
    ScriptedUi ui;
    O_SetupData settings;

    // Puts a file with default values on disk first, so tests can tell from its bytes whether the
    // dialog wrote to it.
    void SetUp() override { ASSERT_TRUE(settings.Save()); }

    // Runs the dialog; `edit` changes the controls, then `button` is pressed.
    bool run(std::function<void(QWidget&)> edit, const char* button, bool* stillOpen = nullptr)
    {
        ui.onModal([=](QWidget& w) {
            EXPECT_EQ(w.windowTitle(), "Setup");
            edit(w);
            child<QPushButton>(w, button)->click();
            // Visibility has to be sampled here, right after the click: once the handler returns,
            // the modal run is over and a refused press could no longer be told from an accepted
            // one.
            if (stillOpen)
                *stillOpen = w.isVisible();
            // Hands back the dialog's own result, so run() is true only if the pressed button
            // really accepted. After a refused press the result is still 0 and run() gives false.
            return static_cast<QDialog&>(w).result();
        });
        return RunSetupDialog(settings);
    }
};

TEST_F(SetupDialogTest, ControlsShowTheSettings)
{
    // Changed in memory and not saved, so seeing "Ann" in the control proves that the dialog shows
    // the object it was given and not the file.
    settings.drawnBy = "Ann";
    settings.currentDate = false;
    ui.onModal([&](QWidget& w) {
        EXPECT_EQ(child<QLineEdit>(w, "ED_DefaultDir")->text(), home.file("Drawings/"));
        EXPECT_EQ(child<QLineEdit>(w, "ED_DrawnBy")->text(), "Ann");
        EXPECT_FALSE(child<QCheckBox>(w, "CHB_CurrentDate")->isChecked());
        EXPECT_EQ(child<QCheckBox>(w, "CHB_CurrentDate")->text(), "Default To Current Date : ");
        EXPECT_EQ(child<QLineEdit>(w, "ED_EstimateDBDir")->text(), home.file("EstimateDB/"));
        EXPECT_EQ(child<QLineEdit>(w, "ED_EstimateCFGDir")->text(), home.file("Setup/"));
        EXPECT_EQ(child<QPushButton>(w, "BBUT_Save")->text(), "Save");
        EXPECT_EQ(w.size(), QSize(445, 234));
        return 0;
    });
    // The handler returned 0, which counts as cancelled.
    EXPECT_FALSE(RunSetupDialog(settings));
    EXPECT_EQ(settings.drawnBy, "Ann");
}

TEST_F(SetupDialogTest, OkKeepsTheValuesForThisRunOnly)
{
    const QByteArray onDisk = readFile(settings.fileName());
    EXPECT_TRUE(run(
        [](QWidget& w) {
            child<QLineEdit>(w, "ED_DefaultDir")->setText("/plans/2024");
            child<QLineEdit>(w, "ED_DrawnBy")->setText("Bob");
            child<QCheckBox>(w, "CHB_CurrentDate")->setChecked(false);
            child<QLineEdit>(w, "ED_EstimateDBDir")->setText("C:\\prices\\");
        },
        "BBUT_Ok"));
    // Directories are normalised when taken over: "/plans/2024" gains its closing slash, and
    // "C:\prices\" becomes "C:/prices/".
    EXPECT_EQ(settings.defaultDir, "/plans/2024/");
    EXPECT_EQ(settings.drawnBy, "Bob");
    EXPECT_FALSE(settings.currentDate);
    EXPECT_EQ(settings.estimateDBDir, "C:/prices/");
    // OK must leave the file byte for byte as it was; only Save writes it.
    EXPECT_EQ(readFile(settings.fileName()), onDisk);

    // A restart reads the file's values again.
    O_SetupData restarted;
    EXPECT_TRUE(restarted.Load());
    EXPECT_EQ(restarted.drawnBy, "");
    EXPECT_TRUE(restarted.currentDate);
}

TEST_F(SetupDialogTest, SaveWritesTheFile)
{
    EXPECT_TRUE(run([](QWidget& w) { child<QLineEdit>(w, "ED_DrawnBy")->setText("Cleo"); }, "BBUT_Save"));
    O_SetupData restarted;
    EXPECT_TRUE(restarted.Load());
    EXPECT_EQ(restarted.drawnBy, "Cleo");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SetupDialogTest, OverlongDirectoryIsRefusedAndTheDialogStaysOpen)
{
    // One slash, 118 letters and one slash make 120 characters, above the limit of 100 that the
    // message has to mention.
    const QString longDir = '/' + QString(118, 'd') + '/';
    ASSERT_EQ(longDir.size(), 120);
    for (const char* button : {"BBUT_Ok", "BBUT_Save"}) {
        SCOPED_TRACE(button);
        ui.messages.clear();
        const QByteArray onDisk = readFile(settings.fileName());
        bool stillOpen = false;
        EXPECT_FALSE(run(
            [&](QWidget& w) {
                // This value is valid by itself. It is set along with the bad directory to show
                // that acceptance is all or nothing: one refused field keeps the others from being
                // stored.
                child<QLineEdit>(w, "ED_DrawnBy")->setText("Dora");
                child<QLineEdit>(w, "ED_EstimateCFGDir")->setText(longDir);
            },
            button, &stillOpen));
        EXPECT_TRUE(stillOpen);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].icon, MsgIcon::Error);
        EXPECT_TRUE(ui.messages[0].text.contains("Estimate Config Directory"));
        EXPECT_TRUE(ui.messages[0].text.contains("100"));
        // Nothing was stored, nothing written.
        EXPECT_EQ(settings.drawnBy, "");
        EXPECT_EQ(settings.estimateCFGDir, home.file("Setup/"));
        EXPECT_EQ(readFile(settings.fileName()), onDisk);
    }
}

TEST_F(SetupDialogTest, DirectoryOutsideTheFileCodePageIsRefused)
{
    bool stillOpen = false;
    // The path is short enough, but its Cyrillic letters have no place in the file's code page, so
    // it is refused and not stored with replacement characters.
    EXPECT_FALSE(run([](QWidget& w) { child<QLineEdit>(w, "ED_DefaultDir")->setText("/home/\u042e\u043b\u0438\u044f/"); },
                     "BBUT_Ok", &stillOpen));
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains("Default Directory"));
    EXPECT_EQ(settings.defaultDir, home.file("Drawings/"));
}

TEST_F(SetupDialogTest, DirectoryOfExactly100CharactersIsStored)
{
    // 1 + 98 + 1 = 100 characters, the longest directory accepted. Reloading from the file shows
    // that nothing was cut off.
    const QString dir = '/' + QString(98, 'e') + '/';
    EXPECT_TRUE(run([&](QWidget& w) { child<QLineEdit>(w, "ED_DefaultDir")->setText(dir); }, "BBUT_Save"));
    O_SetupData restarted;
    restarted.Load();
    EXPECT_EQ(restarted.defaultDir, dir);
}

// Unlike SetupDialogTest, this fixture writes no file beforehand, so a test that saves none starts
// from the defaults.
class DrawSetupDialogTest : public ::testing::Test {
protected:
    TestHome home;
    ScriptedUi ui;
    ScopedDrawSetup drawSetup;  // the program-wide draw setup the dialog sets
    QString file() const { return home.file("dir-config/DrawSetup.dir"); }
};

TEST_F(DrawSetupDialogTest, ShowsTheRecordAndGroupsAndSaveStoresAndWritesGroups)
{
    DrawSetup stored = DrawSetup::defaults(home.path());
    stored.colourFormat = 3;
    ASSERT_TRUE(SaveDrawSetupFile(home.path(), stored));
    // Written to the directory named in the record, because that is where the dialog looks for the
    // groups.
    ASSERT_TRUE(WriteGroupsFile(stored.drawConfigDir, {"Trees", "", "Paths"}));

    // This directory does not exist yet; saving has to create it before the groups file can go
    // there.
    const QString newCfg = home.file("my-cfg/");
    ui.onModal([&](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Draw Setup");
        EXPECT_EQ(w.size(), QSize(460, 405));
        EXPECT_EQ(child<QLineEdit>(w, "ED_CADirPrimary")->text(), home.file("Clips/"));
        EXPECT_EQ(child<QLineEdit>(w, "ED_CADirSecondary")->text(), home.file("Clips2/"));
        EXPECT_EQ(child<QLineEdit>(w, "ED_PCADir")->text(), home.file("Pca/"));
        EXPECT_EQ(child<QLineEdit>(w, "ED_DrawingDir")->text(), home.file("Drawings/"));
        EXPECT_EQ(child<QLineEdit>(w, "ED_IdoDir")->text(), home.file("Ido/"));
        EXPECT_EQ(child<QLineEdit>(w, "ED_SetupDir")->text(), home.file("Draw-cfg/"));
        // The blank line is shown, so the editor is filled with the raw lines and not with the
        // filtered group list.
        EXPECT_EQ(child<QPlainTextEdit>(w, "MEM_Groups")->toPlainText(), "Trees\n\nPaths");
        auto* colour = child<QComboBox>(w, "CB_ColourMode");
        EXPECT_FALSE(colour->isVisible());
        EXPECT_FALSE(colour->isEnabled());
        // 8-bit screen: index 0.
        EXPECT_EQ(colour->currentIndex(), 0);

        // Entered without a closing slash, which the stored record is expected to have.
        child<QLineEdit>(w, "ED_IdoDir")->setText("/objects");
        child<QLineEdit>(w, "ED_SetupDir")->setText(newCfg);
        child<QPlainTextEdit>(w, "MEM_Groups")->setPlainText("Water\n\nLawn\n");
        child<QPushButton>(w, "BitBtn1")->click();
        EXPECT_FALSE(w.isVisible());
        return 1;
    });
    // Depth 8 agrees with the stored format 3, so the colour format stays as it was and only the
    // edited directories differ from the stored record.
    EXPECT_TRUE(DrawSetupRead(nullptr, home.path(), true, 8));
    EXPECT_EQ(ui.modalWindows, (std::vector<QString>{"TF_DrawSetup"}));

    DrawSetup expected = stored;
    expected.objectFileDir = "/objects/";
    expected.drawConfigDir = newCfg;
    expected.colourFormat = 3;
    EXPECT_EQ(DrawSetup::current(), expected);
    EXPECT_EQ(readFile(file()), expected.toBytes());
    // The groups follow the newly entered directory, not the one they were read from. The newline
    // that ends the text does not produce an extra empty line.
    EXPECT_EQ(readFile(newCfg + "Groups.cfg"), QByteArray("Water\r\n\r\nLawn\r\n"));
    EXPECT_EQ(ReadGroupsFile(newCfg), (QStringList{"Water", "Lawn"}));
}

TEST_F(DrawSetupDialogTest, ClosingWithoutSaveStillStores)
{
    ui.onModal([&](QWidget& w) {
        child<QLineEdit>(w, "ED_CADirPrimary")->setText("/clips-elsewhere/");
        // Takes the window's own close path instead of the button. Even with 0 as the modal
        // result, the edit is stored and DrawSetupRead returns true.
        EXPECT_TRUE(w.close());
        return 0;
    });
    EXPECT_TRUE(DrawSetupRead(nullptr, home.path(), true, 32));
    EXPECT_EQ(DrawSetup::current().clipArtPrimary, "/clips-elsewhere/");
    EXPECT_EQ(DrawSetup::current().colourFormat, 5);
    // No groups file before: closing creates an empty one.
    EXPECT_TRUE(QFile::exists(home.file("Draw-cfg/Groups.cfg")));
    EXPECT_EQ(LoadDrawSetupFile(home.path())->clipArtPrimary, "/clips-elsewhere/");
}

TEST_F(DrawSetupDialogTest, OverlongDirectoryIsRefusedUntilFixed)
{
    const QString longDir = '/' + QString(118, 'p') + '/';
    // Refusal and correction happen within one modal run: the first press must leave the window
    // open with the text editable, and the second one closes it.
    ui.onModal([&](QWidget& w) {
        child<QLineEdit>(w, "ED_PCADir")->setText(longDir);
        child<QPushButton>(w, "BitBtn1")->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(ui.messages.size(), 1u);
        child<QLineEdit>(w, "ED_PCADir")->setText("/pca/");
        child<QPushButton>(w, "BitBtn1")->click();
        EXPECT_FALSE(w.isVisible());
        return 1;
    });
    EXPECT_TRUE(DrawSetupRead(nullptr, home.path(), true, 16));
    // Still one message in total, so the corrected press raised none.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains("Personal ClipArt Directory"));
    EXPECT_EQ(DrawSetup::current().personalClipArt, "/pca/");
}

TEST_F(DrawSetupDialogTest, UnsupportedDepthShowsNoDialog)
{
    DrawSetup stored = DrawSetup::defaults(home.path());
    stored.colourFormat = 3;
    ASSERT_TRUE(SaveDrawSetupFile(home.path(), stored));
    // The depth is checked before the window is built. Here the message does reach the user,
    // whereas ReadDrawSetupWithoutDialog only returns it, and the stored file stays as it was.
    EXPECT_FALSE(DrawSetupRead(nullptr, home.path(), true, 15));
    EXPECT_TRUE(ui.modalWindows.empty());
    EXPECT_EQ(ui.messageTexts(), QStringList{"8 Bit, 16 Bit, 24 Bit or 32 Bit Colour Format Required"});
    EXPECT_EQ(readFile(file()), stored.toBytes());
}

TEST_F(DrawSetupDialogTest, WithoutShowNoDialogRuns)
{
    // Leaving out the dialog does not leave out the read: the missing file is still created with
    // the defaults.
    EXPECT_TRUE(DrawSetupRead(nullptr, home.path(), false, 24));
    EXPECT_TRUE(ui.modalWindows.empty());
    EXPECT_EQ(readFile(file()), DrawSetup::defaults(home.path()).toBytes());
}

TEST(ShowSettingsMessagesTest, EachMessageInAnErrorBox)
{
    ScriptedUi ui;
    // An empty result counts as success and shows nothing.
    EXPECT_TRUE(ShowSettingsMessages({}));
    EXPECT_TRUE(ui.messages.empty());

    SettingsResult result = SettingsResult::failure("first");
    // Adding a success does not clear the earlier failure. Its message is appended after "first"
    // and shown too, so boxes depend on the messages and not on ok.
    result += SettingsResult{true, {"second"}};
    EXPECT_FALSE(ShowSettingsMessages(result));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messageTexts(), QStringList({"first", "second"}));
    for (const auto& m : ui.messages) {
        EXPECT_EQ(m.icon, MsgIcon::Error);
        EXPECT_EQ(m.buttons, MsgButtons::Ok);
    }
}

} // namespace
