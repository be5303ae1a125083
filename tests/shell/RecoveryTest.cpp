// The manager's autosave and its offer after a crash: the three answers,
// what a running component hands over, entries of programs still running,
// damaged entries, and the entry going with a clean save or close.
#include "shell/TF_Control2.h"

#include "RecoveryScript.h"
#include "ScriptedUi.h"
#include "TestHome.h"
#include "drawing/ui/TF_PlantList.h"
#include "estimate/EstimateDocument.h"
#include "estimate/ui/TF_Estimate.h"
#include "platform/Captions.h"
#include "project/DrawingHeader.h"
#include "project/VEKFile.h"
#include "settings/AutosaveSetting.h"
#include "settings/ui/TF_Setup.h"
#include "shell/StartUp.h"
#include "support/TestFiles.h"
#include "trace/TraceTable.h"
#include "trace/ui/TF_Trace.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Each test gets its own data home and scripted answers for the dialogs. A crash is played by
// replacing the manager without calling Close, which leaves the autosaved entry behind;
// OfferRecovery on the new manager is then the next start. A second running program is played by a
// second manager in the same process.
class Recovery : public ::testing::Test {
protected:
    // The data home is set up before the manager is built, because the manager starts its autosave
    // timer from a setting kept there.
    Recovery()
    {
        SetUpDataHome();
        manager = std::make_unique<TF_Control2>();
    }
    ~Recovery() override
    {
        // Checked after every test: the busy cursor is balanced and each scripted answer was asked
        // for. A test that queues an answer must therefore also cause its question.
        EXPECT_EQ(ui.busyDepth, 0);
        EXPECT_TRUE(ui.allAnswersUsed());
        // Both managers go while the data home and the scripted dialogs still exist. The caption
        // state is shared by the whole process, so it is cleared for the next test.
        other.reset();
        manager.reset();
        CaptionState::current() = {};
    }

    QString drawing(const QString& name) const { return home.path() + "Drawings/" + name; }
    // One entry is two files, a .vek and a .json, so a size of 2 means one project is kept. Lock
    // files are not counted here.
    QStringList entries() const
    {
        return QDir(home.path() + "Recovery").entryList({"*.vek", "*.json"}, QDir::Files);
    }

    // A saved project titled "Smith Garden", closed again.
    QString savedProject()
    {
        const QString job = drawing("job.vek");
        manager->New();
        manager->ED_Project->setText("Smith Garden");
        ui.chooseFile(job);
        manager->Save();
        // Close asks its question even right after a save, so an answer has to be queued.
        ui.answer(MsgResult::No);
        manager->Close();
        return job;
    }

    // The project opened, its title changed and autosaved; then the
    // program ends without closing it, as a crash does.
    void crashWithChangedTitle(const QString& job)
    {
        manager->OpenFile(job);
        // A failed ASSERT returns from this helper only, and the calling test goes on.
        ASSERT_NE(manager->project(), nullptr);
        manager->ED_Project->setText("Smith Garden, second plan");
        ASSERT_EQ(manager->AutosaveNow(), RecoverySession::Outcome::Written);
        // The new manager is built before the assignment destroys the old one. The offer is made
        // later by the test itself, when the old manager no longer holds the entry.
        manager = std::make_unique<TF_Control2>();
    }

    // The project of the open project's entry, read back.
    std::unique_ptr<OL_VEKFile> entryProject() const
    {
        auto p = std::make_unique<OL_VEKFile>();
        p->SetFileName(manager->recovery()->ProjectPath());
        EXPECT_TRUE(p->Load());
        return p;
    }

    // Members are destroyed from the last to the first, so the managers never outlive the home and
    // the scripted dialogs they use.
    TestHome home;
    ScriptedUi ui;
    std::unique_ptr<TF_Control2> manager;
    std::unique_ptr<TF_Control2> other;
};

// Takes the title from the header of the drawing stream, so a file on disk can be checked without
// opening it in a manager.
QString projectTitle(OL_VEKFile& p)
{
    DrawingHeader header;
    EXPECT_TRUE(ReadDrawingHeader(p.DrawingStream(), header));
    return header.info.project;
}

