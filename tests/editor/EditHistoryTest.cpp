// Undo and redo in the editor: every kind of change to the drawing goes back
// to the object list's bytes and the plan's pixels before it, and comes back
// again; the changed flag follows the saved state; the history keeps to its
// bytes.
#include "EditorTestSupport.h"
#include "ScriptedUi.h"

#include "drawing/model/ImageList.h"
#include "editor/EditHistory.h"
#include "platform/Stream.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace editortest;
using itemtest::samePixels;

namespace {

// The editor with an image list, and the drawing as bytes and pixels.
struct HistoryEditor : Editor {
    HistoryEditor()
    {
        // The image list is set to the plan's bytes per pixel before the editor is given it, so
        // images and plan agree from the first step on.
        images.BytesCode = plan.bytesPerPixel();
        state.SetImageList(&images);
    }

    // All that a step has to bring back: the bytes of the object list, of the image list and of
    // the scale record, the plan's size, and the picture that the list paints.
    struct Drawing {
        QByteArray list;
        QByteArray images;
        QByteArray scale;
        QSize size;
        Bitmap plan;
    };
    // The picture comes from rendered() and not from the plan on show, because the plan can carry
    // a focus rectangle on top of the objects. The values in the braces must stay in the order of
    // Drawing's fields.
    Drawing take()
    {
        MemoryStream s;
        scale.WriteScaleRecord(s);
        return {list.WriteStream()->bytes(), images.WriteStream()->bytes(), s.bytes(),
                QSize(plan.width(), plan.height()), rendered()};
    }
    // Compares the present state with one taken earlier. It is the live plan that is held against
    // the stored rendering, so an undo that restores the list but leaves old pixels behind, or a
    // focus rectangle, fails here.
    void expectDrawing(const Drawing& d, const char* when)
    {
        {
            const QByteArray now = list.WriteStream()->bytes();
            // Finds the first byte that differs, for the failure message alone. Where one list is
            // the beginning of the other, it stops at the shorter length.
            qsizetype at = 0;
            while (at < now.size() && at < d.list.size() && now[at] == d.list[at])
                ++at;
            // The comparison is made inside EXPECT_TRUE so that a failure prints sizes and a
            // position, not two whole byte arrays.
            EXPECT_TRUE(now == d.list) << when << " sizes " << now.size() << " " << d.list.size() << " first difference at " << at;
        }
        EXPECT_EQ(images.WriteStream()->bytes(), d.images) << when;
        MemoryStream s;
        scale.WriteScaleRecord(s);
        EXPECT_EQ(s.bytes(), d.scale) << when;
        EXPECT_EQ(QSize(plan.width(), plan.height()), d.size) << when;
        EXPECT_TRUE(samePixels(plan, d.plan)) << when << ": the plan is the list's rendering";
    }

    // The release carries no button in its shift state, since the button is already up by then.
    void click(int x, int y)
    {
        state.MousePress(MouseButton::Left, L, x, y);
        state.MouseRelease(MouseButton::Left, 0, x, y);
    }
    void select(int x, int y)
    {
        state.SelectTool(ToolCode::SelectObject);
        click(x, y);
    }
    // Gives Insert and Paste a picture to place: 20 by 10 pixels of one colour, unlike the white
    // plan.
    void workImage()
    {
        Bitmap picture(20, 10, pixfmt::Bits24);
        picture.canvas().setBrushColour(0x2040C0);
        picture.canvas().fillRect(QRect(0, 0, 20, 10));
        images.SetWorkImage(picture, 3);
    }
    // Two solid rectangles and a line.
    void base()
    {
        // Three objects make three steps, at list indices 0, 1 and 2. The tests below depend on
        // these counts and on the coordinates: (30, 30) lies in the first rectangle, (80, 80) in
        // the second, and (150, 50) is the middle of the line.
        state.Options().RectangleSolid = true;
        box(ToolCode::Rectangle, {10, 10}, {50, 50});
        box(ToolCode::Rectangle, {60, 60}, {100, 100});
        drag(ToolCode::Line, {120, 20}, {180, 80});
    }

