#include "drawing/model/ImageList.h"

#include "drawing/model/CurrentDrawing.h"
#include "platform/Canvas.h"
#include "platform/Stream.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// A blank bitmap with one pixel of colour c at (w / 2, h / 2). Tests read that pixel back to
// recognise the picture: (1,1) for 3 x 3 and (2,1) for 5 x 2.
Bitmap picture(int w, int h, Colour c, int code = pixfmt::Bits16)
{
    Bitmap b(w, h, code);
    b.canvas().setPixel(w / 2, h / 2, c);
    return b;
}

// A catalogue that knows one item and records what it was asked.
class FakeCatalogue : public ClipArtSource {
public:
    void SetDirectories(const QString& p, const QString&, const QString&) override { primary = p; }
    std::unique_ptr<Bitmap> LoadPicture(const QString& set, const QString& item) override
    {
        asked << set + "|" + item;
        // The 7 x 3 size differs from the 4 x 4 picture the tests commit as Oak, so a width of 7
        // proves that the picture came from here.
        if (set == "Trees" && item == "Oak")
            return std::make_unique<Bitmap>(picture(7, 3, 0x00FF00, pixfmt::Bits24));
        return MissingClipArtPicture();
    }
    QString primary;
    QStringList asked;
};

QByteArray streamOf(const O_ImageList& list) { return list.WriteStream()->bytes(); }

} // namespace

// Clip art is matched by set and item name, so the second Oak gets index 0 again. An embedded
// image has no such key, and each commit appends a copy. The commits give 0, 1, 0, 2, 3, 4: three
// clip-art and two embedded images, five in all.
TEST(ImageList, CommitReusesClipArtButStoresEmbeddedImagesAgain)
{
    CurrentDrawingScope drawing;
    O_ImageList list;
    list.SetWorkImageFromClipArt(picture(4, 4, 0x0000FF), "Trees", 2, "Oak");
    EXPECT_EQ(list.WorkImageName(), QStringLiteral("Oak"));
    EXPECT_EQ(list.CommitWorkImage(), 0);
    list.SetWorkImageFromClipArt(picture(4, 4, 0x0000FF), "Trees", 2, "Ash");
    EXPECT_EQ(list.CommitWorkImage(), 1);
    list.SetWorkImageFromClipArt(picture(4, 4, 0x0000FF), "Trees", 2, "Oak");
    EXPECT_EQ(list.CommitWorkImage(), 0);  // reused
    EXPECT_EQ(list.WorkIndex(), 0);
    // The key compares letter case: another set.
    list.SetWorkImageFromClipArt(picture(4, 4, 0x0000FF), "trees", 2, "Oak");
    EXPECT_EQ(list.CommitWorkImage(), 2);

    list.SetWorkImage(picture(3, 3, 0xFF0000), 2);
    EXPECT_EQ(list.WorkImageName(), QString());
    EXPECT_EQ(list.CommitWorkImage(), 3);
    EXPECT_EQ(list.CommitWorkImage(), 4);  // embedded images are stored twice
    EXPECT_EQ(list.ImageCount(), 5);
    EXPECT_EQ(list.ClipArtCount(), 3);
    EXPECT_TRUE(list.IsClipArt(0));
    EXPECT_FALSE(list.IsClipArt(3));
    EXPECT_EQ(list.ImageByIndex(5), nullptr);
    EXPECT_EQ(list.ImageByIndex(-1), nullptr);
    EXPECT_EQ(list.ImageByIndex(LogoImageIndex), &CurrentDrawing::instance().logo());

    list.ChooseStoredImage(3);
    EXPECT_EQ(list.WorkIndex(), 3);
    EXPECT_EQ(list.WorkImage()->pixel(1, 1), 0xFF0000u);
    // Without a work image there is nothing to store, and the commit answers -1 instead of an
    // index.
    O_ImageList empty;
    EXPECT_EQ(empty.CommitWorkImage(), -1);
}

