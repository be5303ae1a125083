/*
 * Writes one drawing object's record to a file of its own and reads it back through the list's
 * record reader, giving the same error text for a file that cannot be opened, is too large or does
 * not parse.
 */
#include "drawing/model/ObjectFile.h"

#include "drawing/items/Text.h"
#include "drawing/model/Combine.h"
#include "drawing/model/DrawItemList.h"
#include "platform/SaveFile.h"
#include "platform/Stream.h"

#include <QFile>

#include <limits>

namespace objectfile {

QString ReadError() { return QStringLiteral("Error in IDO file"); }

QString Write(const QString& path, const OL_DrawItem& item)
{
    const std::unique_ptr<MemoryStream> record = item.SaveToStream();
    return SaveFileBytes(path, record->bytes()).message;
}

ReadResult Read(const QString& path, const OL_DrawItemList& list, O_ImageList* images)
{
    ReadResult result;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > MaxBytes) {
        result.Error = ReadError();
        return result;
    }
    MemoryStream stream(f.readAll());
    try {
        result.Item = list.ReadObjectRecord(stream, images);
    } catch (const std::exception&) {
        result.Item.reset();
    }
    // An exception and a null item from the reader end here alike, so a result never carries both
    // an Item and an Error.
    if (!result.Item)
        result.Error = ReadError();
    return result;
}

void ShiftLabels(OL_DrawItem& item, int offset)
{
    // The overflow test below subtracts offset from the largest int32, which only holds for a
    // positive offset.
    if (offset <= 0)
        return;
    for (OL_DrawItem* leaf : LeavesOf(item)) {
        auto* text = dynamic_cast<OL_Alpha*>(leaf);
        // A damaged file's index beyond any label stays as it is rather
        // than overflow; it shows no label either way.
        if (text && text->IsSystemText && text->SystemLabelIndex >= 0
            && text->SystemLabelIndex <= std::numeric_limits<int32_t>::max() - offset)
            text->SystemLabelIndex += offset;
    }
}

} // namespace objectfile
