// Text objects and inserted images: placing, painting without a background,
// system texts following the drawing's data, damaged records.
#include "ItemTestSupport.h"

#include "drawing/items/Insert.h"
#include "drawing/items/Shapes.h"
#include "drawing/items/StretchTransparent.h"
#include "drawing/items/Text.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/ImageList.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"
#include "support/TestPixels.h"

#include <gtest/gtest.h>

#include <vector>

using namespace itemtest;

namespace {

// A picture whose every column has its own colour (never white).
Bitmap stripes(int w, int h, int code = pixfmt::Bits32)
{
    // The mask clears the top bit of each colour component, so no column can be white, which the
    // drawing code skips and paintedArea takes as background. Up to 127 columns the highest
    // component is simply x + 1, so the colours differ; the widest picture used here has 100.
    Bitmap b(w, h, code);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y)
            b.canvas().setPixel(x, y, Colour(0x010203 * (x + 1)) & 0x7F7F7F);
    }
    return b;
}

// Must use the same formula as stripes(), since the tests identify the source column of a painted
// pixel by comparing with it.
Colour stripe(int x) { return Colour(0x010203 * (x + 1)) & 0x7F7F7F; }

// Remembers what every label it made was told to show.
class RecordingHost : public TextLabelHost {
public:
    // Counts itself in and out of the host, so a test can see when a text lets go of its label. It
    // keeps a reference, so the host must outlive its labels; tests declare the host before the
    // text for that reason.
    struct Label : TextLabel {
        explicit Label(RecordingHost& h) : host(h) { ++host.alive; }
        ~Label() override { --host.alive; }
        void Show(const TextLabelState& s) override { host.shown.push_back(s); }
        RecordingHost& host;
    };
    // The caller owns the label. The made counter only grows, while alive falls again when the
    // label is destroyed.
    std::unique_ptr<TextLabel> CreateLabel() override
    {
        ++made;
        return std::make_unique<Label>(*this);
    }
    std::vector<TextLabelState> shown;
    int made = 0;
    int alive = 0;
};

// The tests put this font on the plan's canvas before StartText, which is where a new text gets
// its font and colour.
Font textFont(Colour c, int size = 12)
{
    Font f;
    f.name = QStringLiteral("DejaVu Sans");
    f.setSize(size);
    f.colour = c;
    return f;
}

// Reads one bare object record, without a surrounding list. The list here is only a local reader:
// the item is handed to the caller and lives on after the list and the stream are gone.
std::unique_ptr<OL_DrawItem> readRecord(const QByteArray& bytes)
{
    MemoryStream s(bytes);
    OL_DrawItemList list;
    return list.ReadObjectRecord(s, nullptr);
}

} // namespace

// ---------------------------------------------------------------------------
// StretchTransparent

TEST(StretchTransparent, OwnSizePaintsOneColumnAndRowMoreRepeatingTheLast)
{
    // A 100 x 50 picture pasted at (300, 200): its rectangle is (250, 175)
    // to (350, 225) and it paints 101 by 51 pixels.
    Bitmap plan(500, 400, pixfmt::Bits32);
    const Bitmap picture = stripes(100, 50);
    OL_Insert insert;
    insert.SetImage(&picture);
    // The arguments place the top left corner. Right and bottom stay 0, because at its own size
    // the picture supplies them: 250 + 100 = 350 and 175 + 50 = 225.
    insert.PlaceAt(plan, {300 - 100 / 2, 200 - 50 / 2, 0, 0});
    EXPECT_EQ(insert.Dest().right, 350);
    EXPECT_EQ(insert.Dest().bottom, 225);
    // A QRect made from two points includes both, so this one is 101 by 51 pixels, which is the
    // painted area and one more than the picture each way.
    EXPECT_EQ(insert.Bounds(), QRect(QPoint(250, 175), QPoint(350, 225)));
    EXPECT_EQ(paintedArea(plan, colour::White), QRect(QPoint(250, 175), QPoint(350, 225)));
    EXPECT_EQ(at(plan, 250, 175), stripe(0));
    EXPECT_EQ(at(plan, 349, 200), stripe(99));
    EXPECT_EQ(at(plan, 350, 225), stripe(99));  // the last column twice
}

