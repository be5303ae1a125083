/*
 * Moves a price table between the estimate database and a CSV file. Export selects the table's
 * columns, sorts the rows by key and writes them with quotes where a field needs them. Import
 * reads the file within a size limit, has ParsePriceCsv check every row and then lets PriceUpsert
 * insert or update them in one transaction, which a failed row rolls back. Throughout, the key
 * columns are the first keyCount entries of table.columns, and a parsed row's values stand in
 * table order whatever order the file has. NULL is exported as an empty field, and an empty
 * non-key field is imported as NULL.
 */
#include "estimate/PriceCsv.h"

#include "estimate/EstimateDatabase.h"
#include "estimate/PriceUpsert.h"
#include "platform/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

struct CsvRecord {
    int line = 0;  // where the record starts, 1-based
    QStringList fields;
};

QString csvField(const QString& text)
{
    // Leading or trailing spaces are quoted too, so that a program which trims bare fields keeps
    // them. Quotes inside are doubled: 2" pot is written as "2"" pot".
    const bool quote = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                       text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
                       (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
    if (!quote)
        return text;
    QString out = text;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// RFC 4180 records: quoted fields may hold commas, quotes ("") and line
// breaks; lines end with CRLF or LF. False with *error on a bad quote.
bool parseCsv(const QString& text, std::vector<CsvRecord>& records, QString* error)
{
    // i is the next unread character and line the line it stands on. Each pass of the outer loop
    // reads one record and each pass of the inner loop one field; quoted and bare fields meet
    // again at the comma or line end that follows them. On an error, records may already hold the
    // rows before it.
    int line = 1;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        CsvRecord record;
        record.line = line;
        QString field;
        bool done = false;
        while (!done) {
            field.clear();
            if (i < n && text[i] == QLatin1Char('"')) {
                // Kept because line moves on over breaks inside the quotes; the message has to
                // name the line where the open quote stands, not the end of the file.
                const int startLine = line;
                ++i;
                for (;;) {
                    if (i >= n) {
                        *error = QStringLiteral("line %1: a quoted field is never closed").arg(startLine);
                        return false;
                    }
                    const QChar c = text[i++];
                    if (c == QLatin1Char('"')) {
                        // "say ""hi""" reads as say "hi": a quote followed by another adds one
                        // quote and goes on, a quote followed by anything else closes the field.
                        if (i < n && text[i] == QLatin1Char('"')) {
                            field += QLatin1Char('"');
                            ++i;
                            continue;
                        }
                        break;
                    }
                    // Breaks inside quotes stay in the field as they are. Counting LF alone makes
                    // CRLF one line, not two.
                    if (c == QLatin1Char('\n'))
                        ++line;
                    field += c;
                }
                if (i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n')) {
                    *error = QStringLiteral("line %1: text follows a quoted field").arg(line);
                    return false;
                }
            } else {
                while (i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n')) {
                    if (text[i] == QLatin1Char('"')) {
                        *error = QStringLiteral("line %1: a quote inside an unquoted field").arg(line);
                        return false;
                    }
                    field += text[i++];
                }
            }
            record.fields << field;
            if (i < n && text[i] == QLatin1Char(',')) {
                // Another field follows a comma even at the end of the text: "a," gives two
                // fields, the second empty.
                ++i;
                continue;
            }
            // CR, LF or both end the record, and so does the end of the text without a line break.
            if (i < n && text[i] == QLatin1Char('\r'))
                ++i;
            if (i < n && text[i] == QLatin1Char('\n'))
                ++i;
            ++line;
            done = true;
        }
        // Blank lines (a spreadsheet's trailing ones) carry no row.
        if (!(record.fields.size() == 1 && record.fields.front().isEmpty()))
            records.push_back(std::move(record));
    }
    return true;
}

bool isReal(const PriceColumn& c) { return qstrcmp(c.sqlType, "REAL") == 0; }
bool isInteger(const PriceColumn& c) { return qstrcmp(c.sqlType, "INTEGER") == 0; }

} // namespace

