// Drawings that refer to clip-art show the real pictures once the catalogue
// reader is installed, and the blank placeholder for what is missing.
#include "ClipArtFixtures.h"
#include "ScriptedUi.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "drawing/items/Insert.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DrawingData.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/Scale.h"
#include "platform/Stream.h"
#include "settings/DrawSetup.h"

#include <gtest/gtest.h>

namespace {

// A 200 x 100 drawing with three clip-art inserts: Oak from the set "Trees"
// at (20, 20), the personal picture "Rose" at (100, 20) and "Gone" from the
// set "Trees" (not in it) at (150, 60), each at its own size.
QByteArray drawingWithClipArt(const QString& home)
{
    CurrentDrawingScope drawing;
    O_Scale scale(96);
    OL_DrawItemList objects;
    O_ImageList images;
    Bitmap plan;
    OL_DrawingData data;
    data.SetParts(&objects, &images, &plan, &scale);
    data.Prepare(home, false);
    plan.setSize(200, 100);
    const int bytes = plan.bytesPerPixel();

    // Only the references are stored: the picture the insert has while the
    // drawing is made does not matter.
    auto insert = [&](const QString& set, const QString& ref, int x, int y) {
        images.SetWorkImageFromClipArt(Bitmap(8, 8), set, bytes, ref);
        const int index = images.CommitWorkImage();
        auto item = std::make_unique<OL_Insert>();
        item->ImageIndex = index;
        item->SetImage(images.ImageByIndex(index));
        item->PlaceAt(plan, {x, y, x, y});
        objects.Add(std::move(item), false);
    };
    insert("Trees", "Oak", 20, 20);
    insert("PCA", "Rose", 100, 20);
    insert("Trees", "Gone", 150, 60);
    auto stream = data.WriteStream(false);
    return stream->bytes();
}

TEST(ClipArtRender, ADrawingShowsTheRealPicturesOfItsReferences)
{
    TestHome home;
    ScriptedUi ui;
    ScopedClipArtCatalogue catalogue;
    ScopedDrawSetup setup(DrawSetup::defaults(home.path()));
    writeTrees(home.path() + "Clips/");
    ASSERT_TRUE(QDir().mkpath(home.path() + "Pca/"));
    ASSERT_TRUE(writeFile(home.path() + "Pca/Rose.bmp", pictureBytes(10, 6, 0x0000FF)));

    MemoryStream stream(drawingWithClipArt(home.path()));
    CurrentDrawingScope drawing;
    Bitmap plan;
    DrawingLists lists;
    DrawingReadOptions options;
    const DrawingResult r = RenderDrawingStream(stream, plan, &lists, true, nullptr, home.path(), options);
    ASSERT_TRUE(r) << r.OneLine().toStdString();
    ASSERT_EQ(plan.width(), 200);

    // Oak (20 x 12, green in its middle 10 x 6) at its own size from (20, 20).
    EXPECT_EQ(plan.pixel(30, 26), 0x00FF00u);
    EXPECT_EQ(plan.pixel(21, 21), colour::White);
    // Rose (10 x 6, red in its middle) from (100, 20).
    EXPECT_EQ(plan.pixel(105, 23), 0x0000FFu);
    // "Gone" is the blank placeholder: nothing shows.
    for (int y = 60; y < 72; ++y)
        for (int x = 150; x < 162; ++x)
            ASSERT_EQ(plan.pixel(x, y), colour::White) << x << "," << y;

    // The list keeps the references and the pictures it read.
    ASSERT_TRUE(lists.Exist());
    EXPECT_EQ(lists.images->ClipArtCount(), 3);
    EXPECT_EQ(lists.images->ImageByIndex(0)->width(), 20);
    EXPECT_EQ(lists.images->ImageByIndex(1)->width(), 10);
    EXPECT_EQ(lists.images->ImageByIndex(2)->width(), 10);  // the 10 x 10 placeholder
}

TEST(ClipArtRender, WithoutTheCatalogueEveryReferenceIsThePlaceholder)
{
    TestHome home;
    ScriptedUi ui;
    ScopedDrawSetup setup(DrawSetup::defaults(home.path()));
    writeTrees(home.path() + "Clips/");
    MemoryStream stream(drawingWithClipArt(home.path()));
    CurrentDrawingScope drawing;
    Bitmap plan;
    const DrawingResult r = RenderDrawingStream(stream, plan, nullptr, true, nullptr, home.path(), {});
    ASSERT_TRUE(r) << r.OneLine().toStdString();
    EXPECT_EQ(plan.pixel(30, 26), colour::White);
}

} // namespace
