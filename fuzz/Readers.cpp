#include "Readers.h"

#include "LibraryReaders.h"
#include "Seeds.h"

#include "drawing/model/Combine.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawingData.h"
#include "drawing/model/DrawingStream.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DxfImport.h"
#include "drawing/model/GpsImport.h"
#include "drawing/model/GpsPointFile.h"
#include "drawing/model/PlantSchedule.h"
#include "drawing/model/PlanDxf.h"
#include "drawing/model/Scale.h"
#include "drawing/model/TakeOff.h"
#include "estimate/EstimateConstants.h"
#include "estimate/EstimateDocument.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"
#include "project/VEKFile.h"
#include "settings/DrawSetup.h"
#include "settings/GroupsFile.h"
#include "settings/SetupData.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace fuzzing {

namespace {

// A drawing whose plan is larger than this is read on a plan of one pixel and
// neither painted nor given its plan: allocating, whitening and painting
// scale with the plan, not with the input (a large plan took a fuzzer a third
// of a second), and the largest plans are covered by the plan limit tests.
constexpr qint64 kPaintedPixels = qint64(1) << 18;

// Whether the plan a drawing stream declares is one the readers give the
// drawing. A head that does not read is left to the reader to refuse.
bool planGiven(const QByteArray& bytes)
{
    MemoryStream s(bytes);
    drawingstream::Header h;
    drawingstream::HeaderReadOptions options;
    options.anyVersion = true;
    try {
        if (drawingstream::ReadHeader(s, h, options) != drawingstream::HeaderStatus::Ok)
            return true;
    } catch (const StreamError&) {
        return true;
    }
    return qint64(h.width) * h.height <= kPaintedPixels;
}

// One drawing's parts, as the command-line tool reads a drawing.
struct DrawingParts {
    OL_DrawItemList objects;
    O_ImageList images;
    O_Scale scale;
    Bitmap plan;
    OL_DrawingData data;
    // The drawing has its plan: it is painted.
    bool planned = true;

    DrawingParts()
    {
        data.SetParts(&objects, &images, &plan, &scale);
        data.Prepare(QString(), false, [] { return true; });
    }

    DrawingResult read(const QByteArray& bytes)
    {
        MemoryStream s(bytes);
        DrawingReadOptions options;
        options.anyColourFormat = true;
        options.sizePlan = planned = planGiven(bytes);
        if (!planned)
            plan.setSize(1, 1);
        return data.ReadStream(s, options, true, false);
    }

