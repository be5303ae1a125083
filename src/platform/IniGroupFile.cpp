/*
 * Edits one group of an ini file in a temporary copy through QSettings, then hands the copy's
 * bytes to SaveFileBytes; a failure before that step returns with the original untouched.
 */
#include "platform/IniGroupFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

SaveResult SaveIniGroup(const QString& iniPath, const QString& group, const IniValues& values)
{
    // A missing file is no error: QSettings then starts the copy from nothing.
    const bool hadPrevious = QFileInfo::exists(iniPath);
    QTemporaryDir work;
    const QString copy = work.filePath(QStringLiteral("Hortiplan.ini"));
    if (!work.isValid() || (hadPrevious && !QFile::copy(iniPath, copy)))
        return SaveResult::failure(
            SaveFailureMessage(iniPath, 0, QStringLiteral("a working copy could not be made"), hadPrevious));
    {
        QSettings ini(copy, QSettings::IniFormat);
        ini.beginGroup(group);
        for (const auto& [key, value] : values)
            ini.setValue(key, value);
        ini.endGroup();
        // Forces the write now, so that status reports its errors. The enclosing block ends the
        // QSettings object before the copy is read back.
        ini.sync();
        if (ini.status() == QSettings::FormatError)
            return SaveResult::failure(SaveFailureMessage(
                iniPath, 0, QStringLiteral("its present content cannot be read as settings"), hadPrevious));
        if (ini.status() != QSettings::NoError)
            return SaveResult::failure(
                SaveFailureMessage(iniPath, 0, QStringLiteral("a working copy could not be made"), hadPrevious));
    }
    QFile written(copy);
    if (!written.open(QIODevice::ReadOnly))
        return SaveResult::failure(SaveFailureMessage(iniPath, 0, written.errorString(), hadPrevious));
    return SaveFileBytes(iniPath, written.readAll());
}
