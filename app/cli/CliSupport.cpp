/*
 * Carries what the tool tells its user: messages go to stderr as single lines through errorLine,
 * results to stdout through printLine. The helpers that report a failure also return the exit
 * status, so a command can report and end in one return statement. JsonWriter appends to one
 * string, and its value, key and begin methods first call beforeValue, which decides from a stack
 * of open levels whether a comma is due. The caller must balance begin and end calls and give a
 * key before a value inside an object, since nothing here checks that.
 */
#include "CliSupport.h"

#include "Commands.h"

#include <cmath>
#include <cstdio>

#include "platform/ShownText.h"

#include <QLocale>
#include <QtGlobal>

namespace cli {

void errorLine(const QString& message)
{
    // One message is one line, whatever a file or a file name holds.
    const QByteArray line = QStringLiteral("hortiplan-cli: %1\n").arg(OneLineText(message)).toUtf8();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

int fail(const QString& file, const QString& reason)
{
    errorLine(file + QLatin1String(": ") + reason);
    return BadInput;
}

int failSave(const QString& message)
{
    errorLine(message);
    return BadInput;
}

void warn(const QStringList& messages)
{
    for (const QString& m : messages)
        errorLine(m);
}

void quietToolkitMessages()
{
    // The toolkit's own notes (a platform plugin's, a missing runtime
    // directory, a device's) are for developers; a user of the tool sees
    // only the tool's messages. A fatal one still ends the run, with a line.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg)
            errorLine(message);
    });
}

QString usageText()
{
    QStringList lines{QStringLiteral("usage:")};
    for (const Command& c : commands())
        lines << QStringLiteral("  hortiplan-cli %1 %2").arg(QString::fromUtf8(c.name), QString::fromUtf8(c.arguments));
    return lines.join('\n');
}

int usageError(const QString& problem)
{
    errorLine(problem);
    std::fprintf(stderr, "%s\n", qUtf8Printable(usageText()));
    return Usage;
}

void printLine(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

namespace {

QString quoted(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += '"';
    return out;
}

} // namespace

void JsonWriter::beforeValue()
{
    // A value right after its key takes no comma, because key() already wrote the one that was
    // due. For keys a and b with values 1 and 2, key a clears the level's first flag, key b finds
    // it cleared and writes the comma, giving {"a":1,"b":2}.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!firstInLevel_.empty()) {
        if (!firstInLevel_.back())
            out_ += ',';
        firstInLevel_.back() = false;
    }
}

JsonWriter& JsonWriter::beginObject()
{
    beforeValue();
    out_ += '{';
    firstInLevel_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endObject()
{
    // Needs the level that beginObject pushed. The enclosing level's flag, cleared when this
    // object began, counts again, so a following sibling gets its comma.
    firstInLevel_.pop_back();
    out_ += '}';
    return *this;
}

JsonWriter& JsonWriter::beginArray()
{
    beforeValue();
    out_ += '[';
    firstInLevel_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endArray()
{
    firstInLevel_.pop_back();
    out_ += ']';
    return *this;
}

JsonWriter& JsonWriter::key(const QString& name)
{
    beforeValue();
    out_ += quoted(name);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(const QString& text)
{
    beforeValue();
    out_ += quoted(text);
    return *this;
}

JsonWriter& JsonWriter::value(qint64 number)
{
    beforeValue();
    out_ += QString::number(number);
    return *this;
}

JsonWriter& JsonWriter::value(double number)
{
    // JSON has no infinity or NaN. null() calls beforeValue itself, so this must return before the
    // call below; a second call would put a comma between the key and its null.
    if (!std::isfinite(number))
        return null();
    beforeValue();
    out_ += QString::number(number, 'g', QLocale::FloatingPointShortest);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag)
{
    beforeValue();
    out_ += flag ? QLatin1String("true") : QLatin1String("false");
    return *this;
}

JsonWriter& JsonWriter::null()
{
    beforeValue();
    out_ += QLatin1String("null");
    return *this;
}

} // namespace cli
