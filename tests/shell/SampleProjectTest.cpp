// The sample project of a new data home, and the manager's offer to open it.
#include "shell/SampleProject.h"

#include "ScriptedUi.h"
#include "TestHome.h"
#include "cli/CliRun.h"
#include "clipart/ClipArtFile.h"
#include "clipart/StarterClipArt.h"
#include "drawing/model/DrawingData.h"
#include "drawing/model/DrawingInfo.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/RawPixels.h"
#include "drawing/model/Scale.h"
#include "estimate/EDataPlants.h"
#include "estimate/EDataSod.h"
#include "estimate/EstimateCategories.h"
#include "estimate/EstimateConstants.h"
#include "estimate/EstimateDatabase.h"
#include "estimate/EstimateDocument.h"
#include "estimate/EstimateMeasurements.h"
#include "estimate/ui/TF_Estimate.h"
#include "platform/Captions.h"
#include "project/DrawingHeader.h"
#include "project/VEKFile.h"
#include "settings/DrawSetup.h"
#include "settings/PlantPriceMap.h"
#include "settings/ProgramSettings.h"
#include "shell/SampleOffer.h"
#include "shell/StartUp.h"
#include "shell/TF_Control2.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace {

// The sample's place in a data home, the same one the manager's offer opens.
QString samplePath(const TestHome& home) { return home.file("Drawings/Sample Garden.vek"); }

// Reads the sample only through the command-line tool, run in this process on the same data home:
// its JSON for the plan, its text file for the report.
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
    // The classes and names go into sets, so the checks depend neither on the order of the objects
    // nor on how many share a name.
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
    // The newlines on both sides pin this as a whole line, not a part of a longer one.
    EXPECT_TRUE(text.contains("\nSample Garden / Front Garden Estimate\n")) << text.toStdString();
    // Quantity and unit price are fixed, here 6 at $38.00. The line's total after the last dollar
    // sign is left open.
    EXPECT_TRUE(text.contains("Sample Boxwood (60 cm)\t\t6\t$38.00\t$")) << text.toStdString();
    EXPECT_TRUE(text.contains("Sample Serviceberry (1.8 m)\t\t1\t$195.00\t$")) << text.toStdString();
    EXPECT_TRUE(text.contains("Sample Nursery Sod\trolls\t")) << text.toStdString();
    EXPECT_TRUE(text.contains("Sample Flagstone, Dimensional 2 in")) << text.toStdString();
    EXPECT_TRUE(text.contains("\tGrand Total\t")) << text.toStdString();
    // The last amount before the grand total must not be zero, which would mean that the estimate
    // was never priced.
    EXPECT_FALSE(text.contains("$0.00\n\t\tGrand")) << text.toStdString();
}

// Checks the stored numbers against each other: drawing scale to traced area, traced area to sod
// area, sod area to rolls.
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
    // The exact count is required first, because the loop below reads four records by index.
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
    // At 1 : 100 one centimetre of paper is 100 cm of ground, so a pixel covers 100 / pixelsPerCm
    // cm each way. The lawn's 291 x 345 = 100,395 pixels times the square of that gives its area
    // in cm².
    const long double cmPerPixel = 100.0L / O_Scale().pixelsPerCm();
    const long double lawn = 291 * 345 * cmPerPixel * cmPerPixel;
    // The two percent leaves room for the traced outline to differ a little from the ideal
    // rectangle.
    EXPECT_NEAR(double(trace.records[0].calcArea()), double(lawn), double(lawn) * 0.02);

    // The sod is priced by the rolls the lawn's measured area needs.
    O_EstimateData doc(home.file("EstimateDB/"));
    MemoryStream estimate(project.EstimateStream().bytes());
    ASSERT_TRUE(doc.LoadFromStream(estimate));
    // Points into doc, so it is good only while doc lives and is not changed. The cast relies on
    // the category code to tell the record's type.
    const O_EDataType9* sod = nullptr;
    for (int i = 0; i < doc.Count(); ++i)
        if (doc.Record(i).CategoryCode == kSodCode)
            sod = static_cast<const O_EDataType9*>(&doc.Record(i));
    ASSERT_NE(sod, nullptr);
    // Index 0 is the lawn, area A. The sod must hold the measure the estimate itself would take
    // from that trace area, not a figure typed in separately.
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
    EXPECT_TRUE(EnsureSampleProject(home.file("Drawings/"), home.file("EstimateDB/"), home.file("Setup/x"),
                                    home.file("Setup/PlantPrices.json")));
    SetUpDataHome();
    EXPECT_EQ(readFile(samplePath(home)), QByteArray("edited by the user"));

    // Without a price list there is no priced estimate, so no sample.
    ASSERT_TRUE(QDir().mkpath(home.file("elsewhere")));
    // The target folder exists but the price list's folder does not, so the missing prices are the
    // reason for the failure.
    const SettingsResult r =
        EnsureSampleProject(home.file("elsewhere/"), home.file("no-database/"), home.file("Setup/VEK_Estimate.CFG"),
                            home.file("elsewhere/PlantPrices.json"));
    EXPECT_FALSE(r);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_TRUE(r.messages[0].contains("Sample Garden.vek")) << r.messages[0].toStdString();
    // A failure leaves nothing behind, neither a half-made sample nor a plant price file.
    EXPECT_TRUE(QDir(home.file("elsewhere")).isEmpty());
}

