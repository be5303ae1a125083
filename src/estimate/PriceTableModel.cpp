/*
 * Lets a user edit one price table and refuses to post over rows that others have changed. Before
 * the first edit or removal of a row, its record is copied into a map keyed by model row. Post
 * opens a transaction and calls submitAll, which comes back through the update and delete
 * overrides. Both read the stored row again and compare it with the copy, and a refusal there
 * rolls back the whole post.
 */
#include "estimate/PriceTableModel.h"

#include "estimate/EstimateDatabase.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

namespace {

// Rows are also compared by this text. NULL and empty text both come out empty and count as equal;
// at 15 digits 0.1 + 0.2 gives "0.3", so rounding noise is not taken for a change.
QString shownText(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

} // namespace

// The column as the category table spells it: the server reports names in
// lower case.
QString PriceTableModel::columnName(const QString& field) const
{
    for (const PriceColumn& c : table_.columns)
        if (field.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return QLatin1String(c.name);
    return field;
}

PriceTableModel::PriceTableModel(EstimateDatabase& database, const PriceTable& table, QObject* parent)
    : QSqlTableModel(parent, database.Connection()), database_(database), table_(table)
{
    // Edits wait in the model until Post, which can then write them in one transaction. setTable
    // reads no rows; they come with select.
    setEditStrategy(QSqlTableModel::OnManualSubmit);
    setTable(database.TableName(table));
    // A server returns rows in no fixed order; an updated row would jump.
    if (database.IsPostgreSQL())
        setSort(0, Qt::AscendingOrder);
}

bool PriceTableModel::select()
{
    // The copies are kept by row number, which means nothing once the rows are loaded again.
    shown_.clear();
    return QSqlTableModel::select();
}

void PriceTableModel::remember(int row)
{
    // The first copy stays: record() includes pending edits, so a copy taken at a second edit
    // would hold the user's own values.
    if (row >= 0 && row < rowCount() && !shown_.count(row))
        shown_.emplace(row, record(row));
}

// After an insert, the copies from the insert position on move down: with from 5 and delta 2, row
// 7 becomes 9 and row 4 stays. A new map is filled because a moved copy could meet a key not yet
// moved, and emplace would then drop it.
void PriceTableModel::shiftRows(int from, int delta)
{
    std::map<int, QSqlRecord> moved;
    for (auto& [row, rec] : shown_) {
        if (row < from)
            moved.emplace(row, std::move(rec));
        else if (row + delta >= from)
            moved.emplace(row + delta, std::move(rec));
    }
    shown_ = std::move(moved);
}

bool PriceTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (index.isValid() && role == Qt::EditRole)
        remember(index.row());
    return QSqlTableModel::setData(index, value, role);
}

bool PriceTableModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (!QSqlTableModel::insertRows(row, count, parent))
        return false;
    shiftRows(row, count);
    return true;
}

bool PriceTableModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // Stored rows are only marked here and deleted at Post, which needs their values as shown.
    for (int r = row; r < row + count; ++r)
        remember(r);
    const int before = rowCount();
    if (!QSqlTableModel::removeRows(row, count, parent))
        return false;
    // Inserted rows that were never posted leave the model at once.
    if (rowCount() < before)
        shiftRows(row + count, rowCount() - before);
    return true;
}

void PriceTableModel::revertRow(int row)
{
    const int before = rowCount();
    QSqlTableModel::revertRow(row);
    if (rowCount() < before)
        shiftRows(row + 1, rowCount() - before);
    shown_.erase(row);
}

