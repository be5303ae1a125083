// The starter library a new data home gets.
#include "ClipArtFixtures.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "clipart/StarterClipArt.h"
#include "settings/DataHomeSetup.h"
#include "settings/DrawSetup.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A symbol of a useful size with something drawn in its middle; a round
// one leaves its corners white, so the plan shows through.
void expectSymbol(const Bitmap& b, bool round)
{
    // A symbol must be at least 16 pixels each way, and its middle pixel must differ from white,
    // so a blank bitmap fails even when its size is right.
    EXPECT_GE(b.width(), 16);
    EXPECT_GE(b.height(), 16);
    EXPECT_NE(middleOf(b), colour::White);
    if (round) {
        // Two opposite corners, bottom left and top right, stand for all four: a filled square
        // symbol would colour them.
        EXPECT_EQ(b.pixel(0, b.height() - 1), colour::White);
        EXPECT_EQ(b.pixel(b.width() - 1, 0), colour::White);
    }
}

TEST(StarterClipArt, ANewDataHomeGetsTheStarterSetAndItReadsBackWhole)
{
    TestHome home;
    // The starter set has to come before EnsureDataHome. Once the data home exists the same call
    // writes nothing, as the next test shows, and the library would be empty here.
    EXPECT_EQ(EnsureStarterClipArt(home.path()), QString());
    ASSERT_TRUE(EnsureDataHome());

    O_ClipArtFile library;
    const DrawSetup setup = DrawSetup::defaults(home.path());
    library.SetDirectories(setup.clipArtPrimary, setup.clipArtSecondary, setup.personalClipArt);
    EXPECT_EQ(library.ListSets(), QStringList{StarterSetName});
    // An empty string from CheckSet, as from EnsureStarterClipArt, means no complaint.
    EXPECT_EQ(library.CheckSet(StarterSetName), QString());

    const ClipArtRead<TCategory> cats = library.ReadCategories(StarterSetName);
    ASSERT_TRUE(cats);
    EXPECT_EQ(O_ClipArtFile::CategoryNames(cats.records), (QStringList{"Trees", "Shrubs", "Furniture", "Paving"}));
    // Counts the items over all categories, to be held against the library's own reference count
    // further down.
    int items = 0;
    for (const TCategory& c : cats.records) {
        const ClipArtRead<TItem> read = library.ReadItems(StarterSetName, c);
        ASSERT_TRUE(read);
        for (const TItem& item : read.records) {
            SCOPED_TRACE(item.ItemTitle.toStdString());
            ++items;
            const bool round = c.CategoryName == "Trees" || c.CategoryName == "Shrubs";
            expectSymbol(*library.LoadItemPicture(StarterSetName, item), round);
            // Found by its reference name as a drawing would ask for it.
            const auto byName = library.LoadPicture(StarterSetName, item.RefName);
            EXPECT_EQ(byName->width(), library.LoadItemPicture(StarterSetName, item)->width());
        }
    }
    // Equal counts mean that each reference belongs to an item reached through a category, with
    // none left over and none missing.
    EXPECT_EQ(items, library.RefCount(StarterSetName));
    // Trees in three sizes, the larger drawn larger.
    EXPECT_GT(library.LoadPicture(StarterSetName, "TreeDeciduousLarge")->width(),
              library.LoadPicture(StarterSetName, "TreeDeciduousMedium")->width());
    EXPECT_GT(library.LoadPicture(StarterSetName, "TreeDeciduousMedium")->width(),
              library.LoadPicture(StarterSetName, "TreeDeciduousSmall")->width());
}

TEST(StarterClipArt, AnExistingDataHomeIsLeftAsItIs)
{
    TestHome home;
    // Reversed order: the data home is made first, so the call that follows succeeds but must not
    // add a set to it.
    ASSERT_TRUE(EnsureDataHome());
    EXPECT_EQ(EnsureStarterClipArt(home.path()), QString());
    EXPECT_FALSE(QFile::exists(home.path() + "Clips/" + StarterSetName + ".cat"));

    // Nor does a removed starter set come back.
    TestHome second;
    EXPECT_EQ(EnsureStarterClipArt(second.path()), QString());
    ASSERT_TRUE(EnsureDataHome());
    // The set is removed by deleting its .cat file. The later call must report success and still
    // leave that file absent, so a user's deletion lasts.
    ASSERT_TRUE(QFile::remove(second.path() + "Clips/" + StarterSetName + ".cat"));
    EXPECT_EQ(EnsureStarterClipArt(second.path()), QString());
    EXPECT_FALSE(QFile::exists(second.path() + "Clips/" + StarterSetName + ".cat"));
}

TEST(StarterClipArt, TheSameSymbolsAreDrawnEveryTime)
{
    const std::vector<ClipArtSetCategory> a = StarterClipArtCategories();
    const std::vector<ClipArtSetCategory> b = StarterClipArtCategories();
    // The sizes are asserted, not just expected, because the loops index both vectors with the
    // counts of the first.
    ASSERT_EQ(a.size(), b.size());
    for (size_t c = 0; c < a.size(); ++c) {
        ASSERT_EQ(a[c].items.size(), b[c].items.size());
        for (size_t i = 0; i < a[c].items.size(); ++i)
            EXPECT_EQ(a[c].items[i].picture, b[c].items[i].picture) << a[c].items[i].title.toStdString();
    }
}

} // namespace
