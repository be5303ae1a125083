// import-dxf DRAWING IN.dxf -o OUT.vek|OUT.drw [--units m|cm|mm|ft|in] [--at X,Y]:
// the DXF drawing placed on the drawing of a project or draw file, every
// DXF layer a group, and the result saved as a new file.

#include "CliSupport.h"
#include "Commands.h"
#include "DrawingCommands.h"

#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DrawingData.h"
#include "drawing/model/DxfImport.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/PlanSheets.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "platform/DataHome.h"
#include "platform/Stream.h"
#include "project/VEKFile.h"

#include <QFileInfo>

namespace cli {

namespace {

// Filled by parse and only read afterwards. atReal stays empty without --at, and place() then
// leaves the placement's position as it was.
struct ImportOptions {
    QString drawing;
    QString dxf;
    QString out;
    DxfPlacement placement;
    std::optional<QPointF> atReal;  // metres, or feet for an imperial drawing
};

// Returns an empty string when the arguments are good, otherwise the problem for usageError.
// Options may stand before, between or after the two file names, whose own order matters: the
// drawing first, then the DXF file.
QString parse(const QStringList& args, ImportOptions& o)
{
    QStringList files;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("-o")) {
            // Stepping i consumes the option's value, so the loop does not take it for a file
            // name. Whatever follows is accepted as the value, and when an option is repeated the
            // last one counts.
            if (++i >= args.size())
                return QStringLiteral("-o needs an output file");
            o.out = args[i];
        } else if (a == QLatin1String("--units")) {
            if (++i >= args.size())
                return QStringLiteral("--units needs m, cm, mm, ft or in");
            const std::optional<DxfUnits> u = DxfUnitsNamed(args[i]);
            if (!u)
                return QStringLiteral("unknown units \"%1\"; the units are m, cm, mm, ft and in").arg(args[i]);
            o.placement.units = *u;
        } else if (a == QLatin1String("--at")) {
            if (++i >= args.size())
                return QStringLiteral("--at needs X,Y");
            const QStringList xy = args[i].split(QLatin1Char(','));
            bool okX = false, okY = false;
            // Without exactly two parts both flags stay false, so the single test below refuses
            // "2.5" and "1,2,3" as well as text that is no number.
            const double x = xy.size() == 2 ? xy[0].trimmed().toDouble(&okX) : 0;
            const double y = xy.size() == 2 ? xy[1].trimmed().toDouble(&okY) : 0;
            if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y) || x < 0 || y < 0)
                return QStringLiteral("--at needs two lengths of 0 or more, X,Y, as in --at 2.5,4");
            o.atReal = QPointF(x, y);
        } else if (a.startsWith(QLatin1String("--"))) {
            return QStringLiteral("unknown option %1").arg(a);
        } else {
            files << a;
        }
    }
    if (files.size() != 2 || o.out.isEmpty())
        return QStringLiteral("import-dxf needs a drawing, a DXF file, -o and an output file");
    o.drawing = files[0];
    o.dxf = files[1];
    const bool drawIn = IsDrawFile(o.drawing), drawOut = IsDrawFile(o.out);
    const bool projectOut = o.out.endsWith(QLatin1String(".vek"), Qt::CaseInsensitive);
    if (!drawOut && !projectOut)
        return QStringLiteral("the output must end in .vek or .drw");
    // The drawing's name alone later picks the import path, and each path saves in its own format,
    // so a mixed pair has to stop here.
    if (drawIn != drawOut)
        return QStringLiteral("the output must be of the drawing's kind: .drw for a draw file, .vek for a project");
    return {};
}

// The DXF placed on the lists; the program's message when it is not.
int place(const ImportOptions& o, const DxfScan& scan, OL_DrawItemList& objects, const O_Scale& scale, Bitmap& plan)
{
    // A copy, because the position in plan pixels can be worked out only now that the drawing's
    // scale has been read.
    DxfPlacement placement = o.placement;
    if (o.atReal) {
        // The plan point of a length from the plan's top-left corner.
        const auto [num, den] = scale.conversionRatio();
        // Real millimetres covered by one plan pixel. With 0.25 mm per pixel and a ratio of 1 to
        // 100 this is 25 mm, so a position of 2.5 metres becomes 2.5 * (1000 / 25) = 100 pixels.
        // Imperial lengths are in feet, of 304.8 mm each.
        const double realMmPerPixel = sheets::MmPerPixel(scale) * double(den) / double(num);
        const double mmPerUnit = scale.units() == O_Scale::Imperial ? 304.8 : 1000.0;
        placement.at = *o.atReal * (mmPerUnit / realMmPerPixel);
    }
    const DxfPlaceResult placed = PlaceDxf(scan, placement, objects, scale, plan);
    if (!placed)
        return fail(o.dxf, placed.message);
    // Parts of the DXF that could not be placed are only a warning; the import goes on and the
    // result is saved.
    if (!placed.notPlaced.isEmpty())
        warn({placed.notPlaced});
    QString summary = QStringLiteral("%1 objects placed").arg(placed.added);
    if (!placed.groupsCreated.isEmpty())
        summary += QStringLiteral("; new groups: ") + placed.groupsCreated.join(QStringLiteral(", "));
    printLine(summary);
    return Ok;
}

