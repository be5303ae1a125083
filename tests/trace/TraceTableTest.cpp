/*
 * Checks the table of calculations between its two ends: the block of records it is opened from
 * and stored to, and the rows of text it shows. Open turns base units (centimetres, inches and
 * their squares) into display texts, and Store turns those texts back, so a stored value is the
 * shown one and not the measured one. The tests also follow the last label and the row count
 * through adding and deleting, up to the limit of 90 calculations. Row 0 is the header, so
 * calculation n is in row n and RowCount is one more than the last row.
 */
#include "trace/TraceTable.h"

#include "TraceTestSupport.h"
#include "support/TraceRecords.h"
#include "platform/Real6.h"
#include "platform/Stream.h"
#include "project/VEKFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cctype>

namespace {

// A block as a project file holds it: a metric and an imperial calculation,
// padding bytes and a stale record after the count.
TraceBlock twoCalculations()
{
    TraceBlock b;
    // Only the first two records count; the third, filled below, must pass through Open and Store
    // untouched.
    b.header.calcCount = 2;
    b.header.setLastLabelText("B");
    b.header.reserved = 0xDEADBEEF;
    // The last argument is the system, 0 for metric and 1 for imperial. 1052.63 cm is shown as
    // 10.53 (m), and 416.67 inches as 34.72 (feet).
    b.records[0] = measuredRecord("A", "Lawn", 1052.63L, 70644.04L, 0);
    b.records[1] = measuredRecord("B", "Path", 416.67L, 11068.79L, 1);
    TraceRecord::Bytes padded = b.records[1].bytes();
    // Non-zero bytes late in the 120-byte record show whether Store keeps what the table has no
    // column for.
    padded[105] = 0x11;
    padded[119] = 0x22;
    b.records[1] = TraceRecord(padded);
    b.records[2] = measuredRecord("Q", "left over", 1, 2, 0);
    return b;
}

std::vector<QString> rowTexts(const TraceTable& t, int row)
{
    std::vector<QString> texts;
    for (int c = 0; c < TraceTable::ColumnCount; ++c)
        texts.push_back(t.Cell(row, c));
    return texts;
}

// Labels run from A because the table starts empty. Each perimeter differs by 1, and all are
// metric.
TraceTable tableWith(int calculations)
{
    TraceTable t;
    for (int i = 0; i < calculations; ++i)
        t.AddCalculation(100 + i, 5000, 0);
    return t;
}

TEST(TraceTable, OpensOneRowPerCalculationInDisplayUnits)
{
    TraceTable t;
    t.Open(twoCalculations());
    EXPECT_EQ(t.RowCount(), 3);
    EXPECT_EQ(t.CalcCount(), 2);
    EXPECT_EQ(t.LastLabel(), "B");
    EXPECT_EQ(rowTexts(t, 1), (std::vector<QString>{"A", "Lawn", "     10.53", "(m)", "      7.06", "(m)", "Metric"}));
    EXPECT_EQ(rowTexts(t, 2),
              (std::vector<QString>{"B", "Path", "     34.72", "(feet)", "     76.87", "(feet)", "Imperial"}));
    // Two calculations end at row 2. A cell below the table reads as empty, and so does the header
    // row.
    EXPECT_EQ(t.Cell(3, 0), "");
    EXPECT_EQ(t.Cell(0, 0), "");
}

TEST(TraceTable, StoresTheShownNumbersBackInBaseUnitsAndCarriesTheRest)
{
    const TraceBlock in = twoCalculations();
    TraceTable t;
    t.Open(in);
    t.SetCell(1, TraceTable::ColDescription, "Front lawn");
    TraceBlock out;
    t.Store(out);

    EXPECT_EQ(out.header, in.header);
    EXPECT_EQ(out.records[0].calcDescription(), "Front lawn");
    EXPECT_EQ(out.records[0].calcLabel(), "A");
    EXPECT_EQ(out.records[0].calcSystem(), 0);
    // The shown text 10.53 gives 1053 cm, not the 1052.63 that was opened. The expected value
    // rounds the number as read and then the product, because both roundings can affect the stored
    // value.
    EXPECT_EQ(out.records[0].calcPerimeter(), real6::round(real6::round(10.53L) * 100));
    EXPECT_EQ(out.records[0].calcArea(), real6::round(real6::round(7.06L) * 10000));
    EXPECT_EQ(out.records[1].calcSystem(), 1);
    // Imperial goes back by 12 inches to the foot and 144 square inches to the square foot: 34.72
    // x 12 = 416.64.
    EXPECT_EQ(out.records[1].calcPerimeter(), real6::round(real6::round(34.72L) * 12));
    EXPECT_EQ(out.records[1].calcArea(), real6::round(real6::round(76.87L) * 144));
    EXPECT_EQ(out.records[1].bytes()[105], 0x11);
    EXPECT_EQ(out.records[1].bytes()[119], 0x22);
    for (int i = 2; i < TraceBlock::kMaxRecords; ++i)
        EXPECT_EQ(out.records[size_t(i)], in.records[size_t(i)]) << i;

    // Stored once, the values are what the table shows: storing again
    // changes nothing.
    TraceTable again;
    again.Open(out);
    TraceBlock out2;
    again.Store(out2);
    EXPECT_EQ(out2, out);
}

TEST(TraceTable, TypedCellsAreReadAsNumbersAndDescriptionsCut)
{
    TraceTable t = tableWith(2);
    t.SetCell(1, TraceTable::ColPerimeter, "12.5");
    // The unit text decides the factor on storing, so it is set together with the number: 12.5 (m)
    // becomes 1250.
    t.SetCell(1, TraceTable::ColPerimeterUnits, "(m)");
    // A text that is no number is stored as 0.
    t.SetCell(2, TraceTable::ColArea, "lots");
    t.SetCell(2, TraceTable::ColDescription, QString(130, 'x'));
    // The cut to 100 characters happens in SetCell, before anything is stored.
    EXPECT_EQ(t.Cell(2, TraceTable::ColDescription).size(), 100);
    TraceBlock out;
    t.Store(out);
    EXPECT_EQ(out.records[0].calcPerimeter(), 1250);
    EXPECT_EQ(out.records[1].calcArea(), 0);
    EXPECT_EQ(out.records[1].calcDescription(), QString(100, 'x'));
}

TEST(TraceTable, EmptyTableHasOneEmptyRow)
{
    TraceTable t;
    t.Open(TraceBlock{});
    // The header and one empty row; that row is not a calculation, so Store writes a count of 0.
    EXPECT_EQ(t.RowCount(), 2);
    EXPECT_EQ(rowTexts(t, 1), std::vector<QString>(7));
    TraceBlock out;
    t.Store(out);
    EXPECT_EQ(out.header.calcCount, 0);
}

TEST(TraceTable, CalculationsTakeTheNextLabelAndGrowTheTable)
{
    TraceTable t;
    t.Open(TraceBlock{});
    // The result is the row used. The first calculation fills the empty row, so RowCount stays at
    // 2; the second adds a row.
    EXPECT_EQ(t.AddCalculation(1000, 70644.04L, 0), 1);
    EXPECT_EQ(t.RowCount(), 2);
    EXPECT_EQ(rowTexts(t, 1), (std::vector<QString>{"A", "", "     10.00", "(m)", "      7.06", "(m)", "Metric"}));
    // A line has no area.
    EXPECT_EQ(t.AddCalculation(6, std::nullopt, 1), 2);
    EXPECT_EQ(t.RowCount(), 3);
    // 6 inches is less than a foot and stays in inches. A missing area leaves both of its cells
    // empty and is stored as 0.
    EXPECT_EQ(rowTexts(t, 2), (std::vector<QString>{"B", "", "      6.00", "(inches)", "", "", "Imperial"}));
    TraceBlock out;
    t.Store(out);
    EXPECT_EQ(out.header.calcCount, 2);
    EXPECT_EQ(out.header.lastLabelText(), "B");
    EXPECT_EQ(out.records[1].calcArea(), 0);
    EXPECT_EQ(out.records[1].calcPerimeter(), 6);
}

TEST(TraceTable, TwentySeventhIsAAAndFiftyThirdIsBA)
{
    TraceTable t = tableWith(53);
    EXPECT_EQ(t.Cell(26, TraceTable::ColLabel), "Z");
    EXPECT_EQ(t.Cell(27, TraceTable::ColLabel), "AA");
    EXPECT_EQ(t.Cell(53, TraceTable::ColLabel), "BA");
    // The top row follows the additions: with 53 calculations it is two above the latest.
    EXPECT_EQ(t.TopRow(), 51);
}

TEST(TraceTable, NinetyFirstCalculationIsRefused)
{
    TraceTable t = tableWith(90);
    EXPECT_TRUE(t.IsFull());
    // Row 0 is the header, so 0 can report a refusal. Count, rows and last label stay as they
    // were.
    EXPECT_EQ(t.AddCalculation(1, 1, 0), 0);
    EXPECT_EQ(t.CalcCount(), 90);
    EXPECT_EQ(t.RowCount(), 91);
    // A to Z take 26, AA to BZ another 52, so CA is the 79th label and CL the 90th.
    EXPECT_EQ(t.LastLabel(), "CL");
    TraceBlock out;
    t.Store(out);
    MemoryStream s;
    out.write(s);
    // A 12-byte header and 90 records of 120 bytes.
    EXPECT_EQ(s.size(), 12 + 90 * 120);
}

// lastLabelAfter is the state right after the deletion; nextLabel is what the following new
// calculation receives.
struct DeleteCase {
    const char* what;
    int calculations;
    int deleteRow;
    bool deleted;
    const char* lastLabelAfter;
    const char* nextLabel;
    int rowsAfter;
};

class DeleteCalculation : public ::testing::TestWithParam<DeleteCase> {};

// Deleting the latest row frees its label for reuse. Deleting B out of A B C keeps C as the last
// label, so the next is D and no label appears twice. With only A, stepping back stays at A, so
// the next is B although the table is empty.
TEST_P(DeleteCalculation, StepsTheLabelBackOnlyForTheLatest)
{
    const DeleteCase& c = GetParam();
    TraceTable t = tableWith(c.calculations);
    // Read before the deletion, since that row moves up into deleteRow afterwards.
    const QString labelBelow = t.Cell(c.deleteRow + 1, TraceTable::ColLabel);
    EXPECT_EQ(t.DeleteCalculation(c.deleteRow), c.deleted);
    EXPECT_EQ(t.CalcCount(), c.deleted ? c.calculations - 1 : c.calculations);
    EXPECT_EQ(t.LastLabel(), c.lastLabelAfter);
    EXPECT_EQ(t.RowCount(), c.rowsAfter);
    if (c.deleted && c.deleteRow < c.calculations) {
        EXPECT_EQ(t.Cell(c.deleteRow, TraceTable::ColLabel), labelBelow);  // later rows moved up
    }
    const int row = t.AddCalculation(1, 1, 0);
    EXPECT_EQ(t.Cell(row, TraceTable::ColLabel), c.nextLabel);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteCalculation,
    ::testing::Values(DeleteCase{"latest C", 3, 3, true, "B", "C", 3},
                      DeleteCase{"B out of A B C", 3, 2, true, "C", "D", 3},
                      DeleteCase{"the only one", 1, 1, true, "A", "B", 2},
                      DeleteCase{"latest AA", 27, 27, true, "Z", "AA", 27},
                      DeleteCase{"latest BA", 53, 53, true, "AZ", "BA", 53},
                      DeleteCase{"the empty row", 0, 1, false, "", "A", 2},
                      DeleteCase{"the header row", 2, 0, false, "B", "C", 3},
                      DeleteCase{"below the table", 2, 9, false, "B", "C", 3}),
    [](const auto& info) {
        // Test names may not contain spaces: "latest C" becomes "latest_C". The cast is needed
        // because isalnum is undefined for negative char values.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(TraceTable, DeletingTheOnlyCalculationLeavesOneEmptyRow)
{
    TraceTable t = tableWith(1);
    ASSERT_TRUE(t.DeleteCalculation(1));
    EXPECT_EQ(t.RowCount(), 2);
    EXPECT_EQ(rowTexts(t, 1), std::vector<QString>(7));
    // Nothing is left to delete: the count stays at 0.
    EXPECT_FALSE(t.DeleteCalculation(1));
    EXPECT_EQ(t.CalcCount(), 0);
}

TEST(TraceTable, RecordsRoundTripThroughTheProjectFileInBothSystems)
{
    QTemporaryDir dir;
    TraceTable t;
    t.Open(TraceBlock{});
    t.AddCalculation(1052.63L, 70644.04L, 0);
    t.AddCalculation(416.67L, 11068.79L, 1);
    t.AddCalculation(50, std::nullopt, 0);
    t.AddCalculation(8, 100, 1);
    t.SetCell(2, TraceTable::ColDescription, "Gravel path");

    OL_VEKFile project;
    t.Store(project.Trace());
    ASSERT_TRUE(project.SaveAs(dir.filePath("job.vek")));

    // A second object, so the records compared below can only come from the file.
    OL_VEKFile loaded;
    loaded.SetFileName(dir.filePath("job.vek"));
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.Trace().header, project.Trace().header);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(loaded.Trace().records[size_t(i)], project.Trace().records[size_t(i)]) << i;

    TraceTable shown;
    shown.Open(loaded.Trace());
    ASSERT_EQ(shown.RowCount(), t.RowCount());
    // A line's empty area comes back as 0.
    t.SetCell(3, TraceTable::ColArea, "      0.00");
    // This changes the expected rows only; the file was written earlier. A zero metric area is
    // shown in the small unit.
    t.SetCell(3, TraceTable::ColAreaUnits, "(cm)");
    for (int r = 1; r < t.RowCount(); ++r)
        EXPECT_EQ(rowTexts(shown, r), rowTexts(t, r)) << r;
    EXPECT_EQ(shown.Cell(2, TraceTable::ColPerimeterUnits), "(feet)");
    EXPECT_EQ(shown.Cell(4, TraceTable::ColPerimeter), "      8.00");
    EXPECT_EQ(shown.Cell(4, TraceTable::ColPerimeterUnits), "(inches)");
    EXPECT_EQ(shown.LastLabel(), "D");
}

} // namespace
