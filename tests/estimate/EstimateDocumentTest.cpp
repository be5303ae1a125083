/*
 * Checks how an estimate document is saved to and loaded from a byte stream, sorted, totalled and
 * priced from the database. A stream holds the report information with optional notes, three
 * percentages, 24 more bytes and then the records, each opening with its category code. Loading
 * sorts the records, while saving keeps their order. RefreshFromDatabase fills prices by each
 * record's lookup key and hands failures back to the caller. Records are reached by index and cast
 * to the type that belongs to their category code.
 */
#include "estimate/EstimateDocument.h"

#include "EstimateTestSupport.h"
#include "ScriptedUi.h"
#include "estimate/EDataTypes.h"
#include "estimate/EstimateDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

using EstimateDocument = ConstantsGuard;

QByteArray Saved(O_EstimateData& doc)
{
    MemoryStream s;
    doc.SaveToStream(s);
    return s.bytes();
}

O_EDataType1& GroundCover(O_EstimateData& doc, const QString& item, int quantity)
{
    auto& r = static_cast<O_EDataType1&>(doc.Record(doc.AddRecord(kGroundCoversCode)));
    r.Item = item;
    r.Quantity = quantity;
    return r;
}

TEST_F(EstimateDocument, EmptyStreamIsANewEstimateAndSavesAs469Bytes)
{
    O_EstimateData doc;
    MemoryStream empty;
    QString error;
    ASSERT_TRUE(doc.LoadFromStream(empty, &error));
    EXPECT_EQ(doc.Count(), 0);
    EXPECT_EQ(doc.MarkupPercent, 20);
    EXPECT_EQ(doc.GstPercent, 7);
    EXPECT_EQ(doc.SalesTaxPercent, 8);
    EXPECT_TRUE(doc.ReportInfo.Title.isEmpty());
    EXPECT_FALSE(doc.ReportInfo.HasNotes);

    const QByteArray b = Saved(doc);
    // The notes flag at 426 is followed by three six-byte percentages at 427, 433 and 439 and 24
    // zero bytes from 445, which ends at 469. With no notes, neither a length nor a text is
    // stored.
    ASSERT_EQ(b.size(), 469);
    EXPECT_EQ(b[426], 0);  // no notes
    EXPECT_EQ(Real6At(b, 427), 20);
    EXPECT_EQ(Real6At(b, 433), 7);
    EXPECT_EQ(Real6At(b, 439), 8);
    EXPECT_EQ(b.mid(445), QByteArray(24, 0));

    // Reading that back gives the same document again.
    O_EstimateData back;
    MemoryStream in(b);
    ASSERT_TRUE(back.LoadFromStream(in));
    EXPECT_EQ(Saved(back), b);
}

TEST_F(EstimateDocument, NotesAreStoredWithCrLfAfterEveryLine)
{
    O_EstimateData doc;
    doc.ReportInfo.TakeReportInfo({"T", "", "", "", "", {"a", "b"}});
    const QByteArray b = Saved(doc);
    // Notes add a 4-byte length and the text. Each one-letter line takes 3 bytes with its CR LF,
    // so two lines make 6 and the percentages move from 427 to 437.
    ASSERT_EQ(b.size(), 469 + 4 + 6);
    EXPECT_EQ(b[426], 1);
    EXPECT_EQ(I32At(b, 427), 6);
    EXPECT_EQ(b.mid(431, 6), QByteArray("a\r\nb\r\n"));

    O_EstimateData back;
    MemoryStream in(b);
    ASSERT_TRUE(back.LoadFromStream(in));
    EXPECT_TRUE(back.ReportInfo.HasNotes);
    EXPECT_EQ(back.ReportInfo.Notes, QStringList({"a", "b"}));

    // A lone CR or LF ends a line too; a last line without an end counts.
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}}, {"a\rb\nc", {"a", "b", "c"}}, {"\r\n", {""}},
        {"a\r\n\r\nb", {"a", "", "b"}}, {"", {}},
    };
    // CR LF counts as one line end, so a text of just that pair is one empty line, not two; an end
    // after the last line opens no further line.
    for (const auto& c : cases)
        EXPECT_EQ(O_ReportInformation::SplitNotes(c.text), c.lines) << c.text.toStdString();
}

