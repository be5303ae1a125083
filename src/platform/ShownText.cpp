/*
 * Makes text fit for a one-line message in a single pass that writes control characters as escapes
 * and ends with "..." past a limit; the public functions differ only in that limit.
 */
#include "platform/ShownText.h"

#include <algorithm>

namespace {

bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

void appendEscaped(QString& out, char16_t c)
{
    switch (c) {
    case '\n': out += QLatin1String("\\n"); return;
    case '\r': out += QLatin1String("\\r"); return;
    case '\t': out += QLatin1String("\\t"); return;
    default: break;
    }
    if (c <= 0xFF)
        out += QStringLiteral("\\x%1").arg(unsigned(c), 2, 16, QLatin1Char('0'));
    else
        out += QStringLiteral("\\u%1").arg(unsigned(c), 4, 16, QLatin1Char('0'));
}

QString escaped(const QString& text, qsizetype maxChars)
{
    QString out;
    out.reserve(std::min(text.size(), maxChars) + 8);
    qsizetype shown = 0;
    for (const QChar ch : text) {
        // Counts source characters, not the longer escapes, and tests before taking the next: with
        // a limit of 3, "abc" stays whole and "abcd" becomes "abc...".
        if (shown == maxChars) {
            out += QLatin1String("...");
            break;
        }
        if (isControl(ch.unicode()))
            appendEscaped(out, ch.unicode());
        else
            out += ch;
        ++shown;
    }
    return out;
}

} // namespace

QString ShownFileText(const QString& text, int maxChars)
{
    // A negative limit would never equal the count, so nothing would be cut.
    return escaped(text, std::max(maxChars, 1));
}

QString OneLineText(const QString& text)
{
    return escaped(text, text.size());
}

QString ShownPath(const QString& path)
{
    return escaped(path, ShownPathChars);
}
