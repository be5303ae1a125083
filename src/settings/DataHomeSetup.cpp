#include "settings/DataHomeSetup.h"

#include "platform/DataHome.h"
#include "platform/Ui.h"
#include "settings/DrawSetup.h"
#include "settings/SetupData.h"

#include <QDir>
#include <QFileInfo>

QStringList DataHomeSubDirs()
{
    return {"Setup", "Drawings", "EstimateDB", "Clips", "Clips2", "Pca", "Ido", "Draw-cfg", "dir-config", "help"};
}

bool EnsureDataHome()
{
    const QString root = datahome::root();
    bool ok = true;
    for (const QString& d : DataHomeSubDirs()) {
        const QString dir = root + d;
        if (!QDir().mkpath(dir)) {
            Ui::current().message(QStringLiteral("The directory \"%1\" could not be created.").arg(dir),
                                  MsgIcon::Error, MsgButtons::Ok);
            ok = false;
        }
    }
    if (!QFileInfo::exists(O_SetupData::DefaultFileName(root)))
        ok = O_SetupData(root).Save() && ok;
    if (!QFileInfo::exists(DrawSetupFilePath(root)))
        ok = SaveDrawSetupFile(root, DrawSetup::defaults(root)) && ok;
    return ok;
}