    // Changes the current drawing, which is shared state, so callers open a CurrentDrawingScope
    // before they make the parts. It needs a successful read first, since the colour format comes
    // from there.
    QByteArray write()
    {
        // The file keeps its own colour format, as a resave does.
        CurrentDrawing::instance().setColourFormat(data.StoredColourFormat);
        return data.WriteStream(false)->bytes();
    }
};

Outcome readDrawing(const QByteArray& bytes)
{
    QByteArray written;
    {
        CurrentDrawingScope scope;
        DrawingParts parts;
        if (const DrawingResult r = parts.read(bytes); !r)
            return rejected(r.OneLine());
        if (parts.planned) {
            parts.objects.Attach(nullptr, nullptr, nullptr, &parts.scale);
            parts.objects.RefreshDependents(parts.plan);
            parts.objects.RenderAll(parts.plan);
            parts.objects.Attach(nullptr, nullptr, nullptr, nullptr);
        }
        // What the plant schedule and the take-off make of it.
        int symbols = 0;
        for (int i = 0; i < parts.objects.Count(); ++i)
            symbols += int(LeavesOf(*parts.objects.Item(i)).size());
        if (PlantSchedule::FromPlan(parts.objects, parts.images).TotalCount() > symbols)
            return fault(QStringLiteral("the plant schedule counts more symbols than the drawing holds objects"));
        for (const TakeOffRow& row : TakeOff::FromPlan(parts.objects, parts.scale)) {
            if (!std::isfinite(row.measure.areaM2) || !std::isfinite(row.measure.perimeterM) || row.measure.areaM2 < 0 ||
                row.measure.perimeterM < 0)
                return fault(QStringLiteral("the take-off of object %1 is no length or area").arg(row.index + 1));
        }
        written = parts.write();
    }
    CurrentDrawingScope scope;
    DrawingParts again;
    if (const DrawingResult r = again.read(written); !r)
        return fault(QStringLiteral("the written drawing does not read back: ") + r.OneLine());
    if (again.write() != written)
        return fault(QStringLiteral("the written drawing reads back different"));
    return accepted();
}

Outcome readProject(const QByteArray& bytes)
{
    CurrentDrawingScope scope;
    OL_VEKFile project;
    MemoryStream s(bytes);
    VekLoadError error = VekLoadError::None;
    if (!project.LoadFromStream(s, &error))
        return rejected(VekLoadErrorText(error));
    // What opening the project goes on to read: the drawing and the estimate.
    Bitmap preview;
    DrawingReadOptions options;
    options.anyColourFormat = true;
    options.sizePlan = planGiven(project.DrawingStream().bytes());
    auto drawing = project.DrawingStream().clone();
    if (const DrawingResult r = RenderDrawingStream(*drawing, preview, nullptr, false, nullptr, QString(), options); !r)
        return rejected(r.OneLine());
    O_EstimateData estimate;
    QString why;
    if (auto e = project.EstimateStream().clone(); !estimate.LoadFromStream(*e, &why))
        return rejected(O_EstimateData::DamagedMessage(why));

    const QDateTime when(QDate(2020, 5, 17), QTime(10, 30));
    const QByteArray written = project.FileImage(when);
    OL_VEKFile again;
    MemoryStream back(written);
    if (!again.LoadFromStream(back, &error))
        return fault(QStringLiteral("the written project does not read back: ") + VekLoadErrorText(error));
    if (again.FileImage(when) != written)
        return fault(QStringLiteral("the written project reads back different"));
    return accepted();
}

Outcome readImageList(const QByteArray& bytes)
{
    QByteArray written;
    // The two try blocks give the same exception different meanings: from the input a StreamError
    // is a refusal, from our own output it is a fault. Other exceptions pass through to the
    // caller.
    try {
        O_ImageList images;
        MemoryStream s(bytes);
        // Parsing finishes before Assign is called, so a throw halfway leaves the list as it was.
        images.Assign(images.ParseStream(s));
        written = images.WriteStream()->bytes();
    } catch (const StreamError& e) {
        return rejected(QString::fromUtf8(e.what()));
    }
    try {
        O_ImageList again;
        MemoryStream s(written);
        again.Assign(again.ParseStream(s));
        if (again.WriteStream()->bytes() != written)
            return fault(QStringLiteral("the written image list reads back different"));
    } catch (const StreamError& e) {
        return fault(QStringLiteral("the written image list does not read back: ") + QString::fromUtf8(e.what()));
    }
    return accepted();
}

Outcome readBitmap(const QByteArray& bytes)
{
    Bitmap b;
    if (!b.loadBmp(bytes))
        return rejected(QStringLiteral("not a bitmap the program reads"));
    const QByteArray written = b.toBmp();
    Bitmap again;
    if (!again.loadBmp(written))
        return fault(QStringLiteral("the written bitmap does not read back"));
    if (again.toBmp() != written)
        return fault(QStringLiteral("the written bitmap reads back different"));
    return accepted();
}

// An estimate as its parts: a load orders the records by list position
// with the program's own quicksort, which may exchange records of one
// position, so the records are compared as a set.
QList<QByteArray> estimateParts(O_EstimateData& estimate)
{
    QList<QByteArray> records;
    for (int i = 0; i < estimate.Count(); ++i) {
        MemoryStream s;
        // The category code goes in front of the record's bytes, so a record that moved to another
        // category counts as different.
        s.writeU8(uint8_t(estimate.CategoryCodeAt(i)));
        estimate.Record(i).SaveToStream(s);
        records << s.bytes();
    }
    // Sorting removes the order but keeps duplicates: A, B, B equals B, A, B but not A, A, B.
    std::sort(records.begin(), records.end());
    MemoryStream head;
    estimate.ReportInfo.SaveToStream(head);
    estimate.Summary.SaveToStream(head);
    // Added after the sort, so the report information and summary stay first and cannot be
    // mistaken for a record.
    records.prepend(head.bytes());
    return records;
}

Outcome readEstimate(const QByteArray& bytes)
{
    O_EstimateData estimate;
    MemoryStream s(bytes);
    QString why;
    if (!estimate.LoadFromStream(s, &why))
        return rejected(O_EstimateData::DamagedMessage(why));
    const QByteArray written = estimate.StreamBytes();
    O_EstimateData again;
    MemoryStream back(written);
    if (!again.LoadFromStream(back, &why))
        return fault(QStringLiteral("the written estimate does not read back: ") + why);
    // The bytes may differ in record order, so they are not compared directly. Their length must
    // still match, which also catches a change in size outside the parts that estimateParts
    // gathers.
    if (again.StreamBytes().size() != written.size() || estimateParts(again) != estimateParts(estimate))
        return fault(QStringLiteral("the written estimate reads back different"));
    return accepted();
}

// The settings readers read files: each input is written to its place in a
// data home of the harness's own.
QString& settingsHome()
{
    // Empty until PrepareReaders assigns it through the returned reference. Until then the paths
    // built from it would not lie in the scratch directory: the one in readGroups would start at
    // the root.
    static QString home;
    return home;
}

// Creates missing parent directories first, as some inputs belong in subfolders. Truncating keeps
// the tail of a longer earlier input out of this one, and the file is closed on return, so a
// reader sees all of it. A failure throws instead of giving an Outcome, since it says nothing
// about the input.
void putFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("the fuzz harness cannot write its scratch file");
}

