// The tools that work with a window of the editor (text, insert, colour
// select, zoom) and the logo and bitmap import commands, on a real plan.
#include "EditorTestSupport.h"

#include "TestFiles.h"
#include "drawing/items/Insert.h"
#include "drawing/items/Shapes.h"
#include "drawing/items/Text.h"
#include "drawing/model/Combine.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/ImageList.h"
#include "editor/Pick.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace editortest;
using itemtest::samePixels;

namespace {

// The whole message is compared, so a change to the editor's wording shows up as a failure in the
// import tests below.
const QString NotABitmap = QStringLiteral("The file is not a bitmap this program can read.");

// The scroll box: every label it made and what each shows last.
struct FakeLabelHost : TextLabelHost {
    // Constructor and destructor count through the host reference, so the host must outlive every
    // label it hands out. What was shown is stored in the host, so a test can read it without
    // holding the label, which belongs to whoever called CreateLabel.
    struct Label : TextLabel {
        Label(FakeLabelHost& host) : host_(host) { ++host_.alive; }
        ~Label() override { --host_.alive; }
        void Show(const TextLabelState& state) override { host_.last = state; }
        FakeLabelHost& host_;
    };
    std::unique_ptr<TextLabel> CreateLabel() override
    {
        ++created;
        return std::make_unique<Label>(*this);
    }
    // Goes up with each label and never down, so zero proves that no label was ever made, while
    // alive at zero may also mean that one came and went.
    int created = 0;
    int alive = 0;
    // Overwritten by each Show and kept after the label is gone.
    TextLabelState last;
};

// Picks are kept in order with repeats, so a test can tell a new pick from an unchanged colour.
// The flag of objectListChanged is ignored: each call counts as one change.
struct PickListener : EditorListener {
    void colourPicked(Colour c) override { picked.push_back(c); }
    void objectListChanged(bool) override { ++listChanges; }
    std::vector<Colour> picked;
    int listChanges = 0;
};

// A picture with a white border (transparent when inserted) around colour.
Bitmap picture(int w, int h, Colour c, int code = pixfmt::Bits24)
{
    // The fill starts at 1,1 and is two pixels short in each direction, which leaves one unfilled
    // pixel on every side: for 10 x 6 it covers x 1 to 8 and y 1 to 4.
    Bitmap b(w, h, code);
    b.canvas().setBrushColour(c);
    b.canvas().fillRect(QRect(1, 1, w - 2, h - 2));
    return b;
}

// The editor with an image list whose work image is a 10 x 6 picture.
struct InsertEditor : Editor {
    // The work image is in place before the first press but not yet in the list proper; inserting
    // it is what raises ImageCount from 0 to 1.
    InsertEditor()
    {
        state.SetImageList(&images);
        images.SetWorkImage(picture(10, 6, 0x2040C0), 3);
        state.SelectTool(ToolCode::Insert);
    }
    O_ImageList images;
};

struct TextEditor : Editor {
    // The view offset differs in x and y, so mixed-up axes or a missing subtraction show in the
    // label's position. Text and font are set before any press because a new text takes them from
    // the options when it starts.
    TextEditor()
    {
        state.SetTextLabelHost(&host);
        state.SetViewOffset(QPoint(10, 20));
        state.Options().Text = QStringLiteral("Rose bed");
        state.Options().TextFont.setSize(12);
        state.SelectTool(ToolCode::Text);
    }
    // Null when nothing is in progress or the current object is not a text, so tests assert on it
    // before reading its fields.
    const OL_Alpha* text() const { return dynamic_cast<const OL_Alpha*>(state.CurrentObject()); }
    FakeLabelHost host;
    // Supplies the current drawing, whose title and project name the system texts show.
    CurrentDrawingScope drawing{pixfmt::Bits24};
};

} // namespace

