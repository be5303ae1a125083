#pragma once
// The layout of a Windows bitmap file image (BMP) as the toolkit's decoder
// reads it, checked against the bytes that are there before anything is
// decoded: a damaged header must not make a tiny file a huge picture.

#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace bmplayout {

// The bytes of the file header and the longest information header.
inline constexpr int HeadBytes = 14 + 124;

struct Layout {
    qint64 width = 0;
    qint64 height = 0;  // the number of rows, also for a top-down image
    int bits = 0;       // bits per pixel: 1, 4, 8, 16, 24 or 32
    int compression = 0;
};

// The layout of a BMP file image of totalSize bytes that begins with head
// (at least HeadBytes bytes of it, or all of it when shorter), when the
// decoder reads its header as written and every pixel it declares is in the
// file: an information header of 12, 40, 64, 108 or 124 bytes, one plane,
// a bit depth and compression that belong together, a colour table and
// colour masks before the end, and rows or runs enough for its size. Nothing
// for anything else, other kinds of data included.
std::optional<Layout> Check(const QByteArray& head, qint64 totalSize);

} // namespace bmplayout
