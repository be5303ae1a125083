// The price database on SQLite and on a real PostgreSQL server: the same
// prices, the same reports, posts that never overwrite another designer's
// change, and supplier CSV files in and out.

#include "estimate/EDataTypes.h"
#include "estimate/EstimateDatabase.h"
#include "estimate/EstimateDocument.h"
#include "estimate/PriceCsv.h"
#include "estimate/PriceTableModel.h"
#include "estimate/ui/TF_DBEdit.h"
#include "platform/DataHome.h"
#include "platform/RtfBuilder.h"
#include "PgCluster.h"
#include "ScriptedUi.h"
#include "TestHome.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace {

// WriteOnly empties a file that is already there, so a test can reuse one path for case after
// case. Without the Text flag the bytes go out unchanged, CRLF and invalid UTF-8 included. The
// file is flushed and closed when f goes out of scope, before the caller reads it. A failed ASSERT
// leaves only this helper; the calling test goes on.
void writeText(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A database of either kind holding the sample price list and one more row.
class PriceStore {
public:
    // Empty reason: ready. Otherwise why the server is not available.
    QString make(bool postgres, const QString& name)
    {
        // Only the server branch uses the name. For SQLite the settings stay at their defaults,
        // and two stores are kept apart by their own temporary directories.
        if (postgres) {
            cluster_ = std::make_unique<PgCluster>();
            if (!cluster_->running())
                return cluster_->skipReason();
            if (!cluster_->createDatabase(name))
                return cluster_->skipReason();
            where.driver = PriceDatabaseSettings::Driver::PostgreSQL;
            where.host = cluster_->host();
            where.port = cluster_->port();
            where.database = name;
            where.user = cluster_->user();
        }
        // This connection is local to make(), so the tests work on connections of their own and
        // see only what was really stored.
        EstimateDatabase db(where, dir.path(), EstimateDatabase::Mode::ReadWrite);
        EXPECT_TRUE(db.Open()) << db.LastError().toStdString();
        EXPECT_TRUE(db.WriteSamplePriceList()) << db.LastError().toStdString();
        QSqlQuery q(db.Connection());
        // No columns are named, so the values go in by position: item, quantityA, quantityB,
        // quantityC. Many expectations below rest on this row: Ivy at 1, 0.5 and 0.25.
        EXPECT_TRUE(q.prepare("INSERT INTO " + db.Quoted("Type1") + " VALUES (?, ?, ?, ?)"));
        q.addBindValue("Ivy");
        q.addBindValue(1.0);
        q.addBindValue(0.5);
        q.addBindValue(0.25);
        EXPECT_TRUE(q.exec());
        return {};
    }
    // Each call gives a new connection to the same data, not yet opened. That lets one test play
    // several designers and read the table past a model's cached rows.
    std::unique_ptr<EstimateDatabase> open() const
    {
        return std::make_unique<EstimateDatabase>(where, dir.path(), EstimateDatabase::Mode::ReadWrite);
    }
    // One value straight from the table.
    QString stored(const char* table, const char* column, const QString& item) const
    {
        auto db = open();
        EXPECT_TRUE(db->Open());
        QSqlQuery q(db->Connection());
        // Table and column names cannot be bound as values, so they are quoted and put into the
        // text; the item is bound.
        q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(db->Quoted(column), db->Quoted(table), db->Quoted("item")));
        q.addBindValue(item);
        if (!q.exec() || !q.next())
            return "<none>";
        // Numbers are compared as QVariant's text, without trailing zeros: 3.10 reads back as
        // "3.1" and 1.0 as "1".
        return q.value(0).toString();
    }
    // The whole table as CSV bytes, which lets a test show that nothing changed by comparing two
    // snapshots. Each call overwrites the same file, so the bytes are returned rather than the
    // path.
    QByteArray exported(const char* table) const
    {
        auto db = open();
        const QString path = dir.filePath(QStringLiteral("snapshot.csv"));
        const PriceCsvResult r = ExportPriceTable(*db, *FindPriceTable(table), path);
        EXPECT_TRUE(r) << r.message.toStdString();
        return readFile(path);
    }

    // Public because tests write these settings to an ini file for code that finds its database
    // through the data home.
    PriceDatabaseSettings where;
    QTemporaryDir dir;

private:
    // Stays null for SQLite. Connections must be closed before the store goes, as the server
    // belongs to it; the tests keep them in locals that end first.
    std::unique_ptr<PgCluster> cluster_;
};

