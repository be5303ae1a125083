#pragma once
// Recovery after a crash: while a project is open, its unsaved state is
// written now and then to the data home's "Recovery/" folder, never to the
// user's file. Each open project of a running program is one entry of the
// folder, named by an id:
//   <id>.vek   the project as it stood, in the project file's own format
//   <id>.json  what the entry is: the original file (none for a project
//              never saved), when that was last saved, when this was written
//   <id>.lock  held by the program that has the project open, so that a
//              project still open in a running program is never offered,
//              and an unnamed project (which has no lock beside a file) is
//              covered too
// A clean save or close removes the entry; a crash leaves it with a lock
// whose process is gone, which the next start takes over and offers.

#include "platform/SaveFile.h"
#include "project/VEKFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QLockFile;

// The description beside a recovered project.
struct RecoveryInfo {
    QString originalPath;  // the project's file; empty when never saved
    QDateTime lastSaved;   // invalid when never saved
    QDateTime autosaved;   // when the recovered state was written
    QString title;         // the project and drawing title, to name it by

    QByteArray ToJson() const;
    // Nothing (and *why) when the text is not a description this program wrote.
    static std::optional<RecoveryInfo> FromJson(const QByteArray& text, QString* why);
};

// An entry left behind by a program that ended without closing its project.
struct RecoveryEntry {
    QString id;
    RecoveryInfo info;
    bool described = false;  // its description was read (info holds it)
    // Empty when the entry can be recovered; else why not, in the program's words.
    QString damage;
    // The dead program's lock, now held by this one (released when the
    // entry goes without being taken over).
    std::shared_ptr<QLockFile> lock;

    bool Damaged() const { return !damage.isEmpty(); }
};

class RecoveryStore {
public:
    // The data home's "Recovery/" folder unless another is named.
    explicit RecoveryStore(const QString& folder = QString());

    const QString& Folder() const { return folder_; }
    QString ProjectPath(const QString& id) const;
    QString InfoPath(const QString& id) const;
    QString LockPath(const QString& id) const;

    // The entries whose program is gone, newest first; their locks are
    // taken over. An entry whose program still runs is passed over, and so
    // are stray locks, which are removed.
    std::vector<RecoveryEntry> Leftovers() const;

    // Reads an entry's project; false (and *why) when it cannot be read.
    bool LoadProject(const RecoveryEntry& entry, OL_VEKFile& project, QString* why) const;

    // Removes the entry's files and its lock. False when a file stays.
    bool Discard(RecoveryEntry& entry) const;

private:
    QString folder_;
};

// The recovery entry of the one project a running program has open: it
// writes the state when it differs from the state last saved or written,
// and removes the entry when the project is saved or closed cleanly.
class RecoverySession {
public:
    enum class Outcome {
        Written,    // the entry holds the state now
        Unchanged,  // the state is the one last written: nothing to do
        AsSaved,    // the state is the saved one: no entry is needed
        Failed,     // nothing written; message says why
    };
    struct Result {
        Outcome outcome = Outcome::Unchanged;
        QString message;
    };

    // A new entry of the store's folder.
    explicit RecoverySession(const RecoveryStore& store);
    // Continues an entry found after a crash (its lock already taken
    // over): its file stays until the project is saved or closed.
    RecoverySession(const RecoveryStore& store, RecoveryEntry adopted);
    // Releases the lock; an entry still written stays for the next start.
    ~RecoverySession();
    RecoverySession(const RecoverySession&) = delete;
    RecoverySession& operator=(const RecoverySession&) = delete;

    const QString& Id() const { return id_; }
    QString ProjectPath() const { return store_.ProjectPath(id_); }
    bool HasEntry() const;

    // The state of the project as saved (or as opened, or made new): the
    // entry is removed and the next autosave writes only a state that
    // differs from it. lastSaved is the save time to tell at recovery.
    void MarkSaved(const ProjectParts& parts, const QDateTime& lastSaved);
    // Writes the parts when they differ from the saved and the last written
    // state; info's autosave time is set to now.
    Result Autosave(const ProjectParts& parts, RecoveryInfo info, const QDateTime& now);
    // The project is closed cleanly: the entry and its lock go.
    void End();

    const QDateTime& LastSaved() const { return lastSaved_; }

private:
    bool takeLock();
    void removeFiles();

    const RecoveryStore store_;
    QString id_;
    std::shared_ptr<QLockFile> lock_;
    QByteArray savedHash_;    // empty: no saved state known
    QByteArray writtenHash_;  // empty: nothing written
    QDateTime lastSaved_;
};

// The fingerprint of a project file's pieces without their save time: two
// states with the same fingerprint are the same project.
QByteArray ProjectFingerprint(const QList<QByteArray>& pieces);
