#pragma once
// Shared pieces of the command-line tool: exit statuses, the one-line error,
// and a small JSON writer that keeps keys in the order they are written.

#include <QString>
#include <QStringList>

#include <vector>

namespace cli {

enum ExitStatus : int {
    Ok = 0,
    BadInput = 1,  // a file that cannot be read or written
    Usage = 2,     // wrong command line
};

// "hortiplan-cli: <message>" on stderr, its control characters escaped so
// that it stays one line.
void errorLine(const QString& message);
// "hortiplan-cli: <file>: <reason>" on stderr; returns BadInput.
int fail(const QString& file, const QString& reason);
// "hortiplan-cli: <message>" on stderr for a file that was not saved (the
// message names the file and says why); returns BadInput.
int failSave(const QString& message);
// "hortiplan-cli: <message>" on stderr for each message that does not stop
// the command (a set-up file that could not be rewritten, say).
void warn(const QStringList& messages);
// "hortiplan-cli: <problem>" and the usage text on stderr; returns Usage.
int usageError(const QString& problem);
// From now on no toolkit warning reaches stderr; a fatal one prints its line.
void quietToolkitMessages();
// The usage text of every command.
QString usageText();

// Writes stdout as UTF-8 followed by a line break.
void printLine(const QString& text);

// Compact JSON on one line. Keys come out in the order written.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(const QString& name);
    JsonWriter& value(const QString& text);
    JsonWriter& value(const char* text) { return value(QString::fromUtf8(text)); }
    JsonWriter& value(qint64 number);
    JsonWriter& value(int number) { return value(qint64(number)); }
    JsonWriter& value(double number);  // null when not finite
    JsonWriter& value(bool flag);
    JsonWriter& null();

    const QString& text() const { return out_; }

private:
    void beforeValue();

    QString out_;
    std::vector<bool> firstInLevel_;
    bool afterKey_ = false;
};

} // namespace cli
