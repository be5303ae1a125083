/*
 * Reads drawings from draw files and projects, and turns them into a JSON listing, a saved copy or
 * a picture. A reading function first opens a CurrentDrawingScope, then gives an OL_DrawingData
 * the parts to fill, prepares it from the data home and reads the stream; rendering leaves the
 * last steps to RenderDrawingStream. The scope has to stay open as long as the drawing is worked
 * on, because the colour format to save with is set on its current drawing. Failures come back as
 * a reason text or as an exit status already reported on stderr.
 */
#include "DrawingCommands.h"

#include "RenderCommand.h"

#include "drawing/items/Text.h"
#include "drawing/model/Combine.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawingData.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "platform/DataHome.h"
#include "platform/SaveFile.h"
#include "platform/Stream.h"
#include "project/VEKFile.h"
#include "settings/DrawSetup.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

namespace cli {

namespace {

// The draw setup as the data home holds it, read without writing anything.
bool readSetupOnly()
{
    // Replaces the draw setup in memory only. Prepare gets this function as its last argument
    // where a command must leave the data home as it is.
    DrawSetup::current() = LoadDrawSetupOrDefaults(datahome::root());
    return true;
}

} // namespace

bool ReadDrawFileBytes(const QString& file, QByteArray& bytes, QString& reason)
{
    QFile f(file);
    // The regular-file test comes first, so a directory or a named pipe is refused without being
    // opened; opening a pipe could block until something writes to it.
    if (!QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly)) {
        reason = QStringLiteral("cannot open the file");
        return false;
    }
    // Checked before readAll, so an oversized file is never loaded into memory. A file of exactly
    // MaxFileBytes still passes.
    if (f.size() > drawingstream::MaxFileBytes) {
        reason = QStringLiteral("the file is too large for a drawing");
        return false;
    }
    bytes = f.readAll();
    return true;
}

namespace {

// The rendering into a PNG or BMP file, replaced only once complete; the
// program's message when it was not. (PDF and SVG are painted from the
// objects: RenderCommand.)
QString writeImage(const Bitmap& plan, const QString& out)
{
    const QString suffix = QFileInfo(out).suffix().toLower();
    const SaveResult saved = SaveFileWith(out, [&](QIODevice& device) -> QString {
        // The writer is given a device and not a file name, so it cannot take the format from a
        // suffix and has to be told.
        QImageWriter w(&device, suffix == QLatin1String("bmp") ? "BMP" : "PNG");
        if (!w.write(plan.toImage32()))
            return w.errorString();
        return QString();
    });
    return saved.message;
}

} // namespace

bool IsDrawFile(const QString& file) { return file.endsWith(QLatin1String(".drw"), Qt::CaseInsensitive); }

bool ReadDrawingLists(MemoryStream& drawing, DrawingLists& lists, QString* reason, O_Scale* scaleOut)
{
    // Each command reads its drawing into a current drawing set of its own.
    CurrentDrawingScope current;
    // The stream is read into lists of its own, which move to the caller only after a complete
    // read; on failure the caller's lists are unchanged. Moving the unique pointers does not move
    // the objects they own.
    DrawingLists fresh;
    fresh.objects = std::make_unique<OL_DrawItemList>();
    fresh.images = std::make_unique<O_ImageList>();
    O_Scale scale;
    Bitmap plan;
    OL_DrawingData data;
    data.SetParts(fresh.objects.get(), fresh.images.get(), &plan, &scale);
    data.Prepare(datahome::root(), false, readSetupOnly);
    DrawingReadOptions options;
    options.anyColourFormat = true;
    // Listing a drawing needs no plan: a tiny file may declare a large one.
    options.sizePlan = false;
    if (const DrawingResult read = data.ReadStream(drawing, options, true, false); !read) {
        if (reason)
            *reason = read.OneLine();
        return false;
    }
    lists = std::move(fresh);
    if (scaleOut)
        *scaleOut = scale;
    return true;
}

void WriteDrawingContents(JsonWriter& j, const OL_DrawItemList& objects, const O_ImageList& images)
{
    j.key("groups").beginArray();
    for (const OL_Group& g : objects.Groups())
        j.beginObject().key("name").value(g.Name).key("visible").value(g.Visible != 0).endObject();
    j.endArray();
    j.key("images").value(images.ImageCount());
    j.key("objects").beginArray();
    for (int i = 0; i < objects.Count(); ++i)
        WriteObjectJson(j, *objects.Item(i), false);
    j.endArray();
}

