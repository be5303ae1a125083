#pragma once
// The growable integer arrays in which strokes, fills, sprays, blends and
// erasers record their points, runs, dots and stamps. Every array of one
// object has the same highest index (its capacity): indices 0 to 100 at
// first, 100 more whenever an entry is to be added at a full array. Stored
// lists hold a count N followed by N + 1 entries, the used ones and the spare
// one after them; readers take N + 1 entries and use N.

#include <cstdint>
#include <initializer_list>
#include <vector>

class Stream;

namespace recorded {

constexpr int32_t InitialCapacity = 100;
constexpr int32_t CapacityStep = 100;
// Bytes of one stored array value.
constexpr int FieldBytes = 4;

using Column = std::vector<int32_t>;

// Every column back to indices 0 to 100, all 0; the capacity to 100.
void Reset(int32_t& capacity, std::initializer_list<Column*> columns);

// Makes room for an entry at index count: when count >= capacity the
// capacity grows by 100 and every column is extended to the new highest
// index with zeros.
void MakeRoom(int32_t& capacity, int32_t count, std::initializer_list<Column*> columns);

// Writes the count, then count + 1 entries, each entry one value of every
// column in order (a column shorter than count + 1 gives zeros).
void Write(Stream& s, int32_t count, std::initializer_list<const Column*> columns);

// Reads the count and count + 1 entries into the columns, which end with
// highest index count; the capacity becomes the count. The count is checked
// against the bytes left before anything is allocated: a negative count or
// one whose entries do not fit the stream throws StreamError and leaves the
// columns and the capacity as they were. Returns the count.
int32_t Read(Stream& s, int32_t& capacity, std::initializer_list<Column*> columns);

// The stored size of a list of count entries of the given number of columns,
// in 64 bits.
inline int64_t StoredBytes(int64_t count, int columns)
{
    return FieldBytes + (count + 1) * FieldBytes * columns;
}

} // namespace recorded