// The program's first start on a new data home: the starter clip-art is
// written before the data home is set up, as the program does.
class SamplePlants : public ::testing::Test {
protected:
    // A constructor cannot use ASSERT, so a failed setup is reported by EXPECT and the test body
    // still runs.
    SamplePlants()
    {
        EXPECT_TRUE(EnsureStarterClipArt(home.path()).isEmpty());
        SetUpDataHome();
        EXPECT_TRUE(ui.messages.empty());
    }
    ~SamplePlants() override
    {
        EXPECT_EQ(ui.busyDepth, 0);
        EXPECT_TRUE(ui.allAnswersUsed());
    }

    // The sample's plant records by item: their quantities.
    static std::map<QString, int> plantRecords(const O_EstimateData& doc)
    {
        std::map<QString, int> out;
        for (int i = 0; i < doc.Count(); ++i)
            if (const auto* plant = dynamic_cast<const O_EDataPlant*>(&doc.Record(i)))
                out[plant->Item] += plant->Quantity;
        return out;
    }

    // Declared first and so destroyed last: the folder outlives everything that may still use it.
    TestHome home;
    ScriptedUi ui;
    ScopedCaptionState captions;
    ScopedDrawSetup drawSetup;
    ScopedEstimateConstants constants;
};

// The sample's symbols, in the schedule's order (by title), each priced as
// the sample price list's plant.
struct SamplePlantRow {
    // The symbol's name within the starter clip-art set; the price list knows the plant under
    // priceItem instead.
    const char* item;
    const char* title;
    // How many times the symbol stands in the plan, and so also the quantity its estimate record
    // must have.
    int count;
    // The price-list category the plant is found in; the item name alone does not say whether it
    // is a tree or a shrub.
    int category;
    const char* priceItem;
};
// Eleven symbols in three rows. The schedule test compares row by row, so a new plant must go in
// at its place by title.
const SamplePlantRow kSamplePlants[] = {
    {"TreeDeciduousMedium", "Deciduous Tree, Medium", 1, kTreesCode, "Sample Serviceberry (1.8 m)"},
    {"ShrubMedium", "Shrub, Medium", 4, kShrubsCode, "Sample Spirea (2 gal)"},
    {"ShrubSmall", "Shrub, Small", 6, kShrubsCode, "Sample Boxwood (60 cm)"},
};

