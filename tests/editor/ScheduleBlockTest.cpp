// The plant schedule block: its texts and pictures, rebuilt in place when
// the plan's counts change, and known again after the drawing was saved.
#include "EditorTestSupport.h"

#include "drawing/items/Insert.h"
#include "drawing/items/Shapes.h"
#include "drawing/items/Text.h"
#include "drawing/model/Combine.h"
#include "drawing/model/ImageList.h"
#include "editor/ScheduleBlock.h"
#include "platform/Stream.h"

#include <gtest/gtest.h>

#include <map>

using namespace editortest;

namespace {

// A clip-art picture of the image list, as the browser leaves it.
int clipArt(O_ImageList& images, const QString& item, int w, int h)
{
    Bitmap picture(w, h, pixfmt::Bits24);
    picture.canvas().setBrushColour(0x00FF00);
    picture.canvas().fillRect(QRect(0, 0, w, h));
    // The picture becomes the list's work image first and gets its place in the list with the
    // commit, whose index is returned; the schedule lines name their pictures by that index.
    images.SetWorkImageFromClipArt(picture, QStringLiteral("Trees"), 3, item);
    return images.CommitWorkImage();
}

// Members are initialised in the order they stand here: images has to come first because the next
// two fill it through clipArt, and lines last because it copies their indexes. Google Test makes a
// new fixture for each test, so a test may change lines freely.
struct ScheduleBlock : ::testing::Test {
    O_ImageList images;
    int oak = clipArt(images, QStringLiteral("oak"), 40, 40);
    int birch = clipArt(images, QStringLiteral("birch"), 20, 40);
    std::vector<scheduleblock::Line> lines{{oak, QStringLiteral("English Oak"), 7},
                                           {birch, QStringLiteral("Silver Birch"), 3}};
};

TEST_F(ScheduleBlock, ALineShowsItsPictureTitleAndCountUnderTheHeader)
{
    auto block = scheduleblock::Build(lines, QPoint(100, 50), &images);
    ASSERT_TRUE(block->IsCombine());
    EXPECT_TRUE(scheduleblock::IsBlock(*block));
    EXPECT_EQ(block->Bounds().topLeft(), QPoint(100, 50));
    // Texts come column by column, not row by row: the header words Symbol and Plant, the titles,
    // then Count and the counts. With two lines the first count is therefore at index 5, which the
    // tests below rely on.
    EXPECT_EQ(scheduleblock::Texts(*block),
              QStringList({"Symbol", "Plant", "English Oak", "Silver Birch", "Count", "7", "3"}));
    EXPECT_EQ(scheduleblock::Pictures(*block), (std::vector<int>{oak, birch}));

    // Each picture keeps its proportions in its square, beside its title.
    std::vector<OL_Insert*> pictures;
    // Looking texts up by their wording works because the seven texts of this block all differ;
    // two plants with the same count would share one entry.
    std::map<QString, OL_Alpha*> texts;
    for (OL_DrawItem* leaf : LeavesOf(*block)) {
        if (auto* p = dynamic_cast<OL_Insert*>(leaf))
            pictures.push_back(p);
        if (auto* t = dynamic_cast<OL_Alpha*>(leaf))
            texts[t->Text] = t;
    }
    OL_Alpha* oakTitle = texts["English Oak"];
    // The columns stand clear of each other: the header's words, and the
    // longest title before the counts.
    auto clear = [](const OL_Alpha* left, const OL_Alpha* right) {
        // A text's bounds stand a margin outside its words on either side, so the margin is taken
        // off both before comparing. The boxes may overlap a little while the words themselves do
        // not touch.
        return left->BoundsRight - OL_Alpha::BoundsMargin < right->BoundsLeft + OL_Alpha::BoundsMargin;
    };
    EXPECT_TRUE(clear(texts["Symbol"], texts["Plant"]));
    EXPECT_TRUE(clear(texts["Plant"], texts["Count"]));
    EXPECT_TRUE(clear(texts["Silver Birch"], texts["3"]));
    EXPECT_EQ(texts["Plant"]->BoundsLeft, oakTitle->BoundsLeft);
    EXPECT_EQ(texts["Count"]->BoundsLeft, texts["7"]->BoundsLeft);
    ASSERT_EQ(pictures.size(), 2u);
    ASSERT_NE(oakTitle, nullptr);
    const QRect oakBox(QPoint(pictures[0]->DestLeft, pictures[0]->DestTop),
                       QPoint(pictures[0]->DestRight, pictures[0]->DestBottom));
    const QRect birchBox(QPoint(pictures[1]->DestLeft, pictures[1]->DestTop),
                         QPoint(pictures[1]->DestRight, pictures[1]->DestBottom));
    EXPECT_EQ(pictures[0]->OwnSize, 0);
    // The oak is 40 x 40, so it fills the square in both directions; one pixel is left for
    // rounding.
    EXPECT_NEAR(oakBox.width(), scheduleblock::PictureSide, 1);
    EXPECT_NEAR(oakBox.height(), scheduleblock::PictureSide, 1);
    // The birch is 20 x 40: its height is twice its width. The tolerance is 2 because doubling the
    // width also doubles a rounding error of one pixel.
    EXPECT_NEAR(birchBox.width() * 2, birchBox.height(), 2);
    EXPECT_LT(birchBox.top(), birchBox.bottom());
    EXPECT_GT(birchBox.top(), oakBox.bottom() - 2);
    EXPECT_LT(oakBox.right(), oakTitle->BoundsLeft + OL_Alpha::BoundsMargin + 1);
    // This and the next check together mean that the vertical ranges of title and picture overlap,
    // so both stand in one row.
    EXPECT_LT(oakTitle->BoundsTop, oakBox.bottom());
    EXPECT_GT(oakTitle->BoundsBottom, oakBox.top());
}

TEST_F(ScheduleBlock, NoSymbolsLeavesTheHeaderAlone)
{
    auto block = scheduleblock::Build({}, QPoint(0, 0), &images);
    EXPECT_EQ(scheduleblock::Texts(*block), QStringList({"Symbol", "Plant", "Count"}));
    EXPECT_TRUE(scheduleblock::Pictures(*block).empty());
}

TEST_F(ScheduleBlock, UpdateRebuildsOnlyBlocksThatDifferInTheirPlaceGroupAndLock)
{
    OL_DrawItemList list;
    list.Add(scheduleblock::Build(lines, QPoint(300, 200), &images), false);
    // Group and lock are not part of what Build is given, so Update has to carry them over from
    // the old block to the new one.
    list.Item(0)->GroupNo = 3;
    list.Item(0)->Locked = 1;
    // A combination named otherwise, and a single object named as a block,
    // are not blocks.
    auto other = scheduleblock::Build(lines, QPoint(0, 0), &images);
    other->ItemName = "Legend";
    list.Add(std::move(other), false);
    auto single = std::make_unique<OL_Rectangle>();
    // Has the right name but is no combination, while the object before it is a combination with
    // another name. BlocksOf must ask for both.
    single->ItemName = scheduleblock::Name();
    list.Add(std::move(single), false);
    EXPECT_EQ(scheduleblock::BlocksOf(list), std::vector<int>{0});

    EXPECT_EQ(scheduleblock::Stale(list, lines, &images), 0);
    EXPECT_EQ(scheduleblock::Update(list, lines, &images), 0);

    std::vector<scheduleblock::Line> changed{{oak, QStringLiteral("English Oak"), 6},
                                             {birch, QStringLiteral("Silver Birch"), 3}};
    EXPECT_EQ(scheduleblock::Stale(list, changed, &images), 1);
    EXPECT_EQ(scheduleblock::Update(list, changed, &images), 1);
    EXPECT_EQ(scheduleblock::Stale(list, changed, &images), 0);
    // Taken only after Update, since a rebuild may put another object at index 0.
    const OL_DrawItem& block = *list.Item(0);
    EXPECT_EQ(scheduleblock::Texts(block),
              QStringList({"Symbol", "Plant", "English Oak", "Silver Birch", "Count", "6", "3"}));
    EXPECT_EQ(block.Bounds().topLeft(), QPoint(300, 200));
    EXPECT_EQ(block.GroupNo, 3);
    EXPECT_EQ(block.Locked, 1);
    EXPECT_EQ(scheduleblock::Texts(*list.Item(1)).at(5), "7");

    // A plant gone from the plan leaves the block.
    EXPECT_EQ(scheduleblock::Update(list, {changed[1]}, &images), 1);
    // With one line left, Count moves up to index 3, and the oak's title, count and picture are
    // all gone.
    EXPECT_EQ(scheduleblock::Texts(*list.Item(0)), QStringList({"Symbol", "Plant", "Silver Birch", "Count", "3"}));
    EXPECT_EQ(scheduleblock::Pictures(*list.Item(0)), std::vector<int>{birch});
}

TEST_F(ScheduleBlock, ASavedBlockIsKnownAgainAndUpdated)
{
    OL_DrawItemList list;
    list.Add(scheduleblock::Build(lines, QPoint(40, 40), &images), false);
    const QByteArray objects = list.WriteStream()->bytes();
    const QByteArray pictures = images.WriteStream()->bytes();

    // The images are read before the objects, whose ReadStream is handed the list they refer to.
    O_ImageList readImages;
    MemoryStream imageStream(pictures);
    readImages.ReadStream(imageStream);
    OL_DrawItemList read;
    MemoryStream objectStream(objects);
    read.ReadStream(objectStream, &readImages);
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(scheduleblock::BlocksOf(read), std::vector<int>{0});
    EXPECT_EQ(scheduleblock::Texts(*read.Item(0)), scheduleblock::Texts(*list.Item(0)));
    // Saved as it was made: nothing to rebuild, and the stream is the same.
    EXPECT_EQ(scheduleblock::Update(read, lines, &readImages), 0);
    EXPECT_EQ(read.WriteStream()->bytes(), objects);

    lines[0].count = 8;
    EXPECT_EQ(scheduleblock::Update(read, lines, &readImages), 1);
    EXPECT_EQ(scheduleblock::Texts(*read.Item(0)).at(5), "8");
    EXPECT_EQ(read.Item(0)->Bounds().topLeft(), QPoint(40, 40));
}

} // namespace
