#include "platform/SaveFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

QString SaveFailureMessage(const QString& path, int err, const QString& detail, bool hadPrevious)
{
    const QString file = QDir::toNativeSeparators(path);
    QString what;
    switch (err) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        what = QStringLiteral("The disk is full: %1 was not saved").arg(file);
        break;
    case EFBIG:
        what = QStringLiteral("The file is larger than this disk or this session allows: %1 was not saved").arg(file);
        break;
    case EROFS:
        what = QStringLiteral("The disk is read-only: %1 was not saved").arg(file);
        break;
    case EACCES:
    case EPERM:
        what = QStringLiteral("You have no permission to write in this folder: %1 was not saved").arg(file);
        break;
    case ENOENT:
    case ENOTDIR:
        what = QStringLiteral("The folder does not exist: %1 was not saved").arg(file);
        break;
    default: {
        QString reason = detail;
        if (reason.isEmpty() && err != 0)
            reason = QString::fromLocal8Bit(std::strerror(err));
        // The toolkit's "Unknown error" tells a user nothing.
        if (reason.isEmpty() || reason.compare(QLatin1String("Unknown error"), Qt::CaseInsensitive) == 0)
            reason = QStringLiteral("the file could not be written");
        what = QStringLiteral("%1 was not saved: %2").arg(file, reason);
        break;
    }
    }
    return what + (hadPrevious ? QStringLiteral("; the previous version is unchanged.") : QStringLiteral("."));
}

SaveResult SaveFileBytes(const QString& path, const QByteArray& bytes)
{
    const bool hadPrevious = QFileInfo::exists(path);
    auto fail = [&](int err, const QString& detail) {
        return SaveResult::failure(SaveFailureMessage(path, err, detail, hadPrevious));
    };
    if (QFileInfo(path).isDir())
        return fail(0, QStringLiteral("a folder of that name exists"));

    // Unbuffered, so a write the disk refuses fails here with the system's
    // reason, not later inside the commit where the toolkit loses it.
    QSaveFile f(path);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(errno, f.errorString());

    qint64 done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const qint64 n = f.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            const int err = errno;
            f.cancelWriting();
            return fail(err, f.errorString());
        }
        done += n;
    }
    // Flushed to the disk before the rename, so a power cut never leaves the
    // new name on content that never arrived.
    if (::fsync(f.handle()) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS) {
        const int err = errno;
        f.cancelWriting();
        return fail(err, QString());
    }
    errno = 0;
    if (!f.commit())
        return fail(errno, f.errorString());
    return {};
}

SaveResult SaveFileWith(const QString& path, const DeviceWriter& write)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        const QString why = write(buffer);
        if (!why.isEmpty())
            return SaveResult::failure(
                SaveFailureMessage(path, 0, why, QFileInfo::exists(path)));
    }
    return SaveFileBytes(path, bytes);
}