TEST(ImageList, StreamRoundTripWithEmbeddedAndClipArtImages)
{
    O_ImageList list;
    list.BytesCode = 3;
    list.SetWorkImageFromClipArt(picture(4, 4, 0x0000FF), "Trees", 3, "Oak");
    const int clip = list.CommitWorkImage();
    list.SetWorkImage(picture(5, 2, 0xFF0000, pixfmt::Bits24), 3);
    const int embedded = list.CommitWorkImage();
    // Two inserts of one clip-art image and one embedded image.
    list.SetWorkImageFromClipArt(picture(4, 4, 0x0000FF), "Trees", 3, "Oak");
    EXPECT_EQ(list.CommitWorkImage(), clip);
    const QByteArray bytes = streamOf(list);

    MemoryStream s(bytes);
    EXPECT_EQ(s.readI32(), 2);  // bitmaps
    EXPECT_EQ(s.readI32(), 2);  // image references

    O_ImageList back;
    back.BytesCode = 3;
    auto catalogue = std::make_unique<FakeCatalogue>();
    FakeCatalogue* cat = catalogue.get();
    back.SetCatalogue(std::move(catalogue));
    MemoryStream in(bytes);
    back.ReadStream(in);
    EXPECT_TRUE(in.atEnd());
    ASSERT_EQ(back.ImageCount(), 2);
    EXPECT_EQ(cat->asked, QStringList{"Trees|Oak"});
    // The clip-art picture comes from the catalogue, the embedded one from the stream.
    EXPECT_EQ(back.ImageByIndex(clip)->width(), 7);
    EXPECT_EQ(back.ImageByIndex(clip)->pixelFormat(), pixfmt::Bits24);
    EXPECT_EQ(back.ImageByIndex(embedded)->width(), 5);
    EXPECT_EQ(back.ImageByIndex(embedded)->canvas().pixel(2, 1), 0xFF0000u);
    EXPECT_TRUE(back.IsClipArt(clip));
    EXPECT_EQ(back.ClipArtRef(0)->ImageIndex, clip);
    // Bitmap positions are valid in memory only: after one reading the
    // stream is stable.
    const QByteArray rewritten = streamOf(back);
    // third has no catalogue, so its Oak is the blank picture, and yet it writes the same stream:
    // the picture of a clip-art image has no effect on the bytes.
    O_ImageList third;
    third.BytesCode = 3;
    MemoryStream in3(rewritten);
    third.ReadStream(in3);
    EXPECT_EQ(streamOf(third), rewritten);

    // Without a catalogue the item is missing: the small blank picture.
    O_ImageList plain;
    MemoryStream again(bytes);
    plain.ReadStream(again);
    EXPECT_EQ(plain.ImageByIndex(clip)->width(), 10);
    EXPECT_EQ(plain.ImageByIndex(clip)->canvas().pixel(5, 5), colour::White);
}

// A reference's clip flag and the byte after it are written alike. Where a
// damaged file has them differ, the byte that decided what was read decides
// what is written: an embedded picture survives a resave.
TEST(ImageList, AnEmbeddedPictureWithAStrayClipFlagSurvivesAResave)
{
    O_ImageList list;
    list.SetWorkImage(picture(5, 2, 0xFF0000, pixfmt::Bits24), 3);
    list.CommitWorkImage();
    QByteArray bytes = streamOf(list);
    // Offset 12 holds the clip flag of the first reference and offset 13 the byte that decides
    // what is read. Setting just the flag makes them differ.
    const int clipFlagAt = 4 + 4 + 4;  // bitmap count, reference count, bitmap index
    ASSERT_EQ(bytes[clipFlagAt], '\0');
    ASSERT_EQ(bytes[clipFlagAt + 1], '\0');
    bytes[clipFlagAt] = char(0xFF);

    O_ImageList back;
    MemoryStream in(bytes);
    back.ReadStream(in);
    ASSERT_EQ(back.ImageCount(), 1);
    const QByteArray resaved = streamOf(back);
    EXPECT_EQ(resaved, streamOf(list));
    O_ImageList again;
    MemoryStream in2(resaved);
    again.ReadStream(in2);
    ASSERT_NE(again.ImageByIndex(0), nullptr);
    EXPECT_EQ(again.ImageByIndex(0)->width(), 5);
}

