#pragma once
// The option values a new object takes from the panels, by the object's
// class. The common drawing steps carry no option values, so each class
// that has some gets one setup line here; a class without a line takes none.

#include "editor/ToolTable.h"

class Bitmap;
class OL_DrawItem;
class O_Scale;
class SquareCursor;
struct ToolOptions;

// Before the first drawing step: the panel values the object starts with.
void SetUpNewObject(ToolCode tool, OL_DrawItem& item, const ToolOptions& options, const O_Scale& scale);
// After the first step, for the objects placed whole by one press (the
// fixed length line takes its end from the panel's length and angle).
void PlaceAfterStart(ToolCode tool, OL_DrawItem& item, Bitmap& bitmap, const ToolOptions& options);
// Just before the object ends: the panel values read again at the end.
void SetUpBeforeFinish(ToolCode tool, OL_DrawItem& item, const ToolOptions& options);
// The brush-like objects (spray, blend, erasers) show the square cursor
// while they are drawn; none (nullptr) takes it back once the object ended.
void GiveSquareCursor(OL_DrawItem& item, SquareCursor* cursor);
