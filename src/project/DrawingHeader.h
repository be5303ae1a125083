#pragma once
// The head of a drawing stream, read and rewritten without loading the
// drawing: the title block (drawing information), the label list and the
// scale. The manager uses these to show and store the title fields and to
// hand the label list to the estimate.
//
// Stream layout of the head:
//   0    50   version ("drwVer6.04"; "drwVer6.03" also read)
//   50    1   new-drawing flag
//   51    1   colour format code
//   52  392   drawing information
//   444   4   logo size L, then L bytes of the logo bitmap file image
//         4   label count C (0 to 90), then C label entries of 42 bytes
//         4   width, 4 height, 4 scale numerator, 4 denominator, 1 units
//         9   scale record: units, numerator, denominator

#include "drawing/model/DrawingInfo.h"

#include <QString>

#include <cstdint>
#include <optional>

class Stream;

namespace drawingstream {

inline constexpr int kVersionFieldBytes = 50;
inline constexpr int kInfoOffset = 52;
inline constexpr int kLogoSizeOffset = kInfoOffset + DrawingInfo::kStoredSize;  // 444
inline const QString kVersionWritten = QStringLiteral("drwVer6.04");
inline const QString kVersionOlder = QStringLiteral("drwVer6.03");

// True for the two drawing versions the program reads.
bool VersionAccepted(const QString& version);

} // namespace drawingstream

// The drawing's scale as stored in its 9-byte scale record.
struct ScaleRecord {
    uint8_t units = 0;  // 0 metric, 1 imperial
    int32_t numerator = 1;
    int32_t denominator = 100;

    bool operator==(const ScaleRecord&) const = default;
};

struct DrawingHeader {
    QString version;            // as stored, also when not accepted
    uint8_t newDrawing = 0;
    uint8_t colourFormat = 0;
    DrawingInfo info;           // reset values unless read
    int32_t logoSize = 0;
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

// Reads the head of a drawing stream into out. False when the version is not
// accepted or the logo size or label count do not fit the stream (or the
// stream ends early); out then holds the reset drawing information, label
// count 0 and the scale 1 : 100 metric (with the version text as stored).
// The stream position is left after what was read.
bool ReadDrawingHeader(Stream& drawing, DrawingHeader& out);

// Rewrites the drawing information and the label list in place; the bytes
// after the label list are kept and the stream ends right after them, so it
// grows or shrinks by 42 bytes per label added or removed. False, with the
// stream unchanged, when the version is not accepted, the stored logo size or
// label count do not fit the stream, or labels.count is outside 0 to 90.
bool UpdateDrawingHeader(Stream& drawing, const DrawingInfo& info, const LabelList& labels);