// Follows one text through its two stages: while it is placed it exists as a current object and a
// label, with plan and list untouched; finishing it removes the label, adds the object to the list
// and paints it.
TEST(EditorText, IsPlacedAsALabelEditedDraggedAndPaintedWhenFinished)
{
    TextEditor ed;
    // Taken before the press, this copy is the baseline both for "nothing painted yet" and for the
    // area the finished text changes.
    const Bitmap blank = ed.plan;
    EXPECT_TRUE(ed.state.MousePress(MouseButton::Left, ShiftLeft, 50, 40).Ok);
    ASSERT_NE(ed.text(), nullptr);
    EXPECT_TRUE(ed.state.InProgress);
    EXPECT_EQ(ed.host.alive, 1);
    EXPECT_EQ(ed.host.last.caption, QStringLiteral("Rose bed"));
    // The label sits in window coordinates, the plan point less the view offset: 50 - 10 = 40 and
    // 40 - 20 = 20. The object itself keeps the plan point 50,40.
    EXPECT_EQ(QPoint(ed.host.last.left, ed.host.last.top), QPoint(40, 20));
    EXPECT_EQ(QPoint(ed.text()->TextLeft, ed.text()->TextTop), QPoint(50, 40));
    EXPECT_EQ(ed.text()->TextFont, ed.state.Options().TextFont);
    EXPECT_TRUE(samePixels(ed.plan, blank)) << "a text being placed is only a label";

    // Changing the option alone does not notify the editor; TextChanged carries the new caption to
    // the label, which must stay where it is.
    ed.state.Options().Text = QStringLiteral("Pond");
    EXPECT_TRUE(ed.state.TextChanged().Ok);
    EXPECT_EQ(ed.host.last.caption, QStringLiteral("Pond"));
    EXPECT_EQ(QPoint(ed.host.last.left, ed.host.last.top), QPoint(40, 20));

    // The arguments are the new top left corner in plan coordinates, not a distance: the object
    // goes to 80,60 and the label to 80 - 10 = 70 and 60 - 20 = 40.
    EXPECT_TRUE(ed.state.DragText(80, 60).Ok);
    EXPECT_EQ(QPoint(ed.text()->TextLeft, ed.text()->TextTop), QPoint(80, 60));
    EXPECT_EQ(QPoint(ed.host.last.left, ed.host.last.top), QPoint(70, 40));

    ed.state.Options().TextFont.setSize(20);
    ed.state.Options().TextFont.colour = 0x008000;
    EXPECT_TRUE(ed.state.FontChanged().Ok);
    // The new font has to reach three places: the plan's canvas, the label on show and the object
    // that will be painted later.
    EXPECT_EQ(ed.plan.canvas().font(), ed.state.Options().TextFont);
    EXPECT_EQ(ed.host.last.font, ed.state.Options().TextFont);
    EXPECT_EQ(ed.text()->TextFont, ed.state.Options().TextFont);
    EXPECT_TRUE(samePixels(ed.plan, blank));

    // A left press while placing changes nothing; the right press finishes.
    ed.state.MousePress(MouseButton::Left, ShiftLeft, 5, 5);
    // Had the press at 5,5 moved the text or started a new one, this would be 5.
    EXPECT_EQ(ed.text()->TextLeft, 80);
    // The finishing press is also at 5,5, well away from the text, to show that its position is
    // not used: the text stays at 80,60.
    const EditorResult done = ed.state.MousePress(MouseButton::Right, ShiftRight, 5, 5);
    EXPECT_TRUE(done.Ok);
    EXPECT_FALSE(ed.state.InProgress);
    EXPECT_EQ(ed.host.alive, 0) << "the label goes when the text is painted";
    ASSERT_EQ(ed.list.Count(), 1);
    auto* placed = dynamic_cast<OL_Alpha*>(ed.list.Item(0));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->Text, QStringLiteral("Pond"));
    // The object is named after its final text, not after the "Rose bed" it started with.
    EXPECT_EQ(placed->ItemName, QStringLiteral("Pond"));
    EXPECT_EQ(QPoint(placed->TextLeft, placed->TextTop), QPoint(80, 60));
    EXPECT_EQ(placed->TextFont, ed.state.Options().TextFont);
    // Only some pixels of the font colour are required, since the exact number depends on how the
    // platform draws the letters.
    EXPECT_GT(itemtest::countColour(ed.plan, placed->Bounds(), 0x008000), 0);
    // The reported area may be larger than the change but not smaller, or the window would keep
    // stale pixels. This also fails if nothing was painted, because QRect::contains is false for a
    // null rectangle.
    EXPECT_TRUE(done.Dirty.contains(changedArea(blank, ed.plan)));
    // What the editor painted step by step must match a fresh painting of the list, or the plan
    // would change its look at the next full repaint.
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
}

