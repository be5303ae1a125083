/*
 * Keeps one project's estimate as a list of owned category records plus a summary record, and
 * carries it between the project's byte stream, the price database and the totals that are shown.
 * Records come in through AddRecord or LoadFromStream and take prices in RefreshFromDatabase, but
 * the totals change only when RecalculateAll runs, so it has to follow a change of records, prices
 * or rates. The summary works on the soil, mulch and granular sums of the records and is therefore
 * calculated after them. A record's index is its place in the list and shifts when a record is
 * deleted or the list is sorted.
 */
#include "estimate/EstimateDocument.h"

#include "estimate/EDataTypes.h"
#include "estimate/EstimateConstants.h"
#include "estimate/EstimateDatabase.h"
#include "platform/Stream.h"

#include <QSqlRecord>

#include <set>

using estimate::addTo;
using estimate::store;

O_EstimateData::O_EstimateData(const QString& dbDirectory) : dbDirectory_(dbDirectory.left(kDirectoryMax))
{
    ApplyDefaultRates();
}

O_EstimateData::~O_EstimateData() = default;

// The rates are copied, so a later change of the constants does not reach this document until this
// runs again. LoadFromStream replaces them with the rates stored in a non-empty stream.
void O_EstimateData::ApplyDefaultRates()
{
    const EstimateConstants& c = EstimateConstants::current();
    MarkupPercent = c.MarkupDefault;
    GstPercent = c.GstDefault;
    SalesTaxPercent = c.SalesTaxDefault;
}

std::unique_ptr<O_EDataType> O_EstimateData::CreateRecord(int code) { return CreateCategoryRecord(code); }

int O_EstimateData::AddRecord(int code)
{
    auto record = CreateRecord(code);
    if (!record)
        return -1;
    records_.push_back(std::move(record));
    return Count() - 1;
}

bool O_EstimateData::DeleteRecord(int index)
{
    if (index < 0 || index >= Count())
        return false;
    // Erasing destroys the record, so a reference got from Record(index) dangles afterwards, and
    // the records behind it move down by one.
    records_.erase(records_.begin() + index);
    return true;
}

int O_EstimateData::CategoryCodeAt(int index) const
{
    return index >= 0 && index < Count() ? records_[size_t(index)]->CategoryCode : 0;
}

QString O_EstimateData::TableNameOf(int code)
{
    // The summary has no price table; a caller that wants one must leave this code out itself, as
    // RefreshFromDatabase does.
    if (code == kSummaryCode)
        return QStringLiteral("Summary");
    const CategoryInfo* info = FindCategory(code);
    return info ? QString::fromLatin1(info->table) : QString();
}

void O_EstimateData::SetRecordKey(O_EDataType& record) { record.UpdateLookupKey(); }

QString O_EstimateData::ItemText(const O_EDataType& record) { return record.ItemText(); }

void O_EstimateData::ReadRow(O_EDataType& record, const RowSource& row) { record.ReadRow(row); }

EstimateResult O_EstimateData::RefreshFromDatabase(EstimateDatabase& db)
{
    // Tables that failed once are not asked again: with three records of one unreadable table,
    // Find runs for the first and the other two are skipped.
    std::set<QString> failed;
    QStringList messages;
    for (auto& record : records_) {
        // The key is rebuilt from the record's present choice first, because Find below is given
        // the stored key fields.
        SetRecordKey(*record);
        const QString table = TableNameOf(record->CategoryCode);
        if (table.isEmpty() || record->CategoryCode == kSummaryCode || failed.count(table))
            continue;
        QSqlRecord row;
        switch (db.Find(table, record->LookupKey1, record->LookupKey2, record->LookupKeyCount, &row)) {
        case EstimateDatabase::LookupResult::Found:
            ReadRow(*record, PriceRow(row));
            break;
        case EstimateDatabase::LookupResult::NotFound:
            break;
        case EstimateDatabase::LookupResult::Failed:
            failed.insert(table);
            messages << db.LastError();
            break;
        }
    }
    if (messages.isEmpty())
        return {};
    messages.removeDuplicates();
    return EstimateResult::failure("Prices could not be read from the estimate database; the records of these "
                                   "tables keep the prices they had.\n" +
                                   messages.join('\n'));
}

