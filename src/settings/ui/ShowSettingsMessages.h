#pragma once
// The windows' side of SettingsResult: each message in an error box.

#include "settings/SettingsResult.h"

class QWidget;

// Shows every message of the result (error icon, OK) through the Ui seam;
// gives back result.ok.
bool ShowSettingsMessages(const SettingsResult& result, QWidget* parent = nullptr);
