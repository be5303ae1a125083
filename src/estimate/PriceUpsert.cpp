/*
 * Writes price rows by key with one prepared insert-or-update and sorts the database's refusals
 * into kinds that a caller can act on. Prepare() has to succeed before the first Write(), which
 * then runs once for each row with new bound values. Both walk the same sorted column list, and
 * that shared order ties each value to its placeholder. Whether a row was new comes from the
 * statement itself on PostgreSQL and from a lookup just before it on SQLite.
 */
#include "estimate/PriceUpsert.h"

#include "estimate/EstimateDatabase.h"

#include <QStringList>

#include <algorithm>

namespace {

// SQLite's result codes (primary and extended) of a refused unique key.
constexpr int kSqliteConstraint = 19;
constexpr int kSqliteConstraintPrimaryKey = 1555;
constexpr int kSqliteConstraintUnique = 2067;

} // namespace

// The SQLSTATEs are compared as text before the code is tried as a number. SQLite's 1555 and 2067
// are enough by themselves, while the general code 19 also covers other constraints and counts as
// a duplicate only when the message contains "UNIQUE".
PriceWriteFailure ClassifyPriceWriteError(const QSqlError& error)
{
    // PostgreSQL names its errors by SQLSTATE; SQLite by result code.
    const QString code = error.nativeErrorCode();
    if (code == QLatin1String("40P01"))
        return PriceWriteFailure::Deadlock;
    if (code == QLatin1String("23505"))
        return PriceWriteFailure::DuplicateKey;
    bool number = false;
    const int sqlite = code.toInt(&number);
    if (number && (sqlite == kSqliteConstraintPrimaryKey || sqlite == kSqliteConstraintUnique ||
                   (sqlite == kSqliteConstraint && error.databaseText().contains(QLatin1String("UNIQUE")))))
        return PriceWriteFailure::DuplicateKey;
    return PriceWriteFailure::Other;
}

QString PriceWriteErrorText(const QSqlError& error, const PriceTable& table, const QString& key)
{
    // The texts go into the messages through the arg() overload that takes them together, so a
    // "%1" inside a key or a database message is not replaced in turn.
    const QString name = QLatin1String(table.name);
    const QString shownKey = key.left(kPriceKeyMax);
    // The database's own words on one line, for whoever keeps the server.
    const QString detail = error.databaseText().simplified();
    switch (ClassifyPriceWriteError(error)) {
    case PriceWriteFailure::Deadlock:
        return QStringLiteral("the row \"%1\" of table \"%2\" is held by another change to the price database "
                              "that waits for this one (deadlock)")
            .arg(shownKey, name);
    case PriceWriteFailure::DuplicateKey:
        return QStringLiteral("the row \"%1\" of table \"%2\" would duplicate a key the table already holds (%3)")
            .arg(shownKey, name, detail);
    case PriceWriteFailure::Other:
        break;
    }
    return QStringLiteral("the row \"%1\" of table \"%2\" cannot be written: %3").arg(shownKey, name, detail);
}

PriceUpsert::PriceUpsert(EstimateDatabase& db, const PriceTable& table, std::vector<int> columns)
    : db_(db), table_(table), columns_(std::move(columns)), upsert_(db.Connection()), exists_(db.Connection())
{
    // Key columns have the lowest indexes, so sorting puts them first, and a repeated column would
    // be named twice in the INSERT. {3, 0, 3} becomes {0, 3}.
    std::sort(columns_.begin(), columns_.end());
    columns_.erase(std::unique(columns_.begin(), columns_.end()), columns_.end());
}

bool PriceUpsert::Prepare()
{
    const bool postgres = db_.IsPostgreSQL();
    // With one key column k and a price column p this gives INSERT INTO t (k, p) VALUES (?, ?) ON
    // CONFLICT (k) DO UPDATE SET p = excluded.p, each name quoted.
    QStringList names, marks, keys, sets, conditions;
    for (int c : columns_) {
        const QString name = db_.Quoted(table_.columns[size_t(c)].name);
        names << name;
        marks << QStringLiteral("?");
        if (c < table_.keyCount) {
            keys << name;
            conditions << name + QLatin1String(" = ?");
        } else {
            sets << name + QLatin1String(" = excluded.") + name;
        }
    }
    // A row of keys alone still takes the row, so that it is there at commit.
    if (sets.isEmpty())
        sets << keys.front() + QLatin1String(" = excluded.") + keys.front();
    const QString table = db_.Quoted(table_.name);
    const QString upsert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) DO UPDATE SET %5")
                               .arg(table, names.join(QLatin1String(", ")), marks.join(QLatin1String(", ")),
                                    keys.join(QLatin1String(", ")), sets.join(QLatin1String(", ")));
    // A row version that an update wrote carries the writer in xmax; a new
    // row has none.
    if (!upsert_.prepare(postgres ? upsert + QLatin1String(" RETURNING (xmax = 0)") : upsert)) {
        error_ = upsert_.lastError();
        return false;
    }
    if (!postgres &&
        !exists_.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(table, conditions.join(QLatin1String(" AND "))))) {
        error_ = exists_.lastError();
        return false;
    }
    return true;
}

PriceUpsert::Outcome PriceUpsert::Write(const std::vector<QVariant>& values)
{
    bool known = false;
    if (!db_.IsPostgreSQL()) {
        // The lookup has placeholders for the key columns only, so it counts its own positions.
        int k = 0;
        for (int c : columns_)
            if (c < table_.keyCount)
                exists_.bindValue(k++, values[size_t(c)]);
        if (!exists_.exec()) {
            error_ = exists_.lastError();
            return Outcome::Failed;
        }
        known = exists_.next();
        // Ends the lookup before the upsert runs; the prepared statement stays usable for the next
        // row.
        exists_.finish();
    }
    int i = 0;
    for (int c : columns_)
        upsert_.bindValue(i++, values[size_t(c)]);
    if (!upsert_.exec()) {
        error_ = upsert_.lastError();
        return Outcome::Failed;
    }
    if (db_.IsPostgreSQL()) {
        if (!upsert_.next()) {
            error_ = QSqlError(QString(), QStringLiteral("the database did not say whether the row is new"),
                               QSqlError::StatementError);
            return Outcome::Failed;
        }
        // RETURNING gives true for an inserted row, so the answer is turned round to mean "already
        // there".
        known = !upsert_.value(0).toBool();
    }
    upsert_.finish();
    return known ? Outcome::Updated : Outcome::Inserted;
}
