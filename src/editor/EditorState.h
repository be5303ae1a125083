#pragma once
// The drawing editor's model: the tool state machine that turns mouse input
// on the plan into drawing objects, the end of the object in progress, and
// the object commands that need no dialog. It works on the plan bitmap, the
// object list and the scale, reads the option values from ToolOptions, and
// reports each step's changed plan rectangle; the window turns its own
// events into these calls and repaints only what a step reports.
//
// One class, several sources: EditorState.cpp (presses, moves, releases and
// the end of an object), EditorWindowTools.cpp (the tools that work with a
// window of the editor: text, insert, colour select, zoom), EditorCommands.cpp
// (the commands), EditorSelection.cpp and EditorReshape.cpp (selecting,
// moving, clipping, reshaping by handles), EditorHistory.cpp (undo, redo).

#include "drawing/model/DrawItem.h"
#include "drawing/model/DxfImport.h"
#include "drawing/model/GpsImport.h"
#include "editor/DirtyArea.h"
#include "editor/EditHistory.h"
#include "editor/ToolOptions.h"
#include "editor/ToolTable.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Bitmap;
class DrawItemFactory;
class O_ImageList;
class O_Pick;
class OL_Focus;
class O_Scale;
class OL_Alpha;
class OL_DrawItemList;
class SquareCursor;
class TextLabelHost;
class Ui;
struct ScaleBarQuestion;
class ZoomSession;

enum class MouseButton : uint8_t { Left, Right, Middle };

// The shift state of a mouse event, compared as a whole set.
enum ShiftKey : uint8_t {
    ShiftShift = 1, ShiftAlt = 2, ShiftCtrl = 4, ShiftLeft = 8, ShiftRight = 16, ShiftMiddle = 32,
    ShiftDouble = 64
};
using ShiftState = uint8_t;

// What a step or command did: the plan rectangle it changed (empty when
// none), whether the user said No to its question, and whether it failed
// (the model's error text; a step that failed half-way has the plan
// repainted whole from the list, a command refused up front changed nothing).
struct EditorResult {
    // The box around every plan pixel the step changed.
    QRect Dirty;
    // The same pixels more closely, inside Dirty (a rubber band's old and
    // new outline); empty when Dirty is all there is to say.
    QRegion DirtyParts;
    bool Ok = true;
    bool Declined = false;
    QString Error;

    // What the window repaints.
    QRegion Changed() const { return DirtyParts.isEmpty() ? QRegion(Dirty) : DirtyParts; }
};

// Small notifications to whoever shows the editor.
class EditorListener {
public:
    virtual ~EditorListener() = default;
    virtual void toolInfoChanged(const QString& text) { (void)text; }
    // The object list changed; selectLast when the last entry is to be selected.
    virtual void objectListChanged(bool selectLast) { (void)selectLast; }
    // The colour sampler took this colour from the plan: it is the current
    // colour now, and no palette cell stays selected.
    virtual void colourPicked(Colour colour) { (void)colour; }
    // The object at index was taken (selected, or taken along to move).
    virtual void objectTaken(int index) { (void)index; }
    // The zoom window is to open, follow a new point or square, or close:
    // EditorState::Zoom() is what it shows now (none: it closes).
    virtual void zoomChanged() {}
    // An undo or redo put the drawing back: the plan size or the scale may
    // differ, and the undo and redo names changed.
    virtual void drawingRestored() {}
    // The history took a step, or the drawing became saved or changed.
    virtual void historyChanged() {}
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
    // The history starts again from the drawing with these images (at the
    // next call: the object list may be changing at the same time).
    void SetImageList(O_ImageList* images)
    {
        images_ = images;
        historyStale_ = true;
    }
    // The object list the editor works on from now on (the project's own,
    // once the manager hands it over); whatever was in progress is dropped.
    void SetObjectList(OL_DrawItemList& list);
    // The window's square cursor that the brush-like tools (spray, blend,
    // erasers) show around the pointer while drawing; none: no cursor.
    void SetSquareCursor(SquareCursor* cursor) { cursor_ = cursor; }
    // The view's scroll box, which shows the label of a text being placed;
    // none: the text is placed without a label.
    void SetTextLabelHost(TextLabelHost* host) { labelHost_ = host; }
    // The plan point at the view's top-left corner (the scroll offsets): a
    // text's label sits at its plan point minus these.
    void SetViewOffset(QPoint offset) { viewOffset_ = offset; }
    // Where the clip-art browser puts a picture clicked at (x, y): a
    // rectangle (left(), top(), right(), bottom() being its edges) into
    // which the picture is stretched, or none to centre it at its own size.
    // Unset: always centred.
    void SetInsertRect(std::function<std::optional<QRect>(int x, int y)> insertRect)
    {
        insertRect_ = std::move(insertRect);
    }
    // Whether an insertion is to end on the next left release (the clip-art
    // browser's final size), and whom to tell where an inserted picture was
    // moved to. Unset: never, nobody.
    void SetInsertFollow(std::function<bool()> endOnRelease, std::function<void(const QRect&)> moved)
    {
        insertEndOnRelease_ = std::move(endOnRelease);
        insertMoved_ = std::move(moved);
    }
    ToolOptions& Options() { return options_; }
    const ToolOptions& Options() const { return options_; }

