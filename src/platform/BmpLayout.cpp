#include "platform/BmpLayout.h"

#include "platform/Bitmap.h"

#include <algorithm>
#include <climits>

namespace bmplayout {

namespace {

constexpr qint64 FileHeaderBytes = 14;
// Information header sizes: the old one (16-bit sides, 3-byte colours),
// the Windows one, the later OS/2 one, and the two with colour masks.
constexpr quint32 CoreHeader = 12, InfoHeader = 40, Os2Header = 64, V4Header = 108, V5Header = 124;
constexpr int Plain = 0, RunLength8 = 1, RunLength4 = 2, BitFields = 3;
// Bytes of colour masks after a Windows header whose pixels are bit fields.
constexpr qint64 MaskBytes = 12;

struct Reader {
    const QByteArray& head;
    quint32 u16(int at) const { return quint32(uchar(head[at])) | quint32(uchar(head[at + 1])) << 8; }
    quint32 u32(int at) const { return u16(at) | u16(at + 2) << 16; }
};

bool depthAndCompressionFit(int bits, int compression)
{
    switch (compression) {
    case Plain: return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case RunLength8: return bits == 8;
    case RunLength4: return bits == 4;
    case BitFields: return bits == 16 || bits == 32;
    default: return false;
    }
}

} // namespace

std::optional<Layout> Check(const QByteArray& head, qint64 totalSize)
{
    const qint64 present = std::min<qint64>(head.size(), totalSize);
    if (present < FileHeaderBytes + 4 || !head.startsWith("BM"))
        return std::nullopt;
    const Reader r{head};
    const quint32 infoSize = r.u32(14);
    if (infoSize != CoreHeader && infoSize != InfoHeader && infoSize != Os2Header && infoSize != V4Header &&
        infoSize != V5Header)
        return std::nullopt;
    const qint64 headerEnd = FileHeaderBytes + infoSize;
    if (present < headerEnd)
        return std::nullopt;

    Layout layout;
    qint64 height = 0, planes = 0, coloursUsed = 0;
    if (infoSize == CoreHeader) {
        layout.width = qint16(r.u16(18));
        height = qint16(r.u16(20));
        planes = r.u16(22);
        layout.bits = int(r.u16(24));
    } else {
        layout.width = qint32(r.u32(18));
        height = qint32(r.u32(22));
        planes = r.u16(26);
        layout.bits = int(r.u16(28));
        layout.compression = int(qint32(r.u32(30)));
        coloursUsed = r.u32(46);
    }
    // A negative height is a top-down image of that many rows.
    layout.height = height < 0 ? -height : height;
    if (planes != 1 || !depthAndCompressionFit(layout.bits, layout.compression) ||
        !planlimit::Accepted(layout.width, layout.height))
        return std::nullopt;

    // The colour table or the colour masks follow the header.
    qint64 at = headerEnd;
    if (layout.bits <= 8) {
        const qint64 colours = coloursUsed ? coloursUsed : qint64(1) << layout.bits;
        if (colours > 256)
            return std::nullopt;
        at += colours * (infoSize == CoreHeader ? 3 : 4);
        // The decoder wants data after the table.
        if (at >= totalSize)
            return std::nullopt;
    } else if (layout.compression == BitFields && infoSize < V4Header) {
        at += MaskBytes;
    }
    // Pixels start where the file header says, unless that lies before the
    // end of the table; a start past the end holds no pixels.
    const qint64 offBits = r.u32(10);
    if (offBits >= totalSize)
        return std::nullopt;
    const qint64 data = totalSize - std::max(offBits, at);
    if (data <= 0)
        return std::nullopt;
    const qint64 w = layout.width, h = layout.height, bits = layout.bits;
    if (layout.compression == RunLength8 || layout.compression == RunLength4)
        // At most 255 pixels per run of two bytes.
        return w * h <= data * 128 ? std::optional<Layout>(layout) : std::nullopt;
    // Rows padded to four bytes; the last one may lack its padding.
    const qint64 rowBytes = (w * bits + 31) / 32 * 4;
    if (rowBytes * (h - 1) + (w * bits + 7) / 8 > data)
        return std::nullopt;
    return layout;
}

} // namespace bmplayout
