// The editor's page setup, printing, drawing information and viewer,
// driven through their menu entries and dialogs.
#include "EditorWindowSupport.h"
#include "PdfProbe.h"

#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/PlanPages.h"
#include "editor/dialogs/TF_Crop2.h"
#include "editor/dialogs/TF_DrawingInformation.h"
#include "editor/dialogs/TF_Groups.h"
#include "editor/dialogs/TF_ModifyScale.h"
#include "editor/dialogs/TF_PaperSize.h"
#include "editor/dialogs/TF_View.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

class EditorDialogs : public EditorWindowTest {
protected:
    // Reads the bitmap afresh on each call, so it can be used inside a dialog's handler to see a
    // change before the dialog closes.
    QSize planSize() const { return QSize(editor->PlanBitmap().width(), editor->PlanBitmap().height()); }
    // As a member of the derived fixture it is built after the base class has opened the window,
    // and destroyed before the base class closes it.
    CurrentDrawingScope drawing;
};

// Picks a sheet in the paper layout dialog and presses "OK"; the dialog's
// own answer is the run's result.
std::function<int(QWidget&)> paper(int row, bool landscape, QString width = {}, QString height = {},
                                   QString* message = nullptr)
{
    // Everything is captured by value because the handler runs later, when the menu entry opens
    // the dialog. Only the message pointer refers back to the caller, so its string must still
    // exist at that moment.
    return [=](QWidget& w) {
        auto& d = dynamic_cast<TF_PaperSize&>(w);
        d.LB_PaperSize->setCurrentRow(row);
        d.ED_Width->setText(width);
        d.ED_Height->setText(height);
        (landscape ? d.RB_Landscape : d.RB_Portrait)->setChecked(true);
        d.TryAccept();
        // Read after TryAccept(), which leaves its explanation in the label when it refuses the
        // sheet.
        if (message)
            *message = d.LAB_Message->text();
        return d.result() == QDialog::Accepted ? 1 : 0;
    };
}

TEST_F(EditorDialogs, PaperLayoutSizesThePlanToTheSheet)
{
    ASSERT_EQ(editor->Scale().pixelsPerInch(), 96);
    // At 96 pixels per inch the sheet is 768 x 576. The margins take 48 from the width and 94 from
    // the height, which leaves 720 x 482.
    ui.onModal(paper(5, false));  // "8 X 6 in"
    trigger("M_SelectPaperLayout");
    EXPECT_EQ(planSize(), QSize(720, 482));

    // Landscape Letter is 1056 x 816. The margins turn with the sheet: 94 now comes off the width
    // and 48 off the height, which leaves 962 x 768.
    ui.onModal(paper(1, true));  // Letter, landscape
    trigger("M_SelectPaperLayout");
    EXPECT_EQ(planSize(), QSize(962, 768));

    // The custom size is typed in inches: 5 x 96 = 480 and 4.5 x 96 = 432, less the same portrait
    // margins as the first sheet.
    ui.onModal(paper(paper::CustomIndex, false, "5", "4.5"));
    trigger("M_SelectPaperLayout");
    EXPECT_EQ(planSize(), QSize(480 - 48, 432 - 94));
}