TEST_F(Recovery, RecoverOpensTheWorkAsKeptUnderTheProjectsNameAndKeepsTheEntryUntilSaved)
{
    const QString job = savedProject();
    // The bytes are taken before the crash, to show later that neither the autosave nor the
    // recovery wrote to the user's file.
    const QByteArray saved = readFile(job);
    crashWithChangedTitle(job);

    ui.chooseAnswer("Recover");
    manager->OfferRecovery();
    ASSERT_EQ(ui.choices.size(), 1u);
    EXPECT_TRUE(ui.choices[0].text.contains("Smith Garden, second plan")) << ui.choices[0].text.toStdString();
    ASSERT_NE(manager->project(), nullptr);
    EXPECT_EQ(manager->project()->FileName(), job);
    EXPECT_EQ(manager->ED_Project->text(), "Smith Garden, second plan");
    // isVisibleTo also holds while the manager itself is not on screen; isVisible would need the
    // window to be shown.
    EXPECT_TRUE(manager->PAN_BackDrop->isVisibleTo(manager.get()));
    EXPECT_TRUE(manager->Save1->isEnabled());
    EXPECT_EQ(readFile(job), saved);
    // A second crash now would lose nothing.
    EXPECT_EQ(entries().size(), 2);

    // No file is chosen here: the recovered project already carries the job's path, so Save writes
    // straight to it and then drops the entry.
    manager->Save();
    EXPECT_TRUE(entries().isEmpty());
    OL_VEKFile reread;
    reread.SetFileName(job);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(projectTitle(reread), "Smith Garden, second plan");
}

TEST_F(Recovery, OpenTheSavedVersionOpensTheFileAndDiscardOpensNothingAndBothRemoveTheEntry)
{
    const QString job = savedProject();
    const QByteArray saved = readFile(job);

    crashWithChangedTitle(job);
    ui.chooseAnswer("Open the saved version");
    manager->OfferRecovery();
    ASSERT_NE(manager->project(), nullptr);
    EXPECT_EQ(manager->project()->FileName(), job);
    EXPECT_EQ(manager->ED_Project->text(), "Smith Garden");
    EXPECT_TRUE(entries().isEmpty()) << entries().join(' ').toStdString();
    // The reopened project has to be closed before the helper can open the same job for the second
    // crash.
    ui.answer(MsgResult::No);
    manager->Close();

    crashWithChangedTitle(job);
    ui.chooseAnswer("Discard");
    manager->OfferRecovery();
    EXPECT_EQ(manager->project(), nullptr);
    EXPECT_TRUE(entries().isEmpty()) << entries().join(' ').toStdString();
    EXPECT_EQ(readFile(job), saved);

    // Nothing is left to offer at the next start.
    manager = std::make_unique<TF_Control2>();
    manager->OfferRecovery();
    // The choices add up over the whole test: one for each of the two crashes. A third would mean
    // that Discard had left something to offer.
    EXPECT_EQ(ui.choices.size(), 2u);
}

