/*
 * Prints a JSON summary of a project, a draw file or an object file, chosen by the file name's
 * ending. Drawings are read in two passes over the same bytes, one for the header and one for the
 * object and image lists, and writeDrawing() merges both into one object. Projects add their
 * version, owner, save time, trace and estimate around that object. Output is printed once at the
 * end, so a file that cannot be read leaves stdout empty.
 */
#include "CliSupport.h"
#include "Commands.h"
#include "DrawingCommands.h"
#include "EstimateSupport.h"

#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DrawingData.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/ObjectFile.h"
#include "platform/Stream.h"
#include "project/DrawingHeader.h"
#include "project/VEKFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace cli {

namespace {

// Writes the complete value for a key the caller has just written. The header supplies everything
// up to the scale and the lists supply the rest. Both list pointers are dereferenced, so
// readDrawing() must have succeeded first.
void writeDrawing(JsonWriter& j, const DrawingHeader& h, const DrawingLists& lists)
{
    const DrawingInfo& i = h.info;
    j.beginObject();
    j.key("version").value(h.version);
    j.key("new_drawing").value(h.newDrawing != 0);
    j.key("colour_format").value(int(h.colourFormat));
    j.key("width").value(h.width);
    j.key("height").value(h.height);
    j.key("info").beginObject();
    j.key("title").value(i.title);
    j.key("project").value(i.project);
    j.key("date").value(i.date);
    j.key("drawn_by").value(i.drawnBy);
    j.key("sheet").value(i.sheetNumber);
    j.key("sheet_count").value(i.sheetCount);
    j.key("drawing_number").value(i.drawingNumber);
    j.key("numerator").value(i.scaleNumerator);
    j.key("denominator").value(i.scaleDenominator);
    j.key("units").value(int(i.units));
    j.key("notice_owner").value(i.noticeOwner);
    j.key("notice_price").value(i.noticePrice);
    j.key("notice_holder").value(i.noticeHolder);
    j.endObject();
    j.key("logo_bytes").value(h.logoSize);
    j.key("labels").beginArray();
    for (int n = 0; n < h.labels.count; ++n) {
        const LabelEntry& e = h.labels.entries[size_t(n)];
        j.beginObject().key("code").value(e.code).key("description").value(e.description).endObject();
    }
    j.endArray();
    // The drawing's scale: its scale record, or the header's copy when the
    // stream ends before the record.
    const ScaleRecord scale = h.scaleRecord.value_or(ScaleRecord{h.units, h.scaleNumerator, h.scaleDenominator});
    j.key("scale").beginObject();
    j.key("numerator").value(scale.numerator);
    j.key("denominator").value(scale.denominator);
    j.key("units").value(int(scale.units));
    j.endObject();
    WriteDrawingContents(j, *lists.objects, *lists.images);
    j.endObject();
}

// The head and the lists of a drawing stream; false with the reason.
bool readDrawing(const MemoryStream& stream, DrawingHeader& header, DrawingLists& lists, QString& reason)
{
    // Each pass reads a copy of its own, so the header pass uses up nothing the list pass needs
    // and the caller's stream can stay const.
    auto copy = stream.clone();
    if (!ReadDrawingHeader(*copy, header)) {
        // The refusal text is worked out from what the failed read left in the header.
        reason = DrawingHeaderRefusal(header);
        return false;
    }
    copy = stream.clone();
    return ReadDrawingLists(*copy, lists, &reason);
}

int infoOfDrawFile(const QString& file)
{
    QByteArray bytes;
    QString reason;
    if (!ReadDrawFileBytes(file, bytes, reason))
        return fail(file, reason);
    MemoryStream stream(bytes);
    DrawingHeader header;
    DrawingLists lists;
    if (!readDrawing(stream, header, lists, reason))
        return fail(file, reason);
    JsonWriter j;
    j.beginObject();
    j.key("file").value("drawing");
    // The key is left open on purpose: the beginObject() in writeDrawing() becomes its value.
    j.key("drawing");
    writeDrawing(j, header, lists);
    j.endObject();
    printLine(j.text());
    return Ok;
}

int infoOfObjectFile(const QString& file)
{
    // Read into a current drawing of its own, like a drawing.
    CurrentDrawingScope current;
    OL_DrawItemList list;
    O_ImageList images;
    const objectfile::ReadResult read = objectfile::Read(file, list, &images);
    // Success is judged by the item, not by whether the error text is empty.
    if (!read.Item)
        return fail(file, read.Error);
    JsonWriter j;
    j.beginObject();
    j.key("file").value("object");
    j.key("object");
    // Components are asked for here, unlike in a drawing's object list, so a combination shows its
    // leaves.
    WriteObjectJson(j, *read.Item, true);
    j.endObject();
    printLine(j.text());
    return Ok;
}

// Writes calcCount records from the start of the block, so the records must hold at least that
// many. A count of 0 gives an empty "records" array.
void writeTrace(JsonWriter& j, const TraceBlock& t)
{
    j.beginObject();
    j.key("count").value(t.header.calcCount);
    j.key("last_label").value(t.header.lastLabelText());
    j.key("records").beginArray();
    for (int n = 0; n < t.header.calcCount; ++n) {
        const TraceRecord& r = t.records[size_t(n)];
        j.beginObject();
        j.key("label").value(r.calcLabel());
        j.key("description").value(r.calcDescription());
        // The casts in this loop pick the overload of value(), and with it how the number is
        // printed.
        j.key("perimeter").value(double(r.calcPerimeter()));
        j.key("area").value(double(r.calcArea()));
        j.key("system").value(int(r.calcSystem()));
        j.endObject();
    }
    j.endArray();
    j.endObject();
}

} // namespace

int runInfo(const QStringList& args)
{
    if (args.size() != 1)
        return usageError(QStringLiteral("info needs one file"));
    const QString& file = args[0];
    // Only the name decides. Whatever ends in neither .drw nor .ido is loaded as a project, and a
    // file of another kind is then reported as a load error.
    if (IsDrawFile(file))
        return infoOfDrawFile(file);
    if (file.endsWith(QLatin1String(".ido"), Qt::CaseInsensitive))
        return infoOfObjectFile(file);

    OL_VEKFile project;
    project.SetFileName(file);
    VekLoadError error = VekLoadError::None;
    if (!project.Load(&error))
        return fail(file, VekLoadErrorText(error));

    DrawingHeader header;
    DrawingLists lists;
    QString reason;
    // An unreadable drawing ends the command, even though the project itself has loaded.
    if (!readDrawing(project.DrawingStream(), header, lists, reason))
        return fail(file, reason);

    JsonWriter j;
    j.beginObject();
    j.key("file").value("project");
    j.key("version").value(project.StoredVersion());
    j.key("owner").value(project.StoredOwner());
    // A stored time that gives no valid date is written as null, so the "saved" key is present
    // either way.
    const QDateTime saved = FromFileDateTime(project.StoredSaveTime());
    j.key("saved");
    if (saved.isValid())
        j.value(saved.toString(Qt::ISODate));
    else
        j.null();
    j.key("drawing");
    writeDrawing(j, header, lists);
    j.key("trace");
    writeTrace(j, project.Trace());
    j.key("estimate");
    // A damaged estimate does not fail the command: the object then holds "bytes" and "damaged",
    // and the status is still Ok.
    WriteEstimateJson(j, project);
    j.endObject();
    printLine(j.text());
    return Ok;
}

} // namespace cli