// Builds one fixed estimate against the given database and returns its plain text, so that two
// backends can be compared by string. The quantities fall into different price columns, and the
// last item is in no price list, so a failed lookup is compared too.
QString reportText(EstimateDatabase& db, const QString& directory)
{
    O_EstimateData doc(directory);
    doc.ReportInfo.TakeReportInfo({"Job", "", "", "", "", {""}});
    doc.MarkupPercent = 20;
    for (const auto& [code, item, quantity] :
         {std::tuple<int, QString, int>{kGroundCoversCode, "Ivy", 26},
          {kGroundCoversCode, "Sample Periwinkle (10 cm pot)", 130},
          {kShrubsCode, "Sample Boxwood (60 cm)", 3},
          {kShrubsCode, "Not In The Price List", 2}}) {
        // The cast is unchecked: it holds only while each code in the list above creates an
        // O_EDataPlant record.
        auto& r = static_cast<O_EDataPlant&>(doc.Record(doc.AddRecord(code)));
        r.Item = item;
        r.Quantity = quantity;
        r.FollowComputed = true;
    }
    RtfBuilder view;
    // The order matters: PrepareReport takes the view and the database, BuildReport then produces
    // the report, and only after that is there text to read.
    EXPECT_TRUE(doc.PrepareReport(view, db));
    doc.BuildReport();
    return view.PlainText();
}

// The parameter is the backend: false for SQLite, true for PostgreSQL. Each test gets a fresh
// store, so changes do not carry over from one test to the next.
class OnEachDatabase : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        const QString why = store.make(GetParam(), "prices");
        // A skip in SetUp also keeps the test body from running, so the bodies may take the store
        // as ready.
        if (!why.isEmpty())
            GTEST_SKIP() << "PostgreSQL server not available: " << why.toStdString();
    }
    PriceStore store;
};

TEST(PriceDatabase, ReportIsTheSameOnSQLiteAndPostgreSQL)
{
    PriceStore sqlite;
    PriceStore server;
    ASSERT_TRUE(sqlite.make(false, "prices").isEmpty());
    const QString why = server.make(true, "prices");
    if (!why.isEmpty())
        GTEST_SKIP() << "PostgreSQL server not available: " << why.toStdString();
    auto a = sqlite.open();
    auto b = server.open();
    const QString expected = reportText(*a, sqlite.dir.path());
    // Checks on the reference itself: without them, two reports that both lack the prices would
    // still compare equal.
    EXPECT_TRUE(expected.contains("Ivy"));
    EXPECT_TRUE(expected.contains("$ 0.50"));  // 26 ivy: the second quantity's price
    EXPECT_EQ(reportText(*b, server.dir.path()), expected);
}

TEST(PriceDatabase, UnreachableServerIsNamedAndNothingHangs)
{
    PriceDatabaseSettings where;
    where.driver = PriceDatabaseSettings::Driver::PostgreSQL;
    where.host = "127.0.0.1";
    where.port = 1;  // nothing listens there
    where.database = "prices";
    where.user = "designer";
    QTemporaryDir dir;
    EstimateDatabase db(where, dir.path(), EstimateDatabase::Mode::ReadOnly);
    EXPECT_FALSE(db.Open());
    EXPECT_TRUE(db.LastError().contains("PostgreSQL database \"prices\" on 127.0.0.1:1")) << db.LastError().toStdString();
    QSqlRecord row;
    // Failed is a result of its own, so a caller can tell an unreachable database from an item
    // that is not listed.
    EXPECT_EQ(db.Find("Type1", "Ivy", "", 1, &row), EstimateDatabase::LookupResult::Failed);

    // The estimate still prices what it can: the records keep their prices.
    const QString report = [&] {
        O_EstimateData doc(dir.path());
        auto& r = static_cast<O_EDataPlant&>(doc.Record(doc.AddRecord(kGroundCoversCode)));
        r.Item = "Ivy";
        r.Quantity = 2;
        RtfBuilder view;
        const EstimateResult result = doc.PrepareReport(view, db);
        // The failure is returned with the server's name in it, yet BuildReport may still be
        // called and the record still appears. EXPECT is used here because ASSERT cannot return
        // from a lambda that yields a value.
        EXPECT_FALSE(result);
        EXPECT_TRUE(result.message.contains("127.0.0.1:1")) << result.message.toStdString();
        doc.BuildReport();
        return view.PlainText();
    }();
    EXPECT_TRUE(report.contains("Ivy"));
}

