/*
 * Reads and writes the list of drawing groups as text lines through settingsfile.
 * ReadGroupsFileLines keeps empty lines, so the list can be edited as stored, while ReadGroupsFile
 * drops them for callers that want names only.
 */
#include "settings/GroupsFile.h"

#include "settings/SettingsFile.h"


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
    return settingsfile::readTextLines(GroupsFilePath(drawConfigDir), MaxGroupsFileBytes);
}

QStringList ReadGroupsFile(const QString& drawConfigDir)
{
    QStringList names = ReadGroupsFileLines(drawConfigDir);
    // A null QString equals an empty one, so empty lines go; a line of spaces stays.
    names.removeAll(QString());
    return names;
}

SettingsResult WriteGroupsFile(const QString& drawConfigDir, const QStringList& lines)
{
    return settingsfile::writeTextLines(GroupsFilePath(drawConfigDir), lines);
}
