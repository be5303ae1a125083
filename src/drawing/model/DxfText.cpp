/*
 * Turns the bytes of DXF strings into QString text in two stages. The TextDecoder constructor
 * settles how bytes are read, and decode() applies that choice, except that a string forming UTF-8
 * beyond ASCII is read as UTF-8 regardless. On its result, plain(), text() and mtext() resolve
 * different sets of codes, in an order that matters, since one step can produce characters that
 * the next would take for a code.
 */
#include "drawing/model/DxfText.h"

#include "platform/TextCodec.h"

#include <QStringDecoder>

namespace {

// The toolkit's name of a Windows code page.
QByteArray decoderName(int page)
{
    switch (page) {
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    default: return "windows-" + QByteArray::number(page);
    }
}

int hexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// "\U+XXXX" at i, or -1.
int escapeAt(const QString& s, qsizetype i)
{
    if (i + 7 > s.size() || s[i] != QLatin1Char('\\') || (s[i + 1] != QLatin1Char('U') && s[i + 1] != QLatin1Char('u')) ||
        s[i + 2] != QLatin1Char('+'))
        return -1;
    int v = 0;
    for (int k = 3; k < 7; ++k) {
        const int h = hexValue(s[i + k]);
        if (h < 0)
            return -1;
        // For "\U+00B0" v runs through 0, 0, 11 and 176.
        v = v * 16 + h;
    }
    return v;
}

QString unescape(const QString& s)
{
    if (!s.contains(QLatin1Char('\\')))
        return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const int v = escapeAt(s, i);
        if (v >= 0) {
            out += QChar(char16_t(v));
            // With the loop's own step this passes all seven characters. Each escape adds one
            // UTF-16 unit, so two escapes in a row can form a surrogate pair.
            i += 6;
        } else {
            out += s[i];
        }
    }
    return out;
}

QString percentCodes(const QString& s)
{
    if (!s.contains(QLatin1String("%%")))
        return s;
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('%') && i + 2 < s.size() && s[i + 1] == QLatin1Char('%')) {
            const QChar c = s[i + 2].toLower();
            if (c == QLatin1Char('d')) {
                out += QChar(0x00B0);
            } else if (c == QLatin1Char('p')) {
                out += QChar(0x00B1);
            } else if (c == QLatin1Char('c')) {
                out += QChar(0x2300);
            } else if (c == QLatin1Char('%')) {
                out += QLatin1Char('%');
            } else if (c == QLatin1Char('u') || c == QLatin1Char('o') || c == QLatin1Char('k')) {
            } else if (c.isDigit() && i + 4 < s.size() && s[i + 3].isDigit() && s[i + 4].isDigit()) {
                // "%%065" gives 65, the letter A; codes below 32 are dropped. The step of 2 below
                // adds to the shared one and the loop's, five characters in all.
                const int code = s.mid(i + 2, 3).toInt();
                if (code >= 32)
                    out += QChar(char16_t(code));
                i += 2;
            } else {
                // For an unknown code only the first percent sign is copied and scanning resumes
                // at the second, so "%%x" comes out unchanged.
                out += s[i];
                continue;
            }
            i += 2;
            continue;
        }
        out += s[i];
    }
    return out;
}

// Bytes beyond ASCII that form UTF-8 sequences throughout.
bool isUtf8BeyondAscii(const std::string& s)
{
    bool beyond = false;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the number of continuation bytes; -1 marks a byte that cannot start
        // a sequence. A lone 0xE9, é in Windows-1252, asks for two more bytes and fails the length
        // test if it ends the string.
        int follow = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : -1;
        if (follow < 0 || i + size_t(follow) >= s.size())
            return false;
        for (int k = 1; k <= follow; ++k)
            if ((static_cast<unsigned char>(s[i + size_t(k)]) & 0xC0) != 0x80)
                return false;
        beyond = true;
        i += size_t(follow) + 1;
    }
    return beyond;
}

} // namespace

