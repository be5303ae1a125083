#pragma once
// Pictures and text put on the drawing without a background: a source
// picture scaled (nearest neighbour) into a rectangle of the drawing, its
// white pixels left out so that the drawing shows through them. Inserted
// images and finished text both paint this way.

#include <QRect>
#include <cstdint>

class Bitmap;

// The rectangle a picture is drawn into, edges inclusive: the right column
// and the bottom row are painted too.
struct DestEdges {
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;
};

// The clip the caller gives, or none (clipped false).
struct PaintClip {
    bool clipped = false;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Paints the source into the rectangle: with ownSize the rectangle's right
// and bottom follow from the source's size. A source at most one pixel wide
// or high, or a rectangle of no width or height, paints nothing. A source in
// another pixel format is converted first. Only pixels of the destination
// bitmap are written.
void StretchTransparent(const Bitmap& source, Bitmap& dest, DestEdges rect, const PaintClip& clip, bool ownSize);

// The same for a source that is only a window of a larger picture: the
// window holds the full picture's pixels from (originX, originY) on, and
// fullWidth x fullHeight is the full picture's size (text boxes larger than
// the drawing paint only their visible part this way).
void StretchTransparentPart(const Bitmap& window, int originX, int originY, int64_t fullWidth, int64_t fullHeight,
                            Bitmap& dest, DestEdges rect, const PaintClip& clip, bool ownSize);

// The area StretchTransparent paints (edges inclusive), cut to the
// destination bitmap; empty when nothing is painted.
QRect StretchArea(int64_t sourceWidth, int64_t sourceHeight, const Bitmap& dest, DestEdges rect,
                  const PaintClip& clip, bool ownSize);
