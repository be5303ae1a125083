#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "support/TestPixels.h"

#include <QBuffer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QImageReader>
#include <QSemaphore>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <atomic>

namespace {

// A small BMP header claiming the given size, with no pixel data behind it.
QByteArray bmpHeader(int32_t w, int32_t h, uint16_t bits)
{
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    // BMP fields are little-endian, whereas QDataStream writes big-endian unless told otherwise.
    s.setByteOrder(QDataStream::LittleEndian);
    // 14 bytes of file header and 40 of picture header put the pixels at 54. The 16 filler bytes
    // appended below make the stated file size true, whatever w and h claim.
    s << quint8('B') << quint8('M') << quint32(54 + 16) << quint32(0) << quint32(54);
    s << quint32(40) << qint32(w) << qint32(h) << quint16(1) << quint16(bits) << quint32(0)
      << quint32(0) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    b.append(16, '\x7f');
    return b;
}

} // namespace

TEST(Bitmap, FormatsMapToTheirImageFormatsAndStartWhite)
{
    const QImage::Format expected[] = {QImage::Format_Indexed8, QImage::Format_RGB16,
                                       QImage::Format_BGR888, QImage::Format_RGB32};
    for (int i = 0; i < 4; ++i) {
        Bitmap b(7, 5, kCodes[i]);
        EXPECT_EQ(b.pixelFormat(), kCodes[i]);
        EXPECT_EQ(b.bytesPerPixel(), i + 1);
        EXPECT_EQ(b.image().format(), expected[i]);
        EXPECT_EQ(b.width(), 7);
        EXPECT_EQ(b.height(), 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                ASSERT_EQ(b.canvas().pixel(x, y), colour::White) << kCodes[i];
    }
    EXPECT_EQ(pixfmt::bytesForCode(0), -1);
    EXPECT_EQ(pixfmt::bytesForCode(4), -1);
    // An unknown format code falls back to 32 bits instead of failing.
    EXPECT_EQ(Bitmap(3, 3, 99).pixelFormat(), pixfmt::Bits32);
}

// A bitmap made without its pixels, then whitened over a drawing left on
// it, is white in every format and keeps what is drawn after.
TEST(Bitmap, AnUnfilledBitmapIsWhiteOnceWhitened)
{
    for (int code : kCodes) {
        SCOPED_TRACE(code);
        Bitmap b(9, 6, code, Bitmap::Unfilled{});
        EXPECT_EQ(b.pixelFormat(), code);
        b.canvas().setPixel(3, 2, 0x0000FF);  // the painter still open on it
        b.fillWhite();
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 9; ++x)
                ASSERT_EQ(b.canvas().pixel(x, y), colour::White) << x << "," << y;
        b.canvas().setPixel(4, 4, 0x0000FF);
        EXPECT_EQ(b.canvas().pixel(4, 4), Colour(0x0000FF));
    }
    EXPECT_EQ(Bitmap(3, 3, 99, Bitmap::Unfilled{}).pixelFormat(), pixfmt::Bits32);
}

TEST(Bitmap, FixedPaletteHoldsEveryColourOnce)
{
    const auto& pal = palette8::colours();
    ASSERT_EQ(pal.size(), 256);
    // Duplicates would collapse in the set. They would also break the loop below, since indexOf
    // can return just one position for a colour.
    QSet<QRgb> seen(pal.begin(), pal.end());
    EXPECT_EQ(seen.size(), 256);
    EXPECT_EQ(palette8::indexOf(qRgb(0, 0, 0)), 0);
    EXPECT_EQ(palette8::indexOf(qRgb(255, 255, 255)), 255);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(palette8::indexOf(pal[i]), i);
    // Not in the palette: the nearest entry.
    EXPECT_EQ(palette8::indexOf(qRgb(254, 1, 1)), palette8::indexOf(qRgb(255, 0, 0)));
}

