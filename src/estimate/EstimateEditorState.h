#pragma once
// The estimate editor without its window: the document being edited, which
// record is current, the record commands (new, delete, previous, next, the
// summary), the price-row reads and lookup lists from the estimate
// database, the recalculation and the writing back into the project's
// estimate stream. The window shows what this holds and calls these
// commands; every command is safe with no current record.

#include "drawing/model/DrawingInfo.h"
#include "estimate/EstimateDatabase.h"
#include "estimate/EstimateDocument.h"
#include "estimate/EstimatePlan.h"
#include "estimate/LooseVolumes.h"
#include "trace/TraceBlock.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <set>

class MemoryStream;

// What a command did, with the program's message when the user should hear
// of it.
struct EstimateCommandResult {
    bool ok = true;
    QString message;
};

class EstimateEditorState {
public:
    explicit EstimateEditorState(const QString& dbDirectory);
    ~EstimateEditorState();
    EstimateEditorState(const EstimateEditorState&) = delete;
    EstimateEditorState& operator=(const EstimateEditorState&) = delete;

    // Copies the label list and the trace block, reads the estimate stream
    // (a damaged one is refused and the document stays empty: false with
    // the message), hands the report heading in, shows the first record.
    EstimateCommandResult Open(const LabelList& labels, const QByteArray& estimate, const TraceBlock& trace,
                      const QString& heading);
    // Checks every price table once and looks the records' prices up again;
    // the tables that cannot be read are named in the result, their records
    // keep their prices, and their prices are typed by hand from then on.
    EstimateCommandResult RefreshPrices();

    O_EstimateData& Document() { return *document_; }
    const O_EstimateData& Document() const { return *document_; }
    EstimateDatabase& Database() { return *database_; }
    const TraceBlock& Trace() const { return trace_; }
    // The plan's shapes and plant counts (before Open, or at any time).
    void SetPlan(EstimatePlan plan);
    const EstimatePlan& Plan() const { return plan_; }
    // The measurements list: the trace's rows, then the plan's shapes.
    const std::vector<Measurement>& Measurements() const { return measurements_; }
    const LabelList& Labels() const { return labels_; }
    void SetLabels(const LabelList& labels) { labels_ = labels; }

    int CurrentIndex() const { return currentIndex_; }
    // The code of the page shown: a category code, or 0 for the summary.
    int CurrentCode() const { return currentCode_; }
    bool HasRecords() const { return document_->Count() > 0; }
    // The record shown: the summary on the summary page, nullptr when there
    // is none.
    O_EDataType* Current();
    const O_EDataType* Current() const { return const_cast<EstimateEditorState*>(this)->Current(); }
    // The notebook page of what is shown: "BLANK", "Summary" or "1" .. "13".
    QString PageName() const;
    // "Record i OF n", or "Summary Record" on the summary page.
    QString RecordLabel() const;

    // Back to browsing: with no records nothing is current (index -1) and
    // the summary's stored values go back to 0; else the current record or
    // the summary.
    void ShowCurrent();
    // A new record of the category; it becomes current. -1 for a code that
    // names no category.
    int NewRecord(int code);
    // Deletes the current record (on the summary page: resets the summary's
    // stored values). False, with the message, when nothing is current.
    EstimateCommandResult DeleteCurrent();
    void Previous();
    void Next();
    // The summary page (only with records).
    bool ShowSummary();

    // Reads the current record's price row for the keys the page holds,
    // unless the row loaded already is the one asked for. A table that
    // cannot be read is reported once and its prices are typed by hand.
    EstimateCommandResult RefreshRowIfChanged(const QString& key1, const QString& key2);
    // The distinct items (or companies) of the category's table, the items
    // only of `company` on vendor pages (bound, never spliced).
    EstimateCommandResult LookupList(int code, bool companies, const QString& company, QStringList* out);
    // True while the category's price table cannot be read.
    bool PricesByHand(int code) const;

    // The plant records whose quantity differs from the plan's count of
    // their item (the first record of an item counts).
    std::vector<PlanCountChange> PlanChanges() const;
    struct FromPlanResult {
        bool counted = false;                  // the plan has counted plants
        std::vector<int> made;                 // indices of the records made
        std::vector<PlanCountChange> changes;  // records whose quantity needs the question
        QString message;                       // what the user should hear
    };
    // "From Plan": a record for every counted item the estimate has none
    // of, with the plan's count, priced from its table as a typed record is.
    // Records already there keep their quantities: their differences come
    // back to be asked about.
    FromPlanResult FromPlan();
    // The plan's count into the record (after the user said so).
    void TakePlanCount(const PlanCountChange& change);

    // The whole estimate again, and the totals shown.
    void RecalculateAll();
    QString CostText() const;
    QString SellPriceText() const;
    void SetRates(long double markup, long double salesTax, long double gst);

    // The document into the project's estimate stream.
    void Save(MemoryStream& estimate);
    // The depths, waste and granular weight of the miscellaneous page, when
    // changed, into the practice's settings.
    SaveResult SaveVolumeSettings();
    const O_LooseVolumeSettings& VolumeSettings() const { return volumes_; }

private:
    // Reads the record's price row for the keys, as a typed choice does.
    EstimateCommandResult readRow(O_EDataType& record, const QString& key1, const QString& key2);
    int recordOf(const PlanTarget& target) const;
    EstimateCommandResult tableFailed(const QString& table, const QString& reason);

    std::unique_ptr<O_EstimateData> document_;
    std::unique_ptr<EstimateDatabase> database_;
    LabelList labels_;
    TraceBlock trace_;
    EstimatePlan plan_;
    std::vector<Measurement> measurements_;
    int currentIndex_ = -1;
    int currentCode_ = 1;
    std::set<QString> failedTables_;
    O_LooseVolumeSettings volumes_ = O_LooseVolumeSettings::Read();
};
