#include "drawing/model/DrawingData.h"

#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/RawPixels.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "platform/DataHome.h"
#include "platform/Stream.h"
#include "platform/Ui.h"
#include "settings/DrawSetup.h"
#include "settings/GroupsFile.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <optional>

const QString OL_DrawingData::VersionWritten = QStringLiteral("drwVer6.04");
const QString OL_DrawingData::VersionOlder = QStringLiteral("drwVer6.03");
const QString OL_DrawingData::InvalidFileFormat = QStringLiteral("Invalid File Format");
const QString OL_DrawingData::InvalidColourFormat = QStringLiteral("Invalid Colour Format");

namespace {

// Draw files are read whole into memory; a drawing is far smaller than this.
constexpr qint64 MaxDrawFileBytes = qint64(1) << 31;

QString pixelFormatText(int code)
{
    switch (code) {
    case pixfmt::Bits8: return QStringLiteral("PixelFormat = 8 bit");
    case pixfmt::Bits16: return QStringLiteral("PixelFormat = 16 bit");
    case pixfmt::Bits24: return QStringLiteral("PixelFormat = 24 bit");
    case pixfmt::Bits32: return QStringLiteral("PixelFormat = 32 bit");
    default: return QStringLiteral("PixelFormat = %1").arg(code);
    }
}

// Everything a drawing header holds, read but not yet taken.
struct Header {
    QString version;
    uint8_t newDrawing = 0;
    uint8_t colourFormat = 0;
    DrawingInfo info;
    std::optional<Bitmap> logo;
    LabelList labels;
    int32_t width = 0;
    int32_t height = 0;
    O_Scale scale;
};

} // namespace

bool PlanSizeAccepted(int64_t width, int64_t height)
{
    return width >= 1 && height >= 1 && width <= O_ImageList::MaxSide && height <= O_ImageList::MaxSide &&
           width * height <= O_ImageList::MaxPixels;
}

void OL_DrawingData::SetParts(OL_DrawItemList* objects, O_ImageList* images, Bitmap* plan, O_Scale* scale)
{
    objects_ = objects;
    images_ = images;
    plan_ = plan;
    scale_ = scale;
}

bool OL_DrawingData::VersionAccepted(const QString& version)
{
    return version == VersionWritten || version == VersionOlder;
}

bool OL_DrawingData::Prepare(const QString& programDir, bool resetBitmaps, const std::function<bool()>& setupDialog)
{
    const QString dir = programDir.isEmpty() ? datahome::root() : programDir;
    bool ok = setupDialog ? setupDialog() : DrawSetupReadWithoutDialog(dir);
    const DrawSetup& setup = DrawSetup::current();
    const int code = setup.colourFormat;
    const int bytes = pixfmt::bytesForCode(code);
    if (images_) {
        images_->Catalogue().SetDirectories(setup.clipArtPrimary, setup.clipArtSecondary, setup.personalClipArt);
        images_->BytesCode = bytes;
    }
    auto prepareBitmap = [&](Bitmap& b) {
        b.setPixelFormat(code);
        if (resetBitmaps)
            b.setSize(1, 1);
    };
    if (objects_ && objects_->Plan())
        prepareBitmap(objects_->Plan()->PlanBitmap());
    if (plan_)
        prepareBitmap(*plan_);
    CurrentDrawing::instance().setColourFormat(code);
    SetScratchFormat(bytes);
    return ok;
}

std::unique_ptr<MemoryStream> OL_DrawingData::WriteStream(bool headerOnly) const
{
    if (!objects_ || !images_ || !plan_ || !scale_)
        return nullptr;
    CurrentDrawing& current = CurrentDrawing::instance();
    auto s = std::make_unique<MemoryStream>();
    s->writeText(VersionWritten, VersionFieldBytes);
    s->writeU8(NewDrawing);
    s->writeU8(uint8_t(current.colourFormat()));
    current.info.write(*s);
    const QByteArray logo = current.logo().isEmpty() ? QByteArray() : current.logo().toBmp();
    s->writeI32(int32_t(logo.size()));
    s->writeBytes(logo);
    current.labels.write(*s);
    s->writeI32(plan_->width());
    s->writeI32(plan_->height());
    s->writeI32(scale_->numerator());
    s->writeI32(scale_->denominator());
    s->writeU8(scale_->units());
    scale_->WriteScaleRecord(*s);
    if (!headerOnly) {
        images_->WriteStream(*s);
        objects_->WriteStream(*s);
        s->writeI32(0);
        s->writeZeros(8);
    }
    s->seek(0);
    return s;
}

bool OL_DrawingData::fail(const QString& message, const QString& reason)
{
    lastError_ = reason;
    Ui::current().message(message, MsgIcon::Error, MsgButtons::Ok);
    return false;
}

