// The clip-art reader: sets, categories, items, the reference search, the
// personal pictures and the placeholders.
#include "ClipArtFixtures.h"
#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds small sets and personal pictures in a temporary directory and reads them back through
// O_ClipArtFile. A failed LoadPicture shows in the picture itself, not in an error: this helper
// looks for an all-white square, with side 10 when the name leads to nothing usable and 5 when a
// set's item was found but its data gives no picture. The tests that remove or shorten files write
// a good set first, so the change alone explains the result. The last test turns to the writer and
// checks that it refuses names and pictures the reader could not return.
bool isPlaceholder(const Bitmap& b, int side)
{
    // The size is compared first, which also keeps the pixel loop inside the bitmap.
    if (b.width() != side || b.height() != side)
        return false;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (b.pixel(x, y) != colour::White)
                return false;
    return true;
}

TEST(ClipArtFile, SetWrittenByTheWriterReadsBackWithCategoriesAndItems)
{
    QTemporaryDir tmp;
    Library lib(tmp.path() + '/');
    writeTrees(lib.primary);

    EXPECT_EQ(lib.file.ListSets(), QStringList{"Trees"});
    EXPECT_EQ(lib.file.RefCount("Trees"), 5);
    EXPECT_EQ(lib.file.CheckSet("Trees"), QString());
    const ClipArtRead<TCategory> cats = lib.file.ReadCategories("Trees");
    ASSERT_TRUE(cats) << cats.error.toStdString();
    EXPECT_EQ(O_ClipArtFile::CategoryNames(cats.records), (QStringList{"Deciduous", "Conifers"}));
    EXPECT_EQ(cats.records[0].ItemsOffset, 0);
    EXPECT_EQ(cats.records[0].ItemCount, 3);
    // ItemsOffset counts bytes, not items: Conifers starts after the three Deciduous records.
    EXPECT_EQ(cats.records[1].ItemsOffset, 3 * TItem::RecordBytes);

    const ClipArtRead<TItem> deciduous = lib.file.ReadItems("Trees", cats.records[0]);
    ASSERT_TRUE(deciduous);
    // Items keep the order they were written in; only the references are sorted by name.
    EXPECT_EQ(O_ClipArtFile::ItemTitles(deciduous.records), (QStringList{"Oak tree", "Ash tree", "Birch tree"}));
    const ClipArtRead<TItem> conifers = lib.file.ReadItems("Trees", cats.records[1]);
    ASSERT_TRUE(conifers);
    ASSERT_EQ(conifers.records.size(), 2u);
    EXPECT_EQ(conifers.records[1].RefName, QStringLiteral("Yew"));

    // This goes from the item record straight to the data, without the search by reference name
    // that LoadPicture makes.
    const auto pine = lib.file.LoadItemPicture("Trees", conifers.records[0]);
    EXPECT_EQ(pine->width(), 16);
    EXPECT_EQ(pine->height(), 16);
    EXPECT_EQ(middleOf(*pine), 0x008000u);
}

TEST(ClipArtFile, FindsTheFirstMiddleAndLastReference)
{
    QTemporaryDir tmp;
    Library lib(tmp.path() + '/');
    writeTrees(lib.primary);
    // In sorted order Ash is first, Oak in the middle and Yew last, so the loop covers both ends
    // of the search. The trees differ in size and colour, so landing on a neighbour's record would
    // show.
    for (const TreeItem& t : TreeItems) {
        SCOPED_TRACE(t.ref);
        const auto picture = lib.file.LoadPicture("Trees", t.ref);
        EXPECT_EQ(picture->width(), t.width);
        EXPECT_EQ(picture->height(), t.height);
        EXPECT_EQ(middleOf(*picture), t.colour);
    }
}

