/*
 * Keeps the plan, its two rulers and the scroll bars at one zoom step and one offset. Moving a bar
 * or resizing goes through applyOffsets, where the bar positions decide the offset; zooming and
 * centring go through showAt, where the offset is decided first and the bars follow. Both ways end
 * in showOffset, which passes the view to the plan, then to the rulers, and emits scrolled.
 * ResetLayout supplies the plan size that zooming and centring rely on, so it has to come before
 * them.
 */
#include "editor/ui/XScroll.h"

#include "editor/ui/PlanView.h"
#include "platform/Bitmap.h"

#include <QGridLayout>
#include <QPaintEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <limits>

RulerStrip::RulerStrip(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation_(orientation)
{
    // Qt no longer clears the background of a widget with this attribute, so paintEvent must fill
    // the whole exposed area itself, which it does first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (orientation == Qt::Horizontal)
        setFixedHeight(O_XScroll::RulerThickness);
    else
        setFixedWidth(O_XScroll::RulerThickness);
}

// The bitmap is not owned: it must outlive its use here or be replaced, and null leaves the strip
// blank. Setting the same pointer again still schedules a repaint, so redrawn contents reach the
// screen.
void RulerStrip::setBitmap(const Bitmap* bitmap)
{
    bitmap_ = bitmap;
    update();
}

void RulerStrip::setView(const ViewTransform& transform)
{
    if (transform.Step() == transform_.Step() && transform.Offset() == transform_.Offset())
        return;
    transform_ = transform;
    update();
}

void RulerStrip::setMarks(RulerMarks marks)
{
    marks_ = std::move(marks);
    update();
}

// A negative position means no cross. At step 0 paintEvent copies the bitmap and draws no cross,
// so a repaint would change nothing; the position is still stored for the next zoomed drawing.
void RulerStrip::setCross(int planPosition)
{
    if (planPosition == cross_)
        return;
    cross_ = planPosition;
    if (transform_.Step() != 0)
        update();
}

// Only positions along the ruler go through the transform. Across it, tick lengths and label
// places are used as they are, so they keep their size at any zoom.
void RulerStrip::paintMarks(QPainter& p, const QRect& area)
{
    const bool horizontal = orientation_ == Qt::Horizontal;
    p.fillRect(area, Qt::white);
    p.setPen(Qt::black);
    auto along = [&](int plan) {
        return horizontal ? transform_.ToView(QPoint(plan, 0)).x() : transform_.ToView(QPoint(0, plan)).y();
    };
    auto pos = [horizontal](const RulerLine& l) { return horizontal ? l.from.x() : l.from.y(); };
    // Ticks closer than a few screen pixels are left out: zoomed out, the
    // minor ticks first, then major lines in between.
    auto spacing = [&](const std::vector<RulerLine>& lines) {
        // Only the first gap is measured, so the lines must be evenly spaced and in ascending
        // order. Minor ticks 8 plan pixels apart are 2 screen pixels apart at step -2 and are left
        // out; at step -1 they are 4 apart and drawn. With fewer than two lines the gap counts as
        // huge.
        return lines.size() < 2 ? std::numeric_limits<int>::max() : along(pos(lines[1])) - along(pos(lines[0]));
    };
    auto drawLines = [&](const std::vector<RulerLine>& lines, int minGap) {
        // Half the minimum, because subtracting the full minimum from a position of zero or more
        // would overflow.
        int last = std::numeric_limits<int>::min() / 2;
        for (const RulerLine& l : lines) {
            const int v = along(pos(l));
            if (v - last < minGap)
                continue;
            last = v;
            if (horizontal)
                p.drawLine(v, l.from.y(), v, l.to.y() - 1);
            else
                p.drawLine(l.from.x(), v, l.to.x() - 1, v);
        }
    };
    if (spacing(marks_.minorTicks) >= 3)
        drawLines(marks_.minorTicks, 3);
    drawLines(marks_.majorLines, 6);

    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(8);
    if (!horizontal) {
        // Beside the ticks, long numbers are written smaller.
        const int room = width() - 9;
        // Each pass measures the font as it stands and sets the next smaller size only if a label
        // is too wide. It goes from 8 points down to 5 at the least, and 5 is accepted without
        // measuring.
        for (int points = 7; points >= 5; --points) {
            const QFontMetrics fm(font);
            int widest = 0;
            for (const RulerLabel& l : marks_.labels)
                widest = std::max(widest, l.at.x() + fm.horizontalAdvance(l.text));
            if (widest <= room)
                break;
            font.setPointSize(points);
        }
    }
    p.setFont(font);
    const QFontMetrics fm(font);
    int end = std::numeric_limits<int>::min() / 2;
    // Labels and major lines belong together by index, so the two lists must be in the same order;
    // any surplus in either is ignored.
    for (size_t i = 0; i < marks_.labels.size() && i < marks_.majorLines.size(); ++i) {
        const RulerLabel& l = marks_.labels[i];
        // One pixel past its line on screen, as at 1 : 1.
        const int v = along(pos(marks_.majorLines[i])) + 1;
        const int extent = horizontal ? fm.horizontalAdvance(l.text) : fm.height();
        // A label at 10 that is 20 long ends at 30, so the next is skipped at 33 and drawn at 34.
        // A skipped label leaves the end where it was.
        if (v < end + 4)
            continue;  // would run into the label before it
        end = v + extent;
        const QRect box = horizontal ? QRect(v, l.at.y(), extent, fm.height())
                                     : QRect(l.at.x(), v, width() - l.at.x(), extent);
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, l.text);
    }
    // Drawn last, so it lies over ticks and labels. At step 3 a plan pixel covers 8 screen pixels
    // and the line runs 4 past its start; zoomed out, nothing is added.
    if (cross_ >= 0) {
        // Through the middle of the plan pixel's cell.
        const int v = along(cross_) + (transform_.Step() > 0 ? (1 << transform_.Step()) / 2 : 0);
        if (horizontal)
            p.drawLine(v, 0, v, height());
        else
            p.drawLine(0, v, width(), v);
    }
}

