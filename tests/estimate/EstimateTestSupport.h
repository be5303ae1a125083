#pragma once
// Shared by the estimate record tests: a report sink that records what was
// printed, a price row from a map, and a guard that restores the constants.

#include "estimate/EDataType.h"
#include "estimate/EstimateConstants.h"
#include "estimate/ReportLineSink.h"
#include "platform/Stream.h"

#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

struct PrintedLine {
    QString font;
    int size;
    unsigned style;
    QString text;
};

class RecordingSink : public ReportLineSink {
public:
    void SetFontName(const QString& name) override { font_ = name; }
    void SetFontSize(int points) override { size_ = points; }
    void SetFontStyle(unsigned style) override { style_ = style; }
    void AddLine(const QString& line) override { lines.push_back({font_, size_, style_, line}); }

    QStringList texts() const
    {
        QStringList out;
        for (const auto& l : lines)
            out << l.text;
        return out;
    }

    std::vector<PrintedLine> lines;

private:
    QString font_;
    int size_ = 0;
    unsigned style_ = 99;
};

class MapRow : public RowSource {
public:
    MapRow(std::initializer_list<std::pair<QString, QString>> columns)
    {
        for (const auto& [k, v] : columns)
            columns_[k] = v;
    }
    QString text(const QString& column) const override { return columns_.value(column); }

private:
    QMap<QString, QString> columns_;
};

// Every test starts with the built-in constants, may change them, and leaves
// the constants as it found them.
class ConstantsGuard : public ::testing::Test {
private:
    ScopedEstimateConstants constants_;
};

inline QByteArray StoredBytes(const O_EDataType& r)
{
    MemoryStream s;
    r.SaveToStream(s);
    return s.bytes();
}

// Reads the bytes into `into` (which must consume them exactly) and writes
// them again: the bytes must come back unchanged.
inline void ExpectRoundTrip(const O_EDataType& original, O_EDataType& into)
{
    const QByteArray bytes = StoredBytes(original);
    ASSERT_EQ(bytes.size(), original.StoredSize());
    MemoryStream in(bytes);
    into.LoadFromStream(in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(StoredBytes(into).toHex(), bytes.toHex());
}

inline long double Real6At(const QByteArray& bytes, int offset)
{
    real6::Bytes b{};
    for (int i = 0; i < 6; ++i)
        b[i] = uint8_t(bytes[offset + i]);
    return real6::decode(b);
}

inline int32_t I32At(const QByteArray& bytes, int offset)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(bytes[offset + i])) << (8 * i);
    return int32_t(v);
}

// The length-prefixed text at offset.
inline QString TextAt(const QByteArray& bytes, int offset)
{
    return QString::fromLatin1(bytes.mid(offset + 1, uint8_t(bytes[offset])));
}

inline long double R6(long double v) { return real6::round(v); }
