/*
 * Builds the four files of a set in memory and saves them together. One pass over the categories
 * appends category records, item records and pictures, taking each offset from the current size of
 * the stream it points into. The reference records come afterwards, because they must be sorted.
 * Names and sizes are checked along the way, before the disk is touched, so refused input leaves
 * an existing set as it was.
 */
#include "clipart/ClipArtSetWriter.h"

#include "clipart/ClipArtFile.h"
#include "drawing/model/ClipArtSource.h"
#include "platform/SaveFile.h"
#include "platform/Stream.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <algorithm>
#include <cstdint>
#include <set>

namespace {

QString failure(const QString& set, const QString& reason)
{
    // The reason ends the sentence, so it is passed without a capital or full stop.
    return QStringLiteral("The clip-art set \"%1\" cannot be written: %2.").arg(set, reason);
}

// The code page uses one byte per character, so for text that passes, the character counts tested
// below equal the bytes stored.
bool fitsCodePage(const QString& text) { return cp1252::decode(cp1252::encode(text)) == text; }

} // namespace

QString WriteClipArtSet(const QString& dir, const QString& setName, const std::vector<ClipArtSetCategory>& categories)
{
    if (!IsSafeClipArtName(setName))
        return failure(setName, QStringLiteral("the set name is not a plain name"));

    MemoryStream cat, itm, ref, dat;
    struct RefEntry {
        QByteArray name;
        int32_t itemOffset;
    };
    std::vector<RefEntry> refs;
    std::set<QByteArray> seen;
    for (const ClipArtSetCategory& c : categories) {
        if (c.name.size() > TCategory::NameChars || !fitsCodePage(c.name))
            return failure(setName, QStringLiteral("the category name \"%1\" does not fit").arg(c.name));
        // Offsets and counts are stored in 32 bits, so both are tested before the casts below. The
        // count limit is 2147483647 / 312 = 6882960 items.
        if (itm.size() > INT32_MAX || c.items.size() > size_t(INT32_MAX / TItem::RecordBytes))
            return failure(setName, QStringLiteral("it is too large"));
        cat.writeText(c.name, TCategory::NameChars + 1);
        // Taken before the category's items are appended, so it is the offset of the first one.
        // After a first category of 5 items, the second starts at 5 * 312 = 1560.
        cat.writeI32(int32_t(itm.size()));
        cat.writeI32(int32_t(c.items.size()));
        for (const ClipArtSetItem& item : c.items) {
            if (item.title.size() > TItem::TitleChars || !fitsCodePage(item.title))
                return failure(setName, QStringLiteral("the item title \"%1\" does not fit").arg(item.title));
            const QByteArray key = cp1252::encode(item.refName);
            // A reference name that is no plain name could never be found again.
            if (!IsSafeClipArtName(item.refName) || item.refName.size() > TItem::RefNameChars
                || !fitsCodePage(item.refName))
                return failure(setName, QStringLiteral("the reference name \"%1\" does not fit").arg(item.refName));
            // The reader's search returns a single record for a name, so a second item with the
            // same name could not be reached reliably.
            if (!seen.insert(key).second)
                return failure(setName, QStringLiteral("the reference name \"%1\" is used twice").arg(item.refName));
            if (item.picture.isEmpty() || dat.size() + item.picture.size() > INT32_MAX
                || itm.size() + TItem::RecordBytes > INT32_MAX)
                return failure(setName, QStringLiteral("it is too large"));
            // The item's offset must be noted before its record is appended.
            refs.push_back({key, int32_t(itm.size())});
            itm.writeText(item.title, TItem::TitleChars + 1);
            itm.writeText(item.refName, TItem::RefNameChars + 1);
            itm.writeI32(int32_t(dat.size()));
            itm.writeI32(int32_t(item.picture.size()));
            dat.writeBytes(item.picture);
        }
    }
    // Sorted by the stored bytes, as the reader searches them.
    std::sort(refs.begin(), refs.end(), [](const RefEntry& a, const RefEntry& b) { return a.name < b.name; });
    for (const RefEntry& r : refs) {
        // Each record comes to 101 + 1 + 102 + 4 = 208 bytes; a 5-byte name is followed by 97
        // zeros.
        ref.writeZeros(clipartformat::RefNameOffset);
        ref.writeU8(uint8_t(r.name.size()));
        ref.writeBytes(r.name);
        ref.writeZeros(TItem::RefNameChars - r.name.size());
        ref.writeI32(r.itemOffset);
    }

    if (!QDir().mkpath(dir))
        return failure(setName, QStringLiteral("the directory \"%1\" cannot be made").arg(dir));
    const QString base = QDir(dir).filePath(setName);
    // The category file last: a set whose files could not all be renamed is
    // never listed.
    const SaveResult saved = SaveFilesBytes({{base + QLatin1String(".dat"), dat.bytes()},
                                             {base + QLatin1String(".itm"), itm.bytes()},
                                             {base + QLatin1String(".ref"), ref.bytes()},
                                             {base + QLatin1String(".cat"), cat.bytes()}});
    if (!saved)
        return QStringLiteral("The clip-art set \"%1\" cannot be written. %2").arg(setName, saved.message);
    return {};
}
