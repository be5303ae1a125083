/*
 * Drives the manager window through whole commands, with a temporary data home on disk and
 * scripted answers in place of the user. Each test queues the answers a command will need, runs
 * the command by a call, a click or a menu action, and then checks the window, the recorded
 * messages and dialogs, and the files or streams written. The answers have to be queued first,
 * because dialogs and modal windows run inside the command. The fixture's destructor fails a test
 * that leaves an answer unused, so a queued answer also proves that its question was asked.
 * Results that must last are read back from the disk or from the project's streams rather than
 * from the window.
 */
#include "shell/TF_Control2.h"

#include "ScriptedUi.h"
#include "TestHome.h"
#include "drawing/model/DrawingInfo.h"
#include "estimate/EstimateConstants.h"
#include "platform/Captions.h"
#include "project/DrawingHeader.h"
#include "project/VEKFile.h"
#include "settings/DrawSetup.h"
#include "settings/SetupData.h"
#include "shell/StartUp.h"

#include <QAction>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include "support/TestFiles.h"
#include "FailingDisk.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a fresh data home and a manager that has just started without a project.
class Manager : public ::testing::Test {
protected:
    Manager()
    {
        // The data home must be filled before the manager is built, because the manager reads its
        // settings there while it starts. The home and the scripted interface are members and so
        // already exist at this point.
        SetUpDataHome();
        manager = std::make_unique<TF_Control2>();
    }

    ~Manager() override
    {
        EXPECT_EQ(ui.busyDepth, 0) << "the hourglass was not restored";
        // An unused answer means that a question the test counted on never came. This check is
        // what gives tests with few visible results, such as a plain confirmation, their force.
        EXPECT_TRUE(ui.allAnswersUsed());
        manager.reset();
    }

    QString projectPath(const QString& name) const { return home.path() + "Drawings/" + name; }

    // A project saved under the name, with the given title and project texts.
    void newSavedProject(const QString& name, const QString& project = "P", const QString& title = "T")
    {
        // Leaves the project open and stored under the given name. The file is chosen before Save
        // runs, since a project without a name asks for one during the call. A failed ASSERT here
        // ends this helper but not the test that called it.
        manager->New();
        manager->ED_Project->setText(project);
        manager->ED_DrawingTitle->setText(title);
        ui.chooseFile(projectPath(name));
        manager->Save();
        ASSERT_TRUE(QFile::exists(projectPath(name)));
    }

    bool projectCommandsEnabled() const
    {
        // This and the next helper are not opposites: with three commands enabled and one disabled
        // both return false. Tests therefore use the one they mean and do not negate the other.
        return manager->Save1->isEnabled() && manager->SaveAs1->isEnabled() && manager->Delete1->isEnabled() &&
               manager->Refresh1->isEnabled();
    }
    bool projectCommandsDisabled() const
    {
        return !manager->Save1->isEnabled() && !manager->SaveAs1->isEnabled() &&
               !manager->Delete1->isEnabled() && !manager->Refresh1->isEnabled();
    }

    // Sends a close request as the window manager would; true when accepted.
    bool requestClose()
    {
        // A QCloseEvent starts out accepted, so a false result means that the window refused it.
        // sendEvent delivers it directly, and the questions asked on closing are answered before
        // the call returns.
        QCloseEvent e;
        QCoreApplication::sendEvent(manager.get(), &e);
        return e.isAccepted();
    }

    TestHome home;
    ScriptedUi ui;
    // The program-wide state the manager sets goes back as it was after
    // every test (declared before the manager, so the manager goes first).
    ScopedCaptionState captions;
    ScopedDrawSetup drawSetup;
    ScopedEstimateConstants constants;
    std::unique_ptr<TF_Control2> manager;
};

