// The work image viewer, the loaded images chooser, the object list window
// following the plan, and the commands that replace the whole drawing: which
// parts of the drawing data they take or reset, and the undelete slot.
#include "EditorWindowSupport.h"

#include "clipart/ui/TFS_ClipArt.h"

#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/ImageList.h"
#include "editor/dialogs/TF_Groups.h"
#include "editor/dialogs/TF_LoadedImages.h"
#include "editor/dialogs/TF_WorkImageView.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace {

// Makes a 16-bit bitmap of one colour by filling a 32-bit image and converting it. Black and white
// come through the conversion exactly, so a test may compare those pixels for equality.
Bitmap solid(int w, int h, Colour c)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(colour::toRgb(c)));
    Bitmap b(w, h, pixfmt::Bits16);
    b.assign(image);
    return b;
}

// Reads the picture back from the label, so the checks see what the window displays and not what
// the image list holds.
QImage shownPicture(const TF_WorkImageView& view) { return view.IM_Image->pixmap().toImage(); }

TEST_F(EditorWindowTest, ViewWorkImageWithoutAWorkImageSaysSoAndOpensNothing)
{
    trigger("M_WorkView");
    EXPECT_EQ(editor->ED_ToolInfo->text(), "There is no work image.");
    // Checked in two ways: the editor reports no viewer, and no hidden one is left among its
    // children.
    EXPECT_EQ(editor->WorkImageWindow(), nullptr);
    EXPECT_EQ(editor->findChild<TF_WorkImageView*>(), nullptr);
}

