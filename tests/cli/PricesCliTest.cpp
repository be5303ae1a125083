// The price database through the tool: prices export/import, and report
// against SQLite and a real PostgreSQL server.
#include "estimate/EDataTypes.h"
#include "estimate/EstimateDatabase.h"
#include "estimate/EstimateDocument.h"
#include "drawing/model/CurrentDrawing.h"
#include "platform/Stream.h"
#include "project/DrawingHeader.h"
#include "project/NewDrawing.h"
#include "project/VEKFile.h"
#include "PgCluster.h"
#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include "CliRun.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// The file is closed on return, ready for the tool to read. Writing to the same path again
// replaces the former text, and a failed open ends only this helper, not the calling test.
void writeText(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Adds one row to Type1 through whichever database db stands for, so the SQLite and the PostgreSQL
// tests hold the same Ivy prices. The table name goes through Quoted because PostgreSQL folds
// unquoted names to lower case.
void addIvy(EstimateDatabase& db)
{
    ASSERT_TRUE(db.Open()) << db.LastError().toStdString();
    QSqlQuery q(db.Connection());
    ASSERT_TRUE(q.prepare("INSERT INTO " + db.Quoted("Type1") + " VALUES (?, ?, ?, ?)"));
    // The INSERT names no columns, so the values must come in the table's order: item, quantityA,
    // quantityB, quantityC. The three prices differ, so a mixed-up column shows in the results.
    for (const QVariant& v : {QVariant("Ivy"), QVariant(1.0), QVariant(0.5), QVariant(0.25)})
        q.addBindValue(v);
    ASSERT_TRUE(q.exec());
}

// The test cluster's database as the price database settings name it.
PriceDatabaseSettings serverSettings(const PgCluster& cluster, const QString& database)
{
    PriceDatabaseSettings where;
    where.driver = PriceDatabaseSettings::Driver::PostgreSQL;
    where.host = cluster.host();
    where.port = cluster.port();
    where.database = database;
    where.user = cluster.user();
    return where;
}

// Every test starts with a SQLite price database holding the Ivy row and a project whose estimate
// lists two plants. Without a Setup/Hortiplan.ini the tool uses that file database; tests that
// want a server write the settings themselves.
class PricesCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(home.file("EstimateDB")));
        ASSERT_TRUE(QDir().mkpath(home.file("Setup")));
        ASSERT_EQ(CreateEstimateDatabase(dbDir()), DatabaseCreation::Created);
        {
            // The inner scope ends this object before the tool is started on the same database.
            EstimateDatabase db(dbDir());
            addIvy(db);
        }
        file = home.file("job.vek");
        O_EstimateData doc;
        for (const auto& [item, quantity] : {std::pair<QString, int>{"Ivy", 26}, {"Sample Boxwood (60 cm)", 3}}) {
            const int code = item == "Ivy" ? kGroundCoversCode : kShrubsCode;
            // The cast is unchecked: it holds only while both codes used here create plant
            // records. Another kind of item would need a cast of its own.
            auto& r = static_cast<O_EDataPlant&>(doc.Record(doc.AddRecord(code)));
            r.Item = item;
            r.Quantity = quantity;
            r.FollowComputed = true;
        }
        OL_VEKFile p;
        p.SetDrawingStream(NewDrawingStream(640, 480, 5, {}));
        DrawingInfo info;
        info.project = "Smith";
        // The header is written into the stream that the project now holds, so SetDrawingStream
        // has to come first.
        ASSERT_TRUE(UpdateDrawingHeader(p.DrawingStream(), info, LabelList{}));
        p.SetEstimateStream(std::make_unique<MemoryStream>(doc.StreamBytes()));
        ASSERT_TRUE(p.SaveAs(file));
    }

    QString dbDir() const { return home.file("EstimateDB/"); }

    TestHome home;
    QString file;
    CurrentDrawingScope drawing;
};

