// The plant schedule: clip-art symbols on the plan counted by set and item,
// through combinations and hidden groups, leaving out pasted pictures and
// the schedule block's own sample symbols.
#include "drawing/items/Insert.h"
#include "drawing/model/Combine.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/PlantSchedule.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets a fresh plan, object list and image list. Group numbers on objects count from 1,
// while the list's group calls count from 0, so "Front Bed" is GroupNo 2 but index 1.
class PlantScheduleTest : public ::testing::Test {
protected:
    PlantScheduleTest() : plan(400, 300, pixfmt::Bits32)
    {
        // The list already has "Default Group" as number 1, so these two become numbers 2 and 3,
        // in this order. The expected group names depend on it.
        objects.AddGroup({QStringLiteral("Front Bed"), 1, 0});
        objects.AddGroup({QStringLiteral("Back Bed"), 1, 0});
    }

    // Builds a clip-art insert without adding it to the list, so the caller can still mark it or
    // put it inside a combination. Set and item names go in with the work image, and the insert
    // refers to them through the index that the commit returns.
    std::unique_ptr<OL_Insert> symbol(const QString& set, const QString& item, int x, int y, int group = 1)
    {
        images.SetWorkImageFromClipArt(Bitmap(8, 8, pixfmt::Bits32), set, 4, item);
        const int index = images.CommitWorkImage();
        auto insert = std::make_unique<OL_Insert>();
        insert->ImageIndex = index;
        insert->SetImageList(&images);
        insert->PlaceAt(plan, {x, y, x, y});
        insert->GroupNo = group;
        return insert;
    }
    // Objects are appended, so their indices follow the order of the calls. The 12 pixel step
    // keeps the 8 pixel symbols apart in a row, and each group has its own row: group 2 starts at
    // (10, 50).
    void place(const QString& set, const QString& item, int count, int group = 1)
    {
        for (int n = 0; n < count; ++n)
            objects.Add(symbol(set, item, 10 + 12 * n, 10 + 20 * group, group), false);
    }
    // Builds the schedule anew on each call, so a test that changes the list and calls again sees
    // the new state. The lookup knows just two titles and gives a null string for anything else.
    PlantSchedule schedule() const
    {
        return PlantSchedule::FromPlan(objects, images, [](const QString& set, const QString& item) {
            if (set == QLatin1String("Trees") && item == QLatin1String("oak01"))
                return QStringLiteral("English Oak");
            if (set == QLatin1String("Trees") && item == QLatin1String("ash02"))
                return QStringLiteral("Ash");
            return QString();
        });
    }

    Bitmap plan;
    OL_DrawItemList objects;
    O_ImageList images;
};

