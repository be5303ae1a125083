#pragma once
// Helpers shared by the settings tests.

#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// A length-prefixed text field as stored: length byte, text, zeros.
inline QByteArray textField(const QByteArray& text, int fieldBytes)
{
    QByteArray f(fieldBytes, '\0');
    f[0] = char(text.size());
    f.replace(1, text.size(), text);
    return f;
}

// The text of a stored field at an offset.
inline QByteArray fieldText(const QByteArray& bytes, int offset)
{
    return bytes.mid(offset + 1, uint8_t(bytes[offset]));
}
