/*
 * Builds drawing streams in memory, then reads, rewrites or damages their headers and compares the
 * results byte by byte. A header holds a 50-byte version text, two single bytes, the title block,
 * a sized logo, the counted labels and the scale data; the image and object lists follow. Because
 * the logo and labels vary in length, the helpers compute later positions from the stored sizes.
 * The tests pin down that a rewrite moves the bytes after the labels without altering them, and
 * that a refused rewrite changes nothing.
 */
#include "drawing/model/CurrentDrawing.h"
#include "platform/Stream.h"
#include "project/DrawingHeader.h"
#include "project/NewDrawing.h"

#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Codes run from L1 upwards, and both texts are short enough for their stored fields, so a round
// trip returns them uncut.
LabelList labelsOf(int n, const QString& prefix = QStringLiteral("L"))
{
    LabelList l;
    l.count = n;
    for (int i = 0; i < n; ++i)
        l.entries[size_t(i)] = {prefix + QString::number(i + 1), QStringLiteral("Label number %1").arg(i + 1)};
    return l;
}

DrawingInfo titleBlock()
{
    DrawingInfo d;
    d.title = QStringLiteral("Courtyard");
    d.project = QStringLiteral("Hill Street");
    d.sheetNumber = QStringLiteral("1");
    d.sheetCount = QStringLiteral("3");
    // Deliberately not the 100 that a new drawing stores after its labels, so a test can tell the
    // two scales apart.
    d.scaleDenominator = 200;
    return d;
}

// A drawing stream with a labelled header and some bytes after the header
// standing for the lists.
std::unique_ptr<MemoryStream> drawingWithLabels(int labels)
{
    auto s = NewDrawingStream(640, 480, 5, {});
    EXPECT_TRUE(UpdateDrawingHeader(*s, titleBlock(), labelsOf(labels)));
    return s;
}

void setVersion(MemoryStream& s, const QString& version)
{
    // The text field is exactly 50 bytes, so the version is overwritten in place and nothing
    // behind it moves.
    s.seek(0);
    s.writeText(version, 50);
}

// Position of the logo size, label count and the end of the labels.
struct HeaderPositions {
    // The version takes 50 bytes, the two single bytes follow, and the title block takes 392: 50 +
    // 2 + 392 = 444.
    qint64 logoSize = 444;
    qint64 labelCount = 0;
    qint64 afterLabels = 0;
};

// Trusts the sizes it reads, so it has to run while the header is still sound. It also moves the
// stream position.
HeaderPositions positionsOf(MemoryStream& s)
{
    HeaderPositions p;
    s.seek(p.logoSize);
    const int32_t logo = s.readI32();
    p.labelCount = p.logoSize + 4 + logo;
    s.seek(p.labelCount);
    // A label takes 42 bytes, 11 for the code and 31 for the description. Three labels therefore
    // end 4 + 126 bytes after the start of the count.
    p.afterLabels = p.labelCount + 4 + qint64(s.readI32()) * 42;
    return p;
}

} // namespace

TEST(ReadDrawingHeader, ReadsTitleBlockLabelsAndScale)
{
    CurrentDrawingScope drawing;
    auto s = drawingWithLabels(3);
    DrawingHeader h;
    ASSERT_TRUE(ReadDrawingHeader(*s, h));
    EXPECT_EQ(h.version, "drwVer6.04");
    EXPECT_EQ(h.newDrawing, 1);
    EXPECT_EQ(h.colourFormat, 5);
    EXPECT_EQ(h.info, titleBlock());
    EXPECT_EQ(h.labels, labelsOf(3));
    EXPECT_EQ(h.width, 640);
    EXPECT_EQ(h.height, 480);
    EXPECT_EQ(h.scaleNumerator, 1);
    // The scale behind the labels keeps its 1:100 although the title block was updated to 200; the
    // header update does not carry one over to the other.
    EXPECT_EQ(h.scaleDenominator, 100);
    EXPECT_EQ(h.units, 0);
    ASSERT_TRUE(h.scaleRecord.has_value());
    EXPECT_EQ(*h.scaleRecord, (ScaleRecord{0, 1, 100}));

    // The earlier version text is accepted with the same layout.
    setVersion(*s, QStringLiteral("drwVer6.03"));
    ASSERT_TRUE(ReadDrawingHeader(*s, h));
    EXPECT_EQ(h.labels.count, 3);
}