TEST(Bitmap, ResizeKeepsTopLeftPixelsAndWhitensNewOnes)
{
    for (int code : kCodes) {
        Bitmap b(4, 4, code);
        b.canvas().setPixel(1, 1, 0x0000FF);
        b.canvas().setPixel(3, 3, 0xFF0000);
        // Wider and lower at once: (1, 1) survives, (3, 3) is cut off and column 5 is new.
        b.setSize(6, 2);
        EXPECT_EQ(b.width(), 6);
        EXPECT_EQ(b.height(), 2);
        EXPECT_EQ(b.canvas().pixel(1, 1), 0x0000FFu) << code;
        EXPECT_EQ(b.canvas().pixel(5, 1), colour::White) << code;
        b.setSize(0, 0);
        EXPECT_TRUE(b.isEmpty());
        // A negative width counts as zero.
        b.setSize(-3, 2);
        EXPECT_EQ(b.width(), 0);
    }
}

TEST(Bitmap, FormatConversionKeepsColoursOfThePalette)
{
    const Colour colours[] = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x808080};
    for (int from : kCodes)
        for (int to : kCodes) {
            Bitmap b(6, 1, from);
            for (int x = 0; x < 6; ++x)
                b.canvas().setPixel(x, 0, colours[x]);
            b.setPixelFormat(to);
            EXPECT_EQ(b.pixelFormat(), to);
            for (int x = 0; x < 6; ++x) {
                Colour got = b.canvas().pixel(x, 0);
                // The mask drops the bits that 16-bit pixels cannot hold: three of red and blue,
                // two of green. A grey of 0x80 can come back as 0x84 in red, and 0x84 & 0xF8 is
                // 0x80 again.
                if (from == pixfmt::Bits16 || to == pixfmt::Bits16) {
                    // 5-6-5 keeps the top bits of each channel.
                    EXPECT_EQ(got & 0xF8FCF8, colours[x] & 0xF8FCF8) << from << "->" << to;
                } else {
                    EXPECT_EQ(got, colours[x]) << from << "->" << to;
                }
            }
        }
}

TEST(Bitmap, RawPixelsReadAndWriteOnlyTheirBytes)
{
    for (int code : kCodes) {
        Bitmap b(5, 3, code);
        int bytes = b.bytesPerPixel();
        uint32_t red = rawpixel::fromColour(0x0000FF, code);
        rawpixel::write(b.scanLine(1), 2, bytes, red);
        EXPECT_EQ(rawpixel::read(b.constScanLine(1), 2, bytes), red);
        EXPECT_EQ(b.canvas().pixel(2, 1), 0x0000FFu) << code;
        // Neighbours, in the row and above and below, untouched.
        uint32_t white = rawpixel::fromColour(colour::White, code);
        // A 24-bit pixel written as four bytes instead of three would spill into (3, 1).
        for (auto [x, y] : {std::pair{1, 1}, {3, 1}, {2, 0}, {2, 2}})
            EXPECT_EQ(rawpixel::read(b.constScanLine(y), x, bytes), white) << code;
        // Reading and writing back the same value changes nothing.
        QImage before = b.image().copy();
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                rawpixel::write(b.scanLine(y), x, bytes, rawpixel::read(b.constScanLine(y), x, bytes));
        EXPECT_EQ(b.image(), before);
    }
    // In 24 bits the raw value is the colour value; memory order blue, green, red.
    Bitmap b24(1, 1, pixfmt::Bits24);
    rawpixel::write(b24.scanLine(0), 0, 3, 0x00123456);
    EXPECT_EQ(b24.canvas().pixel(0, 0), 0x00123456u);
    // The first byte is 0x12, the top byte of the value. A plain little-endian copy would put 0x56
    // there and swap blue with red.
    EXPECT_EQ(b24.constScanLine(0)[0], 0x12);
    EXPECT_EQ(rawpixel::fromColour(colour::White, pixfmt::Bits24), 0xFFFFFFu);
    EXPECT_EQ(rawpixel::fromColour(colour::White, pixfmt::Bits8), 255u);
}

TEST(Bitmap, BmpRoundTripInEveryFormat)
{
    for (int code : kCodes) {
        Bitmap b(9, 4, code);
        // Two opposite corners and an inner pixel, so rows in the wrong order or a misread row
        // padding would show: 9 pixels of 3 bytes are 27, padded to 28.
        b.canvas().setPixel(0, 0, 0x0000FF);
        b.canvas().setPixel(8, 3, 0xFF0000);
        b.canvas().setPixel(4, 2, 0x00FF00);
        QByteArray bmp = b.toBmp();
        ASSERT_FALSE(bmp.isEmpty());
        EXPECT_TRUE(bmp.startsWith("BM"));
        Bitmap back;
        ASSERT_TRUE(back.loadBmp(bmp)) << code;
        EXPECT_EQ(back.width(), 9);
        EXPECT_EQ(back.height(), 4);
        // 8-bit pictures keep their palette; the others travel as 24-bit files.
        EXPECT_EQ(back.pixelFormat(), code == pixfmt::Bits8 ? pixfmt::Bits8 : pixfmt::Bits24);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 9; ++x)
                ASSERT_EQ(back.canvas().pixel(x, y), b.canvas().pixel(x, y)) << code;
    }
}