TEST(ClipArtFile, WhatIsNotFoundGivesTheBlankPlaceholder)
{
    QTemporaryDir tmp;
    Library lib(tmp.path() + '/');
    writeTrees(lib.primary);
    // A real picture has to lie where "../cap/Secret" leads from the personal directory. Otherwise
    // the placeholder would only prove that the file is missing, not that the name was refused.
    ASSERT_TRUE(writeFile(lib.primary + "Secret.bmp", pictureBytes(10, 10, 0x0000FF)));
    struct Case {
        const char* what;
        QString set;
        QString ref;
    };
    // The search rows fall around the sorted names: "Aaa" before Ash, "Beech" between Ash and
    // Birch, "Zzz" after Yew. The rows with a bad set name ask for "Oak", which exists, so only
    // the set name can be the reason for the failure.
    const Case cases[] = {
        {"wrong letter case", "Trees", "oak"},
        {"before every name", "Trees", "Aaa"},
        {"after every name", "Trees", "Zzz"},
        {"between two names", "Trees", "Beech"},
        {"a prefix of a name", "Trees", "Oa"},
        {"empty name", "Trees", ""},
        {"missing set", "Hedges", "Oak"},
        {"missing personal bitmap", "PCA", "Rose"},
        {"set name with a separator", "../cap/Trees", "Oak"},
        {"set name with a backslash", "cap\\Trees", "Oak"},
        {"set name with a drive colon", "C:Trees", "Oak"},
        {"set name with a control character", "Trees\n", "Oak"},
        {"reference with a separator", "Trees", "x/Oak"},
        {"reference with dots", "Trees", "..Oak"},
        {"personal name leaving its directory", "PCA", "../cap/Secret"},
        {"personal name with a drive colon", "PCA", "C:Secret"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(isPlaceholder(*lib.file.LoadPicture(c.set, c.ref), 10));
    }
}

TEST(ClipArtFile, StripExtensionDropsOnlyAThreeLetterExtension)
{
    // The dot must be the fourth character from the end: ".cat" becomes empty, while "cat", "a.b"
    // and "Oak.jpeg" stay as they are.
    const std::pair<QString, QString> cases[] = {
        {"Trees.cat", "Trees"}, {"Trees", "Trees"}, {".cat", ""},     {"cat", "cat"},   {"a.b", "a.b"},
        {"", ""},               {"x", "x"},         {"Oak.bmp", "Oak"}, {"Oak.jpeg", "Oak.jpeg"},
    };
    for (const auto& [name, stripped] : cases)
        EXPECT_EQ(O_ClipArtFile::StripExtension(name), stripped) << name.toStdString();

    QTemporaryDir tmp;
    Library lib(tmp.path() + '/');
    writeTrees(lib.primary);
    // A set name as listed with its file's extension reads the same set.
    EXPECT_EQ(middleOf(*lib.file.LoadPicture("Trees.cat", "Oak")), 0x00FF00u);
    EXPECT_TRUE(lib.file.ReadCategories("Trees.cat"));
    EXPECT_EQ(lib.file.RefCount("Trees.cat"), 5);

    // A set whose own name ends like an extension is listed and read whole.
    ASSERT_EQ(WriteClipArtSet(lib.primary, "Plants.old", {{"All", {{"Fern", "Fern", pictureBytes(6, 6, 0x0000FF)}}}}),
              QString());
    // By the rule above "Plants.old" would be cut to "Plants", which does not exist. The reader
    // therefore has to honour the full name as well, and "Plants.old.cat" may lose only its last
    // part.
    EXPECT_EQ(lib.file.ListSets(), (QStringList{"Plants.old", "Trees"}));
    EXPECT_EQ(lib.file.CheckSet("Plants.old"), QString());
    EXPECT_EQ(middleOf(*lib.file.LoadPicture("Plants.old", "Fern")), 0x0000FFu);
    EXPECT_EQ(middleOf(*lib.file.LoadPicture("Plants.old.cat", "Fern")), 0x0000FFu);
}

TEST(ClipArtFile, ListsPrimaryThenSecondarySetsAndReadsFromThePrimary)
{
    QTemporaryDir tmp;
    Library lib(tmp.path() + '/');
    EXPECT_TRUE(lib.file.ListSets().isEmpty());

    writeTrees(lib.primary);
    writeShrubs(lib.secondary);
    // The directory decides the order before the name does: Shrubs would come first
    // alphabetically.
    EXPECT_EQ(lib.file.ListSets(), (QStringList{"Trees", "Shrubs"}));

    // The same directory twice: each set once.
    lib.file.SetDirectories(lib.primary, tmp.path() + "/cap/../cap", lib.personal);
    // The second path is spelled differently but leads to the same place, so comparing the two
    // strings would list Trees twice.
    EXPECT_EQ(lib.file.ListSets(), QStringList{"Trees"});

    // A set in both: listed twice, always read from the primary directory.
    ASSERT_EQ(WriteClipArtSet(lib.secondary, "Trees", {{"Other", {{"Oak", "Oak", pictureBytes(4, 4, 0xFF0000)}}}}),
              QString());
    // The call above replaced the secondary directory, so it has to be set again before the
    // duplicate can be seen.
    lib.file.SetDirectories(lib.primary, lib.secondary, lib.personal);
    const std::vector<ClipArtSetEntry> sets = lib.file.ListSetEntries();
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0].name, QStringLiteral("Trees"));
    EXPECT_EQ(sets[0].dir, lib.primary);
    EXPECT_EQ(sets[2].name, QStringLiteral("Trees"));
    EXPECT_EQ(sets[2].dir, lib.secondary);
    // Green is the primary Oak; the one in the secondary set is 0xFF0000.
    EXPECT_EQ(middleOf(*lib.file.LoadPicture("Trees", "Oak")), 0x00FF00u);
    EXPECT_EQ(lib.file.FindFile("Trees.cat"), lib.primary + "Trees.cat");
    EXPECT_EQ(lib.file.FindFile("Shrubs.cat"), lib.secondary + "Shrubs.cat");
    // The file exists at that path, so the empty result comes from the separator in the name. A
    // name that is simply missing gives the same empty result.
    EXPECT_EQ(lib.file.FindFile("../cap/Trees.cat"), QString());
    EXPECT_EQ(lib.file.FindFile("Hedges.cat"), QString());
}