TEST(StretchTransparent, WhiteLeavesTheDrawingAndThinPicturesDrawNothing)
{
    for (int code : kCodes) {
        SCOPED_TRACE(code);
        Bitmap before = busyBitmap(60, 40, code);
        Bitmap plan = before;
        Bitmap picture(10, 10, code);  // white but for one red pixel
        picture.canvas().setPixel(3, 4, Red);
        StretchTransparent(picture, plan, {5, 5, 0, 0}, PaintClip{}, true);
        // The other 99 pixels of the picture are white and must leave the background as it was.
        // The red one lands at (5 + 3, 5 + 4) = (8, 9).
        EXPECT_EQ(countDifferences(plan, before), 1);  // only the red pixel
        // Compared with the picture's own pixel and not with Red, so the check holds however the
        // pixel format stores that colour.
        EXPECT_EQ(at(plan, 8, 9), at(picture, 3, 4));
        EXPECT_EQ(at(plan, 9, 9), at(before, 9, 9));

        // A picture one pixel wide or high draws nothing even when stretched. It is filled red so
        // that the rule about white cannot be the reason.
        for (QSize thin : {QSize(1, 10), QSize(10, 1)}) {
            Bitmap again = before;
            Bitmap line(thin.width(), thin.height(), code);
            line.canvas().setBrushColour(Red);
            line.canvas().fillRect(QRect(0, 0, thin.width(), thin.height()));
            StretchTransparent(line, again, {5, 5, 40, 30}, PaintClip{}, false);
            EXPECT_TRUE(samePixels(again, before));
        }
    }
}

TEST(StretchTransparent, DoubleWidthMapsColumnsHalvesToEven)
{
    Bitmap plan(40, 10, pixfmt::Bits32);
    const Bitmap picture = stripes(5, 4);
    StretchTransparent(picture, plan, {0, 0, 10, 4}, PaintClip{}, false);
    // Destination columns 0..10 from source round(k / 2): 0 0 1 2 2 2 3 4 4 4 and the edge.
    const int expected[] = {0, 0, 1, 2, 2, 2, 3, 4, 4, 4, 4};
    // Runs to 10 inclusive for the extra column. Halves go to the even neighbour: k = 3 gives 1.5
    // and column 2, k = 5 gives 2.5 and also column 2. k = 10 would be column 5, past the end, so
    // the last column 4 is repeated.
    for (int k = 0; k <= 10; ++k)
        EXPECT_EQ(at(plan, k, 1), stripe(expected[k])) << k;
    // Counts how often each source column appears in the ten regular columns, leaving out the
    // extra one. The uneven 2, 1, 3, 1, 3 is the mark of rounding to even; plain truncation would
    // give 2 for each.
    int cover[5] = {};
    for (int k = 0; k < 10; ++k)
        for (int c = 0; c < 5; ++c)
            cover[c] += at(plan, k, 1) == stripe(c);
    EXPECT_EQ(std::vector<int>(cover, cover + 5), (std::vector<int>{2, 1, 3, 1, 3}));
}

TEST(StretchTransparent, ClippingAndTheBitmapEdgesBoundThePaintedArea)
{
    Bitmap plan(100, 100, pixfmt::Bits24);
    const Bitmap picture = stripes(50, 50, pixfmt::Bits24);
    // The picture would cover 20 to 70, so the clip sets the limits. Painting reaches one pixel
    // beyond it on each side, 29 to 41 for a clip of 30 to 40.
    StretchTransparent(picture, plan, {20, 20, 0, 0}, PaintClip{true, 30, 30, 40, 40}, true);
    EXPECT_EQ(paintedArea(plan, colour::White), QRect(QPoint(29, 29), QPoint(41, 41)));

    Bitmap edge(30, 30, pixfmt::Bits24);
    // The target is 2001000000 pixels wide, close to the limit of a 32-bit int. The work has to be
    // bounded by the 30 pixel bitmap, or this would take very long; only columns from 0 and rows
    // from 10 are visible.
    StretchTransparent(picture, edge, {-1000000, 10, 2000000000, 2000000000}, PaintClip{}, false);
    EXPECT_EQ(paintedArea(edge, colour::White), QRect(QPoint(0, 10), QPoint(29, 29)));
}

