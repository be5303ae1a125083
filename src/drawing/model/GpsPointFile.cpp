/*
 * Turns the bytes of a point file into header and data records, or into one message that says
 * which line is wrong. ReadPointFile loads the file within the size limit and hands the bytes to
 * ReadPoints, which runs a Reader over them once. The reader splits a line into fields, checks its
 * kind and its numbers, and at the end checks that some item has a point. The first problem stops
 * the reading and clears the records, so a result holds either records or an error.
 */
#include "drawing/model/GpsPointFile.h"

#include "drawing/model/NumberText.h"
#include "platform/TextCodec.h"

#include <QFile>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace gpsfile {

namespace {

// One line's fields as read, before its record is made.
struct Line {
    // readLine adds the last field even when it is empty, so a line read without a problem has at
    // least one entry and readRecords can take front() unchecked.
    std::vector<QByteArray> fields;
    bool endedByFile = false;  // no carriage return after it
};

// What went wrong, before the message is made.
struct Problem {
    int line = 0;
    QString what;
};

QString shown(const QByteArray& field) { return cp1252::decode(field); }

bool isKind(const QByteArray& field, const char* kind) { return field.compare(kind, Qt::CaseInsensitive) == 0; }

// A text strtold reads in full as infinite or not a number ("inf", "nan",
// "1e9999"): said apart from other texts that are not numbers.
bool isNonFiniteNumber(const QByteArray& field)
{
    const QByteArray t = field.trimmed();
    if (t.isEmpty())
        return false;
    char* end = nullptr;
    // strtold reports a range error in errno but does not clear it, so an ERANGE left by an
    // earlier call would be taken for this number's.
    errno = 0;
    const long double v = std::strtold(t.constData(), &end);
    if (end != t.constData() + t.size())
        return false;
    // ERANGE may also be set for numbers too small to hold, such as "1e-9999"; their result is
    // near zero, so the size test keeps them out.
    return !std::isfinite(v) || (errno == ERANGE && std::fabs(v) > 1);
}

std::optional<double> coordinate(const QByteArray& field, const char* axis, int line, std::optional<Problem>& problem)
{
    if (const auto v = TryParseReal(shown(field)))
        return double(*v);
    // The messages below insert the axis name and this text with one arg call, so a "%1" in the
    // file's own text is not replaced in turn.
    const QString text = shown(field);
    if (field.trimmed().isEmpty())
        problem = Problem{line, QStringLiteral("the %1 value is empty.").arg(QLatin1String(axis))};
    else if (isNonFiniteNumber(field))
        problem = Problem{line, QStringLiteral("the %1 value \"%2\" is not a finite number.")
                                    .arg(QLatin1String(axis), text)};
    else
        problem = Problem{line, QStringLiteral("the %1 value \"%2\" is not a number.").arg(QLatin1String(axis), text)};
    return std::nullopt;
}

// Good for one read(), because the position is not put back. It keeps a reference to the bytes,
// which must outlive it.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}

    ReadResult read()
    {
        ReadResult result;
        const std::optional<Problem> problem = readRecords(result.Records);
        if (problem) {
            result.Records.clear();
            result.ErrorLine = problem->line;
            result.Error = message(*problem);
        }
        return result;
    }

private:
    std::optional<Problem> readRecords(std::vector<Record>& records)
    {
        int line = 1;
        for (;;) {
            Line fields;
            if (auto problem = readLine(line, fields))
                return problem;
            const QByteArray& kind = fields.fields.front();
            const bool header = isKind(kind, "header");
            const bool data = isKind(kind, "data");
            // A file that ends with a carriage return leaves one empty field here and ends
            // normally, and so does a last word without a comma. The same word followed by a comma
            // or a carriage return is an error.
            if (!header && !data) {
                // The very end of the file: whatever is there only ends the reading.
                if (fields.fields.size() == 1 && fields.endedByFile)
                    break;
                const QString expected = QStringLiteral("a line starts with \"header\" or \"data\".");
                if (kind.isEmpty())
                    return Problem{line, QStringLiteral("the line is empty; ") + expected};
                return Problem{line, QStringLiteral("the line starts with \"%1\"; ").arg(shown(kind)) + expected};
            }
            // Headers need three fields as well: "header,a" makes no record and so starts no item.
            // A data line this short is skipped before its numbers are looked at.
            if (fields.fields.size() >= 3) {
                Record record;
                record.Line = line;
                record.Kind = header ? RecordKind::Header : RecordKind::Data;
                if (data) {
                    std::optional<Problem> problem;
                    const auto x = coordinate(fields.fields[1], "x", line, problem);
                    if (!x)
                        return problem;
                    const auto y = coordinate(fields.fields[2], "y", line, problem);
                    if (!y)
                        return problem;
                    record.X = *x;
                    record.Y = *y;
                }
                records.push_back(record);
            }
            if (fields.endedByFile)
                break;
            ++line;
        }
        lastLine_ = line;
        return itemsHoldPoints(records);
    }

