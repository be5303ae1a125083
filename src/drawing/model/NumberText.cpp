/*
 * Turns numbers into the text shown to the user and typed text back into numbers, and moves values
 * between display units. Formatting rounds on the decimal digits as text, while parsing answers
 * bad input with 0 or no value instead of an error. The functions share no state and can be called
 * in any order.
 */
#include "drawing/model/NumberText.h"

#include "platform/Real6.h"

#include <QByteArray>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

QString FormatRealFixed(long double value, int width, int decimals)
{
    if (!std::isfinite(value))
        return QString("0.00").rightJustified(width);
    // glibc prints the exact decimal expansion of the binary value, so the
    // digits after the kept decimals tell exactly whether we are at, below or
    // above a half.
    char buf[512];
    // The sign is dropped here and put back at the end, so the rounding sees digits alone. With 90
    // decimals and the point, up to 420 integer digits fit the buffer; a longer number falls back
    // to "0.00".
    const int n = std::snprintf(buf, sizeof buf, "%.90Lf", std::fabs(value));
    if (n <= 0 || n >= int(sizeof buf))
        return QString("0.00").rightJustified(width);
    QByteArray digits(buf, n);
    const int point = int(digits.indexOf('.'));
    QByteArray kept = digits.left(point + 1 + decimals);
    const QByteArray rest = digits.mid(point + 1 + decimals);
    // Round half away from zero: the first dropped digit decides.
    const bool up = !rest.isEmpty() && rest[0] >= '5';
    if (up) {
        int i = int(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[i] == '.')
                continue;
            if (kept[i] == '9') {
                kept[i] = '0';
            } else {
                kept[i] = char(kept[i] + 1);
                break;
            }
        }
        // The carry ran past the first digit: 9.996 with two decimals is cut to 9.99, turns into
        // 0.00 and becomes 10.00.
        if (i < 0)
            kept.prepend('1');
    }
    if (kept.endsWith('.'))
        kept.chop(1);
    // A value that rounds to zero gets no sign, so -0.001 gives 0.00 and not -0.00.
    bool nonZero = false;
    for (char c : kept)
        nonZero |= (c >= '1' && c <= '9');
    if (value < 0 && nonZero)
        kept.prepend('-');
    return QString::fromLatin1(kept).rightJustified(width);
}

QString FormatReal(long double value) { return FormatRealFixed(value, 5, 2); }

long double ParseReal(const QString& text) { return TryParseReal(text).value_or(0); }

std::optional<long double> TryParseReal(const QString& text)
{
    const QByteArray t = text.trimmed().toLatin1();
    if (t.isEmpty())
        return std::nullopt;
    // Keeps out what strtold would accept by itself, such as inf, nan and hexadecimal numbers.
    for (char c : t)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long double v = std::strtold(t.constData(), &end);
    // A text read only in part, such as 1.5e, is refused, and so is a number out of long double's
    // range.
    if (end != t.constData() + t.size() || errno == ERANGE || !std::isfinite(v))
        return std::nullopt;
    return real6::round(v);
}

int ParseInteger(const QString& text)
{
    // Leading blanks are allowed, trailing ones are not (as typed numbers are read).
    QString t = text;
    while (t.startsWith(' '))
        t.remove(0, 1);
    if (t.isEmpty() || t.back().isSpace())
        return 0;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok, 10);
    if (!ok || v < INT_MIN || v > INT_MAX)
        return 0;
    return int(v);
}

QString FormatInteger(int value) { return value == 0 ? QString() : QString::number(value); }

DisplayUnit ChooseDisplayUnit(long double value, int units, bool area)
{
    // Exactly 100 stays in centimetres; 250 becomes 2.5 m, and an area of 25000 becomes 2.5 in
    // square metres.
    if (units == 0) {
        if (value > 100)
            return {"(m)", value * (area ? 0.0001L : 0.01L)};
        return {"(cm)", value};
    }
    if (units == 1) {
        if (value > 12)
            return {"(feet)", value * (area ? 0.006944444444444444L : 0.08333333333333333L)};
        return {"(inches)", value};
    }
    return {QString(), value};
}

long double BackToBaseUnit(long double value, const QString& unit, int units, bool area)
{
    if (units == 0 && unit == "(m)")
        return value * (area ? 10000 : 100);
    if (units == 1 && unit == "(feet)")
        return value * (area ? 144 : 12);
    return value;
}

QString FixedWidthText(const QString& text, int n)
{
    if (text.size() > n)
        return text.left(n);
    return text.leftJustified(n + 1, ' ');
}
