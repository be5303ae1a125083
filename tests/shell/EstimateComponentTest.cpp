// "Estimate Component" through the manager: a new project, a traced lawn,
// sod proposed for it, the report, the estimate written back into the
// project and read again by the command-line tool.
#include "shell/TF_Control2.h"

#include "ScriptedUi.h"
#include "TestHome.h"
#include "cli/CliRun.h"
#include "drawing/model/NumberText.h"
#include "drawing/ui/TF_PlantList.h"
#include "estimate/EDataTypes.h"
#include "estimate/EstimateDocument.h"
#include "estimate/ui/TF_Estimate.h"
#include "estimate/ui/TF_EstimateReport.h"
#include "platform/Captions.h"
#include "project/DrawingHeader.h"
#include "project/VEKFile.h"
#include "shell/StartUp.h"

#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// The same frame as for the drawing tests: a data home, scripted answers and a manager for each
// test, with handlers and answers queued before the button that needs them.
class EstimateComponent : public ::testing::Test {
protected:
    EstimateComponent()
    {
        SetUpDataHome();
        manager = std::make_unique<TF_Control2>();
    }
    ~EstimateComponent() override
    {
        // The checks come before the manager is destroyed, while nothing but the test itself has
        // touched the counts. The captions are shared by the process and are cleared last for the
        // next test.
        EXPECT_EQ(ui.busyDepth, 0);
        EXPECT_TRUE(ui.allAnswersUsed());
        manager.reset();
        CaptionState::current() = {};
    }

    // A new project with a traced 10 m x 5 m lawn and two labels.
    void newProjectWithLawn()
    {
        manager->New();
        manager->ED_Project->setText("Smith Garden");
        manager->ED_DrawingTitle->setText("Back Yard");
        TraceBlock& trace = manager->project()->Trace();
        trace.records[0].setCalcLabel("A");
        trace.records[0].setCalcDescription("Lawn");
        // Lengths are in centimetres: 2 * (1000 + 500) = 3000 around and 1000 * 500 = 500000
        // square centimetres.
        trace.records[0].setCalcPerimeter(3000);
        trace.records[0].setCalcArea(500000);
        trace.records[0].setCalcSystem(0);
        // The count has to agree with the records filled in above, here record 0 alone.
        trace.header.calcCount = 1;
        DrawingHeader header;
        // The header is read first, so that writing it back changes the labels and keeps the rest
        // of its information.
        ASSERT_TRUE(ReadDrawingHeader(manager->project()->DrawingStream(), header));
        header.labels.count = 1;
        header.labels.entries[0] = {"L1", "Lawn"};
        ASSERT_TRUE(UpdateDrawingHeader(manager->project()->DrawingStream(), header.info, header.labels));
    }

    TestHome home;
    ScriptedUi ui;
    std::unique_ptr<TF_Control2> manager;
};