TEST(PriceDatabase, SettingsComeFromTheIniAndNeverHoldAPassword)
{
    TestHome home;
    ASSERT_TRUE(QDir().mkpath(home.file("Setup")));
    // Has to run before the ini file is written, as it checks what an empty data home gives.
    EXPECT_FALSE(PriceDatabaseSettings::fromDataHome().isPostgreSQL());  // the default needs no server

    writeText(home.file("Setup/Hortiplan.ini"),
              "[PriceDatabase]\nDriver=PostgreSQL\nHost=db.example\nPort=6543\nDatabase=prices\nUser=ann\n"
              "Password=secret\n");
    const PriceDatabaseSettings s = PriceDatabaseSettings::fromDataHome();
    EXPECT_TRUE(s.isPostgreSQL());
    EXPECT_EQ(s.host, "db.example");
    EXPECT_EQ(s.port, 6543);
    EXPECT_EQ(s.database, "prices");
    EXPECT_EQ(s.user, "ann");

    // The settings were read from a file that had a Password line, so this shows that the password
    // is not carried along when they are written again.
    ASSERT_TRUE(s.writeIni(home.file("Setup/Other.ini")));
    EXPECT_FALSE(readFile(home.file("Setup/Other.ini")).contains("secret"));

    for (const char* bad : {"[PriceDatabase]\nDriver=oracle\n", "[PriceDatabase]\nDriver=postgresql\nPort=99999\n"}) {
        writeText(home.file("Setup/Hortiplan.ini"), bad);
        QString warning;
        const PriceDatabaseSettings t = PriceDatabaseSettings::fromDataHome(&warning);
        // The first text names no port and the second one beyond 65535, the highest there is; both
        // must end at 5432.
        EXPECT_EQ(t.port, 5432) << bad;
        // One check for both texts: there must be a warning exactly when the settings do not
        // select PostgreSQL.
        EXPECT_EQ(warning.isEmpty(), t.isPostgreSQL()) << bad;
    }
}

TEST_P(OnEachDatabase, SecondPostOfTheSameRowIsRefusedAndNothingIsLost)
{
    auto first = store.open();
    auto second = store.open();
    ASSERT_TRUE(first->Open());
    ASSERT_TRUE(second->Open());
    const PriceTable& table = *FindPriceTable("Type1");
    PriceTableModel a(*first, table);
    PriceTableModel b(*second, table);
    // Both models read the table before either changes it, so b goes on holding the old row while
    // a posts.
    ASSERT_TRUE(a.select());
    ASSERT_TRUE(b.select());
    // The model loads large tables in batches, so the rest is fetched before searching; otherwise
    // a late row would seem to be missing. Row numbers may change when a post reloads the model,
    // so callers look the row up again each time. -1 means not found.
    const auto rowOf = [](PriceTableModel& m, const QString& item) {
        while (m.canFetchMore())
            m.fetchMore();
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.data(m.index(r, 0)).toString() == item)
                return r;
        return -1;
    };
    const QString item = "Sample Periwinkle (10 cm pot)";
    ASSERT_GE(rowOf(a, item), 0);
    // The two edits touch different columns, quantityA here and quantityB in b. The second post
    // must be refused all the same: a conflict is about the row, not the cell.
    ASSERT_TRUE(a.setData(a.index(rowOf(a, item), 1), 3.10));
    ASSERT_TRUE(b.setData(b.index(rowOf(b, item), 2), 2.05));

    EXPECT_EQ(a.Post(), PriceTableModel::PostResult::Posted) << a.PostError().toStdString();
    EXPECT_EQ(b.Post(), PriceTableModel::PostResult::Conflict);
    EXPECT_TRUE(b.PostError().contains("changed by someone else")) << b.PostError().toStdString();
    EXPECT_TRUE(b.PostError().contains(item));
    EXPECT_TRUE(b.PostError().contains("2.05"));  // what was not saved is named
    // The first change is kept, the second not written, and b shows the first.
    EXPECT_EQ(store.stored("Type1", "quantityA", item), "3.1");
    EXPECT_EQ(store.stored("Type1", "quantityB", item), "1.95");
    // A refused post drops the edit and reloads the row, so the user must enter 2.05 again on top
    // of the new values.
    EXPECT_FALSE(b.isDirty());
    EXPECT_DOUBLE_EQ(b.data(b.index(rowOf(b, item), 1)).toDouble(), 3.10);

    // Once b has seen the change it may post over it.
    ASSERT_TRUE(b.setData(b.index(rowOf(b, item), 2), 2.05));
    EXPECT_EQ(b.Post(), PriceTableModel::PostResult::Posted) << b.PostError().toStdString();
    EXPECT_EQ(store.stored("Type1", "quantityB", item), "2.05");

    // A row deleted by one designer is not silently brought back by another.
    ASSERT_TRUE(a.select());
    ASSERT_TRUE(a.removeRow(rowOf(a, "Ivy")));
    EXPECT_EQ(a.Post(), PriceTableModel::PostResult::Posted) << a.PostError().toStdString();
    // b has not read the table since the deletion, so it still shows Ivy and accepts the edit;
    // only the post finds out.
    ASSERT_TRUE(b.setData(b.index(rowOf(b, "Ivy"), 1), 9.0));
    EXPECT_EQ(b.Post(), PriceTableModel::PostResult::Conflict);
    EXPECT_TRUE(b.PostError().contains("deleted by someone else")) << b.PostError().toStdString();
    EXPECT_EQ(rowOf(b, "Ivy"), -1);
    EXPECT_EQ(store.stored("Type1", "quantityA", "Ivy"), "<none>");
}

