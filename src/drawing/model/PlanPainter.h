#pragma once
// The plan painted onto any paint device (printer, PDF, SVG, a large image)
// from the object list, in list order, at the device's own resolution: the
// painter's transform maps plan pixels to the device. Each object paints
// itself through its Paint entry; alongside, the plan is drawn as on the
// screen into a work bitmap, which the objects that exist only as pixels
// (pattern fills, sprays, blends, zoom edits, erasers) need to see what lies
// under them. Those objects go out as lossless images of exactly the pixels
// they changed. Objects painted as vectors are drawn on the work bitmap only
// once a later object needs the pixels.

#include "platform/CanvasRecorder.h"

#include <QByteArray>
#include <QPolygonF>
#include <QRect>
#include <QTransform>

#include <vector>

class Bitmap;
class CanvasRecorder;
class OL_DrawItem;
class OL_DrawItemList;
class QPainter;

// A writer with forms of its own for figures that a painter knows only as
// curves (arcs, Bézier curves): it is asked first, and what it takes is not
// painted.
class NativeFigures {
public:
    virtual ~NativeFigures() = default;
    // True when the figure was written in its own form.
    virtual bool Figure(const CanvasRecorder::Figure& figure) = 0;
    // A Bézier curve over the control points (plan coordinates) drawn with
    // the pen; true when it was written.
    virtual bool Bezier(const QPolygonF& controls, const QPen& pen) = 0;
    // Pixel-only objects as images of the plan's pixels one for one (not
    // enlarged for a document's viewers).
    virtual bool ImagesAtPlanPixels() const { return false; }
};

class PlanPaint {
public:
    // The painter's transform maps plan pixels to the device; work is the
    // plan's rendering so far (the plan's size and format; white, or made
    // white before its pixels are first needed when white is false).
    PlanPaint(QPainter& painter, Bitmap& work, bool white = true);

    QPainter& painter() { return painter_; }
    Bitmap& work() { return work_; }
    // The writer's own forms, when it has them; none for a plain painter.
    NativeFigures* native() const { return native_; }
    void setNative(NativeFigures* native) { native_ = native; }

    // The object drawn on the work bitmap as on the plan; what it changed
    // goes to the painter as an image of those pixels.
    void PaintPixels(OL_DrawItem& item);
    // The object drawn on the work bitmap while its canvas figures are
    // taken down; they go to the painter as vectors, or, when one of them
    // exists only as pixels, the changed pixels as an image.
    void PaintFigures(OL_DrawItem& item);
    // The object drawn on the work bitmap only (it paints itself on the
    // painter).
    void DrawOnWork(OL_DrawItem& item);
    // As DrawOnWork, for an object whose drawing on the plan changes nothing
    // in it that its painting uses: it is drawn on the work bitmap only when
    // a later object needs the pixels.
    void LeaveOnWork(OL_DrawItem& item);
    // Draws the objects left for the work bitmap, so that it is the plan's
    // rendering of everything painted so far.
    void CatchUp();

    // The number of objects that went out as pixels (for the tests of the
    // vector path).
    int PixelObjects() const { return pixelObjects_; }

private:
    QRect changedArea(const OL_DrawItem& item) const;
    QByteArray snapshot(const QRect& area) const;
    void paintChange(const QRect& area, const QByteArray& before);

    QPainter& painter_;
    Bitmap& work_;
    int pixelObjects_ = 0;
    // Painted, but not yet drawn on the work bitmap; in list order.
    std::vector<OL_DrawItem*> pending_;
    bool white_;
    NativeFigures* native_ = nullptr;
};

// Paints the visible objects of the list (combined objects component by
// component) onto the painter, whose transform maps plan pixels to the
// device; planWidth x planHeight in the plan's pixel format is the plan.
// Returns the number of objects that went out as pixels.
int PaintPlan(QPainter& painter, OL_DrawItemList& list, int planWidth, int planHeight, int formatCode);
