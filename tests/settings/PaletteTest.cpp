// The palette's cells and its two settings files, including damaged ones.
#include "settings/Palette.h"

#include "TestFiles.h"
#include "TestHome.h"

#include <QDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace {

// Little-endian 32-bit entries, as the palette file stores them.
QByteArray entries(const std::vector<uint32_t>& colours)
{
    QByteArray b;
    for (uint32_t c : colours) {
        // The shifts 0, 8, 16 and 24 put the lowest byte first, so 0x123456 becomes the bytes 56
        // 34 12 00 whatever the byte order of the machine that runs the test.
        for (int shift = 0; shift < 32; shift += 8)
            b += char((c >> shift) & 0xFF);
    }
    return b;
}

// Entry n is base + n * 0x010101, so neighbouring entries differ in each of their three low bytes
// and a shifted or skipped cell shows up in a comparison. With base 0x102030 the hundredth entry
// is 0x102030 + 0x636363 = 0x738393: no byte carries into the next and the top byte stays zero.
std::vector<uint32_t> numbered(int count, uint32_t base)
{
    std::vector<uint32_t> v;
    for (int n = 0; n < count; ++n)
        v.push_back(base + uint32_t(n) * 0x010101);
    return v;
}

// Reads the cells through the public accessor into one vector, so that a single comparison covers
// the whole palette.
std::vector<Colour> cellsOf(const Palette& p)
{
    std::vector<Colour> v;
    for (int n = 0; n < Palette::CellCount; ++n)
        v.push_back(p.Cell(n));
    return v;
}

// The expected cells: the given leading colours, silver after them, and
// black and white in cells 0 and 1 whatever was given there.
std::vector<Colour> expectedCells(std::vector<Colour> leading)
{
    // The resize must come first: it gives the vector its full length, so that elements 0 and 1
    // exist even when the leading list is empty.
    leading.resize(Palette::CellCount, Palette::Silver);
    leading[0] = colour::Black;
    leading[1] = colour::White;
    return leading;
}

// One row of the load table. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores and must be unique in the table.
struct LoadCase {
    const char* name;
    std::optional<QByteArray> file;  // none: no file at all
    std::vector<Colour> leading;     // the expected cells before the silver ones
};

// Must stay above loadCases, which copies it: namespace-level objects in one source file are
// initialised in the order they are defined, and a table placed earlier would copy a vector that
// is not built yet.
const std::vector<Colour> hundred = [] {
    std::vector<Colour> v;
    for (uint32_t c : numbered(Palette::CellCount, 0x102030))
        v.push_back(c & 0x00FFFFFF);
    return v;
}();

