#pragma once
// "Groups.cfg" in the drawing configuration directory: the default drawing
// groups, one group name per line.

#include <QString>
#include <QStringList>

class QWidget;

// drawConfigDir + "Groups.cfg".
QString GroupsFilePath(const QString& drawConfigDir);

// The group names of the file, empty lines skipped; an empty list when the
// file is missing or unreadable.
QStringList ReadGroupsFile(const QString& drawConfigDir);

// Every line of the file as stored, empty ones included (no line after a
// final line break); an empty list when the file is missing or unreadable.
QStringList ReadGroupsFileLines(const QString& drawConfigDir);

// Writes the lines (as given, one per line) in place of the file, creating
// the directory when missing; a failure is shown to the user.
bool WriteGroupsFile(const QString& drawConfigDir, const QStringList& lines, QWidget* parent = nullptr);
