#pragma once
// The editor's undo history: the drawing's state after each change, kept as
// the object list stream cut into one record per object. Records that did not
// change are shared with the state before, so a step costs the objects it
// touched; the history is bounded by the bytes it holds and drops its oldest
// steps first. The clean mark is the state last saved or handed back.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

// The drawing as the history keeps it.
struct DrawingSnapshot {
    // The group count and records of the object list stream.
    QByteArray Groups;
    // One object record each, bottom first.
    std::vector<QByteArray> Items;
    // The image list stream and the list's revision when it was written.
    QByteArray Images;
    uint64_t ImagesRevision = 0;
    QSize PlanSize;
    QByteArray Scale;

    bool SameDrawing(const DrawingSnapshot& other) const;
    // The object list stream these records make.
    QByteArray ListStream() const;
};

class EditHistory {
public:
    // A little over a hundred steps on a 10 000-object plan.
    static constexpr qint64 DefaultLimitBytes = 64ll * 1024 * 1024;

    explicit EditHistory(qint64 limitBytes = DefaultLimitBytes) : limit_(limitBytes) {}

    // Forgets every step: state is the drawing as it is now, and clean.
    void Reset(DrawingSnapshot state);
    // The drawing after a change named what; false (nothing recorded) when it
    // is the drawing as it was. The steps that were undone are gone.
    bool Record(const QString& what, DrawingSnapshot state);

    // The current state is state, without a step: what changed is not worth
    // one (the point an object was taken at to look at it).
    void Amend(DrawingSnapshot state);

    bool CanUndo() const { return index_ > 0; }
    bool CanRedo() const { return index_ + 1 < states_.size(); }
    // The name of the step undo or redo would take back or make again.
    QString UndoName() const;
    QString RedoName() const;
    // One step back or on: the state to restore (none when there is none).
    const DrawingSnapshot* Undo();
    const DrawingSnapshot* Redo();
    const DrawingSnapshot& Current() const { return states_.at(index_).State; }
    bool Empty() const { return states_.empty(); }
    // Shares the records of state that equal the current ones, so that a
    // comparison and a later Record cost only what changed.
    void ShareWithCurrent(DrawingSnapshot& state) const;

    // The drawing now is the one saved or handed back.
    void MarkClean() { clean_ = std::ptrdiff_t(index_); }
    bool IsClean() const { return clean_ == std::ptrdiff_t(index_); }

    int UndoSteps() const { return int(index_); }
    int RedoSteps() const { return int(states_.size() - index_ - 1); }
    // The bytes the kept states hold (shared records counted once).
    qint64 Bytes() const { return bytes_; }
    qint64 LimitBytes() const { return limit_; }

private:
    struct Entry {
        DrawingSnapshot State;
        QString Name;      // the change that led here
        qint64 Cost = 0;   // bytes not shared with the entry before
    };
    static qint64 cost(const DrawingSnapshot& state, const DrawingSnapshot* before);
    void trim();

    std::vector<Entry> states_;
    size_t index_ = 0;
    // The clean state's index; -1 when it is no longer kept.
    std::ptrdiff_t clean_ = 0;
    qint64 bytes_ = 0;
    qint64 limit_;
};