TEST_F(EstimateDocument, OneEmptyMemoLineClearsTheNotes)
{
    O_EstimateData doc;
    doc.ReportInfo.TakeReportInfo({"T", "", "", "", "", {"old notes"}});
    ASSERT_TRUE(doc.ReportInfo.HasNotes);
    // A single empty line is taken as no notes. The flag has to go back to 0 along with the text,
    // or the stream would carry a length and grow past 469 bytes.
    doc.ReportInfo.TakeReportInfo({"T", "", "", "", "", {""}});
    EXPECT_FALSE(doc.ReportInfo.HasNotes);
    EXPECT_TRUE(doc.ReportInfo.Notes.isEmpty());
    const QByteArray b = Saved(doc);
    EXPECT_EQ(b.size(), 469);
    EXPECT_EQ(b[426], 0);

    // Two lines, even empty ones, are notes.
    doc.ReportInfo.TakeReportInfo({"T", "", "", "", "", {"", ""}});
    EXPECT_TRUE(doc.ReportInfo.HasNotes);
}

TEST_F(EstimateDocument, RecordsComeBackSortedByListPosition)
{
    O_EstimateData doc;
    GroundCover(doc, "first cover", 1);
    auto& paver = static_cast<O_EDataType6&>(doc.Record(doc.AddRecord(kDualPaversCode)));
    paver.Company = "Acme";
    paver.Item = "Holland";
    GroundCover(doc, "second cover", 2);
    const QByteArray b = Saved(doc);
    // Saving does not sort: the first record is still the ground cover that was added first. The
    // load below brings the paver to the front.
    EXPECT_EQ(uint8_t(b[469]), kGroundCoversCode);

    O_EstimateData back;
    MemoryStream in(b);
    ASSERT_TRUE(back.LoadFromStream(in));
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.CategoryCodeAt(0), kDualPaversCode);
    // The quicksort's own order among one category's records.
    EXPECT_EQ(static_cast<O_EDataType1&>(back.Record(1)).Item, "second cover");
    // Both covers share a list position, and the sort used on load swaps them. A stable sort would
    // keep the first before the second and fail here.
    EXPECT_EQ(static_cast<O_EDataType1&>(back.Record(2)).Item, "first cover");
    // Saved again, the records keep that order and every stored byte.
    const QByteArray again = Saved(back);
    EXPECT_EQ(again.size(), b.size());
    EXPECT_EQ(uint8_t(again[469]), kDualPaversCode);

    // Sorting a list of one or no records does nothing.
    O_EstimateData one;
    one.Sort();
    GroundCover(one, "only", 1);
    one.Sort();
    EXPECT_EQ(one.Count(), 1);
}

TEST_F(EstimateDocument, SortPutsEveryCategoryInItsPlace)
{
    O_EstimateData doc;
    const int codes[] = {2, 14, 5, 12, 7, 3, 11, 6, 8, 13, 4, 9, 10, 2, 12, 7};
    for (int round = 0; round < 40; ++round)
        for (int c : codes)
            doc.AddRecord(c);
    doc.Sort();
    for (int i = 1; i < doc.Count(); ++i)
        ASSERT_LE(doc.Record(i - 1).ListPosition, doc.Record(i).ListPosition) << i;
}

