#include "editor/ui/PlanView.h"

#include "platform/Bitmap.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QWheelEvent>

#include <cstdint>

namespace {
const QColor kOutsidePlan(0x80, 0x80, 0x80);
// Past this many rectangles the stale part of the copy is kept as its box.
constexpr int kMaxStaleParts = 512;
// One notch of a usual wheel.
constexpr int kWheelNotch = 120;
// The largest whole scaled plan kept for a zoomed-out view: an 8192-pixel
// plan at 1/4 and less; at 1/2 such a plan is shown through the view's own
// picture instead.
constexpr qint64 kMaxScaledPlanBytes = 32ll * 1024 * 1024;

// The 16-bit plan's pixels of planRect written into the same place of the
// opaque 32-bit copy (bits, bytesPerLine), with the painter's own bit
// replication, so the screen shows the same colours. The painter converts
// 16-bit images one pixel at a time, several times slower than this loop,
// which the compiler vectorises.
void convertRgb16(const Bitmap& plan, const QRect& planRect, uchar* bits, qsizetype bytesPerLine)
{
    const int w = planRect.width();
    for (int y = planRect.top(); y <= planRect.bottom(); ++y) {
        const auto* __restrict src = reinterpret_cast<const uint16_t*>(plan.constScanLine(y)) + planRect.left();
        auto* __restrict dst = reinterpret_cast<uint32_t*>(bits + y * bytesPerLine) + planRect.left();
        for (int x = 0; x < w; ++x) {
            const uint32_t p = src[x];
            const uint32_t r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
            dst[x] = 0xFF000000u | ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
        }
    }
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
        // The editor places the label as though at 1 : 1 from the plan
        // point at the view's corner.
        if (view_)
            label_->move(view_->transform().ToView(QPoint(state.left, state.top) + view_->planOrigin()));
        label_->show();
        label_->raise();
    }

private:
    class DragLabel : public QLabel {
    public:
        explicit DragLabel(PlanView& view) : QLabel(&view), view_(view) {}

    protected:
        // The left button drags the label; the others are presses on the
        // plan under it (a right press ends the text).
        void mousePressEvent(QMouseEvent* e) override
        {
            if (e->button() == Qt::LeftButton) {
                grab_ = e->position().toPoint();
                return;
            }
            emit view_.pressed(e->button(), e->modifiers(), e->buttons(), planPoint(e), false);
        }
        void mouseReleaseEvent(QMouseEvent* e) override
        {
            if (e->button() != Qt::LeftButton)
                emit view_.released(e->button(), e->modifiers(), e->buttons(), planPoint(e));
        }
        void mouseMoveEvent(QMouseEvent* e) override
        {
            if (!(e->buttons() & Qt::LeftButton))
                return;
            const QPoint inView = mapToParent(e->position().toPoint() - grab_);
            emit view_.labelDragged(view_.toPlan(inView));
        }

