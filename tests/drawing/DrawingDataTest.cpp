/*
 * Checks how a whole drawing is written to a stream or file, read back, rendered and traced. A
 * drawing's state is split: objects, images, plan and scale belong to the drawing, while title
 * block, labels and logo sit in the shared CurrentDrawing, and one stream carries both. The
 * fixture fills both halves, saves them as a full and a header-only stream and then resets the
 * shared half, so the tests can read those bytes, whole or damaged, into fresh drawings. Failures
 * must come back in the result, without a message on screen and without changing the drawing. The
 * last tests cover the label and scale texts made from the shared half.
 */
#include "TestItems.h"

#include "ScriptedUi.h"
#include "TestHome.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawTrace.h"
#include "drawing/model/DrawingData.h"
#include "drawing/model/Scale.h"
#include "platform/Stream.h"

#include <QDir>
#include <QFile>
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// One drawing: its lists, plan and scale, and the drawing data over them.
struct Drawing {
    // The drawing data works on these members through the pointers given to SetParts. It is
    // declared last so that it is destroyed first, while they still exist.
    OL_DrawItemList objects{&testFactory()};
    O_ImageList images;
    Bitmap plan;
    O_Scale scale{96};
    OL_DrawingData data;

    explicit Drawing(const QString& home)
    {
        // The parts must be set before any reading or writing: without them WriteStream returns
        // null, and full() and header() use its result unchecked.
        data.SetParts(&objects, &images, &plan, &scale);
        data.Prepare(home, true);
    }
    // The argument asks for the header alone, so false adds the lists. The header is an exact
    // prefix of the full stream.
    QByteArray full() const { return data.WriteStream(false)->bytes(); }
    QByteArray header() const { return data.WriteStream(true)->bytes(); }
};

class DrawingDataTest : public ::testing::Test {
protected:
    // The order matters: the source drawing and CurrentDrawing are filled, then both streams are
    // taken, and only then is CurrentDrawing reset. A title or label found later therefore came
    // out of a stream and is not left over from here.
    void SetUp() override
    {
        source.plan.setSize(300, 200);
        source.scale.setUnits(O_Scale::Imperial);
        source.scale.setRatio(1, 48);
        auto box = std::make_unique<TestBox>(10, 10, 40, 30, 0x0000FF);
        box->GroupNo = 2;
        source.objects.AddGroupNames({QStringLiteral("Trees")});
        source.objects.Add(std::move(box), false);
        Bitmap pic(4, 4, pixfmt::Bits16);
        pic.canvas().setPixel(1, 1, 0x0000FF);
        // The picture is set as the work image first and joins the list with the commit; the full
        // stream is later expected to hold exactly one image.
        source.images.SetWorkImage(pic, 2);
        source.images.CommitWorkImage();

        CurrentDrawing& c = CurrentDrawing::instance();
        c.info.title = QStringLiteral("Garden");
        c.info.sheetNumber = QStringLiteral("2");
        c.info.sheetCount = QStringLiteral("5");
        // The count tells how many entries are in use, and the damaged stream test relies on there
        // being two.
        c.labels.count = 2;
        c.labels.entries[0] = LabelEntry{QStringLiteral("T1"), QStringLiteral("Oak")};
        c.labels.entries[1] = LabelEntry{QStringLiteral("T2"), QStringLiteral("Ash")};
        Bitmap logo(3, 3, pixfmt::Bits16);
        logo.canvas().setPixel(2, 2, 0xFF0000);
        c.setLogo(logo);
        // This flag becomes byte 50 of the stream, where NewDrawingFlagOf finds it.
        source.data.NewDrawing = 0;
        fullStream = source.full();
        headerStream = source.header();
        c.reset(true, true, true);
    }

    // The state a reading may change, to compare before and after.
    QByteArray state(Drawing& d) const
    {
        // Writing the stream takes in the title block, labels and logo from CurrentDrawing too, so
        // a change to the shared state shows up here as well as one to the drawing's own lists.
        auto s = d.data.WriteStream(false);
        return s->bytes() + QByteArray::number(d.plan.width()) + QByteArray::number(d.plan.height());
    }

