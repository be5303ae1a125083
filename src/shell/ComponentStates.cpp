/*
 * Copies the live state of the drawing, trace and estimate components into the ProjectParts the
 * caller passes in.
 */
#include "shell/ComponentStates.h"

#include "editor/ui/TF_Draw2.h"
#include "estimate/ui/TF_Estimate.h"
#include "platform/Stream.h"
#include "project/DrawingHeader.h"
#include "trace/TraceTable.h"
#include "trace/ui/TF_Trace.h"

void DrawComponentState::HandState(ProjectParts& parts)
{
    // The lists go with the header only, as the project keeps them.
    if (std::unique_ptr<MemoryStream> header = editor_.SaveDrawingStream(true))
        parts.drawing = header->bytes();
    // Pointers into the editor, not copies: they hold only as long as its lists do.
    parts.objects = &editor_.Objects();
    parts.images = &editor_.Images();
}

void TraceComponentState::HandState(ProjectParts& parts) { trace_.Table().Store(parts.trace); }

void EstimateComponentState::HandState(ProjectParts& parts)
{
    parts.estimate = estimate_.CurrentEstimateBytes();
    // Updates the header already in parts.drawing, so that must be filled before this call.
    MemoryStream drawing(parts.drawing);
    UpdateDrawingHeader(drawing, info_, estimate_.TakeLabelList());
    parts.drawing = drawing.bytes();
}
