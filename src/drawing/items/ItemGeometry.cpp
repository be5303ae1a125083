/*
 * Sets item bounds, passes runs of 32-bit fields through a stream, measures distances and strokes
 * simple lines on behalf of the drawing items. The functions keep no state and work on the item,
 * stream or canvas they are given. The order of a field list is the record layout, so a writer and
 * its reader must name the same fields in the same order.
 */
#include "drawing/items/ItemGeometry.h"

#include "drawing/model/Scale.h"
#include "platform/Real6.h"
#include "platform/Stream.h"

namespace itemgeo {

void BoundsAround(OL_DrawItem& item, std::initializer_list<Point64> points, int64_t margin)
{
    // Starts inside out so that the first point sets all four edges; the list therefore needs at
    // least one point. Points (10, 5) and (3, 9) with margin 2 give 1, 3, 12, 11.
    int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
    for (const Point64& p : points) {
        left = std::min(left, p.x - margin);
        right = std::max(right, p.x + margin);
        top = std::min(top, p.y - margin);
        bottom = std::max(bottom, p.y + margin);
    }
    item.SetBounds(clamp32(left), clamp32(top), clamp32(right), clamp32(bottom));
}

void ShiftBounds(OL_DrawItem& item, int64_t dx, int64_t dy)
{
    item.SetBounds(add(item.BoundsLeft, dx), add(item.BoundsTop, dy), add(item.BoundsRight, dx),
                   add(item.BoundsBottom, dy));
}

void WriteI32s(Stream& s, std::initializer_list<int32_t> values)
{
    for (int32_t v : values)
        s.writeI32(v);
}

void ReadI32s(Stream& s, std::initializer_list<int32_t*> fields)
{
    for (int32_t* f : fields)
        *f = s.readI32();
}

int64_t RoundedDistance(int x1, int y1, int x2, int y2)
{
    return real6::roundToInt(O_Scale::Distance(x1, y1, x2, y2));
}

void ShowInfoText(OL_DrawItem& item, const QString& text)
{
    item.Description = text.left(OL_DrawItem::TextChars);
    if (item.InfoEdit)
        item.InfoEdit->setInfoText(item.Description);
}

void Segment(Canvas& canvas, int x1, int y1, int x2, int y2)
{
    canvas.moveTo(x1, y1);
    canvas.lineTo(x2, y2);
}

void CentreCross(Canvas& canvas, int cx, int cy)
{
    const int width = canvas.pen().width;
    // Only the width is changed, so the cross keeps the colour and mode of the drawing in
    // progress.
    canvas.setPenWidth(1);
    Segment(canvas, add(cx, -5), cy, add(cx, 5), cy);
    Segment(canvas, cx, add(cy, -5), cx, add(cy, 5));
    canvas.setPenWidth(width);
}

} // namespace itemgeo
