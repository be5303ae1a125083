#pragma once
// The first start of an installation: the data home's sub-directories and
// the default settings files.

#include "settings/SettingsResult.h"

#include <QStringList>

// Creates every sub-directory of the data home (Setup/, Drawings/,
// EstimateDB/, Clips/, Clips2/, Pca/, Ido/, Draw-cfg/, dir-config/, help/)
// and writes "Setup/VEK_Control.cfg" and "dir-config/DrawSetup.dir" with
// their defaults when they are missing. ok when everything is in place; the
// messages name what could not be made.
SettingsResult EnsureDataHome();

// The sub-directories EnsureDataHome creates.
QStringList DataHomeSubDirs();