// ---------------------------------------------------------------------------
// OL_Insert

TEST(Insert, ResizedItIsStretchedAndNoLongerAtOwnSize)
{
    Bitmap plan(200, 100, pixfmt::Bits32);
    const Bitmap picture = stripes(5, 4);
    OL_Insert insert;
    insert.SetImage(&picture);
    insert.PlaceAt(plan, {0, 0, 0, 0});
    EXPECT_EQ(insert.OwnSize, 1);
    // Ten pixels across for five columns doubles the width, while the height of 4 stays as it is.
    // Giving a rectangle is what clears OwnSize.
    insert.ResizeTo(plan, QRect(QPoint(10, 10), QPoint(20, 14)));
    EXPECT_EQ(insert.OwnSize, 0);
    EXPECT_EQ(insert.Bounds(), QRect(QPoint(10, 10), QPoint(20, 14)));
    // A new bitmap, so that the picture painted earlier at (0, 0) does not count in the painted
    // area.
    Bitmap fresh(200, 100, pixfmt::Bits32);
    insert.Draw(fresh, false, 0, 0, 0, 0);
    EXPECT_EQ(paintedArea(fresh, colour::White), QRect(QPoint(10, 10), QPoint(20, 14)));
    // Column 12 is two pixels into the target, and at double width that is source column 1.
    EXPECT_EQ(at(fresh, 12, 11), stripe(1));

    insert.MoveBy(fresh, 5, -3);
    EXPECT_EQ(insert.Dest().left, 15);
    EXPECT_EQ(insert.Dest().top, 7);
    EXPECT_EQ(insert.Bounds(), QRect(QPoint(15, 7), QPoint(25, 11)));
}

TEST(Insert, FrameRectangleSurroundsThePicture)
{
    Bitmap plan(200, 100, pixfmt::Bits32);
    plan.canvas().setPen(pen(Blue, 1));
    OL_Insert insert;
    // The frame depends on the stored rectangle alone, so no picture is set.
    insert.DestLeft = 20;
    insert.DestTop = 30;
    insert.DestRight = 60;
    insert.DestBottom = 50;
    auto frame = insert.FrameRectangle(plan);
    ASSERT_NE(frame, nullptr);
    // The frame stands 4 pixels outside on the left and top, 20 - 4 = 16 and 30 - 4 = 26, but 5 on
    // the right and bottom, 60 + 5 = 65 and 50 + 5 = 55, as a picture paints one column and row
    // past its rectangle.
    EXPECT_EQ(frame->X1, 16);
    EXPECT_EQ(frame->Y1, 26);
    EXPECT_EQ(frame->X2, 65);
    EXPECT_EQ(frame->Y2, 55);
    EXPECT_EQ(frame->Filled, 0);
    // The pen comes from the plan's canvas, set to blue above.
    EXPECT_EQ(frame->ShapePen.colour, Blue);
    EXPECT_EQ(at(plan, 16, 40), Blue);
}

