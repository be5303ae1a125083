#pragma once
// Program start: data home, settings, the manager window, the splash and the
// screen checks.

#include <QSize>
#include <QStringList>

// The messages the screen checks give for this screen; empty when it is fit.
QStringList ScreenProblems(QSize screen, int depth);

// Runs the program; returns its exit status. Needs a QApplication.
int RunProgram();
