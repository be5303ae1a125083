#pragma once
// Windows-1252, the code page of every stored text. Unicode in memory.

#include <QByteArray>
#include <QString>

namespace cp1252 {

QString decode(const char* bytes, int n);
inline QString decode(const QByteArray& b) { return decode(b.constData(), int(b.size())); }
// Characters outside the code page become '?'.
QByteArray encode(const QString& text);

} // namespace cp1252
