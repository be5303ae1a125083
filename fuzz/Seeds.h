#pragma once
// Small inputs for each reader, written by the program's own writers: the
// start of every fuzz run and of the replay test's mutations.

#include <QByteArray>
#include <QList>

namespace fuzzing {

QList<QByteArray> ProjectSeeds();
QList<QByteArray> DrawingSeeds();
QList<QByteArray> ImageListSeeds();
QList<QByteArray> BitmapSeeds();
QList<QByteArray> EstimateSeeds();
QList<QByteArray> SetupSeeds();
QList<QByteArray> DrawSetupSeeds();
QList<QByteArray> GroupsSeeds();
QList<QByteArray> ConstantsSeeds();
QList<QByteArray> GpsSeeds();
QList<QByteArray> DxfSeeds();

} // namespace fuzzing
