// The estimate editor without its window: current record, record commands,
// price rows and lookup lists, a missing database, damaged estimates.
#include "estimate/EstimateEditorState.h"

#include "EstimateTestSupport.h"
#include "ScriptedUi.h"
#include "TestHome.h"
#include "estimate/EDataTypes.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlQuery>

namespace {

// Exercises the editor's logic without a window, on a price database created anew for each test in
// a directory of its own. A test opens an EstimateEditorState from a label list, the estimate's
// bytes, a trace block and a name, then gives it commands and looks at the current record, the
// page name and the label. Commands hand their outcome back as a result with a flag and a message,
// so a caller decides what to show. Prices come from the database tables; when those cannot be
// read, the state reports it once and lets prices be typed by hand.
class EditorState : public ConstantsGuard {
protected:
    EditorState()
    {
        // The trailing slash matters: file names such as "estimate.db" are appended to this path
        // directly.
        dbDir = home.path() + "EstimateDB/";
        QDir().mkpath(dbDir);
        // A constructor cannot use ASSERT_EQ, which returns from the function on failure, so a
        // failed creation is recorded and the test body still runs.
        EXPECT_EQ(CreateEstimateDatabase(dbDir), DatabaseCreation::Created);
    }

    TestHome home;
    QString dbDir;
};

TEST_F(EditorState, AnEmptyEstimateHasNoCurrentRecord)
{
    EstimateEditorState s(dbDir);
    ASSERT_TRUE(s.Open(LabelList{}, QByteArray(), TraceBlock{}, "Smith").ok);
    EXPECT_EQ(s.CurrentIndex(), -1);
    EXPECT_EQ(s.Current(), nullptr);
    EXPECT_EQ(s.PageName(), QString("BLANK"));
    // The label counts from 1 while CurrentIndex counts from 0, with -1 for no record.
    EXPECT_EQ(s.RecordLabel(), QString("Record 0 OF 0"));
    // Every command on the current record does nothing.
    const EstimateCommandResult deleted = s.DeleteCurrent();
    EXPECT_FALSE(deleted.ok);
    EXPECT_EQ(deleted.message, QString("There is no record to delete."));
    s.Previous();
    s.Next();
    // The summary needs at least one record: the call returns false and the page stays BLANK.
    EXPECT_FALSE(s.ShowSummary());
    EXPECT_TRUE(s.RefreshRowIfChanged("Sample Boxwood (60 cm)", "").ok);
    EXPECT_EQ(s.CurrentIndex(), -1);
    EXPECT_EQ(s.PageName(), QString("BLANK"));
    // The summary's additional amounts read 0, and the title took its default.
    EXPECT_EQ(s.Document().Summary.SoilAdditional, 0);
    EXPECT_EQ(s.Document().ReportInfo.Title, QString("Smith Estimate"));
    s.RecalculateAll();
    EXPECT_EQ(s.CostText(), QString(" 0.00"));
}

TEST_F(EditorState, RecordCommandsMoveTheCurrentRecord)
{
    EstimateEditorState s(dbDir);
    s.Open(LabelList{}, QByteArray(), TraceBlock{}, "");
    // 1 is no category code. Nothing is added, so the next record still gets index 0.
    EXPECT_EQ(s.NewRecord(1), -1);
    // NewRecord returns the new index and makes that record current. Records stay in the order
    // they were added here, with no sorting.
    EXPECT_EQ(s.NewRecord(kSodCode), 0);
    EXPECT_EQ(s.NewRecord(kGeneralCode), 1);
    EXPECT_EQ(s.NewRecord(kPrecastCode), 2);
    EXPECT_EQ(s.PageName(), QString("13"));
    EXPECT_EQ(s.RecordLabel(), QString("Record 3 OF 3"));

    // Moving past either end stays put. The summary keeps the index, so "next" from it returns to
    // record 1 before the following one moves on. Deleting record 2 of 3 steps back to the one
    // before; deleting the first stays at index 0, where the next record moves up, which is why
    // page 13 shows then.
    const struct {
        const char* step;
        int index;
        const char* page;
        const char* label;
    } steps[] = {
        {"next", 2, "13", "Record 3 OF 3"},    {"previous", 1, "10", "Record 2 OF 3"},
        {"previous", 0, "9", "Record 1 OF 3"}, {"previous", 0, "9", "Record 1 OF 3"},
        {"summary", 0, "Summary", "Summary Record"}, {"next", 0, "9", "Record 1 OF 3"},
        {"next", 1, "10", "Record 2 OF 3"},    {"delete", 0, "9", "Record 1 OF 2"},
        {"delete", 0, "13", "Record 1 OF 1"},  {"delete", -1, "BLANK", "Record 0 OF 0"},
    };
    for (const auto& st : steps) {
        // The std::string makes the comparisons below compare text; two const char pointers would
        // compare addresses.
        const std::string step = st.step;
        if (step == "next")
            s.Next();
        else if (step == "previous")
            s.Previous();
        else if (step == "summary")
            EXPECT_TRUE(s.ShowSummary());
        else
            EXPECT_TRUE(s.DeleteCurrent().ok);
        EXPECT_EQ(s.CurrentIndex(), st.index) << st.step;
        EXPECT_EQ(s.PageName(), QString(st.page)) << st.step;
        EXPECT_EQ(s.RecordLabel(), QString(st.label)) << st.step;
    }
}

TEST_F(EditorState, DeletingOnTheSummaryResetsIt)
{
    EstimateEditorState s(dbDir);
    s.Open(LabelList{}, QByteArray(), TraceBlock{}, "");
    s.NewRecord(kGeneralCode);
    ASSERT_TRUE(s.ShowSummary());
    s.Document().Summary.SoilAdditional = 3;
    EXPECT_TRUE(s.DeleteCurrent().ok);
    EXPECT_EQ(s.Document().Summary.SoilAdditional, 0);
    // The summary is reset in place, and the general record behind it stays.
    EXPECT_EQ(s.Document().Count(), 1);
}

TEST_F(EditorState, OpeningReadsTheStoredRecordsPricesAgain)
{
    O_EstimateData stored;
    // AddRecord returns an index, and Record gives a reference to the base type, hence the cast to
    // reach the item.
    static_cast<O_EDataType9&>(stored.Record(stored.AddRecord(kSodCode))).Item = "Sample Shade Sod";
    static_cast<O_EDataType9&>(stored.Record(stored.AddRecord(kSodCode))).Item = "Not In The Table";
    EstimateEditorState s(dbDir);
    ASSERT_TRUE(s.Open(LabelList{}, stored.StreamBytes(), TraceBlock{}, "").ok);
    const EstimateCommandResult r = s.RefreshPrices();
    // An item missing from the table is no failure: the refresh is still ok and that record's cost
    // stays 0.
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.message.isEmpty());
    // (Loading orders the records; records of one category in any order.)
    for (int i = 0; i < 2; ++i) {
        const auto& sod = static_cast<O_EDataType9&>(s.Document().Record(i));
        EXPECT_EQ(sod.Cost, sod.Item == "Sample Shade Sod" ? R6(3.10L) : 0) << sod.Item.toStdString();
    }
    EXPECT_FALSE(s.PricesByHand(kSodCode));
}