TEST_F(EditorDialogs, PaperLayoutStaysOpenForSheetsThatGiveNoPlan)
{
    struct Case {
        QString width, height;
        bool withMessage;
    };
    // Zero, text that is no number, one oversized side and two oversized sides. The last would be
    // 28800 pixels each way before margins.
    for (const Case& c : {Case{"0", "0", true}, Case{"x", "5", true}, Case{"400", "5", true},
                          Case{"300", "300", true}}) {
        QString message;
        ui.onModal(paper(paper::CustomIndex, false, c.width, c.height, &message));
        trigger("M_SelectPaperLayout");
        // The plan must still have the fixture's starting size, so a refused sheet changes
        // nothing, and each case starts from the same state as the one before.
        EXPECT_EQ(planSize(), QSize(400, 300)) << c.width.toStdString();
        EXPECT_EQ(!message.isEmpty(), c.withMessage) << c.width.toStdString();
    }
    // Only "Custom Size" opens the size boxes.
    TF_PaperSize d(96);
    EXPECT_FALSE(d.ED_Width->isEnabled());
    d.LB_PaperSize->setCurrentRow(paper::CustomIndex);
    EXPECT_TRUE(d.ED_Width->isEnabled());
    EXPECT_TRUE(d.ED_Height->isEnabled());
    // Escape does not close it.
    d.show();
    // QDialog turns Escape into reject(), so calling it directly stands for the key. The dialog
    // has to be shown first, or isVisible() would be false whatever reject() did.
    d.reject();
    EXPECT_TRUE(d.isVisible());
}

TEST_F(EditorDialogs, MarginBelowItsLimitTakesTheLimit)
{
    // Built without the menu entry, so the boxes can still be read after TryAccept(). The argument
    // is the pixels per inch.
    TF_PaperSize d(96);
    EXPECT_EQ(d.ED_TopMargin->text(), "0.49");
    d.ED_LeftMargin->setText("0.1");
    d.ED_TopMargin->setText("0.02");
    d.LB_PaperSize->setCurrentRow(1);
    // Typed margins are checked here, not while typing, and the corrected value is written back
    // into its box: 0.1 becomes 0.25.
    d.TryAccept();
    EXPECT_EQ(d.ED_LeftMargin->text(), "0.25");
    EXPECT_EQ(d.ED_TopMargin->text(), "0.03");  // 0.034 shown with two decimals
    // Wider margins make a smaller plan: 1 in left and right.
    TF_PaperSize wide(96);
    wide.ED_LeftMargin->setText("1");
    wide.ED_RightMargin->setText("1");
    wide.LB_PaperSize->setCurrentRow(1);
    wide.TryAccept();
    // Letter is 8.5 x 96 = 816 pixels wide and the two margins take 2 x 96 = 192, which leaves
    // 624. No orientation is chosen here, so this also relies on the dialog starting in portrait.
    EXPECT_EQ(wide.PlanWidth(), 816 - 192);
}

TEST_F(EditorDialogs, ThePrintPreviewShowsThePlanOnThePrintersSheetInTiles)
{
    // The 400 x 300 plan is 105 x 79 mm: on A6 portrait (92 x 123 mm inside
    // the margins) it takes two sheets side by side, on A4 one.
    const PlanSource source{&objects(), editor->PlanBitmap().width(), editor->PlanBitmap().height(),
                            editor->PlanBitmap().pixelFormat()};
    // PDF output gives the preview page metrics without depending on an installed printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QPrintPreviewWidget preview(&printer);
    // Starts non-empty so that the first round passes only if the paint slot has really run; a
    // successful print replaces it with an empty string.
    QString failure = QStringLiteral("not painted");
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, &preview,
                     [&](QPrinter* target) { failure = PrintPlanOnDevice(*target, source, editor->Scale()); });
    for (auto [size, pages] : {std::pair{QPageSize::A6, 2}, std::pair{QPageSize::A4, 1}}) {
        printer.setPageSize(QPageSize(size));
        printer.setPageOrientation(QPageLayout::Portrait);
        // Emits paintRequested, so the slot paints with the page size set just above. The size and
        // orientation must therefore be set before this call.
        preview.updatePreview();
        EXPECT_EQ(failure, QString());
        EXPECT_EQ(preview.pageCount(), pages);
    }
}