TEST(EditorText, TakesThePanelsSystemTextLinkAtTheStartAndAgainAtTheEnd)
{
    TextEditor ed;
    // Set before the press, because the caption is looked up when the text starts. The options
    // still hold "Rose bed", which the system text must override.
    ed.drawing.drawing().info.title = QStringLiteral("Smith garden");
    ed.state.Options().IsSystemText = true;
    ed.state.Options().SystemTextKind = 1;
    ed.state.MousePress(MouseButton::Left, ShiftLeft, 30, 30);
    ASSERT_NE(ed.text(), nullptr);
    EXPECT_EQ(ed.text()->IsSystemText, 1);
    EXPECT_EQ(ed.host.last.caption, QStringLiteral("Smith garden"));

    // The panel switched to the project's name while the text was placed.
    ed.drawing.drawing().info.project = QStringLiteral("Front lawn");
    ed.state.Options().SystemTextKind = 2;
    ed.state.Options().SystemLabelIndex = 4;
    // TextChanged is not called after the panel switched, so the new kind, label index and project
    // name can only have been picked up by finishing.
    ed.state.FinishCurrent(true, false);
    ASSERT_EQ(ed.list.Count(), 1);
    auto* placed = dynamic_cast<OL_Alpha*>(ed.list.Item(0));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->IsSystemText, 1);
    EXPECT_EQ(placed->SystemTextKind, 2);
    EXPECT_EQ(placed->SystemLabelIndex, 4);
    EXPECT_EQ(placed->Text, QStringLiteral("Front lawn"));
}

TEST(EditorText, OnlyALeftPressStartsATextAndChangingTheToolAddsIt)
{
    TextEditor ed;
    ed.state.MousePress(MouseButton::Right, ShiftRight, 30, 30);
    EXPECT_FALSE(ed.state.InProgress);
    // Checks created rather than alive, so a label made and dropped again during the press would
    // be noticed too.
    EXPECT_EQ(ed.host.created, 0);
    // Text operations without a text being placed do nothing.
    EXPECT_TRUE(ed.state.DragText(5, 5).Ok);
    EXPECT_TRUE(ed.state.TextChanged().Ok);
    EXPECT_EQ(ed.list.Count(), 0);

    ed.state.MousePress(MouseButton::Left, ShiftLeft, 30, 30);
    // Choosing another tool finishes the text first: it joins the list and its label goes, as with
    // a right press.
    ed.state.SelectTool(ToolCode::Line);
    EXPECT_EQ(ed.list.Count(), 1);
    EXPECT_EQ(ed.host.alive, 0);
    EXPECT_EQ(ed.state.CurrentTool, ToolCode::Line);
}

