/*
 * Checks how the SQLite price database is created, opened and searched, each test in a temporary
 * directory of its own. RawDb works on the same file through a separate connection: it prepares
 * tables before the code under test runs, or looks at what that code left. Lookups go through
 * EstimateDatabase::Find, whose result keeps a missing row (NotFound) apart from a table that
 * cannot be read (Failed, with the reason in LastError). Creating adds the tables that are missing
 * and keeps what is there, and read-only mode writes nothing.
 */
#include "estimate/EstimateDatabase.h"

#include "EstimateTestSupport.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

// A plain connection of the test's own to look at or prepare a database file.
class RawDb {
public:
    explicit RawDb(const QString& file)
    {
        {
            // SQLite makes the file if there is none, which lets a test build its own tables
            // before the database class sees the directory.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name_);
            db.setDatabaseName(file);
            EXPECT_TRUE(db.open());
        }
    }
    ~RawDb()
    {
        // The false keeps Qt from reopening the connection. The handle is a temporary that is gone
        // before the next line, as removeDatabase requires that no handle to the connection is
        // left.
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    bool exec(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        return q.exec(sql);
    }
    // Gives -1 when the query fails, so an expected 0 also proves that the table exists. The table
    // name is joined into the SQL because SQLite cannot bind names, so callers pass plain table
    // names.
    int count(const QString& table)
    {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        if (!q.exec("SELECT COUNT(*) FROM " + table) || !q.next())
            return -1;
        return q.value(0).toInt();
    }
    // The columns of a table with their primary-key position (0 = not a key).
    QStringList columns(const QString& table)
    {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        QStringList out;
        if (!q.exec("PRAGMA table_info(" + table + ")"))
            return out;
        while (q.next())
            out << q.value("name").toString() + ":" + q.value("pk").toString();
        return out;
    }
    QStringList tables()
    {
        QStringList t = QSqlDatabase::database(name_, false).tables();
        t.sort();
        return t;
    }

private:
    // One fixed name means one RawDb at a time: a second addDatabase under the same name would
    // replace the first connection. Tests that need two therefore end the first one with a block.
    QString name_ = QStringLiteral("raw-test-connection");
};

class EstimateDatabaseTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file() const { return EstimateDatabaseFile(dir.path()); }
};

TEST_F(EstimateDatabaseTest, NewDatabaseHasTheTenTablesWithTheirKeysAndTheSampleList)
{
    QString error;
    ASSERT_EQ(CreateEstimateDatabase(dir.path(), &error), DatabaseCreation::Created) << error.toStdString();
    ASSERT_TRUE(QFile::exists(dir.filePath("estimate.db")));

    RawDb raw(file());
    EXPECT_EQ(raw.tables(), QStringList({"Type1", "Type12", "Type13", "Type2", "Type3", "Type4", "Type6", "Type7",
                                         "Type8", "Type9"}));
    EXPECT_EQ(raw.columns("Type1"), QStringList({"item:1", "quantityA:0", "quantityB:0", "quantityC:0"}));
    EXPECT_EQ(raw.columns("Type4"), QStringList({"item:1", "Cost:0", "DeliveryCost:0"}));
    EXPECT_EQ(raw.columns("Type6"),
              QStringList({"company:1", "item:2", "cost:0", "deliverycost:0", "Bundles:0", "Sections:0"}));
    EXPECT_EQ(raw.columns("Type7").size(), 11);
    EXPECT_EQ(raw.columns("Type8"), QStringList({"item:1", "cost:0", "deliverycost:0", "AreaPer:0"}));
    EXPECT_EQ(raw.columns("Type9"), QStringList({"item:1", "ItemType:0", "cost:0", "deliverycost:0"}));
    EXPECT_EQ(raw.columns("Type12"),
              QStringList({"item:1", "cost:0", "Colour:0", "Bloom:0", "SunShade:0", "Hgt:0", "info:0"}));
    EXPECT_EQ(raw.columns("Type13").mid(0, 2), QStringList({"company:1", "item:2"}));
    EXPECT_EQ(raw.columns("Type13").size(), 10);
    for (const PriceTable& t : PriceTables())
        EXPECT_GE(raw.count(t.name), 2) << t.name;
}

