/*
 * Moves and reshapes an inverted rectangle on a canvas by drawing it once to show it and again to
 * remove it. Place() must come first, as it supplies the canvas without which nothing is drawn.
 * Each drag step finds the zone of the previous pointer position, shifts or reshapes a copy of
 * Rect, and hands it to SetRect(), which swaps the old drawing for the new. Hidden records whether
 * there is a drawing to remove.
 */
#include "editor/Focus.h"

#include "platform/Canvas.h"

namespace {

// For edges 10 and 30, 8 to 12 is near the first, 14 to 26 is between, and 13 is neither.
bool near(int v, int edge) { return edge - 3 < v && v < edge + 3; }
bool between(int v, int low, int high) { return low + 3 < v && v < high - 3; }

} // namespace

void OL_Focus::Place(Canvas& canvas, int left, int top, int right, int bottom, bool movable, bool resizable,
                     int x, int y)
{
    // Set first, because SetRect() returns early without a canvas.
    canvas_ = &canvas;
    Movable = movable;
    Resizable = resizable;
    SetRect(QRect(QPoint(left, top), QPoint(right, bottom)));
    StartDrag(x, y);
}

void OL_Focus::StartDrag(int x, int y)
{
    DragX = x;
    DragY = y;
    UpdateCursor(x, y);
}

void OL_Focus::DragTo(int x, int y)
{
    // The zone is not stored: dragging a right edge from 50 to 60 moves the edge too, so the next
    // step starts on the band again.
    Apply(DragX, DragY, x, y);
    DragX = x;
    DragY = y;
}

void OL_Focus::Nudge(int dx, int dy)
{
    Apply(DragX, DragY, DragX + dx, DragY + dy);
    DragX += dx;
    DragY += dy;
}

int OL_Focus::ZoneOf(int x, int y) const
{
    const int l = Rect.left(), t = Rect.top(), r = Rect.right(), b = Rect.bottom();
    int zone = Outside;
    // Tested in this order, a later match replacing an earlier one, so that
    // a zero-size rectangle is its bottom-right corner.
    if (between(x, l, r) && near(y, t))
        zone = 0;
    if (between(x, l, r) && near(y, b))
        zone = 1;
    if (near(x, l) && between(y, t, b))
        zone = 2;
    if (near(x, r) && between(y, t, b))
        zone = 3;
    if (near(x, l) && near(y, t))
        zone = 4;
    if (near(x, l) && near(y, b))
        zone = 5;
    if (between(x, l, r) && between(y, t, b))
        zone = Inside;
    if (near(x, r) && near(y, t))
        zone = 6;
    if (near(x, r) && near(y, b))
        zone = 7;
    return zone;
}

void OL_Focus::Apply(int fx, int fy, int tx, int ty)
{
    if (Hidden)
        return;
    const int zone = ZoneOf(fx, fy);
    if (zone == Inside)
        ShiftBy(tx - fx, ty - fy);
    else
        SetRect(Reshape(tx, ty, zone));
    UpdateCursor(tx, ty);
}

void OL_Focus::ShiftBy(int dx, int dy)
{
    // Works on a copy, as SetRect() still needs the old Rect to erase it.
    if (Movable && !Hidden)
        SetRect(QRect(Rect).translated(dx, dy));
}

QRect OL_Focus::Reshape(int x, int y, int zone) const
{
    QRect r = Rect;
    if (!Resizable)
        return r;
    switch (zone) {
    case 0: r.setTop(y); break;
    case 1: r.setBottom(y); break;
    case 2: r.setLeft(x); break;
    case 3: r.setRight(x); break;
    case 4: r.setLeft(x); r.setTop(y); break;
    case 5: r.setLeft(x); r.setBottom(y); break;
    case 6: r.setTop(y); r.setRight(x); break;
    case 7: r.setRight(x); r.setBottom(y); break;
    default: break;
    }
    return r;
}

QRect OL_Focus::normalised(QRect r)
{
    // A few pixels of inversion are tolerated while an edge is dragged
    // across its opposite, so that the grab does not jump to the other side.
    if (r.right() < r.left() - 4) {
        const int l = r.left();
        r.setLeft(r.right());
        r.setRight(l);
    }
    if (r.bottom() < r.top() - 4) {
        const int t = r.top();
        r.setTop(r.bottom());
        r.setBottom(t);
    }
    return r;
}

void OL_Focus::SetRect(const QRect& rect)
{
    if (!canvas_)
        return;
    // The old frame must be erased before Rect changes; when hidden, drawing would show it
    // instead.
    if (!Hidden)
        draw();
    Rect = normalised(rect);
    draw();
    Hidden = false;
}

void OL_Focus::Toggle() { draw(); }

void OL_Focus::Hide()
{
    if (!Hidden)
        draw();
    Hidden = true;
    cursor_ = Qt::CrossCursor;
}

QRect OL_Focus::GetRect()
{
    // The ordered edges are also written back to Rect.
    Rect = normalised(Rect);
    return Rect;
}

void OL_Focus::UpdateCursor(int x, int y)
{
    const int zone = ZoneOf(x, y);
    cursor_ = Qt::CrossCursor;
    if (Resizable) {
        switch (zone) {
        case 0: case 1: cursor_ = Qt::SizeVerCursor; break;
        case 2: case 3: cursor_ = Qt::SizeHorCursor; break;
        case 4: case 7: cursor_ = Qt::SizeFDiagCursor; break;
        case 5: case 6: cursor_ = Qt::SizeBDiagCursor; break;
        default: break;
        }
    }
    if (Movable && zone == Inside)
        cursor_ = Qt::PointingHandCursor;
}

QRect OL_Focus::TakeChanged()
{
    const QRect r = changed_;
    changed_ = QRect();
    return r;
}

void OL_Focus::draw()
{
    if (!canvas_)
        return;
    // Rect may still be slightly inverted during a drag, so an ordered copy is drawn. The changed
    // area grows with both erased and new frames until TakeChanged() empties it.
    const QRect box = Rect.normalized();
    canvas_->drawFocusRect(box);
    changed_ |= box;
}
