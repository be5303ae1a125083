#pragma once
// The Zoom tool's magnifier: a square of the plan around a point shown
// enlarged in a 300 x 300 picture, in which single plan pixels are set. The
// square is marked on the plan by a dotted frame drawn by inversion, so that
// drawing it again leaves the plan exactly as it was.

#include "platform/Bitmap.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class ViewTransform;

class OL_Zoom;

class ZoomSession {
public:
    static constexpr int PictureSize = 300;
    // The positions of the window's up-down, each naming a square size.
    static constexpr int FirstPosition = 1;
    static constexpr int LastPosition = 15;
    static constexpr int StartPosition = 10;
    // How far the marker frame lies outside the square.
    static constexpr int MarkerMargin = 5;

    // Plan pixels across the square for a position (clamped to 1..15).
    static int SquareForPosition(int position);
    // Picture pixels per plan pixel: 300 div square.
    static int FactorFor(int square);
    // The square of side `square` around (x, y): left = x - square div 2,
    // right = left + square (inclusive here, as the edits may reach it).
    static QRect SquareAround(int x, int y, int square);

    // Shows the square around (x, y) on the plan (the marker is drawn).
    ZoomSession(Bitmap& plan, int x, int y, int position = StartPosition);
    ZoomSession(const ZoomSession&) = delete;
    ZoomSession& operator=(const ZoomSession&) = delete;

    // Takes the marker off the plan; returns the plan rectangle it touched.
    QRect Close();
    // The plan was repainted from the object list: the marker is gone already.
    void Forget() { marker_ = QRect(); }

    // The same zoom around another point, or with another square; each
    // returns the plan rectangle the marker touched.
    QRect MoveTo(int x, int y);
    QRect SetPosition(int position);

    int Position() const { return position_; }
    int Square() const { return square_; }
    int Factor() const { return FactorFor(square_); }
    QPoint Centre() const { return centre_; }
    QRect SquareRect() const { return SquareAround(centre_.x(), centre_.y(), square_); }
    // The frame drawn on the plan now; empty when none.
    QRect Marker() const { return marker_; }
    const Bitmap& Picture() const { return picture_; }

    // The plan pixel under picture point (a, b); none outside the picture or
    // outside the plan.
    std::optional<QPoint> PlanPixelAt(int a, int b) const;
    // Sets the plan pixel under (a, b) to the colour, records it in the zoom
    // object and shows its block in the picture. Returns the plan pixel, or
    // none when (a, b) is outside the picture or its pixel off the plan.
    std::optional<QPoint> SetPixel(OL_Zoom& zoom, int a, int b, Colour colour);

private:
    // Takes the old marker off, takes the picture and draws the new marker.
    QRect show();
    void takePicture();
    QRect toggleMarker(const QRect& frame);

    Bitmap& plan_;
    Bitmap picture_;
    QPoint centre_;
    int position_ = StartPosition;
    int square_ = 0;
    QRect marker_;
};

// Where the zoom window goes: the corner of the plan's scroller away from
// the plan point. scroller is the scroller's frame (in the coordinates the
// window is placed in), rulers the thickness of its left and top ruler
// strips, scroll its offsets (ScrollX, ScrollY), window the window's size.
QPoint ZoomWindowPlace(const QRect& scroller, QSize rulers, QPoint scroll, QPoint planPoint, QSize window);
// The same for a view at any zoom: how far the point lies from the view's
// corner is measured on the screen, through the view's mapping (the middle
// of the point's cell), as the window covers screen pixels, not plan pixels.
QPoint ZoomWindowPlace(const QRect& scroller, QSize rulers, const ViewTransform& view, QPoint planPoint,
                       QSize window);
