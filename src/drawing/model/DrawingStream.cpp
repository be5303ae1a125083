/*
 * Reads the head of a drawing stream front to back into a Header, letting an observer stop the
 * reading after any field. Damage is reported by StreamError, while an unknown version or an
 * observer's refusal comes back as a status.
 */
#include "drawing/model/DrawingStream.h"

#include "platform/Stream.h"

#include <functional>
#include <utility>

namespace drawingstream {

bool VersionAccepted(const QString& version)
{
    return version == VersionWritten || version == VersionOlder;
}

int32_t ReadLogoSize(Stream& s)
{
    s.seek(LogoSizeOffset);
    const int32_t size = s.readI32();
    // The size field is already consumed, so remaining() counts the bytes from the logo on. Size 0
    // is accepted.
    if (size < 0 || size > s.remaining())
        throw StreamError("logo size does not fit the drawing");
    return size;
}

HeaderStatus ReadHeader(Stream& s, Header& h, const HeaderReadOptions& options, HeaderObserver* observer)
{
    // Without an observer the answer is yes to every field.
    auto heard = [&](Field f) { return !observer || observer->FieldRead(f, h, s); };
    s.seek(VersionOffset);
    h.version = s.readText(VersionFieldBytes);
    // The observer hears the version before it is judged, so it also learns of one that is then
    // rejected.
    if (!heard(Field::Version))
        return HeaderStatus::Refused;
    if (!VersionAccepted(h.version) && !options.anyVersion)
        return HeaderStatus::UnknownVersion;

    // The remaining fields in stored order, each heard once it is read.
    const std::pair<Field, std::function<void()>> fields[] = {
        {Field::NewDrawing, [&] { h.newDrawing = s.readU8(); }},
        {Field::ColourFormat, [&] { h.colourFormat = s.readU8(); }},
        {Field::Info, [&] { h.info = DrawingInfo::read(s); }},
        {Field::LogoSize, [&] { h.logoSize = ReadLogoSize(s); }},
        {Field::Logo, [&] { options.keepLogo ? void(h.logo = s.readBytes(h.logoSize)) : s.skip(h.logoSize); }},
        {Field::Labels, [&] { h.labels.read(s); }},
        {Field::Width, [&] { h.width = s.readI32(); }},
        {Field::Height, [&] { h.height = s.readI32(); }},
        {Field::Scale, [&] { h.scaleNumerator = s.readI32(); h.scaleDenominator = s.readI32(); }},
        {Field::Units, [&] { h.units = s.readU8(); }},
    };
    // Table order is stream order: the logo and the labels have variable length, so later fields
    // have no fixed offset.
    for (const auto& [field, read] : fields) {
        read();
        if (!heard(field))
            return HeaderStatus::Refused;
    }
    // With fewer than 9 bytes left the record stays absent and the status is still Ok.
    if (s.remaining() >= ScaleRecordBytes) {
        ScaleRecord r;
        r.units = s.readU8();
        r.numerator = s.readI32();
        r.denominator = s.readI32();
        h.scaleRecord = r;
    }
    return HeaderStatus::Ok;
}

uint8_t NewDrawingFlagOf(Stream& s)
{
    const qint64 pos = s.position();
    uint8_t flag = 0;
    try {
        s.seek(VersionOffset);
        if (VersionAccepted(s.readText(VersionFieldBytes)))
            flag = s.readU8();
    } catch (const StreamError&) {
        flag = 0;
    }
    // Reached after a StreamError too, so the caller's position is restored either way.
    s.seek(pos);
    return flag;
}

} // namespace drawingstream
