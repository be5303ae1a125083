#pragma once
// The plan as a DXF drawing: model space at 1 : 1 in real-world units
// (metres for a metric drawing, feet for an imperial one), y pointing up,
// every group a layer of its name. The figures are the plan's own vector
// painting; objects that exist only as pixels are left out and counted.

#include "drawing/model/PlanPages.h"

#include <QByteArray>

struct PlanDxfResult {
    QString message;          // the program's message; empty when written
    QByteArray bytes;         // the DXF file
    int pixelObjectsLeftOut = 0;
    explicit operator bool() const { return message.isEmpty(); }
};

PlanDxfResult WritePlanDxf(const PlanSource& plan, const O_Scale& scale);