TEST_F(EditorWindowTest, TheWorkImageViewerShowsTheWorkImageAtItsSizeAndFollowsIt)
{
    editor->Images().SetWorkImage(solid(37, 23, colour::Black), 2);
    trigger("M_WorkView");
    TF_WorkImageView* view = editor->WorkImageWindow();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    // The viewer does not block, so the command returns with the window open and no dialog answer
    // has to be queued for it.
    EXPECT_FALSE(view->isModal());
    EXPECT_EQ(view->windowTitle(), "Work Image Viewer");
    EXPECT_TRUE(view->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(view->IM_Image->size(), QSize(37, 23));
    EXPECT_EQ(shownPicture(*view).size(), QSize(37, 23));
    EXPECT_EQ(shownPicture(*view).pixelColor(5, 5), QColor(Qt::black));
    // A small picture gets a small window, a large one a bounded window that scrolls.
    EXPECT_LE(view->width(), 2 * TF_WorkImageView::MinSide);

    // Turned by 90 degrees, the picture stands upright in the open viewer.
    trigger("M_Rotate90");
    // The same window pointer is read again without reopening the viewer, so the 37 by 23 picture
    // must have been replaced in place by the 23 by 37 one.
    EXPECT_EQ(view->IM_Image->size(), QSize(23, 37));
}

TEST_F(EditorWindowTest, OpeningTheViewerAgainReplacesThePreviousOne)
{
    editor->Images().SetWorkImage(solid(20, 10, colour::Black), 2);
    trigger("M_WorkView");
    // A QPointer turns null when its object is destroyed, which lets the test tell a freed window
    // from a hidden one without touching freed memory.
    QPointer<TF_WorkImageView> first = editor->WorkImageWindow();
    ASSERT_TRUE(first);

    editor->Images().SetWorkImage(solid(30, 40, colour::White), 2);
    // The button has to behave like the menu action: it builds a new viewer from the current work
    // image.
    tool("TB_ViewWorkImage");
    QPointer<TF_WorkImageView> second = editor->WorkImageWindow();
    EXPECT_FALSE(first);  // freed, not only hidden
    ASSERT_TRUE(second);
    EXPECT_EQ(editor->findChildren<TF_WorkImageView*>().size(), 1);
    EXPECT_EQ(second->IM_Image->size(), QSize(30, 40));
    EXPECT_TRUE(second->isVisible());

    editor->Images().SetWorkImage(solid(2000, 1500, colour::Black), 2);
    trigger("M_WorkView");
    // The picture keeps its full size inside the window; only the window around it is limited.
    EXPECT_EQ(editor->WorkImageWindow()->IM_Image->size(), QSize(2000, 1500));
    EXPECT_LE(editor->WorkImageWindow()->width(), TF_WorkImageView::MaxWidth);
    EXPECT_LE(editor->WorkImageWindow()->height(), TF_WorkImageView::MaxHeight);
    EXPECT_FALSE(second);
}

TEST_F(EditorWindowTest, TheViewerClosesWithTheEditor)
{
    editor->Images().SetWorkImage(solid(20, 10, colour::Black), 2);
    trigger("M_WorkView");
    QPointer<TF_WorkImageView> view = editor->WorkImageWindow();
    ASSERT_TRUE(view);
    // Closing the editor asks a question here, and without Yes it would stay open.
    ui.answer(MsgResult::Yes);
    editor->close();
    // Either outcome is accepted: the viewer may be destroyed with the editor or merely hidden.
    EXPECT_TRUE(!view || !view->isVisible());
}

TEST_F(EditorWindowTest, TheViewerLeavesListsTheEditorHandsBack)
{
    editor->Images().SetWorkImage(solid(20, 10, colour::Black), 2);
    trigger("M_WorkView");
    QPointer<TF_WorkImageView> view = editor->WorkImageWindow();
    ASSERT_TRUE(view);
    // From here on the lists live in released and survive the editor, which the viewer must
    // respect by no longer listening to them.
    DrawingLists released = editor->ReleaseLists();
    ASSERT_TRUE(released.Exist());
    // The released list goes on without the viewer, which outlives neither.
    released.images->SetWorkImage(solid(50, 60, colour::Black), 2);
    EXPECT_NE(view->IM_Image->size(), QSize(50, 60));
    editor.reset();
    // Editor and viewer are both gone. A list that still notified the viewer would reach into a
    // destroyed window at this call.
    released.images->SetWorkImage(solid(8, 8, colour::Black), 2);

    // Adopted lists: the viewer follows the project's list.
    Bitmap start(400, 300, pixfmt::Bits16);
    editor = std::make_unique<TF_Draw2>(&start);
    editor->Images().SetWorkImage(solid(20, 10, colour::Black), 2);
    trigger("M_WorkView");
    // The viewer was opened on the editor's own list with a 20 by 10 picture. After adopting, it
    // must show 8 by 8, the size last set while the lists had no editor.
    editor->AdoptLists(*released.objects, *released.images);
    view = editor->WorkImageWindow();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->IM_Image->size(), QSize(8, 8));
    released.images->SetWorkImage(solid(9, 7, colour::Black), 2);
    EXPECT_EQ(view->IM_Image->size(), QSize(9, 7));
    // Giving up adopted lists leaves them usable through released, although the result is dropped
    // here. It also has to come before the end of the test, where the local released is destroyed
    // earlier than the fixture's editor.
    editor->ReleaseLists();
    released.images->SetWorkImage(solid(3, 3, colour::Black), 2);
    EXPECT_NE(view->IM_Image->size(), QSize(3, 3));
}

