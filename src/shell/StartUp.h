#pragma once
// Program start: data home, settings, the manager window, the splash and the
// screen checks.

#include <QSize>
#include <QString>
#include <QStringList>

// The messages the screen checks give for this screen; empty when it is fit.
QStringList ScreenProblems(QSize screen, int depth);

// Makes the data home ready: its folders and default settings, the help
// texts and, on the first start of a new data home, the estimate constants.
// A new data home is first made from installedData (share/hortiplan/ of the
// installation) when one is given; the defaults fill in whatever it lacks.
void SetUpDataHome(const QString& installedData = QString());

// Runs the program; returns its exit status. Needs a QApplication. A
// project file, when given, is opened once the manager is shown, as "Open"
// would open it.
int RunProgram(const QString& projectFile = QString());
