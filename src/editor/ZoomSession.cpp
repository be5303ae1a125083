/*
 * Magnifies a square of the plan bitmap into a fixed-size picture and sets single pixels in both.
 * Opening a session, moving it or changing its square all end in show(), which takes the old frame
 * off, copies the pixels and only then inverts a new frame into the plan. marker_ remembers that
 * frame, because inverting the same rectangle again is what erases it. PlanPixelAt() runs the
 * copy's mapping backwards, and SetPixel() builds on it.
 */
#include "editor/ZoomSession.h"

#include "drawing/items/Dots.h"
#include "drawing/items/RasterSupport.h"
#include "editor/ViewTransform.h"
#include "platform/Canvas.h"
#include "platform/RawPixels.h"

#include <algorithm>
#include <array>

namespace {

// Sides run from large to small, so a higher position magnifies more: position 1 gives 150 at
// factor 2, position 10 gives 12 at factor 25. 13 is the one side that does not divide 300.
constexpr std::array<int, ZoomSession::LastPosition> kSquares = {150, 100, 75, 50, 30, 25, 20, 15,
                                                                 13,  12,  10, 6,  5,  4,  2};

// What the picture shows where the square reaches beyond the plan.
constexpr Colour OffPlanColour = 0xC0C0C0;

} // namespace

int ZoomSession::SquareForPosition(int position)
{
    return kSquares[size_t(std::clamp(position, FirstPosition, LastPosition) - FirstPosition)];
}

int ZoomSession::FactorFor(int square) { return PictureSize / std::max(square, 1); }

QRect ZoomSession::SquareAround(int x, int y, int square)
{
    const int left = x - square / 2, top = y - square / 2;
    // A QRect built from two corners includes both, so it is square + 1 across: x = 100 with
    // square 12 gives 94 to 106.
    return QRect(QPoint(left, top), QPoint(left + square, top + square));
}

// picture_ takes the plan's pixel format so that raw values pass between the two unconverted.
// position_ must stay declared before square_, which is computed from it.
ZoomSession::ZoomSession(Bitmap& plan, int x, int y, int position)
    : plan_(plan), picture_(PictureSize, PictureSize, plan.pixelFormat()), centre_(x, y),
      position_(std::clamp(position, FirstPosition, LastPosition)), square_(SquareForPosition(position_))
{
    show();
}

QRect ZoomSession::Close()
{
    QRect touched;
    if (!marker_.isEmpty())
        touched = toggleMarker(marker_);
    marker_ = QRect();
    return touched;
}

QRect ZoomSession::MoveTo(int x, int y)
{
    centre_ = QPoint(x, y);
    return show();
}

QRect ZoomSession::SetPosition(int position)
{
    position_ = std::clamp(position, FirstPosition, LastPosition);
    square_ = SquareForPosition(position_);
    return show();
}

QRect ZoomSession::show()
{
    // The old frame goes first, so the picture never shows it.
    QRect touched = Close();
    takePicture();
    const QRect square = SquareRect();
    // For a square of 94 to 106 the frame runs from 89 to 110, clear of the pixels SetPixel() can
    // change.
    const QRect frame(QPoint(square.left() - MarkerMargin, square.top() - MarkerMargin),
                      QPoint(square.right() + MarkerMargin - 1, square.bottom() + MarkerMargin - 1));
    touched |= toggleMarker(frame);
    marker_ = frame;
    return touched;
}

QRect ZoomSession::toggleMarker(const QRect& frame)
{
    if (plan_.isEmpty())
        return QRect();
    plan_.canvas().drawFocusRect(frame);
    return frame.intersected(QRect(0, 0, plan_.width(), plan_.height()));
}

void ZoomSession::takePicture()
{
    const QRect square = SquareRect();
    const int factor = Factor(), bytes = plan_.bytesPerPixel();
    const uint32_t offPlan = rasterpix::RawOf(picture_, OffPlanColour);
    plan_.endPaint();  // the rows are read directly
    // Each plan pixel becomes a block of factor x factor picture pixels: the
    // picture shows exactly the pixel an edit at that point sets.
    for (int b = 0; b < PictureSize; ++b) {
        // At factor 25, picture rows 0 to 24 all show plan row top. At side 13 the factor is 23,
        // and row 299 reaches top + 13, the inclusive bottom edge.
        const int y = square.top() + b / factor;
        const uchar* planRow = y >= 0 && y < plan_.height() ? plan_.constScanLine(y) : nullptr;
        uchar* row = picture_.scanLine(b);
        for (int a = 0; a < PictureSize; ++a) {
            const int x = square.left() + a / factor;
            const bool on = planRow && x >= 0 && x < plan_.width();
            rawpixel::write(row, a, bytes, on ? rawpixel::read(planRow, x, bytes) : offPlan);
        }
    }
}

std::optional<QPoint> ZoomSession::PlanPixelAt(int a, int b) const
{
    if (a < 0 || b < 0 || a >= PictureSize || b >= PictureSize)
        return std::nullopt;
    const int factor = Factor();
    const QRect square = SquareRect();
    const QPoint p(a / factor + square.left(), b / factor + square.top());
    if (p.x() < 0 || p.y() < 0 || p.x() >= plan_.width() || p.y() >= plan_.height())
        return std::nullopt;
    return p;
}

std::optional<QPoint> ZoomSession::SetPixel(OL_Zoom& zoom, int a, int b, Colour colour)
{
    const std::optional<QPoint> p = PlanPixelAt(a, b);
    if (!p)
        return std::nullopt;
    const uint32_t raw = rasterpix::RawOf(plan_, colour);
    const int bytes = plan_.bytesPerPixel();
    rawpixel::write(plan_.scanLine(p->y()), p->x(), bytes, raw);
    zoom.AddZoomPixel(plan_, p->x(), p->y(), colour, SquareRect());
    const int factor = Factor();
    // Rounds down to the block's corner: a = 130 at factor 25 gives 125, so columns 125 to 149 are
    // filled. The loops stop at the picture's edge because at factor 23 the last block starts at
    // 299.
    const int left = factor * (a / factor), top = factor * (b / factor);
    for (int y = top; y < std::min(top + factor, PictureSize); ++y) {
        uchar* row = picture_.scanLine(y);
        for (int x = left; x < std::min(left + factor, PictureSize); ++x)
            rawpixel::write(row, x, bytes, raw);
    }
    return p;
}

// A window 320 wide goes left when the point is at 500 with scroll 100, as 320 < 400; at 400 it
// goes right, as 320 is not below 300.
QPoint ZoomWindowPlace(const QRect& scroller, QSize rulers, QPoint scroll, QPoint planPoint, QSize window)
{
    // The window sits in the corner away from the point, so it never covers
    // the square being edited.
    const int left = window.width() < planPoint.x() - scroll.x() ? scroller.left() + rulers.width()
                                                                  : scroller.left() + scroller.width() - window.width();
    const int top = window.height() < planPoint.y() - scroll.y()
                        ? scroller.top() + rulers.height()
                        : scroller.top() + scroller.height() - window.height();
    return QPoint(left, top);
}

QPoint ZoomWindowPlace(const QRect& scroller, QSize rulers, const ViewTransform& view, QPoint planPoint,
                       QSize window)
{
    // PlanRectToView() has already taken the offset off, so the scroll passed on is zero.
    const QPoint onScreen = view.PlanRectToView(QRect(planPoint, QSize(1, 1))).center();
    return ZoomWindowPlace(scroller, rulers, QPoint(0, 0), onScreen, window);
}