TEST(ClipArtFile, AReferenceFileWithAnIncompleteLastRecordIgnoresIt)
{
    QTemporaryDir tmp;
    Library lib(tmp.path() + '/');
    writeTrees(lib.primary);
    const QString ref = lib.primary + "Trees.ref";
    QByteArray bytes = readFile(ref);
    // The file holds nothing but its five records. The cuts below count on that: 3 bytes less
    // leaves four whole records and damages only the last, Yew.
    ASSERT_EQ(bytes.size(), 5 * clipartformat::RefRecordBytes);

    // Extra bytes after the last record.
    ASSERT_TRUE(writeFile(ref, bytes + QByteArray(100, 'Y')));
    // The 100 extra bytes do not fill another record, so they are neither counted nor reported by
    // CheckSet.
    EXPECT_EQ(lib.file.RefCount("Trees"), 5);
    EXPECT_EQ(lib.file.CheckSet("Trees"), QString());
    EXPECT_EQ(middleOf(*lib.file.LoadPicture("Trees", "Yew")), 0x800080u);

    // The last record cut short: "Yew" is no longer there.
    ASSERT_TRUE(writeFile(ref, bytes.left(5 * clipartformat::RefRecordBytes - 3)));
    EXPECT_EQ(lib.file.RefCount("Trees"), 4);
    EXPECT_TRUE(isPlaceholder(*lib.file.LoadPicture("Trees", "Yew"), 10));
    EXPECT_EQ(middleOf(*lib.file.LoadPicture("Trees", "Pine")), 0x008000u);
}

TEST(ClipArtFile, MissingFilesOfASet)
{
    QTemporaryDir tmp;
    Library lib(tmp.path() + '/');
    writeTrees(lib.primary);
    // Both records are read while the set is whole, because the calls below need them after the
    // files are gone. The at() calls throw if a read came back empty, where an index would run
    // past the end.
    const TCategory deciduous = lib.file.ReadCategories("Trees").records.at(0);
    const TItem oak = lib.file.ReadItems("Trees", deciduous).records.at(0);

    // Without its data file a set still lists; its pictures are 5 x 5 blanks.
    ASSERT_TRUE(QFile::remove(lib.primary + "Trees.dat"));
    EXPECT_EQ(lib.file.CheckSet("Trees"), QString());
    EXPECT_TRUE(isPlaceholder(*lib.file.LoadItemPicture("Trees", oak), 5));
    // The reference and the item are still found and only the data is missing, hence side 5. Once
    // the reference file is gone too, the search itself fails and the side becomes 10.
    EXPECT_TRUE(isPlaceholder(*lib.file.LoadPicture("Trees", "Oak"), 5));

    // Without its reference file nothing is found by name.
    ASSERT_TRUE(QFile::remove(lib.primary + "Trees.ref"));
    EXPECT_EQ(lib.file.RefCount("Trees"), 0);
    EXPECT_TRUE(isPlaceholder(*lib.file.LoadPicture("Trees", "Oak"), 10));

    // Without its item file the set cannot be read, and says so by name.
    ASSERT_TRUE(QFile::remove(lib.primary + "Trees.itm"));
    // The category file is still there, but its offsets and counts cannot be checked without the
    // item file, so the read fails as a whole and returns no records.
    const ClipArtRead<TCategory> cats = lib.file.ReadCategories("Trees");
    EXPECT_FALSE(cats);
    EXPECT_TRUE(cats.error.contains("\"Trees\"")) << cats.error.toStdString();
    EXPECT_TRUE(cats.records.empty());
    EXPECT_FALSE(lib.file.ReadItems("Trees", deciduous));

    ASSERT_TRUE(QFile::remove(lib.primary + "Trees.cat"));
    EXPECT_FALSE(lib.file.ReadCategories("Trees"));
}

