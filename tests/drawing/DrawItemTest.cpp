/*
 * Checks the building blocks of a drawing item: its stored records, the raw pixel functions, line
 * snapping and bounds. The record tests write an object to a memory stream, compare bytes or
 * sizes, and read it back from the right position, so a changed field width or order shows up at
 * once. The pixel test depends on a scratch bitmap as well, and opens a CurrentDrawingScope so
 * that it starts without one. The geometry tests use plain functions or a TestBox and need no
 * stream.
 */
#include "TestItems.h"

#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItem.h"
#include "drawing/model/DrawRecords.h"
#include "drawing/model/RawPixels.h"
#include "platform/Stream.h"
#include "support/TestFiles.h"
#include "support/TestPixels.h"

#include <gtest/gtest.h>

namespace {

// Reports whatever class name the test passes in, because that text opens the common record and
// its length has to vary between tests.
class NamedItem : public OL_DrawItem {
public:
    explicit NamedItem(QString name) : name_(std::move(name)) {}
    QString ClassName() const override { return name_; }

private:
    QString name_;
};

} // namespace

// The offsets spell out the stored layout. A text takes one length byte plus a fixed room, so the
// class name fills bytes 0 to 100, the version starts at 101 and the first flag follows at 122.
// Moving or widening a field shifts all that comes after it.
TEST(DrawItem, CommonRecordLaysOutEveryFieldAndReadsBackByteForByte)
{
    NamedItem item(QStringLiteral("OL_Line"));
    EXPECT_EQ(item.Visible, 1);
    EXPECT_EQ(item.Locked, 0);
    EXPECT_EQ(item.ObjectVersion, QStringLiteral("ObjVer1.0"));
    item.Movable = 1;
    item.PartlyErasable = 1;
    item.Description = QStringLiteral("Length 3.00 m");
    item.RefX = -5;
    item.RefY = 77;
    item.KindName = QStringLiteral("Line");
    item.ItemName = QStringLiteral("Logo");
    item.SetBounds(10, 20, 30, 40);
    item.Locked = 1;
    item.GroupNo = 3;

    const QByteArray rec = item.SaveToStream()->bytes();
    ASSERT_EQ(rec.size(), OL_DrawItem::CommonRecordBytes);
    EXPECT_EQ(textAt(rec, 0), QStringLiteral("OL_Line"));
    EXPECT_EQ(textAt(rec, 101), QStringLiteral("ObjVer1.0"));
    EXPECT_EQ(rec[122], 1);
    EXPECT_EQ(rec[123], 0);
    EXPECT_EQ(rec[124], 1);
    EXPECT_EQ(textAt(rec, 125), QStringLiteral("Length 3.00 m"));
    EXPECT_EQ(i32At(rec, 226), -5);
    EXPECT_EQ(i32At(rec, 230), 77);
    EXPECT_EQ(rec[234], 0);  // reserved text, empty
    EXPECT_EQ(textAt(rec, 335), QStringLiteral("Line"));
    EXPECT_EQ(textAt(rec, 436), QStringLiteral("Logo"));
    // SetBounds takes left, top, right, bottom, but the record holds left, right, top, bottom: 10,
    // 20, 30, 40 is stored as 10, 30, 20, 40.
    EXPECT_EQ(i32At(rec, 537), 10);  // left
    EXPECT_EQ(i32At(rec, 541), 30);  // right
    EXPECT_EQ(i32At(rec, 545), 20);  // top
    EXPECT_EQ(i32At(rec, 549), 40);  // bottom
    EXPECT_EQ(rec[553], 1);
    EXPECT_EQ(rec[554], 1);
    EXPECT_EQ(i32At(rec, 555), 3);

    MemoryStream in(rec);
    // LoadFromStream starts behind the class name. Without this skip the fields would be read 101
    // bytes too early.
    in.skip(OL_DrawItem::ClassNameBytes);
    NamedItem back(QStringLiteral("OL_Line"));
    back.LoadFromStream(in);
    EXPECT_EQ(in.position(), OL_DrawItem::CommonRecordBytes);
    EXPECT_EQ(back.SaveToStream()->bytes(), rec);
    EXPECT_EQ(back.Bounds(), QRect(QPoint(10, 20), QPoint(30, 40)));
}

TEST(DrawItem, LongClassNameIsCutAndShortRecordIsRefused)
{
    // Of the 130 characters 100 are stored and the length byte says 100, so the record keeps its
    // fixed size and the offsets behind the name still hold.
    NamedItem item(QString(130, u'X'));
    const QByteArray rec = item.SaveToStream()->bytes();
    ASSERT_EQ(rec.size(), OL_DrawItem::CommonRecordBytes);
    EXPECT_EQ(uint8_t(rec[0]), 100);
    EXPECT_EQ(textAt(rec, 0), QString(100, u'X'));

    // Byte 400 lies inside the KindName field, which runs from 335 to 435, so the read fails there
    // and must leave the member's old value alone.
    MemoryStream cut(rec.left(400));
    cut.skip(OL_DrawItem::ClassNameBytes);
    NamedItem back(QStringLiteral("x"));
    back.KindName = QStringLiteral("kept");
    EXPECT_THROW(back.LoadFromStream(cut), StreamError);
    EXPECT_EQ(back.KindName, QStringLiteral("kept"));
}