TEST_F(EditorDialogs, PrintWritesThePlanToAPdfAtItsScale)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("plan.pdf");
    // Queues the answer to the print dialog before the menu entry asks for it; the plan is then
    // written to this path.
    ui.printToPdf(file);
    trigger("M_Print");
    ASSERT_EQ(ui.printRequests.size(), 1u);
    EXPECT_TRUE(ui.printRequests[0].preview);
    EXPECT_TRUE(ui.messages.empty());
    const PdfProbe probe = ProbePdf(file);
    ASSERT_TRUE(probe.ok);
    EXPECT_EQ(probe.pages, 1);
    // The 400 x 300 plan at 38 pixels per cm is 105 x 79 mm: the smallest
    // sheet that holds it inside the margins is 8 x 6 in, landscape. The
    // plan is painted from its objects, not as a picture.
    EXPECT_NEAR(probe.pageSize.width(), 8 * 72, 1);
    // PDF page sizes are in points, 72 to the inch, so the sheet is 576 x 432. The tolerance of 1
    // allows for rounding.
    EXPECT_NEAR(probe.pageSize.height(), 6 * 72, 1);
    EXPECT_TRUE(probe.images.empty());

    // Cancelling the print dialog prints nothing.
    const QString none = dir.filePath("none.pdf");
    // No path stands for a cancelled dialog.
    ui.printToPdf(std::nullopt);
    trigger("M_Print");
    EXPECT_FALSE(QFile::exists(none));
    EXPECT_TRUE(ui.messages.empty());

    ui.printerSetupAnswer(true);
    trigger("M_PrinterSetup");
    EXPECT_EQ(ui.printerSetups, 1);
}

TEST_F(EditorDialogs, CustomScaleChangesOnlyOnOk)
{
    // The handler's return value is the dialog's result: 1 for "OK", 0 for "Cancel". The new scale
    // is applied only after the dialog has returned 1.
    ui.onModal([](QWidget& w) {
        auto& d = dynamic_cast<TF_ModifyScale&>(w);
        EXPECT_EQ(d.SE_ScaleB->value(), 100);
        d.SE_ScaleB->setValue(250);
        return 1;
    });
    trigger("M_CustomScale");
    EXPECT_EQ(editor->CB_Scale->currentText(), "1 : 250");
    EXPECT_EQ(editor->Scale().denominator(), 250);

    // The same edit path with 0 returned: the 5 typed here must reach neither the scale box nor
    // the scale itself, which both stay at 250.
    ui.onModal([](QWidget& w) {
        dynamic_cast<TF_ModifyScale&>(w).SE_ScaleB->setValue(5);
        return 0;
    });
    trigger("M_CustomScale");
    EXPECT_EQ(editor->CB_Scale->currentText(), "1 : 250");
    EXPECT_EQ(editor->Scale().denominator(), 250);
}

TEST_F(EditorDialogs, CropGrowsWhiteAndNeverBelowOnePixel)
{
    // The plan is filled with black first, so that the white strip added by growing can be told
    // from the old picture.
    Canvas& canvas = editor->PlanBitmap().canvas();
    canvas.setBrushColour(colour::Black);
    canvas.fillRect(QRect(0, 0, 400, 300));
    ui.onModal([this](QWidget& w) {
        auto& d = dynamic_cast<TF_Crop2&>(w);
        // The step starts at 5 pixels, so 400 becomes 405. The dialog works on the plan at once,
        // which is why sizes are checked while it is still open.
        d.WidthIncrease();
        EXPECT_EQ(planSize(), QSize(405, 300));
        // Column 402 lies in the new strip, 400 to 404; column 398 belongs to the old picture and
        // must be kept.
        EXPECT_EQ(editor->PlanBitmap().pixel(402, 10), colour::White);
        EXPECT_EQ(editor->PlanBitmap().pixel(398, 10), colour::Black);
        // Three steps of 99 take 297 from 300 and leave 3. A fourth would go below one pixel, so
        // it is refused with a message and the height stays at 3.
        d.SE_Pix->setValue(99);
        for (int i = 0; i < 3; ++i)
            d.HeightDecrease();
        EXPECT_EQ(planSize(), QSize(405, 3));
        EXPECT_TRUE(d.LAB_Message->text().isEmpty());
        d.HeightDecrease();
        EXPECT_EQ(planSize(), QSize(405, 3));
        EXPECT_FALSE(d.LAB_Message->text().isEmpty());
        return 1;
    });
    trigger("M_Crop");
    EXPECT_EQ(planSize(), QSize(405, 3));
}