TEST_F(Manager, StartsWithoutAProject)
{
    EXPECT_EQ(manager->windowTitle(), QString("Hortiplan - VEK Manager"));
    EXPECT_TRUE(manager->PAN_BackDrop->isHidden());
    EXPECT_TRUE(projectCommandsDisabled());
    // New, Open and Close stay usable without a project, and so do the two estimate editors, which
    // work on the data home and not on a project.
    EXPECT_TRUE(manager->New1->isEnabled() && manager->Open1->isEnabled() && manager->Close1->isEnabled());
    EXPECT_TRUE(manager->EditEstimateConstants1->isEnabled() && manager->EditEstimateDataBase1->isEnabled());
    EXPECT_EQ(manager->Save1->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(manager->Refresh1->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(manager->findChild<QPushButton*>("BitBtn5")->text(), QString("Output Estimate"));
    EXPECT_EQ(manager->minimumSize(), QSize(500, 470));
}

TEST_F(Manager, NewShowsAnEmptyDrawingAndTheDefaults)
{
    // The defaults are set on the manager's settings in memory and take effect at the next New;
    // they need not be saved first.
    manager->settings().drawnBy = "J. Gardener";
    manager->settings().currentDate = true;
    // The day may turn while New runs; either side of midnight is today.
    const QDate before = QDate::currentDate();
    manager->New();
    const QDate after = QDate::currentDate();

    ASSERT_NE(manager->project(), nullptr);
    EXPECT_FALSE(manager->PAN_BackDrop->isHidden());
    EXPECT_TRUE(projectCommandsEnabled());
    EXPECT_EQ(manager->preview().size(), QSize(800, 800));
    EXPECT_EQ(manager->preview().pixelColor(400, 400), QColor(Qt::white));
    EXPECT_EQ(manager->ED_DrawnBy->text(), QString("J. Gardener"));
    EXPECT_TRUE(manager->ED_Date->text() == before.toString("dd/MM/yyyy") ||
                manager->ED_Date->text() == after.toString("dd/MM/yyyy"))
        << manager->ED_Date->text().toStdString();
    // Filling in the defaults counts as a change.
    EXPECT_EQ(manager->project()->Changed, true);
    // The title block in the drawing stream already holds them.
    DrawingHeader header;
    // Reading the header from the stream shows that New writes the title block at once, without
    // waiting for a save or a refresh.
    ASSERT_TRUE(ReadDrawingHeader(manager->project()->DrawingStream(), header));
    EXPECT_EQ(header.info.drawnBy, QString("J. Gardener"));
    // The drawing takes the colour format of the draw setup, as the preview does.
    EXPECT_EQ(header.colourFormat, DrawSetup::current().colourFormat);
}

TEST_F(Manager, NewWithoutTheCurrentDateLeavesTheDateEmpty)
{
    manager->settings().currentDate = false;
    manager->New();
    DrawingInfo info;
    manager->StoreTitleFields(info);
    // An empty date is not an empty text: the two slashes stay, with blanks for two, two and four
    // digits, ten characters in all.
    EXPECT_EQ(info.date, QString("  /  /    "));
}

TEST_F(Manager, CancelAtSaveFileLeavesTheProjectUntouched)
{
    using Command = void (TF_Control2::*)();
    // The three commands that would drop the open project share one question, so they run through
    // the same steps by member pointer.
    for (Command command : {&TF_Control2::New, &TF_Control2::Open, &TF_Control2::Close}) {
        manager->New();
        manager->ED_Project->setText("Smith garden");
        // The pointer is kept to show that the same project object stays open, and not a new one
        // with equal texts.
        OL_VEKFile* before = manager->project();
        ui.answer(MsgResult::Cancel);
        (manager.get()->*command)();
        EXPECT_EQ(manager->project(), before);
        EXPECT_EQ(manager->ED_Project->text(), QString("Smith garden"));
        EXPECT_FALSE(manager->PAN_BackDrop->isHidden());
        EXPECT_TRUE(projectCommandsEnabled());
        EXPECT_EQ(ui.messages.back().text, QString("Save File?"));
        EXPECT_EQ(ui.messages.back().buttons, MsgButtons::YesNoCancel);
        // Answering No ends this round without a project, so New in the next round starts without
        // a question.
        ui.answer(MsgResult::No);
        manager->Close();
    }
}

TEST_F(Manager, SaveOfANeverSavedProjectAsksForANameAndCancelSavesNothing)
{
    manager->New();
    // An empty choice stands for a cancelled file dialog.
    ui.chooseFile(std::nullopt);
    manager->Save();
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_TRUE(ui.fileDialogs[0].save);
    // A project without a name offers no preset; compare the Save As test, where the current name
    // is filled in.
    EXPECT_EQ(ui.fileDialogs[0].dialog.fileName, QString());
    EXPECT_EQ(ui.fileDialogs[0].dialog.title, QString("Save VEK File"));
    EXPECT_EQ(ui.fileDialogs[0].dialog.filter, QString("VEK File (*.vek)"));
    EXPECT_TRUE(ui.fileDialogs[0].dialog.promptOverwrite);
    EXPECT_NE(manager->project(), nullptr);
    // Only the sample project a new data home starts with.
    EXPECT_EQ(QDir(home.path() + "Drawings").entryList(QDir::Files), QStringList{"Sample Garden.vek"});
}

TEST_F(Manager, YesAtSaveFileWithACancelledSaveDialogKeepsTheProjectOpen)
{
    manager->New();
    manager->ED_Project->setText("unsaved work");
    // Two steps are scripted: Yes to the question, then a cancelled file dialog. Since nothing was
    // saved, Close must stop there and not drop the work.
    ui.answer(MsgResult::Yes);
    ui.chooseFile(std::nullopt);
    manager->Close();
    ASSERT_NE(manager->project(), nullptr);
    EXPECT_EQ(manager->ED_Project->text(), QString("unsaved work"));
    EXPECT_FALSE(manager->PAN_BackDrop->isHidden());
}

TEST_F(Manager, YesAtSaveFileSavesThenCloses)
{
    manager->New();
    manager->ED_Project->setText("Jones");
    ui.answer(MsgResult::Yes);
    ui.chooseFile(projectPath("jones.vek"));
    manager->Close();
    EXPECT_EQ(manager->project(), nullptr);
    EXPECT_TRUE(manager->PAN_BackDrop->isHidden());
    EXPECT_TRUE(projectCommandsDisabled());
    EXPECT_EQ(manager->ED_Project->text(), QString());

    // A second project object loads the file from disk, so the check does not depend on anything
    // the manager still holds.
    OL_VEKFile loaded;
    loaded.SetFileName(projectPath("jones.vek"));
    ASSERT_TRUE(loaded.Load());
    DrawingHeader header;
    ASSERT_TRUE(ReadDrawingHeader(loaded.DrawingStream(), header));
    EXPECT_EQ(header.info.project, QString("Jones"));
}

TEST_F(Manager, SavedProjectOpensWithItsTitleBlockAndCaption)
{
    newSavedProject("a.vek", "Smith garden", "Front yard");
    // The question comes even directly after a save, so an answer has to be queued here although
    // nothing was edited since.
    ui.answer(MsgResult::No);
    manager->Close();
    EXPECT_EQ(manager->windowTitle(), QString("Hortiplan - VEK Manager"));

    ui.chooseFile(projectPath("a.vek"));
    manager->Open();
    ASSERT_NE(manager->project(), nullptr);
    EXPECT_EQ(ui.fileDialogs.back().dialog.title, QString("Open VEK File"));
    EXPECT_FALSE(manager->PAN_BackDrop->isHidden());
    EXPECT_TRUE(projectCommandsEnabled());
    EXPECT_EQ(manager->ED_Project->text(), QString("Smith garden"));
    EXPECT_EQ(manager->ED_DrawingTitle->text(), QString("Front yard"));
    // The caption joins the program's part, the project text and the drawing title; after Close
    // the first part stands alone.
    EXPECT_EQ(manager->windowTitle(), QString("Hortiplan - VEK Manager  -  Smith garden  -  Front yard"));
    EXPECT_EQ(manager->preview().size(), QSize(800, 800));
}

TEST_F(Manager, OpenRejectsAnInvalidFile)
{
    const QString bad = projectPath("bad.vek");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a project file");
    // Closing flushes the text to disk before the manager opens the file.
    f.close();

    ui.chooseFile(bad);
    manager->Open();
    // The full list is compared, so a second message for the same failure would also be caught.
    EXPECT_EQ(ui.messageTexts(), QStringList{"Invalid File format"});
    EXPECT_EQ(ui.messages.back().icon, MsgIcon::Error);
    EXPECT_EQ(manager->project(), nullptr);
    EXPECT_TRUE(manager->PAN_BackDrop->isHidden());
    EXPECT_TRUE(projectCommandsDisabled());
}

TEST_F(Manager, OpenRejectsAProjectWhoseDrawingCannotBeRead)
{
    OL_VEKFile bad;
    MemoryStream drawing;
    drawing.writeText("drwVer9.99", 50);
    drawing.writeZeros(600);
    // The project file itself is written properly, but its drawing starts with a version text that
    // the reader does not accept. The failure thus comes after the file has loaded, at a later
    // step than in the test before.
    bad.SetDrawingStream(std::make_unique<MemoryStream>(drawing.bytes()));
    ASSERT_TRUE(bad.SaveAs(projectPath("baddrawing.vek")));

    ui.chooseFile(projectPath("baddrawing.vek"));
    manager->Open();
    // The capital F in Format tells this message from the one for a file that is no project at
    // all, so the test shows which of the two checks refused it.
    EXPECT_EQ(ui.messageTexts(), QStringList{"Invalid File Format"});
    EXPECT_EQ(manager->project(), nullptr);
    EXPECT_TRUE(manager->PAN_BackDrop->isHidden());
    EXPECT_TRUE(projectCommandsDisabled());
}

TEST_F(Manager, CancelledOpenDialogLeavesNoProject)
{
    manager->New();
    ui.answer(MsgResult::No);
    // The open project is given up before the file dialog appears. Cancelling the dialog therefore
    // does not bring it back, and the manager ends without a project.
    ui.chooseFile(std::nullopt);
    manager->Open();
    EXPECT_EQ(manager->project(), nullptr);
    EXPECT_TRUE(manager->PAN_BackDrop->isHidden());
    EXPECT_TRUE(projectCommandsDisabled());
}

TEST_F(Manager, DeleteOfANeverSavedProjectDoesNothing)
{
    manager->New();
    // The confirmation is asked even when there is no file, but a Yes then has nothing to delete
    // and the project stays open.
    ui.answer(MsgResult::Yes);
    manager->Delete();
    EXPECT_EQ(ui.messageTexts().back(), QString("Delete Drawing?"));
    EXPECT_NE(manager->project(), nullptr);
    EXPECT_FALSE(manager->PAN_BackDrop->isHidden());
}

TEST_F(Manager, DeleteRemovesTheFileAfterConfirmation)
{
    newSavedProject("d.vek");
    // No is tried first on the same project, so the later removal can be put down to the Yes
    // alone.
    ui.answer(MsgResult::No);
    manager->Delete();
    EXPECT_TRUE(QFile::exists(projectPath("d.vek")));
    EXPECT_NE(manager->project(), nullptr);

    ui.answer(MsgResult::Yes);
    manager->Delete();
    EXPECT_FALSE(QFile::exists(projectPath("d.vek")));
    EXPECT_EQ(manager->project(), nullptr);
    EXPECT_TRUE(projectCommandsDisabled());
    EXPECT_EQ(manager->windowTitle(), QString("Hortiplan - VEK Manager"));
}

TEST_F(Manager, SaveAsAlwaysAsksPresetWithTheCurrentName)
{
    newSavedProject("first.vek");
    ui.chooseFile(projectPath("second.vek"));
    manager->SaveAs();
    // The preset is the full path of the current file, not its bare name.
    EXPECT_EQ(ui.fileDialogs.back().dialog.fileName, projectPath("first.vek"));
    EXPECT_TRUE(QFile::exists(projectPath("second.vek")));
    // After a successful Save As the project goes on under the new name, so a following Save would
    // write second.vek.
    EXPECT_EQ(manager->project()->FileName(), projectPath("second.vek"));
}

TEST_F(Manager, FailedSaveIsReportedAndKeepsTheOldFile)
{
    newSavedProject("keep.vek", "Old");
    const QByteArray before = readFile(projectPath("keep.vek"));
    // A folder in place of the file name: the save cannot be written.
    manager->ED_Project->setText("New");
    // With a name set, Save asks for no file and goes straight to writing. The name is that of an
    // existing folder, which cannot be replaced by a file.
    manager->project()->SetFileName(home.path() + "Drawings");
    manager->Save();
    // Exactly one message also shows that the first, good save reported nothing.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Error);
    EXPECT_EQ(readFile(projectPath("keep.vek")), before);
    EXPECT_NE(manager->project(), nullptr);

    // And at "Save File?": the project stays open.
    ui.answer(MsgResult::Yes);
    manager->Close();
    // Yes was answered, but the save fails again, and a failed save has to stop the closing just
    // as a cancelled one does.
    EXPECT_NE(manager->project(), nullptr);
}

TEST_F(Manager, ASaveTheDiskRefusesShowsWhyAndKeepsTheProjectOpenAndChanged)
{
    newSavedProject("job.vek", "Old");
    const QString file = projectPath("job.vek");
    const QByteArray before = readFile(file);
    const QStringList filesBefore = filesIn(home.path() + "Drawings");
    manager->ED_Project->setText("New");
    // Editing the title block marks the project as changed. This is made sure of first, so that
    // the flag still being set after the failure means something.
    ASSERT_TRUE(manager->project()->Changed);
    {
        // The limit ends with this block, which lets the same project be saved normally further
        // down.
        FileSizeLimit limit(16);  // a few bytes reach the disk, the rest are refused
        manager->Save();
    }
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Error);
    // The message has two parts: which project could not be saved, and the writer's own reason
    // with the promise about the previous version.
    EXPECT_EQ(ui.messages[0].text, "The project could not be saved to \"" + file +
                                       "\".\nThe file is larger than this disk or this session allows: " + file +
                                       " was not saved; the previous version is unchanged.");
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(filesIn(home.path() + "Drawings"), filesBefore) << "a temporary file was left behind";
    ASSERT_NE(manager->project(), nullptr);
    // The flag must survive the failure, or the project would count as saved while its edits exist
    // in memory alone.
    EXPECT_TRUE(manager->project()->Changed);
    EXPECT_EQ(manager->project()->FileName(), file);
    EXPECT_EQ(manager->ED_Project->text(), "New");

    // The same save once the disk takes it.
    manager->Save();
    // The count is still the one from the failed attempt, so the repeated save reported nothing.
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(readFile(file), before);
    EXPECT_EQ(filesIn(home.path() + "Drawings"), filesBefore);
}

TEST_F(Manager, OnAFullDiskSaveAndSaveAsShowWhyAndTheProjectKeepsItsName)
{
    SmallDisk disk(400);
    if (!disk.isMounted())
        GTEST_SKIP() << "a small disk can be mounted only by root";
    manager->New();
    manager->ED_Project->setText("Old");
    const QString file = disk.path() + "/job.vek";
    ui.chooseFile(file);
    manager->Save();
    // The streamed text is evaluated when the assertion fails, and then the list is not empty, so
    // taking its first entry is correct.
    ASSERT_TRUE(ui.messages.empty()) << ui.messages[0].text.toStdString();
    const QByteArray before = readFile(file);
    ASSERT_FALSE(before.isEmpty());
    // The disk is filled after the first save, so that a previous version exists for the second
    // one to keep. The listing that follows includes what the filling itself left there.
    disk.fillUp();
    const QStringList filesBefore = filesIn(disk.path());

    manager->ED_Project->setText("New");
    manager->Save();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.endsWith("The disk is full: " + file +
                                             " was not saved; the previous version is unchanged."))
        << ui.messages[0].text.toStdString();

    // Save As onto the full disk: nothing is made, and the project keeps its name.
    ui.chooseFile(disk.path() + "/copy.vek");
    manager->SaveAs();
    ASSERT_EQ(ui.messages.size(), 2u);
    // No copy.vek existed before, so the message ends after "was not saved." and says nothing of a
    // previous version, unlike the message for job.vek.
    EXPECT_TRUE(ui.messages[1].text.endsWith("The disk is full: " + disk.path() + "/copy.vek was not saved."))
        << ui.messages[1].text.toStdString();
    // The new name is taken over when the save succeeds; after a refusal a plain Save still goes
    // to the old file.
    EXPECT_EQ(manager->project()->FileName(), file);
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(filesIn(disk.path()), filesBefore) << "a temporary file was left behind";
    EXPECT_TRUE(manager->project()->Changed);

    // Saved somewhere good, the work is kept.
    ui.chooseFile(projectPath("rescued.vek"));
    manager->SaveAs();
    EXPECT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(manager->project()->FileName(), projectPath("rescued.vek"));
    // In Open the question comes before the file dialog, yet here the file is queued first. File
    // choices and message answers are scripted apart, so the order matters within each kind but
    // not between them.
    ui.chooseFile(projectPath("rescued.vek"));
    ui.answer(MsgResult::No);  // Save File? for the project still open
    manager->Open();
    EXPECT_EQ(manager->ED_Project->text(), "New");
}

