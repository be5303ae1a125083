#pragma once
// GPS point files: 8-bit text of comma-separated fields, one record a line.
// A carriage return ends a line; line feeds are not part of any field (so
// the line feed of a CR LF pair is skipped). The first field is the record
// kind, "header" or "data" in any case: a header starts an item, the data
// lines after it are its points (x, y as the units parser reads numbers).
// Further fields up to the 30th are ignored; a line of fewer than three
// fields does not count. A first field of another kind only ends the
// reading when it is the last thing in the file.
//
// The whole file is read and checked before anything is made of it, so that
// a damaged file adds nothing to the drawing.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace gpsfile {

constexpr int MaxFieldChars = 100;
constexpr int MaxFields = 30;
// Larger files are refused before they are read.
constexpr qint64 MaxFileBytes = qint64(64) << 20;

// The title of every message about a point file that cannot be used.
QString ErrorTitle();  // "GPS File Error"

enum class RecordKind : uint8_t { Header, Data };

struct Record {
    RecordKind Kind = RecordKind::Header;
    double X = 0;  // data records only
    double Y = 0;
    int Line = 0;  // from 1
};

struct ReadResult {
    std::vector<Record> Records;
    // The program's message ("GPS File Error" and a line saying what is
    // wrong); empty when the file was read.
    QString Error;
    // The line the error was found on (from 1); 0 when the file itself could
    // not be read.
    int ErrorLine = 0;
    bool Ok() const { return Error.isEmpty(); }
};

// Reads the file's bytes. A file whose items hold no point at all is
// refused as well: it would make nothing.
ReadResult ReadPoints(const QByteArray& bytes);
// Reads the file at path (at most MaxFileBytes), then as ReadPoints.
ReadResult ReadPointFile(const QString& path);

} // namespace gpsfile
