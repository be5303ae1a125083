// The recovery folder: entries written while a project is open, found
// again only when their program is gone, taken over, discarded, and
// damaged ones reported instead of read.
#include "project/RecoveryStore.h"

#include "platform/Stream.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// ASSERT_TRUE returns from put alone, so a failed write marks the test as failed but its caller
// runs on.
void put(const QString& path, const QByteArray& bytes) { ASSERT_TRUE(writeFile(path, bytes)); }

// Fixed times in rising order, handed to the calls that need a time, so no result depends on the
// clock.
const QDateTime kSaved(QDate(2026, 6, 1), QTime(9, 30));
const QDateTime kFirst(QDate(2026, 6, 1), QTime(10, 15));
const QDateTime kLater(QDate(2026, 6, 1), QTime(10, 20));

// Each test gets a temporary folder of its own with the store one level below it, a project with a
// drawing, an estimate and a trace count, and the description to be stored with an entry.
class Recovery : public ::testing::Test {
protected:
    Recovery() : store(dir.path() + "/Recovery")
    {
        project.SetDrawingStream(std::make_unique<MemoryStream>(QByteArray("a drawing stream")));
        project.SetEstimateStream(std::make_unique<MemoryStream>(QByteArray("an estimate")));
        project.Trace().header.calcCount = 1;
        info.originalPath = "/plans/job.vek";
        info.title = "Smith Garden / Back Yard";
    }

    // The same project with one more change.
    ProjectParts changed() const
    {
        // A copy is changed, so project itself stays the saved state. Two calls give equal parts,
        // which lets the tests write the same changed state twice.
        ProjectParts p = project.Parts();
        p.estimate += " with sod";
        return p;
    }

    // A lock as a program that has ended would have left it: QLockFile's own
    // contents with the process of a program that is gone.
    void leaveDeadLock(const QString& path)
    {
        // A process that was started and has ended gives a process number that was real and is no
        // longer running. The number is read before the wait, since QProcess reports 0 once its
        // program has finished.
        QProcess gone;
        gone.start("true");
        ASSERT_TRUE(gone.waitForStarted());
        const qint64 pid = gone.processId();
        ASSERT_TRUE(gone.waitForFinished());
        QByteArray contents;
        {
            // A real lock supplies the contents in QLockFile's own layout. They are read inside
            // the block because the lock removes its file when it is destroyed.
            QLockFile real(path);
            ASSERT_TRUE(real.tryLock(0));
            contents = readFile(path);
        }
        QList<QByteArray> lines = contents.split('\n');
        ASSERT_GE(lines.size(), 2);
        // The first line holds the process number. The other lines stay as this machine and
        // program wrote them, so the number is the one thing that marks the lock as dead.
        lines[0] = QByteArray::number(pid);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines.join('\n'));
    }

    // Lists plain files of any kind, locks included, so an empty list means that no lock stayed
    // behind either. A folder that does not exist gives an empty list too.
    QStringList files() const { return QDir(store.Folder()).entryList(QDir::Files); }

    // Must stay above store: members are built in the order of declaration, and store takes its
    // path from dir.
    QTemporaryDir dir;
    RecoveryStore store;
    OL_VEKFile project;
    RecoveryInfo info;
};

TEST_F(Recovery, AnEntryIsOfferedOnlyOnceItsProgramIsGoneAndHoldsTheProjectAsItStood)
{
    // Held by pointer so that the session can be ended in the middle of the test, without a call
    // to End().
    auto session = std::make_unique<RecoverySession>(store);
    session->MarkSaved(project.Parts(), kSaved);
    const ProjectParts parts = changed();
    ASSERT_EQ(session->Autosave(parts, info, kFirst).outcome, RecoverySession::Outcome::Written);
    EXPECT_TRUE(session->HasEntry());

    // The program still runs: its entry is not another start's to offer.
    EXPECT_TRUE(RecoveryStore(store.Folder()).Leftovers().empty());

    session.reset();  // the program ends without closing the project
    std::vector<RecoveryEntry> found = store.Leftovers();
    ASSERT_EQ(found.size(), 1u);
    const RecoveryEntry& e = found[0];
    EXPECT_FALSE(e.Damaged()) << e.damage.toStdString();
    EXPECT_EQ(e.info.originalPath, "/plans/job.vek");
    EXPECT_EQ(e.info.title, "Smith Garden / Back Yard");
    EXPECT_EQ(e.info.lastSaved, kSaved);
    EXPECT_EQ(e.info.autosaved, kFirst);
    // The entry carries the lock that claims it, so the claim lasts as long as found does.
    ASSERT_TRUE(e.lock && e.lock->isLocked());
    // Taken over: a second look while this one holds it finds nothing.
    EXPECT_TRUE(RecoveryStore(store.Folder()).Leftovers().empty());

    OL_VEKFile recovered;
    QString why;
    ASSERT_TRUE(store.LoadProject(e, recovered, &why)) << why.toStdString();
    EXPECT_EQ(recovered.FileName(), "/plans/job.vek");
    // Both images are made with the same time, so the bytes can differ only through the content.
    // The comparison is with the changed parts, not with project, which still has the shorter
    // estimate.
    EXPECT_EQ(recovered.FileImage(kFirst), OL_VEKFile::BytesOf(parts, kFirst));
}

