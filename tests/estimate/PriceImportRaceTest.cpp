// A supplier price list imported while another designer changes the same
// table: the counts the import reports are what the table holds afterwards,
// a deadlock is tried once more, and the database's refusals come back as
// the program's messages. On PostgreSQL the other designer's change waits,
// uncommitted, until the import is held up by it, and only then commits, so
// every interleaving here is the one the test names.

#include "estimate/EstimateDatabase.h"
#include "estimate/PriceCsv.h"
#include "PgCluster.h"
#include "support/TestFiles.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace {

constexpr const char* kPeriwinkleItem = "Sample Periwinkle (10 cm pot)";

// A database of either kind holding the sample price list and "Ivy".
class RaceStore {
public:
    QString make(bool postgres)
    {
        if (postgres) {
            cluster_ = std::make_unique<PgCluster>();
            if (!cluster_->running() || !cluster_->createDatabase(QStringLiteral("prices")))
                return cluster_->skipReason();
            where.driver = PriceDatabaseSettings::Driver::PostgreSQL;
            where.host = cluster_->host();
            where.port = cluster_->port();
            where.database = QStringLiteral("prices");
            where.user = cluster_->user();
        }
        auto db = open();
        EXPECT_TRUE(db->WriteSamplePriceList()) << db->LastError().toStdString();
        EXPECT_TRUE(run(*db, "INSERT INTO %1 VALUES (?, ?, ?, ?)", {"Ivy", 1.0, 0.5, 0.25}));
        return {};
    }
    // Another designer's connection, open.
    std::unique_ptr<EstimateDatabase> open() const
    {
        auto db = std::make_unique<EstimateDatabase>(where, dir.path(), EstimateDatabase::Mode::ReadWrite);
        EXPECT_TRUE(db->Open()) << db->LastError().toStdString();
        return db;
    }
    // A statement on Type1 (%1) with bound values.
    static bool run(EstimateDatabase& db, const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(db.Connection());
        const QString text = sql.contains(QLatin1String("%1")) ? sql.arg(db.Quoted("Type1")) : sql;
        // The server prepares no statements but queries and row changes.
        if (values.isEmpty() ? !q.exec(text) : false) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return false;
        }
        if (values.isEmpty())
            return true;
        if (!q.prepare(text)) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return false;
        }
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec()) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return false;
        }
        return true;
    }
    // A row's quantities as text ("<none>" for no row), straight from the table.
    QString row(const QString& item) const
    {
        auto db = open();
        QSqlQuery q(db->Connection());
        q.prepare(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ?")
                      .arg(db->Quoted("quantityA"), db->Quoted("quantityB"), db->Quoted("quantityC"),
                           db->Quoted("Type1"), db->Quoted("item")));
        q.addBindValue(item);
        if (!q.exec() || !q.next())
            return QStringLiteral("<none>");
        QStringList values;
        for (int i = 0; i < 3; ++i)
            values << (q.isNull(i) ? QStringLiteral("-") : q.value(i).toString());
        return values.join(QLatin1Char(' '));
    }
    QByteArray exported() const
    {
        auto db = open();
        const QString path = dir.filePath(QStringLiteral("snapshot.csv"));
        const PriceCsvResult r = ExportPriceTable(*db, *FindPriceTable("Type1"), path);
        EXPECT_TRUE(r) << r.message.toStdString();
        return readFile(path);
    }
    QString file(const QByteArray& text) const
    {
        const QString path = dir.filePath(QStringLiteral("list.csv"));
        EXPECT_TRUE(writeFile(path, text));
        return path;
    }

    PriceDatabaseSettings where;
    QTemporaryDir dir;

private:
    std::unique_ptr<PgCluster> cluster_;
};

// An import of Type1 on a connection of its own, in a thread of its own, so
// that it can wait for another designer's change while the test goes on.
class ImportThread {
public:
    ImportThread(const RaceStore& store, const QString& path)
        : thread_([this, where = store.where, dir = store.dir.path(), path] {
              EstimateDatabase db(where, dir, EstimateDatabase::Mode::ReadWrite);
              result_ = ImportPriceTable(db, *FindPriceTable("Type1"), path, false);
          })
    {
    }
    ~ImportThread()
    {
        if (thread_.joinable())
            thread_.join();
    }
    PriceCsvResult join()
    {
        thread_.join();
        return result_;
    }

private:
    PriceCsvResult result_;
    std::thread thread_;
};