TEST_F(EditorState, ThePriceRowIsReadOnlyWhenTheChoiceChanged)
{
    EstimateEditorState s(dbDir);
    s.Open(LabelList{}, QByteArray(), TraceBlock{}, "");
    s.NewRecord(kDualPaversCode);
    auto& paver = static_cast<O_EDataType6&>(*s.Current());
    EXPECT_TRUE(s.RefreshRowIfChanged("Sample Stoneworks", "Sample Holland Paver").ok);
    EXPECT_EQ(paver.Cost, R6(3.10L));
    EXPECT_EQ(paver.AreaPerBundle(), 100);
    // The same choice again: the row loaded stays, even when changed meanwhile.
    paver.Cost = 99;
    s.RefreshRowIfChanged("Sample Stoneworks", "Sample Holland Paver");
    EXPECT_EQ(paver.Cost, 99);
    // A different item reads its row again and replaces the 99 typed above with 3.60.
    s.RefreshRowIfChanged("Sample Stoneworks", "Sample Cobble Paver");
    EXPECT_EQ(paver.Cost, R6(3.60L));
    // A key not in the table leaves the values as they were.
    s.RefreshRowIfChanged("Sample Stoneworks", "No Such Paver");
    EXPECT_EQ(paver.Cost, R6(3.60L));
}