    // The "Combine New Objects" toggle: pressing it down makes the next
    // object start a new combination.
    void SetCombineNewObjects(bool down);

    // The three plan events, in plan bitmap pixels. A press beside the plan
    // lands on the plan's nearest edge; the fill, pattern and colour select
    // tools ignore it.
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

    // The text being placed (Text tool). The text panel's text or system
    // text choice changed: the text shows Options().Text again.
    EditorResult TextChanged();
    // The text's label was dragged and dropped at plan point (x, y).
    EditorResult DragText(int x, int y);
    // Options().TextFont changed: the plan canvas takes it and the text
    // being placed shows it.
    EditorResult FontChanged();

    // Commands.
    // Asks "Erase Image?"; on Yes the plan, the objects, the groups and the
    // images go; the groups are "Default Group" and those of "Groups.cfg" in
    // drawConfigDir (none when it is empty). Declined when No was answered.
    EditorResult Clear(Ui& ui, const QString& drawConfigDir);
    EditorResult RemoveTopObject();
    EditorResult UndeleteLastObject();
    EditorResult Refresh(bool redraw);
    // Puts the drawing's logo at (20, 20) at its size, named "Logo", adds it
    // to the list and keeps the current tool.
    EditorResult PlaceLogo();
    // The drawing becomes the bitmap file: after the file has been read
    // (bytes: the plan's bytes per pixel) the objects, groups and images are
    // replaced by one locked insert of it at (0, 0), the plan takes its size
    // and the Insert tool is current. A file that cannot be read or is too
    // large changes nothing and is reported in Error.
    EditorResult ImportBitmapImage(const QString& file, int bytes);
    // Why the file cannot be imported as the drawing, empty when it can: the
    // window asks this before it asks the user and resets the drawing.
    static QString BitmapImportProblem(const QString& file);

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

    // --- Selection, moving and clipping (EditorSelection.cpp) -----------
    // 1 First, 2 Last, 3 Largest, 4 Smallest (HitCriterion).
    int SelectionCriterion = 1;
    // The last move or resize, undone by RestoreLast until the next end.
    int32_t RestoreIndex = -1;
    bool RestoreByOffset = false;
    bool RestoreByRect = false;
    QRect RestoreRect;
    int32_t RestoreDX = 0;
    int32_t RestoreDY = 0;

    enum class SelectionCommand {
        Lock, Unlock, Invisible, MoveUp, MoveDown, BringToTop, PushToBottom, CopyItem, Delete
    };
    // The dotted rectangle of a selection, move or clip, or none.
    const OL_Focus* Focus() const { return focus_.get(); }
    // What the window enables: the commands on a selected object, the clip
    // commands, the nudges, the restore.
    bool HasSelection() const;
    bool HasClip() const;
    bool HasMove() const;
    bool CanRestore() const { return RestoreByOffset || RestoreByRect; }
    // The plan cursor the focus bands ask for (the cross without a focus).
    Qt::CursorShape PlanCursor() const;
    // The information text of the object at index ("1 - Line[1]").
    QString ObjectInfo(int index) const;

    EditorResult RestoreLast();
    // One pixel as if the mouse were dragged from the last drag point.
    EditorResult Nudge(int dx, int dy);
    EditorResult EndMove();
    // A command on the object taken with the Select Object tool.
    EditorResult ApplyToSelected(SelectionCommand command);
    // The object at index taken with the Select Object tool, as a press on
    // it would (another window showing the user an object of the plan);
    // nothing when the Select Object tool is not current or there is no
    // such object.
    EditorResult SelectObject(int index);
    // The clip rectangle's commands: the plan inside becomes the work image
    // (Cut also covers it with a locked white rectangle), or the points
    // inside are removed from the objects.
    EditorResult CopyClip();
    EditorResult CutClip();
    EditorResult PointFixClip();
    // Ends the selection or clip and whitens the plan under its rectangle.
    EditorResult RefreshFocus();
    // A copy of the top object centred on the last mouse point, taken along
    // in Move / Resize mode.
    EditorResult CopyTopItem();
    // "Scale Bar": asks the length, places the bar at the last mouse point in
    // the current group and takes it for moving, as a copied object is.
    EditorResult PlaceScaleBar(const std::function<std::optional<int>(const ScaleBarQuestion&)>& ask);
    // The Insert tool pastes the work image at the last mouse point.
    EditorResult Paste();