TEST_F(PricesCli, ReportIsTheSameFromPostgreSQL)
{
    // The SQLite report is made before the server is looked for, so this half is checked even
    // where the rest is skipped.
    const CliRun fromFile = runCli({"report", file, "-o", home.file("sqlite.txt")});
    ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err.toStdString();
    const QByteArray expected = readFile(home.file("sqlite.txt"));
    // For 26 plants the report takes 0.50, the quantityB price of Ivy, and not 1.00 or 0.25.
    ASSERT_TRUE(expected.contains("Ivy\t\t26\t$ 0.50"));

    PgCluster cluster;
    if (!cluster.running() || !cluster.createDatabase("practice"))
        GTEST_SKIP() << "PostgreSQL server not available: " << cluster.skipReason().toStdString();
    PriceDatabaseSettings where = serverSettings(cluster, "practice");
    // The cluster has already created the database, so the answer is Existing, unlike the Created
    // that the new file database gives in SetUp.
    ASSERT_EQ(CreateEstimateDatabase(where, dbDir()), DatabaseCreation::Existing);
    {
        EstimateDatabase db(where, dbDir(), EstimateDatabase::Mode::ReadWrite);
        // The sample list and then Ivy give the server the rows that the file database has. The
        // comparisons below are byte for byte and need both to match.
        ASSERT_TRUE(db.WriteSamplePriceList()) << db.LastError().toStdString();
        addIvy(db);
    }
    // From here on the tool reads the server. The steps above did not need the settings file,
    // since they pass the settings directly.
    ASSERT_TRUE(where.writeIni(home.file("Setup/Hortiplan.ini")));
    // The file database is out of the way: the prices can only come from the server.
    ASSERT_TRUE(QFile::rename(dbDir() + "estimate.db", dbDir() + "moved.db"));

    const CliRun fromServer = runCli({"report", file, "-o", home.file("server.txt")});
    ASSERT_EQ(fromServer.exitCode, 0) << fromServer.err.toStdString();
    EXPECT_EQ(readFile(home.file("server.txt")), expected);

    // A CSV export reads the same rows from either database.
    ASSERT_EQ(runCli({"prices", "export", "Type2", "-o", home.file("server.csv")}).exitCode, 0);
    // Without the settings file the tool goes back to SQLite, which must have its old name again
    // before the second export.
    ASSERT_TRUE(QFile::remove(home.file("Setup/Hortiplan.ini")));
    ASSERT_TRUE(QFile::rename(dbDir() + "moved.db", dbDir() + "estimate.db"));
    ASSERT_EQ(runCli({"prices", "export", "Type2", "-o", home.file("file.csv")}).exitCode, 0);
    EXPECT_EQ(readFile(home.file("server.csv")), readFile(home.file("file.csv")));
}

TEST_F(PricesCli, UnreachableServerIsNamedAndTheReportIsStillWritten)
{
    // No PostgreSQL server is expected on port 1, so the connection fails without a cluster having
    // to be set up for this test.
    writeText(home.file("Setup/Hortiplan.ini"),
              "[PriceDatabase]\nDriver=postgresql\nHost=127.0.0.1\nPort=1\nDatabase=prices\nUser=ann\n");
    const CliRun r = runCli({"report", file, "-o", home.file("out.txt")});
    // Missing prices are a warning, not a failure: the items are in the project file, so the
    // report can still list them.
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("PostgreSQL database \"prices\" on 127.0.0.1:1")) << r.err.toStdString();
    EXPECT_TRUE(readFile(home.file("out.txt")).contains("Ivy"));
}

TEST_F(PricesCli, ExportImportAndRefusals)
{
    // The table is asked for as type1 and answered as Type1, so the name is matched without regard
    // to case.
    const CliRun out = runCli({"prices", "export", "type1", "-o", home.file("type1.csv")});
    ASSERT_EQ(out.exitCode, 0) << out.err.toStdString();
    EXPECT_EQ(out.out, "Type1: 5 rows exported\n");
    const QByteArray original = readFile(home.file("type1.csv"));
    // Ivy was added after the database had been created, yet it is expected as the first row. The
    // lines end in CR LF, while the imported files below use a bare LF.
    EXPECT_TRUE(original.startsWith("item,quantityA,quantityB,quantityC\r\nIvy,1,0.5,0.25\r\n"));

    // Only quantityC is given. Ivy exists and counts as an update; Fern does not and counts as an
    // insert.
    writeText(home.file("new.csv"), "item,quantityC\nIvy,0.2\nFern,0.9\n");
    const CliRun dry = runCli({"prices", "import", "Type1", home.file("new.csv"), "--dry-run"});
    ASSERT_EQ(dry.exitCode, 0) << dry.err.toStdString();
    EXPECT_EQ(dry.out, "Type1: 1 rows would be inserted, 1 would be updated (dry run: nothing changed)\n");
    ASSERT_EQ(runCli({"prices", "export", "Type1", "-o", home.file("after.csv")}).exitCode, 0);
    // The report of a dry run could be right and the table changed all the same, so the table is
    // exported again and compared with the first export.
    EXPECT_EQ(readFile(home.file("after.csv")), original);

    writeText(home.file("bad.csv"), "item,quantityC\nIvy,0.2\nFern,lots\n");
    const CliRun bad = runCli({"prices", "import", "Type1", home.file("bad.csv")});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.contains("line 3: \"lots\" in column \"quantityC\" is not a number")) << bad.err.toStdString();
    ASSERT_EQ(runCli({"prices", "export", "Type1", "-o", home.file("after.csv")}).exitCode, 0);
    EXPECT_EQ(readFile(home.file("after.csv")), original);

    // The real import comes last, because the checks above compare with the original rows. Its
    // counts match those the dry run foretold.
    const CliRun done = runCli({"prices", "import", "Type1", home.file("new.csv")});
    ASSERT_EQ(done.exitCode, 0) << done.err.toStdString();
    EXPECT_EQ(done.out, "Type1: 1 rows inserted, 1 updated\n");

    // No action, an unknown table, a missing file name and an unknown action are usage errors with
    // exit code 2, while bad data in a file gives 1.
    for (const QStringList& args : {QStringList{"prices"}, QStringList{"prices", "export", "Type99", "-o", "x.csv"},
                                    QStringList{"prices", "import", "Type1"}, QStringList{"prices", "drop", "Type1"}})
        EXPECT_EQ(runCli(args).exitCode, 2) << args.join(' ').toStdString();
}

