// "Draw Component" through the manager: a new project, a plan drawn with the
// mouse, handed back, saved, and read again by the command-line tool.
#include "shell/TF_Control2.h"

#include "ScriptedUi.h"
#include "TestHome.h"
#include "cli/CliRun.h"
#include "drawing/model/DrawItemList.h"
#include "editor/ui/PlanView.h"
#include "editor/ui/TF_Draw2.h"
#include "editor/dialogs/TF_PaperSize.h"
#include <QListWidget>
#include "editor/dialogs/TF_View.h"
#include "PdfProbe.h"
#include <QLabel>
#include <QTemporaryDir>
#include "platform/Bitmap.h"
#include "platform/Captions.h"
#include "project/VEKFile.h"
#include "shell/StartUp.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include "editor/panels/OL_SubFormControl.h"
#include "editor/panels/TFS_Alpha.h"
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Gives each test its own data home, scripted answers and manager. Windows open modally, so a test
// queues its handlers and answers first and then clicks the button that uses them.
class DrawComponent : public ::testing::Test {
protected:
    DrawComponent()
    {
        // The members home and ui are already built when this body runs, so the data home is set
        // up in the test's directory and the manager starts with the scripted answers in place.
        SetUpDataHome();
        manager = std::make_unique<TF_Control2>();
    }
    // Checks that the busy state was left as often as it was entered and that no queued answer
    // remains, which would mean an expected question was not asked. The captions are state shared
    // by the whole process, so they are reset once the manager is gone and the next test starts
    // clean.
    ~DrawComponent() override
    {
        EXPECT_EQ(ui.busyDepth, 0);
        EXPECT_TRUE(ui.allAnswersUsed());
        manager.reset();
        CaptionState::current() = {};
    }

    TestHome home;
    ScriptedUi ui;
    std::unique_ptr<TF_Control2> manager;
};

