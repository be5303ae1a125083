/*
 * Turns the current drawing data and its four borrowed parts (object list, image list, plan
 * bitmap, scale) into one byte stream and back. SetParts has to come before reading or writing,
 * and Prepare before ReadStream, because the header check compares the stored colour format with
 * the one Prepare puts into the CurrentDrawing singleton. ReadStream parses into locals while an
 * observer traces and vets the header, then commits in one block at its end. The free functions at
 * the end set up short-lived parts round the same class to build an empty drawing or to paint a
 * stream into a bitmap.
 */
#include "drawing/model/DrawingData.h"

#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/RawPixels.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "platform/DataHome.h"
#include "platform/SaveFile.h"
#include "platform/Stream.h"
#include "settings/DrawSetup.h"
#include "settings/GroupsFile.h"
#include "platform/ShownText.h"

#include <QFile>
#include <algorithm>
#include <optional>

namespace {

QString pixelFormatText(int code)
{
    switch (code) {
    case pixfmt::Bits8: return QStringLiteral("PixelFormat = 8 bit");
    case pixfmt::Bits16: return QStringLiteral("PixelFormat = 16 bit");
    case pixfmt::Bits24: return QStringLiteral("PixelFormat = 24 bit");
    case pixfmt::Bits32: return QStringLiteral("PixelFormat = 32 bit");
    // A code outside the four known ones is shown as its number, so the trace still tells what an
    // odd file holds.
    default: return QStringLiteral("PixelFormat = %1").arg(code);
    }
}

DrawingResult invalidFile(const QString& detail)
{
    return DrawingResult::Failure(DrawingError::InvalidFileFormat, detail);
}

// The drawing reader's part in reading the head: the trace of every field,
// the logo decoded as soon as it is read, and the refusals the drawing makes
// (another colour format, a size outside the plan limits).
class TracingHeaderObserver : public drawingstream::HeaderObserver {
public:
    // Keeps references to the trace, scale and options, so it must not outlive the ReadStream call
    // that owns or borrows them. The current format is copied at this point.
    TracingHeaderObserver(DrawTrace& trace, const O_Scale& scale, const DrawingReadOptions& options,
                          int currentFormat)
        : trace_(trace), scale_(scale), options_(options), currentFormat_(currentFormat)
    {
    }

    // Returning false refuses the drawing with the reason left in refusal; a StreamError is for
    // damaged content and becomes InvalidFileFormat in ReadStream.
    bool FieldRead(drawingstream::Field field, const drawingstream::Header& h, const Stream& s) override
    {
        using drawingstream::Field;
        switch (field) {
        case Field::Version: line(s, QStringLiteral("Version Code = ") + h.version); break;
        case Field::NewDrawing:
            line(s, h.newDrawing == 1 ? QStringLiteral("New Drawing = True") : QStringLiteral("New Drawing = False"));
            // These two values come from the scale as it was before this read, since the drawing's
            // own scale is set only after the whole stream has been parsed.
            line(s, QStringLiteral("Pixels Per Inch = %1").arg(scale_.pixelsPerInch()));
            line(s, QStringLiteral("Pixels Per cm = %1").arg(scale_.pixelsPerCm()));
            break;
        case Field::ColourFormat:
            line(s, pixelFormatText(h.colourFormat));
            // A mismatch has its own error, so the user can be told about the colour format
            // instead of a damaged file.
            if (h.colourFormat != currentFormat_ && !options_.anyColourFormat) {
                refusal = DrawingResult::Failure(
                    DrawingError::InvalidColourFormat,
                    QStringLiteral("colour format %1 where %2 is set").arg(h.colourFormat).arg(currentFormat_));
                return false;
            }
            break;
        case Field::Info:
            line(s, QStringLiteral("Title = ") + h.info.title);
            line(s, QStringLiteral("Project = ") + h.info.project);
            line(s, QStringLiteral("Date = ") + h.info.date);
            line(s, QStringLiteral("Drawn by = ") + h.info.drawnBy);
            line(s, QStringLiteral("Sheet = ") + h.info.sheetNumber + QStringLiteral(" of ") + h.info.sheetCount);
            line(s, QStringLiteral("Drawing Number = ") + h.info.drawingNumber);
            break;
        case Field::LogoSize: line(s, QStringLiteral("Logo Size (bytes) = %1").arg(h.logoSize)); break;
        case Field::Logo:
            // A size of 0 leaves the optional empty, which ReadStream takes as a drawing without a
            // logo. The decoding is limited to MaxPixels so that a small file cannot demand a huge
            // bitmap.
            if (h.logoSize > 0) {
                logo.emplace();
                if (!logo->loadBmp(h.logo, planlimit::MaxPixels))
                    throw StreamError("logo does not decode");
            }
            break;
        case Field::Labels:
            line(s, QStringLiteral("Label List Items = %1").arg(h.labels.count));
            for (int i = 0; i < h.labels.count; ++i)
                line(s, QStringLiteral("Label # %1 = ").arg(i + 1) + h.labels.entries[size_t(i)].code +
                            QStringLiteral(" - ") + h.labels.entries[size_t(i)].description);
            break;
        case Field::Width: line(s, QStringLiteral("Drawing Width (pixels) = %1").arg(h.width)); break;
        case Field::Height:
            line(s, QStringLiteral("Drawing Height (pixels) = %1").arg(h.height));
            // The check waits for the height because both sides are needed; it runs before
            // ReadStream resizes the plan.
            if (!planlimit::PlanAccepted(h.width, h.height))
                throw StreamError("drawing size outside the plan limits");
            break;
        case Field::Scale:
            line(s, QStringLiteral("Scale = %1:%2").arg(h.scaleNumerator).arg(h.scaleDenominator));
            break;
        case Field::Units: break;  // the scale record after it is the one used
        }
        return true;
    }

