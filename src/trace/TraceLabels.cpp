#include "trace/TraceLabels.h"

namespace {

constexpr int kMaxLetters = 3;

bool isLabel(const QString& label)
{
    if (label.isEmpty() || label.size() > kMaxLetters)
        return false;
    for (QChar c : label)
        if (c < QChar('A') || c > QChar('Z'))
            return false;
    return true;
}

} // namespace

QString NextLabel(const QString& label)
{
    if (!isLabel(label))
        return QStringLiteral("A");
    // Count up in letters: the last letter advances, a Z rolls over to A and
    // carries into the letter before it.
    QString next = label;
    for (int i = int(next.size()) - 1; i >= 0; --i) {
        if (next[i] != QChar('Z')) {
            next[i] = QChar(next[i].unicode() + 1);
            return next;
        }
        next[i] = QChar('A');
    }
    // Every letter was Z: one letter more, unless the field is full.
    if (next.size() >= kMaxLetters)
        return QStringLiteral("A");
    return QChar('A') + next;
}

QString PreviousLabel(const QString& label)
{
    if (!isLabel(label))
        return label;
    if (label == QStringLiteral("A"))
        return label;
    QString prev = label;
    for (int i = int(prev.size()) - 1; i >= 0; --i) {
        if (prev[i] != QChar('A')) {
            prev[i] = QChar(prev[i].unicode() - 1);
            return prev;
        }
        prev[i] = QChar('Z');
    }
    // Every letter was A: one letter fewer ("AA" -> "Z").
    return prev.mid(1);
}
