#pragma once
// The customer quote: the client's view of a priced estimate, beside the
// internal costing sheet. One line per item with its quantity, unit price
// and amount (markup included, no cost estimate, user cost or margin),
// section subtotals, the total before tax, the GST and the total, which is
// the estimate report's total. The practice's details head it; the
// reference is the quote number.

#include <QDate>
#include <QImage>
#include <QString>

class O_EstimateData;
class RtfBuilder;

struct QuoteCompany {
    QString name;
    QString address;
    QString phone;
    int validDays = 30;
    QString terms;
    QImage logo;  // null: none
};

// Writes the quote of `doc` into `out`. The document must be priced
// (PrepareReport or RefreshFromDatabase and RecalculateAll).
void BuildCustomerQuote(const O_EstimateData& doc, const QuoteCompany& company, const QDate& date, RtfBuilder& out);
