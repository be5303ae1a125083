#pragma once
// "Groups.cfg" in the drawing configuration directory: the default drawing
// groups, one group name per line.

#include "settings/SettingsResult.h"

#include <QString>
#include <QStringList>

// drawConfigDir + "Groups.cfg".
QString GroupsFilePath(const QString& drawConfigDir);

// The group names of the file, empty lines skipped; an empty list when the
// file is missing or unreadable.
QStringList ReadGroupsFile(const QString& drawConfigDir);

// Every line of the file as stored, empty ones included (no line after a
// final line break); an empty list when the file is missing or unreadable.
QStringList ReadGroupsFileLines(const QString& drawConfigDir);

// Writes the lines (as given, one per line) in place of the file, creating
// the directory when missing.
SettingsResult WriteGroupsFile(const QString& drawConfigDir, const QStringList& lines);