    // Object files (EditorObjectFiles.cpp). The selected object (Select
    // Object tool) written to path; it stays selected.
    EditorResult SaveSelectedObject(const QString& path);
    // The file's object added at the last mouse point (kept on the plan) and
    // taken along in Move / Resize mode; itemName (when not empty) names it,
    // labelOffset moves its label texts on. A file that cannot be read adds
    // nothing and is reported in Error.
    EditorResult InsertObjectFile(const QString& path, int labelOffset, const QString& itemName);
    // An object the editor made (a block) added and taken along as an object
    // file's is; one step named what.
    EditorResult InsertObject(std::unique_ptr<OL_DrawItem> item, const QString& what);

    // The Zoom tool (EditorZoom.cpp). The magnifier while a zoom is in
    // progress, else none.
    const ZoomSession* Zoom() const { return zoom_.get(); }
    // A left press or left drag at point (a, b) of the magnifier's picture:
    // the plan pixel under it takes the current colour and the zoom object
    // records it. Points off the picture or off the plan change nothing.
    EditorResult ZoomEdit(int a, int b);
    // The magnifier's up-down moved to position (1..15): the square it shows
    // is the size of that position.
    EditorResult SetZoomPosition(int position);

    // "Grid" (EditorGrid.cpp): a grid with the interval text (metres or feet,
    // as the scale's units) over the whole plan, in the current group; it
    // follows the scale unless dynamic is false. An interval of 0 or less
    // (or no number) makes nothing.
    EditorResult PlaceGrid(const QString& interval, bool dynamic);

    // --- GPS point import (EditorGpsImport.cpp) ---------------------------
    // Ends what is in progress, reads the point file and makes a GPS outline
    // of every item that include(n) accepts (n from 1). The settings' lock,
    // combine and group are replaced by "Lock New Objects", "Combine New
    // Objects" and the current group. A file that cannot be used adds
    // nothing and is reported in Error, "GPS File Error" and what is wrong.
    EditorResult ImportGpsFile(const QString& path, GpsImportSettings settings,
                               const std::function<bool(int item)>& include);

    // --- DXF import (EditorDxfImport.cpp) ----------------------------------
    // Ends what is in progress and places the scanned DXF drawing's chosen
    // layers on the plan, one step of the history; "Lock New Objects" locks
    // them. A refusal (no units, larger than the plan, ...) adds nothing and
    // is the result's Error; notPlaced gets the one message of what the plan
    // could not hold (empty when it held everything).
    EditorResult ImportDxf(const DxfScan& scan, DxfPlacement placement, QString* notPlaced = nullptr);

    // --- Undo and redo (EditorHistory.cpp) ---------------------------------
    // Every change to the drawing made by one call of the editor (a command,
    // the end of an object, a move) is one step of the history; what is in
    // progress ends before an undo or a redo.
    EditorResult Undo();
    EditorResult Redo();
    // The name of the step undo or redo would take ("Line", "Delete").
    QString UndoName() const
    {
        return !pendingName_.isEmpty() ? pendingName_ : historyStale_ ? QString() : history_.UndoName();
    }
    QString RedoName() const { return historyStale_ ? QString() : history_.RedoName(); }
    bool CanUndo() const { return (!historyStale_ && history_.CanUndo()) || InProgress; }
    bool CanRedo() const { return !historyStale_ && history_.CanRedo(); }
    const EditHistory& History() const { return history_; }
    // The drawing as it is now becomes the history's only state (a drawing
    // was loaded); it counts as saved.
    void ResetHistory();
    // The drawing was saved or handed back as it is now.
    void MarkSaved();
    // The drawing differs from the one last saved or handed back.
    bool DrawingChanged() const { return !historyStale_ && !history_.IsClean(); }
    // The one door for a change made by another window (the object list
    // window, the scale, the paper size, a dialog): what is in progress ends,
    // change runs on the list and the plan, the plan is repainted from the
    // list when repaint is set, and the result is one step named what.
    EditorResult ChangeDrawing(const QString& what, const std::function<void()>& change, bool repaint = true);
    // The bytes limit of the history; 0 keeps none at all (the drawing is
    // not copied after each step). The history starts again.
    void SetHistoryLimit(qint64 bytes);

