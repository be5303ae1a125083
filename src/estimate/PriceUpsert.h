#pragma once
// Rows of a price table written by key inside the caller's write transaction
// (EstimateDatabase::BeginWrite): a new key is inserted, a known one updated,
// by the database's own insert-or-update. Checking for the row first and then
// choosing INSERT or UPDATE loses a row that another designer deletes between
// the two, and fails on a key another designer adds; one statement does not.
//
// The outcome of each row is what the database did:
// - PostgreSQL: INSERT ... ON CONFLICT (key) DO UPDATE ... RETURNING
//   (xmax = 0), true for a row the statement inserted.
// - SQLite: the same upsert; the write transaction holds the database's one
//   write lock from its start, so the key looked up just before the upsert
//   is the one the upsert meets.
//
// Table and column names come from the fixed price tables only; every value
// is a bound parameter.

#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <vector>

class EstimateDatabase;
struct PriceTable;

// The kinds of failure a writer treats apart, by the database's own codes.
enum class PriceWriteFailure {
    Other,
    Deadlock,      // the database gave this change up to end a deadlock: try again
    DuplicateKey,  // a row with the same unique key is already in the table
};
PriceWriteFailure ClassifyPriceWriteError(const QSqlError& error);

// The program's message for a write of the row with `key` (its key columns
// joined by " / ") into `table` that the database refused.
QString PriceWriteErrorText(const QSqlError& error, const PriceTable& table, const QString& key);

class PriceUpsert {
public:
    enum class Outcome { Inserted, Updated, Failed };

    // `columns`: the table columns (by index) each row gives, all key columns
    // among them; the other columns of a known row are left as they are.
    PriceUpsert(EstimateDatabase& db, const PriceTable& table, std::vector<int> columns);

    // Prepares the statements. False with error() set.
    bool Prepare();
    // Writes one row; `values` holds a value for every table column (by
    // index), of which those in `columns` are used. Failed sets error().
    Outcome Write(const std::vector<QVariant>& values);

    const QSqlError& Error() const { return error_; }

private:
    EstimateDatabase& db_;
    const PriceTable& table_;
    std::vector<int> columns_;  // sorted
    QSqlQuery upsert_;
    QSqlQuery exists_;  // SQLite only
    QSqlError error_;
};
