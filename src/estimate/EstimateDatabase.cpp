/*
 * Price tables described by the category data are created, searched and filled here, in a SQLite
 * file or on a PostgreSQL server as the settings choose. Open() makes the connection and, in
 * read-write mode, sees to it that each table exists; Find, BeginWrite and WriteSamplePriceList
 * call it themselves, so callers need not. Find keeps its prepared queries in lookups_, which
 * Close() empties before it closes the connection. Failing steps leave their reason in lastError_.
 * CreateEstimateDatabase sits on top and decides whether a new file gets the sample rows.
 */
#include "estimate/EstimateDatabase.h"

#include "platform/ShownText.h"

#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QVariant>

#include <vector>

namespace {

// The sample price list of a new installation, as text per column.
struct SampleRows {
    // Must name a table of the category data: WriteSamplePriceList dereferences the lookup result
    // without testing it.
    const char* table;
    // Values stand in the order of the table's price columns and are bound by position, so a row
    // may not hold more values than the table has columns.
    std::initializer_list<std::initializer_list<const char*>> rows;
};

const SampleRows kSamples[] = {
    {"Type1",
     {{"Sample Periwinkle (10 cm pot)", "2.25", "1.95", "1.60"},
      {"Sample Creeping Thyme (10 cm pot)", "2.75", "2.40", "2.10"},
      {"Sample Boston Ivy (1 gal)", "9.50", "8.75", "7.90"},
      {"Sample Ostrich Fern (1 gal)", "8.25", "7.50", "6.80"}}},
    {"Type2",
     {{"Sample Boxwood (60 cm)", "38.00", "34.50", "31.00"},
      {"Sample Dwarf Lilac (75 cm)", "45.00", "41.00", "37.50"},
      {"Sample Yew Hedge (90 cm)", "62.00", "57.00", "52.00"},
      {"Sample Spirea (2 gal)", "24.00", "21.50", "19.00"}}},
    {"Type3",
     {{"Sample Red Maple (50 mm caliper)", "285.00", "265.00", "245.00"},
      {"Sample Serviceberry (1.8 m)", "195.00", "180.00", "165.00"},
      {"Sample White Spruce (1.5 m)", "160.00", "148.00", "135.00"}}},
    {"Type4",
     {{"Sample Flagstone, Dimensional 2 in", "6.50", "0.75"},
      {"Sample Flagstone, 5-Point Random", "5.25", "0.75"},
      {"Sample Flagstone, Bluestone Pattern", "8.90", "0.90"}}},
    {"Type6",
     {{"Sample Stoneworks", "Sample Holland Paver", "3.10", "0.35", "100", "10"},
      {"Sample Stoneworks", "Sample Cobble Paver", "3.60", "0.35", "90", "9"},
      {"Sample Paving Co", "Sample Interlock Paver", "2.85", "0.30", "110", "11"}}},
    {"Type7",
     {{"Sample Stoneworks", "Sample Olde Towne 3-Piece", "4.20", "0.40", "30", "3", "40", "4", "50", "5",
       "25"},
      {"Sample Paving Co", "Sample Random Stone", "3.95", "0.40", "28", "2.8", "36", "3.6", "48", "4.8",
       "22"}}},
    {"Type8",
     {{"Sample Slab 24 x 24 Natural", "14.50", "1.25", "4"},
      {"Sample Slab 18 x 18 Charcoal", "9.75", "1.00", "2.25"},
      {"Sample Slab 12 x 24 Sandstone", "8.90", "1.00", "2"}}},
    {"Type9",
     {{"Sample Nursery Sod", "1", "2.65", "0.30"},
      {"Sample Shade Sod", "1", "3.10", "0.30"},
      {"Sample Lawn Seed Mix", "2", "0.12", "0.02"}}},
    {"Type12",
     {{"Sample Daylily (1 gal)", "12.50", "Yellow", "Summer", "Sun", "60 cm", "Hardy, long flowering"},
      {"Sample Hosta (2 gal)", "16.00", "Green / White", "Summer", "Shade", "45 cm", "Broad variegated leaves"},
      {"Sample Lavender (1 gal)", "11.75", "Purple", "Summer", "Sun", "40 cm", "Fragrant, drought tolerant"},
      {"Sample Shrub Rose (2 gal)", "24.00", "Red", "June to October", "Sun", "90 cm", "Disease resistant"}}},
    {"Type13",
     {{"Sample Stoneworks", "Sample Retaining Wall 6 in", "11.50", "0.80", "12", "1.2", "10", "1", "0.5",
       "0.5"},
      {"Sample Paving Co", "Sample Garden Wall 4 in", "9.25", "0.70", "14", "1.4", "12", "1.2", "0.45",
       "0.4"}}},
};


QVariant columnValue(const PriceColumn& column, const QString& text)
{
    if (qstrcmp(column.sqlType, "REAL") == 0)
        return text.toDouble();
    if (qstrcmp(column.sqlType, "INTEGER") == 0)
        return text.toInt();
    return text;
}

} // namespace

