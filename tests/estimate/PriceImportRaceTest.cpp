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

constexpr const char* kPeriwinkle = "Sample Periwinkle (10 cm pot)";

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

// On PostgreSQL: until `count` sessions other than `watcher`'s wait for a
// lock. The bound only keeps a broken server from hanging the test.
bool waiting(EstimateDatabase& watcher, int count = 1)
{
    QSqlQuery q(watcher.Connection());
    for (int i = 0; i < 12000; ++i) {
        if (!q.exec(QStringLiteral("SELECT count(DISTINCT pid) FROM pg_locks WHERE NOT granted AND pid <> "
                                   "pg_backend_pid()")))
            return false;
        if (q.next() && q.value(0).toInt() >= count)
            return true;
        QThread::msleep(5);
    }
    return false;
}

// Another designer's connection in a thread of its own, so that one of its
// statements can wait for the import while the test goes on.
class Session {
public:
    explicit Session(const RaceStore& store)
        : thread_([this, where = store.where, dir = store.dir.path()] { serve(where, dir); })
    {
    }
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

std::string backendName(const ::testing::TestParamInfo<bool>& info)
{
    return info.param ? "PostgreSQL" : "SQLite";
}

} // namespace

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
                ASSERT_TRUE(waiting(*other));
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

// Two changes that take the same rows in opposite order. The server gives up
// the change that closes the circle of waits; here that is always the import:
// a third change holds it up on a row of its way (the gate) until the other
// designer waits for a row the import already has, and only then lets it go
// on to a row that designer holds.
//
// The list's rows: Ivy, the gate of the first try, the other designer's row
// of the first try, the gate of the second try, the other designer's row of
// the second try.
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
        gate1 = take(kRows[1]);
        gate2 = take(kRows[3]);
    }
    // A change that holds the row until it ends.
    std::unique_ptr<EstimateDatabase> take(const char* item)
    {
        auto db = store.open();
        EXPECT_TRUE(db->BeginWrite());
        EXPECT_TRUE(RaceStore::run(*db, "UPDATE %1 SET quantityC = 99 WHERE item = ?", {item}));
        return db;
    }
    // The other designer, holding `row`, the import held up at `gate`: the
    // designer waits for Ivy, the gate opens, and the import runs into the
    // designer's row. The designer's wait for Ivy ends when the import is
    // given up.
    void cross(Session& designer, const char* row, std::unique_ptr<EstimateDatabase>& gate)
    {
        ASSERT_TRUE(designer.run("SET deadlock_timeout = '10min'").get());
        ASSERT_TRUE(designer.run("BEGIN").get());
        ASSERT_TRUE(designer.run("UPDATE %1 SET quantityB = 77 WHERE item = ?", {row}).get());
        ASSERT_TRUE(waiting(*watcher, 1));  // the import, at the gate
        std::future<bool> ivy = designer.run("UPDATE %1 SET quantityB = 77 WHERE item = ?", {"Ivy"});
        ASSERT_TRUE(waiting(*watcher, 2));  // and the designer, for Ivy
        ASSERT_TRUE(gate->Commit());
        gate.reset();
        ASSERT_TRUE(ivy.get());
    }

    static constexpr const char* kRows[5] = {"Ivy", "Sample Boston Ivy (1 gal)", kPeriwinkle, "Sample Ostrich Fern (1 gal)",
                                             "Sample Creeping Thyme (10 cm pot)"};
    RaceStore store;
    QString list;
    std::unique_ptr<ImportThread> import;  // joined after every change below has ended
    std::unique_ptr<EstimateDatabase> watcher, gate1, gate2;
};

TEST_F(ImportDeadlock, IsTriedOnceMoreAndCountsTheSecondTry)
{
    ASSERT_TRUE(gate2->Commit());  // the second try runs through
    import = std::make_unique<ImportThread>(store, list);
    Session designer(store);
    cross(designer, kRows[2], gate1);
    ASSERT_TRUE(designer.run("COMMIT").get());
    const PriceCsvResult r = import->join();
    ASSERT_TRUE(r) << r.message.toStdString();
    EXPECT_EQ(r.inserted, 0);
    EXPECT_EQ(r.updated, 5);
    // Both changes are kept: the designer's on a column the list does not name.
    EXPECT_EQ(store.row("Ivy"), "10 77 0.25");
    EXPECT_EQ(store.row(kPeriwinkle), "12 77 1.6");
    EXPECT_EQ(store.row(kRows[3]), "13 7.5 99");
    EXPECT_EQ(store.row(kRows[4]), "14 2.4 2.1");
}

TEST_F(ImportDeadlock, TwiceIsReportedWithTableAndRowAndChangesNothing)
{
    import = std::make_unique<ImportThread>(store, list);
    {
        Session first(store);
        cross(first, kRows[2], gate1);
        ASSERT_TRUE(first.run("ROLLBACK").get());
    }
    Session second(store);
    cross(second, kRows[4], gate2);
    ASSERT_TRUE(second.run("ROLLBACK").get());
    const PriceCsvResult r = import->join();
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.message.contains("is not imported: line 6: the row \"Sample Creeping Thyme (10 cm pot)\" of table "
                                   "\"Type1\" is held by another change to the price database that waits for this one "
                                   "(deadlock), again on the second try"))
        << r.message.toStdString();
    EXPECT_EQ(r.inserted + r.updated, 0);
    // Only the gates' changes, which ended in commits, are in the table.
    EXPECT_EQ(store.row("Ivy"), "1 0.5 0.25");
    EXPECT_EQ(store.row(kRows[1]), "9.5 8.75 99");
    EXPECT_EQ(store.row(kRows[3]), "8.25 7.5 99");
    EXPECT_EQ(store.row(kPeriwinkle), "2.25 1.95 1.6");
}
