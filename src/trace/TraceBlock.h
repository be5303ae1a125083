#pragma once
// The trace block of a project: a 12-byte header and 90 calculation records
// of 120 bytes. Only the first CalcCount records are stored in the project
// file; the others are carried in memory as they are.
//
// A record keeps its 120 bytes exactly as read, so the padding bytes and the
// bytes after a text survive a load and save unchanged; the typed accessors
// read and write the fields inside those bytes.

#include <QString>

#include <array>
#include <cstdint>

class Stream;

struct TraceHeader {
    static constexpr int kStoredSize = 12;

    int32_t calcCount = 0;
    // Length-prefixed label of up to 3 characters, kept as stored.
    std::array<uint8_t, 4> lastLabel{};
    // Carried through unchanged.
    uint32_t reserved = 0;

    QString lastLabelText() const;
    // Cut to 3 characters; the bytes after the text become zeros.
    void setLastLabelText(const QString& label);

    void write(Stream& s) const;
    static TraceHeader read(Stream& s);

    bool operator==(const TraceHeader&) const = default;
};

class TraceRecord {
public:
    static constexpr int kStoredSize = 120;
    using Bytes = std::array<uint8_t, kStoredSize>;

    TraceRecord() { bytes_.fill(0); }
    explicit TraceRecord(const Bytes& bytes) : bytes_(bytes) {}

    const Bytes& bytes() const { return bytes_; }

    // Label A to Z, AA, AB, ...: up to 3 characters.
    QString calcLabel() const;
    void setCalcLabel(const QString& label);
    // Up to 100 characters.
    QString calcDescription() const;
    void setCalcDescription(const QString& text);
    // Centimetres (metric) or inches (imperial).
    long double calcPerimeter() const;
    void setCalcPerimeter(long double value);
    // Square centimetres or square inches.
    long double calcArea() const;
    void setCalcArea(long double value);
    // 0 metric, 1 imperial.
    uint8_t calcSystem() const { return bytes_[kSystemOffset]; }
    void setCalcSystem(uint8_t system) { bytes_[kSystemOffset] = system; }

    void write(Stream& s) const;
    static TraceRecord read(Stream& s);

    bool operator==(const TraceRecord&) const = default;

private:
    static constexpr int kLabelOffset = 0;        // 4 bytes
    static constexpr int kDescriptionOffset = 4;  // 101 bytes
    static constexpr int kPerimeterOffset = 106;  // Real6
    static constexpr int kAreaOffset = 112;       // Real6
    static constexpr int kSystemOffset = 118;

    QString textAt(int offset, int fieldBytes) const;
    void setTextAt(int offset, int fieldBytes, const QString& text);
    long double realAt(int offset) const;
    void setRealAt(int offset, long double value);

    Bytes bytes_;
};

struct TraceBlock {
    static constexpr int kMaxRecords = 90;

    TraceHeader header;
    std::array<TraceRecord, kMaxRecords> records;

    // The header and the first CalcCount records (none when the count is 0
    // or less; at most 90).
    void write(Stream& s) const;
    // Reads a header and its records. A count outside 0 to 90 or records
    // running past the end throw StreamError before anything is taken; the
    // block is left unchanged then. Records after the count are cleared.
    void read(Stream& s);

    // Size of what write() stores.
    qint64 storedSize() const;

    bool operator==(const TraceBlock&) const = default;
};