TEST_F(EditorDialogs, DrawingInformationRoundTrip)
{
    // Ten characters more than a title keeps: the stored title is the first 50.
    const QString longTitle(60, QLatin1Char('T'));
    ui.onModal([&](QWidget& w) {
        auto& d = dynamic_cast<TF_DrawingInformation&>(w);
        EXPECT_EQ(d.ED_NoticeOwner->text(), "<Name>");
        d.ED_DrawingTitle->setText(longTitle);
        d.ED_Project->setText("Harbour Gardens");
        d.ED_Date->setText("15/12/2026");
        d.ED_Sheet->setText("2");
        d.ED_SheetCount->setText("3");
        d.ED_NoticePrice->setText("450");
        d.ClearLogo();
        // The handler accepts the dialog itself and also returns 1. The "Cancel" run further down
        // does neither, so its typed project is dropped.
        d.accept();
        return 1;
    });
    trigger("M_DrawingInformation");
    const DrawingInfo& info = CurrentDrawing::instance().info;
    EXPECT_EQ(info.title, longTitle.left(50));
    EXPECT_EQ(info.project, "Harbour Gardens");
    EXPECT_EQ(info.date, "15/12/2026");
    EXPECT_EQ(info.sheetNumber, "2");
    EXPECT_EQ(info.sheetCount, "3");
    EXPECT_EQ(info.noticePrice, "450");
    // A cleared logo is still a bitmap, 5 pixels wide, not an absent one.
    EXPECT_EQ(CurrentDrawing::instance().logo().width(), 5);
    EXPECT_TRUE(editor->windowTitle().contains("Harbour Gardens")) << editor->windowTitle().toStdString();

    // The dialog shows what is stored; "Cancel" keeps it.
    ui.onModal([](QWidget& w) {
        auto& d = dynamic_cast<TF_DrawingInformation&>(w);
        EXPECT_EQ(d.ED_Project->text(), "Harbour Gardens");
        d.ED_Project->setText("Other");
        return 0;
    });
    trigger("M_DrawingInformation");
    EXPECT_EQ(CurrentDrawing::instance().info.project, "Harbour Gardens");
}

TEST_F(EditorDialogs, ViewShowsThePlanFittedToTheViewer)
{
    ui.onModal([](QWidget& w) {
        auto& v = dynamic_cast<TF_View&>(w);
        const QRect placed = v.PicturePlacement();
        const QSize area = v.AvailableArea();
        // The bound never drops below 1, so a picture one pixel wide still passes when the viewer
        // has no room at all.
        EXPECT_LE(placed.width(), std::max(area.width(), 1));
        EXPECT_LE(placed.height(), std::max(area.height(), 1));
        EXPECT_EQ(placed.top(), 3);
        EXPECT_FALSE(v.IM_Drawing->pixmap().isNull());
        return 1;
    });
    trigger("M_View");
    EXPECT_EQ(ui.modalWindows.back(), "TF_View");
}

} // namespace

