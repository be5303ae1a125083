#pragma once
// Byte and file helpers shared by the tests: whole-file reads and writes and
// little-endian patches of stored images.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

// The whole file, or empty when it cannot be read.
inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the file with exactly these bytes; false when it could not be written whole.
[[nodiscard]] inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline int32_t i32At(const QByteArray& b, qint64 off)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(b[off + i])) << (8 * i);
    return int32_t(v);
}

inline void putI32(QByteArray& b, qint64 off, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        b[off + i] = char(uint32_t(value) >> (8 * i));
}

// A copy of the bytes with one int32 replaced, for building damaged images.
inline QByteArray withI32(QByteArray b, qint64 off, int32_t value)
{
    putI32(b, off, value);
    return b;
}

// A length-prefixed text field as stored: length byte, text, zeros.
inline QByteArray textField(const QByteArray& text, int fieldBytes)
{
    QByteArray f(fieldBytes, '\0');
    f[0] = char(text.size());
    f.replace(1, text.size(), text);
    return f;
}

// The text of a stored length-prefixed field at an offset.
inline QByteArray fieldText(const QByteArray& bytes, qint64 offset)
{
    return bytes.mid(offset + 1, uint8_t(bytes[offset]));
}

// The same field as the text it holds.
inline QString textAt(const QByteArray& bytes, qint64 offset)
{
    return QString::fromLatin1(fieldText(bytes, offset));
}
