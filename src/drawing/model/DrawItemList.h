#pragma once
// The drawing: an ordered list of drawing objects, index 0 drawn first
// (bottom). The list holds the groups, the undelete slot, renders itself into
// the plan bitmap (whole or inside a rectangle), answers hit tests, changes
// the stacking order, combines and splits objects, and reads and writes the
// object list stream. It mirrors itself into the editor's object and group
// lists when the editor attaches them; it works without them.
//
// One class, four sources by concern: DrawItemList.cpp (storage: objects,
// groups, attached views), DrawItemListStreams.cpp (the object list stream
// and object records), DrawItemListCommands.cpp (the editor's object
// commands), DrawItemListRender.cpp (painting and dependents) and
// DrawItemListViews.cpp (the list-box mirrors).

#include "drawing/model/DrawItem.h"
#include "drawing/model/ListViews.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class Bitmap;
class DrawItemFactory;
class MemoryStream;
class O_ImageList;
class O_Scale;
class Stream;

struct OL_Group {
    static constexpr int RecordBytes = 103;
    static const QString DefaultName;  // "Default Group"

    static constexpr int NameChars = 100;

    // Group 1 of every list: "Default Group", visible.
    static OL_Group Default();

    QString Name;
    uint8_t Visible = 1;
    uint8_t Reserved = 0;

    void Write(Stream& s) const;
    static OL_Group Read(Stream& s);
};

enum class HitCriterion { First = 1, Last = 2, Largest = 3, Smallest = 4 };

class OL_DrawItemList {
public:
    // What an object list stream holds, read but not yet taken by a list.
    struct Contents {
        std::vector<OL_Group> groups;
        std::vector<std::unique_ptr<OL_DrawItem>> items;
    };

    // An empty list with "Default Group"; objects are created through the
    // standard type table unless another one is given.
    explicit OL_DrawItemList(const DrawItemFactory* factory = nullptr);
    ~OL_DrawItemList();
    OL_DrawItemList(const OL_DrawItemList&) = delete;
    OL_DrawItemList& operator=(const OL_DrawItemList&) = delete;

    int Count() const { return int(items_.size()); }
    OL_DrawItem* Item(int index) const;
    int IndexOf(const OL_DrawItem* item) const;

    const std::vector<OL_Group>& Groups() const { return groups_; }
    OL_Group& Group(int index) { return groups_.at(size_t(index)); }
    void AddGroup(const OL_Group& group);

    void Attach(PlanImage* plan, InfoSink* info, ChoiceView* groupBox, O_Scale* scale);
    void SetListViews(CheckListView* objects, CheckListView* groups);
    PlanImage* Plan() const { return plan_; }
    O_Scale* Scale() const { return scale_; }

    // Frees all groups and objects, empties the undelete slot, adds a new
    // "Default Group".
    void Clear();
    // One visible group per non-empty line of "Groups.cfg" in the directory.
    void LoadDefaultGroups(const QString& drawConfigDir);
    void AddGroupNames(const QStringList& names);

    OL_DrawItem* Add(std::unique_ptr<OL_DrawItem> item, bool repaint);
    OL_DrawItem* Insert(std::unique_ptr<OL_DrawItem> item, int index, bool repaint);
    // Takes the entry out of the list and hands it over.
    std::unique_ptr<OL_DrawItem> DeleteWithoutFreeing(int index);
    // The count entries from first are replaced by items (an undo step that
    // changed only these); the plan is not repainted.
    void ReplaceRange(int first, int count, std::vector<std::unique_ptr<OL_DrawItem>> items);

