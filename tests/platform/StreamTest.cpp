/*
 * Checks the binary streams that the file formats rest on: little-endian integers, raw bytes and
 * fixed-size text fields made of a length byte, the characters and zero padding. Most tests write
 * to a MemoryStream, compare its bytes and seek back to read them; the last one does the same
 * through a file. Reads and writes share one position, so a seek has to come between them.
 */
#include "platform/Stream.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include "support/TestNames.h"

#include <gtest/gtest.h>

namespace {

TEST(Stream, IntegersAreLittleEndian)
{
    MemoryStream s;
    s.writeI32(-2);
    s.writeU16(0x1234);
    s.writeI64(0x0102030405060708);
    // The value -2 is fffffffe, stored lowest byte first as feffffff.
    EXPECT_EQ(s.bytes(), QByteArray::fromHex("feffffff" "3412" "0807060504030201"));
    s.seek(0);
    EXPECT_EQ(s.readI32(), -2);
    EXPECT_EQ(s.readU16(), 0x1234);
    EXPECT_EQ(s.readI64(), 0x0102030405060708);
    EXPECT_TRUE(s.atEnd());
}

TEST(Stream, ReadingPastTheEndThrowsAndAllocatesNothing)
{
    MemoryStream s(QByteArray("\x01\x02\x03", 3));
    EXPECT_THROW(s.readI32(), StreamError);
    s.seek(0);
    // The huge count must be refused against the three bytes present, before a buffer of that size
    // is requested.
    EXPECT_THROW(s.readBytes(0x7fffffff), StreamError);
    EXPECT_THROW(s.readBytes(-1), StreamError);
    EXPECT_THROW(s.skip(4), StreamError);
    // The failed calls leave the position at 0, so a caller can still read from where it was.
    EXPECT_EQ(s.position(), 0);
}

TEST(Stream, SetSizeCutsAndExtendsWithZeros)
{
    MemoryStream s(QByteArray("abcdef"));
    s.seek(6);
    s.setSize(3);
    EXPECT_EQ(s.bytes(), QByteArray("abc"));
    // Cutting below the position pulls it back to the new end, here from 6 to 3.
    EXPECT_EQ(s.position(), 3);
    s.setSize(5);
    EXPECT_EQ(s.bytes(), QByteArray("abc\0\0", 5));
    // Seeking past the end is allowed. The gap at offsets 5 and 6 is filled with zeros once the
    // byte at 7 is written.
    s.seek(7);
    s.writeU8('x');
    EXPECT_EQ(s.bytes(), QByteArray("abc\0\0\0\0x", 8));
}

TEST(Stream, CopyFromTakesExactlyTheCountFromTheSourcePosition)
{
    MemoryStream src(QByteArray("0123456789"));
    src.seek(2);
    MemoryStream dst;
    dst.copyFrom(src, 5);
    EXPECT_EQ(dst.bytes(), QByteArray("23456"));
    EXPECT_EQ(src.position(), 7);
    // Three bytes remain after position 7, so a request for four throws instead of copying a
    // shorter piece.
    EXPECT_THROW(dst.copyFrom(src, 4), StreamError);
}

struct TextCase {
    QString text;
    int fieldBytes;
    int maxChars;
    QByteArray image;
};

class TextField : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextField, WritesTheFieldImage)
{
    const auto& c = GetParam();
    MemoryStream s;
    s.writeText(c.text, c.fieldBytes, c.maxChars);
    EXPECT_EQ(s.bytes().toHex(), c.image.toHex());
    s.seek(0);
    const QString back = s.readText(c.fieldBytes, c.maxChars);
    // A negative maxChars means the field size sets the limit: 6 bytes leave room for 5 characters
    // after the length byte.
    const int max = c.maxChars < 0 ? c.fieldBytes - 1 : c.maxChars;
    EXPECT_EQ(back, c.text.left(max));
    EXPECT_EQ(s.position(), c.fieldBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextField,
    ::testing::Values(
        TextCase{"VEK", 6, -1, QByteArray("\x03VEK\0\0", 6)},
        TextCase{"abcdefgh", 6, -1, QByteArray("\x05" "abcde", 6)},
        TextCase{"", 3, -1, QByteArray("\0\0\0", 3)},
        // a 10-character text in a wider field (the drawing version field)
        TextCase{"drwVer6.04", 14, -1, QByteArray("\x0a" "drwVer6.04\0\0\0", 14)},
        // a field that holds fewer characters than its size allows
        TextCase{"ABCDE", 4, 3, QByteArray("\x03" "ABC", 4)},
        TextCase{QString::fromUtf8("café £5 €"), 12, -1,
                 QByteArray("\x09" "caf\xe9 \xa3" "5 \x80\0\0", 12)}),
    [](const auto& info) {
        return caseName(info.param.text + " in " + QString::number(info.param.fieldBytes), info.index);
    });

TEST(TextField, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    MemoryStream s;
    s.writeText(QString::fromUtf8("a\u4e2db"), 5);
    EXPECT_EQ(s.bytes(), QByteArray("\x03" "a?b\0", 5));
}

TEST(TextField, LengthByteLargerThanTheFieldIsCut)
{
    // The length byte claims 255 characters, but a 4-byte field holds three. The read still
    // consumes exactly the field, so the next byte is X.
    MemoryStream s(QByteArray("\xff" "abc" "XYZ", 7));
    EXPECT_EQ(s.readText(4), QString("abc"));
    EXPECT_EQ(s.position(), 4);
    EXPECT_EQ(s.readU8(), 'X');
}

TEST(DeviceStream, ReadsAndWritesAFile)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("x.bin");
    {
        QSaveFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        DeviceStream s(f);
        s.writeI32(42);
        s.writeText("hi", 4);
        ASSERT_TRUE(f.commit());
    }
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    DeviceStream s(f);
    // Four bytes for the integer plus a 4-byte text field.
    EXPECT_EQ(s.size(), 8);
    EXPECT_EQ(s.readI32(), 42);
    EXPECT_EQ(s.readText(4), QString("hi"));
    EXPECT_THROW(s.readU8(), StreamError);
}

} // namespace
