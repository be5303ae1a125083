#pragma once
// The editor's scrolled view of the plan (O_XScroll): the plan picture with
// a ruler strip above and one to its left, and two scroll bars (positions 0
// to 100) that move the plan and its rulers together. The view's zoom scales
// the plan and the rulers along with it; zooming about a point may leave the
// view between two bar positions until a bar is moved.

#include "drawing/model/Scale.h"
#include "editor/ScrollModel.h"
#include "editor/ViewTransform.h"

#include <QWidget>

class Bitmap;
class PlanView;
class QPainter;
class QScrollBar;

// One ruler strip: shows its ruler bitmap shifted by the scroll offset along
// the ruler.
class RulerStrip : public QWidget {
    Q_OBJECT
public:
    RulerStrip(Qt::Orientation orientation, QWidget* parent);
    void setBitmap(const Bitmap* bitmap);
    // The ruler bitmap is at 1 : 1 with the plan; the view shows it through
    // the plan's transform along its length.
    void setView(const ViewTransform& transform);
    // Zoomed, the ruler is drawn from its marks (those of the 1 : 1
    // picture) so that its labels keep their size, and the cross at this
    // plan position along the ruler.
    void setMarks(RulerMarks marks);
    void setCross(int planPosition);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Qt::Orientation orientation_;
    void paintMarks(QPainter& p, const QRect& area);

    const Bitmap* bitmap_ = nullptr;
    ViewTransform transform_;
    RulerMarks marks_;
    int cross_ = -1;
};

class O_XScroll : public QWidget {
    Q_OBJECT
public:
    static constexpr int RulerThickness = 25;
    static constexpr int BarThickness = 20;

    explicit O_XScroll(QWidget* parent = nullptr);

    PlanView& plan() { return *plan_; }
    RulerStrip& rulerH() { return *rulerH_; }
    RulerStrip& rulerV() { return *rulerV_; }
    QScrollBar& horizontalBar() { return *hBar_; }
    QScrollBar& verticalBar() { return *vBar_; }

    // Both bars back to 0 and the content size taken from the plan.
    void ResetLayout(QSize planSize);
    // The plan pixel at the view's top-left corner.
    int ScrollX() const;
    int ScrollY() const;
    // The part of the plan in view, in plan pixels.
    QRect VisiblePlanRect() const;
    // Scroll by whole small steps of the bars (the mouse wheel).
    void ScrollSteps(int horizontal, int vertical);

    // Scrolls so that the plan point is in the middle of the view, as near
    // as the plan's edges allow, at the zoom as it is.
    void CentreOn(QPoint planPoint);

    int ZoomStep() const { return step_; }
    // To zoom step 2^step, keeping the plan point under viewPoint (in the
    // plan picture's coordinates) where it is.
    void ZoomAt(int step, QPointF viewPoint);
    // Zoom steps about the point under the cursor (the Ctrl+wheel).
    void ZoomSteps(int steps, QPointF viewPoint) { ZoomAt(step_ + steps, viewPoint); }
    // Zoom In / Zoom Out / Fit Plan / Actual Size.
    void ZoomIn();
    void ZoomOut();
    void ZoomFit();
    void ZoomActual();

signals:
    void scrolled();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void applyOffsets();
    // The view at this zoom step with the scaled plan's point wanted at its
    // corner, kept inside the plan.
    void showAt(int step, QPoint wanted);
    void showOffset(QPoint offset);
    QPointF viewCentre() const;

    ScrollModel model_;
    QSize planSize_;
    int step_ = 0;
    // The scaled plan's point at the view's corner, in screen pixels.
    QPoint offset_;
    PlanView* plan_ = nullptr;
    RulerStrip* rulerH_ = nullptr;
    RulerStrip* rulerV_ = nullptr;
    QScrollBar* hBar_ = nullptr;
    QScrollBar* vBar_ = nullptr;
};
