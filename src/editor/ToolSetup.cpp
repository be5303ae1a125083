/*
 * Forwards each moment of an object's drawing to the steps its tool's entry points at. An entry
 * without steps leaves the object untouched, so callers need no check of their own before calling
 * these functions.
 */
#include "editor/ToolSetup.h"

#include "editor/ToolTable.h"

void SetUpNewObject(const ToolEntry& tool, OL_DrawItem& item, const ToolOptions& options, const O_Scale& scale)
{
    if (tool.steps)
        tool.steps->SetUp(item, options, scale);
}

void PlaceAfterStart(const ToolEntry& tool, OL_DrawItem& item, Bitmap& bitmap, const ToolOptions& options)
{
    if (tool.steps)
        tool.steps->Place(item, bitmap, options);
}

void SetUpBeforeFinish(const ToolEntry& tool, OL_DrawItem& item, const ToolOptions& options)
{
    if (tool.steps)
        tool.steps->BeforeFinish(item, options);
}

void GiveSquareCursor(const ToolEntry& tool, OL_DrawItem& item, SquareCursor* cursor)
{
    if (tool.steps)
        tool.steps->GiveCursor(item, cursor);
}