// The server's process of a connection.
int backendPid(EstimateDatabase& db)
{
    QSqlQuery q(db.Connection());
    return q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next() ? q.value(0).toInt() : 0;
}

// On PostgreSQL: until the session `pid` waits for another (`blocked`), or
// until another session waits for `pid` (!`blocked`). The bound only keeps
// a broken server from hanging the test.
bool waitsUntil(EstimateDatabase& watcher, int pid, bool blocked)
{
    QSqlQuery q(watcher.Connection());
    const QString sql = blocked ? QStringLiteral("SELECT cardinality(pg_blocking_pids(?)) > 0")
                                : QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_locks WHERE NOT granted AND "
                                                 "? = ANY (pg_blocking_pids(pid)))");
    if (!q.prepare(sql))
        return false;
    for (int i = 0; i < 12000; ++i) {
        q.addBindValue(pid);
        if (!q.exec())
            return false;
        if (q.next() && q.value(0).toBool())
            return true;
        q.finish();
        QThread::msleep(5);
    }
    return false;
}
bool isWaiting(EstimateDatabase& watcher, int pid) { return waitsUntil(watcher, pid, true); }
bool isWaitedFor(EstimateDatabase& watcher, int pid) { return waitsUntil(watcher, pid, false); }

// Another designer's connection in a thread of its own, so that one of its
// statements can wait for the import while the test goes on.
class Session {
public:
    explicit Session(const RaceStore& store)
        : thread_([this, where = store.where, dir = store.dir.path()] { serve(where, dir); })
    {
        pid_ = pidReady_.get_future().get();
    }
    int pid() const { return pid_; }
    ~Session()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    std::future<bool> run(const QString& sql, const QVariantList& values = {})
    {
        auto task = std::make_shared<std::packaged_task<bool(EstimateDatabase&)>>(
            [sql, values](EstimateDatabase& db) { return RaceStore::run(db, sql, values); });
        std::future<bool> result = task->get_future();
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        wake_.notify_all();
        return result;
    }

private:
    void serve(const PriceDatabaseSettings& where, const QString& dir)
    {
        EstimateDatabase db(where, dir, EstimateDatabase::Mode::ReadWrite);
        EXPECT_TRUE(db.Open()) << db.LastError().toStdString();
        pidReady_.set_value(backendPid(db));
        for (;;) {
            std::shared_ptr<std::packaged_task<bool(EstimateDatabase&)>> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return done_ || !tasks_.empty(); });
                if (tasks_.empty())
                    return;
                task = tasks_.front();
                tasks_.pop_front();
            }
            (*task)(db);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<std::packaged_task<bool(EstimateDatabase&)>>> tasks_;
    bool done_ = false;
    std::promise<int> pidReady_;
    int pid_ = 0;
    std::thread thread_;  // last: started once the rest is ready
};

class ImportOnEachDatabase : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        const QString why = store.make(GetParam());
        if (!why.isEmpty())
            GTEST_SKIP() << "PostgreSQL server not available: " << why.toStdString();
    }
    bool postgres() const { return GetParam(); }
    RaceStore store;
};

