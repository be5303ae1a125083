/*
 * Holds one estimate document and a position in it, and answers the window's commands by changing
 * one or the other. The position is a pair: currentIndex_ names a record, and currentCode_ is that
 * record's category code, or 0 while the summary is shown, when the index is kept for the way
 * back. Commands that browse or delete end in ShowCurrent, which brings the pair back in line with
 * the document. Price reads go through readRow or RefreshPrices, and a table that fails is noted
 * in failedTables_, which later reads and lists consult before asking the database. Totals are
 * stored in the document, so a command that changes quantities or rates recalculates before the
 * totals are read.
 */
#include "estimate/EstimateEditorState.h"

#include "drawing/model/NumberText.h"
#include "estimate/EDataPlants.h"
#include "platform/Stream.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

// document_ is declared before database_ in the class and so is built first; the database takes
// its directory from the finished document. Swapping the two members would read a null pointer
// here.
EstimateEditorState::EstimateEditorState(const QString& dbDirectory)
    : document_(std::make_unique<O_EstimateData>(dbDirectory)),
      // The editor only reads prices: a missing database is never created here.
      database_(std::make_unique<EstimateDatabase>(document_->DbDirectory(), EstimateDatabase::Mode::ReadOnly))
{
}

EstimateEditorState::~EstimateEditorState() = default;

EstimateCommandResult EstimateEditorState::Open(const LabelList& labels, const QByteArray& estimate, const TraceBlock& trace,
                                       const QString& heading)
{
    labels_ = labels;
    trace_ = trace;
    // Uses whatever plan is already set; SetPlan builds the list again when the plan comes later.
    measurements_ = MeasurementsOf(trace_, plan_.shapes);
    currentIndex_ = 0;
    // Any code but 0 will do here: it only says that the summary is not shown, and ShowCurrent
    // puts the first record's real code in its place.
    currentCode_ = 1;
    MemoryStream in(estimate);
    QString error;
    EstimateCommandResult result;
    // A failed load is remembered but does not end the method, so the heading, the volume settings
    // and the position are set up for the empty document as well.
    if (!document_->LoadFromStream(in, &error))
        result = {false, O_EstimateData::DamagedMessage(error)};
    document_->ReportInfo.HandInProjectTitle(heading);
    volumes_ = O_LooseVolumeSettings::Read();
    document_->Summary.TakeVolumeSettings(volumes_);
    ShowCurrent();
    return result;
}

EstimateCommandResult EstimateEditorState::RefreshPrices()
{
    // Every price table is tried once; the records of the tables that can be
    // read take their rows again, the others keep their prices, and one
    // message names the tables that could not be read.
    QStringList failed;
    QString reason;
    // insert reports whether the name is new, so a table already known to fail is not named again.
    // With several new failures, reason keeps the error of the last one.
    const auto fail = [&](const QString& table) {
        if (failedTables_.insert(table).second) {
            failed << table;
            reason = database_->LastError();
        }
    };
    // This pass only asks whether the table can be read: the keys are empty, so NotFound is as
    // good an answer as Found.
    for (const PriceTable& t : PriceTables()) {
        QSqlRecord row;
        if (database_->Find(QLatin1String(t.name), QString(), QString(), 1, &row) ==
            EstimateDatabase::LookupResult::Failed)
            fail(QLatin1String(t.name));
    }
    for (int i = 0; i < document_->Count(); ++i) {
        O_EDataType& record = document_->Record(i);
        // Has to come before the Find below, which takes its keys and their count from the record.
        O_EstimateData::SetRecordKey(record);
        const QString table = O_EstimateData::TableNameOf(record.CategoryCode);
        if (table.isEmpty() || failedTables_.count(table))
            continue;
        QSqlRecord row;
        switch (database_->Find(table, record.LookupKey1, record.LookupKey2, record.LookupKeyCount, &row)) {
        case EstimateDatabase::LookupResult::Found:
            O_EstimateData::ReadRow(record, PriceRow(row));
            break;
        // A readable table without this row leaves the prices the record came with, and it is not
        // reported.
        case EstimateDatabase::LookupResult::NotFound:
            break;
        case EstimateDatabase::LookupResult::Failed:
            fail(table);
            break;
        }
    }
    // Also reached when the failing tables were all known from an earlier call, so a repeated
    // refresh gives no second message. No recalculation runs here; totals change with the next
    // RecalculateAll.
    if (failed.isEmpty())
        return {};
    return {false, QStringLiteral("The price tables %1 cannot be read (%2). Prices of these categories are "
                                  "typed by hand.")
                       .arg(failed.join(", "), reason)};
}