    private:
        QPoint planPoint(const QMouseEvent* e) const { return view_.toPlan(mapToParent(e->position())); }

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
    updateWholePlan();
}

void PlanView::setView(int step, QPoint offset)
{
    if (step == transform_.Step()) {
        setOffset(offset);
        return;
    }
    transform_.SetStep(step);
    transform_.SetOffset(offset);
    zoomValid_ = QRegion();
    // Made again for the new zoom when it is wanted.
    scaledPlan_ = QImage();
    scaledValid_ = QRegion();
    update();
}

void PlanView::setOffset(QPoint offset)
{
    if (offset == transform_.Offset())
        return;
    const QPoint delta = transform_.Offset() - offset;
    transform_.SetOffset(offset);
    if (transform_.Step() != 0 && !usesScaledPlan() && transform_.Step() == cacheStep_ &&
        cacheOffset_ == offset + delta && !zoomValid_.isEmpty()) {
        // The scaled picture moves with the view; what comes into view is
        // scaled when painted.
        QImage moved(zoomCache_.size(), zoomCache_.format());
        if (!moved.isNull()) {
            QPainter mp(&moved);
            mp.drawImage(delta, zoomCache_);
            mp.end();
            zoomCache_ = std::move(moved);
            zoomValid_ = zoomValid_.translated(delta).intersected(zoomCache_.rect());
        } else {
            zoomValid_ = QRegion();
        }
        cacheOffset_ = offset;
    }
    // Moves what is already on screen and paints only the uncovered strip.
    scroll(delta.x(), delta.y());
}

void PlanView::updatePlanRect(const QRect& planRect) { updatePlanRegion(QRegion(planRect)); }

void PlanView::updatePlanRegion(const QRegion& planRegion)
{
    if (planRegion.isEmpty())
        return;
    if (bitmap_)
        stale_ += planRegion.intersected(QRect(0, 0, bitmap_->width(), bitmap_->height()));
    // Many steps while the view is not painted (hidden, minimised) would
    // otherwise make an ever longer list.
    if (stale_.rectCount() > kMaxStaleParts)
        stale_ = stale_.boundingRect();
    if (transform_.Step() == 0) {
        update(planRegion.translated(-transform_.Offset()));
        return;
    }
    QRegion onScreen;
    for (const QRect& r : planRegion)
        onScreen += transform_.PlanRectToView(r);
    zoomValid_ -= onScreen;
    if (zoomValid_.rectCount() > kMaxStaleParts)
        zoomValid_ = QRegion();
    if (!scaledPlan_.isNull()) {
        scaledValid_ -= onScreen.translated(transform_.Offset());
        if (scaledValid_.rectCount() > kMaxStaleParts)
            scaledValid_ = QRegion();
    }
    update(onScreen);
}

void PlanView::updateWholePlan()
{
    stale_ = QRegion(screenCopy_.rect());
    zoomValid_ = QRegion();
    scaledValid_ = QRegion();
    update();
}

bool PlanView::usesScaledPlan() const
{
    if (transform_.Step() >= 0 || !bitmap_ || bitmap_->isEmpty())
        return false;
    const QSize scaled = transform_.ScaledSize(QSize(bitmap_->width(), bitmap_->height()));
    return qint64(scaled.width()) * scaled.height() * 4 <= kMaxScaledPlanBytes;
}

bool PlanView::refreshCopy(const QRegion& planRegion)
{
    const QSize size(bitmap_->width(), bitmap_->height());
    if (screenCopy_.size() != size) {
        // First paint, or the plan was resized: every pixel is to be made.
        screenCopy_ = QImage(size, QImage::Format_RGB32);
        stale_ = QRegion(QRect(QPoint(0, 0), size));
        if (screenCopy_.isNull())
            return false;  // no memory for it: the plan is shown straight
    }
    const QRegion due = stale_.intersected(planRegion);
    if (due.isEmpty())
        return true;
    uchar* bits = screenCopy_.bits();
    for (const QRect& r : due)
        convertRgb16(*bitmap_, r.intersected(QRect(QPoint(0, 0), size)), bits, screenCopy_.bytesPerLine());
    stale_ -= due;
    return true;
}

QRect PlanView::markerRect(QPoint plan) const
{
    const QPoint centre = transform_.PlanRectToView(QRect(plan, QSize(1, 1))).center();
    return QRect(centre - QPoint(5, 5), QSize(11, 11));
}

void PlanView::setSnapMarker(std::optional<QPoint> plan)
{
    if (plan == snapMarker_)
        return;
    if (snapMarker_)
        update(markerRect(*snapMarker_));
    snapMarker_ = plan;
    if (snapMarker_)
        update(markerRect(*snapMarker_));
}

QRect PlanView::handleRect(QPoint plan) const
{
    const QPoint centre = transform_.PlanRectToView(QRect(plan, QSize(1, 1))).center();
    return QRect(centre - QPoint(3, 3), QSize(7, 7));
}

void PlanView::setHandles(std::vector<QPoint> plan)
{
    if (plan == handles_)
        return;
    for (const QPoint& h : handles_)
        update(handleRect(h));
    handles_ = std::move(plan);
    for (const QPoint& h : handles_)
        update(handleRect(h));
}

std::unique_ptr<TextLabel> PlanView::CreateLabel() { return std::make_unique<PlanTextLabel>(*this); }

QPoint PlanView::toPlan(QPointF viewPoint) const { return transform_.ToPlan(viewPoint); }

// Zoomed in, plan pixels are drawn as blocks; zoomed out, whole screen pixels'
// worth of plan pixels are averaged, so thin lines stay visible. Only the
// plan pixels behind the exposed rectangle are scaled.
void PlanView::paintZoomed(QPainter& p, const QImage& source, const QRect& exposed)
{
    QRect planRect = transform_.ViewRectToPlan(exposed).intersected(source.rect());
    if (planRect.isEmpty())
        return;
    p.save();
    p.setClipRect(exposed);
    if (transform_.Step() > 0) {
        p.drawImage(QRectF(transform_.PlanRectToView(planRect)), source, QRectF(planRect));
    } else {
        // Whole screen pixels' worth of plan: the scaled piece lands on
        // whole pixels.
        const QRect target = transform_.PlanRectToView(planRect);
        const QRect cells = transform_.ViewRectToPlan(target);
        const QImage piece = source.copy(cells).scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        p.drawImage(target.topLeft(), piece);
    }
    p.restore();
}

void PlanView::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const QRect exposed = e->rect();
    if (!bitmap_ || bitmap_->isEmpty()) {
        p.fillRect(exposed, kOutsidePlan);
        return;
    }
    const QSize planSize(bitmap_->width(), bitmap_->height());
    const QRect planArea(-transform_.Offset(), transform_.ScaledSize(planSize));
    // Rectangle by rectangle: a rubber-band step exposes two thin outlines,
    // not the box around them.
    const QRegion shown = e->region().intersected(planArea);
    const QImage* source = &bitmap_->image();
    if (usesScaledPlan()) {
        paintFromScaledPlan(p, shown, source);
    } else {
        paintFromView(p, shown, source);
    }
    // What lies beyond the plan's edges.
    for (const QRect& r : e->region().subtracted(QRegion(planArea)))
        p.fillRect(r, kOutsidePlan);
    paintMarks(p, e->region());
}

