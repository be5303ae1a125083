// The clip-art browser: the cascade from set to item, the image list's work
// image, and where the insert tool places a copy.
#include "ClipArtFixtures.h"
#include "ScriptedUi.h"
#include "TestFiles.h"
#include "clipart/ui/TFS_ClipArt.h"
#include "drawing/items/Insert.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/ImageList.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QStringList entries(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Qt sends activated only when the user picks an entry, not on setCurrentIndex, so the signal is
// sent by hand. A missing entry ends just this helper, and the calling test goes on.
void choose(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
}

// A browser on a library in a temporary directory, given an image list and
// 2 bytes per pixel as the editor would.
struct Browser {
    Browser() : lib(tmp.path() + '/')
    {
        panel.SetDirectories(lib.primary, lib.secondary, lib.personal);
        panel.SetImageList(&images);
        panel.SetPixelBytes(2);
    }
    CurrentDrawingScope drawing;
    ScriptedUi ui;
    // Must stay before lib, which the constructor builds from this directory's path; members are
    // initialised in the order of their declaration.
    QTemporaryDir tmp;
    Library lib;
    // The panel keeps a pointer to this list, so the list is declared first and outlives it.
    O_ImageList images;
    TFS_ClipArt panel;
};

// Follows one choice down the three boxes: picking a set or category refills the boxes below it,
// and the first item reached becomes the image list's work image.
TEST(ClipArtBrowser, CascadesFromTheSetToTheFirstItemAndHandsItToTheImageList)
{
    Browser b;
    writeTrees(b.lib.primary);
    writeShrubs(b.lib.secondary);
    int chosen = 0;
    QObject::connect(&b.panel, &TFS_ClipArt::PictureChosen, [&] { ++chosen; });
    b.panel.LoadSets();

    // The set from the primary directory comes before the one from the secondary, although Shrubs
    // sorts before Trees; the personal pictures stand last.
    EXPECT_EQ(entries(b.panel.CB_Set), (QStringList{"Trees", "Shrubs", "Personal Clip-Art"}));
    EXPECT_EQ(b.panel.CB_Set->currentText(), QStringLiteral("Trees"));
    EXPECT_EQ(entries(b.panel.CB_Category), (QStringList{"Deciduous", "Conifers"}));
    EXPECT_EQ(entries(b.panel.CB_Item), (QStringList{"Oak tree", "Ash tree", "Birch tree"}));
    EXPECT_EQ(chosen, 1);
    ASSERT_TRUE(b.images.HasWorkImage());
    EXPECT_TRUE(b.images.WorkFromClipArt());
    EXPECT_EQ(b.images.WorkSetName(), QStringLiteral("Trees"));
    // The box shows the description "Oak tree", while the image list receives the item's short
    // name.
    EXPECT_EQ(b.images.WorkItemName(), QStringLiteral("Oak"));
    EXPECT_EQ(b.images.WorkImage()->bytesPerPixel(), 2);
    EXPECT_EQ(b.images.WorkImage()->width(), 20);
    EXPECT_FALSE(b.panel.IM_Data->pixmap().isNull());

    choose(b.panel.CB_Category, "Conifers");
    EXPECT_EQ(entries(b.panel.CB_Item), (QStringList{"Pine tree", "Yew tree"}));
    EXPECT_EQ(b.images.WorkItemName(), QStringLiteral("Pine"));
    choose(b.panel.CB_Item, "Yew tree");
    EXPECT_EQ(b.images.WorkItemName(), QStringLiteral("Yew"));
    EXPECT_EQ(b.panel.Picture().width(), 6);
    choose(b.panel.CB_Set, "Shrubs");
    EXPECT_EQ(entries(b.panel.CB_Category), QStringList{"Small"});
    EXPECT_EQ(b.images.WorkSetName(), QStringLiteral("Shrubs"));
    EXPECT_EQ(b.images.WorkItemName(), QStringLiteral("Box"));
    // One for LoadSets and one for each of the three choices. Refilling the lower boxes along the
    // way must not send the signal again.
    EXPECT_EQ(chosen, 4);

    // The committed work image is stored by reference and found again.
    EXPECT_EQ(b.images.CommitWorkImage(), 0);
    // Four pictures were the work image in turn, but only the last was committed, so there is just
    // one reference.
    ASSERT_EQ(b.images.ClipArtCount(), 1);
    EXPECT_EQ(b.images.ClipArtRef(0)->SetName, QStringLiteral("Shrubs"));
    EXPECT_EQ(b.images.ClipArtRef(0)->ItemName, QStringLiteral("Box"));
    EXPECT_TRUE(b.ui.messages.empty());
}

