/*
 * Builds typed reads and writes on a few virtual primitives, which MemoryStream implements over a
 * byte array and DeviceStream over a QIODevice. Numbers pass through helpers that place each byte
 * by shifting, so the host's byte order does not matter. The exact reads compare the wanted length
 * with remaining() before they take data. A StreamError does not roll back fields already read or
 * written.
 */
#include "platform/Stream.h"

#include "platform/Real6.h"
#include "platform/TextCodec.h"

#include <QIODevice>
#include <QFileDevice>
#include <algorithm>
#include <bit>
#include <cstring>

namespace {

template <typename T>
T fromLittle(const uint8_t* p)
{
    using U = std::make_unsigned_t<T>;
    // Assembled in the unsigned type and cast at the end: the bytes FE FF give 0xFFFE, which is -2
    // as int16_t.
    U v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        v |= U(p[i]) << (8 * i);
    return T(v);
}

template <typename T>
void toLittle(T value, uint8_t* p)
{
    using U = std::make_unsigned_t<T>;
    U v = U(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        p[i] = uint8_t(v >> (8 * i));
}

template <typename T>
T readInt(Stream& s)
{
    uint8_t b[sizeof(T)];
    s.read(b, sizeof(T));
    return fromLittle<T>(b);
}

template <typename T>
void writeInt(Stream& s, T v)
{
    uint8_t b[sizeof(T)];
    toLittle<T>(v, b);
    s.writeBytes(b, sizeof(T));
}

} // namespace

void Stream::read(void* dst, qint64 n)
{
    // Tested first, so a read past the end throws with position and dst untouched. The second
    // error is left for a device that delivers less than its size promised.
    if (n < 0 || n > remaining())
        throw StreamError("unexpected end of data");
    if (readSome(dst, n) != n)
        throw StreamError("read error");
}

QByteArray Stream::readBytes(qint64 n)
{
    // Checked before allocating: a size read from a damaged file must not
    // become a huge allocation.
    if (n < 0 || n > remaining())
        throw StreamError("unexpected end of data");
    // May stay uninitialised, as read() fills all n bytes or throws.
    QByteArray out(n, Qt::Uninitialized);
    read(out.data(), n);
    return out;
}

void Stream::skip(qint64 n)
{
    // seek() allows positions past the end, so the limit has to be held here. A negative n is
    // refused, so skip() cannot move back.
    if (n < 0 || n > remaining())
        throw StreamError("unexpected end of data");
    seek(position() + n);
}

void Stream::writeZeros(qint64 n)
{
    static const char zeros[256] = {};
    // Goes out in blocks of up to 256 bytes, 600 as 256, 256 and 88; zero or a negative n writes
    // nothing.
    while (n > 0) {
        const qint64 k = std::min<qint64>(n, sizeof zeros);
        writeBytes(zeros, k);
        n -= k;
    }
}

uint8_t Stream::readU8() { return readInt<uint8_t>(*this); }
int16_t Stream::readI16() { return readInt<int16_t>(*this); }
uint16_t Stream::readU16() { return readInt<uint16_t>(*this); }
int32_t Stream::readI32() { return readInt<int32_t>(*this); }
uint32_t Stream::readU32() { return readInt<uint32_t>(*this); }
int64_t Stream::readI64() { return readInt<int64_t>(*this); }
double Stream::readF64() { return std::bit_cast<double>(readInt<uint64_t>(*this)); }

long double Stream::readReal6()
{
    real6::Bytes b;
    read(b.data(), 6);
    return real6::decode(b);
}

void Stream::writeU8(uint8_t v) { writeInt(*this, v); }
void Stream::writeI16(int16_t v) { writeInt(*this, v); }
void Stream::writeU16(uint16_t v) { writeInt(*this, v); }
void Stream::writeI32(int32_t v) { writeInt(*this, v); }
void Stream::writeU32(uint32_t v) { writeInt(*this, v); }
void Stream::writeI64(int64_t v) { writeInt(*this, v); }
void Stream::writeF64(double v) { writeInt(*this, std::bit_cast<uint64_t>(v)); }

void Stream::writeReal6(long double v)
{
    const real6::Bytes b = real6::encode(v);
    writeBytes(b.data(), 6);
}

void Stream::writeText(const QString& text, int fieldBytes, int maxChars)
{
    // A negative limit, or one the field cannot hold, becomes the field less its length byte, and
    // at most 255, the most one byte can count. fieldBytes must be at least 1.
    if (maxChars < 0 || maxChars > fieldBytes - 1)
        maxChars = std::min(fieldBytes - 1, 255);
    // Cut after encoding, which gives one byte per UTF-16 unit, so the limit counts stored bytes:
    // "Tower" in a 4-byte field becomes 3, 'T', 'o', 'w'.
    QByteArray bytes = cp1252::encode(text).left(maxChars);
    QByteArray field(fieldBytes, '\0');
    field[0] = char(uint8_t(bytes.size()));
    std::memcpy(field.data() + 1, bytes.constData(), size_t(bytes.size()));
    writeBytes(field);
}

QString Stream::readText(int fieldBytes, int maxChars)
{
    if (maxChars < 0 || maxChars > fieldBytes - 1)
        maxChars = std::min(fieldBytes - 1, 255);
    const QByteArray field = readBytes(fieldBytes);
    // Taken unsigned, or a length of 200 would turn negative where char is signed; in a 21-byte
    // field it is cut to 20.
    const int n = std::min<int>(uint8_t(field[0]), maxChars);
    return cp1252::decode(field.constData() + 1, n);
}

void Stream::copyFrom(Stream& src, qint64 n)
{
    // Checked for the whole length at once, so nothing is written when src is too short.
    if (n < 0 || n > src.remaining())
        throw StreamError("unexpected end of data");
    // src must be another stream: within one stream the reads and writes would move the same
    // position.
    char buf[64 * 1024];
    while (n > 0) {
        const qint64 k = std::min<qint64>(n, sizeof buf);
        src.read(buf, k);
        writeBytes(buf, k);
        n -= k;
    }
}

// --- MemoryStream ---------------------------------------------------------

void MemoryStream::seek(qint64 pos)
{
    if (pos < 0)
        throw StreamError("negative stream position");
    pos_ = pos;
}

qint64 MemoryStream::readSome(void* dst, qint64 n)
{
    // Past the end the difference is negative and becomes 0; the inner max keeps the upper bound
    // from falling below the lower, which clamp() forbids. With size 10, position 7 and n 5 this
    // gives 3.
    const qint64 k = std::clamp<qint64>(buf_.size() - pos_, 0, std::max<qint64>(n, 0));
    if (k > 0)
        std::memcpy(dst, buf_.constData() + pos_, size_t(k));
    pos_ += k;
    return k;
}

void MemoryStream::writeBytes(const void* src, qint64 n)
{
    // An empty write past the end therefore does not extend the stream.
    if (n <= 0)
        return;
    const qint64 end = pos_ + n;
    if (end > buf_.size()) {
        // At least doubles the capacity, so that many small writes do not each reallocate.
        if (end > buf_.capacity())
            buf_.reserve(std::max(end, qint64(buf_.capacity()) * 2));
        const qint64 old = buf_.size();
        buf_.resize(end);
        // resize() leaves new bytes undefined, and only the gap before pos_ is not overwritten
        // below. With size 4, position 10 and 2 bytes to write, bytes 4 to 9 are zeroed and the
        // size becomes 12.
        if (pos_ > old)
            std::memset(buf_.data() + old, 0, size_t(pos_ - old));
    }
    std::memcpy(buf_.data() + pos_, src, size_t(n));
    pos_ = end;
}

void MemoryStream::setSize(qint64 n)
{
    if (n < 0)
        throw StreamError("negative stream size");
    const qint64 old = buf_.size();
    buf_.resize(n);
    if (n > old)
        std::memset(buf_.data() + old, 0, size_t(n - old));
    // A cut pulls the position back to the new end; growing leaves it.
    pos_ = std::min(pos_, n);
}

QByteArray MemoryStream::takeBytes()
{
    // The stream is left empty at position 0 and can be filled again.
    pos_ = 0;
    return std::exchange(buf_, QByteArray());
}

// --- DeviceStream ---------------------------------------------------------

qint64 DeviceStream::size() const { return dev_.size(); }
qint64 DeviceStream::position() const { return dev_.pos(); }

void DeviceStream::seek(qint64 pos)
{
    if (pos < 0 || !dev_.seek(pos))
        throw StreamError("cannot seek in file");
}

qint64 DeviceStream::readSome(void* dst, qint64 n)
{
    const qint64 k = dev_.read(static_cast<char*>(dst), n);
    if (k < 0)
        throw StreamError(dev_.errorString().toStdString());
    return k;
}

void DeviceStream::writeBytes(const void* src, qint64 n)
{
    if (n <= 0)
        return;
    if (dev_.write(static_cast<const char*>(src), n) != n)
        throw StreamError(dev_.errorString().toStdString());
}

void DeviceStream::setSize(qint64 n)
{
    // Only file devices can be resized; for a QBuffer, say, the cast gives null and the call
    // throws.
    auto* file = qobject_cast<QFileDevice*>(&dev_);
    if (!file || !file->resize(n))
        throw StreamError("cannot resize file");
}