TEST_F(Recovery, ALockLeftByAProgramThatIsGoneIsTakenOverAndAStrayOneRemoved)
{
    QString id;
    {
        RecoverySession session(store);
        ASSERT_EQ(session.Autosave(changed(), info, kFirst).outcome, RecoverySession::Outcome::Written);
        id = session.Id();
    }
    // The session's lock as a killed program leaves it, and a stray lock
    // of another program that is gone.
    leaveDeadLock(store.LockPath(id));
    // No entry belongs to this lock. Leftovers has to remove it without offering it, hence the
    // single result below.
    leaveDeadLock(store.LockPath("stray"));

    std::vector<RecoveryEntry> found = store.Leftovers();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].id, id);
    EXPECT_FALSE(found[0].Damaged()) << found[0].damage.toStdString();
    EXPECT_FALSE(QFile::exists(store.LockPath("stray")));
}

TEST_F(Recovery, OnlyAStateThatDiffersFromTheSavedAndTheLastWrittenOneIsWritten)
{
    RecoverySession session(store);
    // Sets the state that later calls to Autosave are compared with. A second comparison is made
    // with the state last written, which is why AsSaved and Unchanged are separate outcomes.
    session.MarkSaved(project.Parts(), kSaved);
    // As saved: nothing to keep.
    EXPECT_EQ(session.Autosave(project.Parts(), info, kFirst).outcome, RecoverySession::Outcome::AsSaved);
    EXPECT_FALSE(session.HasEntry());

    EXPECT_EQ(session.Autosave(changed(), info, kFirst).outcome, RecoverySession::Outcome::Written);
    const QByteArray written = readFile(session.ProjectPath());
    // The same state later: the save time alone is no change.
    EXPECT_EQ(session.Autosave(changed(), info, kLater).outcome, RecoverySession::Outcome::Unchanged);
    // The bytes are compared as well, so that a rewrite could not pass behind the right outcome.
    EXPECT_EQ(readFile(session.ProjectPath()), written);

    // Changed back to the saved state (an undo): the entry goes.
    EXPECT_EQ(session.Autosave(project.Parts(), info, kLater).outcome, RecoverySession::Outcome::AsSaved);
    EXPECT_FALSE(session.HasEntry());
    // Looks at project files alone, because the session is still alive and may hold other files in
    // the folder.
    EXPECT_TRUE(files().filter(".vek").isEmpty());

    // A save of a changed state removes the entry; that state is the saved one now.
    EXPECT_EQ(session.Autosave(changed(), info, kLater).outcome, RecoverySession::Outcome::Written);
    session.MarkSaved(changed(), kLater);
    EXPECT_FALSE(session.HasEntry());
    EXPECT_EQ(session.Autosave(changed(), info, kLater).outcome, RecoverySession::Outcome::AsSaved);
}

TEST_F(Recovery, ACleanCloseAndADiscardLeaveNothingBehind)
{
    {
        RecoverySession session(store);
        ASSERT_EQ(session.Autosave(changed(), info, kFirst).outcome, RecoverySession::Outcome::Written);
        // End() is what makes this a clean close. The block below leaves it out, and there the
        // entry outlives its session.
        session.End();
    }
    EXPECT_TRUE(files().isEmpty()) << files().join(' ').toStdString();

    {
        RecoverySession session(store);
        ASSERT_EQ(session.Autosave(changed(), info, kFirst).outcome, RecoverySession::Outcome::Written);
    }
    std::vector<RecoveryEntry> found = store.Leftovers();
    ASSERT_EQ(found.size(), 1u);
    // The entry is discarded while found still holds its lock, and the lock file has to go with
    // it.
    EXPECT_TRUE(store.Discard(found[0]));
    EXPECT_TRUE(files().isEmpty()) << files().join(' ').toStdString();
    EXPECT_TRUE(store.Leftovers().empty());
}