// Three images in the list, each of its own size, and a work image apart.
class LoadedImagesWindow : public EditorWindowTest {
public:
    LoadedImagesWindow()
    {
        O_ImageList& images = editor->Images();
        // The sizes identify the images: index n is 10 + n wide and 20 + n high, so 11 by 21 can
        // only be index 1.
        for (int n = 0; n < 3; ++n) {
            images.SetWorkImage(solid(10 + n, 20 + n, colour::Black), 2);
            images.CommitWorkImage();
        }
        // Set but not committed, so this one is not in the list and the work index is -1 until an
        // image is chosen.
        images.SetWorkImage(solid(70, 70, colour::White), 2);
    }
    // Runs the chooser from the button or the menu; step acts inside it.
    void choose(const std::function<void(TF_LoadedImages&)>& step, bool fromMenu = false)
    {
        ui.onModal([step](QWidget& w) {
            auto* chooser = dynamic_cast<TF_LoadedImages*>(&w);
            // An EXPECT with a separate test for null, because the fatal ASSERT form cannot be
            // used in a function that returns a value.
            EXPECT_NE(chooser, nullptr);
            if (chooser)
                step(*chooser);
            // Returned even when a picture was chosen, so the editor has to act on the chosen
            // index and not on the dialog's result.
            return 0;
        });
        if (fromMenu)
            trigger("M_LoadedImages");
        else
            tool("TB_LoadedImages");
    }
    // Sends only the double-click event, at the middle of the widget, without the presses and
    // releases of a real one. Being static, it can be called from step functions that capture
    // nothing.
    static void doubleClick(QWidget& w)
    {
        const QPointF at(w.width() / 2, w.height() / 2);
        QMouseEvent e(QEvent::MouseButtonDblClick, at, w.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    }
};

TEST_F(LoadedImagesWindow, ADoubleClickedPictureBecomesTheWorkImage)
{
    for (bool fromMenu : {false, true}) {
        choose(
            [](TF_LoadedImages& chooser) {
                EXPECT_EQ(chooser.windowTitle(), "Loaded Images");
                EXPECT_TRUE(chooser.CHB_ClipArt->isChecked());
                EXPECT_TRUE(chooser.CHB_External->isChecked());
                // The boxes have a fixed size, whatever the size of the image in them, here 11 by
                // 21.
                EXPECT_EQ(chooser.IM_Images[1]->size(), QSize(105, 105));
                EXPECT_TRUE(chooser.IM_Images[2]->isVisible());
                EXPECT_FALSE(chooser.IM_Images[3]->isVisible());  // only three images
                doubleClick(*chooser.IM_Images[1]);
                EXPECT_EQ(chooser.ChosenIndex(), 1);
            },
            fromMenu);
        ASSERT_TRUE(editor->Images().HasWorkImage());
        EXPECT_EQ(editor->Images().WorkIndex(), 1);
        EXPECT_EQ(editor->Images().WorkImage()->width(), 11);
        EXPECT_EQ(editor->Images().WorkImage()->height(), 21);
        // Puts the unlisted image back, so the second pass, through the menu, cannot succeed on
        // what the first one left.
        editor->Images().SetWorkImage(solid(70, 70, colour::White), 2);
    }
}

TEST_F(LoadedImagesWindow, CancelOrAnEmptyPictureLeavesTheWorkImage)
{
    choose([](TF_LoadedImages& chooser) {
        // With three images, the boxes from index 3 on are empty, and a double click there must
        // not count as a choice.
        doubleClick(*chooser.IM_Images[4]);  // empty: nothing
        EXPECT_EQ(chooser.ChosenIndex(), -1);
        chooser.BBUT_Cancel->click();
        EXPECT_EQ(chooser.ChosenIndex(), -1);
    });
    EXPECT_EQ(editor->Images().WorkImage()->width(), 70);
    // Still the uncommitted 70 by 70 image, which has no place in the list.
    EXPECT_EQ(editor->Images().WorkIndex(), -1);
    // Closed without any choice: the same.
    choose([](TF_LoadedImages&) {});
    EXPECT_EQ(editor->Images().WorkImage()->width(), 70);
}

TEST_F(LoadedImagesWindow, TheOpenViewerShowsTheChosenImage)
{
    // Opened before the choice, so the viewer has to be updated by the choice itself.
    trigger("M_WorkView");
    choose([](TF_LoadedImages& chooser) { doubleClick(*chooser.IM_Images[2]); });
    ASSERT_NE(editor->WorkImageWindow(), nullptr);
    EXPECT_EQ(editor->WorkImageWindow()->IM_Image->size(), QSize(12, 22));
}

TEST_F(LoadedImagesWindow, TheClipArtBrowserShowsTheChosenImageWhenItIsUp)
{
    // Choosing this tool brings up the browser, which is what makes it take over the chosen image
    // below.
    tool("SpeedButton17");
    auto* browser = editor->findChild<TFS_ClipArt*>();
    ASSERT_NE(browser, nullptr);
    choose([](TF_LoadedImages& chooser) { doubleClick(*chooser.IM_Images[0]); });
    EXPECT_EQ(browser->Picture().width(), 10);
    EXPECT_EQ(browser->Picture().height(), 20);

    // Another tool: the browser is not up and is left alone.
    tool("SpeedButton3");
    choose([](TF_LoadedImages& chooser) { doubleClick(*chooser.IM_Images[2]); });
    // The browser keeps the width 10 of index 0, while the work image itself has moved on to index
    // 2.
    EXPECT_EQ(browser->Picture().width(), 10);
    EXPECT_EQ(editor->Images().WorkIndex(), 2);
}

TEST_F(EditorWindowTest, TheObjectListWindowFollowsTheObjectTakenOnThePlan)
{
    tool("SpeedButton3");
    drag({10, 10}, {200, 100});
    tool("SpeedButton7");
    drag({250, 150}, {350, 250});
    click({350, 250}, Qt::RightButton);
    ASSERT_EQ(objects().Count(), 2);

    // Without the window the selection works as ever.
    tool("SpeedButton23");
    click({300, 200});
    // The object list window has not been opened yet, so selecting must not depend on it.
    EXPECT_EQ(editor->Editor().SelectedIndex, 1);
    click({300, 200}, Qt::RightButton);

    trigger("M_ObjectList");
    TF_Groups* window = editor->ObjectListWindow();
    ASSERT_NE(window, nullptr);
    tool("SpeedButton23");
    // The point is inside the bounds of the line, from (10, 10) to (200, 100), and well outside
    // the rectangle, so it can only mean object 0.
    click({100, 55});
    EXPECT_EQ(window->LB_Objects->currentRow(), 0);
    click({300, 200});
    EXPECT_EQ(window->LB_Objects->currentRow(), 1);

    // The Move / Resize tool too.
    tool("SBUT_Move");
    // The press alone must move the row; the release is left out on purpose so that nothing later
    // can cause the change.
    press({100, 55});
    EXPECT_EQ(window->LB_Objects->currentRow(), 0);
    click({100, 55}, Qt::RightButton);
}

// The parts of the drawing data the import options act on.
struct DataParts {
    QString title;
    // Stands for the whole logo: the data sets below use the widths 7, 9 and 5, so the width tells
    // where a logo came from.
    int logoWidth;
    int labelCount;
};

// Reads from the one shared CurrentDrawing, so a test sets the parts again before each command it
// checks.
DataParts currentParts()
{
    CurrentDrawing& d = CurrentDrawing::instance();
    return {d.info.title, d.logo().width(), d.labels.count};
}

void setCurrentParts(const DataParts& parts)
{
    CurrentDrawing& d = CurrentDrawing::instance();
    d.info.title = parts.title;
    d.setLogo(solid(parts.logoWidth, 6, colour::Black));
    // Starts from an empty list, so that no entry of a longer earlier list remains behind the new
    // count.
    d.labels = LabelList{};
    d.labels.count = parts.labelCount;
    for (int i = 0; i < parts.labelCount; ++i)
        d.labels.entries[size_t(i)] = LabelEntry{QStringLiteral("C%1").arg(i), QStringLiteral("Label %1").arg(i)};
}

// The import options dialog answered with the parts cleared that mask names
// (1 drawing information, 2 logo, 4 label list).
void answerParts(ScriptedUi& ui, int cleared)
{
    ui.onModal([cleared](QWidget& w) {
        EXPECT_EQ(w.objectName(), "TF_DrwImportSettings");
        const char* boxes[] = {"CHB_DrawingInformation", "CHB_Logo", "CHB_LabelList"};
        // The boxes start out checked, so a click clears one. With cleared = 5, bits 1 and 4 are
        // set: drawing information and label list are cleared, and the logo stays checked.
        for (int part = 0; part < 3; ++part) {
            auto* box = w.findChild<QCheckBox*>(boxes[part]);
            EXPECT_NE(box, nullptr) << boxes[part];
            if (box && (cleared & (1 << part)))
                box->click();
        }
        return 1;
    });
}

// The three sets differ in every field, so each value found afterwards names its source: the file,
// the state before the command, or the reset.
const DataParts kInFile{"From The File", 7, 1};
const DataParts kBefore{"Before", 9, 2};
const DataParts kReset{"", 5, 0};

void expectParts(int cleared, const DataParts& checkedGives, const char* command)
{
    const DataParts now = currentParts();
    // A cleared box means that the command leaves that part alone. With cleared = 2 the logo must
    // still be 9 wide, while title and label count come from checkedGives.
    const bool keepInfo = cleared & 1, keepLogo = cleared & 2, keepLabels = cleared & 4;
    EXPECT_EQ(now.title, keepInfo ? kBefore.title : checkedGives.title) << command << " cleared " << cleared;
    EXPECT_EQ(now.logoWidth, keepLogo ? kBefore.logoWidth : checkedGives.logoWidth)
        << command << " cleared " << cleared;
    EXPECT_EQ(now.labelCount, keepLabels ? kBefore.labelCount : checkedGives.labelCount)
        << command << " cleared " << cleared;
}

TEST_F(EditorWindowTest, ImportDrawFileTakesOnlyThePartsChecked)
{
    tool("SpeedButton3");
    drag({10, 10}, {200, 100});
    // Set before the export, so that these values are the ones written into the file.
    setCurrentParts(kInFile);
    const QString file = home.file("parts.drw");
    ui.chooseFile(file);
    trigger("M_ExportDrawFile");

    // The values 0 to 7 cover all eight combinations of the three boxes.
    for (int cleared = 0; cleared < 8; ++cleared) {
        setCurrentParts(kBefore);
        ui.chooseFile(file);
        ui.answer(MsgResult::Yes);
        answerParts(ui, cleared);
        trigger("M_ImportDrawFile");
        // Stays at 1 through all eight rounds, since an import replaces the drawing's objects and
        // does not add to them.
        EXPECT_EQ(objects().Count(), 1);
        expectParts(cleared, kInFile, "import");
    }
}

TEST_F(EditorWindowTest, ClearResetsOnlyThePartsChecked)
{
    for (int cleared = 0; cleared < 8; ++cleared) {
        // Set anew in each round, because the round before may have reset some of the parts.
        setCurrentParts(kBefore);
        ui.answer(MsgResult::Yes);
        answerParts(ui, cleared);
        trigger("M_Clear");
        expectParts(cleared, kReset, "clear");
    }
}

TEST_F(EditorWindowTest, ANewDrawingNeverGetsBackAnObjectDeletedFromTheOldOne)
{
    tool("SpeedButton3");
    drag({10, 10}, {200, 100});
    const QString drw = home.file("one.drw");
    ui.chooseFile(drw);
    trigger("M_ExportDrawFile");
    const QString bmp = home.file("plan.bmp");
    // Saved while the plan shows the line, to have a picture for the bitmap import below.
    ui.chooseFile(bmp);
    trigger("M_ExportBitmap");

    struct Replace {
        const char* name;
        // The functions refer to the test's local file names, which is fine because they run only
        // inside this test.
        std::function<void()> run;
        int objectsAfter;
    };
    const Replace replacements[] = {
        {"Clear",
         [&] {
             ui.answer(MsgResult::Yes);
             answerParts(ui, 0);
             trigger("M_Clear");
         },
         0},
        {"Import Draw File",
         [&] {
             ui.chooseFile(drw);
             ui.answer(MsgResult::Yes);
             answerParts(ui, 0);
             trigger("M_ImportDrawFile");
         },
         1},
        {"Import Bitmap",
         [&] {
             ui.chooseFile(bmp);
             ui.answer(MsgResult::Yes);
             answerParts(ui, 0);
             trigger("M_ImportBitmap");
         },
         1},
    };
    // The rounds build on each other: each starts with the objects the previous replacement left,
    // draws one more and removes it again.
    for (const Replace& r : replacements) {
        // An object deleted from the drawing that is about to be replaced.
        tool("SpeedButton7");
        drag({250, 150}, {350, 250});
        click({350, 250}, Qt::RightButton);
        // Fills the undelete slot with the rectangle just drawn, the object that must not come
        // back after the replacement.
        trigger("M_RemoveTop");
        r.run();
        ASSERT_EQ(objects().Count(), r.objectsAfter) << r.name;
        // The slot belongs to the replaced drawing, so the command may add nothing.
        trigger("M_Undelete");
        EXPECT_EQ(objects().Count(), r.objectsAfter) << r.name;
        // Asks the list directly as well: the unchanged count shows that nothing came back, and
        // the null that the slot is really empty.
        EXPECT_EQ(objects().UndeleteObject(), nullptr) << r.name;
    }
}

} // namespace