TEST_F(EstimateDatabaseTest, ExistingDataIsNeverOverwrittenAndMissingTablesComeEmpty)
{
    {
        RawDb raw(file());
        ASSERT_TRUE(raw.exec("CREATE TABLE Type1 (ITEM TEXT PRIMARY KEY, QUANTITYA REAL, QUANTITYB REAL, "
                             "QUANTITYC REAL, Remark TEXT)"));
        ASSERT_TRUE(raw.exec("INSERT INTO Type1 VALUES ('My Ivy', 1.5, 1.25, 1, 'kept')"));
    }
    EXPECT_EQ(CreateEstimateDatabase(dir.path()), DatabaseCreation::Existing);
    // The second call meets the nine empty tables made by the first. It must not take them for new
    // ones and fill in samples, so Type13 still counts 0 below.
    EXPECT_EQ(CreateEstimateDatabase(dir.path()), DatabaseCreation::Existing);

    RawDb raw(file());
    EXPECT_EQ(raw.count("Type1"), 1);  // no sample rows in a user's database
    EXPECT_EQ(raw.columns("Type1").last(), "Remark:0");
    EXPECT_EQ(raw.tables().size(), 10);
    EXPECT_EQ(raw.count("Type13"), 0);
}

TEST_F(EstimateDatabaseTest, LookupsBindTheirKeysAndReadColumnsWithoutRegardToCase)
{
    {
        RawDb raw(file());
        ASSERT_TRUE(raw.exec("CREATE TABLE Type1 (ITEM TEXT PRIMARY KEY, QUANTITYA REAL, QUANTITYB TEXT, "
                             "QUANTITYC REAL)"));
        // The doubled quotes store Ivy 'Gold', a key that would break a statement built by joining
        // texts. The text number and the NULL show how PriceRow turns each into text.
        ASSERT_TRUE(raw.exec("INSERT INTO Type1 VALUES ('Ivy ''Gold''', 1.5, '2.75', NULL)"));
        ASSERT_TRUE(raw.exec("CREATE TABLE Type6 (company TEXT NOT NULL, item TEXT NOT NULL, cost REAL, "
                             "deliverycost REAL, Bundles REAL, Sections REAL, PRIMARY KEY (company, item))"));
        ASSERT_TRUE(raw.exec("INSERT INTO Type6 VALUES ('Acme', 'Holland', 3.1, 0.35, 100, 10)"));
        ASSERT_TRUE(raw.exec("INSERT INTO Type6 VALUES ('Best', 'Holland', 4.2, 0.5, 90, 9)"));
    }
    EstimateDatabase db(dir.path());

    QSqlRecord rec;
    ASSERT_EQ(db.Find("Type1", "Ivy 'Gold'", {}, 1, &rec), EstimateDatabase::LookupResult::Found);
    PriceRow row(rec);
    EXPECT_EQ(row.text("item"), "Ivy 'Gold'");
    EXPECT_EQ(row.text("QuantityA"), "1.5");
    EXPECT_EQ(row.text("quantityb"), "2.75");
    EXPECT_EQ(row.text("QuantityC"), "");  // NULL
    EXPECT_EQ(row.text("NoSuchColumn"), "");

    // Key texts are values, never SQL.
    EXPECT_EQ(db.Find("Type1", "x' OR '1'='1", {}, 1, &rec), EstimateDatabase::LookupResult::NotFound);
    // NotFound instead of Failed shows that the table name is accepted in other letter case, while
    // the key has to match exactly.
    EXPECT_EQ(db.Find("TYPE1", "ivy 'gold'", {}, 1, &rec), EstimateDatabase::LookupResult::NotFound);

    // Two-key tables: company then item.
    ASSERT_EQ(db.Find("Type6", "Best", "Holland", 2, &rec), EstimateDatabase::LookupResult::Found);
    // Both companies have a Holland row; 4.2 and not 3.1 shows that the company takes part in the
    // match.
    EXPECT_EQ(PriceRow(rec).text("cost"), "4.2");
    EXPECT_EQ(db.Find("Type6", "Best", "Cobble", 2, &rec), EstimateDatabase::LookupResult::NotFound);
    EXPECT_EQ(db.Find("Type6", "Holland", {}, 0, &rec), EstimateDatabase::LookupResult::NotFound);

    // A table the program does not know is refused by name.
    EXPECT_EQ(db.Find("Type1; DROP TABLE Type1", "a", {}, 1, &rec), EstimateDatabase::LookupResult::Failed);
    EXPECT_TRUE(db.LastError().contains("Type1; DROP TABLE Type1"));
}

