/*
 * Turns a project held in memory into the bytes of its file and back. On the way out, Parts
 * gathers the held data and PiecesOf lays out the fields; Save, FilePieces, FileImage and BytesOf
 * all go through PiecesOf, so they share one format. On the way in, Load opens the file and
 * LoadFromStream reads the same fields in the same order, so a change to either side needs its
 * match in the other. Failures travel as exceptions inside both paths and become a message or a
 * VekLoadError at the edge.
 */
#include "project/VEKFile.h"

#include "project/NewDrawing.h"
#include "platform/SaveFile.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>
#include <stdexcept>

const QString OL_VEKFile::kMagic = QStringLiteral("VEK Format");
const QString OL_VEKFile::kVersion = QStringLiteral("4.x");

namespace {

// Day numbers count from this date, so 1 January 1900 is day 2.
const QDate kDayZero(1899, 12, 30);
constexpr qint64 kMsecsPerDay = 86400000;

// Thrown inside Load with the reason; turned into the result at its edge.
struct Rejected {
    VekLoadError error;
};

QString readField(Stream& s)
{
    return s.readText(OL_VEKFile::kFieldBytes);
}

// A stored size that must fit in what is left of the file.
int32_t readCheckedSize(Stream& s, VekLoadError whenBad)
{
    const int32_t n = s.readI32();
    // The size field itself is already consumed here, so remaining() counts only what follows it:
    // with 10 bytes left, 10 passes and 11 is rejected. Testing before readBytes keeps a damaged
    // size from asking for data that is not there.
    if (n < 0 || n > s.remaining())
        throw Rejected{whenBad};
    return n;
}

std::unique_ptr<MemoryStream> readStream(Stream& s, VekLoadError whenBad)
{
    const int32_t n = readCheckedSize(s, whenBad);
    return std::make_unique<MemoryStream>(s.readBytes(n));
}

} // namespace

QString VekLoadErrorText(VekLoadError error)
{
    // There is no default label, so compilers can warn when a new enumerator has no text; the
    // return below the switch catches values outside the enumeration.
    switch (error) {
    case VekLoadError::None: return QStringLiteral("no error");
    case VekLoadError::NoFileName: return QStringLiteral("no file name");
    case VekLoadError::CannotOpen: return QStringLiteral("cannot open the file");
    case VekLoadError::ShortFile: return QStringLiteral("the file ends early");
    case VekLoadError::BadMagic: return QStringLiteral("not a project file");
    case VekLoadError::BadVersion: return QStringLiteral("unknown project file version");
    case VekLoadError::BadTraceCount: return QStringLiteral("trace record count outside 0 to 90");
    case VekLoadError::BadDrawingSize: return QStringLiteral("drawing size outside the file");
    case VekLoadError::BadEstimateSize: return QStringLiteral("estimate size outside the file");
    case VekLoadError::MissingEndMagic: return QStringLiteral("the closing project mark is missing");
    }
    return QStringLiteral("unknown error");
}

// The whole part is the day and the fraction the time of day: 31 December 1899 18:00 gives 1.75,
// and 29 December 1899 06:00 gives -1.25.
double ToFileDateTime(const QDateTime& local)
{
    const QDateTime t = local.toLocalTime();
    const double days = double(kDayZero.daysTo(t.date()));
    const double frac = double(t.time().msecsSinceStartOfDay()) / kMsecsPerDay;
    // Before day zero the fraction counts away from zero as well.
    return days >= 0 ? days + frac : days - frac;
}

