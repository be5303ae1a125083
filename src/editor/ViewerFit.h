#pragma once
// How the image viewer shows a bitmap: shrunk (never enlarged) to the
// available area keeping its proportions, centred across, 3 pixels from the top.

#include <QRect>
#include <QSize>

namespace viewer {
inline constexpr int AreaInset = 8;  // the area is the scroll box less this each way
inline constexpr int Top = 3;

QSize FitSize(QSize bitmap, QSize area);
QRect Placement(QSize bitmap, QSize area);
} // namespace viewer
