#pragma once
// What the object list shows itself in: the editor's check lists (object
// list window, group list), its current-group box and the plan image. The
// list works without any of them; the editor attaches its controls.

#include <QString>
#include <QStringList>

class Bitmap;

// A check list in the editor (object list window, group list).
class CheckListView {
public:
    virtual ~CheckListView() = default;
    virtual int Count() const = 0;
    virtual void Clear() = 0;
    virtual void Append(const QString& text, bool checked) = 0;
    virtual void SetEntry(int index, const QString& text, bool checked) = 0;
    virtual QStringList Entries() const = 0;
    virtual void ScrollToLast() {}
    virtual void SetShown(bool shown) { (void)shown; }
};

// The editor's current-group box: its entries replaced, its selection kept.
class ChoiceView {
public:
    virtual ~ChoiceView() = default;
    virtual void SetEntries(const QStringList& entries) = 0;
};

// The control that shows the plan bitmap.
class PlanImage {
public:
    virtual ~PlanImage() = default;
    virtual Bitmap& PlanBitmap() = 0;
    virtual void Repaint() = 0;
};
