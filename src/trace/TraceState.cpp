#include "trace/TraceState.h"

#include "platform/Canvas.h"

#include <algorithm>

namespace {

const QString kFullText = QStringLiteral(
    "The table already holds 90 calculations, as many as a project keeps. "
    "Delete a calculation before measuring another one.");
const QString kTooLargeText = QStringLiteral("The outline is too large to measure.");

} // namespace

TraceState::TraceState()
{
    calc_.Scale = &scale_;
    calc_.DisplayBitmap = &display_;
}

void TraceState::Open(const Bitmap& plan, const TraceBlock& block)
{
    plan_ = plan;
    ResetImage();
    table_.Open(block);
}

TraceStep TraceState::ResetImage()
{
    TraceStep step;
    display_ = plan_;
    step.Dirty = QRect(0, 0, display_.width(), display_.height());
    step.ResultsCleared = true;
    calc_.DisplayBitmap = &display_;
    calc_.PenColour = O_Calc::kRed;
    calc_.Scale = &scale_;
    calc_.EmptyBox(display_.width(), display_.height());
    tracing_ = false;
    closed_ = false;
    rubberShown_ = false;
    return step;
}

QPoint TraceState::onPlan(QPoint at) const
{
    return QPoint(std::clamp(at.x(), 0, std::max(display_.width() - 1, 0)),
                  std::clamp(at.y(), 0, std::max(display_.height() - 1, 0)));
}

void TraceState::appendPoint(QPoint p)
{
    calc_.ExtendBox(p.x(), p.y());
    points_.push_back(p);
}

void TraceState::drawLine(QPoint from, QPoint to, bool exclusiveOr, TraceStep& step)
{
    Canvas& c = display_.canvas();
    Pen pen;
    pen.colour = calc_.PenColour;
    pen.setMode(exclusiveOr ? PenMode::Xor : PenMode::Copy);
    c.setPen(pen);
    c.setBrush(Brush{colour::White, uint8_t(BrushStyle::Solid)});
    c.moveTo(from.x(), from.y());
    c.lineTo(to.x(), to.y());
    display_.endPaint();
    step.Dirty += QRect(from, to).normalized().adjusted(-1, -1, 1, 1).intersected(
        QRect(0, 0, display_.width(), display_.height()));
}

// --- mouse ------------------------------------------------------------------

bool TraceState::PressMeasures(TraceButton button) const
{
    if (button == TraceButton::Left)
        return closed_;
    return button == TraceButton::Right && tracing_ && linear_;
}

TraceStep TraceState::MousePress(TraceButton button, QPoint at)
{
    TraceStep step;
    const QPoint p = onPlan(at);
    if (button == TraceButton::Left) {
        leftDown_ = true;
        if (closed_)
            pressInside(p, step);
        else if (!tracing_)
            startOutline(p, step);
        else if (rubberShown_)
            fixVertex(p, step);
    } else if (button == TraceButton::Right) {
        rightDown_ = true;
        if (tracing_)
            finishOutline(p, step);
    }
    return step;
}

TraceStep TraceState::MouseMove(QPoint at)
{
    TraceStep step;
    const QPoint p = onPlan(at);
    if (!tracing_)
        return step;
    if (leftDown_) {
        // The outline follows the mouse.
        rubberShown_ = false;
        drawLine(p, last_, false, step);
        appendPoint(p);
        last_ = p;
    } else if (rubberShown_) {
        drawLine(rubber_, last_, true, step);
        rubber_ = p;
        drawLine(rubber_, last_, true, step);
    }
    return step;
}

TraceStep TraceState::MouseRelease(TraceButton button, QPoint at)
{
    TraceStep step;
    if (button == TraceButton::Left)
        leftDown_ = false;
    else if (button == TraceButton::Right)
        rightDown_ = false;
    if (!leftDown_ && tracing_ && !rubberShown_) {
        rubber_ = onPlan(at);
        drawLine(rubber_, last_, true, step);
        rubberShown_ = true;
    }
    return step;
}

bool TraceState::refuseWhenFull(TraceStep& step) const
{
    if (!table_.IsFull())
        return false;
    step.Message = kFullText;
    step.Icon = MsgIcon::Warning;
    return true;
}

