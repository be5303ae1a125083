#pragma once
// The editor's scrolled view of the plan (O_XScroll): the plan picture with
// a ruler strip above and one to its left, and two scroll bars (positions 0
// to 100) that move the plan and its rulers together.

#include "editor/ScrollModel.h"

#include <QWidget>

class Bitmap;
class PlanView;
class QScrollBar;

// One ruler strip: shows its ruler bitmap shifted by the scroll offset along
// the ruler.
class RulerStrip : public QWidget {
    Q_OBJECT
public:
    RulerStrip(Qt::Orientation orientation, QWidget* parent);
    void setBitmap(const Bitmap* bitmap);
    void setOffset(int offset);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Qt::Orientation orientation_;
    const Bitmap* bitmap_ = nullptr;
    int offset_ = 0;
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
    int ScrollX() const { return model_.ScrollX(); }
    int ScrollY() const { return model_.ScrollY(); }
    // The part of the plan in view, in plan pixels.
    QRect VisiblePlanRect() const;
    // Scroll by whole small steps of the bars (the mouse wheel).
    void ScrollSteps(int horizontal, int vertical);

signals:
    void scrolled();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void applyOffsets();

    ScrollModel model_;
    PlanView* plan_ = nullptr;
    RulerStrip* rulerH_ = nullptr;
    RulerStrip* rulerV_ = nullptr;
    QScrollBar* hBar_ = nullptr;
    QScrollBar* vBar_ = nullptr;
};
