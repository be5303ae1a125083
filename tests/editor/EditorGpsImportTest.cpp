// The editor plots a GPS point file: its object in progress ended first,
// the outlines made with "Lock New Objects", "Combine New Objects" and the
// current group, the object list told to show the last entry; a file that
// cannot be used adds nothing.
#include "EditorTestSupport.h"

#include "drawing/items/GpsData.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace editortest;
using itemtest::samePixels;

namespace {

// Keeps the argument of each call in order, so an empty list proves that the object list was never
// told of a change.
struct ListNotes : EditorListener {
    void objectListChanged(bool selectLast) override { notes << selectLast; }
    QList<bool> notes;
};

struct GpsEditor : Editor {
    // The scale and the listener are in place before any import, so the notes also hold what
    // happens before it, such as the adding of a rectangle.
    GpsEditor()
    {
        scale.setRatio(1, 10000);
        state.SetListener(&listener);
    }
    QString file(const QByteArray& bytes)
    {
        // The counter is raised first, giving points1.txt, points2.txt and so on, so two imports
        // never share a file. The file is closed when the function returns, before the import
        // opens it.
        const QString path = dir.filePath(QStringLiteral("points%1.txt").arg(++files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    EditorResult import(const QByteArray& bytes, int* asked = nullptr)
    {
        // Each question is answered with yes. The count is kept only when the caller passes a
        // pointer.
        return state.ImportGpsFile(file(bytes), GpsImportSettings{}, [asked](int) {
            if (asked)
                ++*asked;
            return true;
        });
    }
    QTemporaryDir dir;
    int files = 0;
    ListNotes listener;
};

const QByteArray kTwoItems = "header,a,1\r\ndata,0,0\r\ndata,0.001,0\r\ndata,0.001,0.001\r\n"
                             "header,b,2\r\ndata,0.002,0\r\ndata,0.003,0.001\r\n";

TEST(EditorGpsImport, EndsTheObjectInProgressAndTakesLockGroupAndCombine)
{
    // The count includes the rectangle: with two separate outlines it is 3, with the outlines
    // combined into one object it is 2.
    const struct {
        bool lock;
        bool combine;
        int objects;
    } cases[] = {{false, false, 3}, {true, false, 3}, {false, true, 2}, {true, true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "lock " << c.lock << " combine " << c.combine);
        GpsEditor ed;
        ed.state.Options().LockNewObjects = c.lock;
        ed.state.Options().CombineNewObjects = c.combine;
        // The index counts from 0 and an object's group number from 1, so 0 here becomes GroupNo 1
        // below.
        ed.state.Options().GroupIndex = 0;
        // A rectangle being drawn is ended and added first; the import's first
        // outline is not combined with it.
        ed.state.SelectTool(ToolCode::Rectangle);
        ed.state.MousePress(MouseButton::Left, ShiftLeft, 150, 100);
        ed.state.MouseMove(ShiftLeft, 180, 130);
        ed.state.MouseRelease(MouseButton::Left, 0, 180, 130);
        int asked = 0;
        const EditorResult r = ed.import(kTwoItems, &asked);
        ASSERT_TRUE(r.Ok) << r.Error.toStdString();
        EXPECT_EQ(asked, 2);
        EXPECT_FALSE(ed.state.InProgress);
        ASSERT_EQ(ed.list.Count(), c.objects);
        EXPECT_FALSE(ed.list.Item(0)->IsCombine());
        EXPECT_EQ(ed.list.Item(1)->IsCombine(), c.combine);
        // Entry 0 is the rectangle, so the imported outlines begin at 1.
        for (int i = 1; i < ed.list.Count(); ++i) {
            EXPECT_EQ(ed.list.Item(i)->Locked, c.lock ? 1 : 0);
            EXPECT_EQ(ed.list.Item(i)->GroupNo, 1);
        }
        // Earlier notes may come from the rectangle; the last one must ask for the last entry to
        // be selected.
        EXPECT_EQ(ed.listener.notes.back(), true);
        // The import paints its outlines straight on the plan, which has to match a full rendering
        // of the list.
        EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
        EXPECT_FALSE(r.Dirty.isEmpty());
    }
}

TEST(EditorGpsImport, OutlinesTakeTheCurrentGroupAndTheCanvasPen)
{
    GpsEditor ed;
    ed.state.Options().GroupIndex = 2;
    ed.state.Options().CurrentColour = 0x00FF00;
    ed.state.Options().LineWidth = 3;
    ASSERT_TRUE(ed.import(kTwoItems).Ok);
    ASSERT_EQ(ed.list.Count(), 2);
    // A cast to a reference throws if the type is wrong, so the checks below cannot read another
    // kind of object.
    const auto& o = dynamic_cast<const OL_GPSData&>(*ed.list.Item(0));
    EXPECT_EQ(o.GroupNo, 3);
    EXPECT_EQ(o.StrokePen.colour, Colour(0x00FF00));
    EXPECT_EQ(o.StrokePen.width, 3);
}

TEST(EditorGpsImport, AFileThatCannotBeUsedAddsNothingAndAsksNothing)
{
    const struct {
        const char* name;
        QByteArray bytes;
        const char* starts;
    } cases[] = {
        {"bad number at the end", kTwoItems + "data,1,x\r\n", "GPS File Error\nLine 8: "},
        {"line too long", kTwoItems + "data,1,2" + QByteArray(30, ',') + "\r\n", "GPS File Error\nLine 8: "},
        {"no points", "header,a,b\r\n", "GPS File Error\nLine 2 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GpsEditor ed;
        const Bitmap before = ed.plan;
        int asked = 0;
        const EditorResult r = ed.import(c.bytes, &asked);
        EXPECT_FALSE(r.Ok);
        EXPECT_TRUE(r.Error.startsWith(QString::fromLatin1(c.starts))) << r.Error.toStdString();
        // No question may be asked even though two good outlines come first, so the whole file has
        // to be read and checked before anything is offered or added.
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(ed.list.Count(), 0);
        EXPECT_TRUE(ed.listener.notes.isEmpty());
        EXPECT_TRUE(samePixels(ed.plan, before));
    }
    GpsEditor ed;
    // A file that does not exist is reported through the result, under the same heading as faulty
    // content.
    const EditorResult missing = ed.state.ImportGpsFile(ed.dir.filePath("none.txt"), GpsImportSettings{},
                                                        [](int) { return true; });
    EXPECT_TRUE(missing.Error.startsWith("GPS File Error\n")) << missing.Error.toStdString();
}

} // namespace