TEST_P(OnEachDatabase, DatabaseEditorPostsAndShowsAnotherDesignersChange)
{
    TestHome home;
    ASSERT_TRUE(QDir().mkpath(home.file("Setup")));
    // The editor is given only a directory and finds its database through the ini file, so this
    // must be written before the editor is made.
    ASSERT_TRUE(store.where.writeIni(home.file("Setup/Hortiplan.ini")));
    ScriptedUi ui;
    TF_DBEdit w(store.dir.path());
    w.ChooseTable(0);
    QSqlTableModel* m = w.QU_EstimateData();
    ASSERT_NE(m, nullptr);
    while (m->canFetchMore())
        m->fetchMore();
    int row = -1;
    // Grid columns are translated by ModelColumn() before the model is asked, as the two need not
    // be numbered alike.
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->data(m->index(r, w.ModelColumn(0))).toString() == "Ivy")
            row = r;
    ASSERT_GE(row, 0);
    w.DBG_Table->setCurrentIndex(m->index(row, w.ModelColumn(1)));
    ASSERT_TRUE(m->setData(m->index(row, w.ModelColumn(1)), 1.25));
    EXPECT_TRUE(w.PostPending());
    EXPECT_EQ(store.stored("Type1", "quantityA", "Ivy"), "1.25");

    // Someone else raises the price while the row is shown here.
    {
        // The block closes this connection before the editor posts, so the editor meets a finished
        // change and not a lock.
        auto other = store.open();
        ASSERT_TRUE(other->Open());
        QSqlQuery q(other->Connection());
        ASSERT_TRUE(q.prepare("UPDATE " + other->Quoted("Type1") + " SET " + other->Quoted("quantityA") +
                              " = ? WHERE " + other->Quoted("item") + " = ?"));
        q.addBindValue(1.40);
        q.addBindValue("Ivy");
        ASSERT_TRUE(q.exec());
    }
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->data(m->index(r, w.ModelColumn(0))).toString() == "Ivy")
            row = r;
    // Edits quantityB while the row still shows the outdated quantityA of 1.25. The message must
    // then name the column that moved, 1.25 to 1.4, and quantityB must stay at 0.5.
    ASSERT_TRUE(m->setData(m->index(row, w.ModelColumn(2)), 0.75));
    EXPECT_FALSE(w.PostPending());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains("quantityA 1.25 \u2192 1.4")) << ui.messages[0].text.toStdString();
    EXPECT_EQ(store.stored("Type1", "quantityA", "Ivy"), "1.4");
    EXPECT_EQ(store.stored("Type1", "quantityB", "Ivy"), "0.5");
    EXPECT_FALSE(m->isDirty());
    // Nothing is pending now: the table can be left without a question.
    w.ChooseTable(1);
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_P(OnEachDatabase, CsvRoundTripIsByteForByte)
{
    {
        auto db = store.open();
        ASSERT_TRUE(db->Open());
        QSqlQuery q(db->Connection());
        ASSERT_TRUE(q.prepare("INSERT INTO " + db->Quoted("Type6") + " VALUES (?, ?, ?, ?, ?, ?)"));
        // Each value strains the format in its own way: a comma with quotes, outer spaces with a
        // line break and non-ASCII letters, a very small number, a NULL that must not turn into 0,
        // and a number with many digits.
        for (const QVariant& v : {QVariant("Stone, \"Best\" & Co"), QVariant(" Lead\nline – ‘Gold’ "), QVariant(1e-5),
                                  QVariant(QMetaType(QMetaType::Double)), QVariant(12), QVariant(1234567.125)})
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    const QByteArray original = store.exported("Type6");
    EXPECT_TRUE(original.startsWith("company,item,cost,deliverycost,Bundles,Sections\r\n"));
    // Quotes inside a field are doubled, and the line break within a field stays a bare LF
    // although records end in CRLF.
    EXPECT_TRUE(original.contains("\"Stone, \"\"Best\"\" & Co\",\" Lead\nline"));

    // Into the other kind of database and out again.
    PriceStore other;
    // The copy is on SQLite in both runs, so the PostgreSQL run is the one that crosses backends.
    ASSERT_TRUE(other.make(false, "copy").isEmpty());
    {
        auto db = other.open();
        ASSERT_TRUE(db->Open());
        // The sample rows must go first, or the import would count them as updated instead of
        // inserted.
        ASSERT_TRUE(QSqlQuery(db->Connection()).exec("DELETE FROM [Type6]"));
    }
    const QString file = store.dir.filePath("type6.csv");
    writeText(file, original);
    auto db = other.open();
    const PriceCsvResult in = ImportPriceTable(*db, *FindPriceTable("type6"), file, false);
    ASSERT_TRUE(in) << in.message.toStdString();
    EXPECT_EQ(in.inserted, 4);
    EXPECT_EQ(other.exported("Type6"), original);
}

TEST_P(OnEachDatabase, CsvImportMatchesKeysInAnyColumnOrder)
{
    const QString file = store.dir.filePath("prices.csv");
    // Puts several oddities in one file: a byte order mark, the key column second and in capitals,
    // a comma inside a quoted key, and a blank last line. The \xBF escape ends only because q is
    // no hex digit; a header starting with a to f would be swallowed by it.
    writeText(file, "\xEF\xBB\xBFquantityB,ITEM\r\n0.45,Ivy\r\n1.5,\"Fern, Lady\"\r\n\r\n");
    const QByteArray before = store.exported("Type1");
    auto db = store.open();
    // The last argument asks for a dry run: it reports the counts, one insert for the fern and one
    // update for Ivy, but must leave the table as it was.
    const PriceCsvResult dry = ImportPriceTable(*db, *FindPriceTable("Type1"), file, true);
    ASSERT_TRUE(dry) << dry.message.toStdString();
    EXPECT_EQ(dry.inserted, 1);
    EXPECT_EQ(dry.updated, 1);
    EXPECT_EQ(store.exported("Type1"), before);

    const PriceCsvResult done = ImportPriceTable(*db, *FindPriceTable("Type1"), file, false);
    ASSERT_TRUE(done) << done.message.toStdString();
    EXPECT_EQ(store.stored("Type1", "quantityB", "Ivy"), "0.45");
    EXPECT_EQ(store.stored("Type1", "quantityA", "Ivy"), "1");  // a column the file does not name stays
    EXPECT_EQ(store.stored("Type1", "quantityB", "Fern, Lady"), "1.5");
}

TEST_P(OnEachDatabase, BadCsvIsRefusedWithItsLineAndChangesNothing)
{
    // One character more than the longest item allowed.
    const QByteArray tooLong = QByteArray(101, 'x');
    const struct {
        const char* name;
        QByteArray text;
        const char* expected;
    } cases[] = {
        {"wrong field count", "item,quantityA\nIvy,3\nFern\n", "line 3: 1 fields where the header names 2"},
        {"price not a number", "item,quantityA\nIvy,3\nFern,cheap\n", "line 3: \"cheap\" in column \"quantityA\" is not a number"},
        {"key too long", "item,quantityA\nIvy,3\n" + tooLong + ",1\n", "line 3: the item is longer than 100 characters"},
        {"unknown column", "item,price\nIvy,3\n", "line 1: table \"Type1\" has no column \"price\""},
        {"key column missing", "quantityA\n3\n", "line 1: the key column \"item\" is missing"},
        {"quote never closed", "item,quantityA\nIvy,3\n\"Fern,1\n", "line 3: a quoted field is never closed"},
        {"empty key", "item,quantityA\nIvy,3\n,1\n", "line 3: the key column \"item\" is empty"},
        {"key twice", "item,quantityA\nIvy,3\nFern,1\nIvy,4\n", "line 4: the key \"Ivy\" is already on line 2"},
        {"line break in a quoted field counts", "item,quantityA\n\"Ivy\nLong\",3\nFern,x\n", "line 4:"},
        {"not UTF-8", "item,quantityA\nIvy\xff,3\n", "not UTF-8"},
    };
    const QByteArray before = store.exported("Type1");
    // One connection serves all the cases, so a refused import must also leave it fit for the next
    // one.
    auto db = store.open();
    for (const auto& c : cases) {
        const QString file = store.dir.filePath("bad.csv");
        writeText(file, c.text);
        const PriceCsvResult r = ImportPriceTable(*db, *FindPriceTable("Type1"), file, false);
        EXPECT_FALSE(r) << c.name;
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.expected))) << c.name << ": " << r.message.toStdString();
        EXPECT_EQ(store.exported("Type1"), before) << c.name;
    }
}

