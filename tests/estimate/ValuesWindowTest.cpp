/*
 * Drives the window that edits the estimate constants and checks its controls, what they show, and
 * what confirming, saving or closing does to the values in force. The window works on an
 * EstimateConstants object that the fixture owns, so the tests look there for the outcome. A
 * scripted modal run stands in for the user: EditConstants opens the window, the test's action
 * edits boxes and clicks a button, and the result comes back. Files go to a temporary directory,
 * and error messages collect in ui.messages.
 */
#include "estimate/ui/TF_Values.h"

#include "support/ScriptedUi.h"
#include "platform/Real6.h"
#include "platform/Stream.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The member order matters: window refers to constants and is declared last, so it is built after
// the other members and destroyed before them.
class ValuesWindow : public ::testing::Test {
protected:
    ValuesWindow() : window(nullptr, constants) { window.SetFileName(ConstantsFilePath(dir.path())); }

    QByteArray fileBytes() const
    {
        // A file that cannot be opened gives the same empty result as an empty file.
        QFile f(window.FileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Runs "Edit Estimate Constants" with `act` done inside the modal run.
    int edit(const std::function<void(TF_Values&)>& act)
    {
        // The action has to be registered first, because EditConstants does not return until the
        // modal run ends. The value returned here becomes its result: 1 after Ok, 0 after
        // reject().
        ui.onModal([&](QWidget& w) {
            act(static_cast<TF_Values&>(w));
            return static_cast<TF_Values&>(w).result();
        });
        return window.EditConstants();
    }

    QTemporaryDir dir;
    ScriptedUi ui;
    EstimateConstants constants;
    TF_Values window;
};

TEST_F(ValuesWindow, LayoutCaptionsAndControls)
{
    EXPECT_EQ(window.windowTitle(), QString("Estimation Constants and Defaults"));
    const QStringList tabs{"Taxes and Markup",
                           "Miscellaneous",
                           "Ground Covers / Grasses / Vines / Ferns",
                           "Deciduous Shrubs / Evergreens / Broadleaf Evergreens / Topiary",
                           "Deciduous Trees / Conifers",
                           "Flagstones Dimentional and 5-Point Random",
                           "Stock / Inventory / Specimen Plants",
                           "Pavers (Dual Component)",
                           "Pavers (Multi Component)",
                           "Decorative Slabs",
                           "Sod / Seed",
                           "General",
                           "Perennials / Fruits / Water Plants / Roses",
                           "Precast"};
    // Stops on a wrong count, since the loop below indexes by it.
    ASSERT_EQ(window.PC_Values->count(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i)
        EXPECT_EQ(window.PC_Values->tabText(i), tabs[i]);
    EXPECT_EQ(window.BBUT_Ok->text(), QString("Ok"));
    EXPECT_EQ(window.BBUT_Save->text(), QString("Save"));

    // Every value has its named control, and only one.
    for (const auto& f : ConstantFields()) {
        const auto found = window.findChildren<QWidget*>(f.control);
        // Must stop the test on failure, because found[0] is read next.
        ASSERT_EQ(found.size(), 1) << f.control;
        if (f.isFlag())
            EXPECT_NE(qobject_cast<QCheckBox*>(found[0]), nullptr) << f.control;
        else
            EXPECT_NE(qobject_cast<QLineEdit*>(found[0]), nullptr) << f.control;
    }

    // Captions are the labels of their boxes.
    const auto captionOf = [&](const char* control) {
        // Goes through the label's buddy, which also proves that the label belongs to that
        // control. Without a match the empty string fails the comparison.
        for (auto* label : window.findChildren<QLabel*>())
            if (label->buddy() && label->buddy()->objectName() == control)
                return label->text();
        return QString();
    };
    EXPECT_EQ(captionOf("ED_MarkUpDefault"), QString("Markup Default %:"));
    EXPECT_EQ(captionOf("ED_TSummaryMulchCost"), QString("Mulch $(per cubic yards) :"));
    EXPECT_EQ(captionOf("ED_T4Equipment"), QString("Equipment $  (per Sq. Foot):"));
    EXPECT_EQ(captionOf("ED_T7WalkwayPatioGranularRequired"),
              QString("Granular Required for Walkway tons (per Sqr. Foot) :"));
    EXPECT_EQ(captionOf("ED_T9SoilRequired"), QString("Soil Required (cubic yards per roll) :"));
    EXPECT_EQ(captionOf("CHB_T10PerItemDefault"), QString("Delivery Per Item Default :"));
    EXPECT_EQ(captionOf("ED_T12MulchREquired"), QString("Mulch Required (cubic yards) :"));
}

TEST_F(ValuesWindow, ShowsNumbersWithTwoDecimalsAndFlags)
{
    window.ShowConstants();
    EXPECT_EQ(window.edit("ED_MarkUpDefault")->text(), QString("20.00"));
    // The constant is 0.085, shown with two decimals as 0.09. The Ok test below rests on this gap
    // between the shown and the held value.
    EXPECT_EQ(window.edit("ED_T9SoilRequired")->text(), QString("0.09"));
    EXPECT_EQ(window.edit("ED_T9LabourDefault")->text(), QString("180.00"));
    EXPECT_TRUE(window.check("CHB_T1SoilDefault")->isChecked());
    EXPECT_FALSE(window.check("CHB_T1MulchDefault")->isChecked());
    EXPECT_FALSE(window.check("CHB_T13GranularDefault")->isChecked());
}

// A box whose text was not changed keeps its exact constant instead of being parsed back;
// otherwise a mere Ok would replace constants with their rounded display.
TEST_F(ValuesWindow, OkKeepsUntouchedValuesExactlyAndTakesEditedOnes)
{
    const int result = edit([](TF_Values& w) {
        w.edit("ED_MarkUpDefault")->setText("25");
        w.edit("ED_GSTDefault")->setText("abc");  // not a number: 0
        w.check("CHB_T13GranularDefault")->setChecked(true);
        w.BBUT_Ok->click();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(constants.MarkupDefault, 25);
    EXPECT_EQ(constants.GstDefault, 0);
    EXPECT_TRUE(constants.T13.GranularOn);
    EXPECT_EQ(constants.T9.SoilPerRoll, real6::round(0.085L));  // shown as 0.09, not rounded
    EXPECT_EQ(constants.T1.SoilPerUnit, real6::round(0.04L));
    EXPECT_FALSE(QFile::exists(window.FileName()));  // "Ok" is for this run only

    // A second confirmation without changes keeps everything again.
    const EstimateConstants before = constants;
    edit([](TF_Values& w) { w.BBUT_Ok->click(); });
    // Compares the whole set, so a single constant parsed back from its two-decimal text would
    // show.
    EXPECT_TRUE(constants == before);
}

TEST_F(ValuesWindow, TypingANewValueReplacesTheExactOne)
{
    edit([](TF_Values& w) {
        // setText() emits textChanged but not textEdited, and it clears isModified(), so a window
        // that tracked edits by the latter two would miss this one.
        w.edit("ED_T9SoilRequired")->setText("0.1");
        w.BBUT_Ok->click();
    });
    EXPECT_EQ(constants.T9.SoilPerRoll, real6::round(0.1L));
}

TEST_F(ValuesWindow, SaveWritesTheFile)
{
    edit([](TF_Values& w) {
        w.edit("ED_T13CostOfLabour")->setText("12.5");
        w.check("CHB_T1MulchDefault")->setChecked(true);
        w.BBUT_Save->click();
    });
    // 12.5 is exact in binary, so it needs no rounding before the comparison.
    EXPECT_EQ(constants.T13.LabourPerSqFt, 12.5L);
    MemoryStream expected;
    constants.SaveToStream(expected);
    // The file holds the bytes of SaveToStream and nothing more, with no header or trailer added
    // by the window.
    EXPECT_EQ(fileBytes(), expected.bytes());

    // The next run reads what was saved, 0.085 included.
    EstimateConstants next;
    // This second set starts with the built-in values, so it can equal the saved one, with its
    // 12.5 and its mulch option, only if the load really filled it.
    TF_Values nextWindow(nullptr, next);
    nextWindow.SetFileName(window.FileName());
    EXPECT_TRUE(nextWindow.LoadConstants());
    EXPECT_TRUE(next == constants);
    EXPECT_EQ(next.T9.SoilPerRoll, real6::round(0.085L));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ValuesWindow, ClosingOtherwiseChangesNothing)
{
    const int result = edit([](TF_Values& w) {
        w.edit("ED_MarkUpDefault")->setText("99");
        w.check("CHB_T1SoilDefault")->setChecked(false);
        w.reject();
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(constants == EstimateConstants());

    // Reopening shows the values in force, not the abandoned edits.
    edit([](TF_Values& w) {
        // The same window object is reopened and its box last held 99, so EditConstants has to
        // refill the controls.
        EXPECT_EQ(w.edit("ED_MarkUpDefault")->text(), QString("20.00"));
        EXPECT_TRUE(w.check("CHB_T1SoilDefault")->isChecked());
        w.reject();
    });
}

TEST_F(ValuesWindow, FailedSaveKeepsTheWindowOpenAndTheValuesInForce)
{
    // The parent directory is missing, so the file cannot be created.
    window.SetFileName(ConstantsFilePath(dir.filePath("no-such-directory")));
    bool stillOpen = false;
    edit([&](TF_Values& w) {
        w.edit("ED_SalesTaxDefault")->setText("9");
        w.BBUT_Save->click();
        // Read before reject() closes the window; a Save that closed it despite the failure would
        // leave false here.
        stillOpen = w.isVisible();
        w.reject();
    });
    EXPECT_TRUE(stillOpen);
    // The edited value stays in force for this run although the write failed, and the reject()
    // that followed did not undo it.
    EXPECT_EQ(constants.SalesTaxDefault, 9);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Error);
    EXPECT_TRUE(ui.messages[0].text.contains("no-such-directory"));
}

TEST_F(ValuesWindow, LoadFailuresAreReportedAndTheBuiltInValuesStay)
{
    EXPECT_FALSE(window.LoadConstants());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains("does not exist"));
    EXPECT_TRUE(ui.messages[0].text.contains("built-in estimate constants are in force"));
    EXPECT_TRUE(constants == EstimateConstants());

    QFile f(window.FileName());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 100 bytes are fewer than the 355 of a full set. The file must be refused without taking over
    // a part of it, or the constants would end up as a mixture.
    f.write(QByteArray(100, '\x85'));
    f.close();
    EXPECT_FALSE(window.LoadConstants());
    // Messages add up over the test, so the new one is the second.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(ui.messages[1].text.contains("100 of 355 bytes"));
    EXPECT_TRUE(constants == EstimateConstants());
}

TEST_F(ValuesWindow, DefaultFileNameIsTheBareName)
{
    EstimateConstants c;
    // SetFileName is not called here. The default has no directory part, so as a path it is
    // relative to the current directory.
    TF_Values fresh(nullptr, c);
    EXPECT_EQ(fresh.FileName(), QString("VEK_Estimate.CFG"));
}

} // namespace