TEST_F(Manager, LongTitleIsStoredCutButShownWhole)
{
    manager->New();
    const QString longTitle = QString(60, 'x');
    manager->ED_DrawingTitle->setText(longTitle);
    manager->ED_SheetA->setText("1234567");
    DrawingInfo info;
    manager->StoreTitleFields(info);
    // The stored fields have fixed limits: 60 letters are cut to 50, and the sheet number 1234567
    // to 12345. The caption below is made from the edit field and keeps all 60.
    EXPECT_EQ(info.title, QString(50, 'x'));
    EXPECT_EQ(info.sheetNumber, QString("12345"));
    EXPECT_EQ(manager->windowTitle(), "Hortiplan - VEK Manager  -  " + longTitle);
}

TEST_F(Manager, RefreshClearsTheChangedFlag)
{
    manager->New();
    ASSERT_TRUE(manager->project()->Changed);
    manager->ED_Drawing->setText("D-7");
    // Refresh moves the edit fields into the drawing stream and then clears the flag. No file is
    // written, so a cleared flag does not mean that the project is on disk.
    manager->RefreshPreview();
    EXPECT_EQ(manager->project()->Changed, false);
    DrawingHeader header;
    ASSERT_TRUE(ReadDrawingHeader(manager->project()->DrawingStream(), header));
    EXPECT_EQ(header.info.drawingNumber, QString("D-7"));
}