// A price table that lacks its key column is a table that cannot be read, not
// a table without the item.
TEST_F(EstimateDatabaseTest, ATableWithoutItsKeyColumnCannotBeRead)
{
    {
        RawDb raw(file());
        ASSERT_TRUE(raw.exec("CREATE TABLE Type1 (name TEXT PRIMARY KEY, QuantityA REAL)"));
        // The key equals the name of the missing column. SQLite can read a double-quoted name that
        // matches no column as a string, so "item" = 'item' would hold for every row and a lookup
        // could report Found with a wrong price.
        ASSERT_TRUE(raw.exec("INSERT INTO Type1 VALUES ('item', 1.5)"));
    }
    EstimateDatabase db(dir.path());
    QSqlRecord rec;
    EXPECT_EQ(db.Find("Type1", "item", {}, 1, &rec), EstimateDatabase::LookupResult::Failed);
    EXPECT_TRUE(db.LastError().contains("Type1")) << db.LastError().toStdString();
}

TEST_F(EstimateDatabaseTest, ReadOnlyDatabaseNeverChangesAnything)
{
    EstimateDatabase missing(dir.path(), EstimateDatabase::Mode::ReadOnly);
    QSqlRecord rec;
    EXPECT_EQ(missing.Find("Type1", "a", {}, 1, &rec), EstimateDatabase::LookupResult::Failed);
    EXPECT_TRUE(missing.LastError().contains("does not exist"));
    EXPECT_FALSE(QFile::exists(file()));

    {
        RawDb raw(file());
        ASSERT_TRUE(raw.exec("CREATE TABLE Other (x TEXT)"));
    }
    EstimateDatabase db(dir.path(), EstimateDatabase::Mode::ReadOnly);
    EXPECT_EQ(db.Find("Type4", "Slate", {}, 1, &rec), EstimateDatabase::LookupResult::Failed);
    EXPECT_TRUE(db.LastError().contains("\"Type4\"")) << db.LastError().toStdString();
    EXPECT_FALSE(db.WriteSamplePriceList());
    RawDb raw(file());
    EXPECT_EQ(raw.tables(), QStringList{"Other"});
}

TEST_F(EstimateDatabaseTest, DatabasesThatCannotBeOpenedSayWhy)
{
    EstimateDatabase noDir(dir.filePath("missing-folder"));
    EXPECT_FALSE(noDir.Open());
    EXPECT_TRUE(noDir.LastError().contains("missing-folder"));

    EstimateDatabase unset({});
    EXPECT_FALSE(unset.Open());
    EXPECT_FALSE(unset.LastError().isEmpty());

    QFile junk(file());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // These bytes are no SQLite header. SQLite reads the file at the first statement rather than
    // at open, so the failure shows up at a table and the message names Type1.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    QString error;
    EXPECT_EQ(CreateEstimateDatabase(dir.path(), &error), DatabaseCreation::Failed);
    EXPECT_TRUE(error.contains("Type1")) << error.toStdString();
    EXPECT_EQ(QFileInfo(file()).size(), 4096);  // a user's file is left as it was

    EXPECT_EQ(CreateEstimateDatabase(dir.filePath("missing-folder"), &error), DatabaseCreation::Failed);
    EXPECT_FALSE(QFile::exists(dir.filePath("missing-folder/estimate.db")));
}

} // namespace
