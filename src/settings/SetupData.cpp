/*
 * Holds the general settings and moves them between public fields and a fixed-size record file.
 * Constructing an object only sets paths and defaults; the settings file is touched by Load, Save
 * and RestoreDefaults. Load falls back to the defaults and writes them out when the file cannot be
 * used.
 */
#include "settings/SetupData.h"

#include "platform/DataHome.h"
#include "platform/Stream.h"
#include "settings/SettingsFile.h"

namespace {
// Four text fields and the flag byte make 4 * 101 + 1 = 405, the FileSize that Load insists on.
constexpr int DirField = 101;
}

// programDir_ is declared before fileName_ and so is initialised first, which the file name built
// from it relies on.
O_SetupData::O_SetupData(const QString& programDir)
    : programDir_(settingsfile::asDirPrefix(programDir.isEmpty() ? datahome::root() : programDir))
    , fileName_(DefaultFileName(programDir_))
{
    SetDefaults();
}

QString O_SetupData::DefaultFileName(const QString& programDir)
{
    return settingsfile::asDirPrefix(programDir) + "Setup/VEK_Control.cfg";
}

void O_SetupData::SetDefaults()
{
    defaultDir = programDir_ + "Drawings/";
    drawnBy.clear();
    currentDate = true;
    estimateDBDir = programDir_ + "EstimateDB/";
    estimateCFGDir = programDir_ + "Setup/";
}

QByteArray O_SetupData::toBytes() const
{
    // The write order is the file layout; a change here needs the same change in fromBytes.
    MemoryStream s;
    s.writeText(defaultDir, DirField);
    s.writeText(drawnBy, DirField);
    s.writeFlag(currentDate);
    s.writeText(estimateDBDir, DirField);
    s.writeText(estimateCFGDir, DirField);
    return s.takeBytes();
}

void O_SetupData::fromBytes(const QByteArray& bytes)
{
    MemoryStream s(bytes);
    QString dir = s.readText(DirField);
    QString by = s.readText(DirField);
    const bool date = s.readFlag();
    QString db = s.readText(DirField);
    QString cfg = s.readText(DirField);
    // Only a complete record replaces the fields.
    defaultDir = std::move(dir);
    drawnBy = std::move(by);
    currentDate = date;
    estimateDBDir = std::move(db);
    estimateCFGDir = std::move(cfg);
}

SettingsResult O_SetupData::Load()
{
    if (const auto bytes = settingsfile::readExact(fileName_, FileSize)) {
        fromBytes(*bytes);
        return {};
    }
    SetDefaults();
    // When this save works, the result has ok false but no messages: the caller learns that
    // defaults are in use, with nothing to show the user.
    SettingsResult result = Save();
    result.ok = false;  // the file's values were not read
    return result;
}

SettingsResult O_SetupData::Save() const { return settingsfile::writeAtomically(fileName_, toBytes()); }

SettingsResult O_SetupData::RestoreDefaults()
{
    SetDefaults();
    return Save();
}