// Tests are instantiated when the program starts, so this also covers the TEST_P that follows it.
INSTANTIATE_TEST_SUITE_P(PriceDatabase, OnEachDatabase, ::testing::Bool(), backendName);

TEST_P(OnEachDatabase, DatabaseEditorExportsAndImportsTheChosenTable)
{
    TestHome home;
    ASSERT_TRUE(QDir().mkpath(home.file("Setup")));
    ASSERT_TRUE(store.where.writeIni(home.file("Setup/Hortiplan.ini")));
    ScriptedUi ui;
    TF_DBEdit w(store.dir.path());
    w.ExportCsv();  // no table chosen yet
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Choose a price table first.");

    w.ChooseTable(0);
    const QString out = store.dir.filePath("out.csv");
    // The answer must be queued before the call that opens the file dialog. The earlier ExportCsv
    // had none queued, as it must stop at the message.
    ui.chooseFile(out);
    w.ExportCsv();
    EXPECT_EQ(ui.messages.back().text, "5 rows of table \"Type1\" were exported.");
    EXPECT_EQ(readFile(out), store.exported("Type1"));
    EXPECT_EQ(ui.fileDialogs.back().dialog.filter, "CSV File (*.csv)");

    const QString bad = store.dir.filePath("bad.csv");
    writeText(bad, "item,quantityA\nFern,1\nMoss,free\n");
    ui.chooseFile(bad);
    w.ImportCsv();
    EXPECT_EQ(ui.messages.back().icon, MsgIcon::Error);
    EXPECT_TRUE(ui.messages.back().text.contains("line 3")) << ui.messages.back().text.toStdString();
    EXPECT_EQ(store.stored("Type1", "quantityA", "Fern"), "<none>");

    const QString good = store.dir.filePath("good.csv");
    writeText(good, "item,quantityA\nFern,1\nIvy,2\n");
    ui.chooseFile(good);
    w.ImportCsv();
    EXPECT_EQ(ui.messages.back().text, "Table \"Type1\": 1 rows inserted, 1 updated.");
    // The model is asked for again after the import, and all its rows are fetched, since
    // rowCount() counts only loaded ones. The five rows exported before plus Fern make six; Ivy
    // was only updated.
    QSqlTableModel* m = w.QU_EstimateData();
    ASSERT_NE(m, nullptr);
    while (m->canFetchMore())
        m->fetchMore();
    EXPECT_EQ(m->rowCount(), 6);
    EXPECT_EQ(store.stored("Type1", "quantityA", "Ivy"), "2");
    EXPECT_TRUE(ui.allAnswersUsed());
}

} // namespace
