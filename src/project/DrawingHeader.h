#pragma once
// The head of a drawing stream, read and rewritten without loading the
// drawing: the title block (drawing information), the label list and the
// scale. The manager uses these to show and store the title fields and to
// hand the label list to the estimate. The layout and its reader belong to
// the drawing stream (drawing/model/DrawingStream.h).

#include "drawing/model/DrawingStream.h"

using DrawingHeader = drawingstream::Header;
using ScaleRecord = drawingstream::ScaleRecord;

// Reads the head of a drawing stream into out. False when the version is not
// accepted or the logo size or label count do not fit the stream (or the
// stream ends early); out then holds the reset drawing information, label
// count 0 and the scale 1 : 100 metric (with the version text as stored).
// The stream position is left after what was read.
bool ReadDrawingHeader(Stream& drawing, DrawingHeader& out);

// Why ReadDrawingHeader refused the head of out, in a few words.
QString DrawingHeaderRefusal(const DrawingHeader& out);

// Rewrites the drawing information and the label list in place; the bytes
// after the label list are kept and the stream ends right after them, so it
// grows or shrinks by 42 bytes per label added or removed. False, with the
// stream unchanged, when the version is not accepted, the stored logo size or
// label count do not fit the stream, or labels.count is outside 0 to 90.
bool UpdateDrawingHeader(Stream& drawing, const DrawingInfo& info, const LabelList& labels);
