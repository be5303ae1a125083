/*
 * Reads and rewrites the start of a drawing stream while the rest stays as raw bytes. Both
 * directions rely on the layout rules in drawingstream, and stream errors raised while reading or
 * checking become a false result. A caller that gets false from the reader can pass the same
 * header on to obtain the wording.
 */
#include "project/DrawingHeader.h"

#include "platform/ShownText.h"
#include "platform/Stream.h"

bool ReadDrawingHeader(Stream& drawing, DrawingHeader& out)
{
    out = DrawingHeader();
    DrawingHeader h;
    try {
        if (drawingstream::ReadHeader(drawing, h) == drawingstream::HeaderStatus::Ok) {
            out = std::move(h);
            return true;
        }
    } catch (const StreamError&) {
    }
    // Only the version survives a refusal, because DrawingHeaderRefusal tests it to tell an
    // unknown version from damage.
    out.version = h.version;
    return false;
}

QString DrawingHeaderRefusal(const DrawingHeader& out)
{
    if (!drawingstream::VersionAccepted(out.version))
        return QStringLiteral("unknown drawing version \"%1\"").arg(ShownFileText(out.version));
    return QStringLiteral("the drawing header is damaged");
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
        drawing.seek(drawingstream::VersionOffset);
        if (!drawingstream::VersionAccepted(drawing.readText(drawingstream::VersionFieldBytes)))
            return false;
        if (drawing.size() < drawingstream::LogoSizeOffset)
            return false;
        drawing.skip(drawingstream::ReadLogoSize(drawing));
        labelBlock = drawing.position();
        oldCount = drawing.readI32();
        if (oldCount < 0 || oldCount > LabelList::kCapacity
            || qint64(oldCount) * LabelEntry::kStoredSize > drawing.remaining())
            return false;
    } catch (const StreamError&) {
        return false;
    }

    drawing.seek(drawingstream::InfoOffset);
    info.write(drawing);

    // An equal count means the new list covers exactly the old bytes, so nothing behind it has to
    // move.
    if (oldCount == labels.count) {
        drawing.seek(labelBlock);
        labels.write(drawing);
        return true;
    }
    // The tail must be in memory before the list is written, since a longer list overwrites its
    // start. Going from 2 to 3 labels moves it 42 bytes on.
    drawing.seek(labelBlock + LabelList::kCountBytes + qint64(oldCount) * LabelEntry::kStoredSize);
    const QByteArray rest = drawing.readBytes(drawing.remaining());
    drawing.seek(labelBlock);
    labels.write(drawing);
    drawing.writeBytes(rest);
    // After a shorter list the old end of the stream would otherwise remain behind the moved tail.
    drawing.truncate();
    return true;
}
