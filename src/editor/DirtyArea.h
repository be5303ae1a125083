#pragma once
// What an editor step changed on the plan: the box around it all, which the
// step reports as before, and the same pixels more closely as a region (a
// rubber band's old and new outline rather than the box around both), so
// the window repaints and converts only those. The region always covers
// every changed pixel; when it grows too fragmented it falls back to the box.

#include <QRect>
#include <QRegion>

class OL_DrawItem;

class DirtyArea {
public:
    void clear()
    {
        bounds_ = QRect();
        parts_ = QRegion();
    }
    // A changed rectangle.
    DirtyArea& operator|=(const QRect& r);
    // A changed region lying inside bounds already added (or added with it).
    void addParts(const QRegion& parts, const QRect& bounds);

    QRect bounds() const { return bounds_; }
    QRegion parts() const { return parts_; }

private:
    QRect bounds_;
    QRegion parts_;
};

// The plan pixels a rubber band of this object can cover, margin pixels
// around its outline: strips along a line, the four sides of a rectangle,
// the ring of an ellipse or circle and the circle's centre cross. Empty for
// any other object, or a filled one, whose box is all there is to say.
QRegion RubberBandOutline(const OL_DrawItem& item, int margin);
