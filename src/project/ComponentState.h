#pragma once
// A component runs modally on the open project and holds parts of it while
// it runs (the editor the drawing, the trace its table, the estimate editor
// the estimate and the label list); the project gets them back only when
// the component closes. The manager's autosave asks the running component
// for what it holds now through this interface.

#include "project/VEKFile.h"

class ComponentState {
public:
    virtual ~ComponentState() = default;
    // Puts what the component holds now in place of the parts it took from
    // the project. Changes nothing the user sees.
    virtual void HandState(ProjectParts& parts) = 0;
};
