#pragma once
// A measured trace record as the trace table stores it, for tests that hand a
// trace block to a component.

#include "trace/TraceBlock.h"

#include <QString>

#include <cstdint>

inline TraceRecord measuredRecord(const QString& label, const QString& description, long double perimeter,
                                  long double area, uint8_t system)
{
    TraceRecord r;
    r.setCalcLabel(label);
    r.setCalcDescription(description);
    r.setCalcPerimeter(perimeter);
    r.setCalcArea(area);
    r.setCalcSystem(system);
    return r;
}