// The zeros at the start of the expected lists are placeholders, since expectedCells() overwrites
// cells 0 and 1. PartialLastEntryIgnored has 3 * 4 + 3 = 15 bytes, of which three whole entries
// count and the last three bytes are dropped. In HighBytesMasked 0xFF112233 must load as 0x112233.
// CellsZeroAndOneForced stores white and black the wrong way round and still expects black, then
// white.
const LoadCase loadCases[] = {
    {"Missing", std::nullopt, {}},
    {"Empty", QByteArray(), {}},
    {"Short", entries({0x123456, 0x654321, 0x0000FF, 0x00FF00, 0xFF0000}),
     {0, 0, 0x0000FF, 0x00FF00, 0xFF0000}},
    {"PartialLastEntryIgnored", entries({0x111111, 0x222222, 0x333333}) + QByteArray("\x44\x44\x44", 3),
     {0, 0, 0x333333}},
    {"OnlyAPartialEntry", QByteArray("\x01\x02", 2), {}},
    {"Exact", entries(numbered(Palette::CellCount, 0x102030)), hundred},
    {"TooLongTailIgnored", entries(numbered(Palette::CellCount, 0x102030)) + entries({0xABCDEF, 0x123456}),
     hundred},
    {"FarTooLong", entries(numbered(Palette::CellCount, 0x102030)) + QByteArray(2 * 1024 * 1024, '\xFF'), hundred},
    {"HighBytesMasked", entries({0, 0, 0xFF112233, 0x80ABCDEF, 0x01000001}), {0, 0, 0x112233, 0xABCDEF, 0x000001}},
    {"CellsZeroAndOneForced", entries({0xFFFFFF, 0x000000, 0x0A0B0C}), {0, 0, 0x0A0B0C}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LoadCase. A failing case is then shown by its name instead of a dump of the object's bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class PaletteLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(PaletteLoad, CellsSelectionAndSavedBytes)
{
    const LoadCase& c = GetParam();
    TestHome home;
    // A row without a value leaves the file out, while the row with an empty array still goes
    // through the write. The two cases reach Load() by different ways and must give the same
    // silver palette.
    if (c.file) {
        ASSERT_TRUE(writeFile(PaletteFilePath(home.path()), *c.file));
    }

    Palette p;
    p.ClickCell(9);  // loading must bring the selection back to cell 0
    p.Load(home.path());
    const std::vector<Colour> want = expectedCells(c.leading);
    EXPECT_EQ(cellsOf(p), want);
    EXPECT_EQ(p.SelectedCell(), 0);
    EXPECT_EQ(p.CurrentColour(), colour::Black);

    // Saving writes exactly the 100 cells as loaded, whatever the file held.
    ASSERT_TRUE(p.Save(home.path()));
    // The expected bytes are built from the expected cells and not from the input, so a short,
    // overlong or masked file must come out as 100 clean entries of four bytes, 400 bytes in all.
    EXPECT_EQ(readFile(PaletteFilePath(home.path())), entries(std::vector<uint32_t>(want.begin(), want.end())));
}

// The lambda turns the row's name into the test's suffix, as in
// Files/PaletteLoad.CellsSelectionAndSavedBytes/Short, so one row can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Files, PaletteLoad, ::testing::ValuesIn(loadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PaletteFile, DirectoryInPlaceOfTheFileLoadsSilver)
{
    TestHome home;
    ASSERT_TRUE(QDir().mkpath(PaletteFilePath(home.path())));
    Palette p;
    // Without this edit a Load() that gave up and left the palette untouched would pass as well,
    // because a new palette is already silver.
    p.SetCell(5, 0x123456);
    p.Load(home.path());
    EXPECT_EQ(cellsOf(p), expectedCells({}));
}

TEST(PaletteFile, RoundTripIsByteForByte)
{
    TestHome home;
    std::vector<uint32_t> colours = numbered(Palette::CellCount, 0x0F1E2D);
    // Loading forces cells 0 and 1, so the original must hold black and white there or the saved
    // bytes could not equal it.
    colours[0] = colour::Black;
    colours[1] = colour::White;
    const QByteArray original = entries(colours);
    // Ties the file size constant to 100 entries of four bytes.
    ASSERT_EQ(original.size(), Palette::FileBytes);
    ASSERT_TRUE(writeFile(PaletteFilePath(home.path()), original));

    Palette p;
    p.Load(home.path());
    ASSERT_TRUE(p.Save(home.path()));
    EXPECT_EQ(readFile(PaletteFilePath(home.path())), original);

    // Edited cells come back as edited.
    p.SetCell(42, 0x00ABCDEF);
    // Cell 99 is the last one, so its entry also covers the end of the file. The comparison below
    // uses a second palette, whose colours can only have come from the disk.
    p.SetCell(99, 0x00010203);
    ASSERT_TRUE(p.Save(home.path()));
    Palette back;
    back.Load(home.path());
    EXPECT_EQ(cellsOf(back), cellsOf(p));
}

TEST(PaletteFile, SaveCreatesTheDirectory)
{
    TestHome home;
    const QString dir = home.file("Draw-cfg/");
    Palette p;
    ASSERT_TRUE(p.Save(dir));
    EXPECT_EQ(readFile(PaletteFilePath(dir)).size(), Palette::FileBytes);
}

TEST(PaletteFile, FailedSaveIsReportedAndKeepsTheOldFile)
{
    TestHome home;
    // A file where the directory should be: nothing can be written below it.
    ASSERT_TRUE(writeFile(home.file("blocker"), "x"));
    Palette p;
    const SettingsResult refused = p.Save(home.file("blocker/"));
    EXPECT_FALSE(refused);
    // Stops the test here if the count is wrong, because the next line indexes the first message.
    ASSERT_EQ(refused.messages.size(), 1);
    EXPECT_TRUE(refused.messages[0].contains("blocker/Colours_Select.cfg")) << refused.messages[0].toStdString();
    EXPECT_EQ(readFile(home.file("blocker")), "x");

    // A read-only directory: the save fails and the good file stays whole.
    const QString dir = home.file("Draw-cfg/");
    Palette saved;
    saved.SetCell(3, 0x112233);
    ASSERT_TRUE(saved.Save(dir));
    const QByteArray before = readFile(PaletteFilePath(dir));
    // Without write permission on the directory no file can be created or renamed in it, while
    // read and execute permission still let the old file be reached and read.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    saved.SetCell(3, 0x445566);
    const SettingsResult result = saved.Save(dir);
    // Write permission comes back before the checks, so the directory can be emptied afterwards
    // whatever they find.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!result) {  // (root may write anyway)
        EXPECT_EQ(readFile(PaletteFilePath(dir)), before);
        EXPECT_EQ(result.messages.size(), 1);
    }
}

// Clicks and colour dialog answers on the cells.
TEST(PaletteCells, ClicksAndEdits)
{
    // One step of a running story: the steps share a palette, so the expected values of a row
    // depend on the rows before it and the order matters.
    struct Step {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*act)(Palette&);
        int selected;
        Colour current;
        int cell;  // a cell to check afterwards
        Colour cellColour;
    };
    // Editing a cell also selects it, and its top byte is dropped: 0xFF0000FF gives 0x0000FF in
    // cell 7. The refused edits of cells 0 and 1 and the click on cell 100, one past the end,
    // leave cell 7 selected. SetCurrentColour() masks 0x12345678 to 0x345678 and sets the
    // selection to -1, and cell 99, selected until then, must keep its silver.
    const Step steps[] = {
        {"initial", [](Palette&) {}, 0, colour::Black, 2, Palette::Silver},
        {"click white", [](Palette& p) { p.ClickCell(1); }, 1, colour::White, 1, colour::White},
        {"edit cell 7", [](Palette& p) { p.SetCell(7, 0xFF0000FF); }, 7, 0x0000FF, 7, 0x0000FF},
        {"black is fixed", [](Palette& p) { p.SetCell(0, 0x00FF00); }, 7, 0x0000FF, 0, colour::Black},
        {"white is fixed", [](Palette& p) { p.SetCell(1, 0x00FF00); }, 7, 0x0000FF, 1, colour::White},
        {"click out of range", [](Palette& p) { p.ClickCell(100); }, 7, 0x0000FF, 99, Palette::Silver},
        {"click silver", [](Palette& p) { p.ClickCell(99); }, 99, Palette::Silver, 7, 0x0000FF},
        {"current colour only", [](Palette& p) { p.SetCurrentColour(0x12345678); }, -1, 0x345678, 99,
         Palette::Silver},
        {"click after that", [](Palette& p) { p.ClickCell(7); }, 7, 0x0000FF, 7, 0x0000FF},
    };
    Palette p;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(p);
        EXPECT_EQ(p.SelectedCell(), s.selected);
        EXPECT_EQ(p.CurrentColour(), s.current);
        EXPECT_EQ(p.Cell(s.cell), s.cellColour);
    }
    // Checks both edges of the editable range, 2 to 99.
    EXPECT_FALSE(Palette::IsEditable(0));
    EXPECT_FALSE(Palette::IsEditable(1));
    EXPECT_TRUE(Palette::IsEditable(2));
    EXPECT_TRUE(Palette::IsEditable(99));
    EXPECT_FALSE(Palette::IsEditable(100));
}