    // The order of the members counts: source takes its path from home and so has to be
    // constructed after it.
    TestHome home;
    ScriptedUi ui;
    CurrentDrawingScope drawingState;
    Drawing source{home.path()};
    QByteArray fullStream;
    QByteArray headerStream;
};

TEST_F(DrawingDataTest, FullStreamRoundTrip)
{
    MemoryStream head(fullStream);
    // The version text takes the first 50 bytes, a length byte and then the characters. The
    // new-drawing flag at 50 and the colour format at 51 follow.
    EXPECT_EQ(head.readText(50), QStringLiteral("drwVer6.04"));
    EXPECT_EQ(uint8_t(fullStream[50]), 0);
    EXPECT_EQ(uint8_t(fullStream[51]), CurrentDrawing::instance().colourFormat());
    EXPECT_EQ(fullStream.right(12), QByteArray(12, '\0'));

    Drawing d(home.path());
    MemoryStream s(fullStream);
    // The third argument says that the lists are to be read, the fourth that the caller keeps them
    // in memory. With true and false the stream stays whole.
    ASSERT_TRUE(d.data.ReadStream(s, DrawingReadOptions{}, true, false));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(s.size(), fullStream.size());
    CurrentDrawing& c = CurrentDrawing::instance();
    EXPECT_EQ(c.info.title, QStringLiteral("Garden"));
    EXPECT_EQ(c.labels.count, 2);
    EXPECT_EQ(c.labels.entries[1].description, QStringLiteral("Ash"));
    EXPECT_EQ(c.logo().width(), 3);
    EXPECT_EQ(c.logo().pixel(2, 2), 0xFF0000u);
    EXPECT_EQ(d.plan.width(), 300);
    EXPECT_EQ(d.plan.height(), 200);
    EXPECT_EQ(d.scale.units(), O_Scale::Imperial);
    EXPECT_EQ(d.scale.denominator(), 48);
    ASSERT_EQ(d.objects.Count(), 1);
    EXPECT_EQ(d.objects.Item(0)->GroupNo, 2);
    EXPECT_EQ(d.objects.Groups().size(), 2u);
    ASSERT_EQ(d.images.ImageCount(), 1);
    EXPECT_EQ(d.images.ImageByIndex(0)->pixel(1, 1), 0x0000FFu);
    // Writing the result again must give the same bytes, which also covers fields not checked one
    // by one above.
    EXPECT_EQ(d.full(), fullStream);
}

TEST_F(DrawingDataTest, HeaderOnlyStreamAndKeptLists)
{
    const QByteArray& header = headerStream;
    EXPECT_TRUE(fullStream.startsWith(header));
    // The full stream ends in 12 zero bytes, so it has to exceed the header by more than that to
    // contain any lists.
    EXPECT_GT(fullStream.size(), header.size() + 12);

    // Lists kept in memory: the header is read, the stream keeps its length.
    Drawing d(home.path());
    MemoryStream s(header);
    ASSERT_TRUE(d.data.ReadStream(s, DrawingReadOptions{}, false, true));
    EXPECT_EQ(s.size(), header.size());
    EXPECT_EQ(CurrentDrawing::instance().info.title, QStringLiteral("Garden"));

    // New lists that are to be kept: the lists are read, the stream is cut to its header.
    Drawing e(home.path());
    MemoryStream full(fullStream);
    ASSERT_TRUE(e.data.ReadStream(full, DrawingReadOptions{}, true, true));
    EXPECT_EQ(full.bytes(), header);
    EXPECT_EQ(e.objects.Count(), 1);

    // A header-only stream read as a whole drawing lacks its lists.
    Drawing f(home.path());
    MemoryStream headerOnly(header);
    const DrawingResult refused = f.data.ReadStream(headerOnly, DrawingReadOptions{}, true, false);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.Message(), QStringLiteral("Invalid File Format"));
    // The model reports; only a window shows the message.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DrawingDataTest, OlderVersionIsReadAndUnknownVersionRefused)
{
    Drawing d(home.path());
    QByteArray older = fullStream;
    // The text starts at byte 1, behind its length byte. The new version has ten characters like
    // the old one, so the length stays right.
    older.replace(1, 10, "drwVer6.03");
    MemoryStream s(older);
    EXPECT_TRUE(d.data.ReadStream(s, DrawingReadOptions{}, true, false));
    EXPECT_EQ(d.objects.Count(), 1);

    QByteArray unknown = fullStream;
    unknown.replace(1, 10, "drwVer7.00");
    Drawing e(home.path());
    const QByteArray before = state(e);
    MemoryStream u(unknown);
    const DrawingResult refused = e.data.ReadStream(u, DrawingReadOptions{}, true, false);
    EXPECT_EQ(refused.Error(), DrawingError::InvalidFileFormat);
    EXPECT_EQ(refused.Message(), QStringLiteral("Invalid File Format"));
    EXPECT_EQ(refused.OneLine(), QStringLiteral("Invalid File Format: unknown drawing version \"drwVer7.00\""));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(state(e), before);
    // Option 1 reads it anyway.
    DrawingReadOptions anyVersion;
    anyVersion.anyVersion = true;
    MemoryStream u2(unknown);
    // The drawing that refused the stream reads the same bytes once the option is set, so the
    // refusal left it usable.
    EXPECT_TRUE(e.data.ReadStream(u2, anyVersion, true, false));
    EXPECT_EQ(e.objects.Count(), 1);

    MemoryStream probe(older);
    // An odd starting position shows that the flag is looked up at its fixed place and the stream
    // is then put back where it was.
    probe.seek(7);
    EXPECT_EQ(OL_DrawingData::NewDrawingFlagOf(probe), 0);
    EXPECT_EQ(probe.position(), 7);
    QByteArray fresh = fullStream;
    fresh[50] = 1;
    MemoryStream f(fresh);
    EXPECT_EQ(OL_DrawingData::NewDrawingFlagOf(f), 1);
    MemoryStream g(unknown);
    EXPECT_EQ(OL_DrawingData::NewDrawingFlagOf(g), 0);
}

