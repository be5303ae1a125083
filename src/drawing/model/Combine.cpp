/*
 * Holds two objects as one and carries out moving, drawing, saving and freeing over the whole tree
 * below. Nodes() lists the tree with an explicit stack, parents before children, and the other
 * walks mostly build on it: Leaves() filters it, WriteRecord follows it and RecomputeBounds runs
 * it backwards. Each combine's bounds are derived from its two components, so they have to be
 * recomputed after a component moves or paints.
 */
#include "drawing/model/Combine.h"

#include "platform/Bitmap.h"
#include "platform/Stream.h"

#include <algorithm>

OL_Combine::OL_Combine() : OL_DrawItem(true)
{
    KindName = QStringLiteral("Combine");
    Movable = 1;
    Resizable = 0;
}

// Uses the components' bounds as they stand, so a nested combine passed in must already have
// current ones.
OL_Combine::OL_Combine(std::unique_ptr<OL_DrawItem> first, std::unique_ptr<OL_DrawItem> second) : OL_Combine()
{
    first_ = std::move(first);
    second_ = std::move(second);
    BoundsFromComponents();
}

OL_Combine::~OL_Combine()
{
    // Frees nested combines one by one so that a deep tree cannot exhaust
    // the stack through nested destructors.
    std::vector<std::unique_ptr<OL_DrawItem>> pending;
    if (first_)
        pending.push_back(std::move(first_));
    if (second_)
        pending.push_back(std::move(second_));
    // A popped combine hands its components to the list before it dies at the end of the pass, so
    // its own destructor finds both pointers empty and goes no deeper.
    while (!pending.empty()) {
        std::unique_ptr<OL_DrawItem> item = std::move(pending.back());
        pending.pop_back();
        if (item->IsCombine()) {
            auto* c = static_cast<OL_Combine*>(item.get());
            if (c->first_)
                pending.push_back(std::move(c->first_));
            if (c->second_)
                pending.push_back(std::move(c->second_));
        }
    }
}

// Fills first, then second. The bounds are left alone, so they need recomputing once the tree is
// complete. When both places are taken the refused item is destroyed with the parameter.
bool OL_Combine::AttachComponent(std::unique_ptr<OL_DrawItem> item)
{
    if (!first_) {
        first_ = std::move(item);
        return true;
    }
    if (!second_) {
        second_ = std::move(item);
        return true;
    }
    return false;
}

std::pair<std::unique_ptr<OL_DrawItem>, std::unique_ptr<OL_DrawItem>> OL_Combine::Release()
{
    return {std::move(first_), std::move(second_)};
}

// The second component is pushed before the first so that the first is popped first.
// Combine(Combine(a, b), c) gives outer, inner, a, b, c; the saved record and the drawing order
// both rest on this. The pointers are not owned and last only as long as the tree is unchanged.
std::vector<OL_DrawItem*> OL_Combine::Nodes() const
{
    std::vector<OL_DrawItem*> out;
    std::vector<const OL_DrawItem*> stack{this};
    while (!stack.empty()) {
        const OL_DrawItem* node = stack.back();
        stack.pop_back();
        out.push_back(const_cast<OL_DrawItem*>(node));
        if (node->IsCombine()) {
            auto* c = static_cast<const OL_Combine*>(node);
            if (c->second_)
                stack.push_back(c->second_.get());
            if (c->first_)
                stack.push_back(c->first_.get());
        }
    }
    return out;
}

std::vector<OL_DrawItem*> OL_Combine::Leaves() const
{
    std::vector<OL_DrawItem*> out;
    for (OL_DrawItem* node : Nodes())
        if (!node->IsCombine())
            out.push_back(node);
    return out;
}

std::vector<OL_DrawItem*> LeavesOf(OL_DrawItem& item)
{
    if (item.IsCombine())
        return static_cast<OL_Combine&>(item).Leaves();
    return {&item};
}

void OL_Combine::BoundsFromComponents()
{
    // With a component missing the old bounds stay.
    if (!first_ || !second_)
        return;
    // Both edges of each component are compared, so one whose left lies right of its right is
    // still enclosed: 10 to 4 together with 6 to 20 gives 4 to 20.
    BoundsLeft = std::min({first_->BoundsLeft, first_->BoundsRight, second_->BoundsLeft, second_->BoundsRight});
    BoundsRight = std::max({first_->BoundsLeft, first_->BoundsRight, second_->BoundsLeft, second_->BoundsRight});
    BoundsTop = std::min({first_->BoundsTop, first_->BoundsBottom, second_->BoundsTop, second_->BoundsBottom});
    BoundsBottom = std::max({first_->BoundsTop, first_->BoundsBottom, second_->BoundsTop, second_->BoundsBottom});
    KindName = QStringLiteral("Combine");
}

void OL_Combine::RecomputeBounds()
{
    // Children before parents: the reverse of record order.
    std::vector<OL_DrawItem*> nodes = Nodes();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if ((*it)->IsCombine())
            static_cast<OL_Combine*>(*it)->BoundsFromComponents();
}

// The base class's WriteRecord calls SaveToStream, while here it is the other way round. Both must
// stay overridden, or the two would call each other without end.
std::unique_ptr<MemoryStream> OL_Combine::SaveToStream() const
{
    auto s = std::make_unique<MemoryStream>();
    WriteRecord(*s);
    return s;
}

void OL_Combine::WriteRecord(Stream& s) const
{
    for (OL_DrawItem* node : Nodes()) {
        // A combine adds only its common record, as its components follow as nodes of their own.
        // Calling WriteRecord on it would recurse, at once for this object, which is the first
        // node.
        if (node->IsCombine())
            node->WriteCommonRecord(s);
        else
            node->WriteRecord(s);
    }
}

void OL_Combine::MoveBy(Bitmap& bitmap, int dx, int dy)
{
    // The combines' bounds follow their moved components: a component that
    // stops at the end of the coordinates keeps its combine around it.
    for (OL_DrawItem* leaf : Leaves())
        leaf->MoveBy(bitmap, dx, dy);
    RecomputeBounds();
}

void OL_Combine::Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom)
{
    SaveCanvasPen(bitmap);
    // The overlap tests below read the bounds of nested combines, so these must be current before
    // the walk.
    RecomputeBounds();
    std::vector<OL_DrawItem*> stack;
    if (second_)
        stack.push_back(second_.get());
    if (first_)
        stack.push_back(first_.get());
    while (!stack.empty()) {
        OL_DrawItem* node = stack.back();
        stack.pop_back();
        // Skipping a combine skips everything inside it. Visibility and overlap are tested here
        // only for a clipped draw, and this combine's own flag is not looked at: the walk starts
        // with its components.
        if (clipped && (!node->Visible || !node->OverlapsRect(left, top, right, bottom)))
            continue;
        if (node->IsCombine()) {
            auto* c = static_cast<OL_Combine*>(node);
            if (c->second_)
                stack.push_back(c->second_.get());
            if (c->first_)
                stack.push_back(c->first_.get());
            continue;
        }
        node->Draw(bitmap, clipped, left, top, right, bottom);
    }
    // Components set their bounds as they paint (a text grows its box by
    // its margin): the combine holds them as painted, so that hit tests and
    // repaints find all of it and its record reads back as written.
    RecomputeBounds();
    bitmap.canvas().clearClip();
    // Gives back the pen and brush from before the first component; each leaf saves into fields of
    // its own and cannot overwrite them.
    RestoreCanvasPen(bitmap);
}
