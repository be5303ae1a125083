/*
 * Prices the records of an estimate with its markup and writes them as a quote into the builder.
 * Amounts are first gathered as lines in whole cents, with describe supplying text and quantity,
 * and are then balanced against the quoted total before anything is written, so subtotals and
 * total agree. Sections are formed from runs of neighbouring lines with the same code, so the
 * document's records need to be grouped by category.
 */
#include "estimate/CustomerQuote.h"

#include "drawing/model/NumberText.h"
#include "estimate/EDataTypes.h"
#include "estimate/EstimateCategories.h"
#include "estimate/EstimateDocument.h"
#include "platform/RtfBuilder.h"

#include <cmath>
#include <vector>

using estimate::store;

namespace {

// One printed row. The amount is an integer so that sums are exact; count is the divisor for the
// unit price and must be above zero, which describe ensures.
struct QuoteLine {
    int code;
    QString description;
    QString quantity;
    long double count;  // what the unit price is per
    long long cents;    // amount
};

// Rounds to the nearest cent, halves away from zero: 0.125 becomes 13.
long long toCents(long double v) { return std::llround(v * 100); }
QString money(long long cents) { return "$" + FormatReal(cents / 100.0L); }

// What the client reads for a record: its item and main quantity; records
// of several lines (stock, general, site preparation) count as one lot.
void describe(const O_EDataType& r, QuoteLine& line)
{
    // These defaults stand for record types not matched below: the category's name, or nothing for
    // an unknown code, as one lot.
    const CategoryInfo* info = FindCategory(r.CategoryCode);
    line.description = QString::fromLatin1(info ? info->name : "");
    line.quantity = QStringLiteral("1");
    line.count = 1;
    // The first cast that succeeds wins, so a type derived from another one listed has to be
    // tested before it.
    if (auto* p = dynamic_cast<const O_EDataPlant*>(&r)) {
        line.description = p->Item;
        line.count = p->Quantity;
        line.quantity = QString::number(p->Quantity);
    } else if (auto* s = dynamic_cast<const O_EDataType4*>(&r)) {
        line.description = s->Item;
        line.count = s->Area;
        line.quantity = FormatReal(s->Area).trimmed() + " sq ft";
    } else if (auto* s = dynamic_cast<const O_EDataType8*>(&r)) {
        line.description = s->Item;
        line.count = s->Quantity;
        line.quantity = QString::number(s->Quantity);
    } else if (auto* s = dynamic_cast<const O_EDataType9*>(&r)) {
        line.description = s->Item;
        line.count = s->PricedQuantity();
        line.quantity = FormatReal(s->PricedQuantity()).trimmed() + " " + s->UnitText();
    } else if (auto* p = dynamic_cast<const O_EDataPaver*>(&r)) {
        line.description = p->Item.trimmed();
        line.count = p->TotalArea;
        line.quantity = FormatReal(p->TotalArea).trimmed() + " sq ft";
    } else if (auto* g = dynamic_cast<const O_EDataType10*>(&r)) {
        // A note replaces the category name only if it is more than blanks; the quantity stays one
        // lot.
        if (!g->Note.trimmed().isEmpty())
            line.description = g->Note.trimmed();
    }
    // Guards the later division by count. The text is reset along with it, so the row reads as one
    // lot whose unit price is its amount.
    if (line.count <= 0) {
        line.count = 1;
        line.quantity = QStringLiteral("1");
    }
}

} // namespace