TEST_F(DrawingDataTest, OtherColourFormatIsRefusedUnlessAllowed)
{
    ASSERT_EQ(CurrentDrawing::instance().colourFormat(), pixfmt::Bits16);
    Drawing d(home.path());
    // Only the current setup changes; the stream still carries the 16-bit format it was written
    // with, and the mismatch is what gets refused.
    CurrentDrawing::instance().setColourFormat(pixfmt::Bits8);  // an 8-bit colour setup
    MemoryStream s(fullStream);
    const DrawingResult refused = d.data.ReadStream(s, DrawingReadOptions{}, true, false);
    EXPECT_EQ(refused.Error(), DrawingError::InvalidColourFormat);
    EXPECT_EQ(refused.Message(), QStringLiteral("Invalid Colour Format"));
    EXPECT_EQ(d.objects.Count(), 0);
    DrawingReadOptions any;
    any.anyColourFormat = true;
    MemoryStream s2(fullStream);
    EXPECT_TRUE(d.data.ReadStream(s2, any, true, false));
    EXPECT_EQ(d.objects.Count(), 1);
}

TEST_F(DrawingDataTest, OptionsChooseWhatBecomesCurrent)
{
    CurrentDrawing& c = CurrentDrawing::instance();
    c.info.title = QStringLiteral("Mine");
    c.labels.count = 1;
    // The logo is 8 pixels wide here and 3 in the stream, so its width tells which of the two is
    // current.
    Bitmap myLogo(8, 8, pixfmt::Bits16);
    c.setLogo(myLogo);
    Drawing d(home.path());
    DrawingReadOptions none;
    none.takeInfo = none.takeLogo = none.takeLabels = false;
    MemoryStream s(fullStream);
    ASSERT_TRUE(d.data.ReadStream(s, none, true, false));
    EXPECT_EQ(c.info.title, QStringLiteral("Mine"));
    EXPECT_EQ(c.labels.count, 1);
    EXPECT_EQ(c.logo().width(), 8);

    DrawingReadOptions infoOnly = none;
    infoOnly.takeInfo = true;
    MemoryStream s2(fullStream);
    ASSERT_TRUE(d.data.ReadStream(s2, infoOnly, true, false));
    EXPECT_EQ(c.info.title, QStringLiteral("Garden"));
    // The stream holds two labels, so a count of 1 shows that taking the info leaves the labels
    // alone.
    EXPECT_EQ(c.labels.count, 1);

    DrawingReadOptions logoAndLabels = none;
    logoAndLabels.takeLogo = logoAndLabels.takeLabels = true;
    MemoryStream s3(fullStream);
    ASSERT_TRUE(d.data.ReadStream(s3, logoAndLabels, true, false));
    EXPECT_EQ(c.logo().width(), 3);
    EXPECT_EQ(c.labels.count, 2);
}