TEST(ClipArtBrowser, WithoutSetsOnlyThePersonalPicturesAreListedSortedByName)
{
    Browser b;
    ASSERT_TRUE(writeFile(b.lib.personal + "Rose.bmp", pictureBytes(7, 7, 0x0000FF)));
    ASSERT_TRUE(writeFile(b.lib.personal + "fern.bmp", pictureBytes(9, 5, 0x00FF00)));
    ASSERT_TRUE(writeFile(b.lib.personal + "Agave.bmp", pictureBytes(5, 8, 0xFF0000)));
    b.panel.LoadSets();

    EXPECT_EQ(entries(b.panel.CB_Set), QStringList{"Personal Clip-Art"});
    EXPECT_EQ(entries(b.panel.CB_Category), QStringList{"Personal Clip-Art"});
    // Sorted without regard to case: by character code the lower-case "fern" would come after
    // "Rose".
    EXPECT_EQ(entries(b.panel.CB_Item), (QStringList{"Agave", "fern", "Rose"}));
    // The image list gets the short set name "PCA", not the text shown in the box.
    EXPECT_EQ(b.images.WorkSetName(), QStringLiteral("PCA"));
    EXPECT_EQ(b.images.WorkItemName(), QStringLiteral("Agave"));
    choose(b.panel.CB_Item, "fern");
    EXPECT_EQ(b.images.WorkImage()->width(), 9);
    EXPECT_EQ(b.images.WorkItemName(), QStringLiteral("fern"));
}

TEST(ClipArtBrowser, PlacesACopyAtItsOwnSizeAndRepeatsTheSizeTheUserGaveIt)
{
    Browser b;
    writeTrees(b.lib.primary);
    b.panel.LoadSets();  // Oak: 20 x 12

    // At its own size, centred on the press.
    DestEdges r = b.panel.PlacementRect(300, 200);
    EXPECT_EQ(r.left, 290);
    EXPECT_EQ(r.top, 194);
    EXPECT_EQ(r.right, 310);
    EXPECT_EQ(r.bottom, 206);
    // The same edges in a QRect. Its right() is the last column inside, so width() would say 21
    // here and not 20; callers should read the edges and not the width.
    const QRect edges = b.panel.PlacementEdges(300, 200);
    EXPECT_EQ(edges.left(), 290);
    EXPECT_EQ(edges.top(), 194);
    EXPECT_EQ(edges.right(), 310);
    EXPECT_EQ(edges.bottom(), 206);

    // The user enlarges the placed copy to twice its size.
    b.panel.RememberRect({290, 194, 330, 218});
    r = b.panel.PlacementRect(100, 100);
    EXPECT_EQ(r.right - r.left, 20);  // "Repeat Size" is up: own size
    b.panel.SBUT_RepeatSize->click();
    ASSERT_TRUE(b.panel.SBUT_RepeatSize->isChecked());
    r = b.panel.PlacementRect(100, 100);
    EXPECT_EQ(r.left, 80);
    EXPECT_EQ(r.top, 88);
    EXPECT_EQ(r.right, 120);
    EXPECT_EQ(r.bottom, 112);

    // Another item: its own size again.
    choose(b.panel.CB_Item, "Ash tree");
    // "Repeat Size" is still down, but the remembered size belonged to the Oak. The Ash is 8 by 8,
    // so 100 - 4 = 96.
    r = b.panel.PlacementRect(100, 100);
    EXPECT_EQ(r.left, 96);
    EXPECT_EQ(r.right, 104);

    // A rectangle dragged the wrong way round still gives its size.
    b.panel.RememberRect({50, 60, 10, 20});
    r = b.panel.PlacementRect(0, 0);
    EXPECT_EQ(r.left, -20);
    EXPECT_EQ(r.top, -20);
    EXPECT_EQ(r.right, 20);
    EXPECT_EQ(r.bottom, 20);
}