    // --- Reshaping by handles (EditorReshape.cpp) ---------------------------
    // An object taken with the Move / Resize tool shows its handles (a
    // line's end points, a box's corners, its rim for a circle); a left press
    // on one and a drag reshape the object, shown as a rubber band until the
    // release, which makes it one step of the history. The object stays
    // taken. The handles where they show now (moved with the dotted
    // rectangle, or on the shape being dragged); none for an object without
    // them, a locked one, or one whose rectangle was resized.
    std::vector<QPoint> Handles() const;
    // How near a press must come to a handle along either axis, in plan
    // pixels: a few screen pixels at the view's zoom.
    void SetHandleReach(int planPixels) { handleReach_ = std::max(planPixels, 0); }
    int HandleReach() const { return handleReach_; }
    // A handle is being dragged.
    bool Reshaping() const { return reshape_ != nullptr; }

    // The object being made (not yet in the list), or none.
    const OL_DrawItem* CurrentObject() const { return current_.get(); }
    // The colour sampler while the Colour Select tool samples, else none.
    const O_Pick* Pick() const { return pick_.get(); }

private:
    // Where an arc is between its presses.
    enum class ArcPhase { AwaitFirstPoint, FirstPlaced, Dragging };

    void setInfoText(const QString& text) override;

    // Runs a step, collecting the rectangles it changes; a failure inside is
    // caught here, drops the object in progress and repaints the plan whole.
    // The step's changes are one history step named what (the current
    // tool's name when empty); a move of the mouse with nothing changed on
    // the plan records none.
    EditorResult guarded(const std::function<void()>& step, const QString& what = QString());
    // The history: the drawing as it is now, a step when it changed, and an
    // undo or redo put back.
    // withImages: the image list is written even when its revision is the
    // one the history has.
    DrawingSnapshot snapshot(bool withImages) const;
    // A command (named) that leaves its object taken along to move names
    // the step its move ends.
    void recordStep(const QString& what, bool command);
    EditorResult restoreStep(bool redo);
    void restore(const DrawingSnapshot& from, const DrawingSnapshot& to);
    // Nothing of the step is left in progress.
    bool stepSettled() const;
    // Marks the object's bounds (before and after a change) as changed.
    void touch(const OL_DrawItem* item);
    // The same for a rubber band, by its outline where the object has one.
    void touchOutline(const OL_DrawItem* item);
    void touchAll();

    // A press beside the plan: moved onto its nearest edge, or false when
    // the tool has nothing to do there.
    bool clampToPlan(int& x, int& y) const;
    // The work image's index in the image list for a pattern fill, added
    // to the list when it has none; -1 without a work image.
    int patternImageIndex();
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

    // The tools of kind Window (EditorWindowTools.cpp).
    void pressWindowTool(const ToolEntry& tool, MouseButton button, int x, int y);
    void moveWindowTool(const ToolEntry& tool, int x, int y);
    void releaseWindowTool(const ToolEntry& tool);
    // Their end in FinishCurrent; false when nothing is to be added.
    bool endWindowTool(const ToolEntry& tool);
    void startText(const ToolEntry& tool, int x, int y);
    // The text being placed, or none.
    OL_Alpha* placingText() const;
    // The text panel's system text link onto the text.
    void applyTextLink(OL_Alpha& text) const;
    // The text shown at (x, y), its label at (labelLeft, labelTop), with the
    // panel's text, link and font; final paints it into the plan.
    void updateText(OL_Alpha& text, int x, int y, int labelLeft, int labelTop, bool final);
    void insertWorkImage(const ToolEntry& tool, int x, int y);
    void frameInsert();
    void sample(int x, int y);
    void startZoom(const ToolEntry& tool, int x, int y, int position);
    // The magnifier's marker leaves the plan and the magnifier closes.
    void closeZoom();

