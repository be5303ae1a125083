#pragma once
// Shared by the trace tests.

#include "platform/Bitmap.h"
#include "platform/Canvas.h"

#include <QPoint>
#include <QString>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A 400 x 300 plan with a rectangle from (60, 50) to (260, 150) on it, which
// the user traces along.
inline Bitmap planWithRectangle(int formatCode = pixfmt::Bits32)
{
    Bitmap plan(400, 300, formatCode);
    Canvas& c = plan.canvas();
    c.setBrushStyle(BrushStyle::Clear);
    c.rectangle(60, 50, 261, 151);
    plan.endPaint();
    return plan;
}

// An open line with a right angle: 190 pixels down, 191 across.
inline const std::vector<QPoint> kCorner = {{10, 10}, {10, 200}, {201, 200}};
