#pragma once
// What each component running on the open project hands the manager's
// autosave (see ComponentState).

#include "drawing/model/DrawingInfo.h"
#include "project/ComponentState.h"

class TF_Draw2;
class TF_Estimate;
class TF_Trace;

// The drawing as the editor has it: its header, object list and image list.
class DrawComponentState : public ComponentState {
public:
    explicit DrawComponentState(TF_Draw2& editor) : editor_(editor) {}
    void HandState(ProjectParts& parts) override;

private:
    TF_Draw2& editor_;
};

// The trace table as it stands (a cell being typed in is left alone).
class TraceComponentState : public ComponentState {
public:
    explicit TraceComponentState(const TF_Trace& trace) : trace_(trace) {}
    void HandState(ProjectParts& parts) override;

private:
    const TF_Trace& trace_;
};

// The estimate as edited and the label list, written into the drawing
// header with the title block the estimate was opened with.
class EstimateComponentState : public ComponentState {
public:
    EstimateComponentState(TF_Estimate& estimate, const DrawingInfo& info) : estimate_(estimate), info_(info) {}
    void HandState(ProjectParts& parts) override;

private:
    TF_Estimate& estimate_;
    DrawingInfo info_;
};
