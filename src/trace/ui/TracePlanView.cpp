/*
 * Paints a borrowed bitmap pixel for pixel and passes mouse events on as signals. The owner calls
 * setBitmap again after a change of size and update() after drawing.
 */
#include "trace/ui/TracePlanView.h"

#include "platform/Bitmap.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TracePlanView::TracePlanView(QWidget* parent) : QWidget(parent)
{
    // Without tracking, moves arrive only while a button is held, and the rubber band could not
    // follow the mouse.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

void TracePlanView::setBitmap(const Bitmap* bitmap)
{
    bitmap_ = bitmap;
    setFixedSize(sizeHint());
    update();
}

QSize TracePlanView::sizeHint() const
{
    return bitmap_ ? QSize(bitmap_->width(), bitmap_->height()) : QSize(0, 0);
}

void TracePlanView::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    // The opaque attribute means Qt clears nothing, so the exposed area is filled even without a
    // picture.
    if (!bitmap_ || bitmap_->isEmpty()) {
        p.fillRect(e->rect(), Qt::white);
        return;
    }
    p.drawImage(e->rect(), bitmap_->image(), e->rect());
}

void TracePlanView::mousePressEvent(QMouseEvent* e)
{
    emit pressed(e->button(), e->position().toPoint());
}

void TracePlanView::mouseMoveEvent(QMouseEvent* e)
{
    emit moved(e->position().toPoint());
}

void TracePlanView::mouseReleaseEvent(QMouseEvent* e)
{
    emit released(e->button(), e->position().toPoint());
}
