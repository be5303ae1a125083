/*
 * Stores the groups and objects of a drawing and brings them back: a group count with its records,
 * then an object count with its records. Reading has two stages. ParseStream builds a separate
 * Contents and throws StreamError on bad input, and only then does Assign replace what the list
 * holds, so a failed read leaves the list as it was. Single objects go through ReadObject, which
 * shares the record reader with ParseStream.
 */
#include "drawing/model/DrawItemList.h"

#include "drawing/model/Combine.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemTypes.h"
#include "platform/ShownText.h"
#include "platform/Stream.h"

const QString OL_Group::DefaultName = QStringLiteral("Default Group");

OL_Group OL_Group::Default() { return OL_Group{DefaultName, 1, 0}; }

void OL_Group::Write(Stream& s) const
{
    s.writeText(Name, NameChars + 1);
    s.writeU8(Visible);
    s.writeU8(Reserved);
}

OL_Group OL_Group::Read(Stream& s)
{
    OL_Group g;
    g.Name = s.readText(NameChars + 1);
    g.Visible = s.readU8();
    g.Reserved = s.readU8();
    return g;
}

// Level 3 is tested before any text is built, so an untraced read pays nothing per object; Line
// then drops the level 4 lines itself when only level 3 is set.
void OL_DrawItemList::traceObject(const Stream& s, const OL_DrawItem& item) const
{
    DrawTrace& trace = CurrentDrawing::instance().trace();
    if (!trace.Wants(3))
        return;
    trace.Line(3, s, QStringLiteral("Object Type = ") + item.ClassName());
    trace.Line(4, s, QStringLiteral("      Description = ") + item.Description);
    trace.Line(4, s, QStringLiteral("      Group = %1").arg(item.GroupNo));
    trace.Line(4, s, QStringLiteral("      Bounds = (%1,%2,%3,%4)")
                         .arg(item.BoundsLeft).arg(item.BoundsTop).arg(item.BoundsRight).arg(item.BoundsBottom));
    trace.Line(4, s, item.Visible ? QStringLiteral("      Visible = True") : QStringLiteral("      Visible = False"));
    trace.Line(4, s, item.Locked ? QStringLiteral("      Locked = True") : QStringLiteral("      Locked = False"));
}

// Reads one top-level object with everything inside it. For a combine of two plain objects, the
// combine becomes root and is pushed, the first object is attached and leaves it incomplete, and
// the second completes it: its bounds are set, it is popped, and the empty stack ends the loop.
std::unique_ptr<OL_DrawItem> OL_DrawItemList::ReadObjectRecord(Stream& s, O_ImageList* images, int groupNo) const
{
    // Combined objects are read without recursion: the combines still
    // waiting for components stay on a stack.
    std::unique_ptr<OL_DrawItem> root;
    std::vector<OL_Combine*> open;
    for (;;) {
        // Tested for components too, so a combine that promises more than the stream holds ends in
        // a StreamError.
        if (s.remaining() < OL_DrawItem::CommonRecordBytes)
            throw StreamError("object record cut short");
        const QString className = s.readText(OL_DrawItem::ClassNameBytes, OL_DrawItem::TextChars);
        std::unique_ptr<OL_DrawItem> item = factory_->Create(className);
        if (!item)
            throw StreamError(QStringLiteral("unknown object type \"%1\"").arg(ShownFileText(className)).toStdString());
        item->LoadFromStream(s);
        item->SetImageList(images);
        traceObject(s, *item);
        // The pointer is taken before the move below empties item; the new owner keeps the object
        // alive.
        OL_DrawItem* raw = item.get();
        // A nested combine is attached before its own components are read, so root owns the whole
        // tree and an exception at any depth releases it.
        if (open.empty())
            root = std::move(item);
        else
            open.back()->AttachComponent(std::move(item));
        if (raw->IsCombine()) {
            open.push_back(static_cast<OL_Combine*>(raw));
            continue;
        }
        // One object can complete several levels at once. The innermost is closed first, because
        // the bounds of the outer one are taken from components whose bounds must already be set.
        while (!open.empty() && open.back()->Complete()) {
            open.back()->BoundsFromComponents();
            open.pop_back();
        }
        if (open.empty())
            break;
    }
    // Only the outermost object gets the given group; a negative number keeps the group from the
    // record.
    if (groupNo >= 0)
        root->GroupNo = groupNo;
    return root;
}

