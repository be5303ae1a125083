/*
 * Moves a count, a label and fixed-size calculation records between memory and a stream. The
 * header goes first, and its count decides how many records follow it. Text and Real6 fields are
 * decoded from the raw bytes on each get and encoded into them on each set, so bytes that no
 * setter touches are written out as they were read.
 */
#include "trace/TraceBlock.h"

#include "platform/Real6.h"
#include "platform/Stream.h"

#include <algorithm>
#include <cstring>

namespace {

// Length-prefixed text inside a byte array, in the same form as the stream
// text fields.
QString decodeText(const uint8_t* field, int fieldBytes)
{
    MemoryStream s(QByteArray(reinterpret_cast<const char*>(field), fieldBytes));
    return s.readText(fieldBytes);
}

void encodeText(uint8_t* field, int fieldBytes, const QString& text)
{
    MemoryStream s;
    s.writeText(text, fieldBytes);
    // Replaces the whole field, bytes after the text included, so the stream must hold at least
    // fieldBytes bytes at this point.
    std::memcpy(field, s.bytes().constData(), size_t(fieldBytes));
}

} // namespace

// --- TraceHeader ------------------------------------------------------------

QString TraceHeader::lastLabelText() const
{
    return decodeText(lastLabel.data(), int(lastLabel.size()));
}

void TraceHeader::setLastLabelText(const QString& label)
{
    encodeText(lastLabel.data(), int(lastLabel.size()), label);
}

void TraceHeader::write(Stream& s) const
{
    s.writeI32(calcCount);
    s.writeBytes(lastLabel.data(), qint64(lastLabel.size()));
    s.writeU32(reserved);
}

TraceHeader TraceHeader::read(Stream& s)
{
    TraceHeader h;
    h.calcCount = s.readI32();
    s.read(h.lastLabel.data(), qint64(h.lastLabel.size()));
    h.reserved = s.readU32();
    return h;
}

// --- TraceRecord ------------------------------------------------------------

QString TraceRecord::textAt(int offset, int fieldBytes) const
{
    // The offset and length are not checked; callers pass the constants of the record layout.
    return decodeText(bytes_.data() + offset, fieldBytes);
}

void TraceRecord::setTextAt(int offset, int fieldBytes, const QString& text)
{
    encodeText(bytes_.data() + offset, fieldBytes, text);
}

long double TraceRecord::realAt(int offset) const
{
    real6::Bytes b;
    std::copy_n(bytes_.begin() + offset, b.size(), b.begin());
    return real6::decode(b);
}

void TraceRecord::setRealAt(int offset, long double value)
{
    const real6::Bytes b = real6::encode(value);
    std::copy(b.begin(), b.end(), bytes_.begin() + offset);
}

QString TraceRecord::calcLabel() const { return textAt(kLabelOffset, 4); }
void TraceRecord::setCalcLabel(const QString& label) { setTextAt(kLabelOffset, 4, label); }
// The 101 bytes are a length byte and up to 100 characters. Starting at offset 4 the field ends at
// byte 104, and no accessor touches byte 105.
QString TraceRecord::calcDescription() const { return textAt(kDescriptionOffset, 101); }
void TraceRecord::setCalcDescription(const QString& text) { setTextAt(kDescriptionOffset, 101, text); }
long double TraceRecord::calcPerimeter() const { return realAt(kPerimeterOffset); }
void TraceRecord::setCalcPerimeter(long double value) { setRealAt(kPerimeterOffset, value); }
long double TraceRecord::calcArea() const { return realAt(kAreaOffset); }
void TraceRecord::setCalcArea(long double value) { setRealAt(kAreaOffset, value); }

void TraceRecord::write(Stream& s) const
{
    s.writeBytes(bytes_.data(), kStoredSize);
}

TraceRecord TraceRecord::read(Stream& s)
{
    Bytes b;
    s.read(b.data(), kStoredSize);
    return TraceRecord(b);
}

// --- TraceBlock -------------------------------------------------------------

void TraceBlock::write(Stream& s) const
{
    header.write(s);
    const int n = std::clamp<int32_t>(header.calcCount, 0, kMaxRecords);
    for (int i = 0; i < n; ++i)
        records[size_t(i)].write(s);
}

void TraceBlock::read(Stream& s)
{
    const TraceHeader h = TraceHeader::read(s);
    if (h.calcCount < 0 || h.calcCount > kMaxRecords)
        throw StreamError("trace record count outside 0 to 90");
    // Three records, for example, need 360 bytes after the header.
    if (s.remaining() < qint64(h.calcCount) * TraceRecord::kStoredSize)
        throw StreamError("trace records cut short");
    // Filled aside and assigned last, so that an exception from a later read cannot leave a
    // half-loaded block.
    TraceBlock fresh;
    fresh.header = h;
    for (int i = 0; i < h.calcCount; ++i)
        fresh.records[size_t(i)] = TraceRecord::read(s);
    *this = fresh;
}

qint64 TraceBlock::storedSize() const
{
    // Must clamp as write() does, or the two disagree. A count of 2 gives 12 + 2 * 120 = 252
    // bytes.
    const int n = std::clamp<int32_t>(header.calcCount, 0, kMaxRecords);
    return TraceHeader::kStoredSize + qint64(n) * TraceRecord::kStoredSize;
}
