#pragma once
// Writing one group of the program's ini file ("Setup/Hortiplan.ini") whole
// or not at all. The toolkit's ini writer replaces the file itself and may
// lose a write error, so the group is written into a copy, and the copy
// replaces the file through SaveFileBytes. The file's other groups stay as
// they were.

#include "platform/SaveFile.h"

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

using IniValues = std::vector<std::pair<QString, QVariant>>;

// Sets the keys of `group` to the values; the program's message when the
// file was not saved (then it is left as it was).
SaveResult SaveIniGroup(const QString& iniPath, const QString& group, const IniValues& values);
