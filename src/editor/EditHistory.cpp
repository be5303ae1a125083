/*
 * Keeps the drawing's states in one line, with index_ marking the current one; undo and redo only
 * move that index. Memory is saved through QByteArray's implicit sharing: ShareWithCurrent swaps
 * equal records for the current state's buffers, and cost() then counts only buffers not shared
 * with the entry before. Sharing therefore has to come before costing. bytes_ is the sum of the
 * entries' costs, so whatever changes an entry's predecessor must also recompute that entry's
 * cost.
 */
#include "editor/EditHistory.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    // Two arrays on the same buffer are equal without looking at their bytes, which keeps
    // comparing mostly shared states cheap.
    return a.isSharedWith(b) || a == b;
}

// The records shared by a and b at their starts and at their ends.
void commonEnds(const std::vector<QByteArray>& a, const std::vector<QByteArray>& b, size_t& head, size_t& tail)
{
    const size_t n = std::min(a.size(), b.size());
    head = 0;
    while (head < n && sameBytes(a[head], b[head]))
        ++head;
    tail = 0;
    // Stopping at n - head keeps the two runs from overlapping: for [P, P] against [P] the head is
    // 1 and the tail 0, so the single record is not matched twice.
    while (tail < n - head && sameBytes(a[a.size() - 1 - tail], b[b.size() - 1 - tail]))
        ++tail;
}

} // namespace

bool DrawingSnapshot::SameDrawing(const DrawingSnapshot& other) const
{
    // ImagesRevision is not compared, so states that differ only in it count as the same drawing.
    if (PlanSize != other.PlanSize || Items.size() != other.Items.size() || !sameBytes(Groups, other.Groups)
        || !sameBytes(Scale, other.Scale) || !sameBytes(Images, other.Images))
        return false;
    for (size_t i = 0; i < Items.size(); ++i)
        if (!sameBytes(Items[i], other.Items[i]))
            return false;
    return true;
}

QByteArray DrawingSnapshot::ListStream() const
{
    qsizetype size = Groups.size() + 4;
    for (const QByteArray& item : Items)
        size += item.size();
    QByteArray out;
    out.reserve(size);
    out.append(Groups);
    char count[4];
    // The count is written little-endian whatever the host's byte order, between the groups and
    // the items.
    qToLittleEndian<int32_t>(int32_t(Items.size()), count);
    out.append(count, 4);
    for (const QByteArray& item : Items)
        out.append(item);
    return out;
}

qint64 EditHistory::cost(const DrawingSnapshot& state, const DrawingSnapshot* before)
{
    auto unshared = [](const QByteArray& mine, const QByteArray* theirs) {
        // The test is for a shared buffer, not equal content: an equal array with its own buffer
        // still costs its full size.
        return theirs && mine.isSharedWith(*theirs) ? 0 : qint64(mine.size());
    };
    qint64 bytes = qint64(sizeof(DrawingSnapshot)) + qint64(state.Items.size() * sizeof(QByteArray));
    bytes += unshared(state.Groups, before ? &before->Groups : nullptr);
    bytes += unshared(state.Images, before ? &before->Images : nullptr);
    bytes += unshared(state.Scale, before ? &before->Scale : nullptr);
    if (!before) {
        for (const QByteArray& item : state.Items)
            bytes += item.size();
        return bytes;
    }
    size_t head = 0, tail = 0;
    commonEnds(state.Items, before->Items, head, tail);
    for (size_t i = 0; i < state.Items.size(); ++i) {
        // Tail records are matched by distance from the end. With N inserted into [A, B, C, D] to
        // give [A, B, N, C, D], head and tail are both 2: index 3 is compared with old index 4 -
        // (5 - 3) = 2, and only N at index 2 is charged in full.
        const bool shared = i < head ? state.Items[i].isSharedWith(before->Items[i])
                                     : i >= state.Items.size() - tail
                                           && state.Items[i].isSharedWith(
                                               before->Items[before->Items.size() - (state.Items.size() - i)]);
        if (!shared)
            bytes += state.Items[i].size();
    }
    return bytes;
}