// An insertion takes two presses: the first adds the picture and switches to MoveResize, the
// second, a right press, ends the move and brings back the tool kept in ReturnTool.
TEST(EditorInsert, CentresTheWorkImageOnThePressAtItsOwnSize)
{
    InsertEditor ed;
    const Bitmap blank = ed.plan;
    const EditorResult r = ed.state.MousePress(MouseButton::Left, ShiftLeft, 100, 50);
    EXPECT_TRUE(r.Ok);
    EXPECT_TRUE(r.Dirty.contains(changedArea(blank, ed.plan)));
    // The inserted picture is taken along to be moved; a right press ends
    // that and the Insert tool is current again.
    EXPECT_TRUE(ed.state.HasMove());
    EXPECT_EQ(ed.state.CurrentTool, ToolCode::MoveResize);
    EXPECT_EQ(ed.state.ReturnTool, ToolCode::Insert);
    // The editor selects the object it has just added, the first in the list and so index 0.
    EXPECT_EQ(ed.state.SelectedIndex, 0);
    EXPECT_TRUE(ed.state.MousePress(MouseButton::Right, ShiftRight, 100, 50).Ok);
    EXPECT_FALSE(ed.state.InProgress);
    EXPECT_EQ(ed.state.CurrentTool, ToolCode::Insert);
    ASSERT_EQ(ed.list.Count(), 1);
    auto* insert = dynamic_cast<OL_Insert*>(ed.list.Item(0));
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->ImageIndex, 0);
    EXPECT_EQ(insert->OwnSize, 1);
    // Half the picture's size is taken off the press point: 100 - 5 = 95 and 50 - 3 = 47. The far
    // corner adds the full size, 95 + 10 = 105 and 47 + 6 = 53. QRect serves here only to compare
    // the four numbers at once.
    EXPECT_EQ(QRect(QPoint(insert->DestLeft, insert->DestTop), QPoint(insert->DestRight, insert->DestBottom)),
              QRect(QPoint(95, 47), QPoint(105, 53)));
    // The picture's coloured part starts one pixel inside its corner at 95,47, so 96,48 is the
    // first coloured pixel and the corner belongs to the white border.
    EXPECT_EQ(itemtest::at(ed.plan, 96, 48), 0x2040C0u);
    EXPECT_EQ(itemtest::at(ed.plan, 95, 47), colour::White) << "white of the picture is transparent";
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));

    // Any button inserts; the work image is in the list once.
    ed.state.MousePress(MouseButton::Right, ShiftRight, 20, 20);
    ed.state.MousePress(MouseButton::Right, ShiftRight, 20, 20);
    ASSERT_EQ(ed.list.Count(), 2);
    EXPECT_EQ(ed.state.CurrentTool, ToolCode::Insert);
    EXPECT_EQ(dynamic_cast<OL_Insert*>(ed.list.Item(1))->ImageIndex, 0);
    // A second insertion of the same work image reuses its entry, which is why both objects have
    // ImageIndex 0.
    EXPECT_EQ(ed.images.ImageCount(), 1);
}

TEST(EditorInsert, TakesTheRectangleTheWindowGivesStretched)
{
    InsertEditor ed;
    QPoint asked;
    // The callback gets the press point and may answer with a rectangle or with nothing. The point
    // is recorded to show that it arrives unchanged.
    ed.state.SetInsertRect([&](int x, int y) -> std::optional<QRect> {
        asked = QPoint(x, y);
        return QRect(QPoint(10, 12), QPoint(49, 29));
    });
    ed.state.MousePress(MouseButton::Left, ShiftLeft, 30, 20);
    ed.state.MousePress(MouseButton::Right, ShiftRight, 30, 20);
    EXPECT_EQ(asked, QPoint(30, 20));
    ASSERT_EQ(ed.list.Count(), 1);
    auto* insert = dynamic_cast<OL_Insert*>(ed.list.Item(0));
    ASSERT_NE(insert, nullptr);
    // Zero marks a picture stretched to its rectangle; here 10 x 6 pixels are spread from 10,12 to
    // 49,29.
    EXPECT_EQ(insert->OwnSize, 0);
    EXPECT_EQ(QRect(QPoint(insert->DestLeft, insert->DestTop), QPoint(insert->DestRight, insert->DestBottom)),
              QRect(QPoint(10, 12), QPoint(49, 29)));
    EXPECT_EQ(itemtest::at(ed.plan, 30, 20), 0x2040C0u);
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));

    // No rectangle for the click: centred at its own size again.
    ed.state.SetInsertRect([](int, int) -> std::optional<QRect> { return std::nullopt; });
    ed.state.MousePress(MouseButton::Left, ShiftLeft, 100, 50);
    ed.state.MousePress(MouseButton::Right, ShiftRight, 100, 50);
    ASSERT_EQ(ed.list.Count(), 2);
    // An empty answer is not a refusal: the insertion still takes place, by the rule used when no
    // callback is set.
    EXPECT_EQ(dynamic_cast<OL_Insert*>(ed.list.Item(1))->OwnSize, 1);
}

