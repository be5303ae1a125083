/*
 * Turns a project or draw file into a PDF, SVG or DXF plan from the command line. runPaperRender
 * parses the words into PaperOptions, loads the drawing into a LoadedDrawing from either kind of
 * input, works out a sheet layout from the plan's size and scale, and lets the output's suffix
 * pick the writer. IsPaperRender looks at the same words and only says whether they call for this
 * kind of output. Usage problems are told before the input is opened, and each later failure
 * returns at once with its own message.
 */
#include "RenderCommand.h"

#include "CliSupport.h"
#include "DrawingCommands.h"

#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DrawingData.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/PlanDxf.h"
#include "drawing/model/PlanPages.h"
#include "drawing/model/PlanSvg.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "platform/DataHome.h"
#include "platform/SaveFile.h"
#include "platform/Stream.h"
#include "project/VEKFile.h"

#include <QFileInfo>
#include <QPdfWriter>

namespace cli {

namespace {

// turn starts as Auto and sheet as empty, so "not asked for" can be told from a chosen value. The
// DXF check in parse and the SVG sizing in runPaperRender both depend on that.
struct PaperOptions {
    QString in;
    QString out;
    std::optional<sheets::Sheet> sheet;
    sheets::Turn turn = sheets::Turn::Auto;
    bool fit = false;
    bool linesOnly = false;
};

// The options, or the usage problem.
QString parse(const QStringList& args, PaperOptions& o)
{
    QStringList files;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("-o")) {
            // Stepping i takes the next word as the value, whatever it looks like: "-o --fit"
            // makes --fit the output name and does not set fit.
            if (++i >= args.size())
                return QStringLiteral("-o needs an output file");
            o.out = args[i];
        } else if (a == QLatin1String("--paper")) {
            if (++i >= args.size())
                return QStringLiteral("--paper needs a sheet: %1").arg(sheets::NamesText());
            o.sheet = sheets::Named(args[i]);
            if (!o.sheet)
                return QStringLiteral("unknown sheet \"%1\"; the sheets are %2").arg(args[i], sheets::NamesText());
        } else if (a == QLatin1String("--landscape") || a == QLatin1String("--portrait")) {
            const auto turn = a == QLatin1String("--landscape") ? sheets::Turn::Landscape : sheets::Turn::Portrait;
            // Repeating the same direction is accepted; only the opposite one is refused.
            if (o.turn != sheets::Turn::Auto && o.turn != turn)
                return QStringLiteral("--landscape and --portrait exclude each other");
            o.turn = turn;
        } else if (a == QLatin1String("--fit")) {
            o.fit = true;
        } else if (a == QLatin1String("--lines-only")) {
            o.linesOnly = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            return QStringLiteral("unknown option %1").arg(a);
        } else {
            files << a;
        }
    }
    if (files.size() != 1 || o.out.isEmpty())
        return QStringLiteral("render needs a file, -o and an output file");
    o.in = files.front();
    // Only the part after the last dot counts, in lower case: Garden.v2.PDF gives pdf.
    const QString suffix = QFileInfo(o.out).suffix().toLower();
    // A DXF drawing is at real size: no sheet.
    if (suffix == QLatin1String("dxf") && (o.sheet || o.fit || o.turn != sheets::Turn::Auto))
        return QStringLiteral("--paper, --landscape, --portrait and --fit need an output ending in .pdf or .svg");
    if (o.linesOnly && suffix != QLatin1String("dxf"))
        return QStringLiteral("--lines-only needs an output ending in .dxf");
    if (suffix != QLatin1String("pdf") && suffix != QLatin1String("svg") && suffix != QLatin1String("dxf"))
        return QStringLiteral("--paper, --landscape, --portrait and --fit need an output ending in .pdf or .svg");
    // An empty text means no problem; runPaperRender tests for just that.
    return {};
}

// The drawing with its lists and scale, as the plan is printed from them.
struct LoadedDrawing {
    OL_DrawItemList objects;
    O_ImageList images;
    O_Scale scale;
    Bitmap plan;
};

// Fills d from the stream. The reader object is handed the addresses of d's parts and ends with
// this call, while the parts stay with the caller, so SetParts has to come before the read.
DrawingResult load(MemoryStream& s, LoadedDrawing& d)
{
    OL_DrawingData data;
    data.SetParts(&d.objects, &d.images, &d.plan, &d.scale);
    // The draw setup as every rendering reads it (PNG and BMP alike).
    const SettingsResult setup = data.Prepare(datahome::root(), false);
    DrawingReadOptions options;
    options.anyColourFormat = true;
    DrawingResult read = data.ReadStream(s, options, true, false);
    // Added before the success check, so the setup's messages reach the caller with a failed read
    // as well.
    read.AddSetupMessages(setup.messages);
    if (read) {
        // The list is given the address of d.scale, so d must stay where it is while the list is
        // in use. Both steps work on what the read has filled in and are left out when it failed.
        d.objects.Attach(nullptr, nullptr, nullptr, &d.scale);
        d.objects.RefreshDependents(d.plan);
    }
    return read;
}

} // namespace