TEST(ClipArtBrowser, TheInsertToolPaintsThePictureIntoTheBrowsersRectangle)
{
    Browser b;
    writeTrees(b.lib.primary);
    b.panel.LoadSets();
    choose(b.panel.CB_Item, "Ash tree");  // 8 x 8, a red square in its middle 4 x 4
    const Colour red = 0x0000FF;

    Bitmap plan(200, 200, pixfmt::Bits16);
    // Does what a press with the insert tool needs: commit the work image, give the insert its
    // picture, ask the browser for the rectangle and paint into it. The lambda returns a value, so
    // it can only use EXPECT.
    auto place = [&](int x, int y) {
        const int index = b.images.CommitWorkImage();
        EXPECT_GE(index, 0);
        OL_Insert insert;
        insert.ImageIndex = index;
        insert.SetImage(b.images.ImageByIndex(index));
        // Turns off the insert's own size so that it fills the rectangle it is given; otherwise
        // the enlarged copy below couldn't come out at 16 by 16.
        insert.OwnSize = 0;
        const DestEdges r = b.panel.PlacementRect(x, y);
        insert.PlaceAt(plan, r);
        return r;
    };
    // Own size: the picture covers 48..56, its red columns 2..5 at 50..53.
    const DestEdges own = place(52, 52);
    EXPECT_EQ(own.left, 48);
    EXPECT_EQ(plan.pixel(50, 50), red);
    EXPECT_EQ(plan.pixel(53, 53), red);
    EXPECT_EQ(plan.pixel(54, 52), colour::White);
    EXPECT_EQ(plan.pixel(48, 48), colour::White);  // white is transparent
    EXPECT_EQ(plan.pixel(49, 49), red);            // the corner fix-up's pixel (1, 1)

    // The final size the user gave a copy: twice as large.
    b.panel.SBUT_RepeatSize->setChecked(true);
    b.panel.RememberRect({0, 0, 16, 16});
    const DestEdges twice = place(150, 150);
    EXPECT_EQ(twice.left, 142);
    EXPECT_EQ(twice.right, 158);
    // Column k of the copy shows source column round(k / 2): red from 145 to 152.
    EXPECT_EQ(plan.pixel(145, 145), red);
    EXPECT_EQ(plan.pixel(152, 152), red);
    EXPECT_EQ(plan.pixel(144, 150), colour::White);
    EXPECT_EQ(plan.pixel(153, 150), colour::White);
    // The same clip-art picture was stored once.
    EXPECT_EQ(b.images.ImageCount(), 1);
}

TEST(ClipArtBrowser, ADamagedSetIsReportedByNameAndLeftOut)
{
    Browser b;
    writeTrees(b.lib.primary);
    writeShrubs(b.lib.primary);
    QByteArray cat = readFile(b.lib.primary + "Trees.cat");
    // Overwrites four bytes of the catalogue, leaving its length and the picture file as they
    // were. The Shrubs set beside it must still load.
    putI32(cat, 208, 1000);
    ASSERT_TRUE(writeFile(b.lib.primary + "Trees.cat", cat));
    // The reply is queued first, because the message appears while LoadSets is running.
    b.ui.answer(MsgResult::Ok);
    b.panel.LoadSets();

    EXPECT_EQ(entries(b.panel.CB_Set), (QStringList{"Shrubs", "Personal Clip-Art"}));
    ASSERT_EQ(b.ui.messages.size(), 1u);
    EXPECT_TRUE(b.ui.messages[0].text.contains("\"Trees\"")) << b.ui.messages[0].text.toStdString();
    // With Trees left out, Shrubs is the first set and the cascade starts there.
    EXPECT_EQ(b.images.WorkItemName(), QStringLiteral("Box"));
}

// A second LoadSets keeps the list it has, so a set added on disk stays hidden until the refresh
// button reads the directories again.
TEST(ClipArtBrowser, ASetListedOnceIsReadAgainOnlyAfterRefresh)
{
    Browser b;
    writeTrees(b.lib.primary);
    b.panel.LoadSets();
    writeShrubs(b.lib.primary);
    b.panel.LoadSets();
    EXPECT_EQ(entries(b.panel.CB_Set), (QStringList{"Trees", "Personal Clip-Art"}));
    b.panel.BitBtn1->click();
    // Both sets now lie in the same directory, where they are listed by name.
    EXPECT_EQ(entries(b.panel.CB_Set), (QStringList{"Shrubs", "Trees", "Personal Clip-Art"}));
    EXPECT_EQ(b.panel.BitBtn1->toolTip(), QStringLiteral("Refresh"));
}

