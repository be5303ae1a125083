// The estimate report: heading, one section per category with its footer and
// subtotals, the miscellaneous materials, and the grand totals.
#include "estimate/EstimateDocument.h"

#include "drawing/model/NumberText.h"
#include "estimate/RtfReportSink.h"
#include "platform/RtfBuilder.h"

#include <array>

using estimate::store;

namespace {

constexpr int kCategorySlots = 14;  // codes 1 to 14; the summary uses slot 0

void AddMoneyLine(RtfBuilder& view, const char* start, long double amount)
{
    view.AddLine(QString::fromLatin1(start) + "$" + FormatReal(amount));
}

void PrintSubtotals(RtfBuilder& view, const CategoryTotals& t, long double markupPercent)
{
    // The markup applies to the user's cost, not to the computed estimate: a cost of 200 with 15
    // percent gives a quote of 230 and a margin of 30.
    const long double quote = store(t.ActualTotal * (1 + markupPercent * 0.01L));
    AddMoneyLine(view, "\t\tSub Total\tCost Est\t", t.ComputedTotal);
    AddMoneyLine(view, "\t\t\tCost User\t", t.ActualTotal);
    AddMoneyLine(view, "\t\t\tMargin\t", store(quote - t.ActualTotal));
    AddMoneyLine(view, "\t\t\tQuote\t", quote);
}

} // namespace

EstimateResult O_EstimateData::PrepareReport(RtfBuilder& view, EstimateDatabase& db)
{
    // Sorting comes first because BuildReport expects the records of one category side by side;
    // the totals are recalculated after the refresh so that they include the new prices.
    Sort();
    EstimateResult prices = RefreshFromDatabase(db);
    RecalculateAll();
    // Just the address is kept, so the view must outlive BuildReport. It is set even when prices
    // could not be read, and the report can still be built.
    reportView_ = &view;
    return prices;
}

void O_EstimateData::BuildReport()
{
    if (!reportView_)
        return;
    RtfBuilder& view = *reportView_;
    RtfReportSink sink(view);

    std::array<CategoryTotals, kCategorySlots> totals{};
    std::array<int, kCategorySlots> state{};  // 0 not started, 1 open, -1 closed
    for (auto& record : records_)
        record->Printed = false;
    Summary.Printed = false;
    view.Clear();
    view.SetTabStops({211, 371, 450, 530});
    // On paper the columns share the text width: descriptions, vendors and
    // units from the left; quantities and prices, then the amounts, end on
    // right-aligned stops, the amounts at the right margin.
    view.SetPaperTabs({{0.31}, {0.62}, {0.86, true}, {1.0, true}});
    view.SetRunningHead(ReportInfo.Title);

    // Heading.
    view.SetFontSize(15);
    view.AddLine({});
    view.AddLine({});
    if (!ReportInfo.Title.isEmpty()) {
        view.AddLine(ReportInfo.Title);
        view.AddLine({});
    }
    view.SetFontSize(9);
    if (!ReportInfo.Reference.isEmpty())
        view.AddLine("REFERENCE : " + ReportInfo.Reference);
    view.AddLine({});
    if (!ReportInfo.CustomerName.isEmpty())
        view.AddLine("Customer Name : " + ReportInfo.CustomerName);
    if (!ReportInfo.CustomerAddress.isEmpty())
        view.AddLine("Customer Address : " + ReportInfo.CustomerAddress);
    if (!ReportInfo.CustomerTelephone.isEmpty())
        view.AddLine("Customer Telephone : " + ReportInfo.CustomerTelephone);
    view.AddLine({});
    if (ReportInfo.HasNotes) {
        view.AddLine("NOTES : ");
        for (const QString& line : ReportInfo.Notes)
            view.AddLine(line);
        view.AddLine({});
    }

    // Category sections: the records are sorted, so the records of one
    // category follow each other; the end step (code 1) closes the last one.
    int previousCode = 1;
    O_EDataType* previous = nullptr;
    for (size_t n = 0; n <= records_.size(); ++n) {
        O_EDataType* record = n < records_.size() ? records_[n].get() : nullptr;
        const int code = record ? record->CategoryCode : 1;
        const size_t prev = size_t(previousCode - 1);
        if (code != previousCode && state[prev] == 1 && previous) {
            previous->PrintSection(sink, 3, SalesTaxPercent, totals[prev]);
            PrintSubtotals(view, totals[prev], MarkupPercent);
            state[prev] = -1;
        }
        if (record && code >= 1 && code <= kCategorySlots) {
            const size_t slot = size_t(code - 1);
            if (state[slot] == 0) {
                record->PrintSection(sink, 1, SalesTaxPercent, totals[slot]);
                record->PrintSection(sink, 2, SalesTaxPercent, totals[slot]);
                state[slot] = 1;
            } else if (state[slot] == 1) {
                record->PrintSection(sink, 2, SalesTaxPercent, totals[slot]);
            }
        }
        previousCode = code;
        previous = record;
    }

    // Miscellaneous materials.
    if (Summary.CurrentTotal > 0) {
        Summary.PrintSection(sink, 1, SalesTaxPercent, totals[0]);
        Summary.PrintSection(sink, 2, SalesTaxPercent, totals[0]);
        PrintSubtotals(view, totals[0], MarkupPercent);
    }

    // Grand totals: GST on the quote, after markup.
    const long double quote = store(CostUser * (1 + MarkupPercent * 0.01L));
    const long double gst = store(quote * GstPercent * 0.01L);
    view.SetFontSize(9);
    view.AddLine({});
    AddMoneyLine(view, "\t\tGrand Total\tCost Est\t", CostEstimate);
    AddMoneyLine(view, "\t\t\tCost User\t", CostUser);
    AddMoneyLine(view, "\t\t\tMargin\t", store(quote - CostUser));
    AddMoneyLine(view, "\t\t\tQuote\t", quote);
    AddMoneyLine(view, "\t\t\tGST\t", gst);
    AddMoneyLine(view, "\t\t\tTotal\t", store(quote + gst));
}
