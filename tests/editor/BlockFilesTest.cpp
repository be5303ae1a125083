// The installed block files: written once, read back as objects, inserted
// into a drawing whose data they then follow.
#include "EditorTestSupport.h"

#include "drawing/items/Text.h"
#include "drawing/model/BlockFiles.h"
#include "drawing/model/Combine.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/ObjectFile.h"
#include "platform/Stream.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace editortest;

namespace {

// Collects the texts at any depth that LeavesOf reaches, in its order; leaves of other types are
// skipped. The pointers belong to the item and are good only while it keeps those leaves.
std::vector<OL_Alpha*> textsOf(OL_DrawItem& item)
{
    std::vector<OL_Alpha*> texts;
    for (OL_DrawItem* leaf : LeavesOf(item))
        if (auto* t = dynamic_cast<OL_Alpha*>(leaf))
            texts.push_back(t);
    return texts;
}

// The whole text has to match, so a block with "L10" does not count as showing "L1".
bool shows(OL_DrawItem& item, const QString& text)
{
    for (OL_Alpha* t : textsOf(item))
        if (t->Text == text)
            return true;
    return false;
}

QByteArray recordOf(const OL_DrawItem& item) { return item.SaveToStream()->bytes(); }

// The block as a drawing shows it: read, refreshed from the drawing's data,
// painted (or, hidden, not painted), then written.
QByteArray shownAndWritten(const QString& path, int labelOffset, bool hidden)
{
    OL_DrawItemList list;
    O_ImageList images;
    Bitmap plan(800, 600, pixfmt::Bits24);
    objectfile::ReadResult read = objectfile::Read(path, list, &images);
    if (!read.Item)
        return {};
    objectfile::ShiftLabels(*read.Item, labelOffset);
    read.Item->Visible = hidden ? 0 : 1;
    list.Add(std::move(read.Item), false);
    list.RefreshDependents(plan);
    list.RenderAll(plan);
    return recordOf(*list.Item(0));
}

QByteArray readAndWritten(const QByteArray& record)
{
    OL_DrawItemList list;
    O_ImageList images;
    MemoryStream s(record);
    return recordOf(*list.ReadObjectRecord(s, &images));
}

} // namespace

// Painting a block lays out its texts again; its combinations' bounds must
// follow them so that what is written reads back the same, and a block shown
// with the data it was made with writes the bytes it was read from.
TEST(BlockFiles, ShownBlocksWriteWhatReadsBack)
{
    QTemporaryDir dir;
    const QString ido = dir.filePath("Ido");
    ASSERT_TRUE(blockfiles::WriteMissing(ido).isEmpty());
    for (const QString& name : blockfiles::Names()) {
        SCOPED_TRACE(name.toStdString());
        const QString path = QDir(ido).filePath(name);
        QByteArray plain;
        {
            CurrentDrawingScope drawing(pixfmt::Bits24);
            OL_DrawItemList list;
            plain = recordOf(*objectfile::Read(path, list, nullptr).Item);
            EXPECT_EQ(shownAndWritten(path, 0, false), plain);
        }
        // Other data: longer texts, the labels of the second list block.
        for (const bool hidden : {false, true}) {
            SCOPED_TRACE(hidden ? "hidden" : "shown");
            CurrentDrawingScope drawing(pixfmt::Bits24);
            CurrentDrawing& data = CurrentDrawing::instance();
            data.info.title = QStringLiteral("The Long Border Along The Old Orchard Wall");
            data.info.noticeOwner = QStringLiteral("Greenway Landscapes");
            data.labels.count = 18;
            for (int i = 0; i < 18; ++i) {
                data.labels.entries[size_t(i)].code = QStringLiteral("LB-%1").arg(i + 1);
                data.labels.entries[size_t(i)].description = QStringLiteral("Perennial border, row %1").arg(i + 1);
            }
            const QByteArray written = shownAndWritten(path, 9, hidden);
            ASSERT_FALSE(written.isEmpty());
            EXPECT_EQ(readAndWritten(written), written);
        }
    }
}

TEST(BlockFiles, AreWrittenOnceAndReadBackAsCombinations)
{
    QTemporaryDir dir;
    EXPECT_TRUE(blockfiles::WriteMissing(dir.filePath("Ido")).isEmpty());
    OL_DrawItemList list;
    for (const QString& name : blockfiles::Names()) {
        const QString path = QDir(dir.filePath("Ido")).filePath(name);
        const objectfile::ReadResult read = objectfile::Read(path, list, nullptr);
        // The test must stop on a null item, because the next line uses it.
        ASSERT_TRUE(read.Item) << name.toStdString();
        EXPECT_TRUE(read.Item->IsCombine()) << name.toStdString();
    }
    // A file the user changed is kept.
    const QString title = QDir(dir.filePath("Ido")).filePath("titleblock.ido");
    {
        // The file object lives in a block of its own so that the text is flushed and the file
        // closed before WriteMissing runs. Opening for writing alone empties the file first,
        // leaving just these four bytes.
        QFile f(title);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("mine");
    }
    EXPECT_TRUE(blockfiles::WriteMissing(dir.filePath("Ido")).isEmpty());
    QFile f(title);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("mine"));
}

TEST(BlockFiles, InsertedBlocksFollowTheDrawingsTitleScaleAndLabels)
{
    QTemporaryDir dir;
    const QString ido = dir.filePath("Ido");
    ASSERT_TRUE(blockfiles::WriteMissing(ido).isEmpty());
    // Must come before the reference to the current drawing is taken, and the data must be filled
    // before the blocks are inserted, since their texts show it.
    CurrentDrawingScope drawing(pixfmt::Bits24);
    CurrentDrawing& data = CurrentDrawing::instance();
    data.info.title = QStringLiteral("Rose Garden");
    data.labels.count = 12;
    for (int i = 0; i < 12; ++i) {
        // Entries count from 0 and labels from 1: entry 0 is L1 and entry 9 is L10.
        data.labels.entries[size_t(i)].code = QStringLiteral("L%1").arg(i + 1);
        data.labels.entries[size_t(i)].description = QStringLiteral("Plant %1").arg(i + 1);
    }
    Editor ed;
    ASSERT_TRUE(ed.state.InsertObjectFile(QDir(ido).filePath("titleblock.ido"), 0, "Title Block").Ok);
    ed.state.EndMove();
    // With 12 labels in the drawing and an offset of 9, the block's first three places show labels
    // 10, 11 and 12; the others lie past the count.
    ASSERT_TRUE(ed.state.InsertObjectFile(QDir(ido).filePath("LabelList.ido"), 9, "Label List").Ok);
    ed.state.EndMove();
    ASSERT_EQ(ed.list.Count(), 2);
    OL_DrawItem& title = *ed.list.Item(0);
    OL_DrawItem& labels = *ed.list.Item(1);
    EXPECT_EQ(title.ItemName, QStringLiteral("Title Block"));
    EXPECT_TRUE(shows(title, "Rose Garden"));
    // Offset 9: the block's labels 1 to 9 are the drawing's 10 to 18.
    EXPECT_TRUE(shows(labels, "L10"));
    EXPECT_TRUE(shows(labels, "Plant 12"));
    EXPECT_FALSE(shows(labels, "L1"));

    data.info.title = QStringLiteral("Herb Garden");
    // Entry 9 is the tenth label, which the block shows in its first place.
    data.labels.entries[9].code = QStringLiteral("HB");
    // One call has to reach the texts inside both combined objects.
    ed.list.RefreshDependents(ed.plan);
    EXPECT_TRUE(shows(title, "Herb Garden"));
    EXPECT_TRUE(shows(labels, "HB"));
}