void O_EstimateData::Sort()
{
    // Quicksort on the list position around the middle record, exactly so,
    // since its order among records of one category is the order of the
    // report lines and of the saved stream. Fewer than two records: nothing
    // to sort. The smaller part is sorted first and the larger one in the
    // loop, so that the depth stays small.
    int lo = 0;
    int hi = Count() - 1;
    struct Range {
        int lo;
        int hi;
    };
    // The inner loop goes on with the smaller part and the larger one waits here, so the number of
    // waiting ranges grows only with the logarithm of the count.
    std::vector<Range> pending;
    if (hi > lo)
        pending.push_back({lo, hi});
    while (!pending.empty()) {
        auto [l, h] = pending.back();
        pending.pop_back();
        while (l < h) {
            const int32_t pivot = records_[size_t((l + h) / 2)]->ListPosition;
            int i = l;
            int j = h;
            do {
                // Both scans stop at a record equal to the pivot, which keeps them inside the
                // range. Positions 3, 1, 2 have pivot 1: 3 and 1 are swapped, then the waiting
                // range 3, 2 is put in order.
                while (records_[size_t(i)]->ListPosition < pivot)
                    ++i;
                while (records_[size_t(j)]->ListPosition > pivot)
                    --j;
                if (i <= j) {
                    // Records of equal position can change places here, so the sort is not stable,
                    // and another algorithm could give a different report order.
                    if (i < j)
                        std::swap(records_[size_t(i)], records_[size_t(j)]);
                    ++i;
                    --j;
                }
            } while (i <= j);
            // Parts l..j and i..h; they do not overlap, so the order in
            // which they are sorted does not change the result.
            if (j - l < h - i) {
                if (i < h)
                    pending.push_back({i, h});
                h = j;
            } else {
                if (l < j)
                    pending.push_back({l, j});
                l = i;
            }
        }
    }
}

void O_EstimateData::RecalculateAll()
{
    CostEstimate = 0;
    CostUser = 0;
    GrandTotal = 0;
    SoilSum = 0;
    MulchSum = 0;
    GranularSum = 0;
    for (auto& record : records_) {
        record->Calculate(SalesTaxPercent);
        addTo(CostUser, record->CurrentTotal);
        addTo(CostEstimate, record->ComputedTotal);
        addTo(SoilSum, record->SoilYards);
        addTo(MulchSum, record->MulchYards);
        addTo(GranularSum, record->GranularTons);
    }
    // Must follow the loop, which fills the three material sums the summary takes over.
    CalculateSummary();
    addTo(CostEstimate, Summary.ComputedTotal);
    addTo(CostUser, Summary.ComputedTotal);
    // GST is charged on the marked-up cost: 1000 with 10 % markup gives 1100, and 5 % GST on that
    // gives 1155.
    GrandTotal = store(CostUser * (1 + MarkupPercent * 0.01L));
    GrandTotal = store(GrandTotal * (1 + GstPercent * 0.01L));
}

void O_EstimateData::CalculateSummary()
{
    Summary.SoilYards = SoilSum;
    Summary.MulchYards = MulchSum;
    Summary.GranularTons = GranularSum;
    Summary.Calculate(SalesTaxPercent);
}

void O_EstimateData::SaveToStream(MemoryStream& s)
{
    s = MemoryStream(StreamBytes());
    // The position is left at the end, so a reader has to seek back first; LoadFromStream does so
    // itself.
    s.seek(s.size());
}

