#pragma once
// The drawing-wide records of a drawing stream: the drawing information
// (title block, scale copy and ownership notice texts), one label (legend)
// entry, and the label list of up to 90 entries. Each is read and written
// field by field in its fixed stored layout.

#include <QString>

#include <array>
#include <cstdint>

class Stream;

// The title block and notice texts, 392 bytes when stored.
struct DrawingInfo {
    static constexpr int kStoredSize = 392;
    // The longest text of each field; stored as a length byte and that many
    // characters.
    static constexpr int kTitleChars = 50;
    static constexpr int kProjectChars = 50;
    static constexpr int kDateChars = 10;
    static constexpr int kDrawnByChars = 50;
    static constexpr int kSheetChars = 5;
    static constexpr int kDrawingNumberChars = 50;
    static constexpr int kNoticeChars = 50;
    // Padding after the drawing number and at the end of the record.
    static constexpr int kPadAfterNumber = 1;
    static constexpr int kPadAtEnd = 2;

    QString title;          // up to kTitleChars characters
    QString project;
    QString date;
    QString drawnBy;
    QString sheetNumber;
    QString sheetCount;
    QString drawingNumber;
    int32_t scaleNumerator = 1;
    int32_t scaleDenominator = 100;
    uint8_t units = 0;      // 0 metric, 1 imperial
    QString noticeOwner = QStringLiteral("<Name>");
    QString noticePrice = QStringLiteral("<Price>");
    QString noticeHolder = QStringLiteral("<Name>");

    // Every field back to the value of a new drawing.
    void reset() { *this = DrawingInfo(); }

    // Texts longer than their field are cut; padding bytes are written as zeros.
    void write(Stream& s) const;
    // Throws StreamError when fewer than 392 bytes are left.
    static DrawingInfo read(Stream& s);

    bool operator==(const DrawingInfo&) const = default;
};

// One label of the label list, 42 bytes when stored.
struct LabelEntry {
    static constexpr int kStoredSize = 42;
    static constexpr int kCodeChars = 10;
    static constexpr int kDescriptionChars = 30;

    QString code;         // up to kCodeChars characters
    QString description;  // up to kDescriptionChars

    void write(Stream& s) const;
    static LabelEntry read(Stream& s);

    bool operator==(const LabelEntry&) const = default;
};

// The label list: a count (0 to 90) and 90 slots, of which the first count
// are used.
struct LabelList {
    static constexpr int kCapacity = 90;
    static constexpr int kCountBytes = 4;

    int32_t count = 0;
    std::array<LabelEntry, kCapacity> entries;

    // Writes the count and the first count entries (count clamped to 0..90).
    void write(Stream& s) const;
    // Reads a count and that many entries into the list. A count outside
    // 0..90, or entries running past the end, throw StreamError before any
    // entry is taken; the list is left unchanged then.
    void read(Stream& s);

    bool operator==(const LabelList& other) const;
};