void EditHistory::ShareWithCurrent(DrawingSnapshot& state) const
{
    if (states_.empty())
        return;
    const DrawingSnapshot& now = Current();
    // Assigning equal content looks idle but drops the duplicate buffer in favour of the current
    // state's.
    if (state.Groups == now.Groups)
        state.Groups = now.Groups;
    if (state.Scale == now.Scale)
        state.Scale = now.Scale;
    size_t head = 0, tail = 0;
    commonEnds(state.Items, now.Items, head, tail);
    for (size_t i = 0; i < head; ++i)
        state.Items[i] = now.Items[i];
    for (size_t k = 1; k <= tail; ++k)
        state.Items[state.Items.size() - k] = now.Items[now.Items.size() - k];
}

void EditHistory::Reset(DrawingSnapshot state)
{
    states_.clear();
    Entry first;
    // With no state before it, the first entry is charged for everything it holds.
    first.Cost = cost(state, nullptr);
    first.State = std::move(state);
    bytes_ = first.Cost;
    states_.push_back(std::move(first));
    index_ = 0;
    clean_ = 0;
}

bool EditHistory::Record(const QString& what, DrawingSnapshot state)
{
    if (states_.empty()) {
        Reset(std::move(state));
        return false;
    }
    ShareWithCurrent(state);
    if (state.SameDrawing(Current()))
        return false;
    // The steps undone are replaced by this one.
    while (states_.size() > index_ + 1) {
        // Popping from the back leaves the other costs valid, since each depends only on the entry
        // before it.
        bytes_ -= states_.back().Cost;
        states_.pop_back();
    }
    // The clean state was among the steps just dropped; -1 matches no index, so IsClean() stays
    // false until the next MarkClean or Reset.
    if (clean_ > std::ptrdiff_t(index_))
        clean_ = -1;
    Entry next;
    next.Name = what;
    // Costed before state is moved from, and while Current() is still the entry the new one will
    // follow.
    next.Cost = cost(state, &Current());
    next.State = std::move(state);
    bytes_ += next.Cost;
    states_.push_back(std::move(next));
    index_ = states_.size() - 1;
    trim();
    return true;
}

void EditHistory::Amend(DrawingSnapshot state)
{
    if (states_.empty()) {
        Reset(std::move(state));
        return;
    }
    ShareWithCurrent(state);
    Entry& now = states_[index_];
    bytes_ -= now.Cost;
    now.State = std::move(state);
    now.Cost = cost(now.State, index_ > 0 ? &states_[index_ - 1].State : nullptr);
    bytes_ += now.Cost;
    // The steps that can be redone are kept, but the next one was costed against the old content
    // and has to be measured again.
    if (index_ + 1 < states_.size()) {
        Entry& next = states_[index_ + 1];
        bytes_ -= next.Cost;
        next.Cost = cost(next.State, &now.State);
        bytes_ += next.Cost;
    }
    trim();
}

void EditHistory::trim()
{
    // The oldest states go first; the current one always stays.
    while (bytes_ > limit_ && index_ > 0) {
        // Both costs come off because the second state becomes the first and is then charged in
        // full. If they cost 1000 and 20 and the second holds 1010 by itself, the step frees only
        // 10.
        bytes_ -= states_[0].Cost + states_[1].Cost;
        states_.erase(states_.begin());
        states_[0].Cost = cost(states_[0].State, nullptr);
        // The change that led to this state can no longer be undone, so its name goes.
        states_[0].Name.clear();
        bytes_ += states_[0].Cost;
        --index_;
        // Indices shift down by one, so 3 becomes 2; a clean mark on the dropped state, or one
        // already lost, becomes -1.
        clean_ = clean_ > 0 ? clean_ - 1 : -1;
    }
}

QString EditHistory::UndoName() const { return CanUndo() ? states_[index_].Name : QString(); }

// An entry's name is the change that led to it, so redo takes the name from the entry after the
// current one.
QString EditHistory::RedoName() const { return CanRedo() ? states_[index_ + 1].Name : QString(); }

const DrawingSnapshot* EditHistory::Undo()
{
    if (!CanUndo())
        return nullptr;
    --index_;
    // The pointer leads into states_, so use it before the next Record, Amend or Reset.
    return &states_[index_].State;
}

const DrawingSnapshot* EditHistory::Redo()
{
    if (!CanRedo())
        return nullptr;
    ++index_;
    return &states_[index_].State;
}