namespace {

// One object; a combination with its two components, each as stored, down to
// MaxListedDepth combinations deep. Below that the combination says how many
// objects it holds instead: a chain of objects combined one by one nests as
// deep as it is long.
constexpr int MaxListedDepth = 32;

// Recurses into both parts of a combination, and depth counts the combinations above the object.
// The outermost has depth 0, so depths 0 to 31 list their components, and a combination reached at
// depth 32 gets the note and a count. The limit bounds both the call stack and the nesting of the
// JSON.
void writeObject(JsonWriter& j, const OL_DrawItem& o, bool withComponents, int depth)
{
    {
        j.beginObject();
        j.key("class").value(o.ClassName());
        j.key("kind").value(o.KindName);
        j.key("item_name").value(o.ItemName);
        j.key("description").value(o.Description);
        j.key("bounds").beginArray();
        j.value(o.BoundsLeft).value(o.BoundsTop).value(o.BoundsRight).value(o.BoundsBottom);
        j.endArray();
        j.key("group").value(o.GroupNo);
        j.key("visible").value(o.Visible != 0);
        j.key("locked").value(o.Locked != 0);
        j.key("movable").value(o.Movable != 0);
        j.key("resizable").value(o.Resizable != 0);
        // A negative count means that the object records none, and the key is left out; a count of
        // zero is written.
        if (const int count = o.RecordedCount(); count >= 0)
            j.key("count").value(count);
        if (int image = 0; o.UsesImage(image))
            j.key("image_index").value(image);
        if (const auto* text = dynamic_cast<const OL_Alpha*>(&o))
            j.key("text").value(text->Text);
        if (withComponents && o.IsCombine()) {
            const auto& combined = static_cast<const OL_Combine&>(o);
            if (depth < MaxListedDepth) {
                j.key("components").beginArray();
                // A missing part is skipped, so the array can hold fewer than two entries.
                for (const OL_DrawItem* part : {combined.First(), combined.Second()})
                    if (part)
                        writeObject(j, *part, true, depth + 1);
                j.endArray();
            } else {
                j.key("note").value(
                    QStringLiteral("combinations nested deeper than %1 levels are not listed").arg(MaxListedDepth));
                // LeavesOf takes a non-const reference, hence the cast; only the size of its
                // result is used. The number counts the leaves, not the combinations between them.
                j.key("objects_not_listed").value(int(LeavesOf(const_cast<OL_DrawItem&>(o)).size()));
            }
        }
        j.endObject();
    }
}

} // namespace

void WriteObjectJson(JsonWriter& j, const OL_DrawItem& o, bool withComponents) { writeObject(j, o, withComponents, 0); }

int ResaveDrawFile(const QString& in, const QString& out)
{
    QByteArray bytes;
    QString reason;
    if (!ReadDrawFileBytes(in, bytes, reason))
        return fail(in, reason);
    CurrentDrawingScope current;
    OL_DrawItemList objects;
    O_ImageList images;
    O_Scale scale;
    Bitmap plan;
    OL_DrawingData data;
    // data works through these pointers from here on. The parts are declared before it and so are
    // destroyed after it.
    data.SetParts(&objects, &images, &plan, &scale);
    data.Prepare(datahome::root(), false, readSetupOnly);
    DrawingReadOptions options;
    options.anyColourFormat = true;
    MemoryStream s(bytes);
    if (const DrawingResult read = data.ReadStream(s, options, true, false); !read)
        return fail(in, read.OneLine());
    // The file keeps its own colour format and new-drawing flag.
    current.drawing().setColourFormat(data.StoredColourFormat);
    // Writing comes after the colour format is set, and that format is known only once the stream
    // has been read. Here failSave reports the error, as the message already names the file.
    if (const DrawingResult written = data.WriteDrawFile(out); !written)
        return failSave(written.OneLine());
    return Ok;
}

int runRender(const QStringList& args)
{
    // Has to come before the argument count is checked: the plain form below is exactly FILE -o
    // OUT, so a call with further options would end there as a usage error.
    if (IsPaperRender(args))
        return runPaperRender(args);
    if (args.size() != 3 || args[1] != QLatin1String("-o"))
        return usageError(QStringLiteral("render needs a file, -o and an output file"));
    const QString& file = args[0];
    const QString& out = args[2];
    const QString suffix = QFileInfo(out).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("bmp") && suffix != QLatin1String("pdf"))
        return usageError(QStringLiteral("the output must end in .png, .bmp, .pdf, .svg or .dxf"));

    CurrentDrawingScope current;
    Bitmap plan;
    QString reason;
    DrawingReadOptions options;
    options.anyColourFormat = true;
    // Both branches paint into the same plan, which is written once at the end. A draw file is
    // read from its bytes alone, while a project also hands over its own lists.
    if (IsDrawFile(file)) {
        QByteArray bytes;
        if (!ReadDrawFileBytes(file, bytes, reason))
            return fail(file, reason);
        MemoryStream s(bytes);
        const DrawingResult r = RenderDrawingStream(s, plan, nullptr, true, nullptr, datahome::root(), options);
        // Set-up messages are printed before the result is tested, so they appear even when
        // rendering fails.
        warn(r.SetupMessages());
        if (!r)
            return fail(file, r.OneLine());
    } else {
        OL_VEKFile project;
        project.SetFileName(file);
        VekLoadError error = VekLoadError::None;
        if (!project.Load(&error))
            return fail(file, VekLoadErrorText(error));
        const DrawingResult r = RenderDrawingStream(project.DrawingStream(), plan, &project.Lists(), true, nullptr,
                                                    datahome::root(), options);
        warn(r.SetupMessages());
        if (!r)
            return fail(file, r.OneLine());
    }
    // An empty message means that the file was saved.
    if (const QString why = writeImage(plan, out); !why.isEmpty())
        return failSave(why);
    return Ok;
}

} // namespace cli
