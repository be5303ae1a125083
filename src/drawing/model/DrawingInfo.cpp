#include "drawing/model/DrawingInfo.h"

#include "platform/Stream.h"

#include <algorithm>

void DrawingInfo::write(Stream& s) const
{
    s.writeText(title, 51);
    s.writeText(project, 51);
    s.writeText(date, 11);
    s.writeText(drawnBy, 51);
    s.writeText(sheetNumber, 6);
    s.writeText(sheetCount, 6);
    s.writeText(drawingNumber, 51);
    s.writeZeros(1);
    s.writeI32(scaleNumerator);
    s.writeI32(scaleDenominator);
    s.writeU8(units);
    s.writeText(noticeOwner, 51);
    s.writeText(noticePrice, 51);
    s.writeText(noticeHolder, 51);
    s.writeZeros(2);
}

DrawingInfo DrawingInfo::read(Stream& s)
{
    if (s.remaining() < kStoredSize)
        throw StreamError("drawing information cut short");
    DrawingInfo d;
    d.title = s.readText(51);
    d.project = s.readText(51);
    d.date = s.readText(11);
    d.drawnBy = s.readText(51);
    d.sheetNumber = s.readText(6);
    d.sheetCount = s.readText(6);
    d.drawingNumber = s.readText(51);
    s.skip(1);
    d.scaleNumerator = s.readI32();
    d.scaleDenominator = s.readI32();
    d.units = s.readU8();
    d.noticeOwner = s.readText(51);
    d.noticePrice = s.readText(51);
    d.noticeHolder = s.readText(51);
    s.skip(2);
    return d;
}

void LabelEntry::write(Stream& s) const
{
    s.writeText(code, 11);
    s.writeText(description, 31);
}

LabelEntry LabelEntry::read(Stream& s)
{
    LabelEntry e;
    e.code = s.readText(11);
    e.description = s.readText(31);
    return e;
}

void LabelList::write(Stream& s) const
{
    const int n = std::clamp<int32_t>(count, 0, kCapacity);
    s.writeI32(n);
    for (int i = 0; i < n; ++i)
        entries[size_t(i)].write(s);
}

void LabelList::read(Stream& s)
{
    const int32_t n = s.readI32();
    if (n < 0 || n > kCapacity)
        throw StreamError("label count outside 0 to 90");
    if (s.remaining() < qint64(n) * LabelEntry::kStoredSize)
        throw StreamError("label list cut short");
    LabelList fresh;
    fresh.count = n;
    for (int i = 0; i < n; ++i)
        fresh.entries[size_t(i)] = LabelEntry::read(s);
    *this = std::move(fresh);
}

bool LabelList::operator==(const LabelList& other) const
{
    if (count != other.count)
        return false;
    const int n = std::clamp<int32_t>(count, 0, kCapacity);
    return std::equal(entries.begin(), entries.begin() + n, other.entries.begin());
}
