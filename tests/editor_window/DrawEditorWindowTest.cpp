// The drawing editor window: its controls, the tools driven through the
// plan with mouse events, the palette, the scale boxes, files in and out,
// and closing.
#include "EditorWindowSupport.h"
#include "TestNames.h"

#include "drawing/items/Lines.h"
#include "drawing/model/Combine.h"
#include "drawing/model/CurrentDrawing.h"
#include "settings/Palette.h"
#include "editor/ScrollModel.h"
#include "editor/panels/OL_SubFormControl.h"
#include "editor/ui/XScroll.h"
#include "clipart/StarterClipArt.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QScrollBar>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include "editor/panels/TFS_Alpha.h"
#include <QWheelEvent>

namespace {

// The fixture's plan is 400 x 300, and the window must take its size from that plan and not from a
// default of its own.
TEST_F(EditorWindowTest, OpensOnTheManagersPlanWithItsControlsAtTheirDefaults)
{
    EXPECT_EQ(editor->PlanBitmap().width(), 400);
    EXPECT_EQ(editor->PlanBitmap().height(), 300);
    EXPECT_EQ(editor->Editor().CurrentTool, ToolCode::Pen);
    EXPECT_TRUE(editor->findChild<QToolButton*>("SBUT_FreeHand")->isChecked());
    EXPECT_EQ(editor->CB_Scale->count(), TF_Draw2::ScaleEntryCount);
    // The text of the first entry ends in a space, which belongs to the expected value.
    EXPECT_EQ(editor->CB_Scale->itemText(0), "1 : 1 ");
    EXPECT_EQ(editor->CB_Scale->itemText(TF_Draw2::ScaleEntryCount - 1), "1 : 3000");
    EXPECT_EQ(editor->CB_Scale->currentText(), "1 : 100");
    EXPECT_EQ(editor->CB_System->currentText(), "Metric");
    EXPECT_EQ(editor->SBUT_Coord->text(), "Scale");
    EXPECT_EQ(editor->SE_LineWidth->value(), 1);
    EXPECT_EQ(editor->Colours().Cell(0), colour::Black);
    EXPECT_EQ(editor->Colours().Cell(1), colour::White);
    EXPECT_EQ(editor->Colours().Cell(2), Palette::Silver);
    EXPECT_EQ(editor->CB_Group->currentText(), "1 - Default Group");
    EXPECT_GE(editor->minimumWidth(), TF_Draw2::MinWidth);
    EXPECT_GE(editor->minimumHeight(), TF_Draw2::MinHeight);
}

TEST(EditorWindowAlone, WithoutAManagerPlanStartsOnATenByTenWhitePlan)
{
    // Locals are destroyed in reverse order, so the editor declared last goes first, while the
    // home folder, the scripted answers and the setup still exist.
    TestHome home;
    ScriptedUi ui;
    ScopedDrawSetup setup;
    EnsureDataHome();
    TF_Draw2 editor(nullptr);
    // The size is asserted before the pixel is read, since (5, 5) must lie inside the plan.
    ASSERT_EQ(editor.PlanBitmap().width(), 10);
    ASSERT_EQ(editor.PlanBitmap().height(), 10);
    EXPECT_EQ(editor.PlanBitmap().pixel(5, 5), colour::White);
    // No answer to a closing question is scripted in this test, so the window must not ask one
    // when it is destroyed.
    editor.AskOnClose = false;
}

// Every tool of the rows that makes an object, with a gesture that makes
// one: the object class added, and whether it is locked without "Lock New
// Objects".
struct ToolCase {
    const char* button;
    const char* className;
    bool locked;
    // Takes the running test as its argument, because the table is built apart from any fixture
    // and has no window to draw on by itself.
    std::function<void(EditorWindowTest&)> gesture;
};

// The parameter is an index into toolCases(). The test body and the name generator both look the
// case up by that number, so the table has to come out in the same order at each call.
class EveryTool : public EditorWindowTest, public ::testing::WithParamInterface<size_t> {};

// Builds the table anew at each call. It is called while the tests are being registered and again
// inside each test, so it must not depend on a window or on the drawing.
std::vector<ToolCase> toolCases()
{
    // The points are captured by value, since the returned function runs long after this call has
    // ended.
    auto dragFrom = [](QPoint a, QPoint b) { return [a, b](EditorWindowTest& t) { t.drag(a, b); }; };
    // For shapes that stay in progress after the drag, so that the left button's release does not
    // add them. The right click at the end point finishes them.
    auto dragThenRight = [](QPoint a, QPoint b) {
        return [a, b](EditorWindowTest& t) {
            t.drag(a, b);
            t.click(b, Qt::RightButton);
        };
    };
    return {
        {"SBUT_FreeHand", "OL_FreeHand", false, dragFrom({50, 50}, {120, 90})},
        {"SpeedButton10", "OL_ClosedFreeHand", false, dragFrom({50, 50}, {120, 90})},
        {"SpeedButton3", "OL_Line", false, dragFrom({50, 50}, {120, 90})},
        {"SpeedButton18", "OL_ParallelLine", false, dragFrom({50, 50}, {120, 90})},
        {"SpeedButton7", "OL_Rectangle", false, dragThenRight({50, 50}, {120, 90})},
        {"SpeedButton5", "OL_Elipse", false, dragThenRight({50, 50}, {120, 90})},
        {"SpeedButton4", "OL_Circle", false, dragThenRight({100, 100}, {130, 100})},
        {"SpeedButton20", "OL_Border", true, dragThenRight({20, 20}, {380, 280})},
        {"SpeedButton12", "OL_Spray", false, dragFrom({50, 50}, {120, 90})},
        {"SpeedButton13", "OL_Blend", false, dragFrom({50, 50}, {120, 90})},
        {"SpeedButton2", "OL_Erase", true, dragFrom({50, 50}, {120, 90})},
        {"SpeedButton25", "OL_EraseSpecial", true, dragFrom({50, 50}, {120, 90})},
        {"SpeedButton14", "OL_Fill", false, [](EditorWindowTest& t) { t.click({200, 150}); }},
        {"SpeedButton15", "OL_Fill", false, [](EditorWindowTest& t) { t.click({200, 150}); }},
        {"SpeedButton21", "OL_Plot", false, [](EditorWindowTest& t) { t.click({100, 100}); }},
        {"SpeedButton6", "OL_Curve", false,
         [](EditorWindowTest& t) {
             // One left click sets a point and the right click at the same place ends the object,
             // so a single point is enough to get it added.
             t.click({100, 100});
             t.click({100, 100}, Qt::RightButton);
         }},
        {"SpeedButton28", "OL_Measure", true,
         [](EditorWindowTest& t) {
             t.click({100, 100});
             t.click({100, 100}, Qt::RightButton);
         }},
        {"SpeedButton29", "OL_Arc", false,
         [](EditorWindowTest& t) {
             // The first stroke sets (150, 150). The second starts 40 pixels to its right and is
             // dragged to 40 pixels below it, a quarter turn at the same distance. The right click
             // then finishes the arc.
             t.press({150, 150});
             t.release({150, 150});
             t.press({190, 150});
             t.moveHeld({150, 190});
             t.release({150, 190});
             t.click({150, 190}, Qt::RightButton);
         }},
    };
}

// Runs one tool of the table on an empty drawing. The gesture has to leave exactly one object, so
// a tool that adds a stray second one fails as well.
TEST_P(EveryTool, DrawsItsObjectAndAddsItWithItsLockAndTheCurrentGroup)
{
    const ToolCase c = toolCases()[GetParam()];
    tool(c.button);
    c.gesture(*this);
    trigger("M_Refresh");  // finishes whatever is still in progress
    ASSERT_EQ(objects().Count(), 1) << c.button;
    const OL_DrawItem* item = objects().Item(0);
    EXPECT_EQ(item->ClassName(), c.className);
    // Locked is compared as a number, so the table's bool is turned into 1 or 0.
    EXPECT_EQ(item->Locked, c.locked ? 1 : 0);
    EXPECT_EQ(item->GroupNo, 1);
}

// The end of the range is exclusive, so the indexes run from 0 to size() - 1. A new row in the
// table gets its test without a change here.
INSTANTIATE_TEST_SUITE_P(Tools, EveryTool, ::testing::Range<size_t>(0, toolCases().size()),
                         [](const auto& info) {
                             // The index goes into the name together with the button, as test
                             // names must be unique within the suite.
                             return caseName(QString::fromLatin1(toolCases()[info.param].button), info.param);
                         });

TEST_F(EditorWindowTest, LockNewObjectsLocksWhatIsDrawnAndTheGroupBoxGivesTheGroup)
{
    objects().AddGroupNames({"Planting"});
    // The group box has to be filled with the new name first. Selecting index 1 in a box without a
    // second entry would select nothing.
    objects().RefreshListBoxes(false, true, -1, -1);
    // The box counts from 0 and the groups from 1: index 0 is group 1, the default, and index 1 is
    // "Planting", group 2.
    editor->CB_Group->setCurrentIndex(1);
    editor->SBUT_LockItems->click();
    tool("SpeedButton3");
    drag({10, 10}, {60, 60});
    ASSERT_EQ(objects().Count(), 1);
    EXPECT_EQ(objects().Item(0)->Locked, 1);
    EXPECT_EQ(objects().Item(0)->GroupNo, 2);
}

TEST_F(EditorWindowTest, ShiftSnapsALineToTheDiagonalAndAPolylineChainsItsLines)
{
    tool("SpeedButton3");
    // The drag goes 10 right and 5 up. With Shift the longer side counts for both directions and
    // the signs stay, so the line ends at (100 + 10, 100 - 10) = (110, 90).
    drag({100, 100}, {110, 95}, Qt::ShiftModifier);
    ASSERT_EQ(objects().Count(), 1);
    const auto* line = dynamic_cast<const OL_Line*>(objects().Item(0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(QPoint(line->X2, line->Y2), QPoint(110, 90));

    // Polyline: three left clicks and a right click leave two lines.
    tool("SpeedButton8");
    // A move without a button comes before each click, as with a real mouse, so that the line in
    // progress follows to the next vertex before it is fixed.
    for (QPoint p : {QPoint(20, 20), QPoint(80, 20), QPoint(80, 80)}) {
        moveHeld(p, Qt::NoButton);
        click(p);
    }
    // This leads a third line out to (30, 90), which the right click drops instead of adding.
    moveHeld({30, 90}, Qt::NoButton);
    click({30, 90}, Qt::RightButton);
    // One line from the Shift drag and two from the polyline: (20, 20) to (80, 20) and (80, 20) to
    // (80, 80).
    EXPECT_EQ(objects().Count(), 3);
}

TEST_F(EditorWindowTest, APolygonClosesBackToItsFirstVertex)
{
    tool("SpeedButton9");
    const QPoint a(20, 20), b(120, 20), c(120, 120);
    for (QPoint p : {a, b, c}) {
        moveHeld(p, Qt::NoButton);
        click(p);
    }
    // The right click is made far from the first vertex on purpose: the closing line must end at a
    // and not where the mouse is.
    click({60, 200}, Qt::RightButton);
    // The lines are a to b, b to c and the closing one from c to a, in that order, so Item(2) is
    // the closing line.
    ASSERT_EQ(objects().Count(), 3);
    const auto* last = dynamic_cast<const OL_Line*>(objects().Item(2));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(QPoint(last->X1, last->Y1), c);
    EXPECT_EQ(QPoint(last->X2, last->Y2), a);
}

TEST_F(EditorWindowTest, CombineJoinsTheRectanglesDrawnAfterItsPressButNotTheOneBefore)
{
    tool("SpeedButton7");
    // Rectangle i starts at x = 20 + 40 * i and is 30 wide, which leaves gaps of 10 pixels: number
    // 0 covers 20 to 50 and number 1 covers 60 to 90.
    auto rectangle = [&](int i) {
        drag({20 + 40 * i, 20}, {50 + 40 * i, 60});
        click({50 + 40 * i, 60}, Qt::RightButton);
    };
    rectangle(0);
    // Pressed after rectangle 0 is finished, so that one stays an object of its own.
    editor->SBUT_CombineItems->click();
    for (int i = 1; i <= 3; ++i)
        rectangle(i);
    ASSERT_EQ(objects().Count(), 2);
    EXPECT_EQ(objects().Item(0)->ClassName(), "OL_Rectangle");
    // Has to hold before the cast below, which does not check the type itself.
    ASSERT_TRUE(objects().Item(1)->IsCombine());
    int rectangles = 0;
    // Counts the nodes by class, so a node of another kind inside the combine would not upset the
    // number.
    for (const OL_DrawItem* node : static_cast<const OL_Combine*>(objects().Item(1))->Nodes())
        rectangles += node->ClassName() == "OL_Rectangle" ? 1 : 0;
    EXPECT_EQ(rectangles, 3);
}

TEST_F(EditorWindowTest, ARightPressWithThePenDrawsNothingUntilTheLeftButtonIsHeld)
{
    // The whole plan is compared, so a stray mark at any place would fail the test, not just one
    // along the mouse's way.
    const QImage before = editor->PlanBitmap().toImage32();
    press({50, 50}, Qt::RightButton);
    // As Qt reports a move, no button caused the event, while the right one is listed as held.
    send(QEvent::MouseMove, {90, 90}, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(editor->PlanBitmap().toImage32(), before);
    // The press does start something although nothing is painted, so the release is still needed
    // to end it.
    EXPECT_TRUE(editor->Editor().InProgress);
    release({90, 90}, Qt::RightButton);
}

TEST_F(EditorWindowTest, TheScaleBoxRefusesAScaleNotStartingWithOneAndTheSystemBoxSetsImperial)
{
    // Setting the text from code does not raise editingFinished, which comes from Enter or from
    // leaving the box. The test emits it to make the window read the text.
    editor->CB_Scale->setEditText("2 : 50");
    emit editor->CB_Scale->lineEdit()->editingFinished();
    // The refused text is replaced by the scale still in force, so the box and the scale keep
    // agreeing.
    EXPECT_EQ(editor->CB_Scale->currentText(), "1 : 100");
    EXPECT_EQ(editor->Scale().denominator(), 100);

    editor->CB_Scale->setEditText("1 : 50");
    emit editor->CB_Scale->lineEdit()->editingFinished();
    EXPECT_EQ(editor->Scale().denominator(), 50);
    // The new scale must reach the drawing's own data too, and not just the window.
    EXPECT_EQ(CurrentDrawing::instance().info.scaleDenominator, 50);

    // A change of index from code does not raise activated, the signal of a user's choice, so it
    // is emitted by hand.
    editor->CB_System->setCurrentIndex(1);
    emit editor->CB_System->activated(1);
    EXPECT_EQ(editor->Scale().units(), O_Scale::Imperial);

    // The coordinate boxes follow the mouse in the scale's units, or in pixels.
    moveHeld({96, 10}, Qt::NoButton);
    // The expected text comes from the scale itself, so the test does not depend on how a length
    // is rounded or written.
    EXPECT_EQ(editor->ED_X->text(), editor->Scale().PixelsToText(96));
    editor->SBUT_Coord->click();
    EXPECT_EQ(editor->SBUT_Coord->text(), "Pixels");
    // The same point is sent again, so that the boxes are written anew after the change to pixels.
    moveHeld({96, 10}, Qt::NoButton);
    EXPECT_EQ(editor->ED_X->text(), "96");
}

TEST_F(EditorWindowTest, PaletteClicksGiveTheColourAndBothFilesAreWrittenAtClosing)
{
    auto cell = [&](int n) { return editor->findChild<QFrame*>(QStringLiteral("PAN_CO%1").arg(n)); };
    // The event goes straight to the cell's widget, with a point just inside its corner.
    auto dblClick = [](QWidget* w) {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    // Cells 0 and 1 stay black and white: a double click opens no dialog.
    dblClick(cell(0));
    dblClick(cell(1));
    // The answer is prepared after the clicks on cells 0 and 1, so it is there for cell 7 alone.
    ui.chooseColourAnswer(0x00336699);
    dblClick(cell(7));
    EXPECT_EQ(editor->Colours().Cell(7), 0x00336699u);
    // The double click also selects the cell and makes its new colour the current one.
    EXPECT_EQ(editor->Colours().SelectedCell(), 7);
    EXPECT_EQ(editor->Editor().Options().CurrentColour, 0x00336699u);

    // A single press selects without a dialog. Cell 1 is used because its white differs from the
    // colour chosen just before.
    QMouseEvent press1(QEvent::MouseButtonPress, QPointF(2, 2), cell(1)->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cell(1), &press1);
    EXPECT_EQ(editor->Editor().Options().CurrentColour, colour::White);
    EXPECT_EQ(editor->Colours().SelectedCell(), 1);

    const QString dir = DrawSetup::current().drawConfigDir;
    // The old window must be gone before the new one is built. With the assignment alone the new
    // window would be constructed first and would read the palette before the old one had written
    // it.
    editor.reset();
    editor = std::make_unique<TF_Draw2>(nullptr);
    EXPECT_TRUE(QFile::exists(PaletteFilePath(dir)));
    // The new window was given nothing but the files, so the colour can only have come from there.
    EXPECT_EQ(editor->Colours().Cell(7), 0x00336699u);
}

// The selected cell shows its own colour in its middle, ringed so that it
// stands out from the cells beside it whatever its colour.
TEST_F(EditorWindowTest, TheSelectedPaletteCellShowsItsOwnColour)
{
    auto cell = [&](int n) { return editor->findChild<QFrame*>(QStringLiteral("PAN_CO%1").arg(n)); };
    auto pressCell = [](QWidget* w) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    // Black, white and silver, so that the marking is tried on a dark and on light colours. Cell 3
    // is left out because it takes the selection over below.
    for (int n : {0, 1, 2}) {
        SCOPED_TRACE(n);
        pressCell(cell(n));
        ASSERT_EQ(editor->Colours().SelectedCell(), n);
        // The top byte is set on both sides of the comparison, so that only red, green and blue
        // decide.
        const QRgb own = colour::toRgb(editor->Colours().Cell(n)) | 0xFF000000u;
        const QImage selected = cell(n)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The middle half of the cell in each direction is the colour itself.
        const QRect middle(selected.width() / 4, selected.height() / 4, selected.width() / 2, selected.height() / 2);
        // The bounds are inclusive, as bottom() and right() name the last pixel inside the
        // rectangle. For a cell 20 wide the middle starts at 5, is 10 wide and ends at 14.
        for (int y = middle.top(); y <= middle.bottom(); ++y)
            for (int x = middle.left(); x <= middle.right(); ++x)
                ASSERT_EQ(selected.pixel(x, y) | 0xFF000000u, own) << x << "," << y;
        // And it looks unlike the same cell unselected.
        pressCell(cell(3));
        // Cell 3 has taken the selection by now, so this picture shows cell n without its mark.
        const QImage plain = cell(n)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_NE(plain, selected);
    }
}

TEST_F(EditorWindowTest, ALineWidthChangeReachesTheObjectBeingDrawn)
{
    tool("SpeedButton7");
    press({20, 20});
    moveHeld({80, 80});
    // The rectangle is still in progress here, as its right click has not come yet. The new width
    // must reach the pen at once and not just the next object.
    editor->SE_LineWidth->setValue(5);
    EXPECT_EQ(editor->PlanBitmap().canvas().pen().width, 5);
    click({80, 80}, Qt::RightButton);
}

TEST_F(EditorWindowTest, ADrawFileExportedAndImportedAgainGivesTheSameDrawing)
{
    tool("SpeedButton3");
    drag({10, 10}, {200, 100});
    tool("SpeedButton7");
    drag({50, 50}, {150, 150});
    click({150, 150}, Qt::RightButton);
    // Taken after the right click has finished the rectangle, since the picture is compared pixel
    // by pixel with the plan after the import.
    const QImage drawn = editor->PlanBitmap().toImage32();
    const QString file = home.file("plan.drw");

    ui.chooseFile(file);
    trigger("M_ExportDrawFile");
    ASSERT_TRUE(QFile::exists(file));

    // Clearing asks first, so the answer has to be waiting before the action is triggered.
    ui.answer(MsgResult::Yes);
    trigger("M_Clear");
    EXPECT_EQ(objects().Count(), 0);

    // The import needs two things prepared: the file for the file dialog and the Yes to its
    // question.
    ui.chooseFile(file);
    ui.answer(MsgResult::Yes);
    trigger("M_ImportDrawFile");
    EXPECT_EQ(objects().Count(), 2);
    // The count alone would miss a wrong position, pen or order, so the painted plan has to be the
    // same as well.
    EXPECT_EQ(editor->PlanBitmap().toImage32(), drawn);
}

TEST_F(EditorWindowTest, ADamagedDrawFileLeavesTheDrawingAsItWas)
{
    tool("SpeedButton3");
    drag({10, 10}, {200, 100});
    const QImage drawn = editor->PlanBitmap().toImage32();
    const QString file = home.file("broken.drw");
    {
        // The inner block closes the file, so its bytes are on disk before the import reads them.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("VEK DRAWING FILE that is not one at all");
    }
    ui.chooseFile(file);
    ui.answer(MsgResult::Yes);
    trigger("M_ImportDrawFile");
    // Two messages: the question answered with Yes and then the error. The damage is thus found
    // after the consent, and the drawing must still survive.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages.back().icon, MsgIcon::Error);
    EXPECT_EQ(objects().Count(), 1);
    EXPECT_EQ(editor->PlanBitmap().toImage32(), drawn);

    // No at the question changes nothing either.
    ui.chooseFile(file);
    ui.answer(MsgResult::No);
    trigger("M_ImportDrawFile");
    EXPECT_EQ(objects().Count(), 1);
}

TEST_F(EditorWindowTest, ThePlanExportsAsABitmapFile)
{
    tool("SpeedButton3");
    drag({10, 10}, {200, 100});
    const QString file = home.file("plan.bmp");
    ui.chooseFile(file);
    trigger("M_ExportBitmap");
    Bitmap back;
    ASSERT_TRUE(back.loadFile(file));
    EXPECT_EQ(back.width(), 400);
    // The line starts at (10, 10), so this pixel shows that the drawing is in the file and not
    // just a blank plan.
    EXPECT_EQ(back.pixel(10, 10), colour::Black);
}

TEST_F(EditorWindowTest, ThePlanExportsAsAnSvgAtItsScale)
{
    tool("SpeedButton3");
    drag({10, 10}, {200, 100});
    const QString file = home.file("plan.svg");
    ui.chooseFile(file);
    trigger("M_ExportSvg");
    EXPECT_TRUE(ui.messages.empty());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // 400 / 38 = 10.526 cm gives 105.26 mm and 300 / 38 = 7.895 cm gives 78.95 mm. Half a pixel is
    // added to each coordinate, so (10, 10) is written as 10.5,10.5, the middle of that pixel.
    const QString svg = QString::fromUtf8(f.readAll());
    // The 400 x 300 plan at 38 pixels per cm; the line is a vector.
    EXPECT_TRUE(svg.contains(QStringLiteral("width=\"105.26mm\" height=\"78.95mm\""))) << svg.left(200).toStdString();
    // The line may be written as a list of points or as a path; both count as a vector.
    EXPECT_TRUE(svg.contains(QStringLiteral("points=\"10.5,10.5 200.5,100.5 \"")) || svg.contains(QStringLiteral("<path")))
        << svg.toStdString();
    // An embedded picture would mean that the plan was exported as pixels.
    EXPECT_FALSE(svg.contains(QStringLiteral("<image")));

    // Cancelled, nothing is written.
    ui.chooseFile(std::nullopt);
    trigger("M_ExportSvg");
}

TEST_F(EditorWindowTest, ClearAsksAndOnNoKeepsEverything)
{
    tool("SpeedButton3");
    drag({10, 10}, {200, 100});
    ui.answer(MsgResult::No);
    trigger("M_Clear");
    EXPECT_EQ(objects().Count(), 1);

    // The title is set just before, so that its being empty afterwards proves that the clearing
    // did it.
    CurrentDrawing::instance().info.title = "Front Garden";
    ui.answer(MsgResult::Yes);
    trigger("M_Clear");
    EXPECT_EQ(objects().Count(), 0);
    // The line began at this pixel, so white means that the plan was repainted and not just the
    // list emptied.
    EXPECT_EQ(editor->PlanBitmap().pixel(10, 10), colour::White);
    EXPECT_EQ(editor->Editor().CurrentTool, ToolCode::None);
    EXPECT_FALSE(editor->findChild<QToolButton*>("SBUT_FreeHand")->isChecked());
    EXPECT_TRUE(CurrentDrawing::instance().info.title.isEmpty());
    // After clearing, the settings dialog is the last window that was opened.
    EXPECT_EQ(ui.modalWindows.back(), "TF_DrwImportSettings");
}

TEST_F(EditorWindowTest, RemoveTopObjectOnAnEmptyListDoesNothingAndUndeleteBringsBackTheLast)
{
    // With nothing in the list the action must return quietly and leave nothing behind that would
    // disturb the removal below.
    trigger("M_RemoveTop");
    EXPECT_EQ(objects().Count(), 0);
    tool("SpeedButton3");
    drag({10, 10}, {200, 100});
    trigger("M_RemoveTop");
    EXPECT_EQ(objects().Count(), 0);
    // Removing has to repaint the plan as well as shorten the list, and undeleting has to do both
    // the other way round.
    EXPECT_EQ(editor->PlanBitmap().pixel(10, 10), colour::White);
    trigger("M_Undelete");
    EXPECT_EQ(objects().Count(), 1);
    EXPECT_EQ(editor->PlanBitmap().pixel(10, 10), colour::Black);
}

TEST_F(EditorWindowTest, NoAtReturnToTheManagerKeepsTheWindowAndTheObjectInProgress)
{
    tool("SpeedButton7");
    // The rectangle is left unfinished, without its right click, so that leaving the window meets
    // an object in progress.
    press({20, 20});
    moveHeld({80, 80});
    ui.answer(MsgResult::No);
    trigger("M_Exit");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->Editor().InProgress);
    // The question comes before the rectangle is finished: on No it is still in progress and not
    // in the list.
    EXPECT_EQ(objects().Count(), 0);

    // Yes finishes the rectangle and closes; the close box behaves the same.
    ui.answer(MsgResult::Yes);
    editor->close();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(objects().Count(), 1);
}

} // namespace

namespace {

TEST_F(EditorWindowTest, ScrollingMovesThePlanAndItsRulersAndTheMouseStillHitsThePlanPoint)
{
    // A plan wider and higher than the view.
    Bitmap wide(3000, 2000, pixfmt::Bits16);
    editor = std::make_unique<TF_Draw2>(&wide);
    editor->resize(1100, 760);
    editor->show();
    // Lets the window be laid out, so that the view has its real width when it is read below.
    QApplication::processEvents();
    O_XScroll& scroller = editor->Scroller();
    const int viewWidth = view().width();
    // The plan has to be wider than the view, or there would be nothing to scroll.
    ASSERT_LT(viewWidth, 3000);

    scroller.horizontalBar().setValue(50);
    // The bar's value is a position and not a pixel count. The model turns it into the offset from
    // the widths of the plan and the view.
    const int expected = ScrollModel::Offset(50, 3000, viewWidth);
    EXPECT_EQ(scroller.ScrollX(), expected);
    EXPECT_EQ(view().offset().x(), expected);

    // The wheel scrolls down, Shift+wheel sideways, by the bars' small steps.
    QWheelEvent down(QPointF(10, 10), view().mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    // A delta of -120 is one notch of the wheel towards the user, which moves the vertical bar
    // from 0 to 5.
    QApplication::sendEvent(&view(), &down);
    EXPECT_EQ(scroller.verticalBar().value(), 5);
    QWheelEvent left(QPointF(10, 10), view().mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::ShiftModifier, Qt::NoScrollPhase, false);
    // With Shift the notch away from the user goes to the horizontal bar and takes it from 50 back
    // to 45.
    QApplication::sendEvent(&view(), &left);
    EXPECT_EQ(scroller.horizontalBar().value(), 45);

    // A line drawn where the view shows the plan lands at the plan's point.
    tool("SpeedButton3");
    // Read after the wheel has moved the bars, since the offset of the first scroll no longer
    // holds.
    const QPoint offset = view().offset();
    drag(offset + QPoint(10, 10), offset + QPoint(60, 10));
    ASSERT_EQ(objects().Count(), 1);
    const auto* line = dynamic_cast<const OL_Line*>(objects().Item(0));
    EXPECT_EQ(QPoint(line->X1, line->Y1), offset + QPoint(10, 10));
    // The line runs from 10 to 60 pixels right of the offset, so 30 lies well inside it.
    EXPECT_EQ(editor->PlanBitmap().pixel(offset.x() + 30, offset.y() + 10), colour::Black);
}

TEST_F(EditorWindowTest, ToolsShowTheirOptionPanelAndASystemChangeResetsTheParallelLinePanel)
{
    tool("SpeedButton18");
    auto* panel = editor->Panels().CurrentPanel();
    ASSERT_NE(panel, nullptr);
    auto* distance = panel->findChild<QLineEdit*>("ED_FixedLength");
    auto* units = panel->findChild<QLineEdit*>("ED_FixedUnits");
    ASSERT_NE(distance, nullptr);
    distance->setText("2.5");
    // Typing in the panel reaches the tool's options at once, and as text, without a further step.
    EXPECT_EQ(editor->Editor().Options().ParallelDistance, "2.5");

    // A new scale in the same system leaves the panel alone.
    editor->CB_Scale->setEditText("1 : 50");
    emit editor->CB_Scale->lineEdit()->editingFinished();
    EXPECT_EQ(distance->text(), "2.5");

    editor->CB_System->setCurrentIndex(1);
    emit editor->CB_System->activated(1);
    // The change of system sets the distance back to 1 and names the new unit, since the 2.5 was
    // typed for a metric length.
    EXPECT_EQ(distance->text(), "1");
    EXPECT_EQ(units->text(), "(feet)");

    // A tool without a panel clears the area.
    tool("SpeedButton3");
    EXPECT_EQ(editor->Panels().CurrentPanel(), nullptr);
}

TEST_F(EditorWindowTest, ImportBitmapReplacesTheDrawingByOneLockedPicture)
{
    tool("SpeedButton3");
    drag({10, 10}, {200, 100});
    Bitmap picture(120, 80, pixfmt::Bits24);
    picture.canvas().setBrushColour(0x0000FF);
    picture.canvas().fillRect(QRect(0, 0, 120, 80));
    const QString file = home.file("site.bmp");
    ASSERT_TRUE(picture.saveFile(file));

    ui.chooseFile(file);
    // The drawing already holds a line, and replacing it has to be agreed to.
    ui.answer(MsgResult::Yes);
    trigger("M_ImportBitmap");
    ASSERT_EQ(objects().Count(), 1);
    EXPECT_EQ(objects().Item(0)->ClassName(), "OL_Insert");
    EXPECT_EQ(objects().Item(0)->Locked, 1);
    // The plan gives up its 400 x 300 and takes the size of the picture.
    EXPECT_EQ(editor->PlanBitmap().width(), 120);
    EXPECT_EQ(editor->PlanBitmap().height(), 80);
    // The middle of the 120 x 80 picture. It is checked again after the right click, which must
    // leave the picture where it is.
    EXPECT_EQ(editor->PlanBitmap().pixel(60, 40), 0x0000FFu);
    // The picture is taken for moving; the right press only ends that.
    click({60, 40}, Qt::RightButton);
    EXPECT_EQ(objects().Count(), 1);
    EXPECT_FALSE(editor->Editor().InProgress);
    EXPECT_EQ(editor->PlanBitmap().pixel(60, 40), 0x0000FFu);

    // A file that is no picture is refused before anything is erased.
    const QString junk = home.file("junk.bmp");
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BM not a picture");
    }
    ui.chooseFile(junk);
    // No answer is scripted for this import, because the refusal has to come before the question.
    trigger("M_ImportBitmap");
    EXPECT_EQ(ui.messages.back().icon, MsgIcon::Error);
    EXPECT_EQ(objects().Count(), 1);
    EXPECT_EQ(editor->PlanBitmap().width(), 120);

    // Nor a picture wider than a drawing's plan may be: saved, it could not be opened again.
    const QString wide = home.file("wide.bmp");
    // One pixel over the limit in width, and just 2 high so that the file stays small.
    ASSERT_TRUE(Bitmap(planlimit::MaxPlanSide + 1, 2, pixfmt::Bits24).saveFile(wide));
    ui.chooseFile(wide);
    trigger("M_ImportBitmap");
    EXPECT_TRUE(ui.messages.back().text.contains("too large")) << ui.messages.back().text.toStdString();
    EXPECT_EQ(objects().Count(), 1);
    EXPECT_EQ(editor->PlanBitmap().width(), 120);
}

TEST_F(EditorWindowTest, TheClipArtToolPlacesTheBrowsersPictureCentredOnTheClick)
{
    // The function returns its error as text, so an empty string means that the set was written.
    ASSERT_EQ(WriteClipArtSet(DrawSetup::current().clipArtPrimary, StarterSetName, StarterClipArtCategories()),
              QString());
    trigger("M_ClipArt");
    EXPECT_EQ(editor->Editor().CurrentTool, ToolCode::Insert);
    EXPECT_EQ(editor->Panels().CurrentNumber(), OL_SubFormControl::ClipArt);
    // Without a picture ready the click would have nothing to place, so this is settled first.
    ASSERT_TRUE(editor->Images().HasWorkImage());
    click({200, 150});
    ASSERT_EQ(objects().Count(), 1);
    // Normalized because an object's corners may be stored in either order.
    const QRect bounds = objects().Item(0)->Bounds().normalized();
    // One pixel of tolerance, since a picture with an even side has no pixel exactly in its
    // middle.
    EXPECT_LE(std::abs(bounds.center().x() - 200), 1);
    EXPECT_LE(std::abs(bounds.center().y() - 150), 1);
}

} // namespace

namespace {

TEST_F(EditorWindowTest, ATextShowsItsLabelWhilePlacedAndIsPaintedWhenFinished)
{
    tool("SpeedButton11");
    auto* text = editor->Panels().TextPanel()->findChild<QLineEdit*>("ED_Text");
    ASSERT_NE(text, nullptr);
    for (QChar c : QStringLiteral("Pond")) {
        // The key code is 0 and the character travels as the event's text, which is what the line
        // edit inserts. Typing letter by letter also raises the signals that setting the text from
        // code would not.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(text, &key);
    }
    click({100, 100});
    auto shownLabels = [&] {
        // A label given to deleteLater stays a child of the view until its deletion event is
        // handled. Sending these events first keeps such labels out of the count.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int shown = 0;
        for (QLabel* l : view().findChildren<QLabel*>("TextLabel"))
            shown += l->isVisible() ? 1 : 0;
        return shown;
    };
    // While the text is being placed it is shown by exactly one label lying over the plan.
    EXPECT_EQ(shownLabels(), 1);
    click({100, 100}, Qt::RightButton);
    // The right click finishes the text: the label goes and the object in the list takes over.
    EXPECT_EQ(shownLabels(), 0);
    ASSERT_EQ(objects().Count(), 1);
    EXPECT_EQ(objects().Item(0)->ClassName(), "OL_Alpha");
}

} // namespace

namespace {

TEST_F(EditorWindowTest, AScaleBarIsPlacedAtTheLastMousePointAndTakenForMoving)
{
    // The scale bar has no click of its own, so the last mouse point has to be set before the menu
    // is used.
    moveHeld({100, 120}, Qt::NoButton);
    ui.onModal([](QWidget& dialog) {
        auto* length = dialog.findChild<QLineEdit*>();
        // Without a length box the dialog is cancelled, so the count below fails instead of a null
        // pointer being used.
        if (!length)
            return 0;
        length->setText("5");
        return 1;
    });
    trigger("M_ScaleBar");
    ASSERT_EQ(objects().Count(), 1);
    EXPECT_EQ(objects().Item(0)->ClassName(), "OL_ScaleBar");
    EXPECT_EQ(editor->Editor().CurrentTool, ToolCode::MoveResize);
    // A right press ends the move and the tool comes back.
    click({100, 120}, Qt::RightButton);
    // The pen was the tool before the menu was used, so the move was just a stopover.
    EXPECT_EQ(editor->Editor().CurrentTool, ToolCode::Pen);

    // Closed without a length: nothing is added.
    ui.onModal([](QWidget&) { return 0; });
    trigger("M_ScaleBar");
    EXPECT_EQ(objects().Count(), 1);
}

} // namespace