// Rows of 8-bit images are padded to four bytes; whatever those bytes hold in
// memory, the file gets zeros, so one bitmap always saves to the same bytes.
TEST(Bitmap, EightBitFilesPadTheirRowsWithZeros)
{
    Bitmap b(3, 2, pixfmt::Bits8);
    // Makes sure that there is a filler byte to spoil after the 3 pixels.
    ASSERT_GT(b.bytesPerLine(), 3);
    for (int y = 0; y < 2; ++y)
        for (qsizetype i = 3; i < b.bytesPerLine(); ++i)
            b.scanLine(y)[i] = 0xAB;
    const QByteArray bmp = b.toBmp();
    ASSERT_FALSE(bmp.isEmpty());
    // Bytes 10 and 11 are the low half of the pixel data offset. One byte would not do, as a
    // 256-entry palette alone takes 1024.
    const int pixelsAt = int(uint8_t(bmp[10]) | uint8_t(bmp[11]) << 8);
    ASSERT_EQ(bmp.size(), pixelsAt + 2 * 4);
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(bmp[pixelsAt + row * 4 + 3], '\0') << row;
    // The bitmap itself is left as it was.
    EXPECT_EQ(b.constScanLine(0)[3], 0xAB);
}

TEST(Bitmap, DamagedOrOversizedImagesAreRefused)
{
    Bitmap b(2, 2);
    // This marker has to outlive the refusals below.
    b.canvas().setPixel(0, 0, 0x0000FF);
    EXPECT_FALSE(b.loadBmp(QByteArray()));
    EXPECT_FALSE(b.loadBmp("not a picture at all"));
    QByteArray good = Bitmap(10, 10).toBmp();
    // 20 bytes end inside the headers, before any pixel.
    EXPECT_FALSE(b.loadBmp(good.left(20)));
    // Headers that claim enormous pictures are refused before any decoding.
    EXPECT_FALSE(b.loadBmp(bmpHeader(100000, 10, 24)));
    EXPECT_FALSE(b.loadBmp(bmpHeader(20000, 20000, 32)));
    // The picture has 10 * 10 = 100 pixels. 99 refuses it and 100, at the end, lets it in, so the
    // limit itself is still allowed.
    EXPECT_FALSE(b.loadBmp(good, 99));  // over the caller's pixel limit
    // The bitmap is unchanged by every refusal.
    EXPECT_EQ(b.width(), 2);
    EXPECT_EQ(b.canvas().pixel(0, 0), 0x0000FFu);
    EXPECT_TRUE(b.loadBmp(good, 100));
}

