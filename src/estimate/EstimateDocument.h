#pragma once
// The estimate of one project: its category records in report order, the
// summary record, the estimate's markup, GST and sales-tax rates, the report
// information and the sums the editor and the report show. It reads and
// writes the project's estimate stream, refreshes the records' prices from
// the estimate database, recalculates, and builds the estimate report.
//
// The estimate stream: the report information block (427 bytes, then the
// notes length and text when it has notes), markup, GST and sales-tax
// percent (6-byte reals), the summary's 24-byte block, then one record after
// another to the end: its category code (1 byte) and its stored block.

#include "estimate/EDataSummary.h"
#include "estimate/EDataType.h"
#include "estimate/EstimateResult.h"
#include "estimate/ReportInformation.h"

#include <QString>

#include <memory>
#include <vector>

class EstimateDatabase;
class MemoryStream;
class RtfBuilder;
class Stream;

class O_EstimateData {
public:
    static constexpr int kDirectoryMax = 100;
    static constexpr int kRatesSize = 18;
    // Bytes of an estimate without notes and records.
    static constexpr int kEmptySize = O_ReportInformation::kBlockSize + kRatesSize + 24;

    // A document with no records, the default rates of the constants in
    // force, and the prices of the database in `dbDirectory`.
    explicit O_EstimateData(const QString& dbDirectory = QString());
    ~O_EstimateData();
    O_EstimateData(const O_EstimateData&) = delete;
    O_EstimateData& operator=(const O_EstimateData&) = delete;

    O_ReportInformation ReportInfo;
    long double CostEstimate = 0;  // computed totals of the records and the summary
    long double CostUser = 0;      // actual totals of the records and the summary
    long double GrandTotal = 0;    // CostUser with markup and GST
    long double SoilSum = 0;
    long double MulchSum = 0;
    long double GranularSum = 0;
    long double MarkupPercent = 0;
    long double GstPercent = 0;
    long double SalesTaxPercent = 0;
    O_EDataTypeSummary Summary;
    const QString& DbDirectory() const { return dbDirectory_; }

    // The records, in list order.
    int Count() const { return int(records_.size()); }
    O_EDataType& Record(int index) { return *records_.at(size_t(index)); }
    const O_EDataType& Record(int index) const { return *records_.at(size_t(index)); }

    void ApplyDefaultRates();
    // A new record of the code's category; nullptr for codes 0, 1 and above 14.
    static std::unique_ptr<O_EDataType> CreateRecord(int code);
    // Appends a new record; its index, or -1 for a code that names no category.
    int AddRecord(int code);
    // Frees the record at index; false for an index out of range.
    bool DeleteRecord(int index);
    // The category code of the record at index (0 when out of range).
    int CategoryCodeAt(int index) const;
    // "Summary" for 0, the price table of a category ("Type1" ...), else empty.
    static QString TableNameOf(int code);
    // The record's lookup key from its own choice (item; company and item).
    static void SetRecordKey(O_EDataType& record);
    // The record's item in a word: its chosen item (for pavers and precast
    // "company / item"); for the line categories the first line named.
    static QString ItemText(const O_EDataType& record);
    // Takes a price row into the record's working values.
    static void ReadRow(O_EDataType& record, const RowSource& row);

    // Looks every record's price row up again. A record whose row is not in
    // its table keeps the prices it had. A table that cannot be read is named
    // once in the message, and its records keep their prices; the other
    // tables are still read. Fails when any table could not be read.
    EstimateResult RefreshFromDatabase(EstimateDatabase& db);
    // Orders the records by list position (categories together).
    void Sort();
    void RecalculateAll();
    // After RecalculateAll: whether the record's total in force differs from
    // what the current prices give (a price changed since it was priced, or
    // its total was typed by hand).
    static bool OffCurrentPrices(const O_EDataType& record);
    int CountOffCurrentPrices() const;
    // Takes the current prices for the record (or for every record): its
    // total follows the computed one again, a typed total is replaced.
    void Reprice(int index);
    void RepriceAll();
    void CalculateSummary();

    // Sort, price refresh, recalculation; the report goes into `view`. The
    // result is the price refresh's.
    EstimateResult PrepareReport(RtfBuilder& view, EstimateDatabase& db);
    // Writes the whole report into the view set by PrepareReport.
    void BuildReport();

    // Writes the estimate into a new buffer and puts it in place of the
    // stream's content only once it is complete.
    void SaveToStream(MemoryStream& s);
    QByteArray StreamBytes();
    // Reads an estimate stream. An empty stream is a new estimate. A damaged
    // stream (a block cut short, an unknown category code, a notes length
    // past the end) is rejected: false, *error says why, and the document
    // stays exactly as it was.
    bool LoadFromStream(Stream& s, QString* error = nullptr);

    // The message shown when an estimate stream cannot be read.
    static QString DamagedMessage(const QString& reason);

private:
    QString dbDirectory_;
    std::vector<std::unique_ptr<O_EDataType>> records_;
    RtfBuilder* reportView_ = nullptr;
};
