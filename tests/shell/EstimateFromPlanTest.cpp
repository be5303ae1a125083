// The manager hands the project's plan to the estimate: the plan's closed
// shapes beside the trace's rows, its clip-art plant symbols counted under
// the catalogue's titles and priced by the practice's plant price map.
#include "shell/TF_Control2.h"

#include "ScriptedUi.h"
#include "TestHome.h"
#include "clipart/StarterClipArt.h"
#include "drawing/items/Insert.h"
#include "drawing/items/Shapes.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/ImageList.h"
#include "estimate/EDataPlants.h"
#include "estimate/EstimateCategories.h"
#include "estimate/EstimateDocument.h"
#include "estimate/ui/TF_Estimate.h"
#include "platform/Bitmap.h"
#include "platform/Captions.h"
#include "project/VEKFile.h"
#include "settings/PlantPriceMap.h"
#include "shell/StartUp.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// This text goes into the price map and is also the key that savedMaples() looks for, so a price
// mapping that is not applied shows up there as a missing row.
const QString kMaple = "Sample Red Maple (50 mm caliper)";

class EstimateFromPlan : public ::testing::Test {
protected:
    EstimateFromPlan()
    {
        // The new data home's starter clip-art, whose catalogue names the symbols.
        EXPECT_TRUE(EnsureStarterClipArt(home.path()).isEmpty());
        SetUpDataHome();
        manager = std::make_unique<TF_Control2>();
        // The price map reaches the estimate through the file at DefaultPath(), not through a
        // pointer handed to the manager, so it must be saved after the data home is set up and
        // before an estimate is opened.
        O_PlantPriceMap prices;
        prices.Set(StarterSetName, "TreeDeciduousMedium", {kTreesCode, kMaple});
        EXPECT_TRUE(prices.Save(O_PlantPriceMap::DefaultPath()));
    }
    ~EstimateFromPlan() override
    {
        EXPECT_EQ(ui.busyDepth, 0);
        EXPECT_TRUE(ui.allAnswersUsed());
        manager.reset();
        CaptionState::current() = {};
    }
    // Medium deciduous trees of the starter clip-art, as the browser places them.
    void placeTrees(int count)
    {
        // An ASSERT in this helper leaves the helper alone, not the calling test; a picture that
        // fails to load then shows up as too few trees in the counts that follow.
        DrawingLists& lists = manager->project()->Lists();
        Bitmap picture;
        for (const auto& category : StarterClipArtCategories())
            for (const auto& item : category.items)
                if (item.refName == "TreeDeciduousMedium") {
                    ASSERT_TRUE(picture.loadBmp(item.picture));
                }
        Bitmap plan(800, 800, pixfmt::Bits16);
        for (int n = 0; n < count; ++n) {
            lists.images->SetWorkImageFromClipArt(picture, StarterSetName, 2, "TreeDeciduousMedium");
            auto insert = std::make_unique<OL_Insert>();
            insert->ImageIndex = lists.images->CommitWorkImage();
            insert->SetImageList(lists.images.get());
            // Trees stand eight to a row, 90 apart: n = 0 gives (20, 300), n = 7 gives (650, 300)
            // and n = 8 would start the next row at (20, 390). The numbering restarts with each
            // call, so a later placeTrees(1) puts its tree on top of the first one, and it must
            // still be counted.
            const int x = 20 + 90 * (n % 8), y = 300 + 90 * (n / 8);
            insert->PlaceAt(plan, {x, y, x + picture.width(), y + picture.height()});
            lists.objects->Add(std::move(insert), false);
        }
    }
    int savedMaples() const
    {
        // The quantity is read back from the bytes of the project's estimate stream, so it proves
        // what was stored and not what a window showed. The result is -1 when no maple row exists,
        // which keeps a missing row apart from a quantity of 0.
        O_EstimateData doc;
        MemoryStream in(manager->project()->EstimateStream().bytes());
        EXPECT_TRUE(doc.LoadFromStream(in));
        for (int i = 0; i < doc.Count(); ++i)
            if (auto* p = dynamic_cast<const O_EDataPlant*>(&doc.Record(i)); p && p->Item == kMaple)
                return p->Quantity;
        return -1;
    }

    TestHome home;
    ScriptedUi ui;
    std::unique_ptr<TF_Control2> manager;
};

TEST_F(EstimateFromPlan, TheManagersPlanReachesTheEstimate)
{
    manager->New();
    ASSERT_TRUE(manager->project()->Lists().Exist());
    auto lawn = std::make_unique<OL_Rectangle>();
    lawn->X1 = 20, lawn->Y1 = 20, lawn->X2 = 400, lawn->Y2 = 210;
    lawn->SetBounds(20, 20, 400, 210);
    lawn->ItemName = "Back lawn";
    manager->project()->Lists().objects->Add(std::move(lawn), false);
    placeTrees(7);

    bool ran = false;
    // The script has to be queued before the click, because the window runs modally inside
    // click().
    ui.onModal([&](QWidget& window) {
        auto& w = dynamic_cast<TF_Estimate&>(window);
        EXPECT_EQ(w.LB_Calc->count(), 1);
        if (w.LB_Calc->count() == 1) {
            EXPECT_EQ(w.LB_Calc->item(0)->text(), QString("Plan - Back lawn"));
        }
        w.BBUT_FromPlan->click();
        // Seven symbols make one plant row with quantity 7, not seven rows.
        EXPECT_EQ(w.State().Document().Count(), 1);
        EXPECT_TRUE(w.RequestClose());
        ran = true;
        return 0;
    });
    ui.answer(MsgResult::Yes);
    manager->BitBtn3->click();
    ASSERT_TRUE(ran);
    EXPECT_EQ(savedMaples(), 7);

    // An eighth tree placed: the estimate names it under the catalogue's title.
    placeTrees(1);
    ui.chooseAnswer("Update the Estimate");
    ui.onModal([&](QWidget& window) {
        EXPECT_TRUE(dynamic_cast<TF_Estimate&>(window).RequestClose());
        return 0;
    });
    ui.answer(MsgResult::Yes);
    manager->BitBtn3->click();
    // One choice over the whole test means that the first opening, with an empty estimate, asked
    // nothing.
    ASSERT_EQ(ui.choices.size(), 1u);
    EXPECT_EQ(ui.choices[0].text, QString("The plan now has 8 Deciduous Tree, Medium; the estimate has 7."));
    EXPECT_EQ(savedMaples(), 8);
}

} // namespace
