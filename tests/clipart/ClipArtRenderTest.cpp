// Drawings that refer to clip-art show the real pictures once the catalogue
// reader is installed, and the blank placeholder for what is missing.
#include "ClipArtDrawing.h"
#include "ClipArtFixtures.h"
#include "ScriptedUi.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawingData.h"
#include "drawing/model/ImageList.h"
#include "platform/Stream.h"
#include "settings/DrawSetup.h"

#include <gtest/gtest.h>

namespace {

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
