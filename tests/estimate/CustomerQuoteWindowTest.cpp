// The editor's "Customer Quote": the report window on the client's view,
// headed by the practice's details of the settings file.
#include "EstimateEditorWindowTestSupport.h"
#include "estimate/ui/TF_EstimateReport.h"
#include "settings/CompanyDetails.h"

#include <QAction>
#include <QTextEdit>

namespace {

// Runs the quote entry from the editor's menu to the text on screen. Practice details go into the
// settings first, a sod record is then priced in the window, and a handler copies the report's
// caption and text for the checks afterwards.
class CustomerQuoteWindow : public EstimateWindow {};

TEST_F(CustomerQuoteWindow, TheEditorsEntryShowsTheQuote)
{
    O_CompanyDetails company;
    company.name = "Green Leaf Landscaping";
    company.phone = "555-0199";
    ASSERT_TRUE(company.Write());

    open();
    newRecord(kSodCode);
    choose("CB_T9Item", "Sample Shade Sod");
    type("ED_T9TraceArea", "100");
    click("BitBtn4");
    QString caption;
    QString text;
    // Set before the entry is triggered, because the modal window is shown and dealt with inside
    // trigger(); the checks below work on the copies.
    ui.onModal([&](QWidget& window) {
        auto& report = dynamic_cast<TF_EstimateReport&>(window);
        caption = report.windowTitle();
        text = report.RE_Estimate->toPlainText();
        return 1;
    });
    find<QAction>("CustomerQuote1")->trigger();
    EXPECT_TRUE(caption.contains("Customer Quote")) << caption.toStdString();
    EXPECT_TRUE(text.startsWith("Green Leaf Landscaping\nTelephone : 555-0199")) << text.toStdString();
    EXPECT_TRUE(text.contains("Sample Shade Sod\t\t"));
    EXPECT_TRUE(text.contains("\t\t\tTotal\t$" + FormatReal(w->State().Document().GrandTotal)));
    EXPECT_FALSE(text.contains("Cost Est"));
}

} // namespace
