#pragma once
// Object files (".ido"): one drawing object's record exactly as it writes
// itself (a combination with its components), reusable in any drawing. The
// images of inserts and fills are indexes into the drawing that reads it.

#include "drawing/model/DrawItem.h"

#include <QString>
#include <memory>

class O_ImageList;
class OL_DrawItemList;

namespace objectfile {

// The message of every file that cannot be read as an object.
QString ReadError();

// Larger files are refused before they are read.
constexpr qint64 MaxBytes = 64 * 1024 * 1024;

// Writes the object's record to path atomically; the reason it failed, or
// empty.
QString Write(const QString& path, const OL_DrawItem& item);

struct ReadResult {
    std::unique_ptr<OL_DrawItem> Item;  // none when Error is set
    QString Error;
};
// Reads the object of the file through the list's type table; a missing,
// short or damaged file or an unknown class is an error.
ReadResult Read(const QString& path, const OL_DrawItemList& list, O_ImageList* images);

// Adds offset to the label number of every system text in the object that
// shows a label (combinations included).
void ShiftLabels(OL_DrawItem& item, int offset);

} // namespace objectfile