// Group, lock and visibility must be right on the combine, since the list holds that one object
// and not its two parts; the group is passed on to both parts as well.
TEST(EditorInsert, PasteWithRectangleAddsOneCombineOfTheImageAndItsFrame)
{
    InsertEditor ed;
    ed.state.Options().PasteWithRectangle = true;
    ed.state.Options().GroupIndex = 2;
    ed.state.Options().LockNewObjects = true;
    const Bitmap blank = ed.plan;
    const EditorResult r = ed.state.MousePress(MouseButton::Left, ShiftLeft, 100, 50);
    EXPECT_TRUE(r.Ok);
    // Locked, it is taken along but cannot be moved; a right press ends.
    ed.state.MousePress(MouseButton::Right, ShiftRight, 100, 50);
    ASSERT_EQ(ed.list.Count(), 1);
    OL_DrawItem* item = ed.list.Item(0);
    ASSERT_TRUE(item->IsCombine());
    // The static_cast relies on the IsCombine assertion just before it.
    auto* combined = static_cast<OL_Combine*>(item);
    EXPECT_EQ(combined->ItemName, QStringLiteral("Paste With Rectangle"));
    EXPECT_EQ(combined->Visible, 1);
    // GroupIndex counts from 0 and GroupNo from 1, so the chosen index 2 becomes group 3.
    EXPECT_EQ(combined->GroupNo, 3);
    EXPECT_EQ(combined->Locked, 1);
    // The order matters: the picture is the first part and the frame the second.
    auto* insert = dynamic_cast<OL_Insert*>(combined->First());
    auto* frame = dynamic_cast<OL_Rectangle*>(combined->Second());
    ASSERT_NE(insert, nullptr);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(insert->GroupNo, 3);
    EXPECT_EQ(frame->GroupNo, 3);
    EXPECT_EQ(frame->Filled, 0);
    // The frame runs 4 pixels before and 5 after the picture, in the pen.
    EXPECT_EQ(itemtest::at(ed.plan, 91, 50), 0x0000FFu);
    EXPECT_EQ(itemtest::at(ed.plan, 100, 43), 0x0000FFu);
    EXPECT_TRUE(r.Dirty.contains(changedArea(blank, ed.plan)));
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
}

TEST(EditorInsert, WithoutAWorkImageNothingIsMade)
{
    // Two ways to have no work image: an editor that was never given an image list, and one whose
    // list has been cleared.
    Editor withoutList;
    withoutList.state.SelectTool(ToolCode::Insert);
    InsertEditor emptyList;
    emptyList.images.Clear();
    // The cast gives both pointers the same type, which the braced list needs.
    for (Editor* ed : {&withoutList, static_cast<Editor*>(&emptyList)}) {
        const Bitmap blank = ed->plan;
        // Having nothing to insert is not an error, so the result stays Ok.
        EXPECT_TRUE(ed->state.MousePress(MouseButton::Left, ShiftLeft, 50, 50).Ok);
        EXPECT_TRUE(ed->state.MouseRelease(MouseButton::Left, 0, 50, 50).Ok);
        EXPECT_EQ(ed->list.Count(), 0);
        EXPECT_FALSE(ed->state.InProgress);
        EXPECT_TRUE(samePixels(ed->plan, blank));
    }
    EXPECT_EQ(emptyList.images.ImageCount(), 0);
}

