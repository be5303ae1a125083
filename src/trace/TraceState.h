#pragma once
// The trace component's model: the mouse state machine that turns presses,
// moves and releases on the plan into a traced outline (or a line with
// "Linear"), the rubber band drawn in exclusive-or, and the calculation that
// measures the outline into the table. It works on a copy of the plan and
// reports, for every step, the plan pixels the step changed; the window
// turns its own events into these calls, shows the results and repaints only
// what a step reports.
//
// Mouse: a left press starts the outline; the left button held draws it
// freehand, a release leaves a rubber band that the next left press fixes as
// a vertex; a right press closes the outline (or measures the line), and a
// left press inside it measures the area.

#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "platform/Ui.h"
#include "trace/TraceCalc.h"
#include "trace/TraceTable.h"

#include <QPoint>
#include <QRegion>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

enum class TraceButton : uint8_t { Left, Right, Middle };

// What a step did.
struct TraceStep {
    // Every pixel of the displayed plan that the step changed lies inside.
    QRegion Dirty;
    // A new outline began: the last results are no longer shown.
    bool ResultsCleared = false;
    // A calculation was added to the table, with the perimeter (or the
    // line's length) and, for an area, the area as the result boxes show
    // them.
    bool Measured = false;
    TraceCell Perimeter;
    std::optional<TraceCell> Area;
    // The step was refused or could not be finished: the program's message
    // for the user, with its icon; empty when there is nothing to say.
    QString Message;
    MsgIcon Icon = MsgIcon::Warning;
};

class TraceState {
public:
    static constexpr int kRestoreMargin = 5;

    TraceState();
    TraceState(const TraceState&) = delete;
    TraceState& operator=(const TraceState&) = delete;

    // Keeps a copy of the plan, shows it fresh and fills the table from the
    // block.
    void Open(const Bitmap& plan, const TraceBlock& block);
    // "Clear": a fresh copy of the plan, no outline in progress. The table
    // is kept.
    TraceStep ResetImage();

    // "Linear": a right press measures the open line at once, for its length.
    void SetLinear(bool linear) { linear_ = linear; }
    bool Linear() const { return linear_; }

    // The mouse over the plan, in plan coordinates; points are kept on the
    // plan.
    TraceStep MousePress(TraceButton button, QPoint at);
    TraceStep MouseMove(QPoint at);
    TraceStep MouseRelease(TraceButton button, QPoint at);
    // Whether a press of the button runs a calculation (the window shows the
    // hourglass and keeps the plan disabled meanwhile).
    bool PressMeasures(TraceButton button) const;

    const O_Scale& Scale() const { return scale_; }
    O_Scale& Scale() { return scale_; }
    const TraceTable& Table() const { return table_; }
    TraceTable& Table() { return table_; }
    const O_Calc& Calc() const { return calc_; }
    // The plan as handed in, and as shown, with the outline and the marks.
    const Bitmap& Plan() const { return plan_; }
    const Bitmap& DisplayBitmap() const { return display_; }
    // The traced points, in order.
    const std::vector<QPoint>& Points() const { return points_; }

    bool Tracing() const { return tracing_; }
    bool Closed() const { return closed_; }
    bool RubberShown() const { return rubberShown_; }
    bool LeftDown() const { return leftDown_; }
    bool RightDown() const { return rightDown_; }

private:
    QPoint onPlan(QPoint at) const;
    void appendPoint(QPoint p);
    void drawLine(QPoint from, QPoint to, bool exclusiveOr, TraceStep& step);
    void startOutline(QPoint p, TraceStep& step);
    void fixVertex(QPoint p, TraceStep& step);
    void finishOutline(QPoint p, TraceStep& step);
    void pressInside(QPoint p, TraceStep& step);
    // Builds the work bitmap from the points; false (and the message in the
    // step) when it cannot be built.
    bool buildWorkBitmap(TraceStep& step);
    void calculate(QPoint p, bool withArea, TraceStep& step);
    bool refuseWhenFull(TraceStep& step) const;

    Bitmap plan_;
    Bitmap display_;
    std::unique_ptr<Bitmap> work_;
    O_Calc calc_;
    O_Scale scale_;
    TraceTable table_;

    bool linear_ = false;
    bool tracing_ = false;
    bool closed_ = false;
    bool rubberShown_ = false;
    bool leftDown_ = false;
    bool rightDown_ = false;
    QPoint start_;
    QPoint last_;
    QPoint rubber_;
    std::vector<QPoint> points_;
};
