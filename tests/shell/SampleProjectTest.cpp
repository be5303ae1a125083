// The sample project of a new data home, and the manager's offer to open it.
#include "shell/SampleProject.h"

#include "ScriptedUi.h"
#include "TestHome.h"
#include "cli/CliRun.h"
#include "drawing/model/DrawingInfo.h"
#include "drawing/model/Scale.h"
#include "estimate/EDataSod.h"
#include "estimate/EstimateConstants.h"
#include "estimate/EstimateDocument.h"
#include "estimate/EstimateMeasurements.h"
#include "platform/Captions.h"
#include "project/DrawingHeader.h"
#include "project/VEKFile.h"
#include "settings/DrawSetup.h"
#include "settings/ProgramSettings.h"
#include "shell/SampleOffer.h"
#include "shell/StartUp.h"
#include "shell/TF_Control2.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

#include <gtest/gtest.h>

namespace {

QString samplePath(const TestHome& home) { return home.file("Drawings/Sample Garden.vek"); }

TEST(SampleProject, AFreshDataHomeHoldsItAndTheToolReadsItsPlanAndPricedReport)
{
    TestHome home;
    ScriptedUi ui;
    ScopedEstimateConstants constants;
    SetUpDataHome();
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_TRUE(QFile::exists(samplePath(home)));

    // The plan: a real drawing of the garden, not a blank page.
    const CliRun info = runCli({"info", samplePath(home)}, home.path());
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(info.out).object();
    const QJsonObject drawing = json["drawing"].toObject();
    EXPECT_EQ(drawing["info"].toObject()["project"].toString(), SampleProjectName);
    EXPECT_FALSE(drawing["new_drawing"].toBool());
    QSet<QString> classes;
    QSet<QString> names;
    for (const QJsonValue& o : drawing["objects"].toArray()) {
        classes << o.toObject()["class"].toString();
        names << o.toObject()["item_name"].toString();
    }
    for (const char* c : {"OL_Rectangle", "OL_ClosedFreeHand", "OL_Fill", "OL_Insert", "OL_Alpha", "OL_ScaleBar"})
        EXPECT_TRUE(classes.contains(c)) << c;
    for (const char* n : {"House", "Lawn", "Front path", "House bed", "Side bed", "Boxwood", "Serviceberry"})
        EXPECT_TRUE(names.contains(n)) << n;
    EXPECT_GE(drawing["images"].toInt(), 3);  // the plant symbols kept in the drawing

    // The report: priced lines from the data home's price list.
    const QString report = home.file("report.txt");
    const CliRun run = runCli({"report", samplePath(home), "-o", report}, home.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString text = QString::fromUtf8(readFile(report));
    EXPECT_TRUE(text.contains("\nSample Garden / Front Garden Estimate\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Sample Boxwood (60 cm)\t\t6\t$38.00\t$")) << text.toStdString();
    EXPECT_TRUE(text.contains("Sample Serviceberry (1.8 m)\t\t1\t$195.00\t$")) << text.toStdString();
    EXPECT_TRUE(text.contains("Sample Nursery Sod\trolls\t")) << text.toStdString();
    EXPECT_TRUE(text.contains("Sample Flagstone, Dimensional 2 in")) << text.toStdString();
    EXPECT_TRUE(text.contains("\tGrand Total\t")) << text.toStdString();
    EXPECT_FALSE(text.contains("$0.00\n\t\tGrand")) << text.toStdString();
}

TEST(SampleProject, TheTraceAreasAreMeasuredAtTheDrawingsScaleAndPriceTheSod)
{
    TestHome home;
    ScriptedUi ui;
    ScopedEstimateConstants constants;
    SetUpDataHome();
    OL_VEKFile project;
    project.SetFileName(samplePath(home));
    VekLoadError error = VekLoadError::None;
    ASSERT_TRUE(project.Load(&error)) << VekLoadErrorText(error).toStdString();

    const TraceBlock& trace = project.Trace();
    ASSERT_EQ(trace.header.calcCount, 4);
    const char* const labels[] = {"A", "B", "C", "D"};
    const char* const descriptions[] = {"Lawn", "House bed", "Side bed", "Front path"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(trace.records[size_t(i)].calcLabel(), labels[i]);
        EXPECT_EQ(trace.records[size_t(i)].calcDescription(), descriptions[i]);
        EXPECT_GT(trace.records[size_t(i)].calcArea(), 0) << i;
        EXPECT_EQ(trace.records[size_t(i)].calcSystem(), 0);
    }
    // The lawn is a 291 x 345 pixel rectangle on a 1 : 100 plan: about 69 m².
    DrawingHeader header;
    ASSERT_TRUE(ReadDrawingHeader(project.DrawingStream(), header));
    ASSERT_EQ(header.scaleNumerator, 1);
    ASSERT_EQ(header.scaleDenominator, 100);
    const long double cmPerPixel = 100.0L / O_Scale().pixelsPerCm();
    const long double lawn = 291 * 345 * cmPerPixel * cmPerPixel;
    EXPECT_NEAR(double(trace.records[0].calcArea()), double(lawn), double(lawn) * 0.02);

    // The sod is priced by the rolls the lawn's measured area needs.
    O_EstimateData doc(home.file("EstimateDB/"));
    MemoryStream estimate(project.EstimateStream().bytes());
    ASSERT_TRUE(doc.LoadFromStream(estimate));
    const O_EDataType9* sod = nullptr;
    for (int i = 0; i < doc.Count(); ++i)
        if (doc.Record(i).CategoryCode == kSodCode)
            sod = static_cast<const O_EDataType9*>(&doc.Record(i));
    ASSERT_NE(sod, nullptr);
    EXPECT_NEAR(double(sod->Area), double(DroppedMeasure(trace, {0}, false)), 0.01);
    EXPECT_EQ(sod->Rolls, O_EDataType9::ProposedRolls(sod->Area));
    EXPECT_GT(sod->ActualTotal, 0);
}

TEST(SampleProject, AnExistingSampleIsKeptAndAMissingPriceListWritesNothing)
{
    TestHome home;
    ScriptedUi ui;
    ScopedEstimateConstants constants;
    SetUpDataHome();
    // The user's own changes to the sample survive later starts.
    ASSERT_TRUE(writeFile(samplePath(home), "edited by the user"));
    EXPECT_TRUE(EnsureSampleProject(home.file("Drawings/"), home.file("EstimateDB/"), home.file("Setup/x")));
    SetUpDataHome();
    EXPECT_EQ(readFile(samplePath(home)), QByteArray("edited by the user"));

    // Without a price list there is no priced estimate, so no sample.
    ASSERT_TRUE(QDir().mkpath(home.file("elsewhere")));
    const SettingsResult r =
        EnsureSampleProject(home.file("elsewhere/"), home.file("no-database/"), home.file("Setup/VEK_Estimate.CFG"));
    EXPECT_FALSE(r);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_TRUE(r.messages[0].contains("Sample Garden.vek")) << r.messages[0].toStdString();
    EXPECT_TRUE(QDir(home.file("elsewhere")).isEmpty());
}

class SampleOfferTest : public ::testing::Test {
protected:
    SampleOfferTest() { SetUpDataHome(); }

    ~SampleOfferTest() override
    {
        EXPECT_EQ(ui.busyDepth, 0) << "the hourglass was not restored";
        EXPECT_TRUE(ui.allAnswersUsed());
    }

    static SampleOffer* offerOf(TF_Control2& manager) { return manager.findChild<SampleOffer*>(); }
    static bool offered(TF_Control2& manager)
    {
        SampleOffer* offer = offerOf(manager);
        return offer && offer->isVisibleTo(&manager);
    }

    TestHome home;
    ScriptedUi ui;
    ScopedCaptionState captions;
    ScopedDrawSetup drawSetup;
    ScopedEstimateConstants constants;
};

TEST_F(SampleOfferTest, TheEmptyManagerOffersTheSampleAndOpensIt)
{
    TF_Control2 manager;
    ASSERT_TRUE(offered(manager));
    QPushButton* button = manager.findChild<QPushButton*>("BBUT_OpenSample");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString("Open the sample project"));

    button->click();
    ASSERT_NE(manager.project(), nullptr);
    EXPECT_EQ(manager.project()->FileName(), samplePath(home));
    EXPECT_FALSE(manager.PAN_BackDrop->isHidden());
    EXPECT_EQ(manager.ED_Project->text(), SampleProjectName);
    EXPECT_EQ(manager.ED_DrawingTitle->text(), QString("Front Garden"));
    EXPECT_FALSE(manager.preview().isNull());
    EXPECT_FALSE(offered(manager));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SampleOfferTest, TheOfferGoesOnceAProjectWasOpenedAndStaysAway)
{
    {
        TF_Control2 manager;
        // A new, never saved project is not an opened one: the offer comes
        // back when it is closed.
        manager.New();
        EXPECT_FALSE(offered(manager));
        ui.answer(MsgResult::No);
        ASSERT_TRUE(manager.CloseProject());
        EXPECT_TRUE(offered(manager));
        EXPECT_FALSE(programsettings::projectOpenedOnce());

        manager.OpenFile(samplePath(home));
        ASSERT_NE(manager.project(), nullptr);
        ui.answer(MsgResult::No);
        ASSERT_TRUE(manager.CloseProject());
        EXPECT_TRUE(manager.PAN_BackDrop->isHidden());
        EXPECT_FALSE(offered(manager));
    }
    EXPECT_TRUE(programsettings::projectOpenedOnce());
    TF_Control2 later;
    EXPECT_FALSE(offered(later));
}

TEST_F(SampleOfferTest, NoOfferWithoutTheSample)
{
    ASSERT_TRUE(QFile::remove(samplePath(home)));
    TF_Control2 manager;
    EXPECT_FALSE(offered(manager));
}

} // namespace
