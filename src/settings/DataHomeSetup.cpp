/*
 * Brings the data home into a usable state: first the folders, then the two settings files,
 * gathering the failures of all steps in one result.
 */
#include "settings/DataHomeSetup.h"

#include "platform/DataHome.h"
#include "settings/DrawSetup.h"
#include "settings/SetupData.h"

#include <QDir>
#include <QFileInfo>

QStringList DataHomeSubDirs()
{
    return {"Setup", "Drawings", "EstimateDB", "Clips", "Clips2", "Pca", "Ido", "Draw-cfg", "dir-config", "help"};
}

SettingsResult EnsureDataHome()
{
    const QString root = datahome::root();
    SettingsResult result;
    for (const QString& d : DataHomeSubDirs()) {
        // There is no separator between the parts, so the root has to end with '/'.
        const QString dir = root + d;
        if (!QDir().mkpath(dir))
            result += SettingsResult::failure(QStringLiteral("The directory \"%1\" could not be created.").arg(dir));
    }
    // Only existence is tested, so a damaged file stays here; O_SetupData::Load and
    // LoadDrawSetupOrDefaults fall back to defaults for it.
    if (!QFileInfo::exists(O_SetupData::DefaultFileName(root)))
        result += O_SetupData(root).Save();
    if (!QFileInfo::exists(DrawSetupFilePath(root)))
        result += SaveDrawSetupFile(root, DrawSetup::defaults(root));
    return result;
}