// A tiny damaged file must not become a huge picture: the pixels an image
// declares must be in the file (run-length images: 255 pixels per two bytes
// at most), and pixel data may not begin past the end.
TEST(Bitmap, ImagesWhosePixelsCannotBeInTheFileAreRefused)
{
    const auto withField = [](QByteArray b, int at, quint32 v) {
        // Overwrites a 32-bit header field, low byte first, in its own copy of the file. The
        // offsets used below are 10 for the start of the pixels, 18 for the width, 22 for the
        // height and 30 for the compression, where 1 means 8-bit run-length.
        for (int i = 0; i < 4; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xFF);
        return b;
    };
    QTemporaryDir dir;
    for (const int code : kCodes) {
        SCOPED_TRACE(code);
        const QByteArray good = Bitmap(9, 7, code).toBmp();
        struct Case {
            const char* what;
            QByteArray bytes;
            bool read;
        };
        // The run-length case claims 100000 * 7 = 700000 pixels. At 255 per two bytes that needs
        // at least 5492 bytes, while the good file has 84 bytes of pixels in 8 bits and 196 in 24.
        // The last case pairs the largest width with the lowest 32-bit height; a negative height
        // means rows from the top down, and negating this one in 32 bits overflows.
        const Case cases[] = {
            {"complete", good, true},
            {"last row cut", good.left(good.size() - 4), false},
            {"wider than its rows", withField(good, 18, 24325), false},
            {"taller than its rows", withField(good, 22, 513), false},
            {"pixels start past the end", withField(good, 10, quint32(good.size())), false},
            {"run-length with more pixels than runs", withField(withField(good, 30, 1), 18, 100000), false},
            {"sides at the end of the range", withField(withField(good, 18, 0x7FFFFFFF), 22, 0x80000000), false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Bitmap b;
            EXPECT_EQ(b.loadBmp(c.bytes), c.read);
            const QString path = dir.filePath("c.bmp");
            QFile f(path);
            // The path is reused, so a shorter case must not keep the tail of the one before.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.bytes);
            // Closed before loading, so that buffered bytes have reached the file.
            f.close();
            EXPECT_EQ(b.loadFile(path), c.read);
        }
    }
}

TEST(Bitmap, FilesSaveAndLoad)
{
    QTemporaryDir dir;
    Bitmap b(3, 2, pixfmt::Bits24);
    b.canvas().setPixel(2, 1, 0x00AA00);
    QString path = dir.filePath("a.bmp");
    ASSERT_TRUE(b.saveFile(path));
    Bitmap back;
    ASSERT_TRUE(back.loadFile(path));
    EXPECT_EQ(back.canvas().pixel(2, 1), 0x00AA00u);
    EXPECT_FALSE(back.loadFile(dir.filePath("missing.bmp")));
    // Saving does not create missing directories.
    EXPECT_FALSE(b.saveFile(dir.filePath("no/such/dir/a.bmp")));
}

TEST(Bitmap, CopiesAreIndependent)
{
    Bitmap a(3, 3, pixfmt::Bits16);
    a.canvas().setPixel(1, 1, 0x000000);
    Bitmap c(a);
    // This write must not reach a, even if the two shared their pixels until now.
    c.canvas().setPixel(1, 1, colour::White);
    EXPECT_EQ(a.canvas().pixel(1, 1), 0u);
    Bitmap d;
    // Assignment carries the format over too, not just the pixels.
    d = a;
    EXPECT_EQ(d.pixelFormat(), pixfmt::Bits16);
    EXPECT_EQ(d.canvas().pixel(1, 1), 0u);
}

TEST(Bitmap, DecodingASmallPictureLeavesTheProgramsPictureLimitAsItWas)
{
    // The limit is one static setting for the whole process, so a change left behind by loadBmp
    // would affect later image reads elsewhere.
    const int before = QImageReader::allocationLimit();
    Bitmap small(5, 5, pixfmt::Bits24);
    Bitmap back;
    ASSERT_TRUE(back.loadBmp(small.toBmp()));
    EXPECT_EQ(QImageReader::allocationLimit(), before);
}

// Where memory is short the toolkit's pool threads cannot start, and a
// conversion that shares its rows out to them waits for ever. Pictures
// convert on the calling thread: here every pool thread is held busy while
// large pictures are read, converted and written in every format.
TEST(Bitmap, LargePicturesConvertWithoutTheToolkitsThreadPool)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    QSemaphore started, release;
    std::atomic<int> gaveUp{0};
    for (int i = 0; i < threads; ++i)
        pool->start([&] {
            started.release();
            if (!release.tryAcquire(1, 20000))
                ++gaveUp;
        });
    started.acquire(threads);

    QList<QByteArray> written;
    for (const int code : kCodes) {
        Bitmap b(700, 400, code);
        b.canvas().setPixel(3, 5, 0x0000FF);
        written << b.toBmp();
        Bitmap back;
        ASSERT_TRUE(back.loadBmp(written.back())) << code;
        EXPECT_EQ(back.toImage32().pixel(3, 5), qRgb(255, 0, 0)) << code;
        back.setPixelFormat(code == pixfmt::Bits8 ? pixfmt::Bits24 : pixfmt::Bits8);
    }
    const int stalled = gaveUp.load();
    release.release(threads);
    pool->waitForDone();
    EXPECT_EQ(stalled, 0) << "a conversion waited for the pool";
    for (const QByteArray& bmp : written)
        EXPECT_FALSE(bmp.isEmpty());
}