TEST_F(Recovery, AnAdoptedEntryStaysUntilTheStateDiffersAndIsThenRewritten)
{
    {
        RecoverySession session(store);
        ASSERT_EQ(session.Autosave(changed(), info, kFirst).outcome, RecoverySession::Outcome::Written);
    }
    std::vector<RecoveryEntry> found = store.Leftovers();
    ASSERT_EQ(found.size(), 1u);
    // Copied out first, because the entry is moved into the adopting session together with its
    // lock.
    const QString id = found[0].id;
    RecoverySession adopted(store, std::move(found[0]));
    EXPECT_EQ(adopted.Id(), id);
    // No MarkSaved or Autosave came before this in the adopting session, so the state it compares
    // with comes from the entry it took over.
    EXPECT_EQ(adopted.Autosave(changed(), info, kLater).outcome, RecoverySession::Outcome::Unchanged);
    ProjectParts more = changed();
    more.estimate += " and stone";
    EXPECT_EQ(adopted.Autosave(more, info, kLater).outcome, RecoverySession::Outcome::Written);
    // Still held: not offered to another start.
    EXPECT_TRUE(RecoveryStore(store.Folder()).Leftovers().empty());
}

TEST_F(Recovery, DamagedEntriesAreReportedWithTheirReasonAndCanBeDiscarded)
{
    // damage gets the paths of both files of an entry and spoils one of them. reason is a piece of
    // the text that Leftovers must then report.
    struct Case {
        const char* name;
        std::function<void(const QString& vek, const QString& json)> damage;
        const char* reason;
    };
    // The first six cases spoil or remove the description, the last three the project file beside
    // it. The two kinds differ in what is still known about the entry, which the check of
    // described below relies on.
    const Case cases[] = {
        {"garbage description", [](const QString&, const QString& json) { put(json, "{{{ not json"); },
         "not readable"},
        {"another program's description",
         [](const QString&, const QString& json) { put(json, R"({"format":"other","version":1})"); },
         "not one of this program"},
        {"unknown version",
         [](const QString&, const QString& json) {
             put(json, R"({"format":"Hortiplan recovery","version":7,"original":"","title":""})");
         },
         "unknown version"},
        {"no time",
         [](const QString&, const QString& json) {
             put(json, R"({"format":"Hortiplan recovery","version":1,"original":"","title":"",)"
                             R"("lastSaved":null,"autosaved":"yesterday"})");
         },
         "no valid time"},
        {"huge description", [](const QString&, const QString& json) { put(json, QByteArray(200000, ' ')); },
         "not readable"},
        {"description missing", [](const QString&, const QString& json) { QFile::remove(json); }, "missing"},
        {"project missing", [](const QString& vek, const QString&) { QFile::remove(vek); }, "missing"},
        {"project cut short",
         [](const QString& vek, const QString&) { put(vek, readFile(vek).left(120)); }, "damaged"},
        {"not a project", [](const QString& vek, const QString&) { put(vek, QByteArray(400, 'x')); },
         "damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round writes a sound entry first. The count of one found entry holds because the
        // round before discarded its own.
        QString id;
        {
            RecoverySession session(store);
            ASSERT_EQ(session.Autosave(changed(), info, kFirst).outcome, RecoverySession::Outcome::Written);
            id = session.Id();
        }
        // Done after the session has ended, so its lock is free and nothing writes the files
        // again.
        c.damage(store.ProjectPath(id), store.InfoPath(id));
        std::vector<RecoveryEntry> found = store.Leftovers();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_TRUE(found[0].Damaged());
        EXPECT_TRUE(found[0].damage.contains(c.reason)) << found[0].damage.toStdString();
        // Only a description read whole is taken for what it says.
        EXPECT_EQ(found[0].described, QString(c.reason) == "damaged" || QString(c.name) == "project missing");
        OL_VEKFile into;
        if (QString(c.reason) == "damaged") {
            EXPECT_FALSE(store.LoadProject(found[0], into, nullptr));
        }
        // A damaged entry is claimed and removed like a sound one, whichever of its two files is
        // left.
        EXPECT_TRUE(store.Discard(found[0]));
        EXPECT_TRUE(files().isEmpty()) << files().join(' ').toStdString();
    }
}

TEST_F(Recovery, AFolderThatCannotBeWrittenIsReportedAndLeavesNoFile)
{
    // A plain file takes the folder's name before the session starts, so the folder can be neither
    // made nor entered.
    put(dir.path() + "/Recovery", "a file where the folder should be");
    RecoverySession session(store);
    const RecoverySession::Result r = session.Autosave(changed(), info, kFirst);
    EXPECT_EQ(r.outcome, RecoverySession::Outcome::Failed);
    // The message has to name the place that failed, here by the last part of the folder's path.
    EXPECT_TRUE(r.message.contains("Recovery")) << r.message.toStdString();
    EXPECT_FALSE(session.HasEntry());
    // A folder that cannot be read counts as holding no entries.
    EXPECT_TRUE(store.Leftovers().empty());
}

} // namespace
