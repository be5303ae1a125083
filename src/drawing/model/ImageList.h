#pragma once
// The drawing's image list: every picture that inserts and pattern fills
// draw, stored once and referred to by index. Pictures the user loaded,
// pasted or cut from the plan are embedded; clip-art pictures are stored as
// a reference (set and item name) and fetched from the catalogue when the
// drawing is read. The list also holds the work image: the picture the next
// insert or pattern fill will use, committed to the list only when such an
// object is made.

#include "drawing/model/ClipArtSource.h"
#include "platform/Bitmap.h"

#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class MemoryStream;
class Stream;

// Shows the work image (the editor's work image window).
class ImageViewer {
public:
    virtual ~ImageViewer() = default;
    // The picture to show, or none.
    virtual void ShowImage(const Bitmap* image) = 0;
};

class O_ImageRef {
public:
    static constexpr int RecordBytes = 5;

    virtual ~O_ImageRef() = default;
    // Slot 0: bitmap index (4 bytes), clip flag (1 byte).
    virtual std::unique_ptr<MemoryStream> WriteToStream() const;
    // Slot 1. Throws StreamError when the record is cut short.
    virtual void ReadFromStream(Stream& s);

    int32_t BitmapIndex = -1;  // position in the store, valid in memory only
    uint8_t ClipFlag = 0;      // 1: from a clip-art catalogue

protected:
    void writeBase(Stream& s) const;
    void readBase(Stream& s);
};

class O_ClipImageRef : public O_ImageRef {
public:
    // The base record, two names (a length byte and up to 100 characters
    // each) and the image index.
    static constexpr int NameChars = 100;
    static constexpr int RecordBytes = O_ImageRef::RecordBytes + 2 * (NameChars + 1) + 4;

    std::unique_ptr<MemoryStream> WriteToStream() const override;
    void ReadFromStream(Stream& s) override;
    void Write(Stream& s) const;

    QString SetName;   // "PCA": the personal clip-art directory
    QString ItemName;
    int32_t ImageIndex = -1;  // position of its reference in the image table

    // Set name followed directly by item name; compared by character code.
    QString Key() const { return SetName + ItemName; }
};

// Index of the drawing's logo in image lookups.
constexpr int LogoImageIndex = -44;

class O_ImageList {
public:
    // What an image list stream holds, read but not yet taken by a list.
    struct Contents {
        std::vector<std::unique_ptr<Bitmap>> store;
        std::vector<std::unique_ptr<O_ImageRef>> refs;
        std::vector<std::unique_ptr<O_ClipImageRef>> clips;
    };

    O_ImageList();
    ~O_ImageList();
    O_ImageList(const O_ImageList&) = delete;
    O_ImageList& operator=(const O_ImageList&) = delete;

    // The picture of image reference index (0 <= index < count), the logo for
    // -44, none otherwise.
    Bitmap* ImageByIndex(int index);
    int ImageCount() const { return int(refs_.size()); }
    int BitmapCount() const { return int(store_.size()); }
    int ClipArtCount() const { return int(clips_.size()); }
    bool IsClipArt(int index) const;
    const O_ClipImageRef* ClipArtRef(int i) const;

    // The work image.
    void SetWorkImageCopy(const Bitmap& bitmap);
    void SetWorkImage(const Bitmap& bitmap, int bytes);
    void SetWorkImageFromClipArt(const Bitmap& bitmap, const QString& setName, int bytes, const QString& itemName);
    void ChooseStoredImage(int index);
    void GrabFromPlan(const Bitmap& plan, const QRect& rect, int bytes);
    // False (work image unchanged) when the file is not a picture.
    bool LoadWorkImage(const QString& fileName, int bytes);
    // False when the clipboard holds no picture.
    bool PasteWorkImage(int bytes);
    void CopyWorkImage() const;
    SaveResult SaveWorkImage(const QString& fileName) const;
    // False when there is no work image or the result would be too large.
    bool RotateWorkImage(long double degrees);
    QString WorkImageName() const { return workFromClipArt_ ? workItemName_ : QString(); }
    bool HasWorkImage() const { return work_ != nullptr; }
    bool HasWorkIndex() const { return workIndex_ >= 0; }
    const Bitmap* WorkImage() const { return work_.get(); }
    int WorkIndex() const { return workIndex_; }
    bool WorkFromClipArt() const { return workFromClipArt_; }
    const QString& WorkSetName() const { return workSetName_; }
    const QString& WorkItemName() const { return workItemName_; }

    // Adds the work image to the list (a clip-art picture already stored is
    // reused) and returns its image index; -1 without a work image.
    int CommitWorkImage();
    // Grows whenever the stored pictures change (the image list stream would
    // differ), so that a copy of the stream is taken only then.
    uint64_t Revision() const { return revision_; }

    void SetViewer(ImageViewer* viewer);
    void Clear();

    // The image list stream.
    void WriteStream(Stream& s) const;
    std::unique_ptr<MemoryStream> WriteStream() const;
    // Reads an image list stream in place of the list. Counts, sizes and
    // indices are checked before use; a stream that does not hold a valid
    // list throws StreamError and leaves the list as it was.
    void ReadStream(Stream& s);
    // The two halves of ReadStream: reading (which may throw) and taking.
    Contents ParseStream(Stream& s);
    void Assign(Contents contents);

    // Bytes per pixel every stored picture is converted to.
    int BytesCode = 2;
    ClipArtSource& Catalogue() { return *catalogue_; }
    void SetCatalogue(std::unique_ptr<ClipArtSource> source);

private:
    void show();
    void convertStored(Bitmap& b) const;

    std::vector<std::unique_ptr<Bitmap>> store_;
    std::vector<std::unique_ptr<O_ImageRef>> refs_;
    std::vector<std::unique_ptr<O_ClipImageRef>> clips_;
    std::unique_ptr<Bitmap> work_;
    int workIndex_ = -1;
    QString workSetName_;
    QString workItemName_;
    bool workFromClipArt_ = false;
    ImageViewer* viewer_ = nullptr;
    std::unique_ptr<ClipArtSource> catalogue_;
    uint64_t revision_ = 0;
};

// The bitmap turned by the angle (degrees, counter-clockwise), cropped to its
// non-white pixels, in the same pixel format; none when the turned picture
// would exceed the plan limits.
std::unique_ptr<Bitmap> RotateBitmap(const Bitmap& source, long double degrees);
