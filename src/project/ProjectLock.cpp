/*
 * Guards a project with a lock file beside it and reports who holds it. A caller tries the lock
 * first, asks for the holder when it is refused, and may then break a lock that counts as old. One
 * QLockFile object serves all these steps, and its locked state decides whether there is anything
 * to take or release.
 */
#include "project/ProjectLock.h"

#include <QFileInfo>
#include <QSysInfo>

QString ProjectLock::Holder::describe() const
{
    return QStringLiteral("%1 on %2 since %3")
        .arg(user.isEmpty() ? QStringLiteral("someone") : user, host.isEmpty() ? QStringLiteral("an unknown computer") : host,
             since.isValid() ? since.toLocalTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")) : QStringLiteral("an unknown time"));
}

QString ProjectLock::LockPath(const QString& projectPath) { return projectPath + QStringLiteral(".lock"); }

ProjectLock::ProjectLock(const QString& projectPath)
    : path_(LockPath(projectPath)), lock_(std::make_unique<QLockFile>(path_))
{
    // Age alone never makes a lock stale: a designer may keep a project
    // open for days. Only a dead process of this host does.
    lock_->setStaleLockTime(0);
}

ProjectLock::~ProjectLock() { Unlock(); }

void ProjectLock::Unlock()
{
    if (lock_->isLocked())
        lock_->unlock();
}

ProjectLock::Result ProjectLock::TryLock()
{
    if (lock_->isLocked())
        return Result::Locked;
    // A timeout of 0 makes this a single attempt, so the caller is not blocked while another
    // program holds the project.
    if (lock_->tryLock(0))
        return Result::Locked;
    // LockFailedError means that somebody else has the lock; other errors, such as missing
    // permission, mean it could not be created.
    return lock_->error() == QLockFile::LockFailedError ? Result::HeldByOther : Result::Failed;
}

ProjectLock::Holder ProjectLock::CurrentHolder() const
{
    Holder h;
    QString app;
    lock_->getLockInfo(&h.pid, &h.host, &app);
    const QFileInfo info(path_);
    h.user = info.owner();
    h.since = info.lastModified();
    h.thisHost = h.host == QSysInfo::machineHostName();
    // Exactly 24 hours is not yet old, and an unknown time never is.
    h.old = !h.thisHost && h.since.isValid() && h.since.msecsTo(QDateTime::currentDateTime()) > kOldLockMs;
    return h;
}

ProjectLock::Result ProjectLock::BreakOld()
{
    if (lock_->isLocked())
        return Result::Locked;
    // The holder is read afresh, so a lock renewed since the user was asked is left alone.
    if (!CurrentHolder().old)
        return Result::HeldByOther;
    lock_->setStaleLockTime(int(kOldLockMs));
    lock_->removeStaleLockFile();
    lock_->setStaleLockTime(0);
    // The outcome rests on this attempt, not on the removal: a program that got in between yields
    // HeldByOther.
    return TryLock();
}

bool SameProjectFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    const QString ca = fa.canonicalFilePath();
    const QString cb = fb.canonicalFilePath();
    // A canonical path resolves symbolic links but is empty for a file that does not exist; then
    // the absolute paths are compared instead.
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}