TEST(DrawItem, PenBrushAndFontRecords)
{
    Pen pen{0x00123456, 15, 2, 7};
    Brush brush{0x00ABCDEF, 6};
    Font font;
    font.charset = 0;
    font.colour = 0x0000FF;
    font.name = QStringLiteral("Arial");
    font.pitch = 2;
    font.setSize(14);
    font.style = FontBold | FontUnderline;
    MemoryStream s;
    drawrecord::writePen(s, pen);
    // The sizes are checked as a running total, since the three records follow each other without
    // padding and are read back in the same order.
    EXPECT_EQ(s.size(), drawrecord::PenBytes);
    drawrecord::writeBrush(s, brush);
    EXPECT_EQ(s.size(), drawrecord::PenBytes + drawrecord::BrushBytes);
    drawrecord::writeFont(s, font);
    EXPECT_EQ(s.size(), drawrecord::PenBytes + drawrecord::BrushBytes + drawrecord::FontBytes);
    s.seek(0);
    EXPECT_EQ(drawrecord::readPen(s), pen);
    EXPECT_EQ(drawrecord::readBrush(s), brush);
    EXPECT_EQ(drawrecord::readFont(s), font);

    // The size is applied after the height and decides it.
    MemoryStream odd;
    Font f;
    // Size and height disagree here on purpose. The -16 read back matches 12 points at 96 pixels
    // per inch, 12 * 96 / 72 = 16, with the sign turned; the -50 is lost.
    f.height = -50;
    f.size = 12;
    drawrecord::writeFont(odd, f);
    odd.seek(0);
    Font read = drawrecord::readFont(odd);
    EXPECT_EQ(read.size, 12);
    EXPECT_EQ(read.height, -16);

    // Unknown stored values are kept.
    MemoryStream weird;
    // The raw numbers stay in the fields, so saving again loses nothing, while penMode() and
    // penStyle() answer with Copy and Solid for values they do not know.
    drawrecord::writePen(weird, Pen{0, 200, 99, -3});
    weird.seek(0);
    Pen p = drawrecord::readPen(weird);
    EXPECT_EQ(p.mode, 200);
    EXPECT_EQ(p.penMode(), PenMode::Copy);
    EXPECT_EQ(p.penStyle(), PenStyle::Solid);
}

TEST(DrawItem, RawPixelFunctionsInEveryFormat)
{
    CurrentDrawingScope drawing;  // no scratch bitmap yet
    for (int code : kCodes) {
        const int bytes = BytesForFormat(code);
        auto b = NewBitmap(bytes, 6, 4);
        ASSERT_EQ(BytesPerPixel(*b), bytes);
        // Without a scratch bitmap the raw value comes from the format.
        const uint32_t green = ColourToRaw(0x0000FF00, bytes);
        // Both ways of finding a raw value must agree, or a value obtained before the scratch
        // bitmap exists would not match one obtained later.
        SetScratchFormat(bytes);
        EXPECT_EQ(ColourToRaw(0x0000FF00, bytes), green) << code;
        EXPECT_EQ(ColourToRaw(0xFF00FF00, bytes), green) << "high byte ignored";
        WriteRaw(3, 2, *b, bytes, green);
        EXPECT_EQ(ReadRaw(3, 2, *b, bytes), green);
        EXPECT_EQ(b->canvas().pixel(3, 2), 0x00FF00u) << code;
        const uint32_t white = ColourToRaw(colour::White, bytes);
        // The four direct neighbours must still be white: a write that is too wide, or that uses a
        // wrong row offset, would spill into them.
        for (auto [x, y] : {std::pair{2, 2}, {4, 2}, {3, 1}, {3, 3}})
            EXPECT_EQ(ReadRaw(x, y, *b, bytes), white) << code;
        // Outside the bitmap: nothing read, nothing written.
        EXPECT_EQ(ReadRaw(6, 0, *b, bytes), 0u);
        WriteRaw(-1, 0, *b, bytes, 0);
        // The bitmap's own pixel (0, 0) survives a lookup on it.
        WriteRaw(0, 0, *b, bytes, green);
        EXPECT_EQ(ColourToRawIn(*b, colour::White, bytes), white);
        EXPECT_EQ(ReadRaw(0, 0, *b, bytes), green);
        // Makes the next format start without a scratch bitmap again, as the first one did.
        ReleaseScratch();
    }
    EXPECT_EQ(ColourToRaw(colour::White, 3), 0x00FFFFFFu);
    EXPECT_EQ(ColourToRaw(colour::White, 1), 255u);
    EXPECT_EQ(BytesForFormat(0), -1);
    // An unsupported byte count falls back to 32 bits, and a width of 0 is raised to 1.
    EXPECT_EQ(NewBitmap(9, 0, -4)->pixelFormat(), pixfmt::Bits32);
    EXPECT_EQ(NewBitmap(9, 0, -4)->width(), 1);
    auto b = NewBitmap(3, 2, 2);
    b->canvas().setPixel(1, 1, 0x0000FF);
    ConvertBitmap(*b, 1);
    EXPECT_EQ(BytesPerPixel(*b), 1);
    EXPECT_EQ(b->canvas().pixel(1, 1), 0x0000FFu);
}