TEST_F(Manager, ExitAsksFirstThenOffersToSave)
{
    // No project is open yet, so a No to the exit question ends the matter and no second question
    // may follow.
    ui.answer(MsgResult::No);
    EXPECT_FALSE(requestClose());
    EXPECT_EQ(ui.messageTexts(), QStringList{"Are you sure you want to exit?"});

    manager->New();
    // Answers are used in the order they are queued: the exit question comes first, then the one
    // about saving. A Cancel at the second takes back the Yes at the first.
    ui.answer(MsgResult::Yes);     // exit
    ui.answer(MsgResult::Cancel);  // Save File?
    EXPECT_FALSE(requestClose());
    EXPECT_NE(manager->project(), nullptr);

    // The project is still open after the Cancel, so the same two questions come again. This time
    // it is dropped and the window accepts the request.
    ui.answer(MsgResult::Yes);
    ui.answer(MsgResult::No);
    EXPECT_TRUE(requestClose());
    EXPECT_EQ(manager->project(), nullptr);
}

TEST_F(Manager, ExitWithoutAProjectClosesAfterConfirmation)
{
    ui.answer(MsgResult::Yes);
    EXPECT_TRUE(requestClose());
}

TEST_F(Manager, RestoreDefaultsOnlyAfterConfirmation)
{
    manager->settings().drawnBy = "Someone";
    // The value is saved to disk first, so that the later reading of the file can show that it was
    // overwritten there.
    manager->settings().Save();
    ui.answer(MsgResult::Cancel);
    manager->SetRestoreDefaults();
    EXPECT_EQ(ui.messages.back().text, QString("This action will overwrite your current setup options."));
    EXPECT_EQ(ui.messages.back().icon, MsgIcon::Warning);
    EXPECT_EQ(manager->settings().drawnBy, QString("Someone"));

    ui.answer(MsgResult::Ok);
    manager->SetRestoreDefaults();
    EXPECT_EQ(manager->settings().drawnBy, QString());
    // A new settings object reads the file again. This proves that the defaults were written, and
    // not just set in the manager's memory.
    O_SetupData reread(home.path());
    reread.Load();
    EXPECT_EQ(reread.drawnBy, QString());
}

