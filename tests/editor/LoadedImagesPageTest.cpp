#include "editor/LoadedImagesPage.h"

#include "drawing/model/ImageList.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An image list from a pattern: 'E' an external (embedded) image, 'C' a
// clip-art image, in image index order.
void fillList(O_ImageList& images, const char* pattern)
{
    int n = 0;
    for (const char* p = pattern; *p; ++p, ++n) {
        Bitmap b(3 + n, 4, pixfmt::Bits16);
        if (*p == 'C')
            images.SetWorkImageFromClipArt(b, "Trees", 2, QStringLiteral("Item %1").arg(n));
        else
            images.SetWorkImage(b, 2);
        ASSERT_EQ(images.CommitWorkImage(), n) << pattern;
    }
}

std::vector<int> shown(const LoadedImagesPage& page)
{
    std::vector<int> out;
    for (int k = 0; k < LoadedImagesPage::PictureCount; ++k)
        if (page.ImageAt(k) >= 0)
            out.push_back(page.ImageAt(k));
    return out;
}

TEST(LoadedImagesPage, PagesThroughTheImagesOfTheKindsShown)
{
    // Steps: '>' right arrow, '<' left arrow, 'c' and 'e' toggle "Display
    // Clip-Art" and "Display External Images".
    struct Case {
        const char* images;
        const char* steps;
        std::vector<int> page;
    };
    const Case cases[] = {
        {"EEEEEEE", "", {0, 1, 2, 3, 4}},
        {"EEEEEEE", ">", {4, 5, 6}},           // the fifth picture is shown again first
        {"EEEEEEE", ">>", {4, 5, 6}},          // no fifth picture: the page stays
        {"EEEEEEE", "><", {0, 1, 2, 3, 4}},
        {"EEEEEEEEEEEE", ">>", {8, 9, 10, 11}},
        {"EEEEEEEEEEEE", ">><", {4, 5, 6, 7, 8}},
        {"EEE", "<", {0, 1, 2}},               // bound at 0
        {"EEEEEEEEE", "><<", {0, 1, 2, 3, 4}}, // 4 - 4, then bound at 0
        {"CECECEC", "c", {1, 3, 5}},           // clip-art hidden: only the external images
        {"CECECEC", "e", {0, 2, 4, 6}},
        {"CCCCCEE", "c", {5, 6}},
        {"CCEEEEEEE", "c>", {6, 7, 8}},
        {"CCEEEEEEE", "c><", {2, 3, 4, 5, 6}},
        {"CCEEEEEEE", "ce", {}},
        {"EEEEEEE", ">c", {0, 1, 2, 3, 4}},    // a check box change starts over
        {"", "", {}},
        {"", "<>", {}},
    };
    for (const Case& c : cases) {
        O_ImageList images;
        fillList(images, c.images);
        LoadedImagesPage page(images);
        for (const char* s = c.steps; *s; ++s) {
            switch (*s) {
            case '>': page.Next(); break;
            case '<': page.Previous(); break;
            case 'c': page.SetShowClipArt(!page.ShowClipArt()); break;
            case 'e': page.SetShowExternal(!page.ShowExternal()); break;
            }
        }
        EXPECT_EQ(shown(page), c.page) << c.images << " after \"" << c.steps << "\"";
        EXPECT_EQ(page.ShownCount(), int(c.page.size()));
    }
}

TEST(LoadedImagesPage, EmptyPicturesAreAtTheEndAndOutsideThePageIsEmpty)
{
    O_ImageList images;
    fillList(images, "EEC");
    LoadedImagesPage page(images);
    page.SetShowClipArt(false);
    EXPECT_EQ(page.ImageAt(0), 0);
    EXPECT_EQ(page.ImageAt(1), 1);
    for (int k : {2, 3, 4, -1, 5})
        EXPECT_EQ(page.ImageAt(k), -1) << k;
    EXPECT_FALSE(page.CanGoNext());
}

} // namespace