bool PriceTableModel::unchangedSinceShown(int row, const QSqlRecord& wanted)
{
    // An edited key is not used for the search, so a row whose key the user changed is still
    // found.
    const QSqlRecord key = primaryValues(row);  // the key as shown
    const auto it = shown_.find(row);
    // Without a copy only the key is compared, which tells little more than whether the row still
    // exists.
    const QSqlRecord shown = it != shown_.end() ? it->second : key;

    QStringList conditions;
    for (int i = 0; i < key.count(); ++i)
        conditions << database_.Quoted(key.fieldName(i).toLatin1().constData()) + QLatin1String(" = ?");
    // On the server the row stays locked until the post commits, so that a
    // second designer's post waits and then sees this one.
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2%3")
                            .arg(database_.Quoted(table_.name), conditions.join(QLatin1String(" AND ")),
                                 database_.IsPostgreSQL() ? QStringLiteral(" FOR UPDATE") : QString());
    QSqlQuery q(database());
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    for (int i = 0; ok && i < key.count(); ++i)
        q.bindValue(i, key.value(i));
    // conflict_ is left alone here, so Post reports Failed and not Conflict.
    if (!ok || !q.exec()) {
        setLastError(q.lastError());
        return false;
    }

    QStringList keyText;
    for (int i = 0; i < key.count(); ++i)
        keyText << shownText(key.value(i));
    const QString rowName = keyText.join(QLatin1String(" / "));

    QStringList yours;
    // Only fields flagged as generated are part of the update. A delete passes an empty record and
    // so gets the message without a list.
    for (int i = 0; i < wanted.count(); ++i)
        if (wanted.isGenerated(i) && shownText(wanted.value(i)) != shownText(shown.value(wanted.fieldName(i))))
            yours << QStringLiteral("%1 %2").arg(columnName(wanted.fieldName(i)), shownText(wanted.value(i)));
    const QString notSaved = yours.isEmpty()
                                 ? QStringLiteral("Your change was not saved.")
                                 : QStringLiteral("Your change (%1) was not saved.").arg(yours.join(QLatin1String(", ")));

    if (!q.next()) {
        conflict_ = true;
        setLastError(QSqlError(QStringLiteral("The row \"%1\" of table \"%2\" was deleted by someone else since it "
                                              "was shown. %3")
                                   .arg(rowName, QLatin1String(table_.name), notSaved),
                               QString(), QSqlError::TransactionError));
        return false;
    }
    const QSqlRecord now = q.record();
    QStringList changes;
    for (int i = 0; i < shown.count(); ++i) {
        const int j = now.indexOf(shown.fieldName(i));
        if (j < 0)
            continue;
        const QString before = shownText(shown.value(i));
        const QString after = shownText(now.value(j));
        if (before != after)
            changes << QStringLiteral("%1 %2 \u2192 %3").arg(columnName(shown.fieldName(i)), before, after);
    }
    // Only the values count: a row that someone changed and then changed back passes.
    if (changes.isEmpty())
        return true;
    conflict_ = true;
    setLastError(QSqlError(QStringLiteral("The row \"%1\" of table \"%2\" was changed by someone else since it was "
                                          "shown (%3). %4 The row is shown again with the other change.")
                               .arg(rowName, QLatin1String(table_.name), changes.join(QLatin1String(", ")), notSaved),
                           QString(), QSqlError::TransactionError));
    return false;
}

bool PriceTableModel::updateRowInTable(int row, const QSqlRecord& values)
{
    if (!unchangedSinceShown(row, values))
        return false;
    return QSqlTableModel::updateRowInTable(row, values);
}

bool PriceTableModel::deleteRowFromTable(int row)
{
    QSqlRecord none;
    if (!unchangedSinceShown(row, none))
        return false;
    return QSqlTableModel::deleteRowFromTable(row);
}

PriceTableModel::PostResult PriceTableModel::Post()
{
    postError_.clear();
    if (!isDirty())
        return PostResult::Posted;
    conflict_ = false;
    if (!database_.BeginWrite()) {
        postError_ = database_.LastError();
        return PostResult::Failed;
    }
    if (!submitAll()) {
        // Copied first, since the reload below runs a new query that may replace lastError().
        postError_ = lastError().text();
        database_.Rollback();
        if (conflict_) {
            // The other change is what the table holds now: show it.
            select();
            return PostResult::Conflict;
        }
        // There is no reload here, so the user's entries remain in the model.
        return PostResult::Failed;
    }
    if (!database_.Commit()) {
        postError_ = database_.LastError();
        // submitAll has already reloaded the rows inside the transaction, so they show values that
        // were not committed.
        select();
        return PostResult::Failed;
    }
    return PostResult::Posted;
}
