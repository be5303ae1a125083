#pragma once
// Program start: data home, settings, the manager window, the splash and the
// screen checks.

#include <QSize>
#include <QStringList>

// The messages the screen checks give for this screen; empty when it is fit.
QStringList ScreenProblems(QSize screen, int depth);

// Makes the data home ready: its folders and default settings, the help
// texts and, on the first start of a new data home, the estimate constants.
void SetUpDataHome();

// Runs the program; returns its exit status. Needs a QApplication.
int RunProgram();