std::span<const PriceTable> PriceTables()
{
    // Built once on the first call. The static vector keeps the returned span, and the pointers
    // FindPriceTable takes from it, valid for the rest of the run.
    static const std::vector<PriceTable> tables = [] {
        std::vector<PriceTable> out;
        for (const CategoryInfo& c : EstimateCategories())
            if (c.hasTable())
                out.push_back({c.table, c.priceColumns, c.keyCount});
        return out;
    }();
    return tables;
}

const PriceTable* FindPriceTable(const QString& name)
{
    // Ignoring case lets the lower-case form that TableName() gives for PostgreSQL find its table
    // too: "type1" matches "Type1".
    for (const PriceTable& t : PriceTables())
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// Names come from the fixed category table only. Brackets, not double quotes,
// in SQLite: it reads a double-quoted name that names no column as a text
// constant, so a table missing a column would seem to hold no matching row.
QString QuotedSqlName(const char* name, bool postgres)
{
    // PostgreSQL folds unquoted names to lower case but takes quoted ones literally. Quoting the
    // lower-case form makes "type1" the same table that a plain Type1 in someone's own query
    // reaches.
    if (postgres)
        return QLatin1Char('"') + QString::fromLatin1(name).toLower() + QLatin1Char('"');
    return QLatin1Char('[') + QLatin1String(name) + QLatin1Char(']');
}

// For columns A TEXT and B REAL with one key column, SQLite gets ([A] TEXT NOT NULL, [B] REAL,
// PRIMARY KEY ([A])) and PostgreSQL gets ("a" TEXT NOT NULL, "b" DOUBLE PRECISION, PRIMARY KEY
// ("a")). A table that already exists is left as it is, even when its columns differ.
QString CreateTableStatement(const PriceTable& table, bool postgres)
{
    const auto quotedName = [postgres](const char* name) { return QuotedSqlName(name, postgres); };
    QStringList parts;
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const PriceColumn& c = table.columns[i];
        // PostgreSQL's REAL is single precision: prices would change.
        const bool real = qstrcmp(c.sqlType, "REAL") == 0;
        QString part = quotedName(c.name) + ' ' +
                       (postgres && real ? QStringLiteral("DOUBLE PRECISION") : QLatin1String(c.sqlType));
        // Spelled out because SQLite, unlike PostgreSQL, accepts NULL in a primary key column of
        // an ordinary table, and NULL keys do not count as duplicates of each other.
        if (int(i) < table.keyCount)
            part += QLatin1String(" NOT NULL");
        parts << part;
    }
    QStringList keys;
    // The key is the first keyCount columns, so the order of the price columns matters. The count
    // must be at least 1, as an empty PRIMARY KEY () is not valid SQL, and no larger than the
    // number of columns.
    for (int i = 0; i < table.keyCount; ++i)
        keys << quotedName(table.columns[size_t(i)].name);
    parts << QStringLiteral("PRIMARY KEY (%1)").arg(keys.join(QLatin1String(", ")));
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
        .arg(quotedName(table.name), parts.join(QLatin1String(", ")));
}