void TraceState::startOutline(QPoint p, TraceStep& step)
{
    if (refuseWhenFull(step)) {
        leftDown_ = false;
        return;
    }
    // Take the previous outline off the picture: its box lies on the plan at
    // the offset of its calculation.
    if (calc_.MinX <= calc_.MaxX && calc_.MinY <= calc_.MaxY) {
        const QRect box = QRect(QPoint(calc_.MinX + calc_.OffsetX, calc_.MinY + calc_.OffsetY),
                                QPoint(calc_.MaxX + calc_.OffsetX, calc_.MaxY + calc_.OffsetY))
                              .adjusted(-kRestoreMargin, -kRestoreMargin, kRestoreMargin, kRestoreMargin)
                              .intersected(QRect(0, 0, display_.width(), display_.height()));
        if (!box.isEmpty()) {
            Canvas& c = display_.canvas();
            c.setCopyMode(CopyMode::SrcCopy);
            c.copyRect(box, plan_, box);
            display_.endPaint();
            step.Dirty += box;
        }
    }
    calc_.DisplayBitmap = &display_;
    calc_.EmptyBox(display_.width(), display_.height());
    calc_.OffsetX = 0;
    calc_.OffsetY = 0;
    calc_.UseOffset = false;
    points_.clear();
    step.ResultsCleared = true;
    tracing_ = true;
    calc_.StartX = p.x();
    calc_.StartY = p.y();
    start_ = last_ = rubber_ = p;
    appendPoint(p);
    rubberShown_ = false;
}

void TraceState::fixVertex(QPoint p, TraceStep& step)
{
    drawLine(rubber_, last_, true, step);
    drawLine(p, last_, false, step);
    appendPoint(p);
    last_ = p;
    rubberShown_ = false;
}

void TraceState::finishOutline(QPoint p, TraceStep& step)
{
    QPoint end = p;
    if (rubberShown_) {
        drawLine(rubber_, last_, true, step);
        end = last_;
    }
    tracing_ = false;
    rubberShown_ = false;
    if (!linear_) {
        drawLine(start_, end, false, step);
        appendPoint(end);
        closed_ = true;
        return;
    }
    // A line is measured at once, for its length.
    if (buildWorkBitmap(step))
        calculate(p, false, step);
    closed_ = false;
}

void TraceState::pressInside(QPoint p, TraceStep& step)
{
    if (!points_.empty() && points_.back() != points_.front())
        appendPoint(points_.front());
    if (!buildWorkBitmap(step)) {
        closed_ = false;
        return;
    }
    // A press outside the outline does nothing; the user may press again.
    if (calc_.IsInside(p.x() - calc_.MinX, p.y() - calc_.MinY))
        calculate(p, true, step);
}

bool TraceState::buildWorkBitmap(TraceStep& step)
{
    calc_.WorkBitmap = nullptr;
    work_ = calc_.BuildWorkBitmap(points_, display_.pixelFormat());
    if (!work_) {
        step.Message = kTooLargeText;
        step.Icon = MsgIcon::Error;
        return false;
    }
    calc_.WorkBitmap = work_.get();
    return true;
}

void TraceState::calculate(QPoint p, bool withArea, TraceStep& step)
{
    closed_ = false;
    if (refuseWhenFull(step))
        return;
    const int units = scale_.units() == O_Scale::Imperial ? 1 : 0;
    calc_.Scale = &scale_;
    calc_.Calculate(p.x(), p.y(), withArea);
    // The walk marks the outline on the display, inside the work bitmap's
    // place on the plan.
    step.Dirty += QRect(calc_.OffsetX, calc_.OffsetY, work_->width(), work_->height())
                      .intersected(QRect(0, 0, display_.width(), display_.height()));

    table_.AddCalculation(calc_.Perimeter, withArea ? std::optional<long double>(calc_.Area) : std::nullopt,
                          units);
    step.Measured = true;
    step.Perimeter = LengthCell(calc_.Perimeter, units);
    if (withArea)
        step.Area = AreaCell(calc_.Area, units);
}
