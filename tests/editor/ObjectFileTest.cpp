// Object files: a selected object saved and inserted into another drawing,
// its placement near the edges, and files that cannot be objects.
#include "EditorTestSupport.h"

#include "drawing/items/Text.h"
#include "drawing/model/Combine.h"
#include "drawing/model/ObjectFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <limits>

using namespace editortest;
using itemtest::samePixels;

namespace {

// Drives separate editors against files on disk: a source draws, selects and saves an object, and
// a target with its own list and plan inserts it, so only the saved bytes pass between them. The
// fixture adds mouse-driven drawing and selecting to the shared editor, plus a temporary directory
// that is deleted with it, so a source must still exist when the target reads its path. Selecting
// comes before saving, because the save works on the current selection. Label shifting is checked
// directly on objects built in memory, without files.
struct FileEditor : Editor {
    void drawRect(int l, int t, int r, int b)
    {
        state.SelectTool(ToolCode::Rectangle);
        state.MousePress(MouseButton::Left, ShiftLeft, l, t);
        state.MouseMove(ShiftLeft, r, b);
        // The right press ends the rectangle, so it is in the list when a test goes on to read
        // Item(0).
        state.MousePress(MouseButton::Right, ShiftRight, r, b);
    }
    void select(int x, int y)
    {
        state.SelectTool(ToolCode::SelectObject);
        state.MousePress(MouseButton::Left, ShiftLeft, x, y);
    }
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        // The QFile is destroyed on return, which flushes and closes it, so the bytes are on disk
        // before the path is used. An empty array still creates a file, which sets the empty case
        // apart from the missing one.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

TEST(ObjectFile, ACombinationSavedAndInsertedIntoAnotherDrawingIsTheSameWithThatGroup)
{
    FileEditor source;
    source.drawRect(10, 10, 40, 30);
    source.drawRect(30, 20, 60, 50);
    // Joins the two overlapping rectangles into one item at index 0, the item the later
    // comparisons read.
    ASSERT_TRUE(source.list.CombineWithNext(0));
    source.select(20, 20);
    ASSERT_TRUE(source.state.HasSelection());
    const QString path = source.dir.filePath(QStringLiteral("beds.ido"));
    const EditorResult saved = source.state.SaveSelectedObject(path);
    ASSERT_TRUE(saved.Ok) << saved.Error.toStdString();
    EXPECT_TRUE(source.state.HasSelection()) << "the object stays selected";
    // The file is exactly the item's own stream record, with no header or trailer around it.
    EXPECT_EQ(readAll(path), source.list.Item(0)->SaveToStream()->bytes());

    FileEditor target;
    // The option counts groups from 0 and GroupNo from 1, so index 2 gives the group number 3
    // expected below.
    target.state.Options().GroupIndex = 2;
    target.state.SelectTool(ToolCode::Line);
    // This last mouse position becomes the top left corner of the inserted object.
    target.state.MouseMove(0, 50, 40);
    const EditorResult inserted = target.state.InsertObjectFile(path, 0, QStringLiteral("IDO"));
    ASSERT_TRUE(inserted.Ok) << inserted.Error.toStdString();
    ASSERT_EQ(target.list.Count(), 1);
    OL_DrawItem* item = target.list.Item(0);
    ASSERT_TRUE(item->IsCombine());
    EXPECT_EQ(item->GroupNo, 3);
    EXPECT_EQ(item->ItemName, QStringLiteral("IDO"));
    EXPECT_EQ(QPoint(item->BoundsLeft, item->BoundsTop), QPoint(50, 40));
    const QRect original = source.list.Item(0)->Bounds();
    EXPECT_EQ(item->Bounds().size(), original.size());
    // Taken along to be moved; a right press ends and the Line returns.
    EXPECT_TRUE(target.state.HasMove());
    target.state.MousePress(MouseButton::Right, ShiftRight, 50, 40);
    EXPECT_EQ(target.state.CurrentTool, ToolCode::Line);
    EXPECT_TRUE(samePixels(target.plan, target.rendered()));
}

TEST(ObjectFile, NearTheRightAndBottomEdgesTheObjectLiesBeforeThePoint)
{
    FileEditor source;
    source.drawRect(10, 10, 70, 50);
    source.select(20, 20);
    const QString path = source.dir.filePath(QStringLiteral("box.ido"));
    ASSERT_TRUE(source.state.SaveSelectedObject(path).Ok);
    const OL_DrawItem& box = *source.list.Item(0);
    const int w = box.BoundsRight - box.BoundsLeft, h = box.BoundsBottom - box.BoundsTop;

    FileEditor target;  // 200 x 150
    target.state.MouseMove(0, 190, 140);
    ASSERT_TRUE(target.state.InsertObjectFile(path, 0, QString()).Ok);
    const OL_DrawItem& placed = *target.list.Item(0);
    // The box is about 60 x 40, so starting at (190, 140) it would leave the 200 x 150 plan. It is
    // put back by its own width and height and ends at the point instead.
    EXPECT_EQ(QPoint(placed.BoundsLeft, placed.BoundsTop), QPoint(190 - w, 140 - h));
    EXPECT_EQ(placed.ItemName, box.ItemName) << "no name given: its own";
}

TEST(ObjectFile, LabelTextsMoveOnByTheOffset)
{
    auto text = [](bool system, int label) {
        auto t = std::make_unique<OL_Alpha>();
        t->IsSystemText = system ? 1 : 0;
        t->SystemLabelIndex = label;
        return t;
    };
    // The outer text holds a label and moves from 0 to 9. The two leaves in the nested combination
    // must keep their values, for the reasons given at the checks.
    auto combined = std::make_unique<OL_Combine>(
        text(true, 0), std::make_unique<OL_Combine>(text(true, -1), text(false, 3)));
    objectfile::ShiftLabels(*combined, 9);
    const std::vector<OL_DrawItem*> leaves = LeavesOf(*combined);
    ASSERT_EQ(leaves.size(), 3u);
    EXPECT_EQ(static_cast<OL_Alpha*>(leaves[0])->SystemLabelIndex, 9);
    EXPECT_EQ(static_cast<OL_Alpha*>(leaves[1])->SystemLabelIndex, -1) << "no label";
    EXPECT_EQ(static_cast<OL_Alpha*>(leaves[2])->SystemLabelIndex, 3) << "not a system text";
}

TEST(ObjectFile, ALabelIndexNearTheLargestNumberIsNotShiftedPastIt)
{
    // A damaged file may hold any index; shifting it must not overflow.
    for (const int32_t index : {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max() - 8}) {
        OL_Alpha text;
        text.IsSystemText = 1;
        text.SystemLabelIndex = index;
        // The largest value minus 8, plus 9, is one too many for 32 bits, so the index stays as it
        // was.
        objectfile::ShiftLabels(text, 9);
        EXPECT_EQ(text.SystemLabelIndex, index);
    }
    OL_Alpha last;
    last.IsSystemText = 1;
    last.SystemLabelIndex = std::numeric_limits<int32_t>::max() - 9;
    objectfile::ShiftLabels(last, 9);
    EXPECT_EQ(last.SystemLabelIndex, std::numeric_limits<int32_t>::max()) << "the largest that fits is still shifted";
}

TEST(ObjectFile, FilesThatAreNoObjectAreRefusedAndAddNothing)
{
    FileEditor source;
    source.drawRect(10, 10, 70, 50);
    const QByteArray record = source.list.Item(0)->SaveToStream()->bytes();
    QByteArray unknown = record;
    const QByteArray name("OL_Nothing");
    // As many bytes are overwritten as are put in, so the fields behind the name keep their places
    // and the name is the sole difference.
    unknown.replace(1, name.size(), name);  // the class name field after its length byte

    FileEditor target;
    std::vector<QString> files = {target.dir.filePath(QStringLiteral("missing.ido")),
                                  target.write(QStringLiteral("empty.ido"), QByteArray()),
                                  target.write(QStringLiteral("unknown.ido"), unknown)};
    // Cut short anywhere.
    for (int n = 1; n < record.size(); n += 7)
        files.push_back(target.write(QStringLiteral("short%1.ido").arg(n), record.left(n)));
    const Bitmap blank = target.plan;
    for (const QString& file : files) {
        const EditorResult r = target.state.InsertObjectFile(file, 0, QStringLiteral("IDO"));
        EXPECT_FALSE(r.Ok) << file.toStdString();
        EXPECT_EQ(r.Error, QStringLiteral("Error in IDO file")) << file.toStdString();
        EXPECT_EQ(target.list.Count(), 0) << file.toStdString();
        // A refused insert must not leave a move pending, or the next file would meet an editor in
        // another state.
        EXPECT_FALSE(target.state.InProgress);
    }
    EXPECT_TRUE(samePixels(target.plan, blank));
}

TEST(ObjectFile, SavingIsRefusedWithoutASelectionAndReportsAnUnwritablePlace)
{
    FileEditor ed;
    ed.drawRect(10, 10, 70, 50);
    const QString path = ed.dir.filePath(QStringLiteral("x.ido"));
    // Saving with nothing selected still returns Ok, so callers can't tell from the result that no
    // file was made.
    EXPECT_TRUE(ed.state.SaveSelectedObject(path).Ok);
    EXPECT_FALSE(QFile::exists(path)) << "nothing selected: nothing written";
    ed.select(20, 20);
    // The parent directories don't exist, and the save reports this as an error.
    const EditorResult r = ed.state.SaveSelectedObject(ed.dir.filePath(QStringLiteral("no/such/dir/x.ido")));
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(r.Error.isEmpty());
}