TEST_F(Recovery, ClosingTheQuestionKeepsTheEntryForTheNextStart)
{
    const QString job = savedProject();
    crashWithChangedTitle(job);
    // The box closed without an answer.
    ui.chooseNoAnswer();
    manager->OfferRecovery();
    ASSERT_EQ(ui.choices.size(), 1u);
    EXPECT_EQ(manager->project(), nullptr);
    // Closing the box is not the same as Discard: both files of the entry stay, and the next start
    // asks again.
    EXPECT_EQ(entries().size(), 2);

    manager = std::make_unique<TF_Control2>();
    ui.chooseAnswer("Discard");
    manager->OfferRecovery();
    EXPECT_EQ(ui.choices.size(), 2u);
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(Recovery, WithTwoProjectsLeftTheSecondWaitsForTheNextStartOnceOneIsOpen)
{
    const QString job = savedProject();
    crashWithChangedTitle(job);
    // New and setText leave a second entry beside the first, for a project that has no file yet.
    // It is written last, which makes it the newest.
    manager->New();
    manager->ED_Project->setText("Jones Patio");
    ASSERT_EQ(manager->AutosaveNow(), RecoverySession::Outcome::Written);
    manager = std::make_unique<TF_Control2>();

    // The newest first: the unnamed project.
    ui.chooseAnswer("Recover");
    manager->OfferRecovery();
    ASSERT_EQ(ui.choices.size(), 1u);
    EXPECT_TRUE(ui.choices[0].text.contains("Jones Patio")) << ui.choices[0].text.toStdString();
    ASSERT_NE(manager->project(), nullptr);
    EXPECT_EQ(manager->ED_Project->text(), "Jones Patio");
    ASSERT_FALSE(ui.messages.empty());
    // One project can be open at a time, so after the first recovery the rest are only announced,
    // not asked about.
    EXPECT_TRUE(ui.messages.back().text.contains("1 more project(s) can be recovered"))
        << ui.messages.back().text.toStdString();

    // This program has the first one open: the next start offers only the other.
    other = std::make_unique<TF_Control2>();
    ui.chooseAnswer("Discard");
    other->OfferRecovery();
    // Both managers share one scripted dialog list, so index 1 is the question asked by the second
    // program.
    ASSERT_EQ(ui.choices.size(), 2u);
    EXPECT_TRUE(ui.choices[1].text.contains("second plan")) << ui.choices[1].text.toStdString();
    ui.answer(MsgResult::No);
    manager->Close();
    // The two entries go in different ways: the older by the Discard in the second program, the
    // newer by the clean close here.
    EXPECT_TRUE(entries().isEmpty()) << entries().join(' ').toStdString();
}

TEST_F(Recovery, WorkOfAProgramStillRunningIsNeverOffered)
{
    const QString job = savedProject();
    // The project is open and autosaved in a program that still runs.
    manager->OpenFile(job);
    manager->ED_Project->setText("changed");
    ASSERT_EQ(manager->AutosaveNow(), RecoverySession::Outcome::Written);
    // Both managers live in one process, so whether an entry is in use must be decided for each
    // session; a test on the process alone would not tell them apart.
    other = std::make_unique<TF_Control2>();
    other->OfferRecovery();
    EXPECT_TRUE(ui.choices.empty());

    // A crashed program's work on a project that another running program
    // has opened since: that program has the project.
    manager = std::make_unique<TF_Control2>();
    other->OpenFile(job);
    ASSERT_NE(other->project(), nullptr);
    manager->OfferRecovery();
    EXPECT_TRUE(ui.choices.empty());
    EXPECT_EQ(manager->project(), nullptr);
    // The crashed work is held back, not deleted: its two files stay. The other program opened the
    // job without changing it and has written no entry of its own.
    EXPECT_EQ(entries().size(), 2);
    ui.answer(MsgResult::No);
    other->Close();
}

TEST_F(Recovery, ADamagedEntryIsReportedAndDiscardedOnlyWhenTheUserSaysSo)
{
    const QString job = savedProject();
    crashWithChangedTitle(job);
    const QStringList kept = entries().filter(".vek");
    ASSERT_EQ(kept.size(), 1);
    const QString vek = home.path() + "Recovery/" + kept[0];
    // Only the .vek is cut, to its first 200 bytes; the .json beside it stays whole. The entry is
    // therefore still found, but its project cannot be read.
    ASSERT_TRUE(writeFile(vek, readFile(vek).left(200)));

    // Earlier messages are dropped so that index 0 is the report on the damaged entry.
    ui.messages.clear();
    ui.answer(MsgResult::No);
    manager->OfferRecovery();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains("cannot be used")) << ui.messages[0].text.toStdString();
    EXPECT_TRUE(ui.messages[0].text.contains("damaged")) << ui.messages[0].text.toStdString();
    EXPECT_EQ(ui.messages[0].buttons, MsgButtons::YesNo);
    // A damaged entry has nothing to recover, so it gets a plain Yes/No message and the box with
    // the three answers does not appear. No keeps the entry, Yes removes it.
    EXPECT_TRUE(ui.choices.empty());
    EXPECT_EQ(entries().size(), 2);

    manager = std::make_unique<TF_Control2>();
    ui.answer(MsgResult::Yes);
    manager->OfferRecovery();
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_EQ(manager->project(), nullptr);
}

