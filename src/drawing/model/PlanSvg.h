#pragma once
// The plan as an SVG document: the same vector painting as on paper, its
// width and height in millimetres, text as text.

#include "drawing/model/PlanPages.h"

#include <optional>

class QIODevice;

// Writes the plan at its scale: the document is the plan's size, or the
// layout's sheet when one is given (a layout of one page). Returns the
// program's message, empty when written.
QString WritePlanSvg(QIODevice& out, const PlanSource& plan, const O_Scale& scale,
                     const std::optional<sheets::Layout>& sheet, const QString& title);