// Line n is the decimal text of 0x101010 * n: "0", "1052688", "2105376" and so on. The lines all
// differ, so cutting at the wrong end or by one line too many is noticed. At 500 lines the product
// still fits an int.
QStringList numberedLines(int count)
{
    QStringList l;
    for (int n = 0; n < count; ++n)
        l << QString::number(0x101010 * n);
    return l;
}

// The break follows the last line too, so sixteen lines give sixteen breaks.
QByteArray joined(const QStringList& lines, const char* brk)
{
    QByteArray b;
    for (const QString& l : lines)
        b += l.toLatin1() + brk;
    return b;
}

struct CustomCase {
    const char* name;
    std::optional<QByteArray> file;
    QStringList lines;
};

// A final break ends the last line and does not start an empty one, while an empty line in the
// middle keeps its place. Too many lines are cut to the first sixteen, but a file of 1 MiB gives
// no lines at all rather than a cut list.
const CustomCase customCases[] = {
    {"Missing", std::nullopt, {}},
    {"Empty", QByteArray(), {}},
    {"CrLf", "16777215\r\n0\r\n255\r\n", {"16777215", "0", "255"}},
    {"LfOnly", "1\n2\n", {"1", "2"}},
    {"NoFinalBreak", "1\r\n2", {"1", "2"}},
    {"EmptyLinesKept", "1\r\n\r\n3\r\n", {"1", "", "3"}},
    {"Sixteen", joined(numberedLines(16), "\r\n"), numberedLines(16)},
    {"SeventeenCutToSixteen", joined(numberedLines(17), "\r\n"), numberedLines(16)},
    {"ManyCutToSixteen", joined(numberedLines(500), "\n"), numberedLines(16)},
    {"FarTooLarge", QByteArray(1024 * 1024, 'x'), {}},
};

