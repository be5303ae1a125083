/*
 * Fills a data home with the files an installation brings along. SeedDataHome walks the seed
 * folder, maps each file to the same relative place below the root and hands it to copyFile.
 * copyFile streams into a QSaveFile, so the target name appears only once the copy is complete. A
 * file that fails adds its message and the walk goes on, so one result can carry several failures.
 */
#include "settings/DataHomeSeed.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool copyFile(const QString& from, const QString& to, QString* error)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        return false;
    }
    // Copying piece by piece keeps memory use the same whatever the file size.
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) {
            *error = in.errorString();
            out.cancelWriting();
            return false;
        }
        if (n == 0)
            break;
        if (out.write(buffer, n) != n) {
            *error = out.errorString();
            out.cancelWriting();
            return false;
        }
    }
    // A write error that only shows when the data is flushed or the temporary file renamed turns
    // up here, so success is reported only after the commit.
    if (!out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

} // namespace

QString InstalledDataDir(const QString& programDir)
{
    // cleanPath folds the "..": "/usr/bin" gives "/usr/share/hortiplan".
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
        const QString relative = seed.relativeFilePath(source);
        const QString target = QDir(root).filePath(relative);
        // Because of this test a second run only fills gaps and keeps files the user has changed.
        if (QFileInfo::exists(target))
            continue;
        QString error;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            error = QStringLiteral("the folder could not be created");
        else if (copyFile(source, target, &error))
            continue;
        result += SettingsResult::failure(
            QStringLiteral("The file \"%1\" could not be copied to the data home: %2").arg(relative, error));
    }
    return result;
}
