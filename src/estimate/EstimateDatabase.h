#pragma once
// The estimate database: the price tables Type1 ... Type13 in one SQLite file,
// "estimate.db", in the estimate database directory of the settings, or in
// a practice's shared PostgreSQL database (PriceDatabaseSettings).
//
// Missing tables are created empty (CREATE TABLE IF NOT EXISTS; nothing is
// ever dropped or rewritten). A brand-new database file gets a small sample
// price list so that a newcomer can price a job at once; an existing file is
// never given sample rows. Every value that comes from a user or a record
// goes into SQL as a bound parameter.

#include "estimate/EDataType.h"
#include "estimate/PriceDatabaseSettings.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <span>

class QSqlQuery;

// A price table: its name, its columns in the editor's order, and how many of
// the leading columns form the primary key (item; or company then item). All
// three come from the category table.
struct PriceTable {
    const char* name;
    std::span<const PriceColumn> columns;
    int keyCount;
};

// The ten price tables, in category code order.
std::span<const PriceTable> PriceTables();
// The table of that name (without regard to case), or nullptr.
const PriceTable* FindPriceTable(const QString& name);
// The longest key text the program keeps (the records' item and company).
constexpr int kPriceKeyMax = 100;
// A table or column name quoted for the driver. PostgreSQL keeps the names
// in lower case, as it folds unquoted ones.
QString QuotedSqlName(const char* name, bool postgres);
// The CREATE TABLE IF NOT EXISTS statement of a table.
QString CreateTableStatement(const PriceTable& table, bool postgres = false);

// The current row of a price table: columns by name, without regard to
// case; a missing column or a NULL reads as empty text.
class PriceRow : public RowSource {
public:
    explicit PriceRow(QSqlRecord record) : record_(std::move(record)) {}
    QString text(const QString& column) const override;

private:
    QSqlRecord record_;
};

class EstimateDatabase {
public:
    static constexpr const char* kFileName = "estimate.db";

    enum class Mode {
        ReadWrite,  // creates the file and missing tables when first needed
        ReadOnly,   // never changes the file (the command-line tool)
    };

    enum class LookupResult { Found, NotFound, Failed };

    // The price database the data home's settings choose: the SQLite file
    // in `directory` (the settings' estimate database directory) by default.
    // Nothing is opened until first needed.
    explicit EstimateDatabase(const QString& directory, Mode mode = Mode::ReadWrite);
    EstimateDatabase(const PriceDatabaseSettings& where, const QString& directory, Mode mode);
    ~EstimateDatabase();
    EstimateDatabase(const EstimateDatabase&) = delete;
    EstimateDatabase& operator=(const EstimateDatabase&) = delete;

    const QString& Directory() const { return directory_; }
    const PriceDatabaseSettings& Where() const { return where_; }
    bool IsPostgreSQL() const { return where_.isPostgreSQL(); }
    // The table's name as the driver stores it (for QSqlTableModel).
    QString TableName(const PriceTable& table) const;
    // A name quoted for this database's SQL.
    QString Quoted(const char* name) const { return QuotedSqlName(name, IsPostgreSQL()); }
    Mode OpenMode() const { return mode_; }
    // The database file's path.
    QString FilePath() const;

    // Opens the database; in read-write mode a missing file is created and
    // every missing table created empty. False with LastError() set when the
    // database cannot be opened.
    bool Open();
    bool IsOpen() const;
    void Close();

    // Creates the table when it is missing (read-write mode). False with
    // LastError() naming the table when that fails.
    bool EnsureTable(const PriceTable& table);

    // Finds the row whose first `keyCount` key columns equal key1 (and key2).
    // On Found, *row holds it. Failed sets LastError(), naming the table.
    LookupResult Find(const QString& table, const QString& key1, const QString& key2, int keyCount,
                      QSqlRecord* row);

    // One transaction that writes: SQLite takes its write lock at once, so
    // that two writers never both read and then fail half-way.
    bool BeginWrite();
    bool Commit();
    void Rollback();

    // The connection, for the database editor's table models.
    QSqlDatabase Connection() const;
    const QString& LastError() const { return lastError_; }

    // Writes the sample price list (in one transaction). Used only on a
    // database that was just created.
    bool WriteSamplePriceList();

private:
    bool fail(const QString& text);
    bool openFile();
    bool openServer();

    PriceDatabaseSettings where_;
    QString directory_;
    Mode mode_;
    QString connectionName_;
    QString lastError_;
    // Prepared lookups, one per table and key count, reused across records.
    std::map<QString, std::unique_ptr<QSqlQuery>> lookups_;
};

// "estimate.db" in the directory.
QString EstimateDatabaseFile(const QString& directory);

enum class DatabaseCreation { Existing, Created, Failed };
// A new installation's database: when `directory` holds no database file yet,
// creates it with every table and the sample price list; an existing file
// only gets its missing tables, empty. *error (when given) says why it failed.
// The data home's choice of database is used; a PostgreSQL database only
// gets its missing tables.
DatabaseCreation CreateEstimateDatabase(const QString& directory, QString* error = nullptr);
DatabaseCreation CreateEstimateDatabase(const PriceDatabaseSettings& where, const QString& directory,
                                        QString* error = nullptr);