// The order of the writes is the stream format and must match LoadFromStream step by step. The
// code byte goes before each record because loading needs it to create the right class.
QByteArray O_EstimateData::StreamBytes()
{
    MemoryStream out;
    ReportInfo.SaveToStream(out);
    out.writeReal6(MarkupPercent);
    out.writeReal6(GstPercent);
    out.writeReal6(SalesTaxPercent);
    Summary.SaveToStream(out);
    for (const auto& record : records_) {
        out.writeU8(record->CategoryCode);
        record->SaveToStream(out);
    }
    return out.takeBytes();
}

QString O_EstimateData::DamagedMessage(const QString& reason)
{
    return QStringLiteral("The estimate of this project is damaged and cannot be read (%1). "
                          "The estimate is kept as it is.")
        .arg(reason);
}

bool O_EstimateData::LoadFromStream(Stream& s, QString* error)
{
    const auto reject = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // An empty stream is the estimate of a new project: no records, and
    // the rates and report information the document has.
    if (s.size() == 0) {
        records_.clear();
        return true;
    }

    // Everything is read into new parts first; the document changes only
    // when the whole stream was read.
    O_ReportInformation info = ReportInfo;
    long double markup = 0, gst = 0, salesTax = 0;
    O_EDataTypeSummary summary;
    std::vector<std::unique_ptr<O_EDataType>> records;
    try {
        s.seek(0);
        info.LoadFromStream(s);
        // At least 42 bytes must follow the report information: 18 for the three rates and 24 for
        // the summary.
        if (s.remaining() < kRatesSize + summary.StoredSize())
            return reject(QStringLiteral("the rates and the summary are cut short"));
        markup = s.readReal6();
        gst = s.readReal6();
        salesTax = s.readReal6();
        summary.LoadFromStream(s);
        while (!s.atEnd()) {
            // Taken before the code byte is read, so that the messages name the byte where the
            // record starts.
            const qint64 at = s.position();
            const int code = s.readU8();
            auto record = CreateRecord(code);
            if (!record)
                return reject(QStringLiteral("unknown category code %1 at byte %2").arg(code).arg(at));
            if (s.remaining() < record->StoredSize())
                return reject(QStringLiteral("the record at byte %1 is cut short").arg(at));
            record->LoadFromStream(s);
            records.push_back(std::move(record));
        }
    } catch (const StreamError& e) {
        return reject(QString::fromUtf8(e.what()));
    }

    // Nothing below reads the stream any more, so a damaged one has already been rejected with the
    // document untouched.
    ReportInfo = std::move(info);
    MarkupPercent = markup;
    GstPercent = gst;
    SalesTaxPercent = salesTax;
    // The summary is kept (the report may be pointing at it); only its
    // stored values are taken.
    Summary.MulchAdditional = summary.MulchAdditional;
    Summary.SoilAdditional = summary.SoilAdditional;
    Summary.GranularAdditional = summary.GranularAdditional;
    Summary.ActualTotal = summary.ActualTotal;
    records_ = std::move(records);
    // The totals still belong to the former content until RecalculateAll runs.
    Sort();
    return true;
}

bool O_EstimateData::OffCurrentPrices(const O_EDataType& record)
{
    // Both totals pass through store first, so a difference that store removes does not count.
    return estimate::store(record.CurrentTotal) != estimate::store(record.ComputedTotal);
}

int O_EstimateData::CountOffCurrentPrices() const
{
    int n = 0;
    for (const auto& record : records_)
        n += OffCurrentPrices(*record) ? 1 : 0;
    return n;
}

void O_EstimateData::Reprice(int index)
{
    if (index < 0 || index >= Count())
        return;
    records_[size_t(index)]->FollowComputed = true;
    RecalculateAll();
}

void O_EstimateData::RepriceAll()
{
    // All flags are set before a single recalculation, instead of one recalculation for each
    // record.
    for (auto& record : records_)
        record->FollowComputed = true;
    RecalculateAll();
}
