#pragma once
// How often the open project is written for recovery after a crash, kept
// beside the other installation values in "Setup/Hortiplan.ini"
// (key "Recovery/AutosaveMinutes"). The fixed-layout "VEK_Control.cfg" has
// no room for it and keeps its layout.

#include "settings/SettingsResult.h"

#include <QString>

class O_AutosaveSetting {
public:
    static constexpr int DefaultMinutes = 5;
    static constexpr int MaxMinutes = 120;

    // The program's ini file of the data home unless another is named.
    explicit O_AutosaveSetting(const QString& iniPath = QString());

    // Minutes between two autosaves; 0: autosave is off. A missing or
    // damaged value reads as the default, one out of range as its limit.
    int minutes() const;
    // Writes the value at once (clamped to 0 to MaxMinutes).
    SettingsResult setMinutes(int minutes);

private:
    QString path_;
};