TEST(EditorColourSelect, TakesThePlanColourWhileTheButtonIsHeldAndAddsNothing)
{
    Editor ed;
    PickListener listener;
    ed.state.SetListener(&listener);
    // Painted straight onto the plan and not through an object, so the list knows nothing of this
    // square. The final check therefore compares with a copy and not with rendered().
    ed.plan.canvas().setBrushColour(0x33AA00);
    ed.plan.canvas().fillRect(QRect(10, 10, 20, 20));
    const Bitmap before = ed.plan;
    ed.state.SelectTool(ToolCode::ColourSelect);

    // The right button starts a pick here, unlike a text, which needs the left one.
    EXPECT_TRUE(ed.state.MousePress(MouseButton::Right, ShiftRight, 15, 15).Ok);
    EXPECT_TRUE(ed.state.InProgress);
    ASSERT_NE(ed.state.Pick(), nullptr);
    EXPECT_EQ(ed.state.Pick()->PickedColour, 0x33AA00u);
    EXPECT_EQ(ed.state.Options().CurrentColour, 0x33AA00u);
    // The picked colour must reach the canvas's pen and brush as well as the options, or the next
    // object would be drawn in the old colour.
    EXPECT_EQ(ed.plan.canvas().pen().colour, 0x33AA00u);
    EXPECT_EQ(ed.plan.canvas().brush().colour, 0x33AA00u);
    EXPECT_EQ(listener.picked, std::vector<Colour>{0x33AA00});

    // The square covers 10 to 29 both ways, so 50,50 is bare white plan.
    ed.state.MouseMove(ShiftRight, 50, 50);
    EXPECT_EQ(ed.state.Options().CurrentColour, colour::White);
    EXPECT_EQ(ed.plan.canvas().pen().colour, colour::White);
    // Off the plan there is no colour to take: the last one stays.
    ed.state.MouseMove(ShiftRight, -5, 400);
    EXPECT_EQ(ed.state.Options().CurrentColour, colour::White);
    // One entry for the press and one for the move to white; the move off the plan reports
    // nothing.
    EXPECT_EQ(listener.picked.size(), 2u);

    // The release is off the plan too, and must still end the pick.
    EXPECT_TRUE(ed.state.MouseRelease(MouseButton::Right, 0, -5, 400).Ok);
    EXPECT_FALSE(ed.state.InProgress);
    EXPECT_EQ(ed.state.Pick(), nullptr);
    EXPECT_EQ(ed.list.Count(), 0);
    // A pick is a current object while the button is held, but it is dropped at the release, so
    // listeners hear of no change to the list.
    EXPECT_EQ(listener.listChanges, 0);
    EXPECT_TRUE(samePixels(ed.plan, before));
    EXPECT_EQ(ed.state.CurrentTool, ToolCode::ColourSelect);

    // Moves after the release sample nothing.
    ed.state.MouseMove(0, 15, 15);
    EXPECT_EQ(ed.state.Options().CurrentColour, colour::White);
}

TEST(EditorZoom, MakesNothingAndChangesNothing)
{
    Editor ed;
    ed.state.SelectTool(ToolCode::Zoom);
    const Bitmap blank = ed.plan;
    for (MouseButton b : {MouseButton::Left, MouseButton::Right}) {
        EXPECT_TRUE(ed.state.MousePress(b, ShiftLeft, 40, 40).Ok);
        EXPECT_TRUE(ed.state.MouseMove(ShiftLeft, 60, 60).Ok);
        EXPECT_TRUE(ed.state.MouseRelease(b, 0, 60, 60).Ok);
    }
    // Finishing with nothing in progress is allowed and adds nothing.
    EXPECT_TRUE(ed.state.FinishCurrent(true, false).Ok);
    EXPECT_FALSE(ed.state.InProgress);
    EXPECT_EQ(ed.list.Count(), 0);
    EXPECT_TRUE(samePixels(ed.plan, blank));
}

// Unlike an ordinary insertion, the logo is complete at once: no move begins and the tool in use
// stays current, whatever that tool does with its own objects.
TEST(EditorLogo, IsPlacedAt20By20NamedLogoAndTheToolStays)
{
    struct Case {
        ToolCode tool;
        bool pasteWithRectangle;
    };
    // Tools whose own end would keep nothing or frame a paste still get the logo.
    const Case cases[] = {{ToolCode::Line, false}, {ToolCode::None, false}, {ToolCode::Zoom, false},
                          {ToolCode::ColourSelect, false}, {ToolCode::Insert, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.tool));
        // Made anew in each pass and before the editor, so the logo is there when PlaceLogo looks
        // for it and nothing carries over between cases.
        CurrentDrawingScope drawing(pixfmt::Bits24);
        drawing.drawing().setLogo(picture(30, 12, 0xA00000));
        Editor ed;
        O_ImageList images;
        ed.state.SetImageList(&images);
        ed.state.Options().PasteWithRectangle = c.pasteWithRectangle;
        ed.state.SelectTool(c.tool);
        const Bitmap blank = ed.plan;
        const EditorResult r = ed.state.PlaceLogo();
        EXPECT_TRUE(r.Ok);
        EXPECT_EQ(ed.state.CurrentTool, c.tool);
        EXPECT_EQ(ed.state.ReturnTool, ToolCode::None);
        EXPECT_FALSE(ed.state.InProgress);
        ASSERT_EQ(ed.list.Count(), 1);
        // With PasteWithRectangle on, a framed paste would be a combine and this cast would give
        // null.
        auto* logo = dynamic_cast<OL_Insert*>(ed.list.Item(0));
        ASSERT_NE(logo, nullptr);
        // The logo is marked by a special index instead of a position in the image list.
        EXPECT_EQ(logo->ImageIndex, OL_Insert::LogoIndex);
        EXPECT_EQ(logo->OwnSize, 0);
        EXPECT_EQ(logo->Visible, 1);
        EXPECT_EQ(logo->ItemName, QStringLiteral("Logo"));
        // The far corner is the start plus the logo's size: 20 + 30 = 50 and 20 + 12 = 32. The
        // rectangle is stored with OwnSize 0 although it matches the picture's size.
        EXPECT_EQ(QRect(QPoint(logo->DestLeft, logo->DestTop), QPoint(logo->DestRight, logo->DestBottom)),
                  QRect(QPoint(20, 20), QPoint(50, 32)));
        EXPECT_EQ(itemtest::at(ed.plan, 25, 25), 0xA00000u);
        EXPECT_TRUE(r.Dirty.contains(changedArea(blank, ed.plan)));
        EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
    }
}

