#pragma once
// Supplier price lists as CSV: one price table written to or read from a
// UTF-8 file whose header row names the table's columns.
//
// Export writes every row, ordered by the key, in the columns' editor
// order, so that exporting what was imported gives the same bytes.
// Import matches rows on the table's key: a known key is updated (only the
// columns the file names), a new one inserted, all in one transaction, by
// the database's insert-or-update (PriceUpsert), so the counts it reports
// are what the database did even while others change the table; a change
// the database gives up to end a deadlock is tried once more. The
// columns may come in any order; an unknown column, a row with the wrong
// number of fields, a price that is not a number or a key that is empty or
// too long refuses the whole file with the line, and nothing is changed.

#include "estimate/EstimateResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class EstimateDatabase;
struct PriceTable;

struct PriceCsvResult : EstimateResult {
    int rows = 0;      // export: rows written
    int inserted = 0;  // import: new keys
    int updated = 0;   // import: keys already in the table when written
};

// Largest file import reads: far beyond any supplier's list.
constexpr qint64 kPriceCsvMaxBytes = 64LL * 1024 * 1024;

// One row of a file, checked against the table but not yet written.
struct PriceCsvRow {
    int line = 0;                  // where the row starts, 1-based
    std::vector<QVariant> values;  // by table column; invalid: not in the file
};

// What a file's bytes came to: the table column of each field of the header
// and the rows, or why the file is refused (empty when it is not).
struct PriceCsvRows {
    QString error;
    std::vector<int> columns;
    std::vector<PriceCsvRow> rows;
};

// The checks of an import that need no database: UTF-8 text, the header's
// columns, every row's fields and values, no key twice.
PriceCsvRows ParsePriceCsv(const PriceTable& table, const QByteArray& bytes);
// A value as export writes it: empty for none, 15 significant digits for a
// price.
QString PriceCsvValueText(const QVariant& value);
// The file image export writes: the header and the rows, fields quoted where
// they need it, CRLF line ends.
QByteArray PriceCsvBytes(const QStringList& header, const std::vector<QStringList>& rows);

PriceCsvResult ExportPriceTable(EstimateDatabase& db, const PriceTable& table, const QString& path);
// With dryRun everything is checked (against the table too) and nothing kept.
PriceCsvResult ImportPriceTable(EstimateDatabase& db, const PriceTable& table, const QString& path, bool dryRun);