TEST_F(PricesCli, ServerTablesAreMadeByExportAndUsableWithoutTheRightToMakeThem)
{
    PgCluster cluster;
    if (!cluster.running() || !cluster.createDatabase("fresh"))
        GTEST_SKIP() << "PostgreSQL server not available: " << cluster.skipReason().toStdString();
    PriceDatabaseSettings where = serverSettings(cluster, "fresh");
    ASSERT_TRUE(where.writeIni(home.file("Setup/Hortiplan.ini")));

    // A new server database: export makes the tables, empty, and writes the header.
    const CliRun first = runCli({"prices", "export", "Type6", "-o", home.file("type6.csv")});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_EQ(first.out, "Type6: 0 rows exported\n");
    EXPECT_EQ(readFile(home.file("type6.csv")), "company,item,cost,deliverycost,Bundles,Sections\r\n");
    {
        EstimateDatabase db(where, dbDir(), EstimateDatabase::Mode::ReadWrite);
        ASSERT_TRUE(db.Open()) << db.LastError().toStdString();
        // Only Type6 was exported, but every table must exist afterwards: the count fails on a
        // missing table and must be 0 on a new one.
        for (const PriceTable& t : PriceTables()) {
            QSqlQuery q(db.Connection());
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(db.Quoted(t.name)))) << t.name;
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), 0) << t.name;
        }
        // A designer who may change the rows but create no table, as the
        // server has it for everyone but the database's owner.
        QSqlQuery q(db.Connection());
        // Roles belong to the whole PostgreSQL server and not to one database, so this name must
        // not be taken in the cluster yet.
        ASSERT_TRUE(q.exec("CREATE ROLE designer LOGIN"));
        // The grant reaches only tables that exist when it runs, so the export that makes them has
        // to come first.
        ASSERT_TRUE(q.exec("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO designer"));
    }
    where.user = "designer";
    // Same server and database, but the tool now logs in as designer, so the import has to manage
    // with the tables as they are.
    ASSERT_TRUE(where.writeIni(home.file("Setup/Hortiplan.ini")));
    writeText(home.file("new.csv"), "item,quantityA\nIvy,2\n");
    const CliRun in = runCli({"prices", "import", "Type1", home.file("new.csv")});
    ASSERT_EQ(in.exitCode, 0) << in.err.toStdString();
    EXPECT_EQ(in.out, "Type1: 1 rows inserted, 0 updated\n");
    // The same file a second time finds Ivy by its item name and updates the row instead of adding
    // another.
    const CliRun again = runCli({"prices", "import", "Type1", home.file("new.csv")});
    EXPECT_EQ(again.out, "Type1: 0 rows inserted, 1 updated\n") << again.err.toStdString();
    const CliRun out = runCli({"prices", "export", "Type1", "-o", home.file("type1.csv")});
    ASSERT_EQ(out.exitCode, 0) << out.err.toStdString();
    // Columns that the import did not give are exported as empty fields, not as 0, and two imports
    // have left a single row.
    EXPECT_EQ(readFile(home.file("type1.csv")), "item,quantityA,quantityB,quantityC\r\nIvy,2,,\r\n");
}

} // namespace