// The switch between axis and diagonal fits an angle of 22.5 degrees: 4 over 10 goes to the axis,
// 5 over 10 to the diagonal, 24 over 10 is still diagonal and 25 over 10 is vertical. A diagonal
// keeps the x distance and the sign of y, so (-10, 6) becomes (-10, 10).
TEST(DrawItem, SnapToAxisOrDiagonal)
{
    struct Case { int x1, y1; QPoint expected; };
    const Case cases[] = {
        {10, 4, {10, 0}},   {10, 6, {10, 10}},   {10, 30, {0, 30}},   {10, -6, {10, -10}},
        {10, 10, {10, 10}}, {-10, 10, {-10, 10}}, {0, 7, {0, 7}},      {7, 0, {7, 0}},
        {-10, -4, {-10, 0}}, {-10, 6, {-10, 10}}, {-4, -30, {0, -30}}, {10, 5, {10, 10}},
        {10, 24, {10, 10}}, {10, 25, {0, 25}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SnapToAxisOrDiagonal(0, 0, c.x1, c.y1), c.expected) << c.x1 << "," << c.y1;
    EXPECT_EQ(SnapToDiagonal(5, 5, 9, 1), QPoint(9, 1));
    // The x distance of 4 decides even though y moved by only 2: the result is 5 - 4 = 1 and 5 + 4
    // = 9.
    EXPECT_EQ(SnapToDiagonal(5, 5, 1, 7), QPoint(1, 9));
}

TEST(DrawItem, BoundsOperationsAndOverlap)
{
    // The right and bottom edges belong to the bounds, so x = 20 is inside and 21 is not. This is
    // also what lets a line of width 0 be hit.
    TestBox box(10, 10, 20, 30);
    EXPECT_TRUE(box.ContainsPoint(10, 30));
    EXPECT_FALSE(box.ContainsPoint(21, 15));
    TestBox line(5, 0, 5, 50);  // a vertical line of width 0
    EXPECT_TRUE(line.ContainsPoint(5, 25));
    box.IncludePoint(0, 40);
    EXPECT_EQ(box.Bounds(), QRect(QPoint(0, 10), QPoint(20, 40)));
    // Inflating (0, 10, 20, 40) by 2 gives (-2, 8, 22, 42), and the offset then makes it (-1, 7,
    // 23, 41).
    box.Inflate(2);
    box.Offset(1, -1);
    EXPECT_EQ(box.Bounds(), QRect(QPoint(-1, 7), QPoint(23, 41)));
    box.SetBoundsToPoint(3, 4);
    EXPECT_EQ(box.Bounds(), QRect(QPoint(3, 4), QPoint(3, 4)));
    // Bounds at the end of the coordinates stay there when inflated.
    TestBox far(INT32_MIN + 2, INT32_MIN, INT32_MAX - 1, INT32_MAX);
    // Plain 32-bit arithmetic would overflow here, as INT32_MIN + 2 - 5 is out of range; each edge
    // has to stop at the limit instead.
    far.Inflate(5);
    EXPECT_EQ(far.Bounds(), QRect(QPoint(INT32_MIN, INT32_MIN), QPoint(INT32_MAX, INT32_MAX)));

    TestBox o(10, 10, 20, 20);
    EXPECT_TRUE(o.OverlapsRect(15, 15, 30, 30));  // a corner inside the bounds
    EXPECT_TRUE(o.OverlapsRect(0, 0, 30, 30));    // bounds inside the rectangle
    EXPECT_TRUE(o.OverlapsRect(20, 20, 25, 25));  // touching corners count
    EXPECT_FALSE(o.OverlapsRect(21, 10, 30, 20));
    // Here and in the tall case below neither shape has a corner inside the other, so a test of
    // corners alone would miss the overlap.
    EXPECT_TRUE(o.OverlapsRect(5, 12, 25, 18));   // a band through the bounds
    TestBox tall(12, 0, 18, 100);
    EXPECT_TRUE(tall.OverlapsRect(0, 40, 30, 60));  // bounds cross the rectangle
}
