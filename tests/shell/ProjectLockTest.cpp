// Projects on a shared folder: the lock beside an open project, the second
// designer's question, read-only opening, and locks left behind.
#include "shell/TF_Control2.h"

#include "ScriptedUi.h"
#include "TestHome.h"
#include "estimate/EstimateConstants.h"
#include "platform/Captions.h"
#include "project/ProjectLock.h"
#include "project/VEKFile.h"
#include "settings/DrawSetup.h"
#include "shell/StartUp.h"
#include "support/TestFiles.h"

#include <QFile>
#include <functional>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>

#include <gtest/gtest.h>

namespace {

// Two managers in one process play two designers working on the same data home. Dialogs are
// answered from a script in ui: a test queues its answers and file choices before the call that
// will ask for them.
class ProjectLocks : public ::testing::Test {
protected:
    ProjectLocks()
    {
        SetUpDataHome();
        first = std::make_unique<TF_Control2>();
        second = std::make_unique<TF_Control2>();
    }

    ~ProjectLocks() override
    {
        // An answer left over means that an expected question was never asked, so each test must
        // queue exactly as many as the calls use up.
        EXPECT_TRUE(ui.allAnswersUsed());
        first.reset();
        second.reset();
    }

    QString path(const QString& name) const { return home.path() + "Drawings/" + name; }
    QString lockOf(const QString& name) const { return ProjectLock::LockPath(path(name)); }

    // A saved project, closed again.
    void makeProject(const QString& name)
    {
        first->New();
        first->ED_Project->setText("Smith garden");
        // The new project has no file name yet, so Save takes this path from the file dialog.
        ui.chooseFile(path(name));
        first->Save();
        ui.answer(MsgResult::No);
        first->Close();
        // ASSERT macros return from the enclosing function, which must therefore be void; a
        // failure here ends this helper, not the calling test.
        ASSERT_EQ(first->project(), nullptr);
        // Tests count messages from zero, so those of the setup are dropped.
        ui.messages.clear();
    }