TEST(ImageList, DamagedStreamsAreRefusedAndLeaveTheListAsItWas)
{
    O_ImageList source;
    source.SetWorkImage(picture(3, 3, 0x0000FF), 2);
    source.CommitWorkImage();
    source.SetWorkImageFromClipArt(picture(2, 2, 0), "Set", 2, "Item");
    source.CommitWorkImage();
    const QByteArray good = streamOf(source);
    const int sizeAt = 4 + 4 + 5 + 1;  // first embedded image size

    auto patched = [&](int offset, int32_t v) {
        QByteArray b = good;
        for (int i = 0; i < 4; ++i)
            b[offset + i] = char((uint32_t(v) >> (8 * i)) & 0xFF);
        return b;
    };
    const int bmpSize = MemoryStream(good.mid(sizeAt, 4)).readI32();
    const int clipCountAt = sizeAt + 4 + bmpSize + 5 + 1;
    const int clipIndexAt = clipCountAt + 4 + 5 + 101 + 101;
    QByteArray garbageBmp = good;
    garbageBmp.replace(sizeAt + 4, 2, "XX");
    // A picture slot holds a bitmap file; the same picture in another
    // format is not one.
    QByteArray png;
    {
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture(3, 3, 0x0000FF).image().save(&buf, "PNG"));
    }
    QByteArray pngSlot = good.left(sizeAt + 4) + png + good.mid(sizeAt + 4 + bmpSize);
    for (int i = 0; i < 4; ++i)
        pngSlot[sizeAt + i] = char((uint32_t(png.size()) >> (8 * i)) & 0xFF);
    const QByteArray cases[] = {
        patched(4, -1),                   // negative image count
        patched(4, 1000000),              // more images than the stream holds
        patched(sizeAt, bmpSize + 5000),  // image past the end
        garbageBmp,                       // payload that does not decode
        pngSlot,
        patched(clipCountAt, 9999),       // clip-art count past the end
        patched(clipIndexAt, 2),          // clip-art index outside the table
        patched(clipIndexAt, -44),
        good.left(good.size() - 1),
    };
    O_ImageList target;
    target.SetWorkImage(picture(6, 6, 0x00FF00), 2);
    target.CommitWorkImage();
    const QByteArray before = streamOf(target);
    for (const QByteArray& bytes : cases) {
        MemoryStream s(bytes);
        EXPECT_THROW(target.ReadStream(s), StreamError);
        EXPECT_EQ(streamOf(target), before);
    }

    // An embedded image of size 0 keeps the indices of those after it.
    QByteArray zero = patched(sizeAt, 0);
    zero.remove(sizeAt + 4, bmpSize);
    MemoryStream s(zero);
    target.ReadStream(s);
    ASSERT_EQ(target.ImageCount(), 2);
    EXPECT_EQ(target.ImageByIndex(0)->width(), 1);
    EXPECT_EQ(target.ImageByIndex(1)->width(), 10);
}