TEST_F(EstimateDocument, CodesAndTableNames)
{
    EXPECT_EQ(O_EstimateData::TableNameOf(0), "Summary");
    EXPECT_EQ(O_EstimateData::TableNameOf(2), "Type1");
    EXPECT_EQ(O_EstimateData::TableNameOf(8), "Type7");
    EXPECT_EQ(O_EstimateData::TableNameOf(14), "Type13");
    for (int code : {1, 6, 11, 12, 15, 200})
        EXPECT_TRUE(O_EstimateData::TableNameOf(code).isEmpty()) << code;
    for (int code : {0, 1, 15, 255})
        EXPECT_EQ(O_EstimateData::CreateRecord(code), nullptr) << code;

    O_EstimateData doc;
    EXPECT_EQ(doc.AddRecord(1), -1);
    EXPECT_EQ(doc.AddRecord(kSodCode), 0);
    EXPECT_EQ(doc.CategoryCodeAt(0), kSodCode);
    EXPECT_FALSE(doc.DeleteRecord(1));
    EXPECT_TRUE(doc.DeleteRecord(0));
    EXPECT_EQ(doc.Count(), 0);

    // Lookup keys: item; company then item; nothing for the unpriced ones.
    auto precast = O_EstimateData::CreateRecord(kPrecastCode);
    static_cast<O_EDataType13&>(*precast).Company = "Acme";
    static_cast<O_EDataType13&>(*precast).Item = "Wall";
    // The key is taken from the fields as they are at this call, so Company and Item have to be
    // set before it. The count tells a lookup how many of the two keys to use.
    O_EstimateData::SetRecordKey(*precast);
    EXPECT_EQ(precast->LookupKey1, "Acme");
    EXPECT_EQ(precast->LookupKey2, "Wall");
    EXPECT_EQ(precast->LookupKeyCount, 2);
    for (int code : {kStockCode, kGeneralCode, kSitePreparationCode}) {
        auto r = O_EstimateData::CreateRecord(code);
        O_EstimateData::SetRecordKey(*r);
        EXPECT_EQ(r->LookupKeyCount, 0) << code;
    }
}

TEST_F(EstimateDocument, MarkupAndGstOnTheUsersTotals)
{
    O_EstimateData doc;
    doc.MarkupPercent = 20;
    doc.GstPercent = 7;
    auto& prep = static_cast<O_EDataType11&>(doc.Record(doc.AddRecord(kSitePreparationCode)));
    // 2 times 40 gives the computed total of 80, and FollowComputed makes the user's total follow
    // it.
    prep.Equipment[0] = {"Loader", 2, 40};
    prep.FollowComputed = true;
    auto& general = static_cast<O_EDataType10&>(doc.Record(doc.AddRecord(kGeneralCode)));
    general.ActualTotal = 20;  // the user's own figure; the computed total is 0
    doc.RecalculateAll();
    EXPECT_EQ(doc.CostUser, 100);
    EXPECT_EQ(doc.CostEstimate, 80);
    EXPECT_EQ(doc.Summary.ComputedTotal, 0);
    // The markup goes on the user's totals and GST on the marked-up sum: 80 + 20 = 100, times 1.20
    // is 120, times 1.07 is 128.40. From the computed totals it would be 102.72.
    EXPECT_EQ(doc.GrandTotal, R6(128.40L));
}

TEST_F(EstimateDocument, DefaultTitleIsFixedAtTheFirstShowing)
{
    O_ReportInformation info;
    // The first call fills the title from the heading and sets the mark that is stored at byte
    // 101. After that a changed project title no longer reaches the report, even once the document
    // was saved and loaded.
    info.HandInProjectTitle(ReportHeading("P", "T"));
    EXPECT_EQ(info.Title, "P / T Estimate");
    EXPECT_TRUE(info.TitleEdited);

    O_EstimateData doc;
    doc.ReportInfo = info;
    MemoryStream s;
    doc.SaveToStream(s);
    EXPECT_EQ(s.bytes()[101], 1);
    O_EstimateData later;
    ASSERT_TRUE(later.LoadFromStream(s));
    later.ReportInfo.HandInProjectTitle(ReportHeading("P", "New title"));
    EXPECT_EQ(later.ReportInfo.Title, "P / T Estimate");

    const struct {
        QString project, title, heading, defaultTitle;
    } cases[] = {
        {"", "", "", "Estimate"},
        {"P", "", "P", "P Estimate"},
        {"", "T", "T", "T Estimate"},
        {"P", "T", "P / T", "P / T Estimate"},
    };
    for (const auto& c : cases) {
        O_ReportInformation fresh;
        fresh.HandInProjectTitle(ReportHeading(c.project, c.title));
        EXPECT_EQ(ReportHeading(c.project, c.title), c.heading);
        EXPECT_EQ(fresh.Title, c.defaultTitle);
    }
}

