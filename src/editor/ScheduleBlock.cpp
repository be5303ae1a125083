/*
 * Builds a plant schedule as one combined drawing item with a picture, title and count for each
 * line, and keeps the schedules already in a drawing up to date. Build lays out the columns
 * through Builder, which collects loose texts and pictures and then folds them into one item.
 * Stale and Update find the blocks by name, build a fresh one from the current lines and compare
 * texts and picture indexes. Only Update changes the list, replacing the blocks that differ.
 */
#include "editor/ScheduleBlock.h"

#include "drawing/items/Insert.h"
#include "drawing/items/Text.h"
#include "drawing/model/Combine.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/PlantSchedule.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

#include <algorithm>

namespace scheduleblock {

namespace {

// The label list block's look: Arial 9, a bold header row, left column at
// 10 pixels from the block's edge.
constexpr int Left = 10;
constexpr int HeaderTop = 6;
constexpr int FirstLineTop = 30;
// Leaves 6 pixels between the picture squares of neighbouring lines.
constexpr int LineHeight = PictureSide + 6;
constexpr int TitleLeft = Left + PictureSide + 10;  // at the least
constexpr int ColumnGap = 20;
constexpr int MinTitleWidth = 120;

// Takes positions relative to the block and adds origin_ itself, while the bounds of the items it
// makes are in plan coordinates.
class Builder {
public:
    Builder(QPoint origin, O_ImageList* images) : origin_(origin), images_(images) {}

    // The returned reference survives later additions, since a growing items_ moves the pointers
    // and not the texts. Build needs it to read how far the text reaches.
    OL_Alpha& text(int x, int y, const QString& typed, bool bold)
    {
        auto t = std::make_unique<OL_Alpha>();
        Font font;
        font.name = QStringLiteral("Arial");
        font.setSize(9);
        font.style = bold ? FontBold : 0;
        scratch_.canvas().setFont(font);
        scratch_.canvas().setPenColour(colour::Black);
        const int px = origin_.x() + x, py = origin_.y() + y;
        t->StartText(scratch_, nullptr, px, py, px, py, typed);
        t->UpdateText(scratch_, px, py, px, py, true, typed);
        OL_Alpha& made = *t;
        add(std::move(t));
        return made;
    }

    void picture(int imageIndex, int x, int y)
    {
        // Without a list or a usable image the line simply gets no picture; its title and count
        // are still placed.
        const Bitmap* image = images_ ? images_->ImageByIndex(imageIndex) : nullptr;
        if (!image || image->width() <= 0 || image->height() <= 0)
            return;
        // The picture's proportions in the square, centred in it.
        const double fit = double(PictureSide) / std::max(image->width(), image->height());
        // A 400 by 200 image takes the full width of the square and half its height. The lower
        // limit of 1 keeps a very thin image from shrinking to nothing.
        const int w = std::max(1, int(image->width() * fit)), h = std::max(1, int(image->height() * fit));
        const int left = origin_.x() + x + (PictureSide - w) / 2, top = origin_.y() + y + (PictureSide - h) / 2;
        auto insert = std::make_unique<OL_Insert>();
        insert->ImageIndex = imageIndex;
        insert->SetImageList(images_);
        insert->ResizeTo(scratch_, QRect(QPoint(left, top), QSize(w, h)));
        // Named as the block, the sample is no plant even when the block is
        // taken apart.
        insert->ItemName = Name();
        add(std::move(insert));
    }

    std::unique_ptr<OL_DrawItem> combined()
    {
        // Needs at least one item, which the header texts guarantee. The items are nested in the
        // order they were added.
        std::unique_ptr<OL_DrawItem> all = std::move(items_.front());
        for (size_t i = 1; i < items_.size(); ++i)
            all = std::make_unique<OL_Combine>(std::move(all), std::move(items_[i]));
        all->Visible = 1;
        all->GroupNo = 1;
        all->ItemName = Name();
        items_.clear();
        return all;
    }

    Bitmap& scratch() { return scratch_; }

private:
    void add(std::unique_ptr<OL_DrawItem> item)
    {
        item->Visible = 1;
        item->GroupNo = 1;
        items_.push_back(std::move(item));
    }