TEST(Insert, FindsItsPictureInTheImageListAndTheLogo)
{
    CurrentDrawingScope scope(pixfmt::Bits32);
    O_ImageList images;
    images.BytesCode = 4;
    images.SetWorkImage(stripes(20, 10), 4);
    // The work image gets an index only when it is committed; items refer to the picture by that
    // index.
    const int index = images.CommitWorkImage();
    ASSERT_EQ(index, 0);

    Bitmap plan(100, 100, pixfmt::Bits32);
    OL_Insert picture;
    picture.ImageIndex = index;
    picture.SetImageList(&images);
    picture.PlaceAt(plan, {5, 5, 0, 0});
    EXPECT_EQ(at(plan, 5, 5), stripe(0));

    // The logo follows the drawing's logo, also in size.
    scope.drawing().setLogo(stripes(8, 6));
    OL_Insert logo;
    logo.ImageIndex = OL_Insert::LogoIndex;
    logo.SetImageList(&images);
    EXPECT_EQ(logo.DependsOn(), Dependence::Logo);
    EXPECT_EQ(picture.DependsOn(), Dependence::None);
    logo.PlaceAt(plan, {50, 50, 0, 0});
    // The size comes from the 8 by 6 logo: 50 + 8 = 58 and 50 + 6 = 56.
    EXPECT_EQ(logo.Bounds(), QRect(QPoint(50, 50), QPoint(58, 56)));
    EXPECT_EQ(at(plan, 57, 55), stripe(7));
    scope.drawing().setLogo(stripes(12, 9));
    // The item does not notice a new logo by itself. This call takes up the new size, keeps the
    // top left corner and returns true because something changed.
    EXPECT_TRUE(logo.UpdateFromDrawingData(plan));
    EXPECT_EQ(logo.Bounds(), QRect(QPoint(50, 50), QPoint(62, 59)));

    // An index naming no picture draws nothing and keeps its record.
    OL_Insert lost;
    // The list holds one picture, index 0. OwnSize is cleared so that the item has a real
    // rectangle and draws nothing only for want of a picture.
    lost.ImageIndex = 7;
    lost.DestLeft = 1;
    lost.DestRight = 40;
    lost.DestBottom = 40;
    lost.OwnSize = 0;
    lost.SetImageList(&images);
    Bitmap clean(100, 100, pixfmt::Bits32);
    lost.Draw(clean, false, 0, 0, 0, 0);
    EXPECT_TRUE(paintedArea(clean, colour::White).isEmpty());
    const QByteArray rec = lost.SaveToStream()->bytes();
    auto back = readRecord(rec);
    ASSERT_NE(back, nullptr);
    // The unknown index must survive reading and writing byte for byte, so a drawing is not
    // altered by loading it without the picture.
    EXPECT_EQ(back->SaveToStream()->bytes(), rec);
    int used = 0;
    EXPECT_TRUE(back->UsesImage(used));
    EXPECT_EQ(used, 7);
}

// ---------------------------------------------------------------------------
// OL_Alpha

TEST(Text, PlacedMovedWhileFloatingAndFinishedPaintsAsPlacedDirectly)
{
    CurrentDrawingScope scope(pixfmt::Bits24);
    for (int code : kCodes) {
        SCOPED_TRACE(code);
        const Bitmap background = busyBitmap(300, 120, code);
        Bitmap moved = background;
        moved.canvas().setFont(textFont(Red));
        RecordingHost host;
        OL_Alpha text;
        // The first pair of coordinates is the position on the plan, the second the position of
        // the floating label in the host.
        text.StartText(moved, &host, 10, 10, 110, 110, QStringLiteral("Rose bed"));
        EXPECT_TRUE(text.IsPlacing());
        EXPECT_EQ(host.alive, 1);
        ASSERT_FALSE(host.shown.empty());
        // Red text gets the silver label; the grey one is for silver text, which could not be read
        // on its own colour.
        EXPECT_EQ(host.shown.back().background, OL_Alpha::Silver);
        EXPECT_TRUE(samePixels(moved, background));  // nothing painted while floating
        text.UpdateText(moved, 60, 40, 160, 140, false, QStringLiteral("Rose bed"));
        EXPECT_EQ(host.shown.back().left, 160);
        EXPECT_EQ(host.shown.back().top, 140);
        EXPECT_EQ(host.shown.back().caption, QStringLiteral("Rose bed"));
        // The finishing call carries a false plan position, 999, 999, on purpose. The text must
        // stay at 60, 40 from the last floating update, as the comparison with the directly placed
        // text shows.
        text.UpdateText(moved, 999, 999, 160, 140, true, QStringLiteral("Rose bed"));
        EXPECT_FALSE(text.IsPlacing());
        // Finishing destroys the label at once, not when the text itself goes.
        EXPECT_EQ(host.alive, 0);

        Bitmap direct = background;
        direct.canvas().setFont(textFont(Red));
        OL_Alpha other;
        // Without a host no label is made; placing and painting must work just the same.
        other.StartText(direct, nullptr, 60, 40, 0, 0, QStringLiteral("Rose bed"));
        other.UpdateText(direct, 60, 40, 0, 0, true, QStringLiteral("Rose bed"));

        EXPECT_TRUE(samePixels(moved, direct));
        EXPECT_FALSE(samePixels(moved, background));
        EXPECT_EQ(text.Bounds(), other.Bounds());
        EXPECT_EQ(text.ItemName, QStringLiteral("Rose bed"));
        // Painted from one pixel right of and below the box, no background.
        const QRect box(QPoint(text.TextLeft, text.TextTop), QPoint(text.TextRight, text.TextBottom));
        // The bounds are the text box with 5 pixels added on each side.
        EXPECT_EQ(text.Bounds(), box.adjusted(-5, -5, 5, 5));
        Bitmap copy = moved;
        Bitmap bg = background;
        int changed = 0, outside = 0;
        for (int y = 0; y < bg.height(); ++y)
            for (int x = 0; x < bg.width(); ++x)
                if (at(copy, x, y) != at(bg, x, y)) {
                    ++changed;
                    // Adding 1 to all four edges moves the box by one pixel right and down without
                    // changing its size.
                    outside += !box.adjusted(1, 1, 1, 1).contains(x, y);
                }
        // Without this check a text that painted nothing would also pass the test for pixels
        // outside the box.
        EXPECT_GT(changed, 10);
        EXPECT_EQ(outside, 0);
        // Drawing it again from the list paints the same.
        Bitmap redrawn = background;
        text.Draw(redrawn, false, 0, 0, 0, 0);
        EXPECT_TRUE(samePixels(redrawn, moved));
    }
}