TEST(ClipArtFile, PictureThatIsNoBitmapGivesThePlaceholder)
{
    QTemporaryDir tmp;
    Library lib(tmp.path() + '/');
    ASSERT_EQ(WriteClipArtSet(lib.primary, "Odd", {{"All", {{"Junk", "Junk", QByteArray("BM not a bitmap at all")},
                                                             {"Png", "Png", QByteArray("\x89PNG\r\n\x1a\n")}}}}),
              QString());
    // The writer takes these bytes without decoding them, so the failure comes only on loading.
    // The item was found, which makes the side 5.
    EXPECT_TRUE(isPlaceholder(*lib.file.LoadPicture("Odd", "Junk"), 5));
    EXPECT_TRUE(isPlaceholder(*lib.file.LoadPicture("Odd", "Png"), 5));
}

TEST(ClipArtFile, CornerFixUpTakesTheInnerColourAndLeavesTinyPicturesAlone)
{
    // Loading gives a white pixel (1, 1) the colour of pixel (2, 2). Marked has only the inner
    // pixel set and so gets a red corner, White has nothing to take over, and Coloured keeps its
    // green because its corner is not white.
    Bitmap marked(6, 6, pixfmt::Bits24);
    marked.canvas().setPixel(2, 2, 0x0000FF);
    Bitmap whiteInner(6, 6, pixfmt::Bits24);
    Bitmap colouredCorner(6, 6, pixfmt::Bits24);
    colouredCorner.canvas().setPixel(1, 1, 0x00FF00);
    colouredCorner.canvas().setPixel(2, 2, 0x0000FF);

    QTemporaryDir tmp;
    Library lib(tmp.path() + '/');
    ClipArtSetCategory all{"All", {}};
    all.items.push_back({"Marked", "Marked", marked.toBmp()});
    all.items.push_back({"White", "White", whiteInner.toBmp()});
    all.items.push_back({"Coloured", "Coloured", colouredCorner.toBmp()});
    // Pictures too small to have a pixel (2, 2).
    const std::pair<int, int> tiny[] = {{1, 1}, {2, 2}, {3, 2}, {2, 3}, {1, 5}};
    // In all of these the width or the height is below 3: in 3 x 2, column 2 exists but row 2 does
    // not. Reading (2, 2) would leave the bitmap, so the size and pixel (0, 0) must come back
    // unchanged.
    for (const auto& [w, h] : tiny) {
        Bitmap b(w, h, pixfmt::Bits24);
        b.canvas().setPixel(0, 0, 0x123456);
        const QString name = QStringLiteral("Tiny%1x%2").arg(w).arg(h);
        all.items.push_back({name, name, b.toBmp()});
    }
    ASSERT_EQ(WriteClipArtSet(lib.primary, "Fix", {all}), QString());

    EXPECT_EQ(lib.file.LoadPicture("Fix", "Marked")->pixel(1, 1), 0x0000FFu);
    EXPECT_EQ(lib.file.LoadPicture("Fix", "White")->pixel(1, 1), colour::White);
    EXPECT_EQ(lib.file.LoadPicture("Fix", "Coloured")->pixel(1, 1), 0x00FF00u);
    for (const auto& [w, h] : tiny) {
        const auto b = lib.file.LoadPicture("Fix", QStringLiteral("Tiny%1x%2").arg(w).arg(h));
        EXPECT_EQ(b->width(), w);
        EXPECT_EQ(b->height(), h);
        EXPECT_EQ(b->pixel(0, 0), 0x123456u);
    }
}