// Chooses between three ways to draw: a plain copy at step 0, the marks when zoomed, and the
// scaled bitmap if zoomed without major lines.
void RulerStrip::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(e->rect(), palette().window());
    if (!bitmap_ || bitmap_->isEmpty())
        return;
    const bool horizontal = orientation_ == Qt::Horizontal;
    const int length = horizontal ? bitmap_->width() : bitmap_->height();
    // Along the ruler the plan's mapping; across it the ruler's own pixels.
    const QRect span = transform_.PlanRectToView(QRect(0, 0, length, length));
    const QRect area = horizontal ? QRect(span.left(), 0, span.width(), bitmap_->height())
                                  : QRect(0, span.top(), bitmap_->width(), span.height());
    const QRect shown = e->rect().intersected(area);
    if (shown.isEmpty())
        return;
    if (transform_.Step() == 0) {
        // Moving the exposed part by the area's corner turns it into bitmap coordinates: scrolled
        // by 100, the area starts at -100 and view pixel 0 shows bitmap pixel 100.
        p.drawImage(shown, bitmap_->image(), shown.translated(-area.topLeft()));
        return;
    }
    if (!marks_.majorLines.empty()) {
        // paintMarks draws the ruler's full length and its texts are not clipped to their boxes,
        // so the clip confines it to the exposed part.
        p.setClipRect(shown);
        paintMarks(p, area);
        return;
    }
    // Only the part of the ruler behind the exposed strip is scaled.
    const QRect plan = transform_.ViewRectToPlan(shown).intersected(QRect(0, 0, length, length));
    // Mapped back from the plan range instead of reusing the exposed strip, so source and target
    // stand for the same plan pixels and the scale stays right. The clip cuts off any excess.
    const QRect target = transform_.PlanRectToView(plan);
    const QRect source = horizontal ? QRect(plan.left(), 0, plan.width(), bitmap_->height())
                                    : QRect(0, plan.top(), bitmap_->width(), plan.height());
    const QRect onScreen = horizontal ? QRect(target.left(), 0, target.width(), bitmap_->height())
                                      : QRect(0, target.top(), bitmap_->width(), target.height());
    p.setClipRect(shown);
    // Smoothing is for shrinking only; enlarged pixels keep hard edges.
    p.setRenderHint(QPainter::SmoothPixmapTransform, transform_.Step() < 0);
    p.drawImage(QRectF(onScreen), bitmap_->image(), QRectF(source));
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
    // The plan's own size hint is ignored, so the layout gives it just the space left in the
    // stretching middle cell.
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
        // Connected after the range is set, because applyOffsets uses both bars and the second
        // does not exist while the first is being made.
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