Outcome readSetupData(const QByteArray& bytes)
{
    // Made before the input is placed, because the object itself knows the name of its file. Load
    // then picks up the bytes put there.
    O_SetupData setup(settingsHome());
    putFile(setup.fileName(), bytes);
    if (const SettingsResult r = setup.Load(); !r.ok)
        return rejected(QStringLiteral("the settings file is not a 405-byte record; defaults used"));
    setup.Save();
    O_SetupData again(settingsHome());
    if (!again.Load().ok || again.toBytes() != setup.toBytes())
        return fault(QStringLiteral("the written settings read back different"));
    return accepted();
}

// An empty optional means the file was refused. The two setups are compared by value, so the bytes
// of the input need not match those saved.
Outcome readDrawSetup(const QByteArray& bytes)
{
    putFile(DrawSetupFilePath(settingsHome()), bytes);
    const std::optional<DrawSetup> setup = LoadDrawSetupFile(settingsHome());
    if (!setup)
        return rejected(QStringLiteral("the draw setup file is not a 607-byte record; defaults used"));
    if (!SaveDrawSetupFile(settingsHome(), *setup).ok)
        return fault(QStringLiteral("the draw setup cannot be written"));
    const std::optional<DrawSetup> again = LoadDrawSetupFile(settingsHome());
    if (!again || !(*again == *setup))
        return fault(QStringLiteral("the written draw setup reads back different"));
    return accepted();
}

Outcome readGroups(const QByteArray& bytes)
{
    const QString dir = settingsHome() + QStringLiteral("/Draw-cfg/");
    putFile(GroupsFilePath(dir), bytes);
    // The same file is read in two ways, as lines and as groups. Only the lines are written back,
    // yet both readings must come out unchanged.
    const QStringList lines = ReadGroupsFileLines(dir);
    const QStringList groups = ReadGroupsFile(dir);
    if (!WriteGroupsFile(dir, lines).ok)
        return fault(QStringLiteral("the groups cannot be written"));
    if (ReadGroupsFileLines(dir) != lines || ReadGroupsFile(dir) != groups)
        return fault(QStringLiteral("the written groups read back different"));
    return accepted();
}

Outcome readConstants(const QByteArray& bytes)
{
    const QString path = ConstantsFilePath(settingsHome() + QStringLiteral("/Setup/"));
    putFile(path, bytes);
    EstimateConstants values;
    if (const ConstantsFileResult r = LoadConstantsFile(path, values); !r)
        return rejected(r.message);
    // The input is removed before saving, so the second load can only succeed on a file that
    // SaveConstantsFile really wrote, not on the leftover input.
    QFile::remove(path);
    if (const ConstantsFileResult r = SaveConstantsFile(path, values); !r)
        return fault(QStringLiteral("the constants cannot be written: ") + r.message);
    EstimateConstants again;
    if (!LoadConstantsFile(path, again) || !(again == values))
        return fault(QStringLiteral("the written constants read back different"));
    return accepted();
}

// Why the objects made, written as an object list stream, do not read back
// the same; empty when they do.
QString readsBack(const OL_DrawItemList& list, const QString& what)
{
    const QByteArray written = list.WriteStream()->bytes();
    OL_DrawItemList again;
    try {
        MemoryStream s(written);
        again.ReadStream(s, nullptr);
    } catch (const std::exception& e) {
        return what + QStringLiteral(" cannot be read back: ") + QString::fromUtf8(e.what());
    }
    if (again.WriteStream()->bytes() != written)
        return what + QStringLiteral(" read back different");
    return {};
}

// A GPS point file, every item accepted and plotted on a small plan; the
// outlines made must write and read back as the drawing's objects.
Outcome readGps(const QByteArray& bytes)
{
    const gpsfile::ReadResult read = gpsfile::ReadPoints(bytes);
    if (!read.Ok())
        return rejected(read.Error);
    Bitmap plan(64, 64, pixfmt::Bits24);
    OL_DrawItemList list;
    O_Scale scale(96);
    GpsImportSettings settings;
    settings.Combine = true;
    const GpsImportResult made =
        ImportGpsRecords(read.Records, settings, plan, list, scale, [](int) { return true; });
    if (!made.Ok())
        return rejected(made.Error);
    if (made.Added == 0 || list.Count() == 0)
        return fault(QStringLiteral("a point file that was read made no outline"));
    if (const QString why = readsBack(list, QStringLiteral("the outlines made")); !why.isEmpty())
        return fault(why);
    return accepted();
}