    O_ImageList images;
    ScriptedUi ui;
    // Holds the files that a change writes and reads; the folder is removed together with the
    // editor.
    QTemporaryDir dir;
};

// A row of the table. The change must make exactly one step, because a single Undo has to lead
// back to the drawing taken before it.
struct Change {
    const char* name;  // the step's name in the Edit menu
    // May be null. It runs before the first snapshot, so whatever it draws or selects belongs to
    // the state that undo returns to.
    std::function<void(HistoryEditor&)> prepare;
    std::function<void(HistoryEditor&)> change;
};

using C = EditorState::SelectionCommand;

// A row starts from a new editor holding base(), so rows do not depend on one another and can be
// added in any order.
const Change kChanges[] = {
    {"Line", nullptr, [](HistoryEditor& e) { e.drag(ToolCode::Line, {20, 120}, {90, 140}); }},
    {"Pen", nullptr,
     [](HistoryEditor& e) {
         // The stroke bends at (130, 120), and all its mouse moves together must come out as one
         // step.
         e.state.SelectTool(ToolCode::Pen);
         e.state.MousePress(MouseButton::Left, L, 110, 110);
         e.state.MouseMove(L, 130, 120);
         e.state.MouseMove(L, 150, 100);
         e.state.MouseRelease(MouseButton::Left, 0, 150, 100);
     }},
    {"Circle", nullptr, [](HistoryEditor& e) { e.box(ToolCode::Circle, {150, 110}, {170, 120}); }},
    {"Fill", nullptr,
     [](HistoryEditor& e) {
         // (5, 140) is clear of the two rectangles and the line, so the fill starts on the
         // background.
         e.state.SelectTool(ToolCode::Fill);
         e.click(5, 140);
     }},
    {"Erase", nullptr,
     [](HistoryEditor& e) {
         // The drag from (20, 20) to (40, 40) stays inside the first rectangle, so there is
         // something to erase.
         e.state.Options().EraseSize = 8;
         e.drag(ToolCode::Erase, {20, 20}, {40, 40});
     }},
    {"Delete", [](HistoryEditor& e) { e.select(80, 80); },
     [](HistoryEditor& e) {
         e.state.ApplyToSelected(C::Delete);
     }},
    {"Remove Top Object", nullptr, [](HistoryEditor& e) { e.state.RemoveTopObject(); }},
    {"Undelete Last Object", [](HistoryEditor& e) { e.state.RemoveTopObject(); },
     [](HistoryEditor& e) { e.state.UndeleteLastObject(); }},
    {"Move / Resize", nullptr,
     [](HistoryEditor& e) {
         e.state.SelectTool(ToolCode::MoveResize);
         e.state.MousePress(MouseButton::Left, L, 80, 80);
         e.state.MouseMove(L, 110, 90);
         e.state.MouseRelease(MouseButton::Left, 0, 110, 90);
         // Releasing the button leaves the move open; EndMove puts the object in its new place.
         e.state.EndMove();
     }},
    {"Move / Resize",
     [](HistoryEditor& e) {
         e.workImage();
         e.state.SelectTool(ToolCode::Insert);
         e.state.MousePress(MouseButton::Left, L, 150, 120);
         // The right press ends the insertion, so placing the picture is a finished step before
         // the resize begins.
         e.state.MousePress(MouseButton::Right, ShiftRight, 150, 120);
     },
     [](HistoryEditor& e) {
         // The insert's bottom right corner dragged out: a resize.
         const QRect r = e.list.Item(e.list.Count() - 1)->Bounds();
         e.state.SelectTool(ToolCode::MoveResize);
         // QRect's right() and bottom() are the last column and row inside the rectangle, so the
         // press lands on the corner itself and not beside it.
         e.state.MousePress(MouseButton::Left, L, r.right(), r.bottom());
         e.state.MouseMove(L, r.right() + 20, r.bottom() + 10);
         e.state.MouseRelease(MouseButton::Left, 0, r.right() + 20, r.bottom() + 10);
         e.state.EndMove();
     }},
    {"Reshape", nullptr,
     [](HistoryEditor& e) {
         // The line's end point dragged by its handle.
         e.state.SelectTool(ToolCode::MoveResize);
         // The click on the line's middle, (120 + 180) / 2 and (20 + 80) / 2, takes the line; the
         // press that follows can then catch the handle at its end.
         e.click(150, 50);
         e.state.MousePress(MouseButton::Left, L, 180, 80);
         e.state.MouseMove(L, 190, 120);
         e.state.MouseRelease(MouseButton::Left, 0, 190, 120);
         e.state.EndMove();
     }},
    {"Push to Bottom", [](HistoryEditor& e) { e.select(80, 80); },
     [](HistoryEditor& e) {
         // The second rectangle goes from index 1 to 0. Restacking an object that already lies at
         // the bottom would change nothing and fail the check for a real change.
         e.state.ApplyToSelected(C::PushToBottom);
     }},
    {"Bring to Top", [](HistoryEditor& e) { e.select(30, 30); },
     [](HistoryEditor& e) {
         // The first rectangle goes from index 0 to 2, above the line.
         e.state.ApplyToSelected(C::BringToTop);
     }},
    {"Lock", [](HistoryEditor& e) { e.select(30, 30); },
     [](HistoryEditor& e) {
         e.state.ApplyToSelected(C::Lock);
     }},
    {"Invisible", [](HistoryEditor& e) { e.select(30, 30); },
     [](HistoryEditor& e) {
         e.state.ApplyToSelected(C::Invisible);
     }},
    {"Change Group", nullptr,
     [](HistoryEditor& e) {
         // ChangeDrawing runs the function and records the outcome under the given name. The new
         // group name and the object's group number are set in one call, so one undo takes back
         // both.
         e.state.ChangeDrawing(QStringLiteral("Change Group"), [&] {
             e.list.AddGroupNames({QStringLiteral("Trees")});
             e.list.Item(0)->GroupNo = 2;
         });
     }},
    {"Combine", nullptr,
     [](HistoryEditor& e) {
         e.state.ChangeDrawing(QStringLiteral("Combine"), [&] { e.list.CombineWithNext(0); });
     }},
    {"Paste", [](HistoryEditor& e) { e.workImage(); },
     [](HistoryEditor& e) {
         e.state.MouseMove(0, 150, 130);
         e.state.Paste();
         // Closes the paste before the drawing is taken again, so that a finished step is
         // compared.
         e.state.FinishCurrent(true, false);
     }},
    {"Cut", nullptr,
     [](HistoryEditor& e) {
         // The clip covers a corner of both rectangles, x and y 30 to 50 of the first and 60 to 70
         // of the second.
         e.drag(ToolCode::Clip, {30, 30}, {70, 70});
         e.state.CutClip();
     }},
    {"Point Fix",
     [](HistoryEditor& e) {
         // The stroke has its peak at (80, 110) and its ends at y 140. The clip from (60, 105) to
         // (100, 120) holds the peak but neither end, so there is a point to remove and a stroke
         // to keep.
         e.state.SelectTool(ToolCode::Pen);
         e.state.MousePress(MouseButton::Left, L, 20, 140);
         e.state.MouseMove(L, 80, 110);
         e.state.MouseMove(L, 140, 140);
         e.state.MouseRelease(MouseButton::Left, 0, 140, 140);
     },
     [](HistoryEditor& e) {
         e.drag(ToolCode::Clip, {60, 105}, {100, 120});
         e.state.PointFixClip();
     }},
    {"Import Bitmap", nullptr,
     [](HistoryEditor& e) {
         QImage picture(40, 30, QImage::Format_RGB32);
         picture.fill(Qt::darkGreen);
         const QString file = QDir(e.dir.path()).filePath("import.png");
         // A failed ASSERT inside a lambda leaves the lambda and not the test, so the checks after
         // the change still run for this row.
         ASSERT_TRUE(picture.save(file));
         ASSERT_TRUE(e.state.ImportBitmapImage(file, 3).Ok);
     }},
    {"Clear", [](HistoryEditor& e) { e.ui.answer(MsgResult::Yes); },
     [](HistoryEditor& e) { e.state.Clear(e.ui, QString()); }},
    {"Insert Object",
     [](HistoryEditor& e) {
         e.select(30, 30);
         ASSERT_TRUE(e.state.SaveSelectedObject(QDir(e.dir.path()).filePath("box.ido")).Ok);
         // Changing the tool ends the selection that the save needed, so the first snapshot is
         // taken with nothing selected.
         e.state.SelectTool(ToolCode::Pen);
     },
     [](HistoryEditor& e) {
         e.state.MouseMove(0, 150, 120);
         ASSERT_TRUE(e.state.InsertObjectFile(QDir(e.dir.path()).filePath("box.ido"), 0, "Block").Ok);
         e.state.FinishCurrent(true, false);
     }},
    {"Grid", nullptr, [](HistoryEditor& e) { e.state.PlaceGrid(QStringLiteral("1"), true); }},
    {"Modify Object", nullptr,
     [](HistoryEditor& e) {
         // The name has to be found in the list's bytes, since nothing else about the object is
         // changed.
         e.state.ChangeDrawing(QStringLiteral("Modify Object"), [&] { e.list.Item(1)->ItemName = "Oak"; }, false);
     }},
    {"Scale", nullptr,
     [](HistoryEditor& e) {
         // The change is made to the scale and not to an object, which is why Drawing carries a
         // scale record.
         e.state.ChangeDrawing(QStringLiteral("Scale"), [&] { e.scale.ParseScaleText(QStringLiteral("1 : 250")); });
     }},
    {"Paper Layout", nullptr,
     [](HistoryEditor& e) { e.state.ChangeDrawing(QStringLiteral("Paper Layout"), [&] { e.plan.setSize(260, 180); }); }},
};

} // namespace

