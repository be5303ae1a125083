#pragma once
// OL_Combine: two drawing objects held as one. Combined objects nest to any
// depth (each combine of the editor adds a level), so every operation on them
// walks the tree with an explicit stack instead of recursing.

#include "drawing/model/DrawItem.h"

#include <functional>
#include <memory>
#include <vector>

class OL_Combine : public OL_DrawItem {
public:
    // Combines the two objects: bounds around both, kind "Combine", movable,
    // not resizable. The group is the caller's to set.
    OL_Combine(std::unique_ptr<OL_DrawItem> first, std::unique_ptr<OL_DrawItem> second);
    // An empty combine for reading; its components are attached by the reader.
    OL_Combine();
    ~OL_Combine() override;

    QString ClassName() const override { return QStringLiteral("OL_Combine"); }
    // The common record followed by both components' complete records.
    std::unique_ptr<MemoryStream> SaveToStream() const override;
    void WriteRecord(Stream& s) const override;
    void MoveBy(Bitmap& bitmap, int dx, int dy) override;
    void Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom) override;

    OL_DrawItem* First() const { return first_.get(); }
    OL_DrawItem* Second() const { return second_.get(); }
    // Attaches the next missing component; false when both are there.
    bool AttachComponent(std::unique_ptr<OL_DrawItem> item);
    bool Complete() const { return first_ && second_; }
    // Takes both components out; the combine is empty afterwards.
    std::pair<std::unique_ptr<OL_DrawItem>, std::unique_ptr<OL_DrawItem>> Release();

    // Bounds of this combine and every nested one from their components.
    void RecomputeBounds();
    // Bounds around both components (the components' bounds as they are).
    void BoundsFromComponents();

    // The objects inside, combines excluded, in drawing order.
    std::vector<OL_DrawItem*> Leaves() const;
    // Every object of the tree (this one first), in record order.
    std::vector<OL_DrawItem*> Nodes() const;

private:
    std::unique_ptr<OL_DrawItem> first_;
    std::unique_ptr<OL_DrawItem> second_;
};

// The objects of an object, combines expanded: itself when it is not a combine.
std::vector<OL_DrawItem*> LeavesOf(OL_DrawItem& item);
