// Damaged sets: every count and offset is checked against the files before
// use; a damaged set is named and left out, the other sets still load.
#include "ClipArtFixtures.h"
#include "TestFiles.h"
#include "clipart/ClipArtListing.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes a good "Trees" set, overwrites one 32-bit number in one of its files and checks how the
// reader copes. The table drives the first test: a row is patched into a fresh set, then CheckSet,
// ListClipArt and the loading calls run on it with an intact "Shrubs" set alongside. The other two
// tests go straight to ReadItems with made-up categories and to ReadCategories with stray bytes at
// the end of the file.
struct Damage {
    const char* what;
    const char* extension;  // the file patched
    qint64 offset;
    int32_t value;
};

constexpr qint64 Cat1 = TCategory::RecordBytes;  // the second category record
constexpr qint64 Item2 = 2 * TItem::RecordBytes;  // the third item record
constexpr qint64 Ref4 = 4 * clipartformat::RefRecordBytes;  // the last reference record

// The rows rely on the layout from treeCategories: Conifers has 2 items starting at record 3 of 5.
// A count of 3 would end at record 6, one past the file, and an offset of 5 records starts exactly
// at its end. The overflow rows use positive values whose sum leaves 32 bits: 0x7FFFFF00 has room
// for 255 more bytes, less than one item record.
const Damage Damages[] = {
    {"item count far beyond the item file", ".cat", Cat1 + 208, 0x7FFFFFFF},
    {"item count one too many", ".cat", Cat1 + 208, 3},
    {"negative item count", ".cat", 208, -1},
    {"items offset beyond the item file", ".cat", Cat1 + 204, 5 * TItem::RecordBytes},
    {"negative items offset", ".cat", 204, -312},
    {"items offset and count overflowing", ".cat", Cat1 + 204, 0x7FFFFF00},
    {"data offset beyond the data file", ".itm", Item2 + 304, 0x10000000},
    {"negative data offset", ".itm", Item2 + 304, -4},
    {"data size beyond the data file", ".itm", Item2 + 308, 0x7FFFFFFF},
    {"negative data size", ".itm", Item2 + 308, -1},
    {"data offset and size overflowing", ".itm", Item2 + 304, 0x7FFFFFF0},
    {"reference offset beyond the item file", ".ref", Ref4 + 204, 5 * TItem::RecordBytes},
    {"reference offset inside the last record's end", ".ref", Ref4 + 204, 4 * TItem::RecordBytes + 1},
    {"negative reference offset", ".ref", Ref4 + 204, -1},
};

void patch(const QString& path, qint64 offset, int32_t value)
{
    QByteArray bytes = readFile(path);
    // The four bytes must already exist, so a wrong offset fails here instead of growing the file.
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_GE(bytes.size(), offset + 4);
    putI32(bytes, offset, value);
    ASSERT_TRUE(writeFile(path, bytes));
}

TEST(ClipArtDamage, ADamagedSetIsNamedAndLeftOutWhileTheOthersLoad)
{
    for (const Damage& d : Damages) {
        SCOPED_TRACE(d.what);
        QTemporaryDir tmp;
        Library lib(tmp.path() + '/');
        writeTrees(lib.primary);
        writeShrubs(lib.primary);
        patch(lib.primary + "Trees" + d.extension, d.offset, d.value);

        const QString problem = lib.file.CheckSet("Trees");
        EXPECT_TRUE(problem.contains("\"Trees\"")) << problem.toStdString();
        EXPECT_EQ(lib.file.CheckSet("Shrubs"), QString());

        const ClipArtListing listing = ListClipArt(lib.file);
        ASSERT_EQ(listing.sets.size(), 1u);
        EXPECT_EQ(listing.sets[0].name, QStringLiteral("Shrubs"));
        ASSERT_EQ(listing.problems.size(), 1);
        EXPECT_EQ(listing.problems[0], problem);

        // Whatever is asked of the damaged set reads nothing outside its
        // files: the records that can be had, or the placeholders.
        for (const TreeItem& t : TreeItems) {
            const auto picture = lib.file.LoadPicture("Trees", t.ref);
            // The trees are 20, 8, 9, 16 and 6 wide, so a width of 5 or 10 can only be a
            // placeholder. Height would not do: Yew is 10 high.
            EXPECT_TRUE((picture->width() == t.width && picture->height() == t.height)
                        || picture->width() == 5 || picture->width() == 10);
        }
        const ClipArtRead<TCategory> cats = lib.file.ReadCategories("Trees");
        for (const TCategory& c : cats.records)
            (void)lib.file.ReadItems("Trees", c);
        EXPECT_EQ(middleOf(*lib.file.LoadPicture("Shrubs", "Box")), 0x004000u);
    }
}

TEST(ClipArtDamage, ReadingARecordOfADamagedCategoryAllocatesNothingFromItsCount)
{
    QTemporaryDir tmp;
    Library lib(tmp.path() + '/');
    writeTrees(lib.primary);
    // Made by hand, so the count has passed no earlier check and ReadItems must compare it with
    // the file itself.
    TCategory huge{"Huge", 0, 0x7FFFFFFF};
    const ClipArtRead<TItem> items = lib.file.ReadItems("Trees", huge);
    EXPECT_FALSE(items);
    EXPECT_TRUE(items.records.empty());
    // A 312-byte record at -312 would end at 0, so checking only the end of the range would let it
    // through.
    TCategory negative{"Negative", -312, 1};
    EXPECT_FALSE(lib.file.ReadItems("Trees", negative));
}

TEST(ClipArtDamage, AnIncompleteCategoryRecordIsNotACategory)
{
    QTemporaryDir tmp;
    Library lib(tmp.path() + '/');
    writeTrees(lib.primary);
    const QString cat = lib.primary + "Trees.cat";
    // 100 bytes are less than one category record, so the count of whole records stays 2.
    ASSERT_TRUE(writeFile(cat, readFile(cat) + QByteArray(100, '\x7F')));
    const ClipArtRead<TCategory> cats = lib.file.ReadCategories("Trees");
    ASSERT_TRUE(cats) << cats.error.toStdString();
    EXPECT_EQ(cats.records.size(), 2u);
}

} // namespace