QDateTime FromFileDateTime(double value)
{
    // 1 January 100 to 31 December 9999.
    if (!std::isfinite(value) || value < -657434.0 || value >= 2958466.0)
        return {};
    // Truncating goes toward zero, which matches how ToFileDateTime builds negative values: -1.25
    // splits into day -1 and 0.25, or 29 December 1899 06:00. Rounding down would give day -2 and
    // 0.75 instead.
    const double whole = std::trunc(value);
    qint64 msecs = std::llround(std::fabs(value - whole) * kMsecsPerDay);
    qint64 days = qint64(whole);
    if (msecs >= kMsecsPerDay) {
        msecs -= kMsecsPerDay;
        days += days >= 0 ? 1 : -1;
    }
    return QDateTime(kDayZero.addDays(days), QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

OL_VEKFile::OL_VEKFile()
    : drawing_(std::make_unique<MemoryStream>()), estimate_(std::make_unique<MemoryStream>())
{
}

OL_VEKFile::~OL_VEKFile() = default;

void OL_VEKFile::SetDrawingStream(std::unique_ptr<MemoryStream> stream)
{
    // DrawingStream and Parts dereference the pointer without a test, so null is turned into an
    // empty stream.
    drawing_ = stream ? std::move(stream) : std::make_unique<MemoryStream>();
}

void OL_VEKFile::SetEstimateStream(std::unique_ptr<MemoryStream> stream)
{
    estimate_ = stream ? std::move(stream) : std::make_unique<MemoryStream>();
}

// The file name, the owner name and the stored values of the last load are left alone; a caller
// that wants an unnamed project must clear the name itself.
bool OL_VEKFile::ResetAsNew(int colourFormat)
{
    drawing_ = NewDrawingStream(800, 800, colourFormat);
    lists_ = DrawingLists();
    estimate_ = std::make_unique<MemoryStream>();
    // A new project starts its labels at A again, not after the old last label.
    trace_ = TraceBlock();
    Changed = false;
    return true;
}

ProjectParts OL_VEKFile::Parts() const
{
    ProjectParts parts;
    parts.owner = ownerName_;
    parts.trace = trace_;
    parts.drawing = drawing_->bytes();
    // The two pointers are borrowed from lists_, so the result must not be used after ResetAsNew
    // or a successful load has replaced the lists.
    if (lists_.Exist()) {
        parts.objects = lists_.objects.get();
        parts.images = lists_.images.get();
    }
    parts.estimate = estimate_->bytes();
    return parts;
}

QList<QByteArray> OL_VEKFile::FilePieces(const QDateTime& saveTime) const { return PiecesOf(Parts(), saveTime); }

QList<QByteArray> OL_VEKFile::PiecesOf(const ProjectParts& parts, const QDateTime& saveTime)
{
    MemoryStream head;
    // The field order fixes two public offsets: the save time starts at 31 + 31 = 62
    // (SaveTimeOffset) and the trace header at 62 + 8 + 31 = 101 (kTraceOffset).
    head.writeText(kMagic, kFieldBytes);
    head.writeText(kVersion, kFieldBytes);
    head.writeF64(ToFileDateTime(saveTime));
    head.writeText(parts.owner, kFieldBytes, kOwnerChars);
    parts.trace.write(head);

    // With the lists held, the drawing stream is only the header: the lists
    // and the trailer follow it in the file, built here in their own buffer.
    // A project that holds no lists stores its drawing stream as held.
    MemoryStream lists;
    if (parts.objects && parts.images) {
        parts.images->WriteStream(lists);
        parts.objects->WriteStream(lists);
        lists.writeI32(0);
        lists.writeBytes(parts.trace.header.lastLabel.data(), qint64(parts.trace.header.lastLabel.size()));
        lists.writeU32(parts.trace.header.reserved);
    }
    constexpr qint64 maxSize = std::numeric_limits<int32_t>::max();
    // One size field covers the held stream and the lists together: a 100-byte header with 400
    // bytes of lists is stored as 500. LoadFromStream therefore reads them back as a single
    // drawing stream.
    const qint64 drawingSize = parts.drawing.size() + lists.size();
    if (drawingSize > maxSize || parts.estimate.size() > maxSize)
        throw std::length_error("the project is too large to be saved");
    // This has to be the last write to head, because the drawing bytes follow it directly in the
    // file.
    head.writeI32(int32_t(drawingSize));

    MemoryStream middle;
    middle.writeI32(int32_t(parts.estimate.size()));

    MemoryStream tail;
    tail.writeText(kMagic, kFieldBytes);

    // The held streams are shared, not copied: saving never changes them.
    return {head.takeBytes(), parts.drawing, lists.takeBytes(), middle.takeBytes(), parts.estimate,
            tail.takeBytes()};
}

QByteArray OL_VEKFile::BytesOf(const ProjectParts& parts, const QDateTime& saveTime)
{
    const QList<QByteArray> pieces = PiecesOf(parts, saveTime);
    // The total is summed first so that the image is allocated once instead of growing with each
    // piece.
    qint64 total = 0;
    for (const QByteArray& p : pieces)
        total += p.size();
    QByteArray image;
    image.reserve(total);
    for (const QByteArray& p : pieces)
        image += p;
    return image;
}

QByteArray OL_VEKFile::FileImage(const QDateTime& saveTime) const { return BytesOf(Parts(), saveTime); }

bool OL_VEKFile::Save(QString* reason) const
{
    auto fail = [&](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (fileName_.isEmpty())
        return fail(QStringLiteral("The project has no file name."));

    // Everything the file holds is prepared before the file is touched.
    QList<QByteArray> pieces;
    // PiecesOf throws std::length_error for a project too large for its size fields; caught here,
    // it becomes a reason while the old file is still untouched.
    try {
        pieces = FilePieces(QDateTime::currentDateTime());
    } catch (const std::exception& e) {
        return fail(QStringLiteral("The project could not be saved: %1")
                        .arg(QString::fromLocal8Bit(e.what())));
    }

    QByteArray bytes;
    for (const QByteArray& piece : pieces)
        bytes += piece;
    if (const SaveResult saved = SaveFileBytes(fileName_, bytes); !saved)
        return fail(saved.message);
    return true;
}

bool OL_VEKFile::SaveAs(const QString& fileName, QString* reason)
{
    // The new name is set before the attempt and stays in force when Save fails.
    fileName_ = fileName;
    return Save(reason);
}

bool OL_VEKFile::Load(VekLoadError* error)
{
    auto result = [&](VekLoadError e) {
        if (error)
            *error = e;
        return e == VekLoadError::None;
    };
    if (fileName_.isEmpty())
        return result(VekLoadError::NoFileName);

    // Only a regular file: a directory cannot be read and a pipe could wait
    // for a writer forever.
    if (!QFileInfo(fileName_).isFile())
        return result(VekLoadError::CannotOpen);
    QFile file(fileName_);
    if (!file.open(QIODevice::ReadOnly))
        return result(VekLoadError::CannotOpen);
    DeviceStream s(file);
    return LoadFromStream(s, error);
}

bool OL_VEKFile::LoadFromStream(Stream& s, VekLoadError* error)
{
    auto result = [&](VekLoadError e) {
        if (error)
            *error = e;
        return e == VekLoadError::None;
    };
    // Everything is read into temporaries and taken over only when the
    // whole file checked out.
    try {
        if (readField(s) != kMagic)
            throw Rejected{VekLoadError::BadMagic};
        const QString version = readField(s);
        if (version != kVersion)
            throw Rejected{VekLoadError::BadVersion};
        const double saveTime = s.readF64();
        const QString owner = s.readText(kFieldBytes, kOwnerChars);

        TraceBlock trace;
        trace.header = TraceHeader::read(s);
        // The count comes from the file and bounds the loop that indexes the fixed records array,
        // so it must be checked before the first record is read.
        if (trace.header.calcCount < 0 || trace.header.calcCount > TraceBlock::kMaxRecords)
            throw Rejected{VekLoadError::BadTraceCount};
        for (int i = 0; i < trace.header.calcCount; ++i)
            trace.records[size_t(i)] = TraceRecord::read(s);

        auto drawing = readStream(s, VekLoadError::BadDrawingSize);
        auto estimate = readStream(s, VekLoadError::BadEstimateSize);
        // The remaining length is tested first so that a file cut off within the closing mark
        // reports MissingEndMagic and not ShortFile. Bytes after the mark are not looked at.
        if (s.remaining() < kFieldBytes || readField(s) != kMagic)
            throw Rejected{VekLoadError::MissingEndMagic};

        // Nothing is read or rejected from here on. The loaded drawing stream already contains its
        // lists, so the old ones must go with the old stream; if they stayed, the next save would
        // append them to a complete drawing.
        drawing_ = std::move(drawing);
        lists_ = DrawingLists();
        estimate_ = std::move(estimate);
        trace_ = trace;
        storedVersion_ = version;
        // The file's owner is only remembered for display or checks through StoredOwner; the next
        // save writes ownerName_, which loading does not change.
        storedOwner_ = owner;
        storedSaveTime_ = saveTime;
        return result(VekLoadError::None);
    } catch (const Rejected& r) {
        return result(r.error);
    } catch (const StreamError&) {
        return result(VekLoadError::ShortFile);
    }
}