TEST(Text, LabelColoursAndWhiteText)
{
    EXPECT_EQ(OL_Alpha::LabelBackground(OL_Alpha::Silver), OL_Alpha::Grey);
    EXPECT_EQ(OL_Alpha::LabelBackground(Red), OL_Alpha::Silver);

    const Bitmap background = busyBitmap(200, 60, pixfmt::Bits32);
    Bitmap plan = background;
    plan.canvas().setFont(textFont(colour::White));
    OL_Alpha text;
    text.StartText(plan, nullptr, 5, 5, 0, 0, QStringLiteral("Invisible"));
    text.UpdateText(plan, 5, 5, 0, 0, true, QStringLiteral("Invisible"));
    // White counts as no paint for texts too, so the busy background shows no change at all.
    EXPECT_TRUE(samePixels(plan, background));
}

TEST(Text, LongTextIsCutAndTheListShowsItsStart)
{
    Bitmap plan(400, 60, pixfmt::Bits32);
    plan.canvas().setFont(textFont(Red, 6));
    OL_Alpha text;
    const QString longText = QString(250, QChar('x'));
    text.StartText(plan, nullptr, 0, 0, 0, 0, longText);
    EXPECT_EQ(text.Text.size(), 200);
    // The full 250 characters are passed again, so the limit of 200 has to be applied on updating
    // as well as on starting. The name for the list is cut further, to 100.
    text.UpdateText(plan, 0, 0, 0, 0, true, longText);
    EXPECT_EQ(text.Text.size(), 200);
    EXPECT_EQ(text.ItemName, QString(100, QChar('x')));
}