TEST_F(Manager, HelpShowsTheTopicAndReportsAMissingFile)
{
    // The checks run while the help window is open, since its widgets may be gone once the command
    // returns. They are found by object name, so renaming a widget breaks the test.
    ui.onModal([](QWidget& w) {
        auto* memo = w.findChild<QPlainTextEdit*>("MEM_HelpText");
        auto* index = w.findChild<QComboBox*>("CB_Index");
        EXPECT_TRUE(memo->toPlainText().startsWith("PROJECT MANAGER"));
        EXPECT_EQ(index->currentIndex(), 0);
        EXPECT_EQ(index->count(), 8);
        return 1;
    });
    manager->Help1->trigger();
    EXPECT_EQ(ui.modalWindows, std::vector<QString>{"TF_Help"});
    // Checked before the file is removed, so that the single message counted later belongs to the
    // missing topic.
    EXPECT_TRUE(ui.messages.empty());

    QFile::remove(home.path() + "help/4.hlp");
    manager->ShowHelp(4);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Error);
}

TEST_F(Manager, EditEstimateConstantsRunsTheConstantsWindow)
{
    // The constants file comes from setting up the data home in the fixture; the window is opened
    // on an installation that has it.
    EXPECT_TRUE(QFile::exists(home.path() + "Setup/VEK_Estimate.CFG"));
    ui.onModal([](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), QString("Estimation Constants and Defaults"));
        return 0;
    });
    manager->EditEstimateConstants1->trigger();
    EXPECT_EQ(ui.modalWindows.size(), 1u);
}

