#pragma once
// The lock a program holds beside an open project ("job.vek.lock"), so that
// designers sharing a folder never save over each other's work. Qt's
// QLockFile writes the holder's process, program and host; the user is the
// lock file's owner and the time its modification time.
//
// A lock left by a program that died on this host is taken over at once; a
// lock of another host is never taken silently: one older than a day may be
// broken after asking the user (BreakOld).

#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <memory>

class ProjectLock {
public:
    enum class Result {
        Locked,       // this program holds the lock now
        HeldByOther,  // another program (or window) has the project open
        Failed,       // the lock cannot be written (a read-only folder...)
    };

    struct Holder {
        QString user;
        QString host;
        qint64 pid = 0;
        QDateTime since;
        bool thisHost = false;
        bool old = false;  // another host's lock older than a day
        // "ann on desk7 since 15/12/2026 09:30"
        QString describe() const;
    };

    static constexpr qint64 kOldLockMs = 24LL * 60 * 60 * 1000;

    explicit ProjectLock(const QString& projectPath);
    ~ProjectLock();  // releases the lock when held
    ProjectLock(const ProjectLock&) = delete;
    ProjectLock& operator=(const ProjectLock&) = delete;

    static QString LockPath(const QString& projectPath);
    const QString& Path() const { return path_; }

    Result TryLock();
    bool IsLocked() const { return lock_->isLocked(); }
    // Who holds the lock now (meaningful after HeldByOther).
    Holder CurrentHolder() const;
    // Removes another host's lock older than a day and takes the lock.
    Result BreakOld();
    void Unlock();

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

// True when both paths name the same file (the lock of one project).
bool SameProjectFile(const QString& a, const QString& b);
