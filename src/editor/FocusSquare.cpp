/*
 * Remembers the drawn square in shown_, so that hiding it inverts exactly the same pixels back.
 */
#include "editor/FocusSquare.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"

void FocusSquare::Show(Bitmap& bitmap, int x, int y, int half)
{
    Hide(bitmap);
    if (half < 0)
        return;
    // With half 2 at x 10, it covers 8 to 12.
    shown_ = QRect(x - half, y - half, 2 * half + 1, 2 * half + 1);
    bitmap.canvas().drawFocusRect(shown_);
}

void FocusSquare::Hide(Bitmap& bitmap)
{
    if (shown_.isEmpty())
        return;
    bitmap.canvas().drawFocusRect(shown_);
    shown_ = QRect();
}