    QPoint origin_;
    // Borrowed, and may be null.
    O_ImageList* images_;
    // The texts are measured on a canvas of their own; the plan is painted
    // from the list afterwards.
    Bitmap scratch_{8, 8, pixfmt::Bits24};
    std::vector<std::unique_ptr<OL_DrawItem>> items_;
};

} // namespace

QString Name() { return PlantScheduleBlockName; }

std::unique_ptr<OL_DrawItem> Build(const std::vector<Line>& lines, QPoint origin, O_ImageList* images)
{
    Builder b(origin, images);
    // Each column stands clear of the widest text before it: the header
    // "Symbol" may be wider than the pictures, a title than "Plant".
    const int symbolRight = b.text(Left, HeaderTop, QStringLiteral("Symbol"), true).BoundsRight - origin.x();
    // BoundsRight includes the room around the text, so the margin is taken off before the gap is
    // added.
    const int titleLeft = std::max(TitleLeft, symbolRight - OL_Alpha::BoundsMargin + ColumnGap / 2);
    const int titleRight = b.text(titleLeft, HeaderTop, QStringLiteral("Plant"), true).BoundsRight;
    // With titleLeft at 60 and a "Plant" header ending at 90, widest starts at 180 and the counts
    // at 200 unless a longer title pushes them right.
    int widest = std::max(titleRight - origin.x(), titleLeft + MinTitleWidth);
    std::vector<int> tops;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int top = FirstLineTop + LineHeight * int(i);
        tops.push_back(top);
        b.picture(lines[i].imageIndex, Left, top);
        widest = std::max(widest, b.text(titleLeft, top + 6, lines[i].title, false).BoundsRight - origin.x());
    }
    const int countLeft = widest + ColumnGap;
    b.text(countLeft, HeaderTop, QStringLiteral("Count"), true);
    for (size_t i = 0; i < lines.size(); ++i)
        b.text(countLeft, tops[i] + 6, QString::number(lines[i].count), false);
    // The counts had to wait until every title was measured; from here on the builder only lends
    // its scratch bitmap for the move.
    std::unique_ptr<OL_DrawItem> block = b.combined();
    // Its bounds' corner (texts have room around them) is the one asked for,
    // so that a block rebuilt at its corner stays where it is.
    const QPoint shift = origin - block->Bounds().topLeft();
    if (!shift.isNull())
        block->MoveBy(b.scratch(), shift.x(), shift.y());
    return block;
}

// Both tests are needed: the sample pictures carry the same name but are not combined items.
bool IsBlock(const OL_DrawItem& item) { return item.IsCombine() && item.ItemName == Name(); }

std::vector<int> BlocksOf(const OL_DrawItemList& list)
{
    std::vector<int> blocks;
    for (int i = 0; i < list.Count(); ++i)
        if (const OL_DrawItem* item = list.Item(i); item && IsBlock(*item))
            blocks.push_back(i);
    return blocks;
}

QStringList Texts(const OL_DrawItem& block)
{
    QStringList texts;
    for (OL_DrawItem* leaf : LeavesOf(const_cast<OL_DrawItem&>(block)))
        if (auto* t = dynamic_cast<const OL_Alpha*>(leaf))
            texts << t->Text;
    return texts;
}

std::vector<int> Pictures(const OL_DrawItem& block)
{
    std::vector<int> pictures;
    for (OL_DrawItem* leaf : LeavesOf(const_cast<OL_DrawItem&>(block)))
        if (auto* insert = dynamic_cast<const OL_Insert*>(leaf))
            pictures.push_back(insert->ImageIndex);
    return pictures;
}

namespace {

// Position, group, lock and visibility don't count as differences. A line whose image can't be
// found adds no index to the fresh block, so an old block that still has that picture differs.
bool differs(const OL_DrawItem& block, const OL_DrawItem& fresh)
{
    return Texts(fresh) != Texts(block) || Pictures(fresh) != Pictures(block);
}

} // namespace

int Stale(const OL_DrawItemList& list, const std::vector<Line>& lines, O_ImageList* images)
{
    int stale = 0;
    for (int index : BlocksOf(list))
        stale += differs(*list.Item(index), *Build(lines, QPoint(0, 0), images)) ? 1 : 0;
    return stale;
}

int Update(OL_DrawItemList& list, const std::vector<Line>& lines, O_ImageList* images)
{
    int rebuilt = 0;
    // The indexes are collected beforehand and stay valid because each replacement swaps one item
    // for one.
    for (int index : BlocksOf(list)) {
        const OL_DrawItem& old = *list.Item(index);
        std::unique_ptr<OL_DrawItem> fresh = Build(lines, old.Bounds().topLeft(), images);
        if (!differs(old, *fresh))
            continue;
        // Build sets its own group and visibility, so the old block's settings are carried over,
        // and before ReplaceRange takes the old item's place in the list.
        fresh->GroupNo = old.GroupNo;
        fresh->Locked = old.Locked;
        fresh->Visible = old.Visible;
        std::vector<std::unique_ptr<OL_DrawItem>> one;
        one.push_back(std::move(fresh));
        list.ReplaceRange(index, 1, std::move(one));
        ++rebuilt;
    }
    return rebuilt;
}

} // namespace scheduleblock