TEST_F(PlantScheduleTest, CountsEachItemWithItsTitleGroupsAndObjects)
{
    // Oaks are placed on both sides of the ashes: oaks take indices 0 to 3, ashes 4 to 6, and oaks
    // again 7 to 9. One item must therefore gather objects that aren't neighbours, from two
    // groups.
    place("Trees", "oak01", 4, 2);
    place("Trees", "ash02", 3, 1);
    place("Trees", "oak01", 3, 3);

    const PlantSchedule s = schedule();
    ASSERT_EQ(s.Items().size(), 2u);
    // By title: "Ash" before "English Oak".
    const PlantScheduleItem& ash = s.Items()[0];
    const PlantScheduleItem& oak = s.Items()[1];
    EXPECT_EQ(ash.title, "Ash");
    EXPECT_EQ(ash.count, 3);
    EXPECT_EQ(ash.groups, QStringList{"Default Group"});
    EXPECT_EQ(ash.objectIndices, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(oak.setName, "Trees");
    EXPECT_EQ(oak.itemName, "oak01");
    EXPECT_EQ(oak.title, "English Oak");
    EXPECT_EQ(oak.count, 7);
    EXPECT_EQ(oak.hiddenCount, 0);
    EXPECT_EQ(oak.groups, (QStringList{"Front Bed", "Back Bed"}));
    EXPECT_EQ(oak.objectIndices, (std::vector<int>{0, 1, 2, 3, 7, 8, 9}));
    // The picture every symbol of the item shares.
    EXPECT_EQ(oak.imageIndex, static_cast<const OL_Insert*>(objects.Item(0))->ImageIndex);
    EXPECT_NE(ash.imageIndex, oak.imageIndex);
    EXPECT_TRUE(images.IsClipArt(ash.imageIndex));
    EXPECT_EQ(s.CountOf("Trees", "oak01"), 7);
    EXPECT_EQ(s.CountOf("Trees", "ash02"), 3);
    // An item that isn't on the plan counts as 0, so callers needn't check for it first.
    EXPECT_EQ(s.CountOf("Trees", "elm"), 0);
    EXPECT_EQ(s.TotalCount(), 10);
}

TEST_F(PlantScheduleTest, DeletingASymbolAndTakingItBackChangesTheCount)
{
    place("Trees", "oak01", 7);
    place("Trees", "ash02", 3);
    // The oaks lie at 0 to 6 and the ashes at 7 to 9, so index 2 is an oak and only that count
    // drops, from 7 to 6.
    objects.RemoveToUndelete(plan, 2);
    EXPECT_EQ(schedule().CountOf("Trees", "oak01"), 6);
    EXPECT_EQ(schedule().CountOf("Trees", "ash02"), 3);
    objects.Undelete(plan);
    EXPECT_EQ(schedule().CountOf("Trees", "oak01"), 7);
}

TEST_F(PlantScheduleTest, SymbolsInsideCombinationsCountUnderTheCombinationsIndex)
{
    place("Trees", "oak01", 1);
    // ((oak + ash) + oak) as one object at index 1.
    auto inner = std::make_unique<OL_Combine>(symbol("Trees", "oak01", 50, 50), symbol("Trees", "ash02", 70, 50));
    // The inner combination is moved into the outer one, so the list gains a single object however
    // deep the nesting goes.
    auto outer = std::make_unique<OL_Combine>(std::move(inner), symbol("Trees", "oak01", 90, 50));
    // Only the outer object gets group 3; the symbols inside keep number 1. "Back Bed" can thus
    // reach the result only through the outer combination.
    outer->GroupNo = 3;
    objects.Add(std::move(outer), false);

    const PlantSchedule s = schedule();
    const PlantScheduleItem* oak = s.Find("Trees", "oak01");
    ASSERT_NE(oak, nullptr);
    EXPECT_EQ(oak->count, 3);
    // Index 1 holds two oaks but is listed once, so the count of 3 can exceed the number of
    // indices.
    EXPECT_EQ(oak->objectIndices, (std::vector<int>{0, 1}));
    // The combination's group is the one its symbols lie in.
    EXPECT_EQ(oak->groups, (QStringList{"Default Group", "Back Bed"}));
    EXPECT_EQ(s.CountOf("Trees", "ash02"), 1);
    EXPECT_EQ(s.Find("Trees", "ash02")->objectIndices, std::vector<int>{1});
}

TEST_F(PlantScheduleTest, SymbolsInHiddenGroupsAndHiddenSymbolsCountAndAreToldApart)
{
    place("Trees", "oak01", 2, 1);
    place("Trees", "oak01", 3, 2);
    objects.SetGroupVisibility(plan, 1, false);  // "Front Bed"
    // Object 0 is in the visible default group and is hidden by its own flag. With the three of
    // "Front Bed" that makes 4 hidden out of 5, leaving object 1 as the visible one.
    objects.Item(0)->Visible = 0;

    const PlantSchedule s = schedule();
    const PlantScheduleItem* oak = s.Find("Trees", "oak01");
    ASSERT_NE(oak, nullptr);
    EXPECT_EQ(oak->count, 5);
    EXPECT_EQ(oak->hiddenCount, 4);
    EXPECT_EQ(oak->groups, (QStringList{"Default Group", "Front Bed"}));

    // A hidden group whose objects were saved shown still counts as hidden.
    objects.Group(1).Visible = 0;
    // With each object's own flag set back to shown, just the group flag can hide anything: the
    // three symbols in "Front Bed", and no longer object 0.
    for (int i = 0; i < objects.Count(); ++i)
        objects.Item(i)->Visible = 1;
    EXPECT_EQ(schedule().Find("Trees", "oak01")->hiddenCount, 3);
}

TEST_F(PlantScheduleTest, PastedPicturesAndTheScheduleBlocksSymbolsDoNotCount)
{
    place("Trees", "oak01", 2);
    // A picture loaded from a file: an insert that is no clip-art.
    images.SetWorkImage(Bitmap(6, 6, pixfmt::Bits32), 4);
    auto pasted = std::make_unique<OL_Insert>();
    pasted->ImageIndex = images.CommitWorkImage();
    pasted->SetImageList(&images);
    objects.Add(std::move(pasted), false);
    // An insert pointing past the image list.
    auto broken = std::make_unique<OL_Insert>();
    broken->ImageIndex = 99;
    // The list now holds oaks at 0 and 1, the pasted picture at 2 and this insert at 3. The sample
    // and the block follow at 4 and 5, which the checks by index below rely on.
    objects.Add(std::move(broken), false);
    // The legend's sample symbol, on its own and inside a combined block.
    auto sample = symbol("Trees", "oak01", 200, 200);
    sample->ItemName = PlantScheduleBlockName;
    objects.Add(std::move(sample), false);
    auto block = std::make_unique<OL_Combine>(symbol("Trees", "oak01", 200, 220), symbol("Trees", "ash02", 220, 220));
    // The mark is on the combination alone, and its two symbols carry none. Leaving them out means
    // testing the mark before going into the parts.
    block->ItemName = PlantScheduleBlockName;
    objects.Add(std::move(block), false);

    const PlantSchedule s = schedule();
    // The ash exists only inside the block, so it must not even appear as an item with a count of
    // 0.
    ASSERT_EQ(s.Items().size(), 1u);
    EXPECT_EQ(s.Items()[0].count, 2);
    EXPECT_EQ(s.TotalCount(), 2);

    // One object at a time, as the schedule window asks of a chosen symbol.
    QString set, item;
    EXPECT_TRUE(ClipArtOfObject(*objects.Item(1), images, set, item));
    EXPECT_EQ(set, "Trees");
    EXPECT_EQ(item, "oak01");
    EXPECT_FALSE(ClipArtOfObject(*objects.Item(2), images, set, item));
    EXPECT_FALSE(ClipArtOfObject(*objects.Item(3), images, set, item));
    EXPECT_FALSE(ClipArtOfObject(*objects.Item(5), images, set, item));  // a combination
}

TEST_F(PlantScheduleTest, ItemsMissingFromTheCatalogueAreTitledByTheirName)
{
    place("PCA", "Rose", 2);
    place("Shrubs", "box", 1);
    // No title lookup is passed here, so both titles fall back to the item name.
    const PlantSchedule s = PlantSchedule::FromPlan(objects, images);
    ASSERT_EQ(s.Items().size(), 2u);
    // "box" comes before "Rose" although a capital R has the lower character code, so the order
    // ignores case. It isn't by set either, as "PCA" would then come first.
    EXPECT_EQ(s.Items()[0].title, "box");
    EXPECT_EQ(s.Items()[1].title, "Rose");
    EXPECT_EQ(s.Items()[1].setName, "PCA");
    EXPECT_EQ(s.Items()[1].count, 2);
}

} // namespace
