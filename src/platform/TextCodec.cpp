/*
 * Converts between Windows-1252 bytes and UTF-16 units one for one, so lengths match both ways:
 * kHigh is indexed to decode and searched to encode, and the other bytes equal their code points.
 */
#include "platform/TextCodec.h"

#include <array>

namespace cp1252 {

namespace {
// Bytes 0x80..0x9F; the five unassigned ones pass through as C1 controls,
// as Windows does. Bytes 0xA0..0xFF equal their Latin-1 code points.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t toUnicode(uint8_t b)
{
    return (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(b);
}
} // namespace

QString decode(const char* bytes, int n)
{
    QString out(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        out[i] = QChar(toUnicode(uint8_t(bytes[i])));
    return out;
}

QByteArray encode(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        // Stays '?' unless kHigh holds the unit, whose index then gives the byte: U+2122 at index
        // 25 becomes 0x99. A surrogate pair yields two '?'.
        char mapped = '?';
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] == u) {
                mapped = char(0x80 + i);
                break;
            }
        out.append(mapped);
    }
    return out;
}

} // namespace cp1252