QString PriceCsvValueText(const QVariant& v)
{
    if (v.isNull())
        return {};
    // 15 significant digits give back the decimal as it was typed, such as 0.1, where 17 would
    // show 0.10000000000000001.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

QByteArray PriceCsvBytes(const QStringList& header, const std::vector<QStringList>& rows)
{
    // Header names are joined without csvField, so they must need no quoting. Every record, the
    // last included, ends with CRLF.
    QByteArray out = header.join(QLatin1Char(',')).toUtf8() + "\r\n";
    for (const QStringList& row : rows) {
        QStringList fields;
        for (const QString& f : row)
            fields << csvField(f);
        out += fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    return out;
}

PriceCsvResult ExportPriceTable(EstimateDatabase& db, const PriceTable& table, const QString& path)
{
    PriceCsvResult result;
    if (!db.Open()) {
        result.ok = false;
        result.message = db.LastError();
        return result;
    }
    QStringList names;
    for (const PriceColumn& c : table.columns)
        names << db.Quoted(c.name);
    QSqlQuery q(db.Connection());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2").arg(names.join(QLatin1String(", ")), db.Quoted(table.name)))) {
        result.ok = false;
        result.message = QStringLiteral("The estimate database table \"%1\" cannot be read: %2")
                             .arg(QLatin1String(table.name), q.lastError().text());
        return result;
    }
    std::vector<QStringList> rows;
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < int(table.columns.size()); ++i)
            row << PriceCsvValueText(q.value(i));
        rows.push_back(std::move(row));
    }
    // Ordered here, not by the server, whose collation may differ from SQLite's.
    std::sort(rows.begin(), rows.end(), [&table](const QStringList& a, const QStringList& b) {
        // The first key that differs decides, in QString's order by character code, so "Z" comes
        // before "a" on any server. Rows with equal keys compare false both ways, as std::sort
        // requires.
        for (int k = 0; k < table.keyCount; ++k) {
            const int c = a[k].compare(b[k]);
            if (c != 0)
                return c < 0;
        }
        return false;
    });

    QStringList header;
    for (const PriceColumn& c : table.columns)
        header << QLatin1String(c.name);
    const QByteArray out = PriceCsvBytes(header, rows);
    if (const SaveResult saved = SaveFileBytes(path, out); !saved) {
        result.ok = false;
        result.message = saved.message;
        return result;
    }
    result.rows = int(rows.size());
    return result;
}

PriceCsvRows ParsePriceCsv(const PriceTable& table, const QByteArray& bytes)
{
    PriceCsvRows out;
    // Returns a fresh result with nothing but the error, so the caller never gets the columns and
    // rows gathered before the fault.
    const auto refuse = [](const QString& why) {
        PriceCsvRows refused;
        refused.error = why;
        return refused;
    };

    // Stateless makes a character cut off at the end of the file an error instead of something
    // held back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return refuse(QStringLiteral("the file is not UTF-8 text"));
    // A byte order mark left in place would become part of the first column name, which would then
    // match nothing.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    std::vector<CsvRecord> records;
    QString error;
    if (!parseCsv(text, records, &error))
        return refuse(error);
    if (records.empty())
        return refuse(QStringLiteral("the file has no header row"));

    // The header: each name a column of the table, once; every key present.
    std::vector<int>& columnOf = out.columns;
    // columnOf maps a place in the file to a table column: for a table of Item, Price and Unit
    // with Item as its key, the header "Price, item" gives 1, 0. Unit may be left out as it is no
    // key.
    for (const QString& name : records.front().fields) {
        int found = -1;
        for (int c = 0; c < int(table.columns.size()); ++c)
            if (name.trimmed().compare(QLatin1String(table.columns[size_t(c)].name), Qt::CaseInsensitive) == 0)
                found = c;
        if (found < 0)
            return refuse(QStringLiteral("line 1: table \"%1\" has no column \"%2\"")
                              .arg(QLatin1String(table.name), name.left(60)));
        if (std::find(columnOf.begin(), columnOf.end(), found) != columnOf.end())
            return refuse(QStringLiteral("line 1: the column \"%1\" is named twice").arg(name.left(60)));
        columnOf.push_back(found);
    }
    for (int k = 0; k < table.keyCount; ++k)
        if (std::find(columnOf.begin(), columnOf.end(), k) == columnOf.end())
            return refuse(QStringLiteral("line 1: the key column \"%1\" is missing")
                              .arg(QLatin1String(table.columns[size_t(k)].name)));

    // Every row checked before anything is written.
    std::map<QStringList, int> seen;  // key -> line
    const int fieldCount = int(columnOf.size());
    for (size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& rec = records[r];
        if (rec.fields.size() != fieldCount)
            return refuse(QStringLiteral("line %1: %2 fields where the header names %3")
                              .arg(rec.line)
                              .arg(rec.fields.size())
                              .arg(fieldCount));
        // One slot per table column; a column the header leaves out keeps an invalid QVariant.
        PriceCsvRow row{rec.line, std::vector<QVariant>(table.columns.size())};
        for (int f = 0; f < fieldCount; ++f) {
            const PriceColumn& c = table.columns[size_t(columnOf[size_t(f)])];
            const QString& t = rec.fields[f];
            QVariant value;
            if (columnOf[size_t(f)] < table.keyCount) {
                if (t.isEmpty())
                    return refuse(QStringLiteral("line %1: the key column \"%2\" is empty").arg(rec.line).arg(QLatin1String(c.name)));
                if (t.size() > kPriceKeyMax)
                    return refuse(QStringLiteral("line %1: the %2 is longer than %3 characters")
                                      .arg(rec.line)
                                      .arg(QLatin1String(c.name))
                                      .arg(kPriceKeyMax));
                value = t;
            } else if (!isReal(c) && !isInteger(c)) {
                value = t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
            } else if (t.trimmed().isEmpty()) {
                // A blank number becomes a NULL of the column's type, not 0.
                value = QVariant(isReal(c) ? QMetaType(QMetaType::Double) : QMetaType(QMetaType::Int));
            } else if (isReal(c)) {
                bool ok = false;
                // The C locale reads 12.5 alike whatever the user's system takes as the decimal
                // sign. The isfinite test turns away texts such as nan and inf.
                const double d = QLocale::c().toDouble(t.trimmed(), &ok);
                if (!ok || !std::isfinite(d))
                    return refuse(QStringLiteral("line %1: \"%2\" in column \"%3\" is not a number")
                                      .arg(rec.line)
                                      .arg(t.left(40), QLatin1String(c.name)));
                value = d;
            } else if (isInteger(c)) {
                bool ok = false;
                // A whole number must be written as one: 12 is taken, while 12.5 or a value beyond
                // the range of int is refused.
                const int v = QLocale::c().toInt(t.trimmed(), &ok);
                if (!ok)
                    return refuse(QStringLiteral("line %1: \"%2\" in column \"%3\" is not a whole number")
                                      .arg(rec.line)
                                      .arg(t.left(40), QLatin1String(c.name)));
                value = v;
            }
            row.values[size_t(columnOf[size_t(f)])] = value;
        }
        // The list itself is compared, not the joined text of the message, so the keys "A / B",
        // "C" are not taken for "A", "B / C".
        QStringList key;
        for (int k = 0; k < table.keyCount; ++k)
            key << row.values[size_t(k)].toString();
        if (const auto [it, fresh] = seen.emplace(key, rec.line); !fresh)
            return refuse(QStringLiteral("line %1: the key \"%2\" is already on line %3")
                              .arg(rec.line)
                              .arg(key.join(QLatin1String(" / ")).left(100))
                              .arg(it->second));
        out.rows.push_back(std::move(row));
    }
    return out;
}

