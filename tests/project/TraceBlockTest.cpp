/*
 * Checks the stored form of trace records and of the block that holds them. A record keeps its raw
 * 120 bytes, and its setters change just their own fields, so padding survives a load and save.
 * The block writes a 12-byte header and then as many records as the header counts. Reading checks
 * that count and the available data, and must leave the old block intact when it throws.
 */
#include "platform/Real6.h"
#include "platform/Stream.h"
#include "trace/TraceBlock.h"

#include <gtest/gtest.h>

TEST(TraceRecord, FieldsSitAtTheirOffsetsAndPaddingIsCarried)
{
    TraceRecord::Bytes raw;
    // Gives a0 to a6 in turn, never zero, so a cleared byte can be told from an untouched one.
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = uint8_t(0xA0 + i % 7);  // junk everywhere, also in the padding
    TraceRecord r(raw);
    r.setCalcLabel(QStringLiteral("AB"));
    r.setCalcDescription(QStringLiteral("Front lawn"));
    r.setCalcPerimeter(1000.0L);
    r.setCalcArea(70644.0L);
    r.setCalcSystem(1);

    const auto& b = r.bytes();
    EXPECT_EQ(b[0], 2);
    EXPECT_EQ(b[1], 'A');
    EXPECT_EQ(b[2], 'B');
    // The unused third character of the label is cleared, although its byte held junk before.
    EXPECT_EQ(b[3], 0);
    EXPECT_EQ(b[4], 10);
    EXPECT_EQ(b[5], 'F');
    EXPECT_EQ(b[105], raw[105]);  // padding kept
    EXPECT_EQ(b[119], raw[119]);
    const real6::Bytes per = real6::encode(1000.0L);
    // Both numbers are stored in the 6-byte real format, the perimeter at 106 to 111 and the area
    // at 112 to 117.
    EXPECT_TRUE(std::equal(per.begin(), per.end(), b.begin() + 106));
    const real6::Bytes area = real6::encode(70644.0L);
    EXPECT_TRUE(std::equal(area.begin(), area.end(), b.begin() + 112));
    EXPECT_EQ(b[118], 1);

    EXPECT_EQ(r.calcLabel(), "AB");
    EXPECT_EQ(r.calcDescription(), "Front lawn");
    EXPECT_EQ(r.calcPerimeter(), 1000.0L);
    EXPECT_EQ(r.calcArea(), 70644.0L);
    EXPECT_EQ(r.calcSystem(), 1);
}

TEST(TraceRecord, TextsAreCutToTheirFields)
{
    TraceRecord r;
    r.setCalcLabel(QStringLiteral("ABCDE"));
    r.setCalcDescription(QString(150, QChar('x')));
    EXPECT_EQ(r.calcLabel(), "ABC");
    EXPECT_EQ(r.calcDescription().size(), 100);
    // The length at offset 4 and 100 characters fill the field up to offset 104.
    EXPECT_EQ(r.bytes()[105], 0);  // the description did not spill into the padding
}

TEST(TraceBlock, WritesHeaderAndOnlyCountedRecords)
{
    TraceBlock t;
    t.header.calcCount = 2;
    t.header.setLastLabelText(QStringLiteral("B"));
    t.header.reserved = 0xDEADBEEF;
    t.records[0].setCalcLabel(QStringLiteral("A"));
    t.records[1].setCalcLabel(QStringLiteral("B"));
    t.records[2].setCalcLabel(QStringLiteral("C"));  // beyond the count

    MemoryStream s;
    t.write(s);
    // Two records give 12 + 240 = 252 bytes; the third one is left out.
    ASSERT_EQ(s.size(), 12 + 2 * 120);
    EXPECT_EQ(s.size(), t.storedSize());
    const QByteArray& b = s.bytes();
    EXPECT_EQ(b[0], 2);
    EXPECT_EQ(b[4], 1);
    EXPECT_EQ(b[5], 'B');
    // The reserved word is stored lowest byte first, so ef is at offset 8 and de at 11.
    EXPECT_EQ(uint8_t(b[8]), 0xEF);
    EXPECT_EQ(uint8_t(b[11]), 0xDE);
    EXPECT_EQ(b[12 + 1], 'A');
    EXPECT_EQ(b[12 + 120 + 1], 'B');

    s.seek(0);
    TraceBlock back;
    back.read(s);
    EXPECT_EQ(back.header, t.header);
    EXPECT_EQ(back.records[0], t.records[0]);
    EXPECT_EQ(back.records[1], t.records[1]);
    EXPECT_TRUE(back.records[2].calcLabel().isEmpty());
    EXPECT_EQ(back.header.lastLabelText(), "B");
}

TEST(TraceBlock, NinetyRecordsFillTheBlock)
{
    TraceBlock t;
    t.header.calcCount = 90;
    MemoryStream s;
    t.write(s);
    // The maximum of 90 records takes 90 * 120 = 10800 bytes after the header.
    EXPECT_EQ(s.size(), 12 + 10800);
    s.seek(0);
    TraceBlock back;
    back.read(s);
    EXPECT_EQ(back.header.calcCount, 90);
}

TEST(TraceBlock, RejectedBlocksLeaveTheOldOneUnchanged)
{
    TraceBlock old;
    old.header.calcCount = 1;
    old.records[0].setCalcLabel(QStringLiteral("Z"));

    struct Case {
        int32_t count;
        int recordsPresent;
    };
    // The first two counts are out of range, and 91 comes with all its data so that the range
    // alone decides. With 3 and 2 the count is valid but a record is missing. INT32_MAX times 120
    // does not fit in 32 bits, so a size computed that way could look small.
    for (const Case c : {Case{-1, 0}, Case{91, 91}, Case{3, 2}, Case{INT32_MAX, 1}}) {
        MemoryStream s;
        TraceHeader h;
        h.calcCount = c.count;
        // The header writes its count unchecked, which is what lets the test store invalid ones.
        h.write(s);
        s.writeZeros(qint64(c.recordsPresent) * 120);
        s.seek(0);
        TraceBlock t = old;
        EXPECT_THROW(t.read(s), StreamError) << c.count;
        EXPECT_EQ(t, old) << c.count;
    }
}
