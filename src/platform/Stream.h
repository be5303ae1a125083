#pragma once
// Byte streams in the program's stored formats: little-endian integers, the
// 6-byte real, and length-prefixed fixed-width text fields in Windows-1252.
// Readers throw StreamError when a field runs past the end of the stream, so a
// damaged file can never be read beyond its size; the loaders catch it at their
// edge and say why the file was rejected.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <stdexcept>

class QIODevice;

class StreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Stream {
public:
    virtual ~Stream() = default;

    virtual qint64 size() const = 0;
    virtual qint64 position() const = 0;
    // Positions past the end are allowed; a later write fills the gap with zeros.
    virtual void seek(qint64 pos) = 0;
    // Reads up to n bytes, returns how many were read.
    virtual qint64 readSome(void* dst, qint64 n) = 0;
    // Writes all n bytes or throws.
    virtual void writeBytes(const void* src, qint64 n) = 0;
    // Cuts the stream to n bytes or extends it with zeros.
    virtual void setSize(qint64 n) = 0;

    qint64 remaining() const { return size() > position() ? size() - position() : 0; }
    bool atEnd() const { return position() >= size(); }
    void skip(qint64 n);
    // Cut the stream at the current position.
    void truncate() { setSize(position()); }

    // Exact reads: throw StreamError when fewer bytes are left.
    void read(void* dst, qint64 n);
    QByteArray readBytes(qint64 n);
    void writeBytes(const QByteArray& bytes) { writeBytes(bytes.constData(), bytes.size()); }
    void writeZeros(qint64 n);

    uint8_t readU8();
    int16_t readI16();
    uint16_t readU16();
    int32_t readI32();
    uint32_t readU32();
    int64_t readI64();
    double readF64();
    long double readReal6();
    bool readFlag() { return readU8() != 0; }

    void writeU8(uint8_t v);
    void writeI16(int16_t v);
    void writeU16(uint16_t v);
    void writeI32(int32_t v);
    void writeU32(uint32_t v);
    void writeI64(int64_t v);
    void writeF64(double v);
    void writeReal6(long double v);
    void writeFlag(bool v) { writeU8(v ? 1 : 0); }

    // Length-prefixed text in a field of fieldBytes bytes holding at most
    // maxChars characters (default: fieldBytes - 1). Writing cuts the text to
    // maxChars and zeros the rest of the field; reading cuts a length byte
    // larger than maxChars to maxChars and always consumes the whole field.
    void writeText(const QString& text, int fieldBytes, int maxChars = -1);
    QString readText(int fieldBytes, int maxChars = -1);

    // Copies n bytes from src's current position to this stream's position.
    void copyFrom(Stream& src, qint64 n);
};

// A growable stream in memory.
class MemoryStream : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(QByteArray bytes) : buf_(std::move(bytes)) {}

    qint64 size() const override { return buf_.size(); }
    qint64 position() const override { return pos_; }
    void seek(qint64 pos) override;
    qint64 readSome(void* dst, qint64 n) override;
    void writeBytes(const void* src, qint64 n) override;
    using Stream::writeBytes;
    void setSize(qint64 n) override;

    const QByteArray& bytes() const { return buf_; }
    QByteArray takeBytes();
    void reserve(qint64 n) { buf_.reserve(n); }
    // A copy of the whole content in a new stream positioned at 0.
    std::unique_ptr<MemoryStream> clone() const { return std::make_unique<MemoryStream>(buf_); }

private:
    QByteArray buf_;
    qint64 pos_ = 0;
};

// A stream over an open QIODevice: a QFile for reading, or the buffer a
// writer fills for SaveFileWith.
class DeviceStream : public Stream {
public:
    explicit DeviceStream(QIODevice& device) : dev_(device) {}

    qint64 size() const override;
    qint64 position() const override;
    void seek(qint64 pos) override;
    qint64 readSome(void* dst, qint64 n) override;
    void writeBytes(const void* src, qint64 n) override;
    using Stream::writeBytes;
    void setSize(qint64 n) override;

private:
    QIODevice& dev_;
};