TEST_F(EditorState, LookupListsBindTheCompany)
{
    EstimateEditorState s(dbDir);
    s.Open(LabelList{}, QByteArray(), TraceBlock{}, "");
    QStringList list;
    // With true the call lists the companies, and the company text is empty; with false it lists
    // the items of the company given.
    ASSERT_TRUE(s.LookupList(kDualPaversCode, true, "", &list).ok);
    EXPECT_EQ(list.size(), 2);
    EXPECT_TRUE(list.contains("Sample Stoneworks"));
    ASSERT_TRUE(s.LookupList(kDualPaversCode, false, "Sample Stoneworks", &list).ok);
    // Compared as sets, so the test does not depend on the order the database returns.
    EXPECT_EQ(QSet<QString>(list.begin(), list.end()),
              QSet<QString>({"Sample Holland Paver", "Sample Cobble Paver"}));
    // A company text is a value, never part of the query.
    ASSERT_TRUE(s.LookupList(kDualPaversCode, false, "x' OR '1'='1", &list).ok);
    // Pasted into the query, this text would make its condition true for every row and the list
    // would not be empty.
    EXPECT_TRUE(list.isEmpty());
    ASSERT_TRUE(s.LookupList(kSodCode, false, "", &list).ok);
    EXPECT_EQ(list.size(), 3);
    // Categories without a table have no list.
    ASSERT_TRUE(s.LookupList(kGeneralCode, false, "", &list).ok);
    // The list still held the three sod items, so it has to be cleared even when there is no table
    // to read.
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(EditorState, AMissingDatabaseNamesItsTablesAndPricesAreTypedByHand)
{
    ScriptedUi ui;
    O_EstimateData stored;
    auto& sod = static_cast<O_EDataType9&>(stored.Record(stored.AddRecord(kSodCode)));
    sod.Item = "Sample Nursery Sod";
    // This directory is not created. Opening succeeds all the same, and the missing tables are
    // reported by RefreshPrices.
    EstimateEditorState s(home.path() + "NoDatabase/");
    ASSERT_TRUE(s.Open(LabelList{}, stored.StreamBytes(), TraceBlock{}, "").ok);
    const EstimateCommandResult r = s.RefreshPrices();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("Type1")) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains("Type13"));
    EXPECT_TRUE(s.PricesByHand(kSodCode));
    // A category without a price table does not count as priced by hand, even with no database.
    EXPECT_FALSE(s.PricesByHand(kGeneralCode));
    // The records keep their prices; the message is the only one.
    EXPECT_EQ(static_cast<O_EDataType9&>(s.Document().Record(0)).Cost, 0);
    s.NewRecord(kSodCode);
    // Already reported: no second message.
    const EstimateCommandResult row = s.RefreshRowIfChanged("Sample Nursery Sod", "");
    EXPECT_TRUE(row.message.isEmpty());
    QStringList list;
    EXPECT_TRUE(s.LookupList(kSodCode, false, "", &list).message.isEmpty());
    // Nothing was shown to the user; the state only returned its message.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EditorState, ATableThatCannotBeReadIsNamedOnce)
{
    {
        // A price table replaced by one without its columns.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "damage");
        db.setDatabaseName(dbDir + "estimate.db");
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("DROP TABLE Type9"));
        // The table still exists under its name, so the fault comes up only when its columns are
        // read.
        ASSERT_TRUE(q.exec("CREATE TABLE Type9 (other TEXT)"));
        db.close();
    }
    // Qt wants no open query or database object on a connection when it is removed; both ended
    // with the block above.
    QSqlDatabase::removeDatabase("damage");
    EstimateEditorState s(dbDir);
    s.Open(LabelList{}, QByteArray(), TraceBlock{}, "");
    s.NewRecord(kSodCode);
    QStringList list;
    const EstimateCommandResult first = s.LookupList(kSodCode, false, "", &list);
    EXPECT_FALSE(first.ok);
    EXPECT_TRUE(first.message.contains("Type9")) << first.message.toStdString();
    EXPECT_TRUE(s.PricesByHand(kSodCode));
    // The failure has been reported, so asking again returns an empty message.
    EXPECT_TRUE(s.LookupList(kSodCode, false, "", &list).message.isEmpty());
    // The other tables are still read.
    EXPECT_TRUE(s.LookupList(kSlabsCode, false, "", &list).ok);
    EXPECT_EQ(list.size(), 3);
}

TEST_F(EditorState, ADamagedEstimateIsRefused)
{
    O_EstimateData doc;
    doc.AddRecord(kSodCode);
    QByteArray bytes = doc.StreamBytes();
    // The stream now ends three bytes early, inside the data the document expects.
    bytes.chop(3);
    EstimateEditorState s(dbDir);
    const EstimateCommandResult r = s.Open(LabelList{}, bytes, TraceBlock{}, "");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith("The estimate of this project is damaged")) << r.message.toStdString();
    // Nothing that was read before the fault is kept.
    EXPECT_EQ(s.Document().Count(), 0);
}

TEST_F(EditorState, SavingWritesTheDocument)
{
    O_EstimateData doc;
    doc.AddRecord(kSodCode);
    doc.AddRecord(kGeneralCode);
    const QByteArray bytes = doc.StreamBytes();
    EstimateEditorState s(dbDir);
    ASSERT_TRUE(s.Open(LabelList{}, bytes, TraceBlock{}, "").ok);
    EXPECT_EQ(s.Document().Count(), 2);
    // Opening an estimate that has records makes the first one current.
    EXPECT_EQ(s.CurrentIndex(), 0);
    s.SetRates(10, 0, 0);
    MemoryStream out;
    s.Save(out);
    // A fresh document reads the bytes, so the checks see what was written and not what the state
    // holds in memory. The first argument of SetRates comes back as the markup.
    O_EstimateData back;
    MemoryStream in(out.bytes());
    ASSERT_TRUE(back.LoadFromStream(in));
    EXPECT_EQ(back.Count(), 2);
    EXPECT_EQ(back.MarkupPercent, 10);
}

} // namespace
