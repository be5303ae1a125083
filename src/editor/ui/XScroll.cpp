/*
 * Keeps the plan picture and its two rulers moving together. A change of either bar, a resize or a
 * layout reset ends in applyOffsets, which feeds the view size and bar positions to the scroll
 * model, reads the pixel offsets back and passes them to the plan and the rulers. It then emits
 * scrolled, so listeners find the new offsets in place.
 */
#include "editor/ui/XScroll.h"

#include "editor/ui/PlanView.h"
#include "platform/Bitmap.h"

#include <QGridLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

RulerStrip::RulerStrip(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation_(orientation)
{
    // Qt no longer clears the background, so paintEvent must cover the whole exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (orientation == Qt::Horizontal)
        setFixedHeight(O_XScroll::RulerThickness);
    else
        setFixedWidth(O_XScroll::RulerThickness);
}

void RulerStrip::setBitmap(const Bitmap* bitmap)
{
    // Only the pointer is kept, so the bitmap must outlive the strip or be replaced first. The
    // same pointer still triggers a repaint, which shows a ruler redrawn in place.
    bitmap_ = bitmap;
    update();
}

void RulerStrip::setOffset(int offset)
{
    if (offset == offset_)
        return;
    offset_ = offset;
    update();
}

void RulerStrip::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(e->rect(), palette().window());
    if (!bitmap_ || bitmap_->isEmpty())
        return;
    const QPoint shift = orientation_ == Qt::Horizontal ? QPoint(-offset_, 0) : QPoint(0, -offset_);
    // The bitmap's place in widget coordinates. At offset 40 a horizontal strip puts it at x =
    // -40, so widget column 10 shows bitmap column 50.
    const QRect area(shift, QSize(bitmap_->width(), bitmap_->height()));
    const QRect shown = e->rect().intersected(area);
    if (!shown.isEmpty())
        p.drawImage(shown, bitmap_->image(), shown.translated(-shift));
}

O_XScroll::O_XScroll(QWidget* parent) : QWidget(parent)
{
    setObjectName("O_XScroll");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    auto* corner = new QWidget(this);
    corner->setFixedSize(RulerThickness, RulerThickness);
    rulerH_ = new RulerStrip(Qt::Horizontal, this);
    rulerH_->setObjectName("IM_RulerH");
    rulerV_ = new RulerStrip(Qt::Vertical, this);
    rulerV_->setObjectName("IM_RulerV");
    plan_ = new PlanView(this);
    // The plan's size hint is ignored, so the stretching middle cell decides its size.
    plan_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    auto makeBar = [this](Qt::Orientation o, const char* name) {
        auto* bar = new QScrollBar(o, this);
        bar->setObjectName(name);
        bar->setRange(ScrollModel::MinPosition, ScrollModel::MaxPosition);
        bar->setSingleStep(5);
        bar->setPageStep(10);
        if (o == Qt::Horizontal)
            bar->setFixedHeight(BarThickness);
        else
            bar->setFixedWidth(BarThickness);
        // Connected after the range is set: applyOffsets reads both bars, and vBar_ is still null
        // while the first one is being built.
        connect(bar, &QScrollBar::valueChanged, this, &O_XScroll::applyOffsets);
        return bar;
    };
    hBar_ = makeBar(Qt::Horizontal, "SB_Horizontal");
    vBar_ = makeBar(Qt::Vertical, "SB_Vertical");

    grid->addWidget(corner, 0, 0);
    grid->addWidget(rulerH_, 0, 1);
    grid->addWidget(rulerV_, 1, 0);
    grid->addWidget(plan_, 1, 1);
    grid->addWidget(vBar_, 1, 2);
    grid->addWidget(hBar_, 2, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
}

void O_XScroll::ResetLayout(QSize planSize)
{
    model_.SetContentSize(planSize);
    hBar_->setValue(0);
    vBar_->setValue(0);
    // Needed even after the two setValue calls, because a bar already at 0 emits no valueChanged
    // and the new content size would go unused.
    applyOffsets();
}

QRect O_XScroll::VisiblePlanRect() const
{
    return QRect(QPoint(ScrollX(), ScrollY()), plan_->size());
}

void O_XScroll::ScrollSteps(int horizontal, int vertical)
{
    // QScrollBar clamps to its range: two steps back from 8 would be -2 and stop at 0.
    hBar_->setValue(hBar_->value() + horizontal * hBar_->singleStep());
    vBar_->setValue(vBar_->value() + vertical * vBar_->singleStep());
}

void O_XScroll::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    applyOffsets();
}

void O_XScroll::applyOffsets()
{
    model_.SetViewSize(plan_->size());
    model_.SetPositions(hBar_->value(), vBar_->value());
    plan_->setOffset(QPoint(ScrollX(), ScrollY()));
    rulerH_->setOffset(ScrollX());
    rulerV_->setOffset(ScrollY());
    emit scrolled();
}