TEST_F(DrawingDataTest, DamagedStreamsChangeNothing)
{
    // The offsets follow the stored order: logo size, logo bytes, label count, the labels at 42
    // bytes each, then the plan's width and height. The 2 is the number of labels set up by the
    // fixture and has to change with it.
    const qint64 logoAt = 444;
    const int32_t logoSize = MemoryStream(fullStream.mid(logoAt, 4)).readI32();
    const qint64 labelsAt = logoAt + 4 + logoSize;
    const qint64 sizeAt = labelsAt + 4 + 2 * 42;
    const qint64 listsAt = sizeAt + 4 + 4 + 4 + 4 + 1 + 9;
    QByteArray garbageLogo = fullStream;
    garbageLogo.replace(logoAt + 4, 2, "ZZ");
    QByteArray unknownClass = fullStream;
    // The first match is the class name of the only object. Changing its first letter gives a name
    // that the item factory does not know.
    const qint64 classAt = fullStream.indexOf("TestBox");
    unknownClass[classAt] = 'Q';
    // The cases cut the stream in the header and in the lists, or put a bad value into one field.
    // A width of 40000 with the height of 200 makes only 8 million pixels, so it is the side that
    // is too long, while 30000 by 30000 makes 900 million and exceeds the limit on the area.
    const QByteArray cases[] = {
        fullStream.left(30),
        fullStream.left(listsAt - 3),
        fullStream.left(fullStream.size() - 20),
        withI32(fullStream, logoAt, -5),
        withI32(fullStream, logoAt, 1 << 30),
        garbageLogo,
        withI32(fullStream, labelsAt, 91),
        withI32(fullStream, labelsAt, -1),
        withI32(fullStream, sizeAt, 0),
        withI32(fullStream, sizeAt, 40000),
        withI32(withI32(fullStream, sizeAt, 30000), sizeAt + 4, 30000),  // over 2^28 pixels
        withI32(fullStream, listsAt + 4, 1 << 28),                    // image count
        unknownClass,
    };
    Drawing d(home.path());
    CurrentDrawing& c = CurrentDrawing::instance();
    c.info.title = QStringLiteral("Before");
    // Title, plan size and object all differ from those in the stream, so even a partly applied
    // reading would show.
    d.plan.setSize(50, 60);
    auto kept = std::make_unique<TestBox>(1, 1, 5, 5);
    d.objects.Add(std::move(kept), false);
    const QByteArray before = state(d);
    int n = 0;
    // One drawing goes through all the cases. Some of them fail only in the lists, after a good
    // header, so nothing from the header may remain in force when a later part is refused.
    for (const QByteArray& bytes : cases) {
        MemoryStream s(bytes);
        const DrawingResult refused = d.data.ReadStream(s, DrawingReadOptions{}, true, false);
        EXPECT_FALSE(refused) << n;
        EXPECT_EQ(refused.Message(), QStringLiteral("Invalid File Format")) << n;
        EXPECT_FALSE(refused.Detail().isEmpty()) << n;
        EXPECT_EQ(state(d), before) << n;
        EXPECT_EQ(c.info.title, QStringLiteral("Before")) << n;
        ++n;
    }
    EXPECT_TRUE(ui.messages.empty());

    // Missing parts are an error, never an empty success.
    OL_DrawingData partsMissing;
    // No SetParts call was made, so even a good stream has nowhere to go.
    MemoryStream s(fullStream);
    EXPECT_EQ(partsMissing.ReadStream(s, DrawingReadOptions{}, true, false).Error(), DrawingError::PartsMissing);
    EXPECT_EQ(partsMissing.WriteStream(false), nullptr);
}

