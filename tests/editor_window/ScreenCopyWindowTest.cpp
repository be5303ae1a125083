// The plan view shows the plan from a 32-bit copy it keeps up to date at the
// places the window reports: after every kind of change the view, painted
// whole, must show exactly the plan.
#include "EditorWindowSupport.h"

#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/ListViews.h"
#include "editor/dialogs/TF_Crop2.h"
#include "editor/dialogs/TF_ModifyScale.h"
#include "editor/dialogs/TF_PaperSize.h"
#include "platform/Stream.h"

#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

namespace {

class ScreenCopy : public EditorWindowTest {
protected:
    ScreenCopy()
    {
        // A first paint fills the copy; what follows must keep it right.
        paintedDiffers();
    }

    // How many view pixels differ from the plan (grey beyond it) when the
    // view is painted whole.
    int paintedDiffers()
    {
        PlanView& v = view();
        QImage screen(v.size(), QImage::Format_RGB32);
        screen.fill(Qt::black);
        v.render(&screen);
        const QImage plan = editor->PlanBitmap().image().convertToFormat(QImage::Format_RGB32);
        int wrong = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x) {
                const QPoint at = QPoint(x, y) + v.offset();
                const QRgb want = plan.rect().contains(at) ? plan.pixel(at) : qRgb(0x80, 0x80, 0x80);
                if (screen.pixel(x, y) != want)
                    ++wrong;
            }
        return wrong;
    }

    void drawFigures()
    {
        tool("SpeedButton3");  // line
        press(QPoint(20, 30));
        for (QPoint p : {QPoint(200, 120), QPoint(210, 140), QPoint(60, 250)}) {
            moveHeld(p);
            EXPECT_EQ(paintedDiffers(), 0) << "line's rubber band at " << p.x() << "," << p.y();
        }
        release(QPoint(60, 250));
        EXPECT_EQ(paintedDiffers(), 0) << "line";
        tool("SpeedButton4");  // circle
        press(QPoint(200, 150));
        for (QPoint p : {QPoint(260, 160), QPoint(250, 190), QPoint(290, 150)}) {
            moveHeld(p);
            EXPECT_EQ(paintedDiffers(), 0) << "circle's rubber band at " << p.x() << "," << p.y();
        }
        release(QPoint(290, 150));
        click(QPoint(290, 150), Qt::RightButton);
        EXPECT_EQ(paintedDiffers(), 0) << "circle";
        tool("SpeedButton7");  // rectangle
        drag(QPoint(30, 40), QPoint(350, 260));
        click(QPoint(350, 260), Qt::RightButton);
        EXPECT_EQ(paintedDiffers(), 0) << "rectangle";
    }

    CurrentDrawingScope drawing;
};

TEST_F(ScreenCopy, DrawingStepsShowOnTheScreen)
{
    drawFigures();
    ASSERT_GE(objects().Count(), 3);
}

TEST_F(ScreenCopy, CommandsThatRedrawThePlanShowOnTheScreen)
{
    drawFigures();
    // Painted behind the editor's back, then redrawn by the refresh.
    Canvas& canvas = editor->PlanBitmap().canvas();
    canvas.setBrushColour(colour::Black);
    canvas.fillRect(QRect(0, 0, 400, 300));
    trigger("M_Refresh");
    EXPECT_EQ(paintedDiffers(), 0) << "refresh";

    // The object list hides one object and redraws what it covered.
    objects().Item(0)->Visible = 0;
    ASSERT_NE(objects().Plan(), nullptr);
    objects().Repaint(objects().Plan()->PlanBitmap(), objects().Item(0)->Bounds());
    objects().Plan()->Repaint();
    EXPECT_EQ(paintedDiffers(), 0) << "object list";

    ui.onModal([](QWidget& w) {
        dynamic_cast<TF_ModifyScale&>(w).SE_ScaleB->setValue(250);
        return 1;
    });
    trigger("M_CustomScale");
    EXPECT_EQ(paintedDiffers(), 0) << "scale";
}

TEST_F(ScreenCopy, PlanSizeChangesShowOnTheScreen)
{
    drawFigures();
    ui.onModal([](QWidget& w) {
        auto& d = dynamic_cast<TF_Crop2&>(w);
        d.SE_Pix->setValue(40);
        d.WidthIncrease();
        d.HeightDecrease();
        return 1;
    });
    trigger("M_Crop");
    EXPECT_EQ(editor->PlanBitmap().width(), 440);
    EXPECT_EQ(paintedDiffers(), 0) << "crop";

    ui.onModal([](QWidget& w) {
        auto& d = dynamic_cast<TF_PaperSize&>(w);
        d.LB_PaperSize->setCurrentRow(5);  // "8 X 6 in"
        d.RB_Portrait->setChecked(true);
        d.TryAccept();
        return d.result() == QDialog::Accepted ? 1 : 0;
    });
    trigger("M_SelectPaperLayout");
    EXPECT_EQ(editor->PlanBitmap().width(), 720);
    EXPECT_EQ(paintedDiffers(), 0) << "paper layout";
    drawFigures();
}

TEST_F(ScreenCopy, ALoadedDrawingShowsOnTheScreen)
{
    drawFigures();
    const auto saved = editor->SaveDrawingStream(false);
    ASSERT_TRUE(saved);
    // A different picture on screen first, then the drawing read back.
    tool("SpeedButton7");
    drag(QPoint(100, 100), QPoint(300, 200));
    click(QPoint(300, 200), Qt::RightButton);
    Canvas& canvas = editor->PlanBitmap().canvas();
    canvas.setBrushColour(colour::Black);
    canvas.fillRect(QRect(0, 0, 400, 300));
    MemoryStream stream(saved->bytes());
    ASSERT_TRUE(editor->LoadDrawingStream(stream, false, false));
    EXPECT_EQ(paintedDiffers(), 0) << "load";
}

TEST_F(ScreenCopy, ScrollingShowsThePlanAtTheNewOffset)
{
    // A plan larger than the view, scrolled both ways.
    editor->PlanBitmap().setSize(3000, 2000);
    editor->ResetLayout();
    drawFigures();
    for (QPoint offset : {QPoint(500, 300), QPoint(480, 320), QPoint(0, 0)}) {
        view().setOffset(offset);
        EXPECT_EQ(paintedDiffers(), 0) << "offset " << offset.x() << "," << offset.y();
    }
}

} // namespace