O_EDataType* EstimateEditorState::Current()
{
    if (!HasRecords())
        return nullptr;
    // The summary counts as current only while there are records, because the empty document was
    // turned away above.
    if (currentCode_ == 0)
        return &document_->Summary;
    if (currentIndex_ < 0 || currentIndex_ >= document_->Count())
        return nullptr;
    return &document_->Record(currentIndex_);
}

QString EstimateEditorState::PageName() const
{
    if (!HasRecords() || (currentCode_ != 0 && currentIndex_ < 0))
        return QStringLiteral("BLANK");
    if (currentCode_ == 0)
        return QStringLiteral("Summary");
    // Page names run one below the codes: code 2 gives "1" and code 14 gives "13".
    return QString::number(document_->CategoryCodeAt(currentIndex_) - 1);
}

QString EstimateEditorState::RecordLabel() const
{
    if (currentCode_ == 0 && HasRecords())
        return QStringLiteral("Summary Record");
    // With no records the index is -1, so this reads "Record 0 OF 0".
    return QStringLiteral("Record %1 OF %2").arg(currentIndex_ + 1).arg(document_->Count());
}

// Repairs the position after the document or the index has changed. The empty case must be dealt
// with first, since clamp needs an upper bound that is not below the lower one, and Count() - 1
// would be -1.
void EstimateEditorState::ShowCurrent()
{
    if (!HasRecords()) {
        currentIndex_ = -1;
        document_->Summary.ApplyDefaults();
        return;
    }
    currentIndex_ = std::clamp(currentIndex_, 0, document_->Count() - 1);
    // The summary's 0 is left alone; any other code is replaced by that of the record now at the
    // index, so callers may leave a stale one.
    if (currentCode_ != 0)
        currentCode_ = document_->CategoryCodeAt(currentIndex_);
}

int EstimateEditorState::NewRecord(int code)
{
    const int index = document_->AddRecord(code);
    // A refused code leaves the position as it was.
    if (index < 0)
        return -1;
    currentIndex_ = index;
    currentCode_ = code;
    return index;
}

EstimateCommandResult EstimateEditorState::DeleteCurrent()
{
    if (!Current())
        return {false, QStringLiteral("There is no record to delete.")};
    // On the summary page no record is removed, and the page stays on the summary.
    if (currentCode_ == 0) {
        document_->Summary.ApplyDefaults();
    } else {
        const bool first = currentIndex_ == 0;
        document_->DeleteRecord(currentIndex_);
        // The record before the deleted one is shown, or the new first one when the first was
        // deleted: removing index 2 shows index 1, removing index 0 shows index 0 again. Removing
        // the last remaining record gives -1.
        currentIndex_ = first && HasRecords() ? 0 : currentIndex_ - 1;
        if (HasRecords())
            currentIndex_ = std::max(currentIndex_, 0);
    }
    // Recalculated before ShowCurrent, so that when the document has become empty the summary's
    // defaults are set last and are not calculated over.
    RecalculateAll();
    ShowCurrent();
    return {};
}

void EstimateEditorState::Previous()
{
    if (!HasRecords())
        return;
    // Coming from the summary the index does not move, so the first press returns to the record
    // that was left. On the first record the step stays at 0.
    if (currentCode_ != 0)
        currentIndex_ = std::max(currentIndex_ - 1, 0);
    // Leaves the summary: with a 0 here ShowCurrent would keep showing it.
    currentCode_ = 1;
    ShowCurrent();
}

void EstimateEditorState::Next()
{
    if (!HasRecords())
        return;
    // Stops at the last record; from the summary it returns to the record left, as Previous does.
    if (currentCode_ != 0)
        currentIndex_ = std::min(currentIndex_ + 1, document_->Count() - 1);
    currentCode_ = 1;
    ShowCurrent();
}

bool EstimateEditorState::ShowSummary()
{
    if (!HasRecords())
        return false;
    currentCode_ = 0;
    return true;
}

EstimateCommandResult EstimateEditorState::tableFailed(const QString& table, const QString& reason)
{
    // Reported once: after that the prices of the table are typed by hand.
    if (!failedTables_.insert(table).second)
        return {false, {}};
    return {false, QStringLiteral("The price table %1 cannot be read (%2). Its prices are typed by hand.")
                       .arg(table, reason)};
}

