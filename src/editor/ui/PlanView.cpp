#include "editor/ui/PlanView.h"

#include "platform/Bitmap.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

namespace {
const QColor kOutsidePlan(0x80, 0x80, 0x80);
// One notch of a usual wheel.
constexpr int kWheelNotch = 120;
} // namespace

// The label a text shows while it is placed: its caption on an opaque
// background, in the text's font; dragging it moves the text.
class PlanTextLabel : public TextLabel {
public:
    explicit PlanTextLabel(PlanView& view) : view_(&view)
    {
        label_ = new DragLabel(view);
        label_->setObjectName("TextLabel");
        label_->setCursor(Qt::CrossCursor);
        label_->setTextFormat(Qt::PlainText);
        label_->setAutoFillBackground(true);
    }
    ~PlanTextLabel() override
    {
        if (label_)
            label_->deleteLater();
    }

    void Show(const TextLabelState& state) override
    {
        if (!label_)
            return;
        label_->setText(state.caption);
        QFont f = state.font.toQFont();
        label_->setFont(f);
        QPalette pal = label_->palette();
        pal.setColor(QPalette::Window, QColor(colour::toRgb(state.background)));
        pal.setColor(QPalette::WindowText, QColor(colour::toRgb(state.font.colour)));
        label_->setPalette(pal);
        label_->adjustSize();
        label_->move(state.left, state.top);
        label_->show();
        label_->raise();
    }

private:
    class DragLabel : public QLabel {
    public:
        explicit DragLabel(PlanView& view) : QLabel(&view), view_(view) {}

    protected:
        void mousePressEvent(QMouseEvent* e) override { grab_ = e->position().toPoint(); }
        void mouseMoveEvent(QMouseEvent* e) override
        {
            if (!(e->buttons() & Qt::LeftButton))
                return;
            const QPoint inView = mapToParent(e->position().toPoint() - grab_);
            emit view_.labelDragged(view_.toPlan(inView));
        }

    private:
        PlanView& view_;
        QPoint grab_;
    };

    QPointer<PlanView> view_;
    QPointer<QLabel> label_;
};

PlanView::PlanView(QWidget* parent) : QWidget(parent)
{
    setObjectName("IM_Plan");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::ClickFocus);
}

PlanView::~PlanView() = default;

void PlanView::setBitmap(const Bitmap* bitmap)
{
    bitmap_ = bitmap;
    update();
}

void PlanView::setOffset(QPoint offset)
{
    if (offset == offset_)
        return;
    const QPoint delta = offset_ - offset;
    offset_ = offset;
    // Moves what is already on screen and paints only the uncovered strip.
    scroll(delta.x(), delta.y());
}

void PlanView::updatePlanRect(const QRect& planRect)
{
    if (!planRect.isEmpty())
        update(planRect.translated(-offset_));
}

std::unique_ptr<TextLabel> PlanView::CreateLabel() { return std::make_unique<PlanTextLabel>(*this); }

QPoint PlanView::toPlan(QPointF viewPoint) const { return viewPoint.toPoint() + offset_; }

void PlanView::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const QRect exposed = e->rect();
    if (!bitmap_ || bitmap_->isEmpty()) {
        p.fillRect(exposed, kOutsidePlan);
        return;
    }
    const QRect planArea(-offset_, QSize(bitmap_->width(), bitmap_->height()));
    const QRect shown = exposed.intersected(planArea);
    if (!shown.isEmpty())
        p.drawImage(shown, bitmap_->image(), shown.translated(offset_));
    // What lies beyond the plan's edges.
    for (const QRect& r : QRegion(exposed).subtracted(QRegion(planArea)))
        p.fillRect(r, kOutsidePlan);
}

void PlanView::mousePressEvent(QMouseEvent* e)
{
    emit pressed(e->button(), e->modifiers(), e->buttons(), toPlan(e->position()), false);
}

void PlanView::mouseDoubleClickEvent(QMouseEvent* e)
{
    emit pressed(e->button(), e->modifiers(), e->buttons(), toPlan(e->position()), true);
}

void PlanView::mouseMoveEvent(QMouseEvent* e) { emit moved(e->modifiers(), e->buttons(), toPlan(e->position())); }

void PlanView::mouseReleaseEvent(QMouseEvent* e)
{
    emit released(e->button(), e->modifiers(), e->buttons(), toPlan(e->position()));
}

void PlanView::wheelEvent(QWheelEvent* e)
{
    int delta = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
    wheelRemainder_ += delta;
    const int steps = wheelRemainder_ / kWheelNotch;
    wheelRemainder_ -= steps * kWheelNotch;
    if (steps == 0)
        return;
    const bool sideways = (e->modifiers() & Qt::ShiftModifier) || e->angleDelta().y() == 0;
    // Turning the wheel away from the user scrolls up or left.
    if (sideways)
        emit wheelTurned(-steps, 0);
    else
        emit wheelTurned(0, -steps);
    e->accept();
}
