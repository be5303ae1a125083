/*
 * Works out the data directory afresh from the environment on each call.
 */
#include "platform/DataHome.h"

#include <QDir>
#include <QStandardPaths>

namespace datahome {

QString root()
{
    QString base = qEnvironmentVariable("HORTIPLAN_HOME");
    if (base.isEmpty()) {
        const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
        base = (xdg.isEmpty() ? QDir::homePath() + "/.local/share" : xdg) + "/hortiplan";
    }
    // absolutePath leaves no trailing slash except on the file system root, so the test prevents
    // "//" there.
    QString path = QDir(base).absolutePath();
    if (!path.endsWith('/'))
        path += '/';
    return path;
}

QString sub(const QString& name) { return root() + name + '/'; }

} // namespace datahome
