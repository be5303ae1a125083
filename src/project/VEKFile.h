#pragma once
// The project file (".vek"): one landscaping job. The project holds the
// drawing as a drawing stream, the trace block and the estimate stream while
// the manager has it open.
//
// File layout (little-endian):
//   0    31  "VEK Format" (length-prefixed)
//   31   31  version "4.x" (length-prefixed)
//   62    8  save time: days since 30 December 1899 and the fraction of the
//            day, local time, as a 64-bit float
//   70   31  owner name, up to 30 characters
//   101  12  trace header, then CalcCount records of 120 bytes
//         4  drawing size d, then d bytes of drawing stream (when the
//            project holds the drawing's lists: the held header, the image
//            list stream, the object list stream and a 12-byte trailer)
//         4  estimate size e, then e bytes of estimate stream
//        31  "VEK Format" again

#include "drawing/model/DrawingData.h"
#include "platform/Stream.h"
#include "trace/TraceBlock.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

// Why a project file was not loaded. The manager shows one message for all
// of them; the command-line tool names the reason.
enum class VekLoadError {
    None,
    NoFileName,        // the project has no file name
    CannotOpen,        // the file cannot be opened for reading
    ShortFile,         // the file ends inside a field
    BadMagic,          // the first field is not "VEK Format"
    BadVersion,        // the version is not "4.x"
    BadTraceCount,     // trace record count outside 0 to 90
    BadDrawingSize,    // drawing size negative or past the end of the file
    BadEstimateSize,   // estimate size negative or past the end of the file
    MissingEndMagic,   // the closing "VEK Format" is missing
};

// A short English description, e.g. "trace record count outside 0 to 90".
QString VekLoadErrorText(VekLoadError error);

// The stored save time and back. Invalid for a value that is not a date
// between the years 100 and 9999.
double ToFileDateTime(const QDateTime& local);
QDateTime FromFileDateTime(double days);

class OL_DrawItemList;
class O_ImageList;

// What a project file is made of, each part borrowed: the project's own,
// or (for the autosave) what a running component holds in its place.
struct ProjectParts {
    QString owner;
    TraceBlock trace;
    QByteArray drawing;  // the drawing stream; only its header while lists are given
    const OL_DrawItemList* objects = nullptr;  // both or neither
    const O_ImageList* images = nullptr;
    QByteArray estimate;
};

class OL_VEKFile {
public:
    static const QString kMagic;    // "VEK Format"
    static const QString kVersion;  // "4.x"
    static constexpr int kFieldBytes = 31;
    static constexpr int kOwnerChars = 30;
    static constexpr int kTraceOffset = 101;

    // An empty project: empty drawing and estimate streams, no trace records,
    // not changed, no file name.
    OL_VEKFile();
    ~OL_VEKFile();
    OL_VEKFile(const OL_VEKFile&) = delete;
    OL_VEKFile& operator=(const OL_VEKFile&) = delete;

    // The title block or the label list changed since the preview was last
    // rendered.
    bool Changed = false;
    // The project keeps the drawing's lists alive between component runs.
    static constexpr bool KeepLists = true;

    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& name) { fileName_ = name; }

    // The installation's owner name, written into the file on save (cut to
    // 30 characters).
    const QString& OwnerName() const { return ownerName_; }
    void SetOwnerName(const QString& name) { ownerName_ = name; }

    MemoryStream& DrawingStream() { return *drawing_; }
    const MemoryStream& DrawingStream() const { return *drawing_; }
    void SetDrawingStream(std::unique_ptr<MemoryStream> stream);

    MemoryStream& EstimateStream() { return *estimate_; }
    const MemoryStream& EstimateStream() const { return *estimate_; }
    void SetEstimateStream(std::unique_ptr<MemoryStream> stream);

    // The drawing's object list and image list, once the drawing has been
    // rendered with the project's lists (both or neither). While they exist
    // the drawing stream holds only the drawing header, and saving appends
    // the two list streams and the trailer to it in the file.
    DrawingLists& Lists() { return lists_; }
    const DrawingLists& Lists() const { return lists_; }

    // TraceHeader and TraceRecords.
    TraceBlock& Trace() { return trace_; }
    const TraceBlock& Trace() const { return trace_; }

    // The drawing stream becomes a new empty 800 x 800 drawing in the given
    // colour format (with the default groups), the estimate stream empty,
    // the trace block empty (count 0, no last label), Changed off, the lists
    // of the old drawing freed. Always true.
    bool ResetAsNew(int colourFormat = 5);

    // Writes the project to FileName. Every part of the file is prepared
    // before the file is touched, the held streams are only read, and the
    // new file replaces the old one only once it is completely written; on
    // any failure the old file is left as it was, the result is false and
    // *reason (when given) says why.
    bool Save(QString* reason = nullptr) const;
    // FileName := fileName, then Save.
    bool SaveAs(const QString& fileName, QString* reason = nullptr);
    // The complete file as Save writes it, with the given save time.
    QByteArray FileImage(const QDateTime& saveTime) const;
    // The same as consecutive pieces; the held streams' bytes are shared,
    // not copied. Throws std::length_error when a stream is too large for
    // its 32-bit size field.
    QList<QByteArray> FilePieces(const QDateTime& saveTime) const;
    // The project's parts as it holds them now.
    ProjectParts Parts() const;
    // The file of the given parts, as consecutive pieces (see FilePieces).
    // The save time is the 8 bytes at offset SaveTimeOffset of the first piece.
    static QList<QByteArray> PiecesOf(const ProjectParts& parts, const QDateTime& saveTime);
    // The bytes of the project as it stands in the given parts: the same
    // file Save writes for them.
    static QByteArray BytesOf(const ProjectParts& parts, const QDateTime& saveTime);
    static constexpr int SaveTimeOffset = 62;

    // Reads the project from FileName. Every field, count and size is checked
    // before use; a rejected file leaves the project exactly as it was and
    // sets *error (when given). A loaded file replaces the drawing, so lists
    // held from an earlier drawing are freed; rendering the new drawing
    // stream creates them again.
    bool Load(VekLoadError* error = nullptr);
    // The same from a stream holding a project file, from its position.
    bool LoadFromStream(Stream& s, VekLoadError* error = nullptr);

    // What the last successful Load found in the fields it does not keep.
    QString StoredVersion() const { return storedVersion_; }
    QString StoredOwner() const { return storedOwner_; }
    double StoredSaveTime() const { return storedSaveTime_; }

private:
    QString fileName_;
    QString ownerName_;
    std::unique_ptr<MemoryStream> drawing_;
    std::unique_ptr<MemoryStream> estimate_;
    TraceBlock trace_;
    DrawingLists lists_;
    QString storedVersion_;
    QString storedOwner_;
    double storedSaveTime_ = 0;
};