// The version is compared as text: "AC1015" goes on to the code page, "AC1032" takes UTF-8. A page
// that cannot be resolved leaves cp1252_ true and is read as Windows-1252, while name() still
// reports what the header gave.
TextDecoder::TextDecoder(const std::string& version, const std::string& codepage)
{
    // AC1021 is AutoCAD 2007's format, the first written in UTF-8.
    if (version.size() >= 6 && version.compare(0, 2, "AC") == 0 && version.compare(2, 4, "1021") >= 0) {
        utf8_ = true;
        name_ = QStringLiteral("UTF-8");
        return;
    }
    QString page = QString::fromLatin1(codepage.c_str()).trimmed();
    if (page.isEmpty())
        page = QStringLiteral("ANSI_1252");
    name_ = page;
    const QString upperPage = page.toUpper();
    if (upperPage == QLatin1String("ANSI_1252") || !upperPage.startsWith(QLatin1String("ANSI_")))
        return;
    bool ok = false;
    const int number = upperPage.mid(5).toInt(&ok);
    if (!ok)
        return;
    auto decoder = std::make_unique<QStringDecoder>(decoderName(number).constData());
    if (decoder->isValid()) {
        other_ = std::move(decoder);
        cp1252_ = false;
    }
}

TextDecoder::~TextDecoder() = default;

QString TextDecoder::decode(const std::string& bytes) const
{
    if (utf8_)
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    // Many programs write UTF-8 whatever the header says: a text that is
    // UTF-8 beyond ASCII is read as such.
    if (isUtf8BeyondAscii(bytes))
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    if (cp1252_ || !other_)
        return cp1252::decode(bytes.data(), int(bytes.size()));
    QStringDecoder& d = *other_;
    // The decoder is kept between calls, so an incomplete character at the end of one string must
    // not carry over into the next.
    d.resetState();
    return d.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

QString TextDecoder::plain(const std::string& bytes) const { return unescape(decode(bytes)); }

// The %% codes go first, so percent signs that come from \U+0025 escapes are not read as the start
// of a code.
QString TextDecoder::text(const std::string& bytes) const { return unescape(percentCodes(decode(bytes))); }

QStringList TextDecoder::mtext(const std::string& bytes) const
{
    // The \U+ escapes are left for the loop: resolved beforehand, one that stands for a brace or
    // backslash would be taken for formatting.
    const QString s = percentCodes(decode(bytes));
    QStringList lines;
    QString line;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('{') || c == QLatin1Char('}'))
            continue;
        if (c == QLatin1Char('\n')) {
            lines << line;
            line.clear();
            continue;
        }
        if (c != QLatin1Char('\\') || i + 1 >= n) {
            line += c;
            continue;
        }
        if (const int v = escapeAt(s, i); v >= 0) {
            line += QChar(char16_t(v));
            i += 6;
            continue;
        }
        const QChar code = s[i + 1];
        switch (code.unicode()) {
        case 'P':
        case 'N':
        case 'X':
            lines << line;
            line.clear();
            ++i;
            break;
        case '~':
            line += QLatin1Char(' ');
            ++i;
            break;
        case '\\':
        case '{':
        case '}':
            line += code;
            ++i;
            break;
        case 'L': case 'l': case 'O': case 'o': case 'K': case 'k':
            ++i;
            break;
        case 'S': {
            // A stacked fraction: its two parts with a slash.
            const qsizetype end = s.indexOf(QLatin1Char(';'), i + 2);
            QString part = s.mid(i + 2, (end < 0 ? n : end) - (i + 2));
            part.replace(QLatin1Char('^'), QLatin1Char('/')).replace(QLatin1Char('#'), QLatin1Char('/'));
            line += part;
            // Stops on the semicolon, which the loop's step then passes; without one the rest of
            // the text belongs to the fraction. "\S1#2;" gives "1/2".
            i = end < 0 ? n : end;
            break;
        }
        case 'f': case 'F': case 'H': case 'h': case 'C': case 'c': case 'T': case 't': case 'Q': case 'q':
        case 'W': case 'w': case 'A': case 'a': case 'p': {
            // A setting up to its semicolon.
            const qsizetype end = s.indexOf(QLatin1Char(';'), i + 2);
            i = end < 0 ? n : end;
            break;
        }
        default:
            line += c;
            break;
        }
    }
    // The last line has no break after it, so it is added here. Blank lines are then removed from
    // the end only; an empty text gives an empty list.
    lines << line;
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.pop_back();
    return lines;
}