// Takes the drawing before and after a change, then undoes, redoes and undoes again. The last undo
// shows that a redone step can be taken back like a new one.
TEST(EditHistory, EveryKindOfChangeUndoesAndRedoesToTheSameBytesAndPixels)
{
    // Two rows are named Move / Resize: the first moves a rectangle, the second resizes a picture.
    // The trace shows the same name for both.
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.name);
        HistoryEditor ed;
        ed.base();
        if (c.prepare)
            c.prepare(ed);
        const HistoryEditor::Drawing before = ed.take();
        c.change(ed);
        const HistoryEditor::Drawing after = ed.take();
        // Guards against a row that does nothing: Undo would then take back a step of the
        // preparation. Pixels are left out here, as a lock or a name need not show on the plan.
        ASSERT_FALSE(after.list == before.list && after.images == before.images && after.scale == before.scale
                     && after.size == before.size)
            << "the change changed the drawing";
        if (!ed.state.Focus()) {  // a selection's dotted rectangle is not the list's
            EXPECT_TRUE(samePixels(ed.plan, after.plan));
        }
        EXPECT_EQ(ed.state.UndoName(), QString::fromLatin1(c.name));
        EXPECT_TRUE(ed.state.DrawingChanged());

        ASSERT_TRUE(ed.state.Undo().Ok);
        ed.expectDrawing(before, "undone");
        EXPECT_EQ(ed.state.RedoName(), QString::fromLatin1(c.name));
        ASSERT_TRUE(ed.state.Redo().Ok);
        ed.expectDrawing(after, "redone");
        ASSERT_TRUE(ed.state.Undo().Ok);
        ed.expectDrawing(before, "undone again");
    }
}