OL_DrawItem* OL_DrawItemList::ReadObject(Stream& s, O_ImageList* images, int groupNo, bool add,
                                         std::unique_ptr<OL_DrawItem>* notAdded)
{
    // With add, the list owns the object and the result points into it; otherwise notAdded
    // receives it. With neither, the object is destroyed on return, hence the null result.
    std::unique_ptr<OL_DrawItem> item = ReadObjectRecord(s, images, groupNo);
    OL_DrawItem* raw = item.get();
    if (add)
        Add(std::move(item), false);
    else if (notAdded)
        *notAdded = std::move(item);
    return add || notAdded ? raw : nullptr;
}

void OL_DrawItemList::WriteStream(Stream& s) const
{
    s.writeI32(int32_t(groups_.size()));
    for (const OL_Group& g : groups_)
        g.Write(s);
    s.writeI32(Count());
    for (const auto& item : items_)
        item->WriteRecord(s);
}

std::unique_ptr<MemoryStream> OL_DrawItemList::WriteStream() const
{
    auto s = std::make_unique<MemoryStream>();
    WriteStream(*s);
    return s;
}

void OL_DrawItemList::ReadStream(Stream& s, O_ImageList* images) { Assign(ParseStream(s, images)); }

OL_DrawItemList::Contents OL_DrawItemList::ParseStream(Stream& s, O_ImageList* images) const
{
    DrawTrace& trace = CurrentDrawing::instance().trace();
    Contents out;
    auto& groups = out.groups;
    auto& items = out.items;
    groups.push_back(OL_Group::Default());
    const int32_t g = s.readI32();
    trace.Line(2, s, QStringLiteral("Group Count = %1").arg(g));
    // The product is formed in 64 bits so that a huge count cannot wrap round and pass as small.
    if (g < 0 || qint64(g) * OL_Group::RecordBytes > s.remaining())
        throw StreamError("group count does not fit the drawing");
    // The first record is read to move past it but then dropped for the default group: a count of
    // 3 gives the default group and records 2 and 3, a count of 0 the default group alone.
    for (int32_t i = 0; i < g; ++i) {
        OL_Group group = OL_Group::Read(s);
        trace.Line(3, s, QStringLiteral("Group = ") + group.Name);
        // Group 1 is always the default group.
        if (i > 0)
            groups.push_back(group);
    }
    const int32_t n = s.readI32();
    trace.Line(2, s, QStringLiteral("IDO Count = %1").arg(n));
    if (n < 0 || qint64(n) * OL_DrawItem::CommonRecordBytes > s.remaining())
        throw StreamError("object count does not fit the drawing");
    // The count was checked against the bytes left, so a damaged one cannot ask for memory out of
    // proportion to the stream.
    items.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i)
        items.push_back(ReadObjectRecord(s, images, -1));
    return out;
}

void OL_DrawItemList::Assign(Contents contents)
{
    // The selection points into items_, so it is cleared before the old objects go.
    SelectedObject = nullptr;
    undelete_.reset();
    undeleteIndex_ = -1;
    groups_ = std::move(contents.groups);
    // Contents that were never parsed have no groups; group 1 must exist even then.
    if (groups_.empty())
        groups_.push_back(OL_Group::Default());
    items_ = std::move(contents.items);
    for (auto& item : items_)
        adopt(*item);
    RefreshListBoxes(true, true, -1, -1);
}
