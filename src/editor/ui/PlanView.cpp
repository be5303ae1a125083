#include "editor/ui/PlanView.h"

#include "platform/Bitmap.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {
const QColor kOutsidePlan(0x80, 0x80, 0x80);
// One notch of a usual wheel.
constexpr int kWheelNotch = 120;

// The 16-bit plan's pixels of planRect as an opaque 32-bit image over
// buffer (which only grows), with the painter's own bit replication, so the
// screen shows the same colours. The painter converts 16-bit images one
// pixel at a time, several times slower than this loop, which the compiler
// vectorises.
QImage convertRgb16(const Bitmap& plan, const QRect& planRect, std::vector<uint32_t>& buffer)
{
    const int w = planRect.width(), h = planRect.height();
    buffer.resize(std::max(buffer.size(), size_t(w) * size_t(h)));
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const uint16_t*>(plan.constScanLine(planRect.top() + y)) + planRect.left();
        uint32_t* dst = buffer.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = src[x];
            const uint32_t r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
            dst[x] = 0xFF000000u | ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
        }
    }
    return QImage(reinterpret_cast<const uchar*>(buffer.data()), w, h, qsizetype(w) * 4, QImage::Format_RGB32);
}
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
    if (!shown.isEmpty()) {
        if (bitmap_->pixelFormat() == pixfmt::Bits16)
            p.drawImage(shown.topLeft(), convertRgb16(*bitmap_, shown.translated(offset_), screenRows_));
        else
            p.drawImage(shown, bitmap_->image(), shown.translated(offset_));
    }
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
