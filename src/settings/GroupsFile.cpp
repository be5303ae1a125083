#include "settings/GroupsFile.h"

#include "platform/TextCodec.h"
#include "settings/SettingsFile.h"

#include <QFile>

namespace {
// A group list is a few lines; anything larger is not a groups file.
constexpr qint64 MaxGroupsFileBytes = 1024 * 1024;
}

QString GroupsFilePath(const QString& drawConfigDir)
{
    return settingsfile::asDirPrefix(drawConfigDir) + "Groups.cfg";
}

QStringList ReadGroupsFileLines(const QString& drawConfigDir)
{
    QFile f(GroupsFilePath(drawConfigDir));
    if (!f.open(QIODevice::ReadOnly) || f.size() > MaxGroupsFileBytes)
        return {};
    QList<QByteArray> raw = f.readAll().split('\n');
    if (!raw.isEmpty() && raw.last().isEmpty())
        raw.removeLast();  // the break after the last line starts no new line
    QStringList lines;
    for (QByteArray& line : raw) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines << cp1252::decode(line);
    }
    return lines;
}

QStringList ReadGroupsFile(const QString& drawConfigDir)
{
    QStringList names = ReadGroupsFileLines(drawConfigDir);
    names.removeAll(QString());
    return names;
}

SettingsResult WriteGroupsFile(const QString& drawConfigDir, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += cp1252::encode(line);
        bytes += "\r\n";
    }
    return settingsfile::writeAtomically(GroupsFilePath(drawConfigDir), bytes);
}
