#include "platform/SaveFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <memory>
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

namespace {

// Opens `f` on a temporary beside `path` and puts every byte of `bytes` on
// the disk; the temporary is removed on failure.
SaveResult writeWhole(QSaveFile& f, const QString& path, const QByteArray& bytes, bool hadPrevious)
{
    auto fail = [&](int err, const QString& detail) {
        return SaveResult::failure(SaveFailureMessage(path, err, detail, hadPrevious));
    };
    if (QFileInfo(path).isDir())
        return fail(0, QStringLiteral("a folder of that name exists"));

    // Unbuffered, so a write the disk refuses fails here with the system's
    // reason, not later inside the commit where the toolkit loses it.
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
    return {};
}

SaveResult commitWhole(QSaveFile& f, const QString& path, bool hadPrevious)
{
    errno = 0;
    if (!f.commit())
        return SaveResult::failure(SaveFailureMessage(path, errno, f.errorString(), hadPrevious));
    return {};
}

} // namespace

SaveResult SaveFileBytes(const QString& path, const QByteArray& bytes)
{
    const bool hadPrevious = QFileInfo::exists(path);
    QSaveFile f(path);
    if (SaveResult written = writeWhole(f, path, bytes, hadPrevious); !written)
        return written;
    return commitWhole(f, path, hadPrevious);
}

SaveResult SaveFilesBytes(const std::vector<std::pair<QString, QByteArray>>& files)
{
    std::vector<std::unique_ptr<QSaveFile>> open;
    std::vector<bool> hadPrevious;
    for (const auto& [path, bytes] : files) {
        hadPrevious.push_back(QFileInfo::exists(path));
        open.push_back(std::make_unique<QSaveFile>(path));
        if (SaveResult written = writeWhole(*open.back(), path, bytes, hadPrevious.back()); !written) {
            // The temporaries written so far go with their QSaveFile.
            for (auto& f : open)
                f->cancelWriting();
            return written;
        }
    }
    // Every byte is on the disk; only the renames remain.
    for (size_t i = 0; i < open.size(); ++i) {
        if (SaveResult committed = commitWhole(*open[i], files[i].first, hadPrevious[i]); !committed) {
            for (size_t j = i + 1; j < open.size(); ++j)
                open[j]->cancelWriting();
            return committed;
        }
    }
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
