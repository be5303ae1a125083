#pragma once
// The drawing editor's model: the tool state machine that turns mouse input
// on the plan into drawing objects, the end of the object in progress, and
// the object commands that need no dialog. It works on the plan bitmap, the
// object list and the scale, reads the option values from ToolOptions, and
// reports each step's changed plan rectangle; the window turns its own
// events into these calls and repaints only what a step reports.
//
// One class, two sources: EditorState.cpp (presses, moves, releases and the
// end of an object) and EditorCommands.cpp (the object commands).

#include "drawing/model/DrawItem.h"
#include "editor/ToolOptions.h"
#include "editor/ToolTable.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class Bitmap;
class DrawItemFactory;
class O_ImageList;
class O_Scale;
class OL_DrawItemList;
class SquareCursor;
class Ui;

enum class MouseButton : uint8_t { Left, Right, Middle };

// The shift state of a mouse event, compared as a whole set.
enum ShiftKey : uint8_t {
    ShiftShift = 1, ShiftAlt = 2, ShiftCtrl = 4, ShiftLeft = 8, ShiftRight = 16, ShiftMiddle = 32,
    ShiftDouble = 64
};
using ShiftState = uint8_t;

// What a step or command did: the plan rectangle it changed (empty when
// none), whether the user said No to its question, and whether it failed
// (the model's error text; the plan was then repainted whole from the list).
struct EditorResult {
    QRect Dirty;
    bool Ok = true;
    bool Declined = false;
    QString Error;
};

// Small notifications to whoever shows the editor.
class EditorListener {
public:
    virtual ~EditorListener() = default;
    virtual void toolInfoChanged(const QString& text) { (void)text; }
    // The object list changed; selectLast when the last entry is to be selected.
    virtual void objectListChanged(bool selectLast) { (void)selectLast; }
};

class EditorState : private InfoSink {
public:
    // The editor works on these for its whole life; factory makes the tools'
    // objects (the standard type table when none is given).
    EditorState(Bitmap& plan, OL_DrawItemList& list, O_Scale& scale, const DrawItemFactory* factory = nullptr);
    ~EditorState() override;
    EditorState(const EditorState&) = delete;
    EditorState& operator=(const EditorState&) = delete;

    void SetListener(EditorListener* listener) { listener_ = listener; }
    // The image list the pattern fills look their image up in.
    void SetImageList(O_ImageList* images) { images_ = images; }
    // The window's square cursor that the brush-like tools (spray, blend,
    // erasers) show around the pointer while drawing; none: no cursor.
    void SetSquareCursor(SquareCursor* cursor) { cursor_ = cursor; }
    ToolOptions& Options() { return options_; }
    const ToolOptions& Options() const { return options_; }

    // The "Combine New Objects" toggle: pressing it down makes the next
    // object start a new combination.
    void SetCombineNewObjects(bool down);

    // The three plan events, in plan bitmap pixels.
    EditorResult MousePress(MouseButton button, ShiftState shift, int x, int y);
    EditorResult MouseMove(ShiftState shift, int x, int y);
    EditorResult MouseRelease(MouseButton button, ShiftState shift, int x, int y);

    // Ends whatever is in progress; lockAndGroup applies "Lock New Objects"
    // and the current group, lock locks the object in any case.
    EditorResult FinishCurrent(bool lockAndGroup, bool lock);
    // Finishes, empties the information box and makes the tool current.
    EditorResult SelectTool(ToolCode code);
    // The plan canvas takes the current colour and line width.
    void ApplyPen();
    // After the colour or the line width changed: the pen, and the object
    // being drawn shows the new pen at once.
    EditorResult RecolourCurrent();

    // Commands.
    // Asks "Erase Image?"; on Yes the plan, the objects, the groups and the
    // images go; the groups are "Default Group" and those of "Groups.cfg" in
    // drawConfigDir (none when it is empty). Declined when No was answered.
    EditorResult Clear(Ui& ui, const QString& drawConfigDir);
    EditorResult RemoveTopObject();
    EditorResult UndeleteLastObject();
    EditorResult Refresh(bool redraw);

    // The state.
    ToolCode CurrentTool = ToolCode::Pen;
    ToolCode ReturnTool = ToolCode::None;
    bool InProgress = false;
    bool LeftDown = false;
    bool RightDown = false;
    int32_t SelectedIndex = -1;
    int32_t LastMouseX = 0;
    int32_t LastMouseY = 0;
    bool FirstCombinePending = true;

    // The object being made (not yet in the list), or none.
    const OL_DrawItem* CurrentObject() const { return current_.get(); }

private:
    // Where an arc is between its presses.
    enum class ArcPhase { AwaitFirstPoint, FirstPlaced, Dragging };

    void setInfoText(const QString& text) override;

    // Runs a step, collecting the rectangles it changes; a failure inside is
    // caught here, drops the object in progress and repaints the plan whole.
    EditorResult guarded(const std::function<void()>& step);
    // Marks the object's bounds (before and after a change) as changed.
    void touch(const OL_DrawItem* item);
    void touchAll();

    // Creates the tool's object at (x, y) and shows its first step.
    bool start(const ToolEntry& tool, int x, int y);
    void press(const ToolEntry& tool, MouseButton button, ShiftState shift, int x, int y);
    void move(const ToolEntry& tool, ShiftState shift, int x, int y);
    void release(const ToolEntry& tool, MouseButton button, int x, int y);
    void dragTo(QPoint p);
    void finish(bool lockAndGroup, bool lock);
    bool endObject(const ToolEntry& tool, bool& forcedLock);
    void combineStep();
    // The next line of a polyline or polygon, from the end of the last.
    void nextChainLine(const ToolEntry& tool);
    void closeChain();

    Bitmap& plan_;
    OL_DrawItemList& list_;
    O_Scale& scale_;
    const DrawItemFactory& factory_;
    O_ImageList* images_ = nullptr;
    EditorListener* listener_ = nullptr;
    SquareCursor* cursor_ = nullptr;
    ToolOptions options_;

    std::unique_ptr<OL_DrawItem> current_;
    QPoint dragPoint_;        // the point last given to the object's drag
    QPoint chainStart_;       // first vertex of a polygon
    ArcPhase arcPhase_ = ArcPhase::AwaitFirstPoint;
    QRect dirty_;
};