bool OL_DrawingData::ReadStream(Stream& s, const DrawingReadOptions& options, bool listsAreNew, bool keepLists)
{
    lastError_.clear();
    if (!objects_ || !images_ || !plan_ || !scale_) {
        lastError_ = QStringLiteral("drawing parts missing");
        return false;
    }
    CurrentDrawing& current = CurrentDrawing::instance();
    DrawTrace& trace = current.trace();
    trace.Start();
    struct TraceEnd {
        DrawTrace& t;
        ~TraceEnd() { t.Finish(); }
    } traceEnd{trace};

    const bool readLists = !keepLists || listsAreNew;
    Header h;
    h.scale.setPixelsPerInch(scale_->pixelsPerInch());
    O_ImageList::Contents images;
    OL_DrawItemList::Contents objects;
    qint64 headerEnd = 0;
    try {
        s.seek(0);
        trace.Line(1, s, QStringLiteral("--- BEGIN ---"));
        h.version = s.readText(VersionFieldBytes);
        trace.Line(1, s, QStringLiteral("Version Code = ") + h.version);
        if (!VersionAccepted(h.version) && !options.anyVersion)
            return fail(InvalidFileFormat, QStringLiteral("unknown drawing version \"%1\"").arg(h.version));
        h.newDrawing = s.readU8();
        trace.Line(1, s, h.newDrawing == 1 ? QStringLiteral("New Drawing = True") : QStringLiteral("New Drawing = False"));
        trace.Line(1, s, QStringLiteral("Pixels Per Inch = %1").arg(scale_->pixelsPerInch()));
        trace.Line(1, s, QStringLiteral("Pixels Per cm = %1").arg(scale_->pixelsPerCm()));
        h.colourFormat = s.readU8();
        trace.Line(1, s, pixelFormatText(h.colourFormat));
        if (h.colourFormat != current.colourFormat() && !options.anyColourFormat)
            return fail(InvalidColourFormat, QStringLiteral("colour format %1 where %2 is set")
                                                 .arg(h.colourFormat).arg(current.colourFormat()));
        h.info = DrawingInfo::read(s);
        trace.Line(1, s, QStringLiteral("Title = ") + h.info.title);
        trace.Line(1, s, QStringLiteral("Project = ") + h.info.project);
        trace.Line(1, s, QStringLiteral("Date = ") + h.info.date);
        trace.Line(1, s, QStringLiteral("Drawn by = ") + h.info.drawnBy);
        trace.Line(1, s, QStringLiteral("Sheet = ") + h.info.sheetNumber + QStringLiteral(" of ") + h.info.sheetCount);
        trace.Line(1, s, QStringLiteral("Drawing Number = ") + h.info.drawingNumber);
        const int32_t logoSize = s.readI32();
        trace.Line(1, s, QStringLiteral("Logo Size (bytes) = %1").arg(logoSize));
        if (logoSize < 0 || logoSize > s.remaining())
            throw StreamError("logo size does not fit the drawing");
        if (logoSize > 0) {
            h.logo.emplace();
            if (!h.logo->loadBmp(s.readBytes(logoSize), O_ImageList::MaxPixels))
                throw StreamError("logo does not decode");
        }
        h.labels.read(s);
        trace.Line(1, s, QStringLiteral("Label List Items = %1").arg(h.labels.count));
        for (int i = 0; i < h.labels.count; ++i)
            trace.Line(1, s, QStringLiteral("Label # %1 = ").arg(i + 1) + h.labels.entries[size_t(i)].code +
                                 QStringLiteral(" - ") + h.labels.entries[size_t(i)].description);
        h.width = s.readI32();
        trace.Line(1, s, QStringLiteral("Drawing Width (pixels) = %1").arg(h.width));
        h.height = s.readI32();
        trace.Line(1, s, QStringLiteral("Drawing Height (pixels) = %1").arg(h.height));
        if (!PlanSizeAccepted(h.width, h.height))
            throw StreamError("drawing size outside the plan limits");
        const int32_t numerator = s.readI32();
        const int32_t denominator = s.readI32();
        trace.Line(1, s, QStringLiteral("Scale = %1:%2").arg(numerator).arg(denominator));
        s.readU8();  // units: the scale record below is the one used
        h.scale.ReadScaleRecord(s);
        headerEnd = s.position();
        if (readLists) {
            images = images_->ParseStream(s);
            objects = objects_->ParseStream(s, images_);
            s.skip(std::min<qint64>(TrailerBytes, s.remaining()));
        }
        // The plan is the last thing to take memory: a size that cannot be
        // had leaves it as it was, like every other refusal.
        if (plan_->width() != h.width || plan_->height() != h.height)
            plan_->setSize(h.width, h.height);
    } catch (const StreamError& e) {
        return fail(InvalidFileFormat, QString::fromStdString(e.what()));
    } catch (const std::bad_alloc&) {
        return fail(InvalidFileFormat, QStringLiteral("drawing too large"));
    }

    // The reading is complete: everything it found becomes current.
    trace.Line(1, s, QStringLiteral("--- END ---"));
    NewDrawing = h.newDrawing;
    if (options.takeInfo)
        current.info = h.info;
    if (options.takeLogo) {
        current.reset(false, true, false);
        if (h.logo)
            current.setLogo(*h.logo);
    }
    if (options.takeLabels)
        current.labels = h.labels;
    scale_->setUnits(h.scale.units());
    scale_->setRatio(h.scale.numerator(), h.scale.denominator());
    if (readLists) {
        images_->Assign(std::move(images));
        objects_->Assign(std::move(objects));
    }
    if (keepLists)
        s.setSize(headerEnd);
    return true;
}