TEST_F(Manager, EditEstimateDataBaseRunsTheEditorOnTheSamplePriceList)
{
    EXPECT_TRUE(QFile::exists(home.path() + "EstimateDB/estimate.db"));
    ui.onModal([](QWidget& w) {
        EXPECT_EQ(w.objectName(), QString("TF_DBEdit"));
        // The editor opens on the first table of the new installation's
        // sample price list.
        auto* grid = w.findChild<QTableView*>("DBG_Table");
        EXPECT_NE(grid, nullptr);
        // The grid and its model are tested before use, so a missing one is reported as a failure
        // and does not crash the run.
        if (grid && grid->model()) {
            EXPECT_GT(grid->model()->rowCount(), 0);
        }
        return 0;
    });
    manager->EditEstimateDataBase1->trigger();
    EXPECT_EQ(ui.modalWindows.size(), 1u);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Manager, TraceComponentTakesTheTableBackWithoutMarkingTheProjectChanged)
{
    manager->New();
    // New leaves the project marked as changed, and the refresh clears that. Otherwise the last
    // check of this test could not tell whether the trace window had set the flag.
    manager->RefreshPreview();
    ASSERT_FALSE(manager->project()->Changed);
    TraceBlock& block = manager->project()->Trace();
    // One row is prepared by hand: the count is 1, the last label used is A, and record 0 carries
    // that label. Count, last label and record must agree, as the header describes what the
    // records hold.
    block.header.calcCount = 1;
    block.header.setLastLabelText("A");
    block.records[0].setCalcLabel("A");
    block.records[0].setCalcDescription("Front bed");
    block.records[0].setCalcArea(150000);

    ui.onModal([](QWidget& w) {
        auto* grid = w.findChild<QTableWidget*>("SG_Calc");
        EXPECT_NE(grid, nullptr);
        if (!grid)
            return 0;
        // The stored row is shown; the user types a new description.
        const QList<QTableWidgetItem*> found = grid->findItems("Front bed", Qt::MatchExactly);
        // One match shows that the stored record reached the grid. The cell found is then changed
        // directly, as typing would do.
        EXPECT_EQ(found.size(), 1);
        if (!found.isEmpty())
            found[0]->setText("Front bed, north");
        return 0;
    });
    manager->BitBtn2->click();
    ASSERT_EQ(ui.modalWindows.size(), 1u);
    EXPECT_EQ(manager->project()->Trace().header.calcCount, 1);
    // The new description is in the project after the window closes, which shows that the table
    // was copied back.
    EXPECT_EQ(manager->project()->Trace().records[0].calcDescription(), QString("Front bed, north"));
    EXPECT_FALSE(manager->project()->Changed);
}