    DrawingResult refusal;
    std::optional<Bitmap> logo;

private:
    void line(const Stream& s, const QString& text) { trace_.Line(1, s, text); }

    DrawTrace& trace_;
    const O_Scale& scale_;
    const DrawingReadOptions& options_;
    int currentFormat_;
};

} // namespace

// Stores plain pointers without taking ownership: the caller keeps the parts alive while this
// object uses them. A null part is allowed, but reading and writing then report failure.
void OL_DrawingData::SetParts(OL_DrawItemList* objects, O_ImageList* images, Bitmap* plan, O_Scale* scale)
{
    objects_ = objects;
    images_ = images;
    plan_ = plan;
    scale_ = scale;
}

SettingsResult OL_DrawingData::Prepare(const QString& programDir, bool resetBitmaps,
                                       const std::function<bool()>& setupDialog)
{
    const QString dir = programDir.isEmpty() ? datahome::root() : programDir;
    // With a dialog the result carries its answer and no messages. A cancelled dialog does not
    // stop the steps below: the setup that is current is applied either way.
    SettingsResult ok = setupDialog ? SettingsResult{setupDialog(), {}} : ReadDrawSetupWithoutDialog(dir);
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
    // The plan image attached to the object list and the bitmap given to SetParts may be two
    // different bitmaps, as in RenderDrawingStream, so both get the format.
    if (objects_ && objects_->Plan())
        prepareBitmap(objects_->Plan()->PlanBitmap());
    if (plan_)
        prepareBitmap(*plan_);
    // ReadStream measures a stored colour format against this value, so it has to be set before a
    // drawing is read.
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
    s->writeText(drawingstream::VersionWritten, drawingstream::VersionFieldBytes);
    s->writeU8(NewDrawing);
    s->writeU8(uint8_t(current.colourFormat()));
    current.info.write(*s);
    // An empty logo is written as length 0 with no bytes after it, which the reader accepts as no
    // logo.
    const QByteArray logo = current.logo().isEmpty() ? QByteArray() : current.logo().toBmp();
    s->writeI32(int32_t(logo.size()));
    s->writeBytes(logo);
    current.labels.write(*s);
    s->writeI32(plan_->width());
    s->writeI32(plan_->height());
    s->writeI32(scale_->numerator());
    s->writeI32(scale_->denominator());
    // The units byte is followed by a full scale record; on reading, the record is what sets the
    // scale.
    s->writeU8(scale_->units());
    scale_->WriteScaleRecord(*s);
    // A header-only stream ends right after the scale record, the same place where ReadStream cuts
    // a stream whose lists are kept elsewhere.
    if (!headerOnly) {
        images_->WriteStream(*s);
        objects_->WriteStream(*s);
        s->writeI32(0);
        s->writeZeros(drawingstream::TrailerZeroBytes);
    }
    // Rewound so that the caller can hand the stream straight to a reader.
    s->seek(0);
    return s;
}