namespace {

// Adds three horizontal lines and the open object list to the dialog fixture. Row i of the list
// stands for object i, and the tests rely on that when they compare the two.
class ObjectListWindow : public EditorDialogs {
protected:
    void SetUp() override
    {
        // Three lines, top to bottom.
        for (int y : {20, 60, 100}) {
            tool("SpeedButton3");
            drag({20, y}, {200, y});
        }
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use the
        // three objects and the window pointer without checking them again.
        ASSERT_EQ(objects().Count(), 3);
        trigger("M_ObjectList");
        window = editor->ObjectListWindow();
        ASSERT_NE(window, nullptr);
    }
    QStringList objectLines() const
    {
        QStringList out;
        for (int i = 0; i < window->LB_Objects->count(); ++i)
            out << window->LB_Objects->item(i)->text();
        return out;
    }
    // Answers the name prompt with a text (nothing: "Cancel").
    void name(std::optional<QString> text)
    {
        // Only queues the answer. It is used when ModifyItem(), NewGroup() or ModifyGroup() opens
        // the prompt, so name() must come before the call it answers.
        ui.onModal([text](QWidget& w) {
            auto& d = dynamic_cast<TF_Description&>(w);
            if (!text)
                return 0;
            d.ED_Description->setText(*text);
            return 1;
        });
    }
    TF_Groups* window = nullptr;
};

TEST_F(ObjectListWindow, CheckMarksShowAndHideObjectsAndGroups)
{
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(window->LB_Objects->count(), 3);
    EXPECT_EQ(window->LB_Objects->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(editor->PlanBitmap().pixel(100, 60), colour::Black);

    // Setting the check state in code signals the change just as a click does, so the object and
    // the plan follow without further calls. The pixel at (100, 60) lies on the second line.
    window->LB_Objects->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(objects().Item(1)->Visible, 0);
    EXPECT_EQ(editor->PlanBitmap().pixel(100, 60), colour::White);
    window->LB_Objects->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(editor->PlanBitmap().pixel(100, 60), colour::Black);

    // Group 1 holds all three: clearing it hides every one at once.
    window->LB_Groups->item(0)->setCheckState(Qt::Unchecked);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(objects().Item(i)->Visible, 0) << i;
    for (int y : {20, 60, 100})
        EXPECT_EQ(editor->PlanBitmap().pixel(100, y), colour::White) << y;
    EXPECT_EQ(window->LB_Objects->item(2)->checkState(), Qt::Unchecked);
}

TEST_F(ObjectListWindow, NamesLocksAndGroupsShowInTheLines)
{
    window->SelectEntry(0);
    // A name keeps at most 100 characters; the other 20 are cut off.
    name(QString(120, QLatin1Char('n')));
    window->ModifyItem();
    EXPECT_EQ(objects().Item(0)->ItemName.size(), 100);
    name(std::nullopt);  // "Cancel" keeps the name
    window->ModifyItem();
    EXPECT_EQ(objects().Item(0)->ItemName.size(), 100);

    name(QString("Hedge"));
    window->ModifyItem();
    window->LockItem();
    EXPECT_TRUE(objectLines()[0].endsWith(" - Hedge ** Locked **")) << objectLines()[0].toStdString();
    EXPECT_EQ(objects().Item(0)->Locked, 1);

    const int groupsBefore = window->LB_Groups->count();
    name(QString("Trees"));
    window->NewGroup();
    ASSERT_EQ(window->LB_Groups->count(), groupsBefore + 1);
    // The new group becomes the current row, and ChangeGroup() below puts the chosen object into
    // the current group, so nothing has to be selected in between.
    EXPECT_EQ(window->LB_Groups->currentRow(), groupsBefore);
    EXPECT_TRUE(window->LB_Groups->item(groupsBefore)->text().endsWith("Trees"));
    window->ChangeGroup();
    // Group numbers count from 1 while list rows count from 0, hence the added 1.
    EXPECT_EQ(objects().Item(0)->GroupNo, groupsBefore + 1);
    EXPECT_TRUE(objectLines()[0].contains(QStringLiteral("[%1]").arg(groupsBefore + 1)));

    name(QString("Shrubs"));
    window->ModifyGroup();
    EXPECT_TRUE(window->LB_Groups->item(groupsBefore)->text().endsWith("Shrubs"));
    // "Default Group" is not renamed: no prompt is shown.
    window->LB_Groups->setCurrentRow(0);
    window->ModifyGroup();
    EXPECT_EQ(objects().Groups()[0].Name, "Default Group");
}

TEST_F(ObjectListWindow, TheChosenClosedShapeShowsItsAreaAndPerimeter)
{
    // A 2 m x 1 m rectangle and a 2 m by 1.5 m right triangle drawn with the
    // polygon tool, at 1 : 100 and 38 pixels per centimetre.
    tool("SpeedButton7");
    // The rectangle is 76 x 38 pixels, 2 x 1 cm on paper and so 2 x 1 m at 1 : 100: area 2,
    // perimeter 6. The right click ends the drawing.
    drag({20, 130}, {96, 168});
    click({96, 168}, Qt::RightButton);
    tool("SpeedButton9");
    click({300, 20});
    // The legs are 76 and 57 pixels, 2 m and 1.5 m, so the third side is 2.5 m: area 1.5,
    // perimeter 6.
    for (QPoint at : {QPoint(376, 20), QPoint(300, 77)}) {
        moveHeld(at, Qt::NoButton);
        click(at);
    }
    click({300, 77}, Qt::RightButton);
    // Three lines from SetUp(), one rectangle at row 3, and one object for each side of the
    // triangle at rows 4 to 6. The right click adds the closing side.
    ASSERT_EQ(objects().Count(), 7);
    ASSERT_EQ(window->LB_Objects->count(), 7);
    auto* measure = window->findChild<QLabel*>("LAB_Measure");
    ASSERT_EQ(measure, window->LAB_Measure);

    window->SelectEntry(3);
    EXPECT_EQ(measure->text(), "Area 2.00 m², Perimeter 6.00 m");
    // Any line of the polygon shows the polygon's.
    for (int line : {4, 5, 6}) {
        window->SelectEntry(line);
        EXPECT_EQ(measure->text(), "Area 1.50 m², Perimeter 6.00 m") << line;
    }
    // An open line has none.
    window->SelectEntry(0);
    EXPECT_EQ(measure->text(), "");
}

TEST_F(ObjectListWindow, OrderDeleteAndCombineFollowTheSelection)
{
    // The pointers identify the objects while their positions change. With A, B, C at the start,
    // the moves give B A C, then B C A, then A B C, and finally A C B.
    OL_DrawItem* first = objects().Item(0);
    OL_DrawItem* last = objects().Item(2);
    window->SelectEntry(0);
    window->MoveDown();
    EXPECT_EQ(objects().Item(1), first);
    EXPECT_EQ(window->LB_Objects->currentRow(), 1);
    // No new selection is made before this or the next move: the current row travels with the
    // object, and each move acts on that row.
    window->MoveToEnd();
    EXPECT_EQ(objects().Item(2), first);
    EXPECT_EQ(window->LB_Objects->currentRow(), 2);
    window->MoveToStart();
    EXPECT_EQ(objects().Item(0), first);
    window->SelectEntry(2);
    window->MoveUp();
    EXPECT_EQ(objects().Item(1), last);

    window->SelectEntry(2);
    window->DeleteItem();
    EXPECT_EQ(objects().Count(), 2);
    EXPECT_EQ(window->LB_Objects->count(), 2);
    // Deleting the last row leaves the selection on the row that is now last.
    EXPECT_EQ(window->LB_Objects->currentRow(), 1);

    window->SelectEntry(0);
    // Joins the chosen object with the one after it, so two objects become one. Uncombining gives
    // both back.
    window->CombineItems();
    ASSERT_EQ(objects().Count(), 1);
    EXPECT_TRUE(objectLines()[0].contains("Combine")) << objectLines()[0].toStdString();
    window->SelectEntry(0);
    window->UncombineItems();
    EXPECT_EQ(objects().Count(), 2);
    // Nothing to combine with after the last line.
    window->SelectEntry(1);
    window->CombineItems();
    EXPECT_EQ(objects().Count(), 2);
}

} // namespace