PriceCsvResult ImportPriceTable(EstimateDatabase& db, const PriceTable& table, const QString& path, bool dryRun)
{
    PriceCsvResult result;
    // Clears the counts as well, since they may already include rows written before the one that
    // failed.
    const auto refuse = [&result, &path](const QString& why) {
        result.ok = false;
        result.message = QStringLiteral("\"%1\" is not imported: %2").arg(QDir::toNativeSeparators(path), why);
        result.inserted = result.updated = 0;
        return result;
    };

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString());
    if (file.size() > kPriceCsvMaxBytes)
        return refuse(QStringLiteral("the file is larger than %1 MB").arg(kPriceCsvMaxBytes / (1024 * 1024)));
    // Reading one byte past the limit catches a file that grew after the size check or whose size
    // was not known beforehand; a file of exactly the limit still passes.
    const QByteArray bytes = file.read(kPriceCsvMaxBytes + 1);
    if (bytes.size() > kPriceCsvMaxBytes)
        return refuse(QStringLiteral("the file is larger than %1 MB").arg(kPriceCsvMaxBytes / (1024 * 1024)));

    const PriceCsvRows parsed = ParsePriceCsv(table, bytes);
    if (!parsed.error.isEmpty())
        return refuse(parsed.error);
    const std::vector<int>& columnOf = parsed.columns;
    const std::vector<PriceCsvRow>& rows = parsed.rows;

    if (!db.Open())
        return refuse(db.LastError());

    const auto keyText = [&table](const PriceCsvRow& row) {
        QStringList key;
        for (int k = 0; k < table.keyCount; ++k)
            key << row.values[size_t(k)].toString();
        return key.join(QLatin1String(" / "));
    };
    // The database gives one of two crossing changes up to end a deadlock;
    // the import tries once more from the start, the other change done.
    for (int attempt = 1;; ++attempt) {
        result.inserted = result.updated = 0;
        if (!db.BeginWrite())
            return refuse(db.LastError());
        PriceUpsert upsert(db, table, columnOf);
        if (!upsert.Prepare()) {
            // Copied before Rollback, so that the message tells of the statement that failed.
            const QSqlError error = upsert.Error();
            db.Rollback();
            return refuse(QStringLiteral("table \"%1\" cannot be written: %2")
                              .arg(QLatin1String(table.name), error.text().simplified()));
        }
        const PriceCsvRow* failed = nullptr;
        for (const PriceCsvRow& row : rows) {
            const PriceUpsert::Outcome outcome = upsert.Write(row.values);
            if (outcome == PriceUpsert::Outcome::Failed) {
                failed = &row;
                break;
            }
            ++(outcome == PriceUpsert::Outcome::Inserted ? result.inserted : result.updated);
        }
        if (failed) {
            const QSqlError error = upsert.Error();
            db.Rollback();
            // The rows are rolled back whatever the error. A deadlock on the first try starts over
            // with every row and a new PriceUpsert; on the second try, or with another error, the
            // import ends and names the line and key of the row.
            const bool deadlock = ClassifyPriceWriteError(error) == PriceWriteFailure::Deadlock;
            if (deadlock && attempt == 1)
                continue;
            return refuse(QStringLiteral("line %1: %2%3")
                              .arg(failed->line)
                              .arg(PriceWriteErrorText(error, table, keyText(*failed)),
                                   deadlock ? QStringLiteral(", again on the second try") : QString()));
        }
        // A dry run does the real writes and then undoes them, so its counts and row errors come
        // from the database itself.
        if (dryRun) {
            db.Rollback();
            return result;
        }
        if (!db.Commit())
            return refuse(db.LastError());
        return result;
    }
}
