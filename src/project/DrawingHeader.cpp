#include "project/DrawingHeader.h"

#include "platform/Stream.h"

namespace drawingstream {

bool VersionAccepted(const QString& version)
{
    return version == kVersionWritten || version == kVersionOlder;
}

} // namespace drawingstream

namespace {

// Reads the version and skips to the logo size field; the logo size is
// checked against the stream. Returns the logo size.
int32_t checkedLogoSize(Stream& s)
{
    s.seek(drawingstream::kLogoSizeOffset);
    const int32_t logo = s.readI32();
    if (logo < 0 || logo > s.remaining())
        throw StreamError("logo size outside the drawing stream");
    return logo;
}

} // namespace

bool ReadDrawingHeader(Stream& drawing, DrawingHeader& out)
{
    out = DrawingHeader();
    try {
        drawing.seek(0);
        out.version = drawing.readText(drawingstream::kVersionFieldBytes);
        if (!drawingstream::VersionAccepted(out.version))
            return false;

        DrawingHeader h;
        h.version = out.version;
        h.newDrawing = drawing.readU8();
        h.colourFormat = drawing.readU8();
        h.info = DrawingInfo::read(drawing);
        h.logoSize = checkedLogoSize(drawing);
        drawing.skip(h.logoSize);
        h.labels.read(drawing);
        h.width = drawing.readI32();
        h.height = drawing.readI32();
        h.scaleNumerator = drawing.readI32();
        h.scaleDenominator = drawing.readI32();
        h.units = drawing.readU8();
        if (drawing.remaining() >= 9) {
            ScaleRecord r;
            r.units = drawing.readU8();
            r.numerator = drawing.readI32();
            r.denominator = drawing.readI32();
            h.scaleRecord = r;
        }
        out = std::move(h);
        return true;
    } catch (const StreamError&) {
        const QString version = out.version;
        out = DrawingHeader();
        out.version = version;
        return false;
    }
}

bool UpdateDrawingHeader(Stream& drawing, const DrawingInfo& info, const LabelList& labels)
{
    if (labels.count < 0 || labels.count > LabelList::kCapacity)
        return false;

    // Every check comes before the first write, so a refused stream is left
    // exactly as it was.
    qint64 labelBlock = 0;
    int32_t oldCount = 0;
    try {
        drawing.seek(0);
        if (!drawingstream::VersionAccepted(drawing.readText(drawingstream::kVersionFieldBytes)))
            return false;
        if (drawing.size() < drawingstream::kLogoSizeOffset)
            return false;
        const int32_t logo = checkedLogoSize(drawing);
        drawing.skip(logo);
        labelBlock = drawing.position();
        oldCount = drawing.readI32();
        if (oldCount < 0 || oldCount > LabelList::kCapacity
            || qint64(oldCount) * LabelEntry::kStoredSize > drawing.remaining())
            return false;
    } catch (const StreamError&) {
        return false;
    }

    drawing.seek(drawingstream::kInfoOffset);
    info.write(drawing);

    if (oldCount == labels.count) {
        drawing.seek(labelBlock);
        labels.write(drawing);
        return true;
    }
    drawing.seek(labelBlock + 4 + qint64(oldCount) * LabelEntry::kStoredSize);
    const QByteArray rest = drawing.readBytes(drawing.remaining());
    drawing.seek(labelBlock);
    labels.write(drawing);
    drawing.writeBytes(rest);
    drawing.truncate();
    return true;
}
