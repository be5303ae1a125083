#pragma once
// The data home: the program directory of the installation. Settings,
// drawings, clip-art, the price database and the help texts live below it.
// $HORTIPLAN_HOME, else $XDG_DATA_HOME/hortiplan, else ~/.local/share/hortiplan.

#include <QString>

namespace datahome {

// Absolute path, ending with '/'.
QString root();
// root() followed by the sub-directory name and '/', e.g. sub("Setup").
QString sub(const QString& name);

} // namespace datahome