TEST_F(SamplePlants, TheScheduleCountsTheSymbolsUnderTheStarterSetPricedAsTheSampleList)
{
    const CliRun run = runCli({"schedule", samplePath(home)}, home.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    const QJsonArray items = QJsonDocument::fromJson(run.out).object()["items"].toArray();
    // Stops here on a wrong count, since the loop reads the items by the table's index.
    ASSERT_EQ(items.size(), qsizetype(std::size(kSamplePlants))) << run.out.toStdString();
    for (size_t i = 0; i < std::size(kSamplePlants); ++i) {
        const SamplePlantRow& want = kSamplePlants[i];
        const QJsonObject item = items[qsizetype(i)].toObject();
        EXPECT_EQ(item["set"].toString(), StarterSetName) << want.item;
        EXPECT_EQ(item["item"].toString(), QString(want.item));
        EXPECT_EQ(item["title"].toString(), QString(want.title));
        EXPECT_EQ(item["count"].toInt(), want.count) << want.item;
        // The whole array is compared, so a symbol that also stood in a second group would fail.
        EXPECT_EQ(item["groups"].toArray(), QJsonArray{"Planting"}) << want.item;
        const QJsonObject priced = item["priced_as"].toObject();
        EXPECT_EQ(priced["category"].toInt(), want.category) << want.item;
        EXPECT_EQ(priced["item"].toString(), QString(want.priceItem));
    }

    // The practice's map holds just these, ready for every project.
    O_PlantPriceMap prices;
    ASSERT_TRUE(prices.Load(O_PlantPriceMap::PathIn(home.path())));
    // With the three prices confirmed through the schedule above, an equal count means the map has
    // no further entries.
    EXPECT_EQ(prices.Count(), int(std::size(kSamplePlants)));
}

// The checks run inside the estimate window while it is open; afterwards the estimate handed back
// to the project is read again on its own.
TEST_F(SamplePlants, TheEstimateOpensInStepWithThePlanAndFromPlanHasNothingToDo)
{
    TF_Control2 manager;
    manager.OpenFile(samplePath(home));
    ASSERT_NE(manager.project(), nullptr);

    bool ran = false;
    ui.onModal([&](QWidget& window) {
        auto& w = dynamic_cast<TF_Estimate&>(window);
        const EstimateEditorState& state = w.State();
        EXPECT_TRUE(state.PlanChanges().empty());
        // Every plant the plan counts has its record, with the plan's count.
        const std::map<QString, int> records = plantRecords(state.Document());
        const std::vector<PlanTarget> targets = PlanTargets(state.Plan());
        // Equal sizes together with the lookup below make the match one to one: no plant of the
        // plan lacks a record, and no plant record lacks its symbol in the plan.
        EXPECT_EQ(targets.size(), std::size(kSamplePlants));
        EXPECT_EQ(records.size(), std::size(kSamplePlants));
        for (const PlanTarget& target : targets) {
            const auto record = records.find(target.item);
            // The end test comes first, so a missing record is never read.
            EXPECT_TRUE(record != records.end() && record->second == target.count) << target.item.toStdString();
        }
        const int before = state.Document().Count();
        // With nothing to change, the button must neither add nor remove a record; it only says so
        // in the status bar.
        w.BBUT_FromPlan->click();
        EXPECT_EQ(w.State().Document().Count(), before);
        EXPECT_EQ(w.statusBar()->currentMessage(), QString("The estimate's plants are in step with the plan."));
        EXPECT_TRUE(w.RequestClose());
        ran = true;
        return 0;
    });
    // Queued before the click, because the question comes up inside it, when the script asks the
    // window to close.
    ui.answer(MsgResult::Yes);  // "Return to VEK Manager?"
    manager.BitBtn3->click();
    ASSERT_TRUE(ran);
    // The text after the check is built only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(ui.choices.empty()) << ui.choices.front().text.toStdString();
    // The closing question is the only message, so opening the sample's estimate troubles the user
    // with nothing about plants or prices.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QString("Return to VEK Manager?"));

    // The records are the ones "From Plan" makes: priced from the list.
    O_EstimateData doc(home.file("EstimateDB/"));
    // Read from the project after the window has closed, so these are the records the window
    // handed back.
    MemoryStream estimate(manager.project()->EstimateStream().bytes());
    ASSERT_TRUE(doc.LoadFromStream(estimate));
    for (const SamplePlantRow& want : kSamplePlants) {
        const O_EDataPlant* record = nullptr;
        for (int i = 0; i < doc.Count(); ++i)
            if (auto* p = dynamic_cast<const O_EDataPlant*>(&doc.Record(i)); p && p->Item == want.priceItem)
                record = p;
        ASSERT_NE(record, nullptr) << want.priceItem;
        EXPECT_EQ(record->CategoryCode, want.category) << want.priceItem;
        EXPECT_EQ(record->Quantity, want.count) << want.priceItem;
        EXPECT_GT(record->ActualTotal, 0) << want.priceItem;
    }
}

// Install returns the maker that was in force, and it has to be put back after the read, since the
// choice holds beyond this test.
TEST_F(SamplePlants, TheSymbolsShowTheCatalogueItsPicturesAsBefore)
{
    // The drawing refers to the catalogue; read with the library in force,
    // each symbol shows the starter set's own picture, not the blank of a
    // missing item.
    const ClipArtSources::Maker previous =
        ClipArtSources::Install([] { return std::make_unique<O_ClipArtFile>(); });
    OL_VEKFile project;
    project.SetFileName(samplePath(home));
    VekLoadError error = VekLoadError::None;
    ASSERT_TRUE(project.Load(&error)) << VekLoadErrorText(error).toStdString();
    Bitmap rendered;
    DrawingLists lists;
    const DrawingResult read = RenderDrawingStream(project.DrawingStream(), rendered, &lists, true, nullptr, home.path());
    // Put back before the result is checked, so that a failed read does not leave the library
    // installed for the tests that follow.
    ClipArtSources::Install(previous);
    ASSERT_TRUE(read.Ok()) << read.Message().toStdString();
    ASSERT_TRUE(lists.Exist());
    const O_ImageList& images = *lists.images;
    ASSERT_EQ(images.ClipArtCount(), int(std::size(kSamplePlants)));
    EXPECT_EQ(images.ImageCount(), images.ClipArtCount());  // no picture copied into the drawing
    std::map<QString, QImage> starter;
    for (const ClipArtSetCategory& category : StarterClipArtCategories())
        for (const ClipArtSetItem& item : category.items) {
            Bitmap picture;
            ASSERT_TRUE(picture.loadBmp(item.picture));
            // The starter pictures are brought to the drawing's own pixel format first; otherwise
            // equal pictures could differ by the conversion alone.
            ConvertBitmap(picture, images.BytesCode);
            starter[item.refName] = picture.toImage32();
        }
    for (int i = 0; i < images.ClipArtCount(); ++i) {
        const O_ClipImageRef& ref = *images.ClipArtRef(i);
        EXPECT_EQ(ref.SetName, StarterSetName);
        // Checked before the lookup with [], which would add an empty picture for an unknown name.
        ASSERT_TRUE(starter.count(ref.ItemName)) << ref.ItemName.toStdString();
        // ImageByIndex cannot be called on a const list, so the const is cast away for the call.
        Bitmap* shown = const_cast<O_ImageList&>(images).ImageByIndex(ref.ImageIndex);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->toImage32(), starter[ref.ItemName]) << ref.ItemName.toStdString();
    }

    // The tool's picture of the plan: the tree's centre is the tree's, not
    // the lawn under it.
    const QString png = home.file("plan.png");
    const CliRun run = runCli({"render", samplePath(home), "-o", png}, home.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage plan(png);
    // The size is required before a pixel is read: 205, 420 lies inside 800 x 700.
    ASSERT_EQ(plan.size(), QSize(800, 700));
    const QImage& tree = starter["TreeDeciduousMedium"];
    // The mask drops the alpha byte and compares red, green and blue only.
    EXPECT_EQ(plan.pixel(205, 420) & 0xFFFFFF, tree.pixel(tree.width() / 2, tree.height() / 2) & 0xFFFFFF);
}

TEST_F(SamplePlants, APriceListWithoutASamplePlantLeavesItUnpricedAndTheEstimateStillAgrees)
{
    // A site's own price list without the sample's spirea.
    {
        // The block ends the query and the database object before the price list is read again
        // below.
        EstimateDatabase db(home.file("EstimateDB/"));
        ASSERT_TRUE(db.Open()) << db.LastError().toStdString();
        QSqlQuery q(db.Connection());
        ASSERT_TRUE(q.exec("DELETE FROM Type2 WHERE item = 'Sample Spirea (2 gal)'"));
    }
    const O_PlantPriceMap prices = SamplePlantPrices(home.file("EstimateDB/"));
    // Three sample plants less the deleted spirea. A plant with no price is left out of the map,
    // not entered with an empty price.
    EXPECT_EQ(prices.Count(), 2);
    EXPECT_FALSE(prices.Find(StarterSetName, "ShrubMedium"));
    EXPECT_EQ(prices.Find(StarterSetName, "ShrubSmall"), (PlantPrice{kShrubsCode, "Sample Boxwood (60 cm)"}));

    QString reason;
    // Built in memory from the shortened list, so the sample file already in the data home plays
    // no part.
    const std::unique_ptr<OL_VEKFile> sample = BuildSampleProject(home.file("EstimateDB/"), prices, &reason);
    ASSERT_NE(sample, nullptr) << reason.toStdString();
    O_EstimateData doc(home.file("EstimateDB/"));
    MemoryStream estimate(sample->EstimateStream().bytes());
    ASSERT_TRUE(doc.LoadFromStream(estimate));
    // The plan still has its four medium shrubs, but without a price they get no record; the
    // boxwood and the serviceberry keep theirs.
    const std::map<QString, int> expected{{"Sample Boxwood (60 cm)", 6}, {"Sample Serviceberry (1.8 m)", 1}};
    EXPECT_EQ(plantRecords(doc), expected);
}

TEST_F(SamplePlants, ThePracticesOwnPriceMapIsNeverReplaced)
{
    const QString file = O_PlantPriceMap::PathIn(home.path());
    O_PlantPriceMap own;
    // Differs from the sample on purpose: another plant for the small shrub, and no entry for the
    // other two. Replacing the file or filling in the missing entries would both change its bytes.
    own.Set(StarterSetName, "ShrubSmall", {kShrubsCode, "Sample Yew Hedge (90 cm)"});
    ASSERT_TRUE(own.Save(file));
    const QByteArray before = readFile(file);
    EXPECT_TRUE(EnsureSamplePlantPrices(file, home.file("EstimateDB/")));
    EXPECT_EQ(readFile(file), before);

    // Nothing to map (no price list there) writes no file at all.
    const QString elsewhere = home.file("elsewhere/Setup/PlantPrices.json");
    // Having nothing to map counts as success, unlike the sample project, which reports a missing
    // price list as a failure.
    EXPECT_TRUE(EnsureSamplePlantPrices(elsewhere, home.file("no-database/")));
    EXPECT_FALSE(QFile::exists(elsewhere));
}

// Holds no manager of its own: each test builds one when the data home is in the state it needs,
// because a new manager decides from that whether to offer the sample.
class SampleOfferTest : public ::testing::Test {
protected:
    SampleOfferTest() { SetUpDataHome(); }

    ~SampleOfferTest() override
    {
        EXPECT_EQ(ui.busyDepth, 0) << "the hourglass was not restored";
        EXPECT_TRUE(ui.allAnswersUsed());
    }

    static SampleOffer* offerOf(TF_Control2& manager) { return manager.findChild<SampleOffer*>(); }
    // A manager without the offer's widget counts as not offering. isVisibleTo gives the answer
    // even while the manager itself is not on screen.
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
    // Found by its object name, so that name must stay as it is when the offer's layout changes.
    QPushButton* button = manager.findChild<QPushButton*>("BBUT_OpenSample");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString("Open the sample project"));

    button->click();
    ASSERT_NE(manager.project(), nullptr);
    // The sample itself is opened, not a copy, so saving would write to this very file.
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
        // Closing the new project must not set the mark either, since it would end the offer for
        // good.
        EXPECT_FALSE(programsettings::projectOpenedOnce());

        manager.OpenFile(samplePath(home));
        ASSERT_NE(manager.project(), nullptr);
        ui.answer(MsgResult::No);
        ASSERT_TRUE(manager.CloseProject());
        EXPECT_TRUE(manager.PAN_BackDrop->isHidden());
        // The manager is empty again, as it was after the new project, yet now the offer stays
        // away.
        EXPECT_FALSE(offered(manager));
    }
    // The first manager is gone by now, so the mark must have been stored outside it. The sample
    // file still exists, which leaves the mark as the only reason for the later manager to offer
    // nothing.
    EXPECT_TRUE(programsettings::projectOpenedOnce());
    TF_Control2 later;
    EXPECT_FALSE(offered(later));
}

TEST_F(SampleOfferTest, NoOfferWithoutTheSample)
{
    // Removed before the manager is built, so it starts on a home where no project was ever opened
    // and only the file is lacking.
    ASSERT_TRUE(QFile::remove(samplePath(home)));
    TF_Control2 manager;
    EXPECT_FALSE(offered(manager));
}

} // namespace