TEST(EditHistory, UndoingEveryStepEmptiesTheDrawingAndRedoingBuildsItAgain)
{
    HistoryEditor ed;
    const HistoryEditor::Drawing empty = ed.take();
    ed.base();
    ed.state.SelectTool(ToolCode::Fill);
    ed.click(5, 140);
    ed.select(80, 80);
    ed.state.ApplyToSelected(C::PushToBottom);
    const HistoryEditor::Drawing full = ed.take();
    // Three steps from base(), one for the fill and one for the restack; selecting the rectangle
    // adds none.
    EXPECT_EQ(ed.state.History().UndoSteps(), 5);
    // The ASSERT leaves the test when an undo fails, so the loop cannot run on without getting
    // nearer to its end.
    while (ed.state.CanUndo())
        ASSERT_TRUE(ed.state.Undo().Ok);
    ed.expectDrawing(empty, "all undone");
    while (ed.state.CanRedo())
        ASSERT_TRUE(ed.state.Redo().Ok);
    ed.expectDrawing(full, "all redone");
}

TEST(EditHistory, UndoRightAfterDrawingTakesTheObjectInProgressBack)
{
    HistoryEditor ed;
    ed.base();
    const HistoryEditor::Drawing before = ed.take();
    // A polyline whose second line is still a rubber band.
    ed.state.SelectTool(ToolCode::Polyline);
    // The first click sets the start and the second ends the first line, from which the next one
    // is stretched to the mouse.
    ed.click(20, 120);
    ed.click(60, 130);
    ed.state.MouseMove(0, 90, 110);
    ASSERT_TRUE(ed.state.InProgress);
    EXPECT_TRUE(ed.state.CanUndo());
    ASSERT_TRUE(ed.state.Undo().Ok);
    EXPECT_FALSE(ed.state.InProgress);
    ed.expectDrawing(before, "undone");
    // The name shows that the unfinished polyline became a step of its own before it was taken
    // back, so it can be redone.
    EXPECT_EQ(ed.state.RedoName(), QStringLiteral("Polyline"));
    // Both lines of the polyline come back in one step.
    ed.state.Redo();
    // The three objects of base() and two lines, as the polyline's lines are separate objects in
    // the list.
    EXPECT_EQ(ed.list.Count(), 5);
}

