// The standard type table. Each drawing object class adds its line here.
#include "drawing/model/DrawItemTypes.h"

#include "drawing/items/Curve.h"
#include "drawing/items/Dots.h"
#include "drawing/items/Erase.h"
#include "drawing/items/Fill.h"
#include "drawing/items/GpsData.h"
#include "drawing/items/Grid.h"
#include "drawing/items/FreeHand.h"
#include "drawing/items/Insert.h"
#include "drawing/items/Lines.h"
#include "drawing/items/Measure.h"
#include "drawing/items/ScaleBar.h"
#include "drawing/items/Shapes.h"
#include "drawing/items/Text.h"
#include "drawing/model/Combine.h"

#include <functional>
#include <utility>

namespace {

using Maker = std::unique_ptr<OL_DrawItem> (*)();

// Each instantiation is a plain function whose type matches Maker, so the table below can hold
// bare pointers. T needs a default constructor and must derive from OL_DrawItem.
template <typename T>
std::unique_ptr<OL_DrawItem> make()
{
    return std::make_unique<T>();
}

// The strings are lookup keys, so their spelling must stay exactly what callers ask for, OL_Elipse
// included. The order of the rows is also the order in which StandardDrawItemNames lists them.
const std::pair<const char*, Maker> kTable[] = {
    {"OL_Combine", &make<OL_Combine>},
    {"OL_ScaleBar", &make<OL_ScaleBar>},
    {"OL_Grid", &make<OL_Grid>},
    {"OL_Plot", &make<OL_Plot>},
    {"OL_GPSData", &make<OL_GPSData>},
    {"OL_Measure", &make<OL_Measure>},
    {"OL_EraseSpecial", &make<OL_EraseSpecial>},
    {"OL_Erase", &make<OL_Erase>},
    {"OL_Zoom", &make<OL_Zoom>},
    {"OL_Blend", &make<OL_Blend>},
    {"OL_Spray", &make<OL_Spray>},
    {"OL_Alpha", &make<OL_Alpha>},
    {"OL_Fill", &make<OL_Fill>},
    {"OL_Insert", &make<OL_Insert>},
    {"OL_FreeHand", &make<OL_FreeHand>},
    {"OL_ClosedFreeHand", &make<OL_ClosedFreeHand>},
    {"OL_Curve", &make<OL_Curve>},
    {"OL_Line", &make<OL_Line>},
    {"OL_ParallelLine", &make<OL_ParallelLine>},
    {"OL_Border", &make<OL_Border>},
    {"OL_Rectangle", &make<OL_Rectangle>},
    {"OL_Circle", &make<OL_Circle>},
    {"OL_Arc", &make<OL_Arc>},
    {"OL_Elipse", &make<OL_Elipse>},
};

class StandardFactory : public DrawItemFactory {
public:
    // A linear scan with an exact, case-sensitive comparison. The caller owns the new object and
    // must handle null, which is the answer for a name that has no row.
    std::unique_ptr<OL_DrawItem> Create(const QString& className) const override
    {
        for (const auto& [name, maker] : kTable)
            if (className == QLatin1String(name))
                return maker();
        return nullptr;
    }
};

} // namespace

const DrawItemFactory& StandardDrawItems()
{
    // Built on the first call and kept until the program ends, so the returned reference can be
    // held.
    static const StandardFactory factory;
    return factory;
}

QStringList StandardDrawItemNames()
{
    QStringList names;
    // Reads the same table as Create, so each name listed here can also be created.
    for (const auto& entry : kTable)
        names << QLatin1String(entry.first);
    return names;
}