TEST(EditorLogo, FinishesTheObjectInProgressFirst)
{
    CurrentDrawingScope drawing(pixfmt::Bits24);
    Editor ed;
    ed.state.SelectTool(ToolCode::Rectangle);
    // Press and move without a release leave the rectangle unfinished when PlaceLogo is called.
    ed.state.MousePress(MouseButton::Left, ShiftLeft, 60, 60);
    ed.state.MouseMove(ShiftLeft, 90, 80);
    ed.state.PlaceLogo();
    // The unfinished rectangle is kept, not dropped, and comes before the logo, so the logo is
    // painted over it. No setLogo call is made here, yet the logo object is still added.
    ASSERT_EQ(ed.list.Count(), 2);
    EXPECT_NE(dynamic_cast<OL_Rectangle*>(ed.list.Item(0)), nullptr);
    EXPECT_EQ(ed.list.Item(1)->ItemName, QStringLiteral("Logo"));
    EXPECT_EQ(ed.state.CurrentTool, ToolCode::Rectangle);
}

namespace {

// An editor holding a drawing (a line and a work image) and a folder for files.
struct ImportEditor : Editor {
    // The full press, move and release puts a finished line in the list, so both import tests
    // start with one object, no listed image and an 8 pixel wide work image that is easy to
    // recognise.
    ImportEditor()
    {
        state.SetImageList(&images);
        images.SetWorkImage(picture(8, 8, 0x123456), 3);
        state.SelectTool(ToolCode::Line);
        state.MousePress(MouseButton::Left, ShiftLeft, 10, 10);
        state.MouseMove(ShiftLeft, 80, 60);
        state.MouseRelease(MouseButton::Left, 0, 80, 60);
    }
    // Uses EXPECT because ASSERT returns without a value, which a function returning a path cannot
    // do.
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    }
    O_ImageList images;
    // Deletes the folder and its files when the editor goes out of scope.
    QTemporaryDir dir;
};

} // namespace