TEST(EditHistory, AStepUndoneAndANewChangeLeavesNothingToRedo)
{
    HistoryEditor ed;
    ed.base();
    ed.state.Undo();
    ASSERT_TRUE(ed.state.CanRedo());
    ed.drag(ToolCode::Line, {20, 120}, {90, 140});
    EXPECT_FALSE(ed.state.CanRedo());
    // Three objects, one undone, one drawn: 3 - 1 + 1. The undone line is gone for good, and the
    // next undo takes the new one.
    EXPECT_EQ(ed.list.Count(), 3);
    ed.state.Undo();
    EXPECT_EQ(ed.list.Count(), 2);
}

TEST(EditHistory, UndeleteAfterAnUndoDoesNotBringTheObjectTwice)
{
    HistoryEditor ed;
    ed.base();
    ed.state.RemoveTopObject();
    // The undo has already put the line back, so the removed object must no longer be waiting for
    // an undelete; otherwise the list would hold four.
    ed.state.Undo();
    ASSERT_EQ(ed.list.Count(), 3);
    ed.state.UndeleteLastObject();
    EXPECT_EQ(ed.list.Count(), 3);
    // Without an undo between, the undelete brings it back as before.
    ed.state.RemoveTopObject();
    ed.state.UndeleteLastObject();
    EXPECT_EQ(ed.list.Count(), 3);
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
}

TEST(EditHistory, MovesOfTheMouseAndLookingAtObjectsMakeNoStep)
{
    HistoryEditor ed;
    ed.base();
    const int steps = ed.state.History().UndoSteps();
    ed.state.SelectTool(ToolCode::Pen);
    for (int i = 0; i < 20; ++i)
        ed.state.MouseMove(0, 10 + i, 100);
    ed.select(30, 30);
    ed.state.SelectTool(ToolCode::Pen);
    ed.state.Refresh(true);
    // An object taken along and put down where it was, and one taken by
    // a handle and let go without a drag: the drawing is as it was.
    const QByteArray before = ed.list.WriteStream()->bytes();
    // Press and release at one point still open a move, so EndMove has to notice that the drawing
    // is unchanged.
    ed.state.SelectTool(ToolCode::MoveResize);
    ed.state.MousePress(MouseButton::Left, L, 80, 80);
    ed.state.MouseRelease(MouseButton::Left, 0, 80, 80);
    ed.state.EndMove();
    ed.click(150, 50);
    ed.state.MousePress(MouseButton::Left, L, 180, 80);
    ed.state.MouseRelease(MouseButton::Left, 0, 180, 80);
    ed.state.EndMove();
    EXPECT_EQ(ed.list.WriteStream()->bytes(), before);
    EXPECT_EQ(ed.state.History().UndoSteps(), steps);
    // The newest step is still the line that base() drew last.
    EXPECT_EQ(ed.state.UndoName(), QStringLiteral("Line"));
}

