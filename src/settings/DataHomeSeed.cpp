/*
 * Fills a data home from the installed files, adding only what is absent, so running it again
 * completes an earlier partial copy. Each file is handled on its own: a failure is added to the
 * result and the walk goes on to the next file.
 */
#include "settings/DataHomeSeed.h"

#include "platform/SaveFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// Empty when `to` now holds a copy of `from`, else why not.
QString copyFile(const QString& from, const QString& relative, const QString& to)
{
    const QString failed = QStringLiteral("The file \"%1\" could not be copied to the data home").arg(relative);
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return failed + QStringLiteral(": ") + in.errorString();
    const QByteArray bytes = in.readAll();
    // readAll has no error return of its own, so a length short of the file's size is what reveals
    // a failed read.
    if (bytes.size() != in.size())
        return failed + QStringLiteral(": ") + in.errorString();
    if (const SaveResult saved = SaveFileBytes(to, bytes); !saved)
        return failed + QStringLiteral(". ") + saved.message;
    return {};
}

} // namespace

QString InstalledDataDir(const QString& programDir)
{
    // Cleaning resolves the "..": "/opt/app/bin" becomes "/opt/app/share/hortiplan".
    const QString dir = QDir::cleanPath(programDir + QStringLiteral("/../share/hortiplan"));
    return QFileInfo(dir).isDir() ? dir + '/' : QString();
}

SettingsResult SeedDataHome(const QString& seedDir, const QString& root)
{
    SettingsResult result;
    const QDir seed(seedDir);
    // Linked folders are not followed: the seed cannot reach outside itself
    // or loop.
    QDirIterator it(seedDir, QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // The path below the seed serves both as the place below root and as the name in messages.
        const QString relative = seed.relativeFilePath(source);
        const QString target = QDir(root).filePath(relative);
        if (QFileInfo::exists(target))
            continue;
        // mkpath also succeeds when the folder already exists, so it can be called for every file.
        if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
            result += SettingsResult::failure(
                QStringLiteral("The file \"%1\" could not be copied to the data home: the folder could not be created")
                    .arg(relative));
            continue;
        }
        if (const QString error = copyFile(source, relative, target); !error.isEmpty())
            result += SettingsResult::failure(error);
    }
    return result;
}