    // Selection, moving and clipping (EditorSelection.cpp).
    void pressSelectionTool(const ToolEntry& tool, MouseButton button, int x, int y);
    void moveSelectionTool(ShiftState shift, int x, int y);
    void releaseSelectionTool(MouseButton button);
    void endSelectionTool(const ToolEntry& tool);
    void selectAt(int x, int y);
    void selectIndex(int index, int x, int y);
    // The object added in the current group at the last mouse point (kept on
    // the plan) and taken along in Move / Resize mode.
    void placeAtMouse(std::unique_ptr<OL_DrawItem> item);
    // Takes the object along in Move / Resize mode: a focus around it, its
    // reference point at its top-left, the restore record reset.
    void takeForMove(int index, int dragX, int dragY);
    void resetRestore();
    void followInsertion();
    void copyObject(OL_DrawItem* item);
    void deleteObject(int index);
    // The clip rectangle cut to the plan; empty when nothing is left.
    QRect clipRect();
    void copyPlanToWorkImage(const QRect& r);
    void collectFocus();
    static bool isSelectionTool(ToolCode code);
    void dropFocus();
    // The dotted rectangle r made the taken object's new place (or size,
    // for a resizable one), with the restore record of the change.
    void commitFocus(OL_DrawItem& item, const QRect& r, bool canResize, bool canMove);

    // Reshaping (EditorReshape.cpp). How far the dotted rectangle has been
    // moved from the taken object's bounds; none when it was resized.
    std::optional<QPoint> focusShift(const OL_DrawItem& item) const;
    // The handle of the taken object under (x, y) as it shows now, or -1.
    int handleUnder(int x, int y) const;
    // A press on a handle of the taken object starts its drag (false: none there).
    bool startReshape(int x, int y);
    void dragReshape(ShiftState shift, int x, int y);
    // The drag ends: with apply the object takes the shape shown; either way
    // the rubber band goes and the object is taken again where it is.
    void endReshape(bool apply);

    Bitmap& plan_;
    OL_DrawItemList* list_;  // never null
    O_Scale& scale_;
    const DrawItemFactory& factory_;
    O_ImageList* images_ = nullptr;
    EditorListener* listener_ = nullptr;
    SquareCursor* cursor_ = nullptr;
    TextLabelHost* labelHost_ = nullptr;
    QPoint viewOffset_;
    std::function<std::optional<QRect>(int x, int y)> insertRect_;
    ToolOptions options_;

    std::unique_ptr<OL_DrawItem> current_;
    std::unique_ptr<O_Pick> pick_;
    std::unique_ptr<OL_Focus> focus_;
    std::unique_ptr<ZoomSession> zoom_;
    // The zoom window is to follow the magnifier at the end of this step.
    bool zoomMoved_ = false;
    std::function<bool()> insertEndOnRelease_;
    std::function<void(const QRect&)> insertMoved_;
    // The Insert tool itself ended the object: it is taken along to move.
    bool followInsert_ = false;
    // The Move / Resize tool stands in for the tool in use (Ctrl+left).
    bool temporaryMove_ = false;
    // The object in progress was placed whole by a command (the logo): it
    // is added as it is, whatever the current tool would end.
    bool placedByCommand_ = false;
    QPoint dragPoint_;        // the point last given to the object's drag
    QPoint chainStart_;       // first vertex of a polygon
    ArcPhase arcPhase_ = ArcPhase::AwaitFirstPoint;
    DirtyArea dirty_;
    EditHistory history_;
    // The image list's revision the history's current state has.
    uint64_t imagesSeen_ = 0;
    // Inside a guarded call or a restore: nested calls record no step.
    int stepDepth_ = 0;
    // The step is a move of the mouse (recorded only when it changed pixels).
    bool mouseMoveStep_ = false;
    // The step only took an object to look at (no step of its own).
    bool lookOnlyStep_ = false;
    // The point the taken object was last taken at before this take: put
    // down where it was, it gets it back, so the drawing is as it was and
    // no step is left to undo. None once a step holds the take (a reshape).
    std::optional<QPoint> refBeforeTake_;
    // The command whose step ends with the move in progress.
    QString pendingName_;
    // A copy of the taken object showing the shape its handle is dragged
    // to, the handle, where it is, and whether it moved at all.
    std::unique_ptr<OL_DrawItem> reshape_;
    int reshapeHandle_ = -1;
    QPoint reshapeAt_;
    bool reshapeMoved_ = false;
    // The press took the dotted rectangle's move along first.
    bool reshapeShifted_ = false;
    // A reshape ended in this step: it is a step of the history, though the
    // object stays taken.
    bool reshaped_ = false;
    // The mouse is over a handle of the taken object.
    bool overHandle_ = false;
    int handleReach_ = 3;
    // The lists were replaced: the history starts again at the next call.
    bool historyStale_ = false;
    void ensureHistory();
};
