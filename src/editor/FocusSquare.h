#pragma once
// The square the brush-like tools (spray, blend, erasers) show around the
// pointer while they draw: a dotted frame inverted on the plan, so that
// drawing it a second time takes it away again.

#include "drawing/items/RasterSupport.h"

#include <QRect>

class FocusSquare : public SquareCursor {
public:
    void Show(Bitmap& bitmap, int x, int y, int half) override;
    void Hide(Bitmap& bitmap) override;
    // Where the square is drawn now; empty when hidden.
    QRect Shown() const { return shown_; }

private:
    QRect shown_;
};