TEST(ReadDrawingHeader, RefusesBadVersionLogoSizeAndLabelCount)
{
    CurrentDrawingScope drawing;
    struct Case {
        const char* name;
        std::function<void(MemoryStream&)> damage;
        // The label block itself is sound: the title block and labels can
        // still be rewritten.
        bool updatable = false;
    };
    // The count 91 is one above the limit of 90. For the labels past the end, the count still says
    // 2 but just one 42-byte record remains. The last case keeps the width, the height and two
    // bytes of the scale numerator, so reading fails while the labels themselves are complete.
    const std::vector<Case> cases = {
        {"version drwVer6.05", [](MemoryStream& s) { setVersion(s, QStringLiteral("drwVer6.05")); }},
        {"version empty", [](MemoryStream& s) { setVersion(s, QString()); }},
        {"logo size negative", [](MemoryStream& s) { s.seek(444); s.writeI32(-1); }},
        {"logo size past the end", [](MemoryStream& s) { s.seek(444); s.writeI32(int32_t(s.size())); }},
        {"label count -1", [](MemoryStream& s) { s.seek(positionsOf(s).labelCount); s.writeI32(-1); }},
        {"label count 91", [](MemoryStream& s) { s.seek(positionsOf(s).labelCount); s.writeI32(91); }},
        {"labels past the end", [](MemoryStream& s) { s.setSize(positionsOf(s).labelCount + 4 + 42); }},
        {"cut inside the title block", [](MemoryStream& s) { s.setSize(300); }},
        {"cut before the scale", [](MemoryStream& s) { s.setSize(positionsOf(s).afterLabels + 10); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = drawingWithLabels(2);
        c.damage(*s);
        DrawingHeader h;
        // Stale values go in first, to show that a failed read resets the header to defaults
        // instead of leaving old or half-read data in it.
        h.labels = labelsOf(5);
        h.scaleDenominator = 500;
        EXPECT_FALSE(ReadDrawingHeader(*s, h));
        EXPECT_EQ(h.labels.count, 0);
        EXPECT_EQ(h.scaleNumerator, 1);
        EXPECT_EQ(h.scaleDenominator, 100);
        EXPECT_EQ(h.units, 0);
        EXPECT_EQ(h.info, DrawingInfo());

        if (c.updatable)
            continue;
        // A stream that cannot be read is never rewritten.
        const QByteArray before = s->bytes();
        EXPECT_FALSE(UpdateDrawingHeader(*s, titleBlock(), labelsOf(1)));
        EXPECT_EQ(s->bytes(), before);
    }
}

TEST(UpdateDrawingHeader, FewerEqualAndMoreLabels)
{
    CurrentDrawingScope drawing;
    // Starting from three labels, this covers removing all, shrinking, keeping the count, growing,
    // and the maximum of 90.
    for (int newCount : {0, 1, 3, 5, 90}) {
        SCOPED_TRACE(newCount);
        auto s = drawingWithLabels(3);
        const QByteArray before = s->bytes();
        const HeaderPositions p = positionsOf(*s);

        DrawingInfo info = titleBlock();
        info.title = QStringLiteral("Renamed");
        info.noticePrice = QStringLiteral("950");
        const LabelList labels = labelsOf(newCount, QStringLiteral("N"));
        ASSERT_TRUE(UpdateDrawingHeader(*s, info, labels));

        const QByteArray& after = s->bytes();
        // Going to 0 labels removes 126 bytes, and going to 90 adds 3654.
        EXPECT_EQ(after.size(), before.size() + 42 * (newCount - 3));
        // The version text and the two bytes after it are not part of the update.
        EXPECT_EQ(after.left(52), before.left(52));
        EXPECT_EQ(after.mid(444, p.labelCount - 444), before.mid(444, p.labelCount - 444));  // logo
        // Everything behind the labels must be the same bytes, shifted by the change in label
        // size.
        EXPECT_EQ(after.mid(p.afterLabels + 42 * (newCount - 3)), before.mid(p.afterLabels));

        DrawingHeader h;
        ASSERT_TRUE(ReadDrawingHeader(*s, h));
        EXPECT_EQ(h.info, info);
        EXPECT_EQ(h.labels, labels);
        EXPECT_EQ(h.width, 640);
        EXPECT_EQ(h.height, 480);
    }
}

TEST(UpdateDrawingHeader, RefusesALabelCountOutsideTheList)
{
    CurrentDrawingScope drawing;
    auto s = drawingWithLabels(1);
    const QByteArray before = s->bytes();
    LabelList l;
    // Counts just outside 0 to 90 are refused before anything is written.
    l.count = 91;
    EXPECT_FALSE(UpdateDrawingHeader(*s, titleBlock(), l));
    l.count = -1;
    EXPECT_FALSE(UpdateDrawingHeader(*s, titleBlock(), l));
    EXPECT_EQ(s->bytes(), before);
}

namespace {

// Walks a new drawing stream field by field and checks every one.
void checkNewDrawing(MemoryStream& s, int width, int height, int colourFormat, const QStringList& groups)
{
    s.seek(0);
    EXPECT_EQ(uint8_t(s.bytes()[0]), 10);
    EXPECT_EQ(s.readText(50), "drwVer6.04");
    // The length byte and ten characters use offsets 0 to 10; the remaining 39 bytes of the field
    // must be zero.
    EXPECT_EQ(s.bytes().mid(11, 39), QByteArray(39, '\0'));
    EXPECT_EQ(s.readU8(), 1);
    EXPECT_EQ(s.readU8(), colourFormat);
    EXPECT_EQ(DrawingInfo::read(s), DrawingInfo());
    const int32_t logoSize = s.readI32();
    ASSERT_GT(logoSize, 0);
    QImage logo;
    ASSERT_TRUE(logo.loadFromData(s.readBytes(logoSize), "BMP"));
    EXPECT_EQ(logo.size(), QSize(5, 5));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(logo.pixel(x, y), qRgb(255, 255, 255));
    EXPECT_EQ(s.readI32(), 0);  // labels
    EXPECT_EQ(s.readI32(), width);
    EXPECT_EQ(s.readI32(), height);
    EXPECT_EQ(s.readI32(), 1);
    EXPECT_EQ(s.readI32(), 100);
    EXPECT_EQ(s.readU8(), 0);
    // Scale record.
    EXPECT_EQ(s.readU8(), 0);
    EXPECT_EQ(s.readI32(), 1);
    EXPECT_EQ(s.readI32(), 100);
    // Image list: bitmaps, image references, clip-art references.
    EXPECT_EQ(s.readI32(), 0);
    EXPECT_EQ(s.readI32(), 0);
    EXPECT_EQ(s.readI32(), 0);
    // Object list.
    EXPECT_EQ(s.readI32(), groups.size() + 1);
    QStringList names;
    for (int i = 0; i <= groups.size(); ++i) {
        names << s.readText(101);
        EXPECT_EQ(s.readU8(), 1);
        EXPECT_EQ(s.readU8(), 0);
    }
    EXPECT_EQ(names, QStringList{"Default Group"} + groups);
    EXPECT_EQ(s.readI32(), 0);  // objects
    // An empty trailer: a 4-byte number, a 4-byte text field and a 32-bit word, all zero.
    EXPECT_EQ(s.readBytes(12), QByteArray(12, '\0'));
    EXPECT_TRUE(s.atEnd());
}

} // namespace

TEST(NewDrawingStream, LayoutWithoutGroupsFile)
{
    CurrentDrawingScope drawing;
    // Sets up a home without a groups file, so just the default group is expected.
    TestHome home;
    auto s = NewDrawingStream(800, 600);
    checkNewDrawing(*s, 800, 600, 5, {});
    // The stream is handed over positioned at its end, so a reader has to seek to 0 first.
    EXPECT_EQ(s->position(), s->size());
    s->seek(0);
    DrawingHeader h;
    ASSERT_TRUE(ReadDrawingHeader(*s, h));
    EXPECT_EQ(h.newDrawing, 1);
}

TEST(NewDrawingStream, LayoutWithGroupsFile)
{
    CurrentDrawingScope drawing;
    TestHome home;
    ASSERT_TRUE(QDir().mkpath(home.file("Draw-cfg")));
    QFile f(home.file("Draw-cfg/Groups.cfg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray longName(120, 'x');
    // Mixes both line endings, blank lines, one byte above ASCII and a 120-character name. Blank
    // lines are dropped, e9 is read as é, and the long name is cut to 100 characters, which is
    // what a 101-byte field can hold.
    f.write("Trees\r\n\r\nShrubs\n\nCaf\xe9 area\r\n" + longName + "\n");
    f.close();

    EXPECT_EQ(DefaultDrawingGroups(),
              (QStringList{"Trees", "Shrubs", QString::fromUtf8("Caf\u00e9 area"), QString(100, 'x')}));
    auto s = NewDrawingStream(320, 200, 3);
    checkNewDrawing(*s, 320, 200, 3, {"Trees", "Shrubs", QString::fromUtf8("Caf\u00e9 area"), QString(100, 'x')});
}

TEST(NewDrawingStream, EveryColourFormatGivesAWhiteLogo)
{
    CurrentDrawingScope drawing;
    for (int code : {3, 5, 6, 7}) {
        SCOPED_TRACE(code);
        // The logo's pixel format may follow the colour code, but it must decode to the same white
        // 5 by 5 picture.
        auto s = NewDrawingStream(10, 10, code, {});
        checkNewDrawing(*s, 10, 10, code, {});
    }
}