int importIntoDrawFile(const ImportOptions& o, const DxfScan& scan)
{
    QByteArray bytes;
    QString reason;
    if (!ReadDrawFileBytes(o.drawing, bytes, reason))
        return fail(o.drawing, reason);
    CurrentDrawingScope current;
    OL_DrawItemList objects;
    O_ImageList images;
    O_Scale scale;
    Bitmap plan;
    OL_DrawingData data;
    data.SetParts(&objects, &images, &plan, &scale);
    const SettingsResult setup = data.Prepare(datahome::root(), false);
    warn(setup.messages);
    DrawingReadOptions options;
    options.anyColourFormat = true;
    MemoryStream s(bytes);
    if (const DrawingResult read = data.ReadStream(s, options, true, false); !read)
        return fail(o.drawing, read.OneLine());
    // place() has already reported its error, so the status is just passed on. Returning here also
    // means that no output is written after a failed placement.
    if (const int status = place(o, scan, objects, scale, plan); status != Ok)
        return status;
    // The file keeps its own colour format.
    current.drawing().setColourFormat(data.StoredColourFormat);
    if (const DrawingResult written = data.WriteDrawFile(o.out); !written)
        return failSave(written.OneLine());
    return Ok;
}

int importIntoProject(const ImportOptions& o, const DxfScan& scan)
{
    OL_VEKFile project;
    project.SetFileName(o.drawing);
    VekLoadError error = VekLoadError::None;
    if (!project.Load(&error))
        return fail(o.drawing, VekLoadErrorText(error));
    CurrentDrawingScope current;
    // The lists are held by unique pointers because they are handed to the project at the end,
    // while data and place() work on them through plain pointers.
    DrawingLists lists;
    lists.objects = std::make_unique<OL_DrawItemList>();
    lists.images = std::make_unique<O_ImageList>();
    O_Scale scale;
    Bitmap plan;
    OL_DrawingData data;
    data.SetParts(lists.objects.get(), lists.images.get(), &plan, &scale);
    const SettingsResult setup = data.Prepare(datahome::root(), false);
    warn(setup.messages);
    DrawingReadOptions options;
    options.anyColourFormat = true;
    // The lists are read and the drawing stream keeps its header, as when
    // the manager renders a project.
    if (const DrawingResult read = data.ReadStream(project.DrawingStream(), options, true, true); !read)
        return fail(o.drawing, read.OneLine());
    if (const int status = place(o, scan, *lists.objects, scale, plan); status != Ok)
        return status;
    // Done only after the placement succeeded. The list objects keep their addresses in the move,
    // so the pointers in data still hold, and the project, declared first, outlives data.
    project.Lists() = std::move(lists);
    // The owner read from the loaded project is set again before saving, so the new file is saved
    // under that name.
    project.SetOwnerName(project.StoredOwner());
    QString reason;
    if (!project.SaveAs(o.out, &reason))
        return failSave(reason);
    return Ok;
}

} // namespace

int runImportDxf(const QStringList& args)
{
    ImportOptions o;
    if (const QString problem = parse(args, o); !problem.isEmpty())
        return usageError(problem);
    // The DXF is scanned before the drawing is opened, so an unreadable one ends the command
    // before any work on the drawing.
    const DxfScan scan = ScanDxfFile(o.dxf);
    if (!scan)
        return fail(o.dxf, scan.message);
    // Stops only when the file leaves its units open and --units was not given. It ends as bad
    // input and not as a usage error, because --units is optional for a file that states its
    // units.
    if (scan.unitsNeeded() && o.placement.units == DxfUnits::Unknown)
        return fail(o.dxf, QStringLiteral("the file does not say in which units it is drawn: give them with "
                                          "--units m, cm, mm, ft or in"));
    return IsDrawFile(o.drawing) ? importIntoDrawFile(o, scan) : importIntoProject(o, scan);
}

} // namespace cli
