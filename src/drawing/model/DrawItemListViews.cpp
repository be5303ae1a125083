/*
 * Keeps the group and object list boxes in step with the drawing's lists. RefreshListBoxes either
 * rebuilds a box or touches a single row, and each view is optional. Rows show numbers counted
 * from 1, while the lists and views are indexed from 0.
 */
#include "drawing/model/DrawItemList.h"

// Index 4, kind "Line", group 2, name "Path" and locked gives "5 - Line[2] - Path ** Locked **".
// An index without an object gives an empty text.
QString OL_DrawItemList::ObjectEntryText(int index) const
{
    const OL_DrawItem* item = Item(index);
    if (!item)
        return {};
    QString text = QStringLiteral("%1 - %2[%3]").arg(index + 1).arg(item->KindName).arg(item->GroupNo);
    if (!item->ItemName.isEmpty())
        text += QStringLiteral(" - ") + item->ItemName;
    if (item->Locked)
        text += QStringLiteral(" ** Locked **");
    return text;
}

// groupIndex counts from 0 but objectNumber from 1. A value outside the list, such as -1, rebuilds
// the whole box.
void OL_DrawItemList::RefreshListBoxes(bool objects, bool groups, int groupIndex, int objectNumber)
{
    if (groups && (groupView_ || groupBox_)) {
        QStringList entries;
        for (size_t i = 0; i < groups_.size(); ++i)
            entries << QStringLiteral("%1 - %2").arg(i + 1).arg(groups_[i].Name);
        if (groupView_) {
            if (groupIndex < 0 || groupIndex >= int(groups_.size())) {
                groupView_->Clear();
                for (size_t i = 0; i < groups_.size(); ++i)
                    groupView_->Append(entries[int(i)], groups_[i].Visible);
            } else if (groupIndex < groupView_->Count()) {
                groupView_->SetEntry(groupIndex, entries[groupIndex], groups_[size_t(groupIndex)].Visible);
            } else {
                groupView_->Append(entries[groupIndex], groups_[size_t(groupIndex)].Visible);
            }
            // The group box takes its rows from the view after the update, so the two agree even
            // when one row was changed.
            entries = groupView_->Entries();
        }
        if (groupBox_)
            groupBox_->SetEntries(entries);
    }
    if (objects && objectView_) {
        // Number 0 changes no row and only scrolls. With 5 objects and 4 rows shown, number 5
        // becomes index 4 and is appended.
        if (objectNumber < 0 || objectNumber > Count()) {
            objectView_->Clear();
            for (int i = 0; i < Count(); ++i)
                objectView_->Append(ObjectEntryText(i), items_[size_t(i)]->Visible);
        } else if (objectNumber >= 1) {
            const int i = objectNumber - 1;
            if (i < objectView_->Count())
                objectView_->SetEntry(i, ObjectEntryText(i), items_[size_t(i)]->Visible);
            else
                objectView_->Append(ObjectEntryText(i), items_[size_t(i)]->Visible);
        }
        objectView_->ScrollToLast();
    }
}

void OL_DrawItemList::HideObjectListBox()
{
    if (objectView_)
        objectView_->SetShown(false);
}

void OL_DrawItemList::ShowObjectListBox()
{
    if (objectView_)
        objectView_->SetShown(true);
}
