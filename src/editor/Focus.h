#pragma once
// The dotted rectangle around a selected object or a clip: drawn inverted on
// the plan (drawing it twice at one place takes it away), with grab bands
// along its edges and corners. A drag from inside moves it when it is
// movable; a drag from a band reshapes it when it is resizable.

#include <QRect>
#include <Qt>
#include <cstdint>

class Canvas;

class OL_Focus {
public:
    // The zone of a point: 0-3 the top, bottom, left and right bands, 4-7
    // the top-left, bottom-left, top-right and bottom-right corners, 8
    // inside, 9 outside.
    static constexpr int Inside = 8;
    static constexpr int Outside = 9;

    // Edges in plan pixels, both edges included (QRect(QPoint(L, T), QPoint(R, B))).
    void Place(Canvas& canvas, int left, int top, int right, int bottom, bool movable, bool resizable, int x,
               int y);
    void StartDrag(int x, int y);
    void DragTo(int x, int y);
    void Nudge(int dx, int dy);
    void Apply(int fx, int fy, int tx, int ty);
    void ShiftBy(int dx, int dy);
    QRect Reshape(int x, int y, int zone) const;
    void SetRect(const QRect& rect);
    // Draws the rectangle once more without changing Hidden: around steps
    // that repaint the plan, before and after.
    void Toggle();
    void Hide();
    QRect GetRect();
    void UpdateCursor(int x, int y);
    int ZoneOf(int x, int y) const;

    // The plan cursor the bands ask for.
    Qt::CursorShape Cursor() const { return cursor_; }
    // The plan area the rectangle's drawing changed since the last call.
    QRect TakeChanged();

    QRect Rect;
    int32_t DragX = 0;
    int32_t DragY = 0;
    bool Hidden = true;
    bool Movable = false;
    bool Resizable = false;
    bool EndOnRelease = false;

private:
    void draw();
    static QRect normalised(QRect r);

    Canvas* canvas_ = nullptr;
    Qt::CursorShape cursor_ = Qt::CrossCursor;
    QRect changed_;
};