DrawingResult OL_DrawingData::ReadStream(Stream& s, const DrawingReadOptions& options, bool listsAreNew,
                                         bool keepLists)
{
    if (!objects_ || !images_ || !plan_ || !scale_)
        return DrawingResult::Failure(DrawingError::PartsMissing, QStringLiteral("drawing parts missing"));
    CurrentDrawing& current = CurrentDrawing::instance();
    DrawTrace& trace = current.trace();
    trace.Start();
    // Closes the trace on all the ways out, including the early returns inside the try block.
    struct TraceEnd {
        DrawTrace& t;
        ~TraceEnd() { t.Finish(); }
    } traceEnd{trace};

    // The lists are skipped only when the caller keeps them and already has them. For keepLists
    // and listsAreNew: false, false reads; true, true reads; true, false gives false || false and
    // stops after the header.
    const bool readLists = !keepLists || listsAreNew;
    drawingstream::Header h;
    TracingHeaderObserver observer(trace, *scale_, options, current.colourFormat());
    O_ImageList::Contents images;
    OL_DrawItemList::Contents objects;
    qint64 headerEnd = 0;
    try {
        trace.Line(1, s, QStringLiteral("--- BEGIN ---"));
        drawingstream::HeaderReadOptions headerOptions;
        headerOptions.anyVersion = options.anyVersion;
        // The observer decodes the logo from the bytes held in the header, so they must be kept.
        headerOptions.keepLogo = true;
        switch (drawingstream::ReadHeader(s, h, headerOptions, &observer)) {
        case drawingstream::HeaderStatus::Ok: break;
        case drawingstream::HeaderStatus::UnknownVersion:
            return invalidFile(QStringLiteral("unknown drawing version \"%1\"").arg(ShownFileText(h.version)));
        case drawingstream::HeaderStatus::Refused: return observer.refusal;
        }
        // The commit below dereferences the scale record without a further test, so a header
        // lacking one has to fail here.
        if (!h.scaleRecord)
            throw StreamError("scale record cut short");
        headerEnd = s.position();
        if (readLists) {
            // Parsed in stream order into local contents: if either parse throws, the lists in use
            // are untouched.
            images = images_->ParseStream(s);
            objects = objects_->ParseStream(s, images_);
            // A short trailer is tolerated: with 5 bytes left, 5 are skipped instead of running
            // past the end.
            s.skip(std::min<qint64>(drawingstream::TrailerBytes, s.remaining()));
        }
        // The plan is the last thing to take memory: a size that cannot be
        // had leaves it as it was, like every other refusal.
        if (options.sizePlan && (plan_->width() != h.width || plan_->height() != h.height))
            plan_->setSize(h.width, h.height);
    } catch (const StreamError& e) {
        return invalidFile(QString::fromStdString(e.what()));
    } catch (const std::bad_alloc&) {
        return invalidFile(QStringLiteral("drawing too large"));
    }

    // The reading is complete: everything it found becomes current.
    trace.Line(1, s, QStringLiteral("--- END ---"));
    NewDrawing = h.newDrawing;
    StoredColourFormat = h.colourFormat;
    if (options.takeInfo)
        current.info = h.info;
    if (options.takeLogo) {
        // Clearing first keeps the previous drawing's logo from staying when this one has none.
        current.reset(false, true, false);
        if (observer.logo)
            current.setLogo(*observer.logo);
    }
    if (options.takeLabels)
        current.labels = h.labels;
    scale_->setUnits(h.scaleRecord->units);
    scale_->setRatio(h.scaleRecord->numerator, h.scaleRecord->denominator);
    if (readLists) {
        images_->Assign(std::move(images));
        objects_->Assign(std::move(objects));
    }
    // Cuts the caller's own stream down to its header, as the lists now hold the rest. This must
    // wait until the lists are assigned, or a failed read would lose their data.
    if (keepLists)
        s.setSize(headerEnd);
    return {};
}