void PlanView::paintFromScaledPlan(QPainter& p, const QRegion& shown, const QImage* source)
{
    const QSize scaledSize = transform_.ScaledSize(QSize(bitmap_->width(), bitmap_->height()));
    if (scaledPlan_.size() != scaledSize) {
        scaledPlan_ = QImage(scaledSize, QImage::Format_RGB32);
        scaledValid_ = QRegion();
        if (scaledPlan_.isNull()) {
            // No memory for it: the view's own picture instead.
            paintFromView(p, shown, source);
            return;
        }
    }
    // The scaled plan's pixels are the view's moved by the offset.
    const QPoint offset = transform_.Offset();
    const QRegion due = shown.translated(offset).subtracted(scaledValid_);
    if (!due.isEmpty()) {
        if (bitmap_->pixelFormat() == pixfmt::Bits16) {
            QRegion planDue;
            for (const QRect& r : due)
                planDue += transform_.ViewRectToPlan(r.translated(-offset));
            if (refreshCopy(planDue))
                source = &screenCopy_;
        }
        QPainter sp(&scaledPlan_);
        sp.translate(offset);
        for (const QRect& r : due)
            paintZoomed(sp, *source, r.translated(-offset));
        sp.end();
        scaledValid_ += due;
    }
    for (const QRect& r : shown)
        p.drawImage(r, scaledPlan_, r.translated(offset));
}

void PlanView::paintFromView(QPainter& p, const QRegion& shown, const QImage* source)
{
    const bool zoomed = transform_.Step() != 0;
    if (zoomed && (zoomCache_.size() != size() || cacheStep_ != transform_.Step() ||
                   cacheOffset_ != transform_.Offset())) {
        if (zoomCache_.size() != size())
            zoomCache_ = QImage(size(), QImage::Format_RGB32);
        zoomValid_ = QRegion();
        cacheStep_ = transform_.Step();
        cacheOffset_ = transform_.Offset();
    }
    const bool cached = zoomed && !zoomCache_.isNull();
    // What is to be made from the plan now: zoomed, only what the scaled
    // picture lacks.
    const QRegion due = cached ? shown.subtracted(zoomValid_) : shown;
    if (bitmap_->pixelFormat() == pixfmt::Bits16) {
        QRegion planDue;
        for (const QRect& r : due)
            planDue += transform_.ViewRectToPlan(r);
        if (refreshCopy(planDue))
            source = &screenCopy_;
    }
    if (cached) {
        if (!due.isEmpty()) {
            QPainter cp(&zoomCache_);
            for (const QRect& r : due)
                paintZoomed(cp, *source, r);
            cp.end();
            zoomValid_ += due;
        }
        for (const QRect& r : shown)
            p.drawImage(r, zoomCache_, r);
    } else {
        for (const QRect& r : shown) {
            if (!zoomed)
                p.drawImage(r, *source, r.translated(transform_.Offset()));
            else
                paintZoomed(p, *source, r);
        }
    }
}

void PlanView::paintMarks(QPainter& p, const QRegion& exposed)
{
    // Handles: white squares with a dark edge, seen on light and dark plans.
    for (const QPoint& h : handles_) {
        const QRect r = handleRect(h);
        if (!exposed.intersects(r))
            continue;
        p.fillRect(r, Qt::white);
        p.setPen(QPen(QColor(0x10, 0x30, 0x90), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    if (snapMarker_) {
        // A ring round the snapped point, seen on light and dark plans.
        const QRect m = markerRect(*snapMarker_).adjusted(1, 1, -1, -1);
        p.setPen(QPen(Qt::white, 3));
        p.drawEllipse(m);
        p.setPen(QPen(QColor(0xD0, 0, 0), 1));
        p.drawEllipse(m);
    }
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
    if (e->modifiers() & Qt::ControlModifier) {
        // Away from the user zooms in, about the point under the cursor.
        wheelRemainder_ += delta;
        const int steps = wheelRemainder_ / kWheelNotch;
        wheelRemainder_ -= steps * kWheelNotch;
        if (steps != 0)
            emit zoomTurned(steps, e->position());
        e->accept();
        return;
    }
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