class EstimateRefresh : public ConstantsGuard {
protected:
    void SetUp() override
    {
        {
            EstimateDatabase db(dir.path());
            ASSERT_TRUE(db.Open()) << db.LastError().toStdString();
            QSqlQuery q(db.Connection());
            ASSERT_TRUE(q.exec("INSERT INTO Type1 VALUES ('Periwinkle', 2, 1.5, 1)"));
            ASSERT_TRUE(q.exec("INSERT INTO Type1 VALUES ('Ivy', 3, '2.5', 'n/a')"));
            ASSERT_TRUE(q.exec("INSERT INTO Type6 VALUES ('Acme', 'Holland', 3, 0.5, 100, 10)"));
            ASSERT_TRUE(q.exec("INSERT INTO Type6 VALUES ('Best', 'Holland', 4, 0.75, 90, 9)"));
        }
    }
    QTemporaryDir dir;
    ScriptedUi ui;
};

TEST_F(EstimateRefresh, FoundRowsMissingRowsAndTwoKeyTables)
{
    O_EstimateData doc(dir.path());
    GroundCover(doc, "Ivy", 10);
    GroundCover(doc, "Deleted plant", 10);
    // The reference is read again after another record was added and the prices were refreshed, so
    // records have to stay at their address and be updated in place.
    auto& paver = static_cast<O_EDataType6&>(doc.Record(doc.AddRecord(kDualPaversCode)));
    paver.Company = "Best";
    paver.Item = "Holland";
    doc.AddRecord(kGeneralCode);

    EstimateDatabase db(dir.path());
    ASSERT_TRUE(doc.RefreshFromDatabase(db));
    const auto& ivy = static_cast<const O_EDataType1&>(doc.Record(0));
    EXPECT_EQ(ivy.PriceA, 3);
    EXPECT_EQ(ivy.PriceB, R6(2.5L));  // a number stored as text reads the same
    EXPECT_EQ(ivy.PriceC, 0);         // text that is no number counts as 0
    EXPECT_EQ(ivy.LoadedKey1, "Ivy");
    const auto& gone = static_cast<const O_EDataType1&>(doc.Record(1));
    EXPECT_EQ(gone.PriceA, 0);  // not another item's prices
    // LoadedKey1 stays empty when no row was found, which tells a record that was never priced
    // apart from one whose prices come from its row.
    EXPECT_TRUE(gone.LoadedKey1.isEmpty());
    EXPECT_EQ(paver.Cost, 4);
    EXPECT_EQ(paver.DbCompany, "Best");
    EXPECT_TRUE(ui.messages.empty());

    // A row deleted later leaves the prices the record already has.
    {
        QSqlQuery q(db.Connection());
        ASSERT_TRUE(q.exec("DELETE FROM Type1 WHERE item = 'Ivy'"));
    }
    ASSERT_TRUE(doc.RefreshFromDatabase(db));
    EXPECT_EQ(ivy.PriceA, 3);
}

