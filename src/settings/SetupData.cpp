#include "settings/SetupData.h"

#include "platform/DataHome.h"
#include "platform/Stream.h"
#include "settings/SettingsFile.h"

namespace {
constexpr int DirField = 101;
}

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

bool O_SetupData::Load(QWidget* parent)
{
    if (const auto bytes = settingsfile::readExact(fileName_, FileSize)) {
        fromBytes(*bytes);
        return true;
    }
    SetDefaults();
    Save(parent);
    return false;
}

bool O_SetupData::Save(QWidget* parent) const
{
    return settingsfile::writeAtomically(fileName_, toBytes(), parent);
}

bool O_SetupData::RestoreDefaults(QWidget* parent)
{
    SetDefaults();
    return Save(parent);
}
