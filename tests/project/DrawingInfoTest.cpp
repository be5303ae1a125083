/*
 * Checks how the title block and the label list are stored: each is written to a memory stream,
 * examined at fixed offsets and read back. The title block has a constant size with a limit for
 * each text, while the label list is a count followed by that many records. The failure cases
 * require a short or invalid stream to throw, and a label list to keep its old contents when that
 * happens.
 */
#include "drawing/model/DrawingInfo.h"
#include "platform/Stream.h"

#include <gtest/gtest.h>

namespace {

DrawingInfo sampleInfo()
{
    DrawingInfo d;
    d.title = QStringLiteral("Back garden");
    d.project = QStringLiteral("Smith résidence");
    d.date = QStringLiteral("01/02/2024");
    d.drawnBy = QStringLiteral("J. Gardener");
    d.sheetNumber = QStringLiteral("2");
    d.sheetCount = QStringLiteral("5");
    d.drawingNumber = QStringLiteral("D-17");
    d.scaleNumerator = 1;
    d.scaleDenominator = 250;
    d.units = 1;
    d.noticeOwner = QStringLiteral("Green Ltd");
    d.noticePrice = QStringLiteral("£120");
    d.noticeHolder = QStringLiteral("Green Ltd");
    return d;
}

} // namespace

TEST(DrawingInfo, ResetValues)
{
    // Starts from a filled object, so fields that reset leaves alone would show up.
    DrawingInfo d = sampleInfo();
    d.reset();
    EXPECT_TRUE(d.title.isEmpty());
    EXPECT_TRUE(d.drawingNumber.isEmpty());
    EXPECT_EQ(d.scaleNumerator, 1);
    EXPECT_EQ(d.scaleDenominator, 100);
    EXPECT_EQ(d.units, 0);
    EXPECT_EQ(d.noticeOwner, "<Name>");
    EXPECT_EQ(d.noticePrice, "<Price>");
    EXPECT_EQ(d.noticeHolder, "<Name>");
}

TEST(DrawingInfo, StoredLayoutAndRoundTrip)
{
    MemoryStream s;
    const DrawingInfo d = sampleInfo();
    d.write(s);
    ASSERT_EQ(s.size(), DrawingInfo::kStoredSize);

    const QByteArray& b = s.bytes();
    // A text field starts with its length, and the characters follow from the next byte.
    auto textAt = [&](int off) { return QByteArray(b.constData() + off + 1, uint8_t(b[off])); };
    auto i32At = [&](int off) {
        // Going through uint8_t avoids sign extension. The byte fa of 250 could otherwise become
        // fffffffa and set all the higher bits.
        return int32_t(uint32_t(uint8_t(b[off])) | uint32_t(uint8_t(b[off + 1])) << 8
                       | uint32_t(uint8_t(b[off + 2])) << 16 | uint32_t(uint8_t(b[off + 3])) << 24);
    };
    EXPECT_EQ(textAt(0), "Back garden");
    EXPECT_EQ(textAt(51), "Smith r\xe9sidence");
    EXPECT_EQ(textAt(102), "01/02/2024");
    EXPECT_EQ(textAt(113), "J. Gardener");
    EXPECT_EQ(textAt(164), "2");
    EXPECT_EQ(textAt(170), "5");
    EXPECT_EQ(textAt(176), "D-17");
    // A zero padding byte puts the numbers that follow at offset 228, a multiple of four.
    EXPECT_EQ(b[227], 0);
    EXPECT_EQ(i32At(228), 1);
    EXPECT_EQ(i32At(232), 250);
    EXPECT_EQ(b[236], 1);
    EXPECT_EQ(textAt(237), "Green Ltd");
    EXPECT_EQ(textAt(288), "\xa3" "120");
    EXPECT_EQ(textAt(339), "Green Ltd");
    // Two closing padding bytes bring the size to 392.
    EXPECT_EQ(b[390], 0);
    EXPECT_EQ(b[391], 0);

    s.seek(0);
    EXPECT_EQ(DrawingInfo::read(s), d);
    EXPECT_EQ(s.position(), DrawingInfo::kStoredSize);
}

TEST(DrawingInfo, LongTextsAreCutToTheirFields)
{
    DrawingInfo d;
    // The date field is 11 bytes and keeps 10 characters; the sheet number field is 6 bytes and
    // keeps 5.
    d.date = QStringLiteral("2024-01-02 morning");
    d.sheetNumber = QStringLiteral("1234567");
    MemoryStream s;
    d.write(s);
    ASSERT_EQ(s.size(), DrawingInfo::kStoredSize);
    s.seek(0);
    const DrawingInfo back = DrawingInfo::read(s);
    EXPECT_EQ(back.date, "2024-01-02");
    EXPECT_EQ(back.sheetNumber, "12345");
}

TEST(DrawingInfo, ShortStreamIsRejected)
{
    // One byte short is enough to throw.
    MemoryStream s(QByteArray(DrawingInfo::kStoredSize - 1, '\0'));
    EXPECT_THROW(DrawingInfo::read(s), StreamError);
}

TEST(LabelList, RoundTripWritesOnlyTheUsedEntries)
{
    LabelList l;
    l.count = 2;
    l.entries[0] = {QStringLiteral("A"), QStringLiteral("Lawn")};
    l.entries[1] = {QStringLiteral("B12"), QStringLiteral("Paving, sandstone")};
    // Lies beyond the count of 2, so it must neither reach the stream nor appear in the list read
    // back.
    l.entries[2] = {QStringLiteral("unused"), QStringLiteral("not written")};
    MemoryStream s;
    l.write(s);
    ASSERT_EQ(s.size(), 4 + 2 * LabelEntry::kStoredSize);
    EXPECT_EQ(uint8_t(s.bytes()[4]), 1);
    EXPECT_EQ(s.bytes()[5], 'A');
    // The code field takes 11 bytes after the 4-byte count, so offset 15 holds the length of Lawn.
    EXPECT_EQ(uint8_t(s.bytes()[4 + 11]), 4);

    s.seek(0);
    LabelList back;
    back.read(s);
    EXPECT_EQ(back, l);
    EXPECT_TRUE(back.entries[2].code.isEmpty());
}

TEST(LabelList, BadCountsLeaveTheListUnchanged)
{
    LabelList l;
    l.count = 1;
    l.entries[0] = {QStringLiteral("X"), QStringLiteral("kept")};
    const LabelList before = l;

    for (int32_t bad : {-1, 91, 1000000}) {
        MemoryStream s;
        s.writeI32(bad);
        // Supplies data for 91 records, so the count 91 is refused for its range and not because
        // the stream runs out.
        s.writeZeros(42 * 91);
        s.seek(0);
        EXPECT_THROW(l.read(s), StreamError) << bad;
        EXPECT_EQ(l, before);
    }
    MemoryStream shortStream;
    // The count is valid but one record is missing. The list must still be unchanged, so entries
    // cannot be overwritten before the whole read has succeeded.
    shortStream.writeI32(3);
    shortStream.writeZeros(42 * 2);
    shortStream.seek(0);
    EXPECT_THROW(l.read(shortStream), StreamError);
    EXPECT_EQ(l, before);
}