TEST(ImageList, ClipArtNamesThatAreNotNamesNeverReachTheCatalogue)
{
    const QString bad[] = {"../Secret", "a/b", "a\\b", "C:evil", "..", ".", "x\ty", "", "dir/.."};
    for (const QString& name : bad)
        EXPECT_FALSE(IsSafeClipArtName(name)) << name.toStdString();
    EXPECT_TRUE(IsSafeClipArtName("Trees.cat"));
    EXPECT_TRUE(IsSafeClipArtName("PCA"));

    QTemporaryDir dir;
    QDir(dir.path()).mkpath("clips");
    const QString clips = dir.filePath("clips");
    EXPECT_EQ(SafeClipArtPath(clips, "Trees.ref"), QDir::cleanPath(clips + "/Trees.ref"));
    EXPECT_EQ(SafeClipArtPath(clips, "../x.ref"), QString());
    EXPECT_EQ(SafeClipArtPath(clips, "/etc/passwd"), QString());
    EXPECT_EQ(SafeClipArtPath(QString(), "Trees.ref"), QString());
    // A link inside the directory that leads out of it.
    QFile::link(dir.path(), clips + "/out");
    QFile::link(dir.path(), clips + "/out.ref");
    EXPECT_EQ(SafeClipArtPath(clips, "out.ref"), QString());
    // A link to a file of the directory itself.
    QFile::link(clips + "/Trees.ref", clips + "/Shrubs.ref");
    {
        QFile f(clips + "/Trees.ref");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(SafeClipArtPath(clips, "Shrubs.ref"), QDir::cleanPath(clips + "/Shrubs.ref"));

    O_ImageList source;
    source.SetWorkImageFromClipArt(picture(2, 2, 0), "../../etc", 2, "passwd");
    source.CommitWorkImage();
    O_ImageList back;
    auto catalogue = std::make_unique<FakeCatalogue>();
    FakeCatalogue* cat = catalogue.get();
    back.SetCatalogue(std::move(catalogue));
    MemoryStream s(streamOf(source));
    back.ReadStream(s);
    EXPECT_TRUE(cat->asked.isEmpty());
    EXPECT_EQ(back.ImageByIndex(0)->width(), 10);  // read as a missing item
}

TEST(ImageList, Rotation)
{
    // A 6 x 2 red bar on a white 10 x 10 picture.
    Bitmap src(10, 10, pixfmt::Bits24);
    src.canvas().setBrushColour(0x0000FF);
    src.canvas().setPenStyle(PenStyle::Clear);
    src.canvas().fillRect(QRect(2, 4, 6, 2));
    auto same = RotateBitmap(src, 0);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->width(), 6);  // cropped to the non-white pixels
    EXPECT_EQ(same->height(), 2);
    EXPECT_EQ(same->pixelFormat(), pixfmt::Bits24);
    auto quarter = RotateBitmap(src, 90);
    EXPECT_EQ(quarter->width(), 2);
    EXPECT_EQ(quarter->height(), 6);
    auto twice = RotateBitmap(*quarter, 90);
    auto half = RotateBitmap(src, 180);
    EXPECT_EQ(twice->image(), half->image());
    EXPECT_EQ(half->width(), 6);
    // Cropping a white picture leaves nothing, and the result is then 1 x 1, not an empty bitmap.
    auto white = RotateBitmap(Bitmap(20, 30, pixfmt::Bits8), 33);
    EXPECT_EQ(white->width(), 1);
    EXPECT_EQ(white->height(), 1);
    // A result beyond the plan limits is refused.
    Bitmap huge(30000, 1, pixfmt::Bits8);
    // Turned by 45 degrees, 30000 pixels span about 21213 each way. This picture is white too, so
    // the limit must apply before cropping, which would have left 1 x 1.
    EXPECT_EQ(RotateBitmap(huge, 45), nullptr);

    O_ImageList list;
    EXPECT_FALSE(list.RotateWorkImage(90));
    list.SetWorkImage(src, 2);
    // Code 2 made the 24-bit source a 2-byte work image, and the rotation has to keep that depth.
    ASSERT_TRUE(list.RotateWorkImage(90));
    EXPECT_EQ(list.WorkImage()->width(), 2);
    EXPECT_EQ(list.WorkImage()->bytesPerPixel(), 2);
}

TEST(ImageList, WorkImageFromFilesAndThePlan)
{
    QTemporaryDir dir;
    O_ImageList list;
    EXPECT_FALSE(list.SaveWorkImage(dir.filePath("none.bmp")));
    Bitmap plan(50, 50, pixfmt::Bits16);
    plan.canvas().setPixel(12, 13, 0x0000FF);
    // The copy starts at (10,10), so plan pixel (12,13) becomes (2,3). A grabbed picture has no
    // index until it is committed.
    list.GrabFromPlan(plan, QRect(10, 10, 5, 5), 2);
    ASSERT_TRUE(list.HasWorkImage());
    EXPECT_FALSE(list.HasWorkIndex());
    EXPECT_EQ(list.WorkImage()->width(), 5);
    EXPECT_EQ(list.WorkImage()->pixel(2, 3), 0x0000FFu);
    ASSERT_TRUE(list.SaveWorkImage(dir.filePath("w.bmp")));
    O_ImageList other;
    ASSERT_TRUE(other.LoadWorkImage(dir.filePath("w.bmp"), 1));
    EXPECT_EQ(other.WorkImage()->pixelFormat(), pixfmt::Bits8);
    EXPECT_FALSE(other.LoadWorkImage(dir.filePath("missing.bmp"), 1));
    // A failed load leaves the previous work image in place.
    EXPECT_EQ(other.WorkImage()->width(), 5);
    other.Clear();
    EXPECT_FALSE(other.HasWorkImage());
    EXPECT_EQ(other.ImageCount(), 0);
}