void BuildCustomerQuote(const O_EstimateData& doc, const QuoteCompany& company, const QDate& date, RtfBuilder& out)
{
    // With a user cost of 1000, a markup of 25 and GST of 5, the factor is 1.25, the quote 1250,
    // the tax 62.50 and the total 1312.50. The tax is taken on the stored quote, the figure that
    // is printed.
    const long double factor = 1 + doc.MarkupPercent * 0.01L;
    const long double quote = store(doc.CostUser * factor);
    const long double gst = store(quote * doc.GstPercent * 0.01L);

    // The lines' amounts in cents add up to the quote exactly: what rounding
    // leaves over goes to the largest line.
    std::vector<QuoteLine> lines;
    for (int i = 0; i < doc.Count(); ++i) {
        const O_EDataType& r = doc.Record(i);
        QuoteLine line{r.CategoryCode, {}, {}, 1, toCents(r.CurrentTotal * factor)};
        describe(r, line);
        lines.push_back(line);
    }
    // The summary's share becomes a line with its own code and so its own section at the end; it
    // is left out when there is nothing to charge.
    if (doc.Summary.CurrentTotal > 0)
        lines.push_back({kSummaryCode, QStringLiteral("Soil, mulch and granular"), QStringLiteral("1"), 1,
                         toCents(doc.Summary.CurrentTotal * factor)});
    long long sum = 0;
    for (const QuoteLine& l : lines)
        sum += l.cents;
    // Three lines of 33.333 without markup give 3333 cents each, 9999 together, against a quote of
    // 10000; the missing cent goes to the first, since a tie keeps the earlier line. The whole
    // difference lands on one line whatever its size, so CostUser has to match the sum of the
    // totals used above.
    if (!lines.empty() && sum != toCents(quote)) {
        auto largest = lines.begin();
        for (auto it = lines.begin(); it != lines.end(); ++it)
            if (std::llabs(it->cents) > std::llabs(largest->cents))
                largest = it;
        largest->cents += toCents(quote) - sum;
    }

    out.Clear();
    // Four stops in both sets, matching the four tabs in each table row. A row with a different
    // number of tabs would put its amount in the wrong column.
    out.SetTabStops({211, 371, 450, 530});
    out.SetPaperTabs({{0.31}, {0.62}, {0.86, true}, {1.0, true}});
    const QString reference = doc.ReportInfo.Reference;
    out.SetLogo(company.logo);
    out.SetRunningHead(reference.isEmpty() ? QStringLiteral("Quote") : "Quote " + reference);

    out.SetFontSize(15);
    out.AddLine(company.name.isEmpty() ? QStringLiteral("Quote") : company.name);
    out.SetFontSize(9);
    for (const QString& part : company.address.split('\n', Qt::SkipEmptyParts))
        out.AddLine(part);
    if (!company.phone.isEmpty())
        out.AddLine("Telephone : " + company.phone);
    out.AddLine({});
    out.SetFontSize(12);
    out.AddLine(QStringLiteral("QUOTE"));
    out.SetFontSize(9);
    if (!reference.isEmpty())
        out.AddLine("Quote No. : " + reference);
    out.AddLine("Date : " + date.toString(Qt::ISODate));
    if (company.validDays > 0)
        out.AddLine("Valid until : " + date.addDays(company.validDays).toString(Qt::ISODate));
    out.AddLine({});
    if (!doc.ReportInfo.CustomerName.isEmpty())
        out.AddLine("Customer Name : " + doc.ReportInfo.CustomerName);
    if (!doc.ReportInfo.CustomerAddress.isEmpty())
        out.AddLine("Customer Address : " + doc.ReportInfo.CustomerAddress);
    if (!doc.ReportInfo.CustomerTelephone.isEmpty())
        out.AddLine("Customer Telephone : " + doc.ReportInfo.CustomerTelephone);
    out.AddLine({});
    if (!doc.ReportInfo.Title.isEmpty()) {
        out.AddLine(doc.ReportInfo.Title);
        out.AddLine({});
    }

    out.AddLine(QStringLiteral("Description\t\tQuantity\tUnit Price\tAmount"));
    // The outer loop has no step of its own: the inner one moves i on, and always by at least one,
    // because the first line has the code just read from it.
    for (size_t i = 0; i < lines.size();) {
        const int code = lines[i].code;
        const CategoryInfo* info = FindCategory(code);
        out.AddLine({});
        out.AddLine(code == kSummaryCode ? QStringLiteral("Miscellaneous") : QString::fromLatin1(info ? info->name : ""));
        long long section = 0;
        for (; i < lines.size() && lines[i].code == code; ++i) {
            const QuoteLine& l = lines[i];
            // Worked back from the balanced amount, so the amount is the binding figure: 10.00 for
            // 3 pieces gives about 3.33, which times 3 is not quite the amount.
            const long double unit = store(l.cents / 100.0L / l.count);
            out.AddLine(l.description + "\t\t" + l.quantity + "\t$" + FormatReal(unit) + "\t" + money(l.cents));
            section += l.cents;
        }
        out.AddLine("\t\t\tSubtotal\t" + money(section));
    }

    out.AddLine({});
    out.AddLine("\t\t\tTotal before tax\t$" + FormatReal(quote));
    out.AddLine("\t\t\tGST\t$" + FormatReal(gst));
    out.AddLine("\t\t\tTotal\t$" + FormatReal(store(quote + gst)));

    if (doc.ReportInfo.HasNotes) {
        out.AddLine({});
        out.AddLine(QStringLiteral("NOTES : "));
        for (const QString& n : doc.ReportInfo.Notes)
            out.AddLine(n);
    }
    if (!company.terms.trimmed().isEmpty()) {
        out.AddLine({});
        out.AddLine(QStringLiteral("Terms : "));
        // Empty lines are kept, unlike in the address, so paragraphs in the terms stay apart.
        for (const QString& t : company.terms.split('\n'))
            out.AddLine(t);
    }
}