uint8_t OL_DrawingData::NewDrawingFlagOf(Stream& s)
{
    const qint64 pos = s.position();
    uint8_t flag = 0;
    try {
        s.seek(0);
        if (VersionAccepted(s.readText(VersionFieldBytes)))
            flag = s.readU8();
    } catch (const StreamError&) {
        flag = 0;
    }
    s.seek(pos);
    return flag;
}

bool OL_DrawingData::WriteDrawFile(const QString& fileName) const
{
    auto stream = WriteStream(false);
    if (!stream)
        return false;
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(stream->bytes()) != stream->size())
        return false;
    return f.commit();
}

bool OL_DrawingData::ReadDrawFile(const QString& fileName, const DrawingReadOptions& options)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return fail(InvalidFileFormat, QStringLiteral("cannot open %1").arg(fileName));
    if (f.size() > MaxDrawFileBytes)
        return fail(InvalidFileFormat, QStringLiteral("file too large"));
    MemoryStream s(f.readAll());
    return ReadStream(s, options, false, false);
}

std::unique_ptr<MemoryStream> BuildNewDrawingStream(int width, int height, int colourFormat,
                                                    const QStringList& groups)
{
    OL_DrawItemList objects;
    O_ImageList images;
    O_Scale scale;
    Bitmap plan(1, 1, colourFormat);
    OL_DrawingData data;
    data.SetParts(&objects, &images, &plan, &scale);
    CurrentDrawing& current = CurrentDrawing::instance();
    current.setColourFormat(colourFormat);
    SetScratchFormat(current.bytesCode());
    images.BytesCode = current.bytesCode();
    current.reset(true, true, true);
    plan.setSize(std::clamp(width, 1, O_ImageList::MaxSide), std::clamp(height, 1, O_ImageList::MaxSide));
    data.NewDrawing = 1;
    objects.AddGroupNames(groups);
    return data.WriteStream(false);
}

std::unique_ptr<MemoryStream> NewDrawingStreamFromSetup(int width, int height, const QString& programDir)
{
    OL_DrawingData data;
    data.Prepare(programDir, true);
    const DrawSetup& setup = DrawSetup::current();
    return BuildNewDrawingStream(width, height, setup.colourFormat, ReadGroupsFile(setup.drawConfigDir));
}

bool RenderDrawingStream(MemoryStream& stream, Bitmap& target, DrawingLists* projectLists, bool render,
                         PlanImage* plan, const QString& programDir, QString* reason,
                         const DrawingReadOptions& options)
{
    DrawingLists temporary;
    DrawingLists* lists = projectLists ? projectLists : &temporary;
    bool listsAreNew = !lists->Exist();
    DrawingLists fresh;
    if (listsAreNew) {
        fresh.objects = std::make_unique<OL_DrawItemList>();
        fresh.images = std::make_unique<O_ImageList>();
    }
    OL_DrawItemList& objects = listsAreNew ? *fresh.objects : *lists->objects;
    O_ImageList& images = listsAreNew ? *fresh.images : *lists->images;

    O_Scale scale;
    objects.Attach(plan, nullptr, nullptr, &scale);
    OL_DrawingData data;
    data.SetParts(&objects, &images, &target, &scale);
    data.Prepare(programDir, false);
    const bool ok = data.ReadStream(stream, options, listsAreNew, projectLists != nullptr);
    if (ok) {
        if (listsAreNew && projectLists) {
            projectLists->objects = std::move(fresh.objects);
            projectLists->images = std::move(fresh.images);
        }
        objects.RefreshDependents(target);
        if (render)
            objects.RenderAll(target);
    } else if (reason) {
        *reason = data.LastError();
    }
    // The lists outlive this call; the scale does not.
    objects.Attach(nullptr, nullptr, nullptr, nullptr);
    return ok;
}