TEST_F(Recovery, ACleanCloseRemovesTheEntryAndAnUnchangedProjectWritesNone)
{
    manager->New();
    // A new project nobody touched holds nothing to recover.
    EXPECT_EQ(manager->AutosaveNow(), RecoverySession::Outcome::AsSaved);
    EXPECT_TRUE(entries().isEmpty());
    manager->ED_Project->setText("Jones Patio");
    EXPECT_EQ(manager->AutosaveNow(), RecoverySession::Outcome::Written);
    // Nothing was edited since the autosave just before, so the entry is up to date and is not
    // written again.
    EXPECT_EQ(manager->AutosaveNow(), RecoverySession::Outcome::Unchanged);
    EXPECT_EQ(entries().size(), 2);
    ui.answer(MsgResult::No);  // "Save File?": the user throws the work away
    manager->Close();
    EXPECT_TRUE(entries().isEmpty());
    // The lock must go with the entry, otherwise a clean close would leave files piling up in the
    // folder.
    EXPECT_TRUE(QDir(home.path() + "Recovery").entryList({"*.lock"}, QDir::Files).isEmpty());
}

TEST_F(Recovery, TheEditorsDrawingIsKeptWhileTheEditorIsOpen)
{
    manager->New();
    recoveryscript::ScriptPaper(ui);
    // Starts at -1 so that the last check also fails if the editor's script never ran.
    int kept = -1;
    recoveryscript::ScriptEditor(ui, 0, 4, [&](TF_Draw2& w) {
        // The autosave runs from inside the open editor, before its drawing has gone back to the
        // project. The objects counted below can only have come from the window.
        EXPECT_EQ(manager->AutosaveNow(), RecoverySession::Outcome::Written);
        auto p = entryProject();
        DrawingLists lists;
        Bitmap plan;
        ASSERT_TRUE(RenderDrawingStream(p->DrawingStream(), plan, &lists, true).Ok());
        kept = lists.objects->Count();
        recoveryscript::CloseEditor(ui, w);
    });
    manager->BitBtn1->click();
    EXPECT_EQ(kept, 4);
}

TEST_F(Recovery, TheTraceTableAndTheEstimateAreKeptWhileTheirWindowsAreOpen)
{
    manager->New();
    manager->ED_Project->setText("Smith Garden");
    bool traced = false;
    // The script is queued first and runs when the button's click opens the window, so everything
    // inside happens while the window is still open.
    ui.onModal([&](QWidget& window) {
        auto& w = dynamic_cast<TF_Trace&>(window);
        // A rectangle of 200 by 100 pixels; the last corner repeats the first to close the
        // outline.
        const std::vector<QPoint> corners{{100, 50}, {300, 50}, {300, 150}, {100, 150}, {100, 50}};
        w.PlanMouseDown(Qt::LeftButton, corners.front());
        w.PlanMouseUp(Qt::LeftButton, corners.front());
        for (size_t i = 1; i < corners.size(); ++i) {
            w.PlanMouseMove(corners[i]);
            w.PlanMouseDown(Qt::LeftButton, corners[i]);
            w.PlanMouseUp(Qt::LeftButton, corners[i]);
        }
        w.PlanMouseDown(Qt::RightButton, corners.back());
        w.PlanMouseUp(Qt::RightButton, corners.back());
        // A left click at 200, 100, the middle of the rectangle, after the right button has ended
        // the outline. The table then holds one calculation.
        w.PlanMouseDown(Qt::LeftButton, {200, 100});
        w.PlanMouseUp(Qt::LeftButton, {200, 100});
        EXPECT_EQ(w.Table().CalcCount(), 1);
        EXPECT_EQ(manager->AutosaveNow(), RecoverySession::Outcome::Written);
        EXPECT_EQ(entryProject()->Trace().header.calcCount, 1);
        // The project itself gets the table only when the window closes.
        EXPECT_EQ(manager->project()->Trace().header.calcCount, 0);
        traced = true;
        return 0;
    });
    manager->BitBtn2->click();
    // Without this flag the test would pass even if the trace window never opened.
    ASSERT_TRUE(traced);

    bool estimated = false;
    ui.onModal([&](QWidget& window) {
        auto& w = dynamic_cast<TF_Estimate&>(window);
        w.ED_MarkUp->setText("12.5");
        // In Qt, setText does not send editingFinished, so the signal is sent by hand to make the
        // window take the value.
        emit w.ED_MarkUp->editingFinished();
        w.ShowLabelList1->trigger();
        w.LabelListWindow()->SG_PlantList->setItem(0, 0, new QTableWidgetItem("L1"));
        w.LabelListWindow()->SG_PlantList->setItem(0, 1, new QTableWidgetItem("Lawn"));
        EXPECT_EQ(manager->AutosaveNow(), RecoverySession::Outcome::Written);
        // One entry gathers from several windows: the mark-up is in the estimate stream, while the
        // label and the title are in the drawing's header.
        auto p = entryProject();
        O_EstimateData doc;
        MemoryStream in(p->EstimateStream().bytes());
        EXPECT_TRUE(doc.LoadFromStream(in));
        EXPECT_DOUBLE_EQ(double(doc.MarkupPercent), 12.5);
        DrawingHeader header;
        EXPECT_TRUE(ReadDrawingHeader(p->DrawingStream(), header));
        EXPECT_EQ(header.labels.entries[0].code, "L1");
        EXPECT_EQ(header.info.project, "Smith Garden");
        // The project's own estimate is still empty, so the autosave took the data from the window
        // and did not push it into the project.
        EXPECT_EQ(manager->project()->EstimateStream().size(), 0);
        ui.answer(MsgResult::Yes);  // "Return to VEK Manager?"
        EXPECT_TRUE(w.RequestClose());
        estimated = true;
        return 0;
    });
    manager->BitBtn3->click();
    ASSERT_TRUE(estimated);
}

