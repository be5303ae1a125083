// Reshaping drawn shapes in the editor window with real mouse events: the
// handles shown on the object the Move / Resize tool takes, a handle dragged
// at a zoomed view landing on the plan pixel under the cursor, snapping onto
// another object's end point, and Ctrl+Z / Ctrl+Shift+Z over the reshape.
#include "EditorWindowSupport.h"

#include "drawing/items/Lines.h"
#include "drawing/items/Shapes.h"
#include "editor/ShapePoints.h"
#include "editor/ui/XScroll.h"
#include "platform/Stream.h"

#include <QTest>

#include <functional>
#include <vector>

namespace {

class ReshapeWindowTest : public EditorWindowTest {
public:
    ReshapeWindowTest()
    {
        QApplication::setActiveWindow(editor.get());
        editor->activateWindow();
        QApplication::processEvents();
    }
    // The screen point of a plan point at the view's zoom and scroll.
    QPoint screen(QPoint plan) { return view().transform().ToView(plan); }
    void qpress(QPoint plan, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mousePress(&view(), b, Qt::NoModifier, screen(plan));
    }
    void qrelease(QPoint plan, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseRelease(&view(), b, Qt::NoModifier, screen(plan));
    }
    void qmove(QPoint plan) { QTest::mouseMove(&view(), screen(plan)); }
    void qdrag(QPoint from, QPoint to)
    {
        qpress(from);
        for (int step = 1; step <= 4; ++step)
            qmove(from + (to - from) * step / 4);
        qrelease(to);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods)
    {
        QTest::keyClick(editor.get(), k, mods);
        QApplication::processEvents();
    }
    QByteArray listBytes() { return objects().WriteStream()->bytes(); }
    // The first object as the saved list stream gives it back.
    std::vector<int> savedGeometry()
    {
        OL_DrawItemList read;
        MemoryStream s(listBytes());
        read.ReadStream(s, nullptr);
        return editortest::shapePoints(read.Item(0));
    }
};

struct WindowCase {
    const char* name;
    const char* button;
    bool endsWithRightPress;
    QPoint from, to;      // how it is drawn
    QPoint takeAt;        // off its handles
    QPoint grab, dragTo;  // a handle and where it goes
    std::vector<int> reshaped;
};

const WindowCase kCases[] = {
    {"line", "SpeedButton3", false, {40, 40}, {200, 120}, {120, 80}, {200, 120}, {260, 60}, {40, 40, 260, 60}},
    {"rectangle", "SpeedButton7", true, {60, 60}, {180, 140}, {120, 100}, {60, 140}, {30, 200},
     {30, 60, 180, 200}},
    {"ellipse", "SpeedButton5", true, {60, 60}, {180, 140}, {120, 100}, {180, 60}, {240, 30},
     {60, 30, 240, 140}},
    {"circle", "SpeedButton4", true, {150, 120}, {190, 120}, {140, 130}, {150, 80}, {150, 50},
     {150, 120, 150, 50}},
};

TEST_F(ReshapeWindowTest, AHandleDraggedAtAZoomedViewReshapesAndCtrlZPutsItBack)
{
    for (const WindowCase& c : kCases) {
        SCOPED_TRACE(c.name);
        while (objects().Count() > 0)
            key(Qt::Key_Z, Qt::ControlModifier);
        trigger("M_ZoomActual");
        trigger("M_ZoomIn");
        ASSERT_EQ(editor->Scroller().ZoomStep(), 1);

        tool(c.button);
        if (c.endsWithRightPress) {
            qpress(c.from);
            qmove((c.from + c.to) / 2);
            qmove(c.to);
            qrelease(c.to);
            qpress(c.to, Qt::RightButton);
            qrelease(c.to, Qt::RightButton);
        } else {
            qdrag(c.from, c.to);
        }
        ASSERT_EQ(objects().Count(), 1);
        const QByteArray drawn = listBytes();
        const QImage drawnPlan = editor->PlanBitmap().toImage32();

        tool("SBUT_Move");
        qpress(c.takeAt);
        qrelease(c.takeAt);
        const std::vector<QPoint> handles = view().handles();
        ASSERT_FALSE(handles.empty()) << "the taken object shows its handles";
        EXPECT_NE(std::find(handles.begin(), handles.end(), c.grab), handles.end());
        // Each handle is painted as a white square with a dark edge, the
        // same size at every zoom.
        const QImage shown = view().grab().toImage();
        const QRect square = view().handleRect(c.grab);
        EXPECT_EQ(square.size(), QSize(7, 7));
        EXPECT_EQ(QColor(shown.pixel(square.center())), QColor(Qt::white));
        EXPECT_EQ(QColor(shown.pixel(square.topLeft())), QColor(0x10, 0x30, 0x90));

        qmove(c.grab);
        EXPECT_EQ(view().cursor().shape(), Qt::SizeAllCursor);
        qdrag(c.grab, c.dragTo);
        EXPECT_EQ(savedGeometry(), c.reshaped) << "the saved shape ends on the plan pixel under the cursor";
        EXPECT_EQ(editor->findChild<QAction*>("M_Undo")->text(), QStringLiteral("Undo Reshape"));
        qpress(c.dragTo, Qt::RightButton);
        qrelease(c.dragTo, Qt::RightButton);
        EXPECT_TRUE(view().handles().empty()) << "the move ended";
        const QByteArray reshaped = listBytes();
        const QImage reshapedPlan = editor->PlanBitmap().toImage32();

        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(listBytes(), drawn);
        EXPECT_EQ(editor->PlanBitmap().toImage32(), drawnPlan);
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(listBytes(), reshaped);
        EXPECT_EQ(editor->PlanBitmap().toImage32(), reshapedPlan);
    }
}

TEST_F(ReshapeWindowTest, ADraggedEndPointSnapsOntoAnotherLinesEnd)
{
    tool("SpeedButton3");
    qdrag({40, 200}, {300, 200});
    qdrag({40, 40}, {200, 120});
    ASSERT_EQ(objects().Count(), 2);
    editor->findChild<QToolButton*>("SBUT_Snap")->setChecked(true);
    tool("SBUT_Move");
    qpress({120, 80});
    qrelease({120, 80});
    // Pressed two pixels off the handle and let go three pixels off the
    // other line's end: both snap.
    qdrag({202, 121}, {297, 203});
    const auto* line = dynamic_cast<const OL_Line*>(objects().Item(1));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(QPoint(line->X1, line->Y1), QPoint(40, 40));
    EXPECT_EQ(QPoint(line->X2, line->Y2), QPoint(300, 200));
    // The start dragged a little way, it is not held back where it was:
    // the line being reshaped offers no points of its own.
    qdrag({40, 40}, {42, 43});
    EXPECT_EQ(QPoint(line->X1, line->Y1), QPoint(42, 43));
    trigger("M_MoveEnd");
}

} // namespace
