// "Company..." of the Setup dialog: the practice's details for customer
// quotes, written into the program's ini file on OK only.
#include "settings/CompanyDetails.h"
#include "settings/SetupData.h"
#include "settings/ui/TF_CompanyDetails.h"
#include "settings/ui/TF_Setup.h"

#include "support/ScriptedUi.h"
#include "support/TestHome.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

TEST(CompanyDetailsDialog, OkWritesTheDetailsAndCancelLeavesThem)
{
    TestHome home;
    ScriptedUi ui;
    O_SetupData settings;
    TF_Setup setup(settings);

    // Cancel: nothing written.
    ui.onModal([](QWidget& w) {
        // A cast to a reference throws if some other window was opened, so the wrong dialog cannot
        // pass unnoticed.
        auto& d = dynamic_cast<TF_CompanyDetails&>(w);
        d.ED_CompanyName->setText("Not kept");
        d.BBUT_Cancel->click();
        return d.result();
    });
    setup.BBUT_Company->click();
    EXPECT_TRUE(O_CompanyDetails::Read().name.isEmpty());

    // Answers the file dialog that the logo button opens inside the next handler.
    ui.chooseFile(home.file("logo.png"));
    ui.onModal([](QWidget& w) {
        auto& d = dynamic_cast<TF_CompanyDetails&>(w);
        d.ED_CompanyName->setText("Green Leaf Landscaping");
        d.MEM_CompanyAddress->setPlainText("4 Mill Lane\nSpringfield");
        d.ED_CompanyPhone->setText("555-0199");
        d.BBUT_CompanyLogo->click();
        d.SE_QuoteValidDays->setValue(60);
        d.MEM_QuoteTerms->setPlainText("Half on signing.");
        d.BBUT_Ok->click();
        return d.result();
    });
    setup.BBUT_Company->click();
    // Read afresh from the ini file, so this sees what OK wrote and not what the dialog held.
    const O_CompanyDetails d = O_CompanyDetails::Read();
    EXPECT_EQ(d.name, "Green Leaf Landscaping");
    EXPECT_EQ(d.address, "4 Mill Lane\nSpringfield");
    EXPECT_EQ(d.phone, "555-0199");
    EXPECT_EQ(d.logoFile, home.file("logo.png"));
    EXPECT_EQ(d.validDays, 60);
    EXPECT_EQ(d.terms, "Half on signing.");
    // One entry for each click on Company, the cancelled one included.
    EXPECT_EQ(ui.modalWindows, std::vector<QString>({"TF_CompanyDetails", "TF_CompanyDetails"}));
    EXPECT_TRUE(ui.allAnswersUsed());

    // The next showing starts from what was written.
    TF_CompanyDetails again;
    // This dialog is never shown, so its fields must be filled when it is constructed.
    EXPECT_EQ(again.ED_CompanyName->text(), "Green Leaf Landscaping");
    EXPECT_EQ(again.SE_QuoteValidDays->value(), 60);
}

} // namespace
