/*
 * Keeps parallel integer columns at one common capacity and moves them to and from a stream as a
 * count followed by interleaved rows. Callers call MakeRoom before storing at index count.
 * Capacity is the highest index, not the number of elements, hence the + 1 in each size.
 */
#include "drawing/items/RecordedArrays.h"

#include "platform/Stream.h"

#include <QByteArray>
#include <algorithm>

namespace recorded {

void Reset(int32_t& capacity, std::initializer_list<Column*> columns)
{
    capacity = InitialCapacity;
    for (Column* c : columns)
        c->assign(size_t(InitialCapacity) + 1, 0);
}

void MakeRoom(int32_t& capacity, int32_t count, std::initializer_list<Column*> columns)
{
    // With capacity 100, count 99 changes nothing, while count 100 raises it to 200, or 201
    // elements. The limit keeps capacity + 1 within 32 bits.
    if (count >= capacity)
        capacity = int32_t(std::min<int64_t>(int64_t(count) + CapacityStep, INT32_MAX - 1));
    for (Column* c : columns)
        if (c->size() < size_t(capacity) + 1)
            c->resize(size_t(capacity) + 1, 0);
}

void Write(Stream& s, int32_t count, std::initializer_list<const Column*> columns)
{
    const int32_t n = std::max(count, 0);
    s.writeI32(n);
    const size_t width = columns.size();
    // Three entries in two columns take (3 + 1) * 2 * 4 = 32 bytes after the count.
    QByteArray block(qsizetype((int64_t(n) + 1) * int64_t(width) * FieldBytes), '\0');
    uchar* out = reinterpret_cast<uchar*>(block.data());
    for (int64_t i = 0; i <= n; ++i) {
        for (const Column* c : columns) {
            const uint32_t v = size_t(i) < c->size() ? uint32_t((*c)[size_t(i)]) : 0;
            // Lowest byte first on every machine, as Read puts them together.
            out[0] = uchar(v);
            out[1] = uchar(v >> 8);
            out[2] = uchar(v >> 16);
            out[3] = uchar(v >> 24);
            out += FieldBytes;
        }
    }
    s.writeBytes(block);
}

int32_t Read(Stream& s, int32_t& capacity, std::initializer_list<Column*> columns)
{
    const int32_t n = s.readI32();
    const int64_t width = int64_t(columns.size());
    // Worked in 64 bits so that a huge count cannot wrap round and pass the check.
    if (n < 0 || (int64_t(n) + 1) * width * FieldBytes > s.remaining())
        throw StreamError("recorded list does not fit the object record");
    const QByteArray block = s.readBytes((int64_t(n) + 1) * width * FieldBytes);
    const uchar* in = reinterpret_cast<const uchar*>(block.constData());
    for (Column* c : columns)
        c->assign(size_t(n) + 1, 0);
    for (size_t i = 0; i <= size_t(n); ++i) {
        for (Column* c : columns) {
            (*c)[i] = int32_t(uint32_t(in[0]) | (uint32_t(in[1]) << 8) | (uint32_t(in[2]) << 16) |
                              (uint32_t(in[3]) << 24));
            in += FieldBytes;
        }
    }
    // The list now counts as full, so the next MakeRoom at index n extends it.
    capacity = n;
    return n;
}

} // namespace recorded
