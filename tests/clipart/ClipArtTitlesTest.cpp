// The catalogue's titles of the items drawings refer to, as the plant
// schedule shows them.
#include "ClipArtFixtures.h"

#include "clipart/ClipArtTitles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ClipArtTitlesTest, ItemsAreTitledFromTheirSetAndPersonalPicturesByName)
{
    QTemporaryDir root;
    Library lib(root.path() + "/");
    writeTrees(lib.secondary);
    writeShrubs(lib.primary);
    ClipArtTitles titles(lib.file);
    EXPECT_EQ(titles.Title("Trees", "Oak"), "Oak tree");
    EXPECT_EQ(titles.Title("Trees", "Yew"), "Yew tree");
    EXPECT_EQ(titles.Title("Shrubs", "Box"), "Box");
    EXPECT_EQ(titles.Title("PCA", "Rose"), "Rose");
    // Not in the library: no title, so the schedule shows the item name.
    EXPECT_EQ(titles.Title("Trees", "Elm"), QString());
    EXPECT_EQ(titles.Title("Flowers", "Tulip"), QString());
    EXPECT_EQ(titles.Title("../Trees", "Oak"), QString());
    // Through the schedule's lookup.
    EXPECT_EQ(titles.Lookup()("Trees", "Pine"), "Pine tree");
}

TEST(ClipArtTitlesTest, ADamagedSetGivesNoTitlesAndNoFailure)
{
    QTemporaryDir root;
    Library lib(root.path() + "/");
    writeTrees(lib.primary);
    // The item file cut short inside the first record.
    QFile itm(lib.primary + "Trees.itm");
    ASSERT_TRUE(itm.resize(100));
    ClipArtTitles titles(lib.file);
    EXPECT_EQ(titles.Title("Trees", "Oak"), QString());
}

} // namespace