TEST(Text, SystemTextFollowsTheTitleAndTheScale)
{
    CurrentDrawingScope scope(pixfmt::Bits24);
    scope.drawing().info.title = QStringLiteral("Front Garden");
    scope.drawing().info.scaleDenominator = 100;
    OL_DrawItemList list;
    Bitmap plan(400, 100, pixfmt::Bits24);
    plan.canvas().setFont(textFont(Blue));

    struct Case {
        int kind;
        QString before;
        std::function<void(CurrentDrawing&)> change;
        QString after;
    };
    const std::vector<Case> cases = {
        {1, "Front Garden", [](CurrentDrawing& d) { d.info.title = QStringLiteral("Back Garden"); }, "Back Garden"},
        {10, "100", [](CurrentDrawing& d) { d.info.scaleDenominator = 250; }, "250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The list is emptied so that each case has one text, but the plan is kept and still shows
        // the previous case's label.
        list.Clear();
        auto text = std::make_unique<OL_Alpha>();
        text->IsSystemText = 1;
        text->SystemTextKind = uint8_t(c.kind);
        // The text passed is empty: a system text takes its words from the current drawing, here
        // the title for kind 1 and the scale's denominator for kind 10.
        text->StartText(plan, nullptr, 20, 20, 0, 0, QString());
        EXPECT_EQ(text->Text, c.before);
        text->UpdateText(plan, 20, 20, 0, 0, true, QString());
        // Taken before the move. The list then owns the text, but the object stays where it is, so
        // the pointer is good until the next Clear.
        OL_Alpha* raw = text.get();
        EXPECT_EQ(raw->DependsOn(), Dependence::SystemLabel);
        list.Add(std::move(text), false);
        list.RenderAll(plan);
        Bitmap first = plan;

        c.change(scope.drawing());
        // Changing the drawing's data alters no text by itself; this call finds the dependent
        // items, renews them and repaints the plan.
        list.RefreshDependents(plan);
        EXPECT_EQ(raw->Text, c.after);
        EXPECT_EQ(raw->ItemName, c.after);
        EXPECT_FALSE(samePixels(plan, first));
        // The refreshed drawing equals a drawing made afresh.
        Bitmap fresh(400, 100, pixfmt::Bits24);
        // Equality with a new bitmap shows that the old words were wiped out and not just painted
        // over.
        list.RenderAll(fresh);
        EXPECT_TRUE(samePixels(plan, fresh));
        // A second refresh must report no change, so that callers do not repaint without need.
        EXPECT_FALSE(raw->RefreshSystemText(plan));  // nothing more to change
    }
}

TEST(Text, DamagedRecordsAreBroughtIntoRange)
{
    Bitmap plan(200, 100, pixfmt::Bits32);
    plan.canvas().setFont(textFont(Red));
    OL_Alpha text;
    text.StartText(plan, nullptr, 10, 10, 0, 0, QStringLiteral("Hedge"));
    text.UpdateText(plan, 10, 10, 0, 0, true, QStringLiteral("Hedge"));
    const QByteArray good = text.SaveToStream()->bytes();
    // After the common part come 47 bytes of font, 16 bytes, 201 bytes of text (a length byte and
    // 200 characters) and 6 more. The offsets below rest on this layout, so the test stops here if
    // it has changed.
    ASSERT_EQ(good.size(), OL_DrawItem::CommonRecordBytes + 47 + 16 + 201 + 6);
    const int fontAt = OL_DrawItem::CommonRecordBytes;
    const int textAt = fontAt + 47 + 16;

    struct Case {
        const char* what;
        std::function<void(QByteArray&)> damage;
        std::function<void(const OL_Alpha&)> check;
    };
    const std::vector<Case> cases = {
        {"text length 250",
         [&](QByteArray& b) {
             // The length byte claims 250 although the field has room for 200, so the reader must
             // cut it instead of running into the bytes behind.
             b[textAt] = char(250);
             for (int i = 1; i <= 200; ++i)
                 b[textAt + i] = 'a';
         },
         [](const OL_Alpha& a) { EXPECT_EQ(a.Text, QString(200, QChar('a'))); }},
        {"empty font name",
         [&](QByteArray& b) { b[fontAt + 9] = 0; },
         [](const OL_Alpha& a) { EXPECT_EQ(a.TextFont.name, Font().name); }},
        {"font size 100000",
         [&](QByteArray& b) {
             // The size lies behind the 32 byte name field and one more byte, at offset 42 of the
             // font. The bytes A0 86 01 00, lowest first, are 100000.
             const int at = fontAt + 1 + 4 + 4 + 32 + 1;
             b[at] = char(0xA0);
             b[at + 1] = char(0x86);
             b[at + 2] = char(0x01);
             b[at + 3] = 0;
         },
         [](const OL_Alpha& a) { EXPECT_LE(std::abs(a.TextFont.height), 2000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages its own copy, so the faults do not add up.
        QByteArray bytes = good;
        c.damage(bytes);
        auto back = readRecord(bytes);
        // A damaged record is repaired and not refused, so one bad value does not cost the user
        // the object.
        ASSERT_NE(back, nullptr);
        const auto& alpha = static_cast<const OL_Alpha&>(*back);
        c.check(alpha);
        Bitmap again(200, 100, pixfmt::Bits32);
        back->Draw(again, false, 0, 0, 0, 0);  // draws within the bitmap, no hang
        EXPECT_FALSE(alpha.TextFont.name.isEmpty());
    }
}