TEST(ClipArtBrowser, AnItemWithoutItsPictureIsStillHandedOnAsTheBlankPicture)
{
    Browser b;
    writeTrees(b.lib.primary);
    // The catalogue stays, so the names can still be listed; only the pictures are gone. A blank
    // of 5 by 5 takes their place, and the item keeps its name.
    ASSERT_TRUE(QFile::remove(b.lib.primary + "Trees.dat"));
    b.panel.LoadSets();
    ASSERT_TRUE(b.images.HasWorkImage());
    EXPECT_EQ(b.images.WorkImage()->width(), 5);
    EXPECT_EQ(b.images.WorkImage()->height(), 5);
    EXPECT_EQ(b.images.WorkItemName(), QStringLiteral("Oak"));
}

// Sets the panel up by hand, since Browser would supply both the image list and the pixel size.
TEST(ClipArtBrowser, WithoutImageListOrPixelFormatNothingIsHandedOn)
{
    CurrentDrawingScope drawing;
    QTemporaryDir tmp;
    Library lib(tmp.path() + '/');
    writeTrees(lib.primary);
    O_ImageList images;
    TFS_ClipArt panel;
    panel.SetDirectories(lib.primary, lib.secondary, lib.personal);
    panel.SetImageList(&images);  // bytes per pixel not yet given
    panel.LoadSets();
    EXPECT_FALSE(images.HasWorkImage());
    EXPECT_EQ(panel.Picture().width(), 20);  // the preview shows it all the same

    panel.SetImageList(nullptr);
    panel.SetPixelBytes(2);
    // With no image list there is no picture size to go by, so the rectangle shrinks to the
    // pressed point.
    const DestEdges r = panel.PlacementRect(10, 10);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right, 10);
}

TEST(ClipArtBrowser, UsesTheImageListsPictureChosenElsewhere)
{
    Browser b;
    writeTrees(b.lib.primary);
    b.panel.LoadSets();
    // A leftover size from the Oak; UseListPicture must discard it, or the pasted picture could be
    // stretched to 100 by 100.
    b.panel.RememberRect({0, 0, 100, 100});
    Bitmap pasted(30, 10, pixfmt::Bits16);
    b.images.SetWorkImage(pasted, 2);
    b.panel.UseListPicture();

    // No item may stay selected, because the box would then name a picture other than the one
    // about to be placed.
    EXPECT_EQ(b.panel.CB_Item->currentIndex(), -1);
    EXPECT_EQ(b.panel.CB_Item->currentText(), QString());
    EXPECT_TRUE(b.panel.SizeIsFresh());
    EXPECT_EQ(b.panel.LastPlacedRect().right, 30);
    const DestEdges r = b.panel.PlacementRect(50, 50);
    // The pasted picture is 30 by 10, so 50 - 15 = 35 on the left and 50 + 5 = 55 at the bottom.
    EXPECT_EQ(r.left, 35);
    EXPECT_EQ(r.bottom, 55);
    // The work image stays the pasted picture.
    EXPECT_FALSE(b.images.WorkFromClipArt());
}

// Looks the controls up by their Qt object names, so renaming one breaks this test. The panel is
// built without directories or an image list, which must be enough to create all its controls.
TEST(ClipArtBrowser, ControlsCarryTheirNamesAndTexts)
{
    TFS_ClipArt panel;
    for (const char* name : {"Label1", "Label2", "Label3", "CB_Set", "CB_Category", "CB_Item", "SBUT_RepeatSize",
                             "SBUT_FinalSize", "BitBtn1", "Panel1", "IM_Data"})
        EXPECT_NE(panel.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(panel.SBUT_RepeatSize->text(), QStringLiteral("Repeat Size"));
    EXPECT_EQ(panel.SBUT_FinalSize->text(), QStringLiteral("Final Size"));
    EXPECT_FALSE(panel.FinalSizeDown());
    panel.SBUT_FinalSize->click();
    EXPECT_TRUE(panel.FinalSizeDown());
}

} // namespace
