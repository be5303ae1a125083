#pragma once
// The help texts installed with the program: copied into the data home's
// help folder when they are missing there, so a user may edit them.

#include <QString>
#include <QStringList>

// Writes "index.hlp" and the numbered topic files into helpDir (ending with
// '/') where a file of that name does not exist yet. The messages name each
// help text that could not be copied.
QStringList InstallHelpTexts(const QString& helpDir);