TEST_F(EstimateComponent, SodIsProposedForATracedLawnAndTheEstimateGoesBackIntoTheProject)
{
    newProjectWithLawn();
    // Building the project may have set this mark, so it is cleared; finding it set later then
    // proves that the estimate did it.
    manager->project()->Changed = false;
    QString reportText;
    bool checkedInside = false;
    // Two windows are scripted, and the second opens inside the first: the report comes up while
    // this handler is still running. Its handler and the answer to the closing question are
    // therefore queued further down but before the button is clicked.
    ui.onModal([&](QWidget& window) {
        auto& w = dynamic_cast<TF_Estimate&>(window);
        EXPECT_EQ(w.windowTitle(), QString("Hortiplan - Estimation  -  Smith Garden  -  Back Yard"));
        EXPECT_EQ(w.CurrentPageName(), QString("BLANK"));
        // The manager is out of sight as long as the estimate is open.
        EXPECT_TRUE(manager->isHidden());
        w.BBUT_New->click();
        auto* chooser = w.findChild<QComboBox*>("CB_Category");
        // findText() gives -1 for an unknown text, which would clear the choice, so a renamed
        // category shows up in the checks that follow.
        chooser->setCurrentIndex(chooser->findText("Sod / Seed"));
        w.BitBtn3->click();
        auto* item = w.findChild<QComboBox*>("CB_T9Item");
        // Fills the list of items; before this call there may be nothing for findText() to find.
        w.LoadLookupList(item);
        item->setCurrentIndex(item->findText("Sample Nursery Sod"));
        w.LB_Calc->item(0)->setSelected(true);
        // Stands for dragging the selected measurement onto the field with that name, so the row
        // in the list has to be selected first.
        w.DropMeasurements("ED_T9TraceArea");
        EXPECT_EQ(w.findChild<QLineEdit*>("ED_T9Rolls")->text(), QString("63"));
        w.BitBtn4->click();
        w.EstimateReport1->trigger();
        // The label list is edited while the estimate is open.
        w.ShowLabelList1->trigger();
        w.LabelListWindow()->InsertRow();
        // Row 1 is the one just inserted, below the single label of the project. The table takes
        // ownership of the new items.
        w.LabelListWindow()->SG_PlantList->setItem(1, 0, new QTableWidgetItem("S1"));
        w.LabelListWindow()->SG_PlantList->setItem(1, 1, new QTableWidgetItem("Sod"));
        // Asks whether to return to the manager and gets the queued Yes, so the estimate is handed
        // back.
        EXPECT_TRUE(w.RequestClose());
        checkedInside = true;
        return 0;
    });
    // Copies the text out, since the report window is not there any more when the checks run.
    ui.onModal([&](QWidget& window) {
        reportText = dynamic_cast<TF_EstimateReport&>(window).RE_Estimate->toPlainText();
        return 1;
    });
    ui.answer(MsgResult::Yes);  // "Return to VEK Manager?"
    manager->BitBtn3->click();
    ASSERT_TRUE(checkedInside);
    EXPECT_FALSE(manager->isHidden() && manager->isVisible());
    EXPECT_TRUE(manager->project()->Changed);
    EXPECT_TRUE(reportText.contains("Sample Nursery Sod")) << reportText.toStdString();
    EXPECT_TRUE(reportText.contains("Smith Garden / Back Yard Estimate"));

    // The label list came back into the drawing stream.
    DrawingHeader header;
    ASSERT_TRUE(ReadDrawingHeader(manager->project()->DrawingStream(), header));
    // One label from the start and one added in the window. The project name is checked too,
    // because the header was written again as a whole and must not lose it.
    ASSERT_EQ(header.labels.count, 2);
    EXPECT_EQ(header.labels.entries[1].code, QString("S1"));
    EXPECT_EQ(header.info.project, QString("Smith Garden"));

    // The estimate stream holds the priced sod.
    O_EstimateData doc;
    // A stream of its own over the same bytes, so reading does not move the position in the
    // project's stream.
    MemoryStream in(manager->project()->EstimateStream().bytes());
    ASSERT_TRUE(doc.LoadFromStream(in));
    ASSERT_EQ(doc.Count(), 1);
    // The cast is not checked at run time; it holds because the one record was made on the sod
    // page, whose type this is.
    EXPECT_EQ(static_cast<O_EDataType9&>(doc.Record(0)).Rolls, 63);

    // Saved and read again by the command-line tool: the same totals as the report.
    const QString file = home.path() + "Drawings/lawn.vek";
    ui.chooseFile(file);
    manager->Save();
    ASSERT_TRUE(QFile::exists(file));
    const CliRun run = runCli({"info", file}, home.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject estimate = QJsonDocument::fromJson(run.out).object().value("estimate").toObject();
    ASSERT_FALSE(estimate.isEmpty()) << run.out.toStdString();
    const double costUser = estimate.value("cost_user").toDouble();
    const double grandTotal = estimate.value("grand_total").toDouble();
    // 63 * 2.65 is 166.95, and the cost to the user has to be more than that.
    EXPECT_GT(costUser, 63 * 2.65);
    // The number from the tool is formatted as the report does it and then looked for as text, so
    // both must agree to the last digit shown. The tab stands between a caption and its amount.
    EXPECT_TRUE(reportText.contains("Cost User\t$" + FormatReal(costUser))) << costUser;
    EXPECT_TRUE(reportText.contains("Total\t$" + FormatReal(grandTotal))) << grandTotal;
}

TEST_F(EstimateComponent, NoAtTheClosingQuestionLeavesTheEstimateStreamAsItWas)
{
    newProjectWithLawn();
    O_EstimateData doc;
    doc.AddRecord(kGeneralCode);
    // The project starts with a valid estimate of one record, so the window has something to open
    // and the bytes kept in the next line are not empty.
    manager->project()->EstimateStream() = MemoryStream(doc.StreamBytes());
    const QByteArray before = manager->project()->EstimateStream().bytes();
    int asked = 0;
    ui.onModal([&](QWidget& window) {
        auto& w = dynamic_cast<TF_Estimate&>(window);
        // An edit that would change the stored estimate if it were kept; without it, equal bytes
        // at the end would prove nothing.
        w.findChild<QLineEdit*>("ED_T10Quantity1")->setText("4");
        // The answer No makes the request return false. The handler then ends by itself, and the
        // edit must not reach the project.
        EXPECT_FALSE(w.RequestClose());
        ++asked;
        return 0;  // the window is closed from outside, as in the test harness
    });
    ui.answer(MsgResult::No);
    manager->BitBtn3->click();
    // Shows that the window opened exactly once; otherwise the unchanged bytes could simply mean
    // that nothing ran.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(manager->project()->EstimateStream().bytes(), before);
}

TEST_F(EstimateComponent, ADamagedEstimateIsReportedAndLeftAsItIs)
{
    newProjectWithLawn();
    manager->project()->EstimateStream() = MemoryStream(QByteArray("damaged"));
    // Cleared first, so the last check can show that a refused estimate does not mark the project
    // as changed.
    manager->project()->Changed = false;
    manager->BitBtn3->click();
    // value(0) gives an empty string if no message appeared, so the check fails and the texts that
    // did appear are printed.
    EXPECT_TRUE(ui.messageTexts().value(0).startsWith("The estimate of this project is damaged"))
        << ui.messageTexts().join('|').toStdString();
    // The damage is found before the estimate window would open, so no edit can replace the stored
    // bytes.
    EXPECT_TRUE(ui.modalWindows.empty());
    EXPECT_EQ(manager->project()->EstimateStream().bytes(), QByteArray("damaged"));
    EXPECT_FALSE(manager->project()->Changed);
}

TEST_F(EstimateComponent, WithoutAProjectNothingRuns)
{
    // Calls the method directly instead of through the button, so the check for a missing project
    // has to be in the method itself or below it.
    manager->RunEstimate();
    EXPECT_TRUE(ui.modalWindows.empty());
}

} // namespace
