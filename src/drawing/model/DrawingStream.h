#pragma once
// The layout of a drawing stream, in one place: the head's field widths and
// offsets, the accepted versions, and the one reader of the head that the
// drawing reader, the project's header functions and the command-line tool
// all go through.
//
//   offset  size
//   0         50  version ("drwVer6.04"; "drwVer6.03" also read)
//   50         1  new-drawing flag
//   51         1  colour format code
//   52       392  drawing information
//   444        4  logo size L, then L bytes of the logo bitmap file image
//              4  label count C (0 to 90), then C label entries of 42 bytes
//             17  width, height, scale numerator, denominator (4 each), units (1)
//              9  scale record: units (1), numerator (4), denominator (4)
//   then the image list stream, the object list stream and a 12-byte trailer
//   (a zero count and 8 zero bytes).

#include "drawing/model/DrawingInfo.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

class Stream;

namespace drawingstream {

inline constexpr int VersionOffset = 0;
inline constexpr int VersionFieldBytes = 50;
inline constexpr int NewDrawingOffset = VersionOffset + VersionFieldBytes;  // 50
inline constexpr int ColourFormatOffset = NewDrawingOffset + 1;            // 51
inline constexpr int InfoOffset = ColourFormatOffset + 1;                  // 52
inline constexpr int LogoSizeOffset = InfoOffset + DrawingInfo::kStoredSize;  // 444
inline constexpr int ScaleRecordBytes = 9;
inline constexpr int TrailerBytes = 12;
inline constexpr int TrailerZeroBytes = TrailerBytes - 4;

inline const QString VersionWritten = QStringLiteral("drwVer6.04");
inline const QString VersionOlder = QStringLiteral("drwVer6.03");

// True for the two drawing versions the program reads.
bool VersionAccepted(const QString& version);

// The drawing's scale as stored in its 9-byte scale record.
struct ScaleRecord {
    uint8_t units = 0;  // 0 metric, 1 imperial
    int32_t numerator = 1;
    int32_t denominator = 100;

    bool operator==(const ScaleRecord&) const = default;
};

// Everything the head holds.
struct Header {
    QString version;            // as stored, also when not accepted
    uint8_t newDrawing = 0;
    uint8_t colourFormat = 0;
    DrawingInfo info;           // reset values unless read
    int32_t logoSize = 0;
    QByteArray logo;            // the logo's file image, when asked for
    LabelList labels;           // count 0 unless read
    int32_t width = 0;
    int32_t height = 0;
    int32_t scaleNumerator = 1;
    int32_t scaleDenominator = 100;
    uint8_t units = 0;
    // The scale record after the header fields; absent when the stream ends
    // before it.
    std::optional<ScaleRecord> scaleRecord;
};

// The fields in the order they are read; an observer hears of each one.
enum class Field { Version, NewDrawing, ColourFormat, Info, LogoSize, Logo, Labels, Width, Height, Scale, Units };

// Follows a reading field by field: the drawing reader traces the fields
// and refuses what it cannot take (by returning false or by throwing
// StreamError).
class HeaderObserver {
public:
    virtual ~HeaderObserver() = default;
    virtual bool FieldRead(Field field, const Header& header, const Stream& s) = 0;
};

struct HeaderReadOptions {
    bool anyVersion = false;  // read on past a version that is not accepted
    bool keepLogo = false;    // keep the logo's bytes in Header::logo
};

enum class HeaderStatus { Ok, UnknownVersion, Refused };

// Reads the head from the start of the stream. UnknownVersion stops after
// the version field; Refused when the observer said no. A stream that ends
// inside a field, or a logo size or label count that does not fit, throws
// StreamError. The stream is left after what was read.
HeaderStatus ReadHeader(Stream& s, Header& out, const HeaderReadOptions& options = {},
                        HeaderObserver* observer = nullptr);

// The logo size field, checked against the rest of the stream (throws
// StreamError when it does not fit); the stream is left at the logo.
int32_t ReadLogoSize(Stream& s);

// The new-drawing flag of a stream of an accepted version, else 0; the
// position is kept.
uint8_t NewDrawingFlagOf(Stream& s);

} // namespace drawingstream