    // A lock file as another program would leave it: QLockFile's own
    // contents with the process (and host) replaced.
    void leaveLock(const QString& name, qint64 pid, const QString& host, const QDateTime& time)
    {
        QByteArray contents;
        {
            // The contents must be read while the lock is held, because QLockFile removes its file
            // on destruction. A second call for the same name finds the earlier fake lock; tryLock
            // still succeeds when that file is from another host and older than QLockFile's
            // default stale time of 30 seconds, as with the hour-old one below.
            QLockFile real(lockOf(name));
            ASSERT_TRUE(real.tryLock(0));
            contents = readFile(lockOf(name));
        }
        QList<QByteArray> lines = contents.split('\n');
        ASSERT_GE(lines.size(), 4);
        lines[0] = QByteArray::number(pid);
        // With an empty host the lines naming this machine stay, so only the process id differs
        // from a real local lock.
        if (!host.isEmpty()) {
            lines[2] = host.toUtf8();
            lines[3] = QByteArray(lines[3].size(), '0');  // another machine
        }
        QFile f(lockOf(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines.join('\n'));
        f.close();
        // The contents are closed, and so flushed, before the time is set; a later write would
        // reset it. ReadWrite keeps the contents, where WriteOnly alone would truncate them.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    }

    static qint64 deadPid()
    {
        QProcess p;
        p.start("true", {});
        p.waitForFinished();
        // QProcess gives 0 as the id when no process is running, so a fixed number stands in then.
        return p.processId() ? p.processId() : 999999;
    }

    TestHome home;
    ScriptedUi ui;
    ScopedCaptionState captions;
    ScopedDrawSetup drawSetup;
    ScopedEstimateConstants constants;
    std::unique_ptr<TF_Control2> first;
    std::unique_ptr<TF_Control2> second;
};

TEST_F(ProjectLocks, SecondManagerIsAskedAndMayOpenReadOnlyButNeverSaveOver)
{
    makeProject("garden.vek");
    first->OpenFile(path("garden.vek"));
    ASSERT_NE(first->project(), nullptr);
    EXPECT_TRUE(QFile::exists(lockOf("garden.vek")));
    EXPECT_FALSE(first->readOnly());
    const QByteArray saved = readFile(path("garden.vek"));

    // Cancel: nothing opens.
    ui.answer(MsgResult::Cancel);
    // The first manager holds the lock, so this raises the one message counted below, and Cancel
    // leaves the second without a project.
    second->OpenFile(path("garden.vek"));
    EXPECT_EQ(second->project(), nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains("is open by")) << ui.messages[0].text.toStdString();
    EXPECT_TRUE(ui.messages[0].text.contains(QSysInfo::machineHostName()));

    // Read-only: it opens, and Save is Save As.
    ui.answer(MsgResult::Ok);
    second->OpenFile(path("garden.vek"));
    ASSERT_NE(second->project(), nullptr);
    EXPECT_TRUE(second->readOnly());
    EXPECT_EQ(second->ED_Project->text(), "Smith garden");
    // Makes the second manager's data differ from the file, so a save over garden.vek would show
    // in the byte comparison below.
    second->ED_Project->setText("Changed elsewhere");

    ui.messages.clear();
    ui.chooseFile(path("garden.vek"));  // the held file itself: refused
    second->Save();
    // A read-only project already has a name, yet Save must still have opened a save dialog.
    ASSERT_EQ(ui.fileDialogs.back().save, true);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains("was not saved over")) << ui.messages[0].text.toStdString();
    EXPECT_EQ(readFile(path("garden.vek")), saved);

    // Deleting what someone else holds is refused too.
    ui.messages.clear();
    ui.answer(MsgResult::Yes);
    second->Delete();
    EXPECT_TRUE(QFile::exists(path("garden.vek")));
    // One message takes the Yes, the other is the refusal.
    ASSERT_EQ(ui.messages.size(), 2u);

    ui.chooseFile(path("copy.vek"));
    second->Save();
    EXPECT_TRUE(QFile::exists(path("copy.vek")));
    // Saving under a free name ends read-only mode: the second manager now holds the lock of
    // copy.vek, while garden.vek keeps its bytes.
    EXPECT_FALSE(second->readOnly());
    ASSERT_NE(second->projectLock(), nullptr);
    EXPECT_TRUE(QFile::exists(lockOf("copy.vek")));
    EXPECT_EQ(readFile(path("garden.vek")), saved);

    // Once the first closes, the project is free.
    ui.answer(MsgResult::No);
    first->Close();
    EXPECT_FALSE(QFile::exists(lockOf("garden.vek")));
}

TEST_F(ProjectLocks, LockOfADeadProgramOnThisHostIsTakenOver)
{
    makeProject("garden.vek");
    // The lock is dated now, so it is the dead process, not age, that lets it be taken over, and
    // no question is asked.
    leaveLock("garden.vek", deadPid(), QString(), QDateTime::currentDateTime());
    first->OpenFile(path("garden.vek"));
    ASSERT_NE(first->project(), nullptr);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(first->readOnly());
    ASSERT_NE(first->projectLock(), nullptr);
    EXPECT_TRUE(first->projectLock()->IsLocked());
}

TEST_F(ProjectLocks, AnotherHostsLockIsBrokenOnlyWhenOldAndTheUserAgrees)
{
    makeProject("garden.vek");
    const QDateTime now = QDateTime::currentDateTime();

    // Fresh: only read-only is offered.
    leaveLock("garden.vek", 4242, "desk7", now.addSecs(-3600));
    // The lock is one hour old, under the one-day limit, so a single message appears and Ok opens
    // the project read-only.
    ui.answer(MsgResult::Ok);
    first->OpenFile(path("garden.vek"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains("desk7"));
    EXPECT_TRUE(first->readOnly());
    ui.answer(MsgResult::No);
    // A read-only manager does not own the lock, so closing must leave the file in place.
    first->Close();
    EXPECT_TRUE(QFile::exists(lockOf("garden.vek")));  // still the other's

    // Two days old: the user is asked; No keeps it, Yes breaks it.
    leaveLock("garden.vek", 4242, "desk7", now.addDays(-2));
    ui.messages.clear();
    // No declines to break the old lock, which leads to the usual read-only question; Cancel there
    // opens nothing. Hence two messages.
    ui.answer(MsgResult::No);
    ui.answer(MsgResult::Cancel);
    first->OpenFile(path("garden.vek"));
    EXPECT_EQ(first->project(), nullptr);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(ui.messages[0].text.contains("more than a day ago"));

    // Only one answer is queued: after Yes the project opens for writing with no read-only
    // question.
    ui.answer(MsgResult::Yes);
    first->OpenFile(path("garden.vek"));
    ASSERT_NE(first->project(), nullptr);
    EXPECT_FALSE(first->readOnly());
    EXPECT_TRUE(first->projectLock()->IsLocked());
    // The holder is now this machine instead of desk7, so the lock was really replaced.
    EXPECT_EQ(first->projectLock()->CurrentHolder().host, QSysInfo::machineHostName());
}

TEST_F(ProjectLocks, LockGoesOnEveryWayOut)
{
    makeProject("garden.vek");
    // Each entry queues the answers its own way out needs and must end with no project open, since
    // the loop opens garden.vek again with the same manager.
    const struct {
        const char* way;
        std::function<void()> leave;
    } ways[] = {
        {"Close", [this] { ui.answer(MsgResult::No); first->Close(); }},
        {"New", [this] {
             // New asks about the open project first, then leaves a new one open, whose Close asks
             // again.
             ui.answer(MsgResult::No);
             first->New();
             ui.answer(MsgResult::No);
             first->Close();
         }},
        {"exit", [this] {
             // Closing the window takes two answers, Yes and then No, where Close takes just the
             // No.
             ui.answer(MsgResult::Yes);
             ui.answer(MsgResult::No);
             first->close();
         }},
        {"window destroyed", [this] { first = std::make_unique<TF_Control2>(); }},
    };
    for (const auto& w : ways) {
        first->OpenFile(path("garden.vek"));
        ASSERT_NE(first->project(), nullptr) << w.way;
        // Checked before leaving too, otherwise a lock that was never made would pass as released.
        EXPECT_TRUE(QFile::exists(lockOf("garden.vek"))) << w.way;
        w.leave();
        EXPECT_FALSE(QFile::exists(lockOf("garden.vek"))) << w.way;
    }
    // Deleting the project takes its lock along.
    first->OpenFile(path("garden.vek"));
    // Here the manager holds the lock itself, so one Yes is enough and both files go, unlike the
    // refused Delete of a read-only project.
    ui.answer(MsgResult::Yes);
    first->Delete();
    EXPECT_FALSE(QFile::exists(path("garden.vek")));
    EXPECT_FALSE(QFile::exists(lockOf("garden.vek")));
}

} // namespace