// The user's hand on the editor's plan.
struct Hand {
    // Sends events straight to the widgets with sendEvent(), which returns after they are handled,
    // so no event loop has to run between two actions.
    TF_Draw2& w;
    QWidget& plan() { return *w.findChild<PlanView*>("IM_Plan"); }
    // b is the button that caused the event and held the buttons down after it. A press therefore
    // passes the button twice, a release passes NoButton as held, and a move passes NoButton as
    // its cause.
    void send(QEvent::Type type, QPoint at, Qt::MouseButton b, Qt::MouseButtons held)
    {
        QMouseEvent e(type, QPointF(at), plan().mapToGlobal(QPointF(at)), b, held, Qt::NoModifier);
        QApplication::sendEvent(&plan(), &e);
    }
    void tool(const char* name) { w.findChild<QToolButton*>(name)->click(); }
    void click(QPoint at, Qt::MouseButton b = Qt::LeftButton)
    {
        send(QEvent::MouseButtonPress, at, b, b);
        send(QEvent::MouseButtonRelease, at, b, Qt::NoButton);
    }
    void drag(QPoint from, QPoint to)
    {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // Eight even moves, the last one on the end point before the release. Dragging from x 150
        // to 190 moves in steps of 5: 155, 160 and so on up to 190.
        for (int step = 1; step <= 8; ++step)
            send(QEvent::MouseMove, from + (to - from) * step / 8, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    void type(QWidget* target, const QString& text)
    {
        for (QChar c : text) {
            // The key code is 0; the character travels in the event's text, which is what a line
            // edit inserts.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
        }
    }
    void doubleClick(QWidget* target)
    {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
};

// Red is in the lowest byte of a Colour, so this is the colour that the rendered image later shows
// as Qt::red.
constexpr Colour kRed = 0x0000FF;

TEST_F(DrawComponent, APlanDrawnWithTheMouseIsSavedWithTheProjectAndRenderedWhereItWasDrawn)
{
    manager->New();
    manager->ED_Project->setText("Smith Garden");
    manager->ED_DrawingTitle->setText("Back Yard");

    // A new drawing first asks for its paper: Letter, portrait.
    ui.onModal([](QWidget& window) {
        // The cast to a reference throws if another window opens here, so a changed order of
        // windows cannot pass unnoticed.
        auto& paper = dynamic_cast<TF_PaperSize&>(window);
        paper.LB_PaperSize->setCurrentRow(1);
        paper.TryAccept();
        return paper.result() == QDialog::Accepted ? 1 : 0;
    });
    // Set at the end of the handler, so it also shows that the editor really opened and its
    // handler ran through.
    bool drew = false;
    ui.onModal([&](QWidget& window) {
        auto& w = dynamic_cast<TF_Draw2&>(window);
        EXPECT_EQ(w.PlanBitmap().width(), 768);
        EXPECT_EQ(w.PlanBitmap().height(), 962);
        Hand hand{w};
        EXPECT_EQ(w.windowTitle(), ComposeCaption("Draw"));

        hand.tool("SpeedButton3");  // a line
        hand.drag({20, 20}, {200, 20});

        hand.tool("SpeedButton7");  // a filled rectangle
        // The box is looked up on the current panel, so the rectangle tool has to be chosen first.
        w.Panels().CurrentPanel()->findChild<QCheckBox*>("CHB_Solid")->click();
        hand.drag({20, 40}, {80, 100});
        hand.click({80, 100}, Qt::RightButton);

        hand.tool("SpeedButton4");  // a circle
        hand.drag({150, 150}, {190, 150});
        hand.click({190, 150}, Qt::RightButton);

        // The answer is queued before the double click, because that click opens the colour
        // question at once. The circle, drawn from its centre at 150, 150, is then filled by a
        // click on that centre.
        ui.chooseColourAnswer(kRed);  // red, and the inside of the circle filled
        hand.doubleClick(w.PAN_CurrentColor);
        hand.tool("SpeedButton14");
        hand.click({150, 150});

        hand.tool("SpeedButton11");  // a text
        // The text goes into the panel's field before the click that places it on the plan.
        hand.type(w.Panels().TextPanel()->findChild<QLineEdit*>("ED_Text"), "Lawn");
        hand.click({30, 200});
        hand.click({30, 200}, Qt::RightButton);

        hand.tool("SBUT_FreeHand");  // a freehand stroke
        hand.drag({220, 40}, {280, 90});

        // Line, rectangle, circle, fill, text and freehand stroke: the right clicks and the change
        // of colour add no objects.
        EXPECT_EQ(w.Objects().Count(), 6);
        // Has to be queued before close(), which asks the question.
        ui.answer(MsgResult::Yes);  // "Return to VEK Manager?"
        w.close();
        drew = true;
        return 0;
    });
    // Returns after both windows have been opened and closed, so everything the handlers set can
    // be checked from here on.
    manager->BitBtn1->click();
    ASSERT_TRUE(drew);
    EXPECT_EQ(ui.modalWindows, (std::vector<QString>{"TF_PaperSize", "TF_Draw2"}));
    // The manager's preview is the plan as drawn.
    EXPECT_EQ(manager->planBitmap().pixel(150, 150), kRed);
    EXPECT_TRUE(manager->project()->Changed);

    const QString file = home.path() + "Drawings/garden.vek";
    ui.chooseFile(file);
    manager->Save();
    ASSERT_TRUE(QFile::exists(file));

    // The tool gets just the file and the data home, so what it reports was really written to
    // disk.
    const CliRun info = runCli({"info", file}, home.path());
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    const QJsonArray objects =
        QJsonDocument::fromJson(info.out).object().value("drawing").toObject().value("objects").toArray();
    QStringList classes;
    for (const QJsonValue& o : objects)
        classes << o.toObject().value("class").toString();
    // The objects come in the order they were drawn. The text is stored as an OL_Alpha, which
    // makes it entry 4 in the check that follows.
    EXPECT_EQ(classes, QStringList({"OL_Line", "OL_Rectangle", "OL_Circle", "OL_Fill", "OL_Alpha", "OL_FreeHand"}))
        << info.out.toStdString();
    EXPECT_EQ(objects.at(4).toObject().value("text").toString(), "Lawn");

    const QString png = home.path() + "garden.png";
    const CliRun render = runCli({"render", file, "-o", png}, home.path());
    ASSERT_EQ(render.exitCode, 0) << render.err.toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    // These are the same coordinates the mouse used, so they also show that the image is neither
    // shifted nor scaled. 50, 70 is the middle of the rectangle from 20, 40 to 80, 100, and 150,
    // 250 lies well below the circle, which ends at y 190.
    EXPECT_EQ(image.pixelColor(100, 20), QColor(Qt::black));   // on the line
    EXPECT_EQ(image.pixelColor(50, 70), QColor(Qt::black));    // inside the filled rectangle
    EXPECT_EQ(image.pixelColor(150, 150), QColor(Qt::red));    // the filled circle
    EXPECT_EQ(image.pixelColor(150, 250), QColor(Qt::white));  // nothing drawn there
}

TEST_F(DrawComponent, WithoutAProjectTheButtonOpensNothing)
{
    // No handler is queued: the click has to return without opening a window.
    manager->BitBtn1->click();
    EXPECT_TRUE(ui.modalWindows.empty());
}

TEST_F(DrawComponent, OutputDrawingPrintsThePlanAtItsScaleAndPreviewShowsIt)
{
    manager->New();
    const QSize plan(manager->planBitmap().width(), manager->planBitmap().height());
    // The size of a new project's plan before anything is drawn; the page size expected below is
    // worked out from it.
    ASSERT_EQ(plan, QSize(800, 800));

    QTemporaryDir dir;
    const QString pdf = dir.filePath("plan.pdf");
    // The target has to be set before the click, which runs the whole print.
    ui.printToPdf(pdf);
    manager->BitBtn4->click();
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(ui.printRequests.size(), 1u);
    EXPECT_TRUE(ui.printRequests[0].preview);
    const PdfProbe probe = ProbePdf(pdf);
    ASSERT_TRUE(probe.ok);
    // One plan pixel is 1/38 cm, so the 800 pixels are 210.5 mm: the
    // smallest sheet that holds them inside the margins is 10 x 14 in. The
    // plan is painted from its objects, not as a picture.
    EXPECT_NEAR(probe.pageSize.width(), 10 * 72, 1);
    // PDF page sizes are in points, 72 to the inch, so 14 inches are 1008; the tolerance of one
    // point allows for rounding.
    EXPECT_NEAR(probe.pageSize.height(), 14 * 72, 1);
    EXPECT_TRUE(probe.images.empty());

    // Cancelled: nothing printed, nothing said.
    ui.printToPdf(std::nullopt);
    manager->BitBtn4->click();
    EXPECT_TRUE(ui.messages.empty());

    bool shown = false;
    ui.onModal([&](QWidget& window) {
        auto& viewer = dynamic_cast<TF_View&>(window);
        EXPECT_FALSE(viewer.IM_Drawing->pixmap().isNull());
        // The viewer shows the plan pixel for pixel, not fitted to the window.
        EXPECT_EQ(viewer.IM_Drawing->pixmap().size(), plan);
        shown = true;
        return 1;
    });
    manager->BitBtn6->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(ui.modalWindows.back(), "TF_View");
}

} // namespace
