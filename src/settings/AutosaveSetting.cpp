/*
 * Reads and writes one number in an ini file, opening the file anew on each call so that no value
 * is cached between calls.
 */
#include "settings/AutosaveSetting.h"

#include "settings/ProgramSettings.h"

#include <QSettings>

#include <algorithm>

namespace {
const char* const MinutesKey = "Recovery/AutosaveMinutes";
}

O_AutosaveSetting::O_AutosaveSetting(const QString& iniPath)
    : path_(iniPath.isEmpty() ? programsettings::iniPath() : iniPath)
{
}

int O_AutosaveSetting::minutes() const
{
    const QSettings s(path_, QSettings::IniFormat);
    const QVariant v = s.value(MinutesKey);
    if (!v.isValid())
        return DefaultMinutes;
    bool ok = false;
    // Parsing the trimmed text separates damage from range: "abc" gives 5, while "500" gives 120
    // and "-3" gives 0.
    const int m = v.toString().trimmed().toInt(&ok);
    if (!ok)
        return DefaultMinutes;
    return std::clamp(m, 0, MaxMinutes);
}

SettingsResult O_AutosaveSetting::setMinutes(int minutes)
{
    QSettings s(path_, QSettings::IniFormat);
    s.setValue(MinutesKey, std::clamp(minutes, 0, MaxMinutes));
    // QSettings may delay its writing; syncing first makes status() tell about this write.
    s.sync();
    if (s.status() == QSettings::NoError)
        return {};
    return SettingsResult::failure(QStringLiteral("The settings file \"%1\" could not be written.").arg(path_));
}