TEST(ClipArtFile, PersonalPicturesAreListedByNameAndFoundWithOrWithoutExtension)
{
    QTemporaryDir tmp;
    Library lib(tmp.path() + '/');
    ASSERT_TRUE(writeFile(lib.personal + "rose.bmp", pictureBytes(7, 7, 0x0000FF)));
    ASSERT_TRUE(writeFile(lib.personal + "Fern.bmp", pictureBytes(9, 5, 0x00FF00)));
    ASSERT_TRUE(writeFile(lib.personal + "Acer.red.bmp", pictureBytes(6, 6, 0x000080)));
    ASSERT_TRUE(writeFile(lib.personal + "Broken.bmp", QByteArray("BM nothing")));
    ASSERT_TRUE(writeFile(lib.personal + "notes.txt", "not a picture"));

    // Listing goes by file name and not by content: Broken appears although it cannot be loaded,
    // and notes.txt does not. Only the final ".bmp" is dropped, so "Acer.red" keeps its own dot.
    EXPECT_EQ(lib.file.ListPersonal(), (QStringList{"Acer.red", "Broken", "Fern", "rose"}));
    const auto fern = lib.file.LoadPicture("PCA", "Fern");
    EXPECT_EQ(fern->width(), 9);
    EXPECT_EQ(middleOf(*fern), 0x00FF00u);
    EXPECT_EQ(lib.file.LoadPicture("PCA", "Fern.bmp")->width(), 9);
    // A listed name with a dot of its own finds its own file.
    EXPECT_EQ(middleOf(*lib.file.LoadPicture("PCA", "Acer.red")), 0x000080u);
    EXPECT_TRUE(isPlaceholder(*lib.file.LoadPicture("PCA", "Broken"), 10));
    // LoadPersonalPicture reports failure with a null pointer, and LoadPicture turns that into a
    // placeholder. Its side is 10 here, not the 5 used for unreadable data in a set.
    EXPECT_EQ(lib.file.LoadPersonalPicture("Broken"), nullptr);
    EXPECT_TRUE(isPlaceholder(*lib.file.LoadPicture("PCA", "notes"), 10));
}

TEST(ClipArtFile, LinksLeadingOutOfTheDirectoryAreNotFollowed)
{
    QTemporaryDir tmp;
    Library lib(tmp.path() + '/');
    const QString outside = tmp.path() + "/outside/";
    QDir().mkpath(outside);
    // The set outside is complete and readable, and all four of its files are linked below. If
    // links were followed, Oak would load, so a placeholder means that they were refused.
    writeTrees(outside);
    ASSERT_TRUE(writeFile(outside + "Far.bmp", pictureBytes(8, 8, 0x0000FF)));
    for (const char* ext : {".cat", ".itm", ".ref", ".dat"})
        ASSERT_TRUE(QFile::link(outside + "Trees" + ext, lib.primary + "Trees" + ext));
    ASSERT_TRUE(QFile::link(outside + "Far.bmp", lib.personal + "Far.bmp"));

    EXPECT_EQ(lib.file.FindFile("Trees.cat"), QString());
    EXPECT_FALSE(lib.file.ReadCategories("Trees"));
    EXPECT_TRUE(isPlaceholder(*lib.file.LoadPicture("Trees", "Oak"), 10));
    EXPECT_TRUE(isPlaceholder(*lib.file.LoadPicture("PCA", "Far"), 10));
}

TEST(ClipArtSetWriter, RefusesWhatCouldNotBeReadBack)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + '/';
    // 4 pixels wide, so that the width check at the end cannot be met by a 5 or 10 pixel
    // placeholder.
    const QByteArray pic = pictureBytes(4, 4, 0x0000FF);
    struct Case {
        const char* what;
        QString set;
        std::vector<ClipArtSetCategory> cats;
    };
    // The repeated "R" stands in two different categories: a reference must be unique in the whole
    // set, since LoadPicture is given no category. The length rows are one character over the
    // limits of 102 for a reference, 200 for a title and 203 for a category name, which are
    // written successfully further down.
    const Case cases[] = {
        {"set name with a separator", "a/b", {{"C", {{"T", "R", pic}}}}},
        {"reference name twice", "S", {{"C", {{"T", "R", pic}}}, {"D", {{"U", "R", pic}}}}},
        {"reference name too long", "S", {{"C", {{"T", QString(103, 'r'), pic}}}}},
        {"reference name that is a path", "S", {{"C", {{"T", "../R", pic}}}}},
        {"title too long", "S", {{"C", {{QString(201, 't'), "R", pic}}}}},
        {"category name too long", "S", {{QString(204, 'c'), {}}}},
        {"empty picture", "S", {{"C", {{"T", "R", QByteArray()}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(WriteClipArtSet(dir, c.set, c.cats).isEmpty());
        // A refusal must come before the category file is created. The cases share one directory,
        // so an "S.cat" left by one of them would also fail those after it.
        EXPECT_FALSE(QFile::exists(dir + "S.cat"));
    }
    // The longest names fit.
    EXPECT_EQ(WriteClipArtSet(dir, "S", {{QString(203, 'c'), {{QString(200, 't'), QString(102, 'r'), pic}}}}),
              QString());
    O_ClipArtFile file;
    file.SetDirectories(dir, dir, dir);
    // The reference is looked up at its full 102 characters, so a name shortened on writing would
    // not be found.
    EXPECT_EQ(file.LoadPicture("S", QString(102, 'r'))->width(), 4);
    EXPECT_EQ(file.ReadCategories("S").records.at(0).CategoryName, QString(203, 'c'));
}

} // namespace
