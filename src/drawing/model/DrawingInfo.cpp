/*
 * Moves the drawing information record and the label list between their objects and a Stream.
 * Reading and writing go through the fields in the same order, so a change on one side needs the
 * same change on the other and in the size constants. Both readers check the remaining length
 * against those constants before taking any field of a record.
 */
#include "drawing/model/DrawingInfo.h"

#include "platform/Stream.h"

#include <algorithm>

namespace {

// A text field of n characters takes a length byte more.
constexpr int field(int chars) { return chars + 1; }

using D = DrawingInfo;
// Counted out: 51 + 51 + 11 + 51 + 2 * 6 + 51 + 1 + 4 + 4 + 1 + 3 * 51 + 2 = 392. Widening a field
// without adjusting the padding stops the build here.
static_assert(field(D::kTitleChars) + field(D::kProjectChars) + field(D::kDateChars) + field(D::kDrawnByChars) +
                      2 * field(D::kSheetChars) + field(D::kDrawingNumberChars) + D::kPadAfterNumber + 4 + 4 + 1 +
                      3 * field(D::kNoticeChars) + D::kPadAtEnd ==
                  D::kStoredSize,
              "the drawing information fields fill its record");
static_assert(field(LabelEntry::kCodeChars) + field(LabelEntry::kDescriptionChars) == LabelEntry::kStoredSize,
              "the label fields fill its record");

} // namespace

void DrawingInfo::write(Stream& s) const
{
    s.writeText(title, field(kTitleChars));
    s.writeText(project, field(kProjectChars));
    s.writeText(date, field(kDateChars));
    s.writeText(drawnBy, field(kDrawnByChars));
    s.writeText(sheetNumber, field(kSheetChars));
    s.writeText(sheetCount, field(kSheetChars));
    s.writeText(drawingNumber, field(kDrawingNumberChars));
    s.writeZeros(kPadAfterNumber);
    s.writeI32(scaleNumerator);
    s.writeI32(scaleDenominator);
    s.writeU8(units);
    s.writeText(noticeOwner, field(kNoticeChars));
    s.writeText(noticePrice, field(kNoticeChars));
    s.writeText(noticeHolder, field(kNoticeChars));
    s.writeZeros(kPadAtEnd);
}

DrawingInfo DrawingInfo::read(Stream& s)
{
    // Checked for the whole record up front, so a short stream throws before the first field is
    // consumed.
    if (s.remaining() < kStoredSize)
        throw StreamError("drawing information cut short");
    DrawingInfo d;
    d.title = s.readText(field(kTitleChars));
    d.project = s.readText(field(kProjectChars));
    d.date = s.readText(field(kDateChars));
    d.drawnBy = s.readText(field(kDrawnByChars));
    d.sheetNumber = s.readText(field(kSheetChars));
    d.sheetCount = s.readText(field(kSheetChars));
    d.drawingNumber = s.readText(field(kDrawingNumberChars));
    s.skip(kPadAfterNumber);
    d.scaleNumerator = s.readI32();
    d.scaleDenominator = s.readI32();
    d.units = s.readU8();
    d.noticeOwner = s.readText(field(kNoticeChars));
    d.noticePrice = s.readText(field(kNoticeChars));
    d.noticeHolder = s.readText(field(kNoticeChars));
    s.skip(kPadAtEnd);
    return d;
}

void LabelEntry::write(Stream& s) const
{
    s.writeText(code, field(kCodeChars));
    s.writeText(description, field(kDescriptionChars));
}

LabelEntry LabelEntry::read(Stream& s)
{
    LabelEntry e;
    e.code = s.readText(field(kCodeChars));
    e.description = s.readText(field(kDescriptionChars));
    return e;
}

void LabelList::write(Stream& s) const
{
    // The count is a public field and may be out of range. Clamping keeps the loop inside the
    // array and the stored count equal to the entries that follow: 95 is written as 90, -1 as 0.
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
    // A count of 3 needs 3 * 42 = 126 bytes after it.
    if (s.remaining() < qint64(n) * LabelEntry::kStoredSize)
        throw StreamError("label list cut short");
    // Filled apart from the list, so a throw part way leaves the old entries in place. Slots past
    // the new count become empty.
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
    // Slots past the count are ignored, so leftovers there do not make two lists differ.
    const int n = std::clamp<int32_t>(count, 0, kCapacity);
    return std::equal(entries.begin(), entries.begin() + n, other.entries.begin());
}
