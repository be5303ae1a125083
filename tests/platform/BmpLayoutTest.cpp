// Every header form of the BMP files the program reads: the pixels a file
// declares must be in it before any is decoded, whatever its header size,
// depth, compression or row order.
#include "platform/Bitmap.h"
#include "platform/BmpLayout.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 5, kRows = 3;

struct Form {
    quint32 infoSize;
    int bits;
    int compression;
};

bool runLength(const Form& f) { return f.compression == 1 || f.compression == 2; }

// The pixel rows of a small picture, bottom row first as stored, or the
// runs that draw them.
QByteArray pixelData(const Form& f, int width, int rows)
{
    QByteArray data;
    if (runLength(f)) {
        for (int y = 0; y < rows; ++y) {
            data.append(char(width)).append(char(f.compression == 1 ? y + 1 : 0x12 + y));
            data.append('\0').append('\0');  // end of line
        }
        data.append('\0').append('\x01');  // end of picture
        return data;
    }
    const int rowBytes = (width * f.bits + 31) / 32 * 4;
    for (int y = 0; y < rows; ++y)
        for (int i = 0; i < rowBytes; ++i)
            data.append(char((y * 37 + i * 11) & (f.bits == 1 ? 0xFF : 0x77)));
    return data;
}

// A BMP file image of the form, with a colour table or masks where the form
// has them, for a picture of width x height (negative: top-down) whose pixel
// data is the given bytes.
QByteArray bmpFile(const Form& f, int width, int height, const QByteArray& pixels)
{
    QByteArray info;
    QDataStream s(&info, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s << f.infoSize;
    if (f.infoSize == 12) {
        s << qint16(width) << qint16(height) << quint16(1) << quint16(f.bits);
    } else {
        s << qint32(width) << qint32(height) << quint16(1) << quint16(f.bits) << quint32(f.compression)
          << quint32(pixels.size()) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
        const quint32 masks[] = {f.bits == 16 ? 0xF800u : 0xFF0000u, f.bits == 16 ? 0x07E0u : 0xFF00u,
                                 f.bits == 16 ? 0x001Fu : 0xFFu};
        if (f.infoSize >= 108)
            s << masks[0] << masks[1] << masks[2] << quint32(0);
        while (info.size() < qsizetype(f.infoSize))
            s << quint8(0);
        if (f.compression == 3 && f.infoSize < 108)
            s << masks[0] << masks[1] << masks[2];
    }
    if (f.bits <= 8)
        for (int i = 0; i < (1 << f.bits); ++i) {
            s << quint8(i * 3) << quint8(255 - i) << quint8(i);
            if (f.infoSize != 12)
                s << quint8(0);
        }
    QByteArray file;
    QDataStream h(&file, QIODevice::WriteOnly);
    h.setByteOrder(QDataStream::LittleEndian);
    h << quint8('B') << quint8('M') << quint32(14 + info.size() + pixels.size()) << quint32(0)
      << quint32(14 + info.size());
    return file + info + pixels;
}

QByteArray withU32(QByteArray b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

std::vector<Form> everyForm()
{
    std::vector<Form> forms;
    for (const quint32 size : {12u, 40u, 64u, 108u, 124u}) {
        for (const int bits : {1, 4, 8, 16, 24, 32})
            forms.push_back({size, bits, 0});
        if (size == 12)
            continue;  // the old header has no compression field
        forms.push_back({size, 16, 3});
        forms.push_back({size, 32, 3});
        forms.push_back({size, 8, 1});
        forms.push_back({size, 4, 2});
    }
    return forms;
}

// Both ways in: from the bytes (pictures inside drawings) and from a file.
class Both {
public:
    bool reads(const QByteArray& bytes)
    {
        Bitmap fromBytes;
        const bool a = fromBytes.loadBmp(bytes);
        QFile f(dir_.filePath("p.bmp"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        f.write(bytes);
        f.close();
        Bitmap fromFile;
        const bool b = fromFile.loadFile(f.fileName());
        EXPECT_EQ(a, b) << "bytes and file differ";
        if (a)
            last = fromBytes;
        return a && b;
    }
    Bitmap last;

private:
    QTemporaryDir dir_;
};

} // namespace

TEST(BmpLayout, EveryHeaderFormReadsWholeAndIsRefusedWithoutItsPixels)
{
    Both load;
    for (const Form& f : everyForm()) {
        SCOPED_TRACE(testing::Message() << "header " << f.infoSize << ", " << f.bits << " bits, compression "
                                        << f.compression);
        const QByteArray pixels = pixelData(f, kWidth, kRows);
        const QByteArray whole = bmpFile(f, kWidth, kRows, pixels);
        ASSERT_TRUE(load.reads(whole));
        EXPECT_EQ(load.last.width(), kWidth);
        EXPECT_EQ(load.last.height(), kRows);
        // A file keeps its depth where the program has one like it.
        const int depth = f.bits == 16 ? pixfmt::Bits16 : f.bits == 24 ? pixfmt::Bits24 : f.bits == 32 ? pixfmt::Bits32
                                                                                                        : pixfmt::Bits8;
        EXPECT_EQ(load.last.pixelFormat(), depth);

        if (runLength(f)) {
            // A few runs cannot make a picture of a billion pixels.
            EXPECT_FALSE(load.reads(bmpFile(f, 30000, 30000, pixels)));
            EXPECT_FALSE(load.reads(bmpFile(f, 30000, -30000, pixels)));
        } else {
            const int rowBytes = (kWidth * f.bits + 31) / 32 * 4;
            EXPECT_FALSE(load.reads(bmpFile(f, kWidth, kRows, pixels.left(pixels.size() - rowBytes))));
            EXPECT_FALSE(load.reads(bmpFile(f, kWidth, -kRows, pixels.left(pixels.size() - rowBytes))));
            EXPECT_FALSE(load.reads(bmpFile(f, kWidth, 1000, pixels)));
            EXPECT_FALSE(load.reads(bmpFile(f, kWidth, -1000, pixels)));
            EXPECT_FALSE(load.reads(bmpFile(f, 1000, kRows, pixels)));
            // Rows stored top first read as the same picture.
            QByteArray topFirst;
            for (int y = kRows - 1; y >= 0; --y)
                topFirst += pixels.mid(qsizetype(y) * rowBytes, rowBytes);
            ASSERT_TRUE(load.reads(bmpFile(f, kWidth, -kRows, topFirst)));
            Bitmap topDown = load.last;
            ASSERT_TRUE(load.reads(whole));
            EXPECT_EQ(topDown.toBmp(), load.last.toBmp());
        }
        // The header, colour table or masks cut short.
        const qsizetype pixelsAt = whole.size() - pixels.size();
        EXPECT_FALSE(load.reads(whole.left(pixelsAt)));
        if (pixelsAt > 14 + qsizetype(f.infoSize)) {
            EXPECT_FALSE(load.reads(whole.left(pixelsAt - 1)));
        }
        EXPECT_FALSE(load.reads(whole.left(14 + f.infoSize - 1)));
    }
}

// Header sizes of no form the decoder knows (it would read them as the old
// header, and a 34-byte file as a picture of 318 MiB), and fields that do
// not belong together.
TEST(BmpLayout, HeadersOfNoKnownFormAreRefused)
{
    Both load;
    const Form plain{40, 24, 0};
    const QByteArray good = bmpFile(plain, kWidth, kRows, pixelData(plain, kWidth, kRows));
    ASSERT_TRUE(load.reads(good));
    const QByteArray tinyClaim = QByteArray::fromHex("424d7e000000ff3b64010000000005000000424d7e1001001000230000cc00ffc0dc");
    EXPECT_FALSE(load.reads(tinyClaim));
    for (const quint32 size : {0u, 5u, 13u, 39u, 52u, 56u, 125u, 0xFFFFFFFFu})
        EXPECT_FALSE(load.reads(withU32(good, 14, size))) << size;
    struct Case {
        const char* what;
        int at;
        quint32 value;
    };
    const Case cases[] = {
        {"two planes", 26, 0x00180002u},
        {"run-length 24-bit", 30, 1},
        {"bit fields at 24 bits", 30, 3},
        {"unknown compression", 30, 4},
        {"negative width", 18, quint32(-kWidth)},
        {"no rows", 22, 0},
        {"the smallest height", 22, 0x80000000u},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(load.reads(withU32(good, c.at, c.value))) << c.what;
    // A colour table of more colours than 8 bits hold.
    const Form paletted{40, 8, 0};
    const QByteArray eight = bmpFile(paletted, kWidth, kRows, pixelData(paletted, kWidth, kRows));
    ASSERT_TRUE(load.reads(eight));
    EXPECT_FALSE(load.reads(withU32(eight, 46, 257)));
}

TEST(BmpLayout, OtherDataIsNoBmp)
{
    EXPECT_FALSE(bmplayout::Check(QByteArray(), 0));
    EXPECT_FALSE(bmplayout::Check(QByteArray("\x89PNG\r\n\x1a\n0000000000000000000", 27), 27));
    const Form plain{40, 24, 0};
    const QByteArray good = bmpFile(plain, kWidth, kRows, pixelData(plain, kWidth, kRows));
    const auto layout = bmplayout::Check(good, good.size());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->width, kWidth);
    EXPECT_EQ(layout->height, kRows);
    EXPECT_EQ(layout->bits, 24);
    // Only the start of a file to look at: its size decides.
    EXPECT_TRUE(bmplayout::Check(good.left(bmplayout::HeadBytes), good.size()));
    EXPECT_FALSE(bmplayout::Check(good.left(bmplayout::HeadBytes), good.size() - 16));
}