    // Reads one object record (class name first, combined objects with their
    // components) and sets its group when groupNo >= 0. Throws StreamError
    // for a name outside the type table or a damaged record.
    std::unique_ptr<OL_DrawItem> ReadObjectRecord(Stream& s, O_ImageList* images, int groupNo = -1) const;
    // The same, added to the list when add is set; returns the object.
    OL_DrawItem* ReadObject(Stream& s, O_ImageList* images, int groupNo, bool add,
                            std::unique_ptr<OL_DrawItem>* notAdded = nullptr);
    // A copy of the object (the top one when none is given) centred on (x, y).
    OL_DrawItem* Duplicate(Bitmap& bitmap, OL_DrawItem* item, int x, int y, int groupNo, O_ImageList* images);

    void WriteStream(Stream& s) const;
    std::unique_ptr<MemoryStream> WriteStream() const;
    // Reads an object list stream in place of the list, all or nothing:
    // a stream that cannot be read completely throws StreamError and leaves
    // the list as it was.
    void ReadStream(Stream& s, O_ImageList* images);
    // The two halves of ReadStream: reading (which may throw) and taking.
    Contents ParseStream(Stream& s, O_ImageList* images) const;
    void Assign(Contents contents);

    void Lock(int index);
    void Unlock(int index);
    void ToggleLock(int index);

    void SetGroupVisibility(Bitmap& bitmap, int groupIndex, bool visible);
    int HitTest(int x, int y, bool skipLocked, HitCriterion criterion) const;

    void RemoveToUndelete(Bitmap& bitmap, int index);
    void Undelete(Bitmap& bitmap);
    // Empties the undelete slot (its object came back another way).
    void ForgetUndelete();
    const OL_DrawItem* UndeleteObject() const { return undelete_.get(); }
    int UndeleteIndex() const { return undeleteIndex_; }

    bool CombineWithNext(int index);
    bool Uncombine(int index);
    int BringToTop(Bitmap& bitmap, int index);
    int PushToBottom(Bitmap& bitmap, int index);
    // direction 1: one step towards the top; 2: towards the bottom.
    int MoveOne(Bitmap& bitmap, int index, int direction);
    void MoveObject(Bitmap& bitmap, int index, int dx, int dy);
    void ResizeObject(Bitmap& bitmap, int index, const QRect& rect);
    // The object's handle dragged to (x, y), its old and new areas repainted.
    void ReshapeObject(Bitmap& bitmap, int index, int handle, int x, int y);
    void RemovePointsInRect(Bitmap& bitmap, const QRect& rect);

    void RenderAll(Bitmap& bitmap);
    void RenderUpTo(Bitmap& bitmap, int count, bool clipped, int left, int top, int right, int bottom);
    // Repaints the rectangle (left, top, right, bottom) from the objects.
    void Repaint(Bitmap& bitmap, const QRect& r);

    // The objects that follow drawing-wide data, combines expanded.
    std::vector<OL_DrawItem*> Dependents() const;
    void RefreshDependents(Bitmap& bitmap);

    void RefreshListBoxes(bool objects, bool groups, int groupIndex, int objectNumber);
    void HideObjectListBox();
    void ShowObjectListBox();
    QString ObjectEntryText(int index) const;

    OL_DrawItem* SelectedObject = nullptr;

private:
    void adopt(OL_DrawItem& item);
    // Hides the object, repaints where it was, changes it, shows it again
    // and repaints where it is now.
    template <typename Change>
    void changeInPlace(Bitmap& bitmap, int index, Change&& change);
    // Takes the object out and puts it at index end (the first or the last).
    int moveToEnd(Bitmap& bitmap, int index, int end);
    void traceObject(const Stream& s, const OL_DrawItem& item) const;

    const DrawItemFactory* factory_;
    std::vector<std::unique_ptr<OL_DrawItem>> items_;
    std::vector<OL_Group> groups_;
    std::unique_ptr<OL_DrawItem> undelete_;
    int undeleteIndex_ = -1;
    PlanImage* plan_ = nullptr;
    InfoSink* info_ = nullptr;
    ChoiceView* groupBox_ = nullptr;
    O_Scale* scale_ = nullptr;
    CheckListView* objectView_ = nullptr;
    CheckListView* groupView_ = nullptr;
};
