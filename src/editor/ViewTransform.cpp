#include "editor/ViewTransform.h"

#include <algorithm>
#include <cmath>

namespace {
// Powers of two are exact in a double, so these roundings are exact too.
double scale(int step) { return std::ldexp(1.0, step); }
int floorInt(double v) { return int(std::floor(v)); }
int ceilInt(double v) { return int(std::ceil(v)); }
} // namespace

double ViewTransform::Zoom() const { return scale(step_); }

void ViewTransform::SetStep(int step) { step_ = std::clamp(step, MinStep, MaxStep); }

QPointF ViewTransform::ToPlanF(QPointF view) const
{
    const double z = Zoom();
    return QPointF((view.x() + offset_.x()) / z, (view.y() + offset_.y()) / z);
}

QPoint ViewTransform::ToPlan(QPointF view) const
{
    // The whole screen pixel under the point: zoomed out, a fraction of it
    // would otherwise pick a plan pixel the screen does not show apart.
    const QPointF p = ToPlanF(QPointF(std::floor(view.x()), std::floor(view.y())));
    return QPoint(floorInt(p.x()), floorInt(p.y()));
}

QPoint ViewTransform::ToView(QPoint plan) const
{
    const double z = Zoom();
    return QPoint(floorInt(plan.x() * z) - offset_.x(), floorInt(plan.y() * z) - offset_.y());
}

QRect ViewTransform::PlanRectToView(const QRect& plan) const
{
    if (plan.isEmpty())
        return QRect();
    const double z = Zoom();
    const QPoint tl(floorInt(plan.left() * z) - offset_.x(), floorInt(plan.top() * z) - offset_.y());
    const QPoint end(ceilInt((plan.right() + 1) * z) - offset_.x(), ceilInt((plan.bottom() + 1) * z) - offset_.y());
    return QRect(tl, end - QPoint(1, 1));
}

QRect ViewTransform::ViewRectToPlan(const QRect& view) const
{
    if (view.isEmpty())
        return QRect();
    const double z = Zoom();
    const QPoint tl = ToPlan(view.topLeft());
    // The last plan pixel that the screen pixel right/bottom shows.
    const QPoint end(ceilInt((view.right() + 1 + offset_.x()) / z), ceilInt((view.bottom() + 1 + offset_.y()) / z));
    return QRect(tl, end - QPoint(1, 1));
}

QSize ViewTransform::ScaledSize(QSize plan) const
{
    const double z = Zoom();
    return QSize(ceilInt(plan.width() * z), ceilInt(plan.height() * z));
}

QPoint ViewTransform::OffsetKeeping(QPointF viewPoint, int newStep) const
{
    const QPointF plan = ToPlanF(viewPoint);
    const double z = scale(std::clamp(newStep, MinStep, MaxStep));
    return QPoint(int(std::lround(plan.x() * z - viewPoint.x())), int(std::lround(plan.y() * z - viewPoint.y())));
}

int ViewTransform::FitStep(QSize plan, QSize view)
{
    if (plan.isEmpty() || view.isEmpty())
        return 0;
    for (int step = MaxStep; step > MinStep; --step) {
        const double z = scale(step);
        if (ceilInt(plan.width() * z) <= view.width() && ceilInt(plan.height() * z) <= view.height())
            return step;
    }
    return MinStep;
}