TEST(EditHistory, TheChangedFlagFollowsTheSavedState)
{
    HistoryEditor ed;
    EXPECT_FALSE(ed.state.DrawingChanged());
    ed.drag(ToolCode::Line, {10, 10}, {50, 50});
    EXPECT_TRUE(ed.state.DrawingChanged());
    // The saved state now lies after one step. The lines below walk away from it in both
    // directions, and the flag must clear whenever they come back to it.
    ed.state.MarkSaved();
    EXPECT_FALSE(ed.state.DrawingChanged());
    ed.drag(ToolCode::Line, {60, 10}, {90, 50});
    EXPECT_TRUE(ed.state.DrawingChanged());
    ed.state.Undo();  // back to the saved drawing
    EXPECT_FALSE(ed.state.DrawingChanged());
    ed.state.Undo();  // before it
    EXPECT_TRUE(ed.state.DrawingChanged());
    ed.state.Redo();
    EXPECT_FALSE(ed.state.DrawingChanged());
    ed.state.Redo();  // past it
    EXPECT_TRUE(ed.state.DrawingChanged());

    // A change made where steps were undone past the saved state: the saved
    // drawing cannot be reached again.
    ed.state.Undo();
    ed.state.Undo();
    // Two undos led to the empty drawing, before the saved one. Drawing here drops the steps that
    // could be redone, and the saved state with them.
    ed.drag(ToolCode::Line, {10, 100}, {50, 140});
    EXPECT_TRUE(ed.state.DrawingChanged());
    ed.state.Undo();
    EXPECT_TRUE(ed.state.DrawingChanged());
    // One step from the start again, as when the drawing was saved, but with another line.
    // Counting steps alone would wrongly call this drawing unchanged.
    ed.state.Redo();
    EXPECT_TRUE(ed.state.DrawingChanged());

    // A change that changes nothing leaves the flag alone.
    ed.state.MarkSaved();
    ed.state.ChangeDrawing(QStringLiteral("Scale"), [] {});
    EXPECT_FALSE(ed.state.DrawingChanged());

    // A drawing loaded: no steps, not changed.
    ed.drag(ToolCode::Line, {100, 100}, {150, 140});
    // The present drawing becomes the new starting point: the line just drawn stays, but its step
    // is gone.
    ed.state.ResetHistory();
    EXPECT_FALSE(ed.state.DrawingChanged());
    EXPECT_FALSE(ed.state.CanUndo());
    EXPECT_FALSE(ed.state.CanRedo());
}

TEST(EditHistory, KeepsToItsBytesAndDropsTheOldestSteps)
{
    HistoryEditor ed;
    // 200 lines are some 120 000 bytes; each step adds one line's record and
    // the table of records.
    constexpr qint64 limit = 256 * 1024;
    ed.state.SetHistoryLimit(limit);
    for (int i = 0; i < 200; ++i)
        ed.drag(ToolCode::Line, {10, i % 140}, {190, (i * 7) % 140});
    const EditHistory& history = ed.state.History();
    EXPECT_LE(history.Bytes(), limit);
    ASSERT_GT(history.UndoSteps(), 0);
    ASSERT_LT(history.UndoSteps(), 200);
    // Copied to a number first, because the count in the history falls as the steps are undone.
    const int steps = history.UndoSteps();
    while (ed.state.CanUndo())
        ed.state.Undo();
    // The oldest lines are kept: their steps went.
    EXPECT_EQ(ed.list.Count(), 200 - steps);
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
    // The saved state went with them.
    EXPECT_TRUE(ed.state.DrawingChanged());
}

