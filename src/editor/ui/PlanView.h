#pragma once
// The plan picture inside the editor's scrolled view: shows the part of the
// plan bitmap that the scroll offset brings into view, one screen pixel per
// plan pixel, and reports the mouse in plan pixels. Only the exposed part is
// painted, so a rubber-band step costs the rectangle it touched.
//
// It is also the host of the floating label a text shows while it is placed.

#include "drawing/items/Text.h"

#include <QPoint>
#include <QWidget>

#include <cstdint>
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
    // The plan point shown at the view's top-left corner.
    void setOffset(QPoint offset);
    QPoint offset() const { return offset_; }
    // Repaints the part of the view that shows this plan rectangle.
    void updatePlanRect(const QRect& planRect);

    std::unique_ptr<TextLabel> CreateLabel() override;

signals:
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, QPoint plan,
                 bool doubleClick);
    void moved(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, QPoint plan);
    void released(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, QPoint plan);
    // The wheel turned: steps of one notch, sideways with Shift.
    void wheelTurned(int horizontalSteps, int verticalSteps);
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

    const Bitmap* bitmap_ = nullptr;
    QPoint offset_;
    int wheelRemainder_ = 0;
    // The exposed part of a 16-bit plan in 32 bits; kept so that a paint
    // allocates nothing once the buffer has grown.
    std::vector<uint32_t> screenRows_;
};