TEST(EditorImportBitmap, ReplacesTheDrawingByOneLockedInsertAndTakesItsSize)
{
    ImportEditor ed;
    ASSERT_EQ(ed.list.Count(), 1);
    ed.list.AddGroupNames({QStringLiteral("Trees")});
    ed.state.Options().GroupIndex = 1;
    const Bitmap source = itemtest::busyBitmap(60, 40, pixfmt::Bits24);
    const QString path = ed.file(QStringLiteral("site.bmp"), source.toBmp());
    // A static check that needs no editor: an empty text means that the file can be imported.
    EXPECT_TRUE(EditorState::BitmapImportProblem(path).isEmpty());

    const EditorResult r = ed.state.ImportBitmapImage(path, 3);
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    // The plan shrinks from 200 x 150 to the picture's size, and the area to repaint is the whole
    // new plan.
    EXPECT_EQ(r.Dirty, QRect(0, 0, 60, 40));
    EXPECT_EQ(QSize(ed.plan.width(), ed.plan.height()), QSize(60, 40));
    ASSERT_EQ(ed.list.Count(), 1);
    auto* insert = dynamic_cast<OL_Insert*>(ed.list.Item(0));
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->Locked, 1);
    // The chosen group index 1 would give group 2 by the counting of the paste test; an imported
    // picture goes into group 1 instead.
    EXPECT_EQ(insert->GroupNo, 1);
    EXPECT_EQ(insert->ImageIndex, 0);
    EXPECT_EQ(insert->OwnSize, 1);
    EXPECT_EQ(QPoint(insert->DestLeft, insert->DestTop), QPoint(0, 0));
    EXPECT_EQ(ed.list.Groups().size(), 1u);
    EXPECT_EQ(ed.images.ImageCount(), 1);
    // The line that was replaced must not come back through undelete, as it belonged to the old
    // drawing.
    EXPECT_EQ(ed.list.UndeleteObject(), nullptr);
    // Taken for moving, as every insertion is; locked, so it cannot move.
    EXPECT_EQ(ed.state.CurrentTool, ToolCode::MoveResize);
    EXPECT_TRUE(ed.state.InProgress);
    EXPECT_EQ(ed.state.SelectedIndex, 0);

    // The right press ends the move without inserting the picture again.
    ed.state.MousePress(MouseButton::Right, ShiftRight, 30, 20);
    EXPECT_EQ(ed.state.CurrentTool, ToolCode::Insert);
    EXPECT_FALSE(ed.state.InProgress);
    EXPECT_EQ(ed.list.Count(), 1);
    // The pointer taken before the press is still used here: ending the move leaves the same
    // object in the list, still at the origin.
    EXPECT_EQ(QPoint(insert->DestLeft, insert->DestTop), QPoint(0, 0));
    EXPECT_TRUE(samePixels(ed.plan, source)) << "the plan is the picture, white being the plan's own";
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
}

// Each file is tried on the same editor, so anything a failed import left behind would also show
// in the cases after it.
TEST(EditorImportBitmap, AFileThatCannotBeTakenChangesNothing)
{
    ImportEditor ed;
    const QByteArray good = itemtest::busyBitmap(20, 10, pixfmt::Bits24).toBmp();
    // A header for a picture 40 000 pixels wide, without its pixels.
    QByteArray huge = good.left(54);
    // In a BMP the width is the 32-bit number at byte 18, and the two headers take 14 + 40 = 54
    // bytes. The size has to be judged from the header before the pixels are read, or this file
    // would be reported as unreadable instead of too large.
    putI32(huge, 18, 40000);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool tooLarge;
    };
    // The first case has the right signature but no valid header, the second breaks off inside the
    // 54 header bytes and the third has no bytes at all.
    const Case cases[] = {
        {"garbage.bmp", QByteArray("BM") + QByteArray(70, '\x7f'), false},
        {"cut.bmp", good.left(40), false},
        {"empty.bmp", QByteArray(), false},
        {"huge.bmp", huge, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = ed.file(QLatin1String(c.name), c.bytes);
        const Bitmap before = ed.plan;
        const EditorResult r = ed.state.ImportBitmapImage(path, 3);
        EXPECT_FALSE(r.Ok);
        if (c.tooLarge)
            EXPECT_TRUE(r.Error.contains(QStringLiteral("too large"))) << r.Error.toStdString();
        else
            EXPECT_EQ(r.Error, NotABitmap);
        // The check made beforehand and the import itself must give the same message, so that a
        // caller may use either.
        EXPECT_EQ(EditorState::BitmapImportProblem(path), r.Error);
        EXPECT_TRUE(r.Dirty.isEmpty());
        EXPECT_TRUE(samePixels(ed.plan, before));
        EXPECT_EQ(ed.list.Count(), 1);
        // The work image must neither be moved into the list nor replaced; its width of 8 shows
        // that it is still the one from the constructor.
        EXPECT_EQ(ed.images.ImageCount(), 0);
        ASSERT_TRUE(ed.images.HasWorkImage());
        EXPECT_EQ(ed.images.WorkImage()->width(), 8);
        EXPECT_EQ(ed.state.CurrentTool, ToolCode::Line);
    }
    // This file was never written: a path that cannot be opened gives the same message as contents
    // that cannot be read.
    EXPECT_EQ(ed.state.ImportBitmapImage(ed.dir.filePath(QStringLiteral("missing.bmp")), 3).Error, NotABitmap);
    EXPECT_EQ(ed.list.Count(), 1);
}