    // A file that would make nothing is said to be wrong, not taken as done.
    std::optional<Problem> itemsHoldPoints(const std::vector<Record>& records) const
    {
        // Data records before the first header do not count here, though they stay in the records.
        // One data record after a header is enough.
        bool inItem = false;
        bool anyHeader = false;
        for (const Record& r : records) {
            if (r.Kind == RecordKind::Header) {
                inItem = true;
                anyHeader = true;
            } else if (inItem) {
                return std::nullopt;
            }
        }
        const QString where = QStringLiteral("(the end of the file): ");
        if (!anyHeader)
            return Problem{lastLine_, where + QStringLiteral("there is no \"header\" line, so no point belongs to "
                                                             "an item.")};
        return Problem{lastLine_, where + QStringLiteral("no item holds a point (no \"data\" line follows a "
                                                         "\"header\" line).")};
    }

    // Reads the fields of one line, up to its carriage return or the end of
    // the file.
    std::optional<Problem> readLine(int line, Line& out)
    {
        QByteArray field;
        for (;;) {
            if (pos_ >= bytes_.size()) {
                out.fields.push_back(field);
                out.endedByFile = true;
                break;
            }
            const char c = bytes_[pos_++];
            if (c == '\r' || c == ',') {
                out.fields.push_back(field);
                field.clear();
                // A comma means that another field follows, so only 29 fields may be complete
                // after one; after a carriage return all 30 may be.
                if (int(out.fields.size()) > MaxFields - (c == ',' ? 1 : 0))
                    return Problem{line, QStringLiteral("the line has more than %1 fields.").arg(MaxFields)};
                if (c == '\r')
                    break;
                continue;
            }
            if (c == '\n') {
                // pos_ is already past the line feed, so the byte before it is at pos_ - 2. When
                // the line feed is the first byte, pos_ is 1 and there is no byte before it.
                if (pos_ < 2 || bytes_[pos_ - 2] != '\r')
                    bareLineFeeds_ = true;
                continue;
            }
            if (field.size() >= MaxFieldChars)
                return Problem{line, QStringLiteral("field %1 is longer than %2 characters.")
                                         .arg(out.fields.size() + 1)
                                         .arg(MaxFieldChars)};
            field.append(c);
        }
        if (int(out.fields.size()) > MaxFields)
            return Problem{line, QStringLiteral("the line has more than %1 fields.").arg(MaxFields)};
        return std::nullopt;
    }

    QString message(const Problem& p) const
    {
        QString text = ErrorTitle() + QLatin1Char('\n') + QStringLiteral("Line %1").arg(p.line);
        text += p.what.startsWith(QLatin1Char('(')) ? QStringLiteral(" ") : QStringLiteral(": ");
        text += p.what;
        // Lines ended by line feeds alone run together into one.
        if (bareLineFeeds_)
            text += QStringLiteral("\nThe file's lines end with line feeds alone; each line must end with a "
                                   "carriage return.");
        return text;
    }

    const QByteArray& bytes_;
    qsizetype pos_ = 0;
    int lastLine_ = 1;
    // Line feeds alone are no error by themselves; they only add a hint to another message. For
    // example, "header,a,b" and "data,1,2" parted by a line feed become one header line whose
    // third field is "bdata", so no point is found.
    bool bareLineFeeds_ = false;
};

} // namespace

QString ErrorTitle() { return QStringLiteral("GPS File Error"); }

ReadResult ReadPoints(const QByteArray& bytes) { return Reader(bytes).read(); }

ReadResult ReadPointFile(const QString& path)
{
    // ErrorLine stays 0 in the three early returns below, which tells a file that could not be
    // read from one with a wrong line.
    ReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.Error = ErrorTitle() + QStringLiteral("\nThe file \"%1\" cannot be opened: %2.")
                                          .arg(path, file.errorString());
        return result;
    }
    if (file.size() > MaxFileBytes) {
        result.Error = ErrorTitle() + QStringLiteral("\nThe file \"%1\" is larger than %2 MB.")
                                          .arg(path)
                                          .arg(MaxFileBytes >> 20);
        return result;
    }
    // Read one byte past the limit: a file that grew meanwhile is still refused.
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > MaxFileBytes) {
        result.Error = ErrorTitle() + QStringLiteral("\nThe file \"%1\" cannot be read: %2.")
                                          .arg(path, file.errorString());
        return result;
    }
    return ReadPoints(bytes);
}

} // namespace gpsfile