QString PriceRow::text(const QString& column) const
{
    const int i = record_.indexOf(column);  // not case-sensitive
    // A missing column and a NULL value both give an empty string; the caller cannot tell them
    // apart.
    if (i < 0 || record_.isNull(i))
        return {};
    const QVariant v = record_.value(i);
    // Fifteen significant digits drop the noise of binary fractions: a stored 0.30000000000000004
    // shows as 0.3, and 2.25 stays 2.25.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

QString EstimateDatabaseFile(const QString& directory)
{
    return QDir(directory).filePath(QLatin1String(EstimateDatabase::kFileName));
}

EstimateDatabase::EstimateDatabase(const QString& directory, Mode mode)
    : EstimateDatabase(PriceDatabaseSettings::fromDataHome(), directory, mode)
{
}

// Qt keeps connections in a registry shared by the program, keyed by name. Putting the object's
// address into the name gives two objects that exist at the same time separate connections.
EstimateDatabase::EstimateDatabase(const PriceDatabaseSettings& where, const QString& directory, Mode mode)
    : where_(where), directory_(directory.left(100)), mode_(mode),
      connectionName_(QStringLiteral("hortiplan-estimate-%1").arg(quintptr(this), 0, 16))
{
}

EstimateDatabase::~EstimateDatabase()
{
    // Closing comes first because it destroys the cached queries; Qt warns about a connection that
    // is still in use when it is removed from the registry.
    Close();
    if (QSqlDatabase::contains(connectionName_))
        QSqlDatabase::removeDatabase(connectionName_);
}

QString EstimateDatabase::FilePath() const { return EstimateDatabaseFile(directory_); }

QString EstimateDatabase::TableName(const PriceTable& table) const
{
    return IsPostgreSQL() ? QString::fromLatin1(table.name).toLower() : QString::fromLatin1(table.name);
}

// Opens the database if needed and starts a change that the caller must end with Commit() or
// Rollback(). SQLite does not nest transactions, so a second call before that fails.
bool EstimateDatabase::BeginWrite()
{
    if (!Open())
        return false;
    QSqlDatabase db = Connection();
    if (IsPostgreSQL()) {
        if (!db.transaction())
            return fail(QStringLiteral("The estimate database cannot start a change: %1").arg(db.lastError().text()));
        return true;
    }
    QSqlQuery q(db);
    // A plain BEGIN would take SQLite's write lock only at the first write. IMMEDIATE takes it
    // now, so a conflict with another writer appears here, before any row has been changed.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return fail(QStringLiteral("The estimate database cannot start a change: %1").arg(q.lastError().text()));
    return true;
}

bool EstimateDatabase::Commit()
{
    QSqlDatabase db = Connection();
    if (IsPostgreSQL()) {
        if (!db.commit()) {
            // The text is copied before the rollback, which may replace the connection's last
            // error.
            const QString error = db.lastError().text();
            db.rollback();
            return fail(QStringLiteral("The change cannot be saved in the estimate database: %1").arg(error));
        }
        return true;
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("COMMIT"))) {
        const QString error = q.lastError().text();
        // A COMMIT that SQLite refuses, for example because another connection is reading, can
        // leave the transaction open. Rolling back ends it, so the next BeginWrite() can start.
        Rollback();
        return fail(QStringLiteral("The change cannot be saved in the estimate database: %1").arg(error));
    }
    return true;
}

// Leaves lastError_ alone, so the reason for giving up survives the rollback.
void EstimateDatabase::Rollback()
{
    QSqlDatabase db = Connection();
    if (IsPostgreSQL()) {
        db.rollback();
        return;
    }
    QSqlQuery q(db);
    q.exec(QStringLiteral("ROLLBACK"));  // fails harmlessly when nothing is open
}

// Returns false so that a caller can record the reason and leave in one statement.
bool EstimateDatabase::fail(const QString& text)
{
    lastError_ = text;
    return false;
}

bool EstimateDatabase::IsOpen() const
{
    // The name is looked up first because it is registered only at the first opening. The false
    // argument stops Qt from opening a closed connection just because it was asked about.
    return QSqlDatabase::contains(connectionName_) && QSqlDatabase::database(connectionName_, false).isOpen();
}