bool IsPaperRender(const QStringList& args)
{
    for (const QString& a : args)
        if (a == QLatin1String("--paper") || a == QLatin1String("--landscape") ||
            a == QLatin1String("--portrait") || a == QLatin1String("--fit") || a == QLatin1String("--lines-only"))
            return true;
    // This is -1 when there is no -o. An -o as the last word has no name after it, and the answer
    // is then false too.
    const int o = int(args.indexOf(QStringLiteral("-o")));
    if (o < 0 || o + 1 >= args.size())
        return false;
    const QString suffix = QFileInfo(args[o + 1]).suffix().toLower();
    return suffix == QLatin1String("pdf") || suffix == QLatin1String("svg") || suffix == QLatin1String("dxf");
}

int runPaperRender(const QStringList& args)
{
    PaperOptions o;
    if (const QString problem = parse(args, o); !problem.isEmpty())
        return usageError(problem);

    // Declared before the drawing, so it is set up first and ends only after the drawing is gone.
    CurrentDrawingScope current;
    LoadedDrawing drawing;
    if (IsDrawFile(o.in)) {
        QByteArray bytes;
        QString reason;
        if (!ReadDrawFileBytes(o.in, bytes, reason))
            return fail(o.in, reason);
        MemoryStream s(bytes);
        const DrawingResult r = load(s, drawing);
        // Told before the result is checked, as a failed load can carry setup messages too.
        warn(r.SetupMessages());
        if (!r)
            return fail(o.in, r.OneLine());
    } else {
        OL_VEKFile project;
        project.SetFileName(o.in);
        VekLoadError error = VekLoadError::None;
        if (!project.Load(&error))
            return fail(o.in, VekLoadErrorText(error));
        const DrawingResult r = load(project.DrawingStream(), drawing);
        warn(r.SetupMessages());
        if (!r)
            return fail(o.in, r.OneLine());
    }

    sheets::Request request;
    request.planWidth = drawing.plan.width();
    request.planHeight = drawing.plan.height();
    request.mmPerPixel = sheets::MmPerPixel(drawing.scale);
    request.sheet = o.sheet;
    request.turn = o.turn;
    request.fit = o.fit;
    const auto [num, den] = drawing.scale.conversionRatio();
    request.numerator = num;
    request.denominator = den;
    const sheets::Layout layout = sheets::LayoutFor(request);

    PlanSource source{&drawing.objects, drawing.plan.width(), drawing.plan.height(), drawing.plan.pixelFormat()};
    if (QFileInfo(o.out).suffix().toLower() == QLatin1String("dxf")) {
        PlanDxfOptions options;
        options.linesOnly = o.linesOnly;
        options.imageBaseName = DxfImageBaseName(o.out);
        const PlanDxfResult dxf = WritePlanDxf(source, drawing.scale, options);
        if (!dxf)
            return fail(o.in, dxf.message);
        if (dxf.imagesLeftOut > 0)
            warn({DxfImagesLeftOutNote(dxf.imagesLeftOut)});
        // The images beside the drawing, all of them or none.
        const SaveResult saved = SavePlanDxf(o.out, dxf);
        if (!saved)
            return failSave(saved.message);
        return Ok;
    }
    if (QFileInfo(o.out).suffix().toLower() == QLatin1String("svg")) {
        // The plan's own size, unless a sheet was asked for.
        const bool onSheet = o.sheet || o.fit || o.turn != sheets::Turn::Auto;
        // onSheet is also true for --fit or a direction without --paper, when o.sheet is still
        // empty. With none of them the writer gets nullopt and the layout worked out above plays
        // no part.
        const SaveResult saved = SaveFileWith(o.out, [&](QIODevice& device) {
            return WritePlanSvg(device, source, drawing.scale, onSheet ? std::optional(layout) : std::nullopt,
                                QFileInfo(o.in).completeBaseName());
        });
        if (!saved)
            return failSave(saved.message);
        return Ok;
    }
    // The PDF writer lives only inside the callback, so it is finished and destroyed before
    // SaveFileWith goes on with the device.
    const SaveResult saved = SaveFileWith(o.out, [&](QIODevice& device) {
        QPdfWriter pdf(&device);
        // Fine enough that a plan pixel's position is kept to 0.02 mm.
        pdf.setResolution(1200);
        pdf.setCreator(QStringLiteral("Hortiplan"));
        pdf.setTitle(QFileInfo(o.in).completeBaseName());
        return PrintPlanPages(pdf, source, layout, true);
    });
    if (!saved)
        return failSave(saved.message);
    return Ok;
}

} // namespace cli
