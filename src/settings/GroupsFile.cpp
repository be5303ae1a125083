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

QStringList ReadGroupsFile(const QString& drawConfigDir)
{
    QFile f(GroupsFilePath(drawConfigDir));
    if (!f.open(QIODevice::ReadOnly) || f.size() > MaxGroupsFileBytes)
        return {};
    const QByteArray bytes = f.readAll();
    QStringList names;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            names << cp1252::decode(line);
    }
    return names;
}

bool WriteGroupsFile(const QString& drawConfigDir, const QStringList& lines, QWidget* parent)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += cp1252::encode(line);
        bytes += "\r\n";
    }
    return settingsfile::writeAtomically(GroupsFilePath(drawConfigDir), bytes, parent);
}
