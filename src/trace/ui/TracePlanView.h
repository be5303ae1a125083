#pragma once
// The plan picture of the trace window at one screen pixel per plan pixel.
// It shows a bitmap it borrows and reports the mouse in plan coordinates.

#include <QWidget>

class Bitmap;

class TracePlanView : public QWidget {
    Q_OBJECT
public:
    explicit TracePlanView(QWidget* parent = nullptr);

    // The bitmap shown (borrowed; may be null). The view takes its size.
    void setBitmap(const Bitmap* bitmap);
    QSize sizeHint() const override;

signals:
    void pressed(Qt::MouseButton button, QPoint at);
    void moved(QPoint at);
    void released(Qt::MouseButton button, QPoint at);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    const Bitmap* bitmap_ = nullptr;
};