TEST_F(DrawingDataTest, DrawFiles)
{
    const QString file = home.file("plan.drw");
    CurrentDrawing::instance().info.title = QStringLiteral("Exported");
    ASSERT_TRUE(source.data.WriteDrawFile(file));
    Drawing d(home.path());
    ASSERT_TRUE(d.data.ReadDrawFile(file, DrawingReadOptions{}));
    EXPECT_EQ(d.objects.Count(), 1);
    EXPECT_EQ(CurrentDrawing::instance().info.title, QStringLiteral("Exported"));

    // A damaged draw file imported over a drawing leaves it as it was.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Cutting 40 bytes damages the end of the file and leaves the header intact. The file is
    // closed before it is read again so that the new length is in place.
    f.resize(f.size() - 40);
    f.close();
    const QByteArray before = state(d);
    const DrawingResult damaged = d.data.ReadDrawFile(file, DrawingReadOptions{});
    EXPECT_EQ(damaged.Message(), QStringLiteral("Invalid File Format"));
    EXPECT_EQ(state(d), before);
    const DrawingResult missing = d.data.ReadDrawFile(home.file("missing.drw"), DrawingReadOptions{});
    // A file that does not exist gives the same message as a damaged one.
    EXPECT_EQ(missing.Message(), QStringLiteral("Invalid File Format"));
    // The folders in this path do not exist, and writing reports an error instead of creating
    // them.
    const DrawingResult unwritable = source.data.WriteDrawFile(home.file("no/such/dir/x.drw"));
    EXPECT_EQ(unwritable.Error(), DrawingError::CannotWrite);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DrawingDataTest, NewDrawingRendersWhiteWithTheDefaultGroups)
{
    QDir(home.path()).mkpath("Draw-cfg");
    QFile groups(home.file("Draw-cfg/Groups.cfg"));
    ASSERT_TRUE(groups.open(QIODevice::WriteOnly));
    groups.write("Trees\nPaths\n");
    groups.close();
    CurrentDrawing::instance().info.title = QStringLiteral("Old");
    // Making a new drawing also clears the shared title block, so the old title must be gone.
    auto stream = NewDrawingStreamFromSetup(800, 800, home.path());
    ASSERT_TRUE(stream);
    EXPECT_EQ(CurrentDrawing::instance().info.title, QString());
    EXPECT_EQ(uint8_t(stream->bytes()[50]), 1);

    DrawingLists lists;
    Bitmap target;
    ASSERT_TRUE(RenderDrawingStream(*stream, target, &lists, true, nullptr, home.path()));
    EXPECT_EQ(target.width(), 800);
    EXPECT_EQ(target.height(), 800);
    EXPECT_EQ(target.pixel(0, 0), colour::White);
    EXPECT_EQ(target.pixel(799, 799), colour::White);
    ASSERT_TRUE(lists.Exist());
    // Two names come from Groups.cfg and one group is there beforehand, at the front, which puts
    // Paths at index 2.
    ASSERT_EQ(lists.objects->Groups().size(), 3u);
    EXPECT_EQ(lists.objects->Groups()[2].Name, QStringLiteral("Paths"));
    // The project now holds the lists; its stream holds the header only.
    const qint64 headerSize = stream->size();
    OL_DrawItemList* kept = lists.objects.get();
    ASSERT_TRUE(RenderDrawingStream(*stream, target, &lists, true, nullptr, home.path()));
    EXPECT_EQ(lists.objects.get(), kept);
    EXPECT_EQ(stream->size(), headerSize);

    // A bad stream: the drawing's own message, nothing changed.
    MemoryStream bad(QByteArray(100, 'x'));
    Bitmap other(5, 5);
    DrawingLists none;
    const DrawingResult refused = RenderDrawingStream(bad, other, &none, true, nullptr, home.path());
    EXPECT_FALSE(refused);
    EXPECT_FALSE(none.Exist());
    EXPECT_EQ(other.width(), 5);
    EXPECT_FALSE(refused.Detail().isEmpty());
    EXPECT_EQ(refused.Message(), QStringLiteral("Invalid File Format"));
    EXPECT_TRUE(ui.messages.empty());
}

