/*
 * Reads and writes single values in one ini file. Each call opens its own QSettings object, so no
 * state is held between calls. The setters go through one helper that writes at once and turns a
 * failure into a message, while the getters fall back to a default when a value is missing or
 * unusable.
 */
#include "settings/ProgramSettings.h"

#include "platform/DataHome.h"

#include <QSettings>
#include <algorithm>

namespace programsettings {

namespace {
const char* const OwnerKey = "OwnerName";
const char* const TraceOnKey = "DrawingTrace/On";
const char* const TraceLevelKey = "DrawingTrace/Level";
const char* const ProjectOpenedKey = "Manager/ProjectOpened";

// QSettings cannot be copied; returning it as a temporary builds it directly in the caller.
QSettings open() { return QSettings(iniPath(), QSettings::IniFormat); }

SettingsResult store(const char* key, const QVariant& value)
{
    QSettings s = open();
    s.setValue(key, value);
    // Forces the write now, so that the status tested next reflects it; setValue alone may leave
    // the value in memory.
    s.sync();
    if (s.status() == QSettings::NoError)
        return {};
    return SettingsResult::failure(QStringLiteral("The settings file \"%1\" could not be written.").arg(iniPath()));
}

// Only a clear "on" counts; anything damaged reads as off.
bool isOn(const QVariant& value)
{
    const QString v = value.toString().trimmed().toLower();
    return v == "true" || v == "1";
}
} // namespace

QString iniPath() { return datahome::sub("Setup") + "Hortiplan.ini"; }

QString ownerName() { return open().value(OwnerKey).toString(); }

SettingsResult setOwnerName(const QString& name) { return store(OwnerKey, name); }

bool drawingTraceOn()
{
    return isOn(open().value(TraceOnKey));
}

SettingsResult setDrawingTraceOn(bool on) { return store(TraceOnKey, on); }

int drawingTraceLevel()
{
    bool ok = false;
    const int level = open().value(TraceLevelKey, 0).toInt(&ok);
    // A stored 9 or "abc" reads as 0, not as the nearest level.
    return ok && level >= 0 && level <= MaxDrawingTraceLevel ? level : 0;
}

SettingsResult setDrawingTraceLevel(int level)
{
    // Unlike the getter, this moves to the nearest limit: 9 is stored as 4 and -1 as 0.
    return store(TraceLevelKey, std::clamp(level, 0, MaxDrawingTraceLevel));
}

bool projectOpenedOnce() { return isOn(open().value(ProjectOpenedKey)); }

SettingsResult setProjectOpenedOnce() { return store(ProjectOpenedKey, true); }

} // namespace programsettings