TEST_F(EstimateRefresh, TableThatCannotBeReadIsNamedOnceAndTheOthersAreRead)
{
    {
        EstimateDatabase db(dir.path());
        ASSERT_TRUE(db.Open());
        QSqlQuery q(db.Connection());
        ASSERT_TRUE(q.exec("DROP TABLE Type4"));
    }
    O_EstimateData doc(dir.path());
    for (int i = 0; i < 3; ++i)
        static_cast<O_EDataType4&>(doc.Record(doc.AddRecord(kFlagstonesCode))).Item = "Slate";
    GroundCover(doc, "Periwinkle", 5);

    EstimateDatabase readOnly(dir.path(), EstimateDatabase::Mode::ReadOnly);
    // One unreadable table makes the whole result false, though the other tables are still read.
    // Its name appears once for the three flagstone records, and Periwinkle still gets its price
    // of 2.
    const EstimateResult prices = doc.RefreshFromDatabase(readOnly);
    EXPECT_FALSE(prices);
    EXPECT_EQ(prices.message.count("\"Type4\""), 1) << prices.message.toStdString();
    EXPECT_TRUE(ui.messages.empty());  // the document only reports; its owner speaks
    EXPECT_EQ(static_cast<O_EDataType1&>(doc.Record(3)).PriceA, 2);
}

// Damaged streams: the document is left as it was and the reason is given.
TEST_F(EstimateDocument, DamagedStreamsAreRejectedAndNothingChanges)
{
    O_EstimateData source;
    source.ReportInfo.TakeReportInfo({"Kept", "", "", "", "", {"n"}});
    GroundCover(source, "Periwinkle", 3);
    const QByteArray good = Saved(source);
    const int notesEnd = 427 + 4 + 3;
    // The one note n takes 3 bytes with CR LF, so the notes end at 427 + 4 + 3 = 434. 18 bytes of
    // percentages and 24 more put the category code of the first record at 476.
    const int firstRecord = notesEnd + 18 + 24;

    const auto withByte = [&](int at, char v) {
        QByteArray b = good;
        b[at] = v;
        return b;
    };
    // Writes the number lowest byte first, as the stream stores it. The cast to unsigned makes -1
    // into four bytes of 255 without shifting a negative value.
    const auto withI32 = [&](int at, int32_t v) {
        QByteArray b = good;
        for (int i = 0; i < 4; ++i)
            b[at + i] = char(uint32_t(v) >> (8 * i));
        return b;
    };
    const struct {
        const char* what;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"code 0", withByte(firstRecord, 0), "category code 0"},
        {"code 1", withByte(firstRecord, 1), "category code 1"},
        {"code 15", withByte(firstRecord, 15), "category code 15"},
        {"code 255", withByte(firstRecord, char(255)), "category code 255"},
        {"notes past the end", withI32(427, good.size()), "notes"},
        {"negative notes length", withI32(427, -1), "notes"},
        {"record cut short", good.left(good.size() - 1), "cut short"},
        {"summary cut short", good.left(firstRecord - 5), "cut short"},
        {"block cut short", QByteArray(123, 'e'), ""},
        {"stray byte after a record", good + QByteArray(1, char(kGroundCoversCode)), "cut short"},
    };
    for (const auto& c : cases) {
        O_EstimateData doc;
        // The document starts from a good load, so that a bad one has something to spoil: a load
        // that changed fields before finding the damage would no longer save as the same bytes.
        MemoryStream ok(good);
        ASSERT_TRUE(doc.LoadFromStream(ok));
        MemoryStream bad(c.bytes);
        QString error;
        EXPECT_FALSE(doc.LoadFromStream(bad, &error)) << c.what;
        EXPECT_TRUE(error.contains(c.reason)) << c.what << ": " << error.toStdString();
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_EQ(Saved(doc), good) << c.what;
        EXPECT_TRUE(O_EstimateData::DamagedMessage(error).contains(error));
    }
}

TEST_F(EstimateDocument, SavingReplacesTheWholeStream)
{
    O_EstimateData doc;
    MemoryStream s(QByteArray(5000, 'x'));
    // Position 17 and the 5000 old bytes must both be without effect. Bytes left over after 469
    // would be read as records on the next load, and x is no category code.
    s.seek(17);
    doc.SaveToStream(s);
    EXPECT_EQ(s.size(), 469);
    EXPECT_EQ(s.bytes(), doc.StreamBytes());
}

} // namespace