TEST_F(Manager, OutputEstimateShowsTheReportWithTheProjectHeading)
{
    manager->New();
    manager->ED_Project->setText("Smith garden");
    manager->ED_DrawingTitle->setText("Front yard");
    // The bytes are kept by value, so a later change to the stream would not change the copy it is
    // compared with.
    const QByteArray before = manager->project()->EstimateStream().bytes();
    QString shown;
    ui.onModal([&](QWidget& w) {
        // The text is copied out while the window is open, because the view belongs to the window.
        // If no view is found, shown stays empty and the check of the heading fails.
        if (auto* view = w.findChild<QTextEdit*>())
            shown = view->toPlainText();
        return 0;
    });
    manager->BitBtn5->click();
    ASSERT_EQ(ui.modalWindows.size(), 1u);
    EXPECT_TRUE(shown.contains("Smith garden / Front yard")) << shown.toStdString();
    // Showing the report never writes the estimate.
    EXPECT_EQ(manager->project()->EstimateStream().bytes(), before);
}

TEST(ManagerStart, MissingConstantsFileIsReportedAndTheManagerStillStarts)
{
    // This test does without the fixture, because the fixture builds its manager before the test
    // can remove the file. The manager is declared last and so is destroyed before the scoped
    // objects put the shared state back.
    TestHome home;
    ScriptedUi ui;
    ScopedCaptionState captions;
    ScopedEstimateConstants constants;
    SetUpDataHome();
    // The first call must have made the file, or the removal fails and the test stops. The second
    // call finds a data home in use and does not make it again.
    ASSERT_TRUE(QFile::remove(home.path() + "Setup/VEK_Estimate.CFG"));
    SetUpDataHome();  // not a first start: the file stays missing
    EXPECT_FALSE(QFile::exists(home.path() + "Setup/VEK_Estimate.CFG"));
    TF_Control2 manager;
    // The message is already there after construction, so the constants are read while the manager
    // starts. The error does not stop it: the editor for the constants stays enabled.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Error);
    EXPECT_TRUE(manager.EditEstimateConstants1->isEnabled());
    EXPECT_EQ(manager.windowTitle(), QString("Hortiplan - VEK Manager"));
}

TEST_F(Manager, VersionBox)
{
    ui.onModal([](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), QString("VEK"));
        auto* licence = w.findChild<QLabel*>("LAB_Licence");
        // The pointer is tested in the same expression, so a missing label fails the check without
        // being used.
        EXPECT_TRUE(licence && licence->text() == "GPL-3.0-or-later");
        return 1;
    });
    manager->VersionRelease1->trigger();
    EXPECT_EQ(ui.modalWindows, std::vector<QString>{"TF_Version"});
}

} // namespace