TEST_P(ImportOnEachDatabase, CountsAreWhatTheTableHoldsWhileAnotherDesignerChangesIt)
{
    const struct {
        const char* name;
        const char* change;  // the other designer's, on Type1
        QVariantList values;
        int inserted;
        int updated;
        const char* ivy;   // Ivy afterwards
        const char* moss;  // Moss afterwards
    } cases[] = {
        // Looked up first, Ivy would be counted as updated and then be gone.
        {"a row the list updates is deleted", "DELETE FROM %1 WHERE item = ?", {"Ivy"}, 2, 0, "3 - -", "2 - -"},
        // Looked up first, Moss would be inserted a second time and refused.
        {"a key the list adds is inserted", "INSERT INTO %1 VALUES (?, ?, ?, ?)", {"Moss", 9.0, 8.0, 7.0}, 0, 2,
         "3 0.5 0.25", "2 8 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh start for each case.
        {
            auto db = store.open();
            ASSERT_TRUE(RaceStore::run(*db, "DELETE FROM %1 WHERE item = ?", {"Moss"}));
            ASSERT_TRUE(RaceStore::run(*db, "DELETE FROM %1 WHERE item = ?", {"Ivy"}));
            ASSERT_TRUE(RaceStore::run(*db, "INSERT INTO %1 VALUES (?, ?, ?, ?)", {"Ivy", 1.0, 0.5, 0.25}));
        }
        const QString list = store.file("item,quantityA\nMoss,2\nIvy,3\n");
        std::unique_ptr<ImportThread> import;
        {
            auto other = store.open();
            ASSERT_TRUE(other->BeginWrite()) << other->LastError().toStdString();
            ASSERT_TRUE(RaceStore::run(*other, c.change, c.values));
            import = std::make_unique<ImportThread>(store, list);
            // SQLite's import cannot start its write before this commit.
            if (postgres()) {
                ASSERT_TRUE(isWaitedFor(*other, backendPid(*other)));
            }
            ASSERT_TRUE(other->Commit()) << other->LastError().toStdString();
        }
        const PriceCsvResult r = import->join();
        ASSERT_TRUE(r) << r.message.toStdString();
        EXPECT_EQ(r.inserted, c.inserted);
        EXPECT_EQ(r.updated, c.updated);
        EXPECT_EQ(store.row("Ivy"), c.ivy);
        EXPECT_EQ(store.row("Moss"), c.moss);
        // An inserted row has none of the columns the list does not name.
        int fresh = 0;
        for (const char* item : {"Ivy", "Moss"})
            fresh += store.row(item).endsWith("- -") ? 1 : 0;
        EXPECT_EQ(fresh, r.inserted);
    }
}

TEST_P(ImportOnEachDatabase, DuplicateKeyIsNamedWithTableAndRow)
{
    {
        // A practice's own rule on its shared table: no two equal first prices.
        auto db = store.open();
        ASSERT_TRUE(RaceStore::run(*db, postgres() ? "CREATE UNIQUE INDEX one_price ON %1 (\"quantitya\")"
                                                   : "CREATE UNIQUE INDEX one_price ON %1 ([quantityA])"));
    }
    const QByteArray before = store.exported();
    auto db = store.open();
    const PriceCsvResult r =
        ImportPriceTable(*db, *FindPriceTable("Type1"), store.file("item,quantityA\nFern,3\nMoss,1\n"), false);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.message.contains(
        "is not imported: line 3: the row \"Moss\" of table \"Type1\" would duplicate a key the table already holds ("))
        << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(postgres() ? "one_price" : "quantityA")) << r.message.toStdString();
    EXPECT_EQ(r.inserted + r.updated, 0);
    EXPECT_EQ(store.exported(), before);
}

INSTANTIATE_TEST_SUITE_P(PriceImport, ImportOnEachDatabase, ::testing::Bool(), backendName);