DrawingResult OL_DrawingData::WriteDrawFile(const QString& fileName) const
{
    // The stream is built in memory first, so missing parts are reported before the file is
    // touched.
    auto stream = WriteStream(false);
    if (!stream)
        return DrawingResult::Failure(DrawingError::PartsMissing, QStringLiteral("drawing parts missing"));
    if (const SaveResult saved = SaveFileBytes(fileName, stream->bytes()); !saved)
        return DrawingResult::Failure(DrawingError::CannotWrite, saved.message);
    return {};
}

DrawingResult OL_DrawingData::ReadDrawFile(const QString& fileName, const DrawingReadOptions& options)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return invalidFile(QStringLiteral("cannot open %1").arg(fileName));
    // Tested before readAll, so an oversized file is never loaded; one of exactly the limit
    // passes.
    if (f.size() > drawingstream::MaxFileBytes)
        return invalidFile(QStringLiteral("file too large"));
    MemoryStream s(f.readAll());
    // With both flags false the lists are read and the stream is not cut.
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
    // WriteStream takes the format byte from the current drawing, and bytesCode is read from it
    // next, so this comes first.
    current.setColourFormat(colourFormat);
    SetScratchFormat(current.bytesCode());
    images.BytesCode = current.bytesCode();
    current.reset(true, true, true);
    // Sizes are forced into range instead of refused: a width of 0 becomes 1.
    plan.setSize(std::clamp(width, 1, planlimit::MaxPlanSide), std::clamp(height, 1, planlimit::MaxPlanSide));
    data.NewDrawing = 1;
    objects.AddGroupNames(groups);
    return data.WriteStream(false);
}

std::unique_ptr<MemoryStream> NewDrawingStreamFromSetup(int width, int height, const QString& programDir,
                                                        QStringList* setupMessages)
{
    // No parts are set, so Prepare here just loads the setup and updates the current drawing and
    // scratch formats.
    OL_DrawingData data;
    const SettingsResult prepared = data.Prepare(programDir, true);
    if (setupMessages)
        *setupMessages += prepared.messages;
    const DrawSetup& setup = DrawSetup::current();
    return BuildNewDrawingStream(width, height, setup.colourFormat, ReadGroupsFile(setup.drawConfigDir));
}

DrawingResult RenderDrawingStream(MemoryStream& stream, Bitmap& target, DrawingLists* projectLists, bool render,
                                  PlanImage* plan, const QString& programDir, const DrawingReadOptions& options)
{
    DrawingLists temporary;
    DrawingLists* lists = projectLists ? projectLists : &temporary;
    // True for temporary lists, and also when a project holds just one of the two, in which case
    // both are made anew as a pair.
    bool listsAreNew = !lists->Exist();
    DrawingLists fresh;
    if (listsAreNew) {
        fresh.objects = std::make_unique<OL_DrawItemList>();
        fresh.images = std::make_unique<O_ImageList>();
    }
    OL_DrawItemList& objects = listsAreNew ? *fresh.objects : *lists->objects;
    O_ImageList& images = listsAreNew ? *fresh.images : *lists->images;

    O_Scale scale;
    // Attached before Prepare, which reaches the plan's bitmap through the object list.
    objects.Attach(plan, nullptr, nullptr, &scale);
    OL_DrawingData data;
    data.SetParts(&objects, &images, &target, &scale);
    const SettingsResult setup = data.Prepare(programDir, false);
    DrawingResult result = data.ReadStream(stream, options, listsAreNew, projectLists != nullptr);
    // Setup messages are added on failure too, so the caller can still tell them.
    result.AddSetupMessages(setup.messages);
    if (result) {
        if (listsAreNew && projectLists) {
            // Moving the pointers leaves the list objects where they are, so the references taken
            // above stay valid below. After a failed read the project lists keep what they had.
            projectLists->objects = std::move(fresh.objects);
            projectLists->images = std::move(fresh.images);
        }
        // Dependent objects are brought up to date first, so that RenderAll, which starts from a
        // white bitmap, paints them in their new state.
        objects.RefreshDependents(target);
        if (render)
            objects.RenderAll(target);
    }
    // The lists outlive this call; the scale does not.
    objects.Attach(nullptr, nullptr, nullptr, nullptr);
    return result;
}
