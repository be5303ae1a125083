#pragma once
// The plan picture inside the editor's scrolled view: shows the part of the
// plan bitmap that the scroll offset brings into view, at the view's zoom
// (smoothed when zoomed out, whole pixels when zoomed in), and reports the
// mouse in plan pixels. A 16-bit plan is shown
// from a 32-bit copy the view keeps: the owner reports every change of the
// plan (updatePlanRect/updatePlanRegion, or updateWholePlan), the copy is
// brought up to date there when next painted, and any other paint (an
// uncovered window, a scroll) is a plain copy of pixels already converted.
//
// It is also the host of the floating label a text shows while it is placed.

#include "drawing/items/Text.h"
#include "editor/ViewTransform.h"

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QWidget>

#include <optional>
#include <vector>

class Bitmap;
class QLabel;

class PlanView : public QWidget, public TextLabelHost {
    Q_OBJECT
public:
    explicit PlanView(QWidget* parent = nullptr);
    ~PlanView() override;

    // The bitmap shown (borrowed; may be null).
    void setBitmap(const Bitmap* bitmap);
    // Where the scaled plan starts, in screen pixels (see ViewTransform).
    void setOffset(QPoint offset);
    // The zoom step and the offset together (a zoom repaints the view).
    void setView(int step, QPoint offset);
    QPoint offset() const { return transform_.Offset(); }
    const ViewTransform& transform() const { return transform_; }
    // The plan pixel at the view's top-left corner.
    QPoint planOrigin() const { return transform_.ToPlan(QPointF(0, 0)); }
    // The plan changed in this rectangle (or region): repaints the part of
    // the view that shows it.
    void updatePlanRect(const QRect& planRect);
    void updatePlanRegion(const QRegion& planRegion);
    // The whole plan may have changed (refreshed, loaded, resized).
    void updateWholePlan();

    // The mark of the point the cursor snapped to (none: no mark).
    void setSnapMarker(std::optional<QPoint> plan);
    std::optional<QPoint> snapMarker() const { return snapMarker_; }
    // The handles of the object taken to move or reshape (plan points),
    // shown as small squares of the same size at every zoom.
    void setHandles(std::vector<QPoint> plan);
    const std::vector<QPoint>& handles() const { return handles_; }
    // The screen square of a handle at this plan point.
    QRect handleRect(QPoint plan) const;

    std::unique_ptr<TextLabel> CreateLabel() override;

signals:
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, QPoint plan,
                 bool doubleClick);
    void moved(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, QPoint plan);
    void released(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, QPoint plan);
    // The wheel turned: steps of one notch, sideways with Shift.
    void wheelTurned(int horizontalSteps, int verticalSteps);
    // The wheel turned with Ctrl: zoom steps (in is positive) about this view point.
    void zoomTurned(int steps, QPointF viewPoint);
    // A text's floating label was dragged to this plan point.
    void labelDragged(QPoint plan);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    friend class PlanTextLabel;
    QPoint toPlan(QPointF viewPoint) const;
    void paintZoomed(QPainter& p, const QImage& source, const QRect& exposed);
    // The plan parts of a paint (shown, in view pixels) from the whole
    // scaled plan, or from the view's own picture (zoomed) or the plan
    // itself (1 : 1); source is the plan's pixels as the screen takes them.
    void paintFromScaledPlan(QPainter& p, const QRegion& shown, const QImage* source);
    void paintFromView(QPainter& p, const QRegion& shown, const QImage* source);
    // The handles and the snap mark over the plan.
    void paintMarks(QPainter& p, const QRegion& exposed);

    const Bitmap* bitmap_ = nullptr;
    ViewTransform transform_;
    int wheelRemainder_ = 0;
    // Brings the copy up to date in the stale part of this plan region;
    // false when there is no copy to be had.
    bool refreshCopy(const QRegion& planRegion);

    // The 16-bit plan in 32 bits, as the screen takes it, and the part of it
    // (in plan pixels) that no longer matches the plan.
    QImage screenCopy_;
    QRegion stale_;
    // Zoomed, the scaled picture of the view, and the part of it (in view
    // pixels) that shows the plan as it is: repaints that change nothing
    // are plain copies, and only what changed is scaled again.
    QRect markerRect(QPoint plan) const;
    std::optional<QPoint> snapMarker_;
    std::vector<QPoint> handles_;

    QImage zoomCache_;
    QRegion zoomValid_;
    int cacheStep_ = 0;
    QPoint cacheOffset_;

    // Zoomed out, the whole plan scaled to the zoom once (while that is
    // small enough), and the part of it (in its own pixels) that shows the
    // plan as it is: a scroll then only copies what it brings into view.
    bool usesScaledPlan() const;
    QImage scaledPlan_;
    QRegion scaledValid_;
};