EstimateCommandResult EstimateEditorState::RefreshRowIfChanged(const QString& key1, const QString& key2)
{
    O_EDataType* record = Current();
    if (!record || currentCode_ == 0)
        return {};
    const QString table = O_EstimateData::TableNameOf(currentCode_);
    if (table.isEmpty() || key1.isEmpty())
        return {};
    // An empty loaded key counts as no row loaded, so the read is made even when the empty texts
    // match.
    if (record->LoadedKey1 == key1 && record->LoadedKey2 == key2 && !record->LoadedKey1.isEmpty() &&
        !record->LoadedKey2.isEmpty())
        return {};
    return readRow(*record, key1, key2);
}

EstimateCommandResult EstimateEditorState::readRow(O_EDataType& record, const QString& key1, const QString& key2)
{
    const QString table = O_EstimateData::TableNameOf(record.CategoryCode);
    if (table.isEmpty() || key1.isEmpty())
        return {};
    // Not ok but without a message: the failure was told when the table entered failedTables_.
    if (failedTables_.count(table))
        return {false, {}};
    // The second key is passed on only for a table keyed by two columns; for the others it is
    // dropped, whatever the caller gave.
    const bool twoKeys = !FindPriceTable(table) ? false : FindPriceTable(table)->keyCount == 2;
    QSqlRecord row;
    switch (database_->Find(table, key1, twoKeys ? key2 : QString(), twoKeys ? 2 : 1, &row)) {
    case EstimateDatabase::LookupResult::Found:
        O_EstimateData::ReadRow(record, PriceRow(row));
        return {};
    // A key without a row is no error, and the record's values stay as they are.
    case EstimateDatabase::LookupResult::NotFound:
        return {};
    case EstimateDatabase::LookupResult::Failed:
        break;
    }
    return tableFailed(table, database_->LastError());
}

EstimateCommandResult EstimateEditorState::LookupList(int code, bool companies, const QString& company, QStringList* out)
{
    // Cleared before any check, so an early return cannot leave the choices of another category in
    // the list.
    out->clear();
    const QString table = O_EstimateData::TableNameOf(code);
    const PriceTable* priceTable = FindPriceTable(table);
    if (!priceTable || code == 0)
        return {};
    if (failedTables_.count(table))
        return {false, {}};
    if (!database_->Open())
        return tableFailed(table, database_->LastError());
    // Only the item list of a two-key table is narrowed to a company; the company list itself
    // covers the whole table.
    const bool byCompany = priceTable->keyCount == 2 && !companies;
    // The table name is one of the fixed price tables; the company is bound.
    // Column names stay unquoted: SQLite takes a quoted name it cannot find
    // for a text constant instead of failing.
    QSqlQuery q(database_->Connection());
    q.setForwardOnly(true);
    const QString column = companies ? QStringLiteral("company") : QStringLiteral("item");
    QString sql = QStringLiteral("SELECT DISTINCT %1 FROM \"%2\"").arg(column, QLatin1String(priceTable->name));
    if (byCompany)
        sql += QStringLiteral(" WHERE company = ?");
    if (!q.prepare(sql))
        return tableFailed(table, q.lastError().text());
    if (byCompany)
        q.addBindValue(company);
    if (!q.exec())
        return tableFailed(table, q.lastError().text());
    while (q.next())
        *out << q.value(0).toString();
    return {};
}

bool EstimateEditorState::PricesByHand(int code) const
{
    const QString table = O_EstimateData::TableNameOf(code);
    // No method here takes a name out of failedTables_, so once true this stays true for the life
    // of the object.
    return code != 0 && !table.isEmpty() && failedTables_.count(table) > 0;
}

void EstimateEditorState::RecalculateAll() { document_->RecalculateAll(); }

QString EstimateEditorState::CostText() const { return FormatReal(document_->CostUser); }

QString EstimateEditorState::SellPriceText() const { return FormatReal(document_->GrandTotal); }

void EstimateEditorState::SetRates(long double markup, long double salesTax, long double gst)
{
    document_->MarkupPercent = markup;
    document_->SalesTaxPercent = salesTax;
    document_->GstPercent = gst;
    // Must follow the three assignments, because CostText and SellPriceText show stored totals and
    // would otherwise give those of the old rates.
    RecalculateAll();
}

void EstimateEditorState::Save(MemoryStream& estimate) { document_->SaveToStream(estimate); }