void EstimateDatabase::Close()
{
    // These queries were prepared on the connection that is about to close. Once it is reopened,
    // Find prepares new ones.
    lookups_.clear();
    if (QSqlDatabase::contains(connectionName_))
        QSqlDatabase::database(connectionName_, false).close();
}

QSqlDatabase EstimateDatabase::Connection() const { return QSqlDatabase::database(connectionName_, false); }

bool EstimateDatabase::Open()
{
    if (IsOpen())
        return true;
    // Reached only when an opening is really attempted; a call on an open connection returns above
    // and keeps the earlier error text.
    lastError_.clear();
    if (IsPostgreSQL()) {
        if (!openServer())
            return false;
    } else if (!openFile()) {
        return false;
    }
    if (mode_ == Mode::ReadWrite) {
        for (const PriceTable& t : PriceTables()) {
            // One table that cannot be provided makes the whole opening fail. The connection is
            // closed again so that IsOpen() stays false and the next Open() goes through all the
            // steps anew.
            if (!EnsureTable(t)) {
                const QString error = lastError_;
                Connection().close();
                return fail(error);
            }
        }
    }
    return true;
}

bool EstimateDatabase::openFile()
{
    if (directory_.isEmpty())
        return fail(QStringLiteral("The estimate database directory is not set."));
    const QString path = FilePath();
    // Tested before the directory, so in read-only mode a missing directory is also reported as a
    // missing file. In read-write mode a missing file is no error, because SQLite creates it on
    // opening.
    if (mode_ == Mode::ReadOnly && !QFile::exists(path))
        return fail(QStringLiteral("The estimate database \"%1\" does not exist.").arg(ShownPath(QDir::toNativeSeparators(path))));
    // SQLite creates a missing file but not a missing directory.
    if (!QDir(directory_).exists())
        return fail(QStringLiteral("The estimate database directory \"%1\" does not exist.")
                        .arg(ShownPath(QDir::toNativeSeparators(directory_))));

    // Close() leaves the name registered, so a second opening takes up the existing entry; adding
    // it again would replace the connection under the same name.
    QSqlDatabase db = QSqlDatabase::contains(connectionName_)
                          ? QSqlDatabase::database(connectionName_, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    if (!db.isValid())
        return fail(QStringLiteral("The estimate database cannot be opened: the SQLite driver is missing."));
    db.setDatabaseName(path);
    // Options take effect only when set before the connection opens. The empty string clears any
    // that were set earlier.
    db.setConnectOptions(mode_ == Mode::ReadOnly ? QStringLiteral("QSQLITE_OPEN_READONLY") : QString());
    if (!db.open())
        return fail(QStringLiteral("The estimate database \"%1\" cannot be opened: %2")
                        .arg(ShownPath(QDir::toNativeSeparators(path)), db.lastError().text()));
    return true;
}

bool EstimateDatabase::openServer()
{
    if (where_.database.isEmpty())
        return fail(QStringLiteral("The price database settings name no PostgreSQL database."));
    QSqlDatabase db = QSqlDatabase::contains(connectionName_)
                          ? QSqlDatabase::database(connectionName_, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName_);
    if (!db.isValid())
        return fail(QStringLiteral("The %1 cannot be opened: the PostgreSQL driver of Qt is missing "
                                   "(Debian package libqt6sql6-psql).")
                        .arg(where_.describe()));
    db.setHostName(where_.host);
    db.setPort(where_.port);
    db.setDatabaseName(where_.database);
    db.setUserName(where_.user);
    // No password here: libpq reads ~/.pgpass or PGPASSWORD. A server that
    // does not answer must not hang the program.
    // The server's notes ("relation already exists, skipping") are no news.
    QString options = QStringLiteral("connect_timeout=10;options='-c client_min_messages=warning%1'")
                          .arg(mode_ == Mode::ReadOnly ? QStringLiteral(" -c default_transaction_read_only=on") : QString());
    // The -c settings hold for the whole session. In read-only mode the server itself then refuses
    // writes, which matches the read-only flag of the SQLite file.
    db.setConnectOptions(options);
    if (!db.open())
        return fail(QStringLiteral("The %1 cannot be opened: %2").arg(where_.describe(), db.lastError().text().trimmed()));
    return true;
}

bool EstimateDatabase::EnsureTable(const PriceTable& table)
{
    // In read-only mode nothing is checked either: a missing table comes to light when Find
    // prepares its query.
    if (mode_ == Mode::ReadOnly)
        return true;
    QSqlQuery q(Connection());
    if (IsPostgreSQL()) {
        // A designer who may use the practice's tables but not create any
        // (the server's default for all but the database's owner) is
        // refused CREATE TABLE even for a table that exists.
        if (!q.prepare(QStringLiteral("SELECT to_regclass(?) IS NOT NULL")))
            return fail(QStringLiteral("The estimate database table \"%1\" cannot be looked up: %2")
                            .arg(QLatin1String(table.name), q.lastError().text()));
        // to_regclass reads its text as an SQL identifier, so the name is passed with its quotes,
        // as "type1". It gives NULL, not an error, when no such table is found.
        q.addBindValue(Quoted(table.name));
        // If the lookup fails or finds nothing, control goes on to CREATE TABLE, and the error
        // reported is the one from there.
        if (q.exec() && q.next() && q.value(0).toBool())
            return true;
        q.finish();
    }
    if (!q.exec(CreateTableStatement(table, IsPostgreSQL())))
        return fail(QStringLiteral("The estimate database table \"%1\" cannot be created: %2")
                        .arg(QLatin1String(table.name), q.lastError().text()));
    return true;
}

EstimateDatabase::LookupResult EstimateDatabase::Find(const QString& tableName, const QString& key1,
                                                      const QString& key2, int keyCount, QSqlRecord* row)
{
    // The caller's name only selects an entry; the SQL below is built from the entry's own names,
    // and the key values are bound, not pasted in.
    const PriceTable* table = FindPriceTable(tableName);
    if (!table) {
        fail(QStringLiteral("The estimate database has no table \"%1\".").arg(tableName));
        return LookupResult::Failed;
    }
    if (keyCount < 1)
        return LookupResult::NotFound;
    // Asking for two keys on a table with one uses the first and ignores key2. Asking for one key
    // on a table with two matches the first column alone, and LIMIT 1 then returns a single row
    // out of possibly several.
    keyCount = std::min(keyCount, table->keyCount);
    if (!Open())
        return LookupResult::Failed;

    // The key count belongs to the cache key because it changes the WHERE clause: "Type6/1" and
    // "Type6/2" are different statements.
    const QString cacheKey = QLatin1String(table->name) + QLatin1Char('/') + QString::number(keyCount);
    auto it = lookups_.find(cacheKey);
    if (it == lookups_.end()) {
        QStringList conditions;
        for (int i = 0; i < keyCount; ++i)
            conditions << Quoted(table->columns[size_t(i)].name) + QLatin1String(" = ?");
        auto q = std::make_unique<QSqlQuery>(Connection());
        // Only one row is read, once, so Qt need not keep rows for moving back. It has to be set
        // before the query runs.
        q->setForwardOnly(true);
        const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 LIMIT 1")
                                .arg(Quoted(table->name), conditions.join(QLatin1String(" AND ")));
        if (!q->prepare(sql)) {
            fail(QStringLiteral("The estimate database table \"%1\" cannot be read: %2")
                     .arg(QLatin1String(table->name), q->lastError().text()));
            return LookupResult::Failed;
        }
        it = lookups_.emplace(cacheKey, std::move(q)).first;
    }
    QSqlQuery& q = *it->second;
    q.bindValue(0, key1);
    // With a single key there is no second placeholder to bind.
    if (keyCount > 1)
        q.bindValue(1, key2);
    if (!q.exec()) {
        fail(QStringLiteral("The estimate database table \"%1\" cannot be read: %2")
                 .arg(QLatin1String(table->name), q.lastError().text()));
        // The failed query is dropped so that the next call prepares a fresh one. This must come
        // after the message is built, since q refers to the entry being erased.
        lookups_.erase(it);
        return LookupResult::Failed;
    }
    LookupResult result = LookupResult::NotFound;
    if (q.next()) {
        // The row may be null when the caller only wants to know whether a match exists. It is
        // written only on a match and otherwise keeps its content.
        if (row)
            *row = q.record();
        result = LookupResult::Found;
    }
    // Ends the read but keeps the statement prepared. An unfinished SELECT would hold SQLite's
    // read lock and could keep a writer from committing.
    q.finish();
    return result;
}

bool EstimateDatabase::WriteSamplePriceList()
{
    if (mode_ == Mode::ReadOnly)
        return fail(QStringLiteral("The estimate database is open for reading only."));
    if (!Open())
        return false;
    QSqlDatabase db = Connection();
    // All sample tables are filled in one transaction, so a failure in a later table also takes
    // back the rows of the earlier ones.
    if (!BeginWrite())
        return false;
    for (const SampleRows& sample : kSamples) {
        const PriceTable& table = *FindPriceTable(QLatin1String(sample.table));
        QStringList names;
        QStringList marks;
        // Names and question marks grow together, so the placeholder at position i belongs to
        // column i, the same index that the values are bound with below.
        for (const PriceColumn& c : table.columns) {
            names << Quoted(c.name);
            marks << QStringLiteral("?");
        }
        QSqlQuery q(db);
        // Both forms skip a row whose key is already present, so writing the list again does not
        // overwrite a price that was changed meanwhile.
        const QString sql = QString::fromLatin1(IsPostgreSQL() ? "INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT DO NOTHING"
                                                               : "INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                                .arg(Quoted(table.name), names.join(QLatin1String(", ")),
                                     marks.join(QLatin1String(", ")));
        bool ok = q.prepare(sql);
        // A failed prepare leaves through the first pass of this loop and is reported by the same
        // branch as a failed row.
        for (const auto& row : sample.rows) {
            if (!ok)
                break;
            int i = 0;
            for (const char* value : row) {
                q.bindValue(i, columnValue(table.columns[size_t(i)], QString::fromUtf8(value)));
                ++i;
            }
            ok = q.exec();
        }
        if (!ok) {
            // Copied before the rollback, as in Commit().
            const QString error = q.lastError().text();
            Rollback();
            return fail(QStringLiteral("The sample price list cannot be written into table \"%1\": %2")
                            .arg(QLatin1String(table.name), error));
        }
    }
    return Commit();
}

DatabaseCreation CreateEstimateDatabase(const QString& directory, QString* error)
{
    return CreateEstimateDatabase(PriceDatabaseSettings::fromDataHome(), directory, error);
}

DatabaseCreation CreateEstimateDatabase(const PriceDatabaseSettings& where, const QString& directory, QString* error)
{
    if (where.isPostgreSQL()) {
        // A shared database is the practice's: it only gets its missing
        // tables, never sample rows.
        EstimateDatabase db(where, directory, EstimateDatabase::Mode::ReadWrite);
        // The result is Existing even when this opening has just created tables; Created is kept
        // for a new SQLite file.
        if (db.Open())
            return DatabaseCreation::Existing;
        if (error)
            *error = db.LastError();
        return DatabaseCreation::Failed;
    }
    const QString path = EstimateDatabaseFile(directory);
    // Must be asked before Open(), which creates the file and would make a new database look like
    // an old one.
    const bool existed = QFile::exists(path);
    QString failure;
    {
        // The inner block ends the object's life, and with it the connection, before the file may
        // have to be removed; some systems refuse to delete an open file.
        EstimateDatabase db(where, directory, EstimateDatabase::Mode::ReadWrite);
        bool ok = db.Open();
        // An existing file gets tables it lacks through Open(), but no sample rows.
        if (ok && !existed)
            ok = db.WriteSamplePriceList();
        if (!ok)
            failure = db.LastError();
    }
    // An empty failure text stands for success, so this relies on each failing step having stored
    // a reason.
    if (failure.isEmpty())
        return existed ? DatabaseCreation::Existing : DatabaseCreation::Created;
    // A half-made new database would pass for an existing one next time and
    // never get its sample list.
    if (!existed)
        QFile::remove(path);
    // The caller may pass null when the reason is not wanted. On success the string is left
    // untouched.
    if (error)
        *error = failure;
    return DatabaseCreation::Failed;
}