// A draw setup file that cannot be rewritten does not stop the drawing: its
// message comes back with the result for the window to tell, and the model
// itself says nothing.
TEST_F(DrawingDataTest, SetupMessagesComeBackWithTheDrawing)
{
    auto stream = NewDrawingStreamFromSetup(40, 30, home.path());
    ASSERT_TRUE(stream);
    // The stream was made while the folder still worked. A plain file now takes the folder's
    // place, so the setup file below it cannot be written; the folder has to go first because both
    // share one path.
    QDir(home.file("dir-config")).removeRecursively();
    ASSERT_TRUE(writeFile(home.file("dir-config"), "a file where the folder should be"));

    Bitmap target;
    const DrawingResult rendered = RenderDrawingStream(*stream, target, nullptr, true, nullptr, home.path());
    EXPECT_TRUE(rendered);
    EXPECT_EQ(target.width(), 40);
    ASSERT_FALSE(rendered.SetupMessages().isEmpty());
    EXPECT_TRUE(rendered.SetupMessages().join('\n').contains("DrawSetup.dir"))
        << rendered.SetupMessages().join('\n').toStdString();

    // The function returns the stream itself, so its setup messages come back through this list
    // instead of through a result.
    QStringList newMessages;
    EXPECT_TRUE(NewDrawingStreamFromSetup(40, 30, home.path(), &newMessages));
    EXPECT_FALSE(newMessages.isEmpty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DrawingDataTest, TraceFileFollowsItsSettings)
{
    const QString traceFile = home.file("Trace.txt");
    Drawing d(home.path());
    MemoryStream s(fullStream);
    ASSERT_TRUE(d.data.ReadStream(s, DrawingReadOptions{}, true, false));
    EXPECT_FALSE(QFile::exists(traceFile));  // off by default

    // Saving is enough: the next reading picks the settings up, even on a drawing that exists
    // already.
    DrawTraceSettings{true, 2}.Save();
    MemoryStream s2(fullStream);
    ASSERT_TRUE(d.data.ReadStream(s2, DrawingReadOptions{}, true, false));
    QFile f(traceFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    f.close();
    // The positions in brackets are padded to 21 columns to line up the texts behind them.
    EXPECT_TRUE(text.contains(QStringLiteral("[0,%1]").arg(fullStream.size()).leftJustified(21) + "--- BEGIN ---"));
    EXPECT_TRUE(text.contains("Version Code = drwVer6.04"));
    EXPECT_TRUE(text.contains("Title = Garden"));
    EXPECT_TRUE(text.contains("Sheet = 2 of 5"));
    EXPECT_TRUE(text.contains("Label # 2 = T2 - Ash"));
    EXPECT_TRUE(text.contains("Scale = 1:48"));
    EXPECT_TRUE(text.contains("Image Count = 1"));
    EXPECT_TRUE(text.contains("IDO Count = 1"));
    // Level 2 stops at the object count; the type and fields of each object appear in the level 4
    // trace further down.
    EXPECT_FALSE(text.contains("Object Type"));  // level 3
    EXPECT_TRUE(text.contains("--- END ---"));

    DrawTraceSettings{true, 4}.Save();
    MemoryStream s3(fullStream);
    ASSERT_TRUE(d.data.ReadStream(s3, DrawingReadOptions{}, true, false));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString detailed = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(detailed.contains("Object Type = TestBox"));
    EXPECT_TRUE(detailed.contains("      Bounds = (10,10,40,30)"));
    EXPECT_TRUE(detailed.contains("      Locked = False"));
    EXPECT_FALSE(detailed.contains("Title = Garden\nTitle"));  // created anew each time
    // These brackets take 27 characters, more than the 21 columns, so the text follows directly
    // and no digit is cut off.
    EXPECT_EQ(DrawTrace::FormatLine(123456789012, 123456789999, "x"), "[123456789012,123456789999]x\n");
}

TEST(SystemLabels, TextsOfEveryKind)
{
    CurrentDrawing& c = CurrentDrawing::instance();
    // This test has no fixture and works on the shared instance, so it clears it here and again at
    // the end to keep its values out of other tests.
    c.reset(true, true, true);
    c.info.title = "T";
    c.info.project = "P";
    c.info.date = "01/02/2003";
    c.info.drawnBy = "D";
    c.info.sheetNumber = "2";
    c.info.sheetCount = "5";
    c.info.drawingNumber = "N7";
    c.info.scaleNumerator = 1;
    c.info.scaleDenominator = 250;
    c.info.noticeOwner = "";
    c.info.noticePrice = "500";
    c.labels.count = 1;
    c.labels.entries[0] = LabelEntry{"A1", "Maple"};
    // The number picks the text. Kinds 18 to 20 are the sentence of kind 16 in three pieces, and
    // 21 to 23 do the same for kind 17. Kinds 14 and 15 depend on the label number and are checked
    // separately below.
    const std::pair<int, QString> cases[] = {
        {0, ""}, {1, "T"}, {2, "P"}, {3, "01/02/2003"}, {4, "D"}, {5, "2"}, {6, "5"}, {7, "2 of 5"},
        {8, "N7"}, {9, "1"}, {10, "250"}, {11, "Metric"}, {12, "1 Centimeter :    2.5 Meters"}, {13, ""},
        {16, "This Plan Is The Sole Property Of <Name>. The Client Or Property Owner May Purchase This Plan "
             "For A Fee Of $500 Plus GST."},
        {17, "Until Then <Name> Reserves All Rights To Its Use.  Any Attempt To Re-Distribute This Plan Is "
             "Unlawfull And Punishable By Law."},
        {18, "This Plan Is The Sole Property Of <Name>."}, {19, "The Client Or Property Owner May Purchase"},
        {20, "This Plan For A Fee Of $500 Plus GST."}, {21, "Until Then <Name> Reserves All Rights"},
        {22, "To Its Use.  Any Attempt To Re-Distribute This"}, {23, "Plan Is Unlawfull And Punishable By Law."},
        {24, ""}, {-1, ""},
    };
    for (const auto& [kind, text] : cases)
        EXPECT_EQ(c.systemLabelText(kind, 1), text) << kind;
    // Asking for a notice text writes to the info as well: the empty owner has been filled in,
    // while the price of 500 stayed.
    EXPECT_EQ(c.info.noticeOwner, QStringLiteral("<Name>"));  // empty notice fields take their reset value
    EXPECT_EQ(c.systemLabelText(14, 1), QStringLiteral("A1"));
    EXPECT_EQ(c.systemLabelText(15, 1), QStringLiteral("Maple"));
    // Label numbers start at 1 and only one label is in use, so 2, 0 and 1000 all give an empty
    // text.
    EXPECT_EQ(c.systemLabelText(14, 2), QString());
    EXPECT_EQ(c.systemLabelText(15, 0), QString());
    EXPECT_EQ(c.systemLabelText(14, 1000), QString());
    c.info.units = 1;
    EXPECT_EQ(c.systemLabelText(11, 0), QStringLiteral("Imperial"));
    c.reset(true, true, true);
}

TEST(SystemLabels, ScaleSentence)
{
    // Metric scales below 100 are given in centimeters, from 100 on in meters: 250 / 100 = 2.5.
    // Imperial ones change to feet at 12: 30 / 12 = 2.5. The number is padded to six places, and
    // longer ones such as 125000.0 are not cut. The unrounded value decides the plural, so 101
    // prints as 1.0 but takes Meters.
    const std::tuple<int, int, QString> cases[] = {
        {0, 100, "1 Centimeter :    1.0 Meter"},
        {0, 250, "1 Centimeter :    2.5 Meters"},
        {0, 1, "1 Centimeter : 1 Centimeter"},
        {0, 50, "1 Centimeter : 50 Centimeters"},
        {0, 99, "1 Centimeter : 99 Centimeters"},
        {0, 101, "1 Centimeter :    1.0 Meters"},
        {0, 12500000, "1 Centimeter : 125000.0 Meters"},
        {1, 1, "1 Inch : 1 Inch"},
        {1, 11, "1 Inch : 11 Inches"},
        {1, 12, "1 Inch :    1.0 Foot"},  // 12 x 1/12 falls just short of 1
        {1, 48, "1 Inch :    4.0 Feet"},
        {1, 30, "1 Inch :    2.5 Feet"},
    };
    for (const auto& [units, d, text] : cases)
        EXPECT_EQ(ScaleSentence(units, d), text) << units << " " << d;
}

} // namespace