TEST_F(Recovery, TheIntervalFollowsTheSettingAndZeroTurnsAutosaveOff)
{
    ASSERT_NE(manager->autosaveTimer(), nullptr);
    EXPECT_TRUE(manager->autosaveTimer()->isActive());
    // Five minutes, 300,000 ms, is what a new data home starts with.
    EXPECT_EQ(manager->autosaveTimer()->interval(), 5 * 60 * 1000);

    // The general setup dialog shows and sets it.
    ui.onModal([](QWidget& window) {
        auto& setup = dynamic_cast<TF_Setup&>(window);
        EXPECT_EQ(setup.SE_AutosaveMinutes->value(), 5);
        setup.SE_AutosaveMinutes->setValue(0);
        setup.BBUT_Ok->click();
        return setup.result();
    });
    manager->RunGeneralSetup();
    EXPECT_FALSE(manager->autosaveTimer()->isActive());
    EXPECT_EQ(O_AutosaveSetting().minutes(), 0);

    // Storing the setting does not reach the running timer; ApplyAutosaveSetting must follow.
    // Going from 0 to 2 also shows that a stopped autosave can be set again.
    ASSERT_TRUE(O_AutosaveSetting().setMinutes(2).ok);
    manager->ApplyAutosaveSetting();
    EXPECT_EQ(manager->autosaveTimer()->interval(), 2 * 60 * 1000);
}

TEST_F(Recovery, AFailedAutosaveIsToldOnceAndNeverTouchesTheProject)
{
    // A plain file occupies the folder's name, so the folder cannot be made and every autosave in
    // this test fails.
    ASSERT_TRUE(writeFile(home.path() + "Recovery", "a file where the folder should be"));
    manager->New();
    manager->ED_Project->setText("Jones Patio");
    EXPECT_EQ(manager->AutosaveNow(), RecoverySession::Outcome::Failed);
    EXPECT_EQ(manager->AutosaveNow(), RecoverySession::Outcome::Failed);
    // Two failures, one message: the timer would otherwise interrupt the user at every interval.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains("could not be kept for recovery")) << ui.messages[0].text.toStdString();
    ASSERT_NE(manager->project(), nullptr);
    EXPECT_EQ(manager->ED_Project->text(), "Jones Patio");
    ui.answer(MsgResult::No);
    manager->Close();
}

} // namespace