// A DXF drawing scanned and placed, scaled to fit, on a small plan and
// painted there; the objects made must write and read back as the drawing's
// objects, and the plan's own DXF of them must scan again.
Outcome readDxf(const QByteArray& bytes)
{
    const DxfScan scan = ScanDxf(bytes);
    if (!scan)
        return rejected(scan.message);
    Bitmap plan(120, 90, pixfmt::Bits24);
    OL_DrawItemList list;
    O_Scale scale(96);
    DxfPlacement placement;
    if (scan.unitsNeeded())
        placement.units = DxfUnits::Metres;
    placement.scaleToFit = true;
    const DxfPlaceResult placed = PlaceDxf(scan, placement, list, scale, plan);
    if (!placed)
        return rejected(placed.message);
    if (placed.added != list.Count())
        return fault(QStringLiteral("the objects placed are not the objects in the list"));
    list.Repaint(plan, placed.dirty);
    if (const QString why = readsBack(list, QStringLiteral("the objects placed")); !why.isEmpty())
        return fault(why);
    const PlanDxfResult exported = WritePlanDxf(PlanSource{&list, plan.width(), plan.height(), pixfmt::Bits24}, scale);
    if (!exported)
        return fault(QStringLiteral("the objects placed cannot be written as DXF: ") + exported.message);
    if (const DxfScan back = ScanDxf(exported.bytes); !back)
        return fault(QStringLiteral("the DXF written of the objects placed cannot be read: ") + back.message);
    return accepted();
}

const Reader kReaders[] = {
    {"project", "project file (.vek) with its drawing, trace block and estimate", readProject, ProjectSeeds},
    {"drawing", "drawing stream and draw file (.drw), read and painted", readDrawing, DrawingSeeds},
    {"imagelist", "image list stream with its BMP payloads", readImageList, ImageListSeeds},
    {"bmp", "BMP file image (logo, image list payload)", readBitmap, BitmapSeeds},
    {"estimate", "estimate stream", readEstimate, EstimateSeeds},
    {"setup", "general settings file VEK_Control.cfg", readSetupData, SetupSeeds},
    {"drawsetup", "draw setup file DrawSetup.dir", readDrawSetup, DrawSetupSeeds},
    // Any bytes are lines of group names: this reader never refuses.
    {"groups", "default groups file Groups.cfg", readGroups, GroupsSeeds, false},
    {"constants", "estimate constants file VEK_Estimate.CFG", readConstants, ConstantsSeeds},
    {"clipart", "clip-art set: category, item, reference and data files", ReadClipArtSet, ClipArtSeeds},
    {"object", "object file (.ido), inserted and painted", ReadObjectFile, ObjectSeeds},
    {"pricecsv", "supplier price list CSV, checked against every price table", ReadPriceCsv, PriceCsvSeeds},
    // Short, long or odd files still give a palette: these readers never refuse.
    {"palette", "palette file Colours_Select.cfg", ReadPaletteFile, PaletteSeeds, false},
    {"customcolours", "colour dialog's custom colours colours_dialog.cfg", ReadCustomColoursFile, CustomColoursSeeds, false},
    {"gps", "GPS point file, its items plotted as outlines", readGps, GpsSeeds},
    {"plantprices", "plant price list PlantPrices.json", ReadPlantPrices, PlantPriceSeeds},
    {"dxf", "DXF drawing, its layers placed on the plan as drawing objects", readDxf, DxfSeeds},
};

} // namespace

// The span views a static array, so it stays valid for the whole run, as do the pointers
// FindReader returns.
std::span<const Reader> Readers() { return kReaders; }

// The name must match exactly, including case. An unknown name gives null, which the caller has to
// check.
const Reader* FindReader(const QString& name)
{
    for (const Reader& r : kReaders)
        if (name == QLatin1String(r.name))
            return &r;
    return nullptr;
}

void PrepareReaders()
{
    // The readers write their inputs there.
    settingsHome() = ScratchFolder(QStringLiteral("settings")) + QLatin1Char('/');
    // Opening a project rewrites the data home's draw setup: never the
    // user's own.
    if (!qEnvironmentVariableIsSet("HORTIPLAN_HOME"))
        qputenv("HORTIPLAN_HOME", ScratchFolder(QStringLiteral("home")).toUtf8());
}

} // namespace fuzzing