TEST(EditHistory, AStepKeepsOnlyTheRecordsItChanged)
{
    // A thousand records, then a hundred steps each changing one.
    DrawingSnapshot s;
    // The history is used here without an editor, on made-up bytes, as it compares and keeps
    // records without reading them.
    s.Groups = QByteArray(107, 'g');
    for (int i = 0; i < 1000; ++i)
        s.Items.push_back(QByteArray(200, char(i)));
    EditHistory history;
    history.Reset(s);
    const qint64 first = history.Bytes();
    for (int step = 0; step < 100; ++step) {
        // A QByteArray shares its bytes when copied. The loop below gives the records buffers of
        // their own, so the history has to see by content, not by address, that 999 of them are
        // unchanged.
        DrawingSnapshot next = history.Current();
        // Copies of the bytes, as a new snapshot of the list writes them.
        for (QByteArray& item : next.Items)
            item = QByteArray(item.constData(), item.size());
        // The index runs from 0 to 99 * 7 = 693, within the thousand records, and hits a different
        // one at each step.
        next.Items[size_t(step * 7)] = QByteArray(220, 'x');
        ASSERT_TRUE(history.Record(QStringLiteral("Move"), next));
    }
    EXPECT_EQ(history.UndoSteps(), 100);
    // Each step: its changed record and the table of records, not 200 000 bytes.
    EXPECT_LT(history.Bytes(), first + 100 * (220 + 1000 * qint64(sizeof(QByteArray)) + 512));
    // The same bytes again make no step.
    EXPECT_FALSE(history.Record(QStringLiteral("Nothing"), history.Current()));
    const DrawingSnapshot* back = history.Undo();
    ASSERT_NE(back, nullptr);
    // The last step changed record 693, so one undo must show its first content again. The cast to
    // char wraps in the same way here as where the records were made.
    EXPECT_EQ(back->Items[99 * 7], QByteArray(200, char(99 * 7)));
}

TEST(EditHistory, ListsHandedOverStartTheHistoryAgainWithoutReadingTheOldOnes)
{
    Bitmap plan(200, 150, pixfmt::Bits24);
    O_Scale scale(96);
    // Held by pointer so that both lists can be destroyed while the editor that refers to them
    // lives on.
    auto list = std::make_unique<OL_DrawItemList>();
    auto images = std::make_unique<O_ImageList>();
    EditorState ed(plan, *list, scale);
    ed.SetImageList(images.get());
    ed.SelectTool(ToolCode::Line);
    ed.MousePress(MouseButton::Left, L, 10, 10);
    ed.MouseMove(L, 80, 60);
    ed.MouseRelease(MouseButton::Left, 0, 80, 60);
    ASSERT_TRUE(ed.CanUndo());

    // The editor's own lists go before the project's are handed in, the
    // objects first, as the window adopts them.
    OL_DrawItemList project;
    O_ImageList projectImages;
    list.reset();
    images.reset();
    // The old list is already gone here, so SetObjectList must not take a last snapshot of it. The
    // old image list is gone too and is replaced only by the next call.
    ed.SetObjectList(project);
    ed.SetImageList(&projectImages);
    EXPECT_FALSE(ed.CanUndo());
    EXPECT_FALSE(ed.DrawingChanged());
    ed.MousePress(MouseButton::Left, L, 20, 20);
    ed.MouseMove(L, 90, 70);
    ed.MouseRelease(MouseButton::Left, 0, 90, 70);
    ASSERT_EQ(project.Count(), 1);
    ASSERT_TRUE(ed.Undo().Ok);
    // The undo stops at the project's own empty list, which became the starting point when it was
    // handed over.
    EXPECT_EQ(project.Count(), 0);
    EXPECT_FALSE(ed.CanUndo());
}