// Like the one for LoadCase: failures show the row's name.
void PrintTo(const CustomCase& c, std::ostream* os) { *os << c.name; }

class CustomColoursRead : public ::testing::TestWithParam<CustomCase> {};

TEST_P(CustomColoursRead, Lines)
{
    const CustomCase& c = GetParam();
    TestHome home;
    if (c.file) {
        ASSERT_TRUE(writeFile(CustomColoursFilePath(home.path()), *c.file));
    }
    EXPECT_EQ(ReadCustomColours(home.path()), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Files, CustomColoursRead, ::testing::ValuesIn(customCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CustomColoursFile, WriteThenReadAndFailure)
{
    TestHome home;
    const QStringList lines = {"16777215", "", "8421504"};
    ASSERT_TRUE(WriteCustomColours(home.path(), lines));
    // Spells out the file name and the bytes, so the format is checked without the help of the
    // reader: CR LF after each line, and a bare CR LF for the empty one.
    EXPECT_EQ(readFile(home.file("colours_dialog.cfg")), QByteArray("16777215\r\n\r\n8421504\r\n"));
    EXPECT_EQ(ReadCustomColours(home.path()), lines);

    // Replacing with fewer lines leaves none of the old ones behind.
    ASSERT_TRUE(WriteCustomColours(home.path(), {"1"}));
    EXPECT_EQ(ReadCustomColours(home.path()), QStringList{"1"});

    // As with the palette, a regular file stands where the directory should be, so the write has
    // to fail and name the path it could not write.
    ASSERT_TRUE(writeFile(home.file("blocker"), "x"));
    const SettingsResult refused = WriteCustomColours(home.file("blocker/"), lines);
    EXPECT_FALSE(refused);
    ASSERT_EQ(refused.messages.size(), 1);
    EXPECT_TRUE(refused.messages[0].contains("blocker/colours_dialog.cfg")) << refused.messages[0].toStdString();
}

} // namespace
