#include "drawing/model/DrawItemList.h"

#include "drawing/items/ItemGeometry.h"
#include "drawing/model/Combine.h"
#include "platform/Bitmap.h"
#include "platform/Ui.h"

#include <algorithm>

namespace {

// The old device's rectangle in white: pen and brush white, covering
// left..right-1, top..bottom-1 (the pen frame included).
void whiteFill(Bitmap& bitmap, int left, int top, int right, int bottom)
{
    Canvas& c = bitmap.canvas();
    const Pen pen = c.pen();
    const Brush brush = c.brush();
    const CopyMode copy = c.copyMode();
    Pen white;
    white.colour = colour::White;
    white.width = 1;
    c.setPen(white);
    c.setBrush(Brush{colour::White, uint8_t(BrushStyle::Solid)});
    c.setCopyMode(CopyMode::SrcCopy);
    c.rectangle(left, top, right, bottom);
    c.setPen(pen);
    c.setBrush(brush);
    c.setCopyMode(copy);
}

} // namespace

void OL_DrawItemList::RenderUpTo(Bitmap& bitmap, int count, bool clipped, int left, int top, int right,
                                 int bottom)
{
    if (clipped)
        whiteFill(bitmap, left - 1, top - 1, right + 1, bottom + 1);
    const int n = std::min(count, Count());
    for (int i = 0; i < n; ++i) {
        OL_DrawItem& item = *items_[size_t(i)];
        if (!item.Visible)
            continue;
        if (clipped) {
            if (item.OverlapsRect(left, top, right, bottom))
                item.Draw(bitmap, true, left, top, right, bottom);
        } else {
            item.Draw(bitmap, false, left, top, right, bottom);
        }
    }
    if (plan_)
        plan_->Repaint();
}

void OL_DrawItemList::RenderAll(Bitmap& bitmap)
{
    whiteFill(bitmap, -1, -1, bitmap.width() + 1, bitmap.height() + 1);
    RenderUpTo(bitmap, Count(), false, 0, 0, bitmap.width(), bitmap.height());
}

void OL_DrawItemList::Repaint(Bitmap& bitmap, const QRect& r)
{
    // Only the plan shows: a damaged file's object far outside it, up to the
    // ends of the coordinates, is repainted where it meets the plan, and the
    // painting's sums stay within range.
    const auto within = [](int v, int size) { return std::clamp(v, -2, size + 2); };
    RenderUpTo(bitmap, Count(), true, within(r.left(), bitmap.width()), within(r.top(), bitmap.height()),
               within(r.right(), bitmap.width()), within(r.bottom(), bitmap.height()));
}

std::vector<OL_DrawItem*> OL_DrawItemList::Dependents() const
{
    std::vector<OL_DrawItem*> out;
    for (const auto& top : items_)
        for (OL_DrawItem* item : LeavesOf(*top))
            if (item->DependsOn() != Dependence::None)
                out.push_back(item);
    return out;
}

namespace {

// The rectangle and one pixel round it. A damaged file may place an object at
// the very end of the coordinates: there it stays instead of overflowing.
QRect grownByOne(const QRect& r)
{
    return QRect(QPoint(itemgeo::add(r.left(), -1), itemgeo::add(r.top(), -1)),
                 QPoint(itemgeo::add(r.right(), 1), itemgeo::add(r.bottom(), 1)));
}

} // namespace

void OL_DrawItemList::RefreshDependents(Bitmap& bitmap)
{
    BusyCursor busy;
    const std::vector<OL_DrawItem*> dependents = Dependents();
    std::vector<QRect> oldBounds;
    oldBounds.reserve(dependents.size());
    for (OL_DrawItem* item : dependents)
        oldBounds.push_back(item->Bounds());
    for (size_t i = 0; i < dependents.size(); ++i) {
        OL_DrawItem* item = dependents[i];
        if (item->UpdateFromDrawingData(bitmap) && item->Visible) {
            item->Visible = 0;
            item->HiddenForRefresh = 1;
            Repaint(bitmap, grownByOne(oldBounds[i]));
        }
    }
    // A combine holds its refreshed components even where it is not
    // painted (hidden, or off the repainted area).
    for (const auto& top : items_)
        if (top->IsCombine())
            static_cast<OL_Combine&>(*top).RecomputeBounds();
    for (OL_DrawItem* item : dependents) {
        if (!item->HiddenForRefresh)
            continue;
        item->Visible = 1;
        item->HiddenForRefresh = 0;
        Repaint(bitmap, grownByOne(item->Bounds()));
    }
    if (plan_)
        plan_->Repaint();
}