SaveResult EstimateEditorState::SaveVolumeSettings()
{
    // Starts from the settings last read or written, so that a difference after GiveVolumeSettings
    // means an edit on the page.
    O_LooseVolumeSettings edited = volumes_;
    document_->Summary.GiveVolumeSettings(edited);
    if (edited == volumes_)
        return {};
    // volumes_ moves on only after a successful write; after a failed one the difference remains
    // and the next call tries again.
    const SaveResult saved = edited.Write();
    if (saved)
        volumes_ = edited;
    return saved;
}

void EstimateEditorState::SetPlan(EstimatePlan plan)
{
    plan_ = std::move(plan);
    measurements_ = MeasurementsOf(trace_, plan_.shapes);
}

int EstimateEditorState::recordOf(const PlanTarget& target) const
{
    for (int i = 0; i < document_->Count(); ++i) {
        // The cast passes over records that are not plants. The item is compared without outer
        // blanks and without regard to case, so "maple " in a record matches "Maple" in the plan.
        const auto* plant = dynamic_cast<const O_EDataPlant*>(&document_->Record(i));
        if (plant && plant->CategoryCode == target.categoryCode &&
            plant->Item.trimmed().compare(target.item, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::vector<PlanCountChange> EstimateEditorState::PlanChanges() const
{
    std::vector<PlanCountChange> changes;
    if (!plan_.present)
        return changes;
    for (const PlanTarget& target : PlanTargets(plan_)) {
        const int index = recordOf(target);
        if (index < 0)
            continue;
        // The unchecked cast relies on recordOf, which returns only indices of plant records.
        const auto& plant = static_cast<const O_EDataPlant&>(document_->Record(index));
        // With 5 in the record and 7 in the plan the entry carries 7 as the plan's count and 5 as
        // the present quantity. A plan count of 0 is reported too.
        if (plant.Quantity != target.count)
            changes.push_back({index, target.title, target.count, plant.Quantity});
    }
    return changes;
}

EstimateEditorState::FromPlanResult EstimateEditorState::FromPlan()
{
    FromPlanResult result;
    if (!plan_.present) {
        result.message = QStringLiteral("This project has no plan to count plants from.");
        return result;
    }
    const std::vector<PlanTarget> targets = PlanTargets(plan_);
    if (targets.empty()) {
        result.message = QStringLiteral("The plan has no plant symbols priced as price-list items. Choose the "
                                        "price-list item of each symbol in the drawing editor's Plant Schedule.");
        return result;
    }
    result.counted = true;
    QStringList failures;
    for (const PlanTarget& target : targets) {
        // Looked up afresh for each target, so a record made earlier in this loop is found as
        // well.
        if (recordOf(target) >= 0 || target.count <= 0)
            continue;
        // As the user would: a new record of the category, the item chosen,
        // the quantity typed.
        const int index = document_->AddRecord(target.categoryCode);
        if (index < 0)
            continue;
        // Unchecked: the category codes PlanTargets gives must be those whose records are
        // O_EDataPlant.
        auto& plant = static_cast<O_EDataPlant&>(document_->Record(index));
        plant.Item = target.item.left(O_EDataPlant::kItemMax);
        plant.Quantity = target.count;
        O_EstimateData::SetRecordKey(plant);
        // A failed read does not undo the record; it stays with its item and quantity. Further
        // records of the same table add no second message, since readRow then returns an empty
        // one.
        const EstimateCommandResult read = readRow(plant, plant.LookupKey1, plant.LookupKey2);
        if (!read.message.isEmpty())
            failures << read.message;
        plant.FollowComputed = true;
        result.made.push_back(index);
    }
    RecalculateAll();
    // Compared after the new records have taken their counts, so that the result describes the
    // finished estimate.
    result.changes = PlanChanges();
    result.message = failures.join('\n');
    if (!result.made.empty()) {
        // The position moves to the first record made, and stays where it was when none was.
        currentIndex_ = result.made.front();
        currentCode_ = document_->CategoryCodeAt(currentIndex_);
    }
    return result;
}

void EstimateEditorState::TakePlanCount(const PlanCountChange& change)
{
    // Only range and type are checked, not that it is still the same record. Changes must be
    // applied before records are added or deleted, as that can shift the indices.
    if (change.record < 0 || change.record >= document_->Count())
        return;
    auto* plant = dynamic_cast<O_EDataPlant*>(&document_->Record(change.record));
    if (!plant)
        return;
    plant->Quantity = change.planCount;
    // A changed input: the total follows the prices again.
    plant->FollowComputed = true;
    RecalculateAll();
}