// Two changes that wait for each other. The server gives up the change
// that closes the circle of waits; here that is always the import. A gate (a
// change that holds a row of the list) holds the import up after it has
// begun writing the table; the other designer then asks for the whole table,
// waiting for the import; the gate lets go and the import runs into a row
// that designer holds. The designer gets the table the moment the import is
// given up, so the import's second try waits for it.
//
// The list's rows: Ivy, the gate of the first try, the first designer's row,
// the gate of the second try, the second designer's row.
class ImportDeadlock : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString why = store.make(true);
        if (!why.isEmpty())
            GTEST_SKIP() << "PostgreSQL server not available: " << why.toStdString();
        QByteArray text = "item,quantityA\n";
        for (int i = 0; i < 5; ++i)
            text += QByteArray(kRows[i]) + ',' + QByteArray::number(10 + i) + '\n';
        list = store.file(text);
        watcher = store.open();
    }
    // A change that holds the row (and lets others take the table) until it ends.
    std::unique_ptr<EstimateDatabase> gate(const char* item)
    {
        auto db = store.open();
        EXPECT_TRUE(db->BeginWrite());
        EXPECT_TRUE(RaceStore::run(*db, "SELECT item FROM %1 WHERE item = ? FOR UPDATE", {item}));
        return db;
    }
    // The designer, holding a row, and the import held up by the gate: the
    // designer asks for the table, the gate opens, and the import runs into
    // the designer's row. The designer gets the table when the import is
    // given up.
    void cross(Session& designer, std::unique_ptr<EstimateDatabase>& gate)
    {
        ASSERT_TRUE(isWaitedFor(*watcher, backendPid(*gate)));  // the import, at the gate
        std::future<bool> table = designer.run("LOCK TABLE %1 IN SHARE MODE");
        ASSERT_TRUE(isWaiting(*watcher, designer.pid()));
        ASSERT_TRUE(gate->Commit());
        gate.reset();
        ASSERT_TRUE(table.get());
    }
    // A designer who holds `item` (changing it when `change`) and looks for
    // deadlocks only long after the import does.
    static void begin(Session& designer, const char* item, bool change)
    {
        ASSERT_TRUE(designer.run("SET deadlock_timeout = '10min'").get());
        ASSERT_TRUE(designer.run("BEGIN").get());
        ASSERT_TRUE(designer.run(change ? "UPDATE %1 SET quantityB = 77 WHERE item = ?"
                                        : "SELECT item FROM %1 WHERE item = ? FOR UPDATE",
                                 {item})
                        .get());
    }

    static constexpr const char* kRows[5] = {"Ivy", "Sample Boston Ivy (1 gal)", kPeriwinkleItem,
                                             "Sample Ostrich Fern (1 gal)", "Sample Creeping Thyme (10 cm pot)"};
    RaceStore store;
    QString list;
    std::unique_ptr<ImportThread> import;  // joined after every change below has ended
    std::unique_ptr<EstimateDatabase> watcher;
};

TEST_F(ImportDeadlock, IsTriedOnceMoreAndCountsTheSecondTry)
{
    // Gates last, so that on a failure they let go first.
    Session designer(store);
    auto gate1 = gate(kRows[1]);
    begin(designer, kRows[2], true);
    import = std::make_unique<ImportThread>(store, list);
    cross(designer, gate1);
    ASSERT_TRUE(isWaitedFor(*watcher, designer.pid()));  // the second try
    ASSERT_TRUE(designer.run("COMMIT").get());
    const PriceCsvResult r = import->join();
    ASSERT_TRUE(r) << r.message.toStdString();
    EXPECT_EQ(r.inserted, 0);
    EXPECT_EQ(r.updated, 5);
    // Both changes are kept: the designer's on a column the list does not name.
    EXPECT_EQ(store.row("Ivy"), "10 0.5 0.25");
    EXPECT_EQ(store.row(kPeriwinkleItem), "12 77 1.6");
    EXPECT_EQ(store.row(kRows[4]), "14 2.4 2.1");
}

TEST_F(ImportDeadlock, TwiceIsReportedWithTableAndRowAndChangesNothing)
{
    // Gates last, so that on a failure they let go first.
    Session first(store);
    Session second(store);
    auto gate1 = gate(kRows[1]);
    begin(first, kRows[2], true);
    import = std::make_unique<ImportThread>(store, list);
    cross(first, gate1);
    // The second try waits for the first designer; the second gate and
    // designer take their rows meanwhile, beside the first designer's table.
    auto gate2 = gate(kRows[3]);
    begin(second, kRows[4], false);
    ASSERT_TRUE(first.run("COMMIT").get());
    cross(second, gate2);
    ASSERT_TRUE(second.run("ROLLBACK").get());
    const PriceCsvResult r = import->join();
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.message.contains("is not imported: line 6: the row \"Sample Creeping Thyme (10 cm pot)\" of table "
                                   "\"Type1\" is held by another change to the price database that waits for this one "
                                   "(deadlock), again on the second try"))
        << r.message.toStdString();
    EXPECT_EQ(r.inserted + r.updated, 0);
    // Only the first designer's change is in the table.
    EXPECT_EQ(store.row("Ivy"), "1 0.5 0.25");
    EXPECT_EQ(store.row(kPeriwinkleItem), "2.25 77 1.6");
    EXPECT_EQ(store.row(kRows[3]), "8.25 7.5 6.8");
    EXPECT_EQ(store.row(kRows[4]), "2.75 2.4 2.1");
}

} // namespace
