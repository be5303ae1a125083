#pragma once
// The scrolled plan view: the offsets (ScrollX, ScrollY) that the two scroll
// bars (positions 0 to 100) give, and the mapping between a point of the view
// and a point of the plan bitmap that the tools draw on.

#include <QPoint>
#include <QSize>

class ScrollModel {
public:
    static constexpr int MinPosition = 0;
    static constexpr int MaxPosition = 100;

    // The offset along one axis: round(position x 0.01 x (content - view)),
    // never negative, so a plan smaller than the view stays in place. A
    // position outside 0..100 counts as the nearer end.
    static int Offset(int position, int content, int view);

    // Content is the plan bitmap's size, view the visible area's.
    void SetContentSize(QSize s) { content_ = s; }
    void SetViewSize(QSize s) { view_ = s; }
    void SetPositions(int horizontal, int vertical);
    // Both bars back to 0.
    void Reset() { SetPositions(0, 0); }

    QSize ContentSize() const { return content_; }
    QSize ViewSize() const { return view_; }
    int ScrollX() const { return Offset(hPos_, content_.width(), view_.width()); }
    int ScrollY() const { return Offset(vPos_, content_.height(), view_.height()); }

    QPoint ViewToPlan(QPoint viewPoint) const { return viewPoint + QPoint(ScrollX(), ScrollY()); }
    QPoint PlanToView(QPoint planPoint) const { return planPoint - QPoint(ScrollX(), ScrollY()); }

private:
    QSize content_;
    QSize view_;
    int hPos_ = 0;
    int vPos_ = 0;
};
