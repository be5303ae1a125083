// The "Grid" command: a grid over the whole plan in the current group.
#include "editor/EditorState.h"
#include "editor/GridCommand.h"

#include "drawing/items/Grid.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/NumberText.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"

namespace {

// Draws a grid over the plan and adds it to the list as an object of the current group. The text
// helpers serve the interval's input and the name of a dynamic grid, and PlaceGrid parses the same
// interval text to a spacing.
constexpr int MaxItemName = 100;

} // namespace

QString GridUnitsText(uint8_t units)
{
    return units == O_Scale::Imperial ? QStringLiteral("(Feet)") : QStringLiteral("(Meters)");
}

// A negative interval empties the field; zero stays, though PlaceGrid draws nothing for it.
QString GridIntervalAfterEdit(const QString& text) { return ParseReal(text) < 0 ? QString() : text; }

QString GridItemName(const QString& interval, uint8_t units)
{
    const QString suffix = units == O_Scale::Imperial ? QStringLiteral(" '") : QStringLiteral(" m");
    return (interval + suffix).left(MaxItemName);
}

EditorResult EditorState::PlaceGrid(const QString& interval, bool dynamic)
{
    return guarded([&] {
        finish(true, false);
        const long double spacing = ParseReal(interval);
        // Written as a negation so that a spacing that is not a number stops here too.
        if (!(spacing > 0))
            return;
        ApplyPen();
        auto grid = std::make_unique<OL_Grid>();
        grid->MakeGrid(plan_, scale_, spacing);
        grid->FixedSpacing = dynamic ? 0 : 1;
        grid->GroupNo = options_.GroupIndex + 1;
        if (dynamic)
            grid->ItemName = GridItemName(interval, scale_.units());
        list_->Add(std::move(grid), false);
        touchAll();
        if (listener_)
            listener_->objectListChanged(true);
    }, QStringLiteral("Grid"));
}