// The zoom step is kept. The content size is set first because moving a bar calls applyOffsets at
// once. The last call is still needed: bars already at 0 emit nothing, and the new size would not
// be shown.
void O_XScroll::ResetLayout(QSize planSize)
{
    planSize_ = planSize;
    ViewTransform t;
    t.SetStep(step_);
    model_.SetContentSize(t.ScaledSize(planSize));
    hBar_->setValue(0);
    vBar_->setValue(0);
    applyOffsets();
}

int O_XScroll::ScrollX() const { return plan_->planOrigin().x(); }

int O_XScroll::ScrollY() const { return plan_->planOrigin().y(); }

QRect O_XScroll::VisiblePlanRect() const { return plan_->transform().ViewRectToPlan(plan_->rect()); }

QPointF O_XScroll::viewCentre() const { return QPointF(plan_->width() / 2.0, plan_->height() / 2.0); }

void O_XScroll::ZoomIn() { ZoomAt(step_ + 1, viewCentre()); }

void O_XScroll::ZoomOut() { ZoomAt(step_ - 1, viewCentre()); }

void O_XScroll::ZoomActual() { ZoomAt(0, viewCentre()); }

void O_XScroll::ZoomFit()
{
    ZoomAt(ViewTransform::FitStep(planSize_, plan_->size()), viewCentre());
}

// Clamped before the offset is worked out, so the offset belongs to the step that is really shown.
// Zooming in at the largest step therefore does not shift the view.
void O_XScroll::ZoomAt(int step, QPointF viewPoint)
{
    step = std::clamp(step, ViewTransform::MinStep, ViewTransform::MaxStep);
    showAt(step, plan_->transform().OffsetKeeping(viewPoint, step));
}

void O_XScroll::CentreOn(QPoint planPoint)
{
    ViewTransform t;
    t.SetStep(step_);
    // In a view of 600 by 400 at step 1, plan point 400, 300 scales to 800, 600 and asks for
    // offset 500, 400. showAt then limits it to the plan's edges.
    const QPointF scaled = QPointF(planPoint) * t.Zoom();
    showAt(step_, (scaled - viewCentre()).toPoint());
}

void O_XScroll::showAt(int step, QPoint wanted)
{
    step_ = step;
    ViewTransform t;
    t.SetStep(step);
    model_.SetContentSize(t.ScaledSize(planSize_));
    model_.SetViewSize(plan_->size());
    // The bars go to the nearest of their positions without moving the view.
    const QSize room = model_.ContentSize() - model_.ViewSize();
    // If the plan is smaller than the view the room is negative; the inner maximum makes the
    // offset 0 and keeps the bounds valid for std::clamp.
    const QPoint offset(std::clamp(wanted.x(), 0, std::max(0, room.width())),
                        std::clamp(wanted.y(), 0, std::max(0, room.height())));
    // With 1000 pixels of room, an offset of 333 puts the bar at 33 while the view stays at 333.
    // Without room there is nothing to divide by, and the bar goes to its minimum.
    auto position = [](int offset, int room) {
        return room > 0 ? int(std::lround(100.0 * offset / room)) : ScrollModel::MinPosition;
    };
    {
        // Unblocked, setValue would call applyOffsets and snap the view to the rounded bar
        // position. The model is given the positions by hand afterwards for the same reason.
        const QSignalBlocker h(hBar_), v(vBar_);
        hBar_->setValue(position(offset.x(), room.width()));
        vBar_->setValue(position(offset.y(), room.height()));
    }
    model_.SetPositions(hBar_->value(), vBar_->value());
    showOffset(offset);
}

void O_XScroll::ScrollSteps(int horizontal, int vertical)
{
    hBar_->setValue(hBar_->value() + horizontal * hBar_->singleStep());
    vBar_->setValue(vBar_->value() + vertical * vBar_->singleStep());
}

void O_XScroll::resizeEvent(QResizeEvent* e)
{
    // A bar position stands for a share of the room, so a new view size needs a new offset even
    // with the bars unmoved.
    QWidget::resizeEvent(e);
    applyOffsets();
}

void O_XScroll::applyOffsets()
{
    model_.SetViewSize(plan_->size());
    model_.SetPositions(hBar_->value(), vBar_->value());
    showOffset(QPoint(model_.ScrollX(), model_.ScrollY()));
}

// The plan comes first, since the rulers copy the transform it has just been given.
void O_XScroll::showOffset(QPoint offset)
{
    offset_ = offset;
    plan_->setView(step_, offset);
    rulerH_->setView(plan_->transform());
    rulerV_->setView(plan_->transform());
    emit scrolled();
}
