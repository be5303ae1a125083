#pragma once
// How the editor's view shows the plan: the plan bitmap stays one pixel per
// plan pixel, and the view shows it at a power-of-two zoom (1/16 to 16) with
// the scaled plan shifted by an offset in screen pixels. Everything that
// turns a mouse position into a plan point, or a plan rectangle into the part
// of the screen that shows it, goes through here: the plan picture, the
// rulers, the coordinates and every tool.
//
// Plan pixel p covers the screen cells [p x zoom - offset, (p + 1) x zoom -
// offset); zoomed out, one screen pixel covers several plan pixels and the
// one under the cursor is the first of them.

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

class ViewTransform {
public:
    // Zoom steps are powers of two: 2^step.
    static constexpr int MinStep = -4;
    static constexpr int MaxStep = 4;

    int Step() const { return step_; }
    double Zoom() const;
    // Out-of-range steps count as the nearer end.
    void SetStep(int step);

    // Where the scaled plan starts: the screen point (0, 0) shows the scaled
    // plan's point Offset().
    QPoint Offset() const { return offset_; }
    void SetOffset(QPoint offset) { offset_ = offset; }

    // The plan pixel under a screen point.
    QPoint ToPlan(QPointF view) const;
    // A plan point in plan units, with fractions (for zooming about a point).
    QPointF ToPlanF(QPointF view) const;
    // The top-left screen pixel of a plan pixel's cell (zoomed out: the
    // screen pixel that holds it).
    QPoint ToView(QPoint plan) const;
    // The screen pixels that show any part of these plan pixels.
    QRect PlanRectToView(const QRect& plan) const;
    // The plan pixels that any of these screen pixels shows.
    QRect ViewRectToPlan(const QRect& view) const;
    // The size of the whole scaled plan on screen.
    QSize ScaledSize(QSize plan) const;

    // The offset that keeps the plan point now under viewPoint under it
    // when the zoom becomes 2^newStep.
    QPoint OffsetKeeping(QPointF viewPoint, int newStep) const;
    // The largest step at which the whole plan fits in the view.
    static int FitStep(QSize plan, QSize view);

private:
    int step_ = 0;
    QPoint offset_;
};
