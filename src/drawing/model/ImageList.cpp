/*
 * Holds the pictures that drawing objects refer to by index, and turns them to and from the
 * drawing's stream. An image index selects an entry of refs_, whose BitmapIndex selects a bitmap
 * in store_; an entry of clips_ ties a set and item name to a refs_ entry through ImageIndex. New
 * pictures enter as the work image, which the setters replace and CommitWorkImage() adds to the
 * tables. Reading builds a separate Contents in ParseStream() and hands it over whole in Assign(),
 * so the three tables change together. RotateBitmap() at the end works on a bitmap alone.
 */
#include "drawing/model/ImageList.h"

#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/RawPixels.h"
#include "platform/Canvas.h"
#include "platform/Real6.h"
#include "platform/Stream.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------
// References

void O_ImageRef::writeBase(Stream& s) const
{
    s.writeI32(BitmapIndex);
    s.writeU8(ClipFlag);
}

void O_ImageRef::readBase(Stream& s)
{
    BitmapIndex = s.readI32();
    ClipFlag = s.readU8();
}

std::unique_ptr<MemoryStream> O_ImageRef::WriteToStream() const
{
    auto s = std::make_unique<MemoryStream>();
    writeBase(*s);
    return s;
}

void O_ImageRef::ReadFromStream(Stream& s) { readBase(s); }

// RecordBytes counts these fields as 5 + 2 * 101 + 4 = 211 bytes; they, the reads in
// ReadFromStream() and that constant must change together.
void O_ClipImageRef::Write(Stream& s) const
{
    writeBase(s);
    s.writeText(SetName, NameChars + 1);
    s.writeText(ItemName, NameChars + 1);
    s.writeI32(ImageIndex);
}

std::unique_ptr<MemoryStream> O_ClipImageRef::WriteToStream() const
{
    auto s = std::make_unique<MemoryStream>();
    Write(*s);
    return s;
}

void O_ClipImageRef::ReadFromStream(Stream& s)
{
    if (s.remaining() < RecordBytes)
        throw StreamError("clip-art reference cut short");
    readBase(s);
    SetName = s.readText(NameChars + 1);
    ItemName = s.readText(NameChars + 1);
    ImageIndex = s.readI32();
}

// ---------------------------------------------------------------------------
// Image list

O_ImageList::O_ImageList() : catalogue_(ClipArtSources::Make()) {}

O_ImageList::~O_ImageList() = default;

void O_ImageList::SetCatalogue(std::unique_ptr<ClipArtSource> source)
{
    // A null source becomes MissingClipArt, because Catalogue() and ParseStream() use catalogue_
    // without testing it.
    catalogue_ = source ? std::move(source) : std::make_unique<MissingClipArt>();
}

Bitmap* O_ImageList::ImageByIndex(int index)
{
    if (index == LogoImageIndex)
        return &CurrentDrawing::instance().logo();
    if (index < 0 || index >= ImageCount())
        return nullptr;
    // Stays -1 for a clip-art entry of a read drawing that no clip-art record filled, hence the
    // second range check.
    int b = refs_[size_t(index)]->BitmapIndex;
    if (b < 0 || b >= BitmapCount())
        return nullptr;
    return store_[size_t(b)].get();
}

bool O_ImageList::IsClipArt(int index) const
{
    return index >= 0 && index < ImageCount() && refs_[size_t(index)]->ClipFlag == 1;
}

const O_ClipImageRef* O_ImageList::ClipArtRef(int i) const
{
    return i >= 0 && i < ClipArtCount() ? clips_[size_t(i)].get() : nullptr;
}

void O_ImageList::show()
{
    // The viewer gets a plain pointer to a picture this list owns and replaces, so the methods
    // that change work_ call show() afterwards.
    if (viewer_)
        viewer_->ShowImage(work_.get());
}

void O_ImageList::SetViewer(ImageViewer* viewer)
{
    viewer_ = viewer;
    show();
}

void O_ImageList::SetWorkImageCopy(const Bitmap& bitmap)
{
    work_ = std::make_unique<Bitmap>(bitmap);
    // A new picture is not a stored one, so its index and clip-art names are forgotten; callers
    // that know them set them after this call.
    workIndex_ = -1;
    workSetName_.clear();
    workItemName_.clear();
    workFromClipArt_ = false;
    show();
}

void O_ImageList::SetWorkImage(const Bitmap& bitmap, int bytes)
{
    SetWorkImageCopy(bitmap);
    ConvertBitmap(*work_, bytes);
    show();
}

void O_ImageList::SetWorkImageFromClipArt(const Bitmap& bitmap, const QString& setName, int bytes,
                                          const QString& itemName)
{
    SetWorkImage(bitmap, bytes);
    // Set after SetWorkImage(), which clears them, and cut to the 100 characters a clip-art record
    // can hold.
    workSetName_ = setName.left(100);
    workItemName_ = itemName.left(100);
    workFromClipArt_ = true;
    show();
}

void O_ImageList::ChooseStoredImage(int index)
{
    Bitmap* image = ImageByIndex(index);
    if (!image)
        return;
    SetWorkImageCopy(*image);
    workIndex_ = index;
    show();
}

void O_ImageList::GrabFromPlan(const Bitmap& plan, const QRect& rect, int bytes)
{
    QRect r = rect.normalized();
    if (r.isEmpty())
        return;
    auto grabbed = NewBitmap(bytes, r.width(), r.height());
    grabbed->canvas().copyRect(QRect(0, 0, r.width(), r.height()), plan, r);
    SetWorkImage(*grabbed, bytes);
}

bool O_ImageList::LoadWorkImage(const QString& fileName, int bytes)
{
    Bitmap loaded;
    if (!loaded.loadFile(fileName, planlimit::MaxPixels))
        return false;
    SetWorkImage(loaded, bytes);
    return true;
}

bool O_ImageList::PasteWorkImage(int bytes)
{
    (void)bytes;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    QImage image = QGuiApplication::clipboard()->image();
    // The product is taken in 64 bits: 50000 by 50000 is 2,500,000,000, more than a 32-bit int
    // holds.
    if (image.isNull() || qint64(image.width()) * image.height() > planlimit::MaxPixels)
        return false;
    Bitmap pasted(0, 0, pixfmt::Bits24);
    pasted.assign(image);
    // The pasted picture is taken in 24 bits per pixel, as the clipboard gives it.
    SetWorkImage(pasted, 3);
    return true;
}

void O_ImageList::CopyWorkImage() const
{
    if (!work_ || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QGuiApplication::clipboard()->setImage(work_->image().convertToFormat(QImage::Format_RGB888));
}

SaveResult O_ImageList::SaveWorkImage(const QString& fileName) const
{
    if (!work_)
        return SaveResult::failure(QStringLiteral("There is no work image."));
    Bitmap copy(*work_);
    copy.setPixelFormat(pixfmt::Bits24);
    return copy.saveFile(fileName);
}

bool O_ImageList::RotateWorkImage(long double degrees)
{
    if (!work_)
        return false;
    auto rotated = RotateBitmap(*work_, degrees);
    if (!rotated)
        return false;
    // This also drops the clip-art names, so a turned clip-art picture is committed as an embedded
    // one, not as a reference to the unturned original.
    SetWorkImage(*rotated, work_->bytesPerPixel());
    return true;
}

void O_ImageList::convertStored(Bitmap& b) const { ConvertBitmap(b, BytesCode); }

int O_ImageList::CommitWorkImage()
{
    if (!work_)
        return -1;
    if (workFromClipArt_) {
        // The binary search below needs clips_ ordered by Key(), and new entries are appended at
        // the end. Reordering keeps the links intact, since each clip holds its own indices into
        // refs_ and store_, and no index in those tables points into clips_.
        std::sort(clips_.begin(), clips_.end(),
                  [](const auto& a, const auto& b) { return a->Key() < b->Key(); });
        const QString key = workSetName_ + workItemName_;
        int lo = 0, hi = ClipArtCount() - 1, found = -1;
        while (lo <= hi) {
            // With three entries and a key past the last, lo and mid go 0 and 1, then 2 and 2; lo
            // becomes 3, passes hi and found stays -1.
            int mid = (lo + hi) / 2;
            const QString k = clips_[size_t(mid)]->Key();
            if (k == key) {
                found = mid;
                break;
            }
            if (k < key)
                lo = mid + 1;
            else
                hi = mid - 1;
        }
        if (found >= 0) {
            const O_ClipImageRef& ref = *clips_[size_t(found)];
            const QString set = ref.SetName, item = ref.ItemName;
            const int index = ref.ImageIndex;
            ChooseStoredImage(index);
            workSetName_ = set;
            workItemName_ = item;
            workFromClipArt_ = true;
            return index;
        }
    }
    ++revision_;
    // The list stores its own copy, so later changes of the work image leave it alone. Outside
    // clip art there is no search for an equal picture: committing twice stores it twice.
    store_.push_back(std::make_unique<Bitmap>(*work_));
    auto ref = std::make_unique<O_ImageRef>();
    ref->BitmapIndex = BitmapCount() - 1;
    refs_.push_back(std::move(ref));
    workIndex_ = ImageCount() - 1;
    if (workFromClipArt_) {
        auto clip = std::make_unique<O_ClipImageRef>();
        clip->SetName = workSetName_;
        clip->ItemName = workItemName_;
        clip->BitmapIndex = BitmapCount() - 1;
        clip->ImageIndex = workIndex_;
        clip->ClipFlag = 1;
        clips_.push_back(std::move(clip));
        // With this flag WriteStream() leaves out the pixels and relies on the clip record's
        // names.
        refs_.back()->ClipFlag = 1;
    }
    return workIndex_;
}

void O_ImageList::Clear()
{
    // Counts on instead of returning to 0, so a revision noted earlier does not come up again for
    // other contents.
    ++revision_;
    store_.clear();
    refs_.clear();
    clips_.clear();
    work_.reset();
    workIndex_ = -1;
    workSetName_.clear();
    workItemName_.clear();
    workFromClipArt_ = false;
    show();
}

void O_ImageList::WriteStream(Stream& s) const
{
    s.writeI32(BitmapCount());
    s.writeI32(ImageCount());
    for (const auto& ref : refs_) {
        s.writeI32(ref->BitmapIndex);
        s.writeU8(ref->ClipFlag);
        // The first flag byte completes the 5-byte record; this second one tells ParseStream()
        // whether picture data follows.
        s.writeU8(ref->ClipFlag);
        if (ref->ClipFlag == 0) {
            QByteArray bmp;
            // A reference without a bitmap writes size 0, for which reading puts in a 1 by 1
            // picture.
            if (ref->BitmapIndex >= 0 && ref->BitmapIndex < BitmapCount())
                bmp = store_[size_t(ref->BitmapIndex)]->toBmp();
            s.writeI32(int32_t(bmp.size()));
            s.writeBytes(bmp);
        }
    }
    s.writeI32(ClipArtCount());
    for (const auto& clip : clips_)
        clip->Write(s);
}

std::unique_ptr<MemoryStream> O_ImageList::WriteStream() const
{
    auto s = std::make_unique<MemoryStream>();
    WriteStream(*s);
    return s;
}

void O_ImageList::ReadStream(Stream& s) { Assign(ParseStream(s)); }

O_ImageList::Contents O_ImageList::ParseStream(Stream& s)
{
    DrawTrace& trace = CurrentDrawing::instance().trace();
    Contents out;
    auto& store = out.store;
    auto& refs = out.refs;
    auto& clips = out.clips;

    s.readI32();  // bitmap count: follows from the entries
    const int32_t n = s.readI32();
    trace.Line(2, s, QStringLiteral("Image Count = %1").arg(n));
    // Every entry takes at least its 5-byte record and the flag byte.
    if (n < 0 || qint64(n) * (O_ImageRef::RecordBytes + 1) > s.remaining())
        throw StreamError("image count does not fit the drawing");
    // The check above demands at least 6 bytes an entry, so a false count cannot make this
    // reservation outgrow the stream: a count of 1000 needs 6000 bytes left.
    refs.reserve(size_t(n));
    // Small files can hold compressed pictures of any size: all the pictures
    // of one drawing together stay within twice the plan limit.
    qint64 pixelBudget = 2 * planlimit::MaxPixels;
    for (int32_t i = 0; i < n; ++i) {
        auto ref = std::make_unique<O_ImageRef>();
        ref->ReadFromStream(s);
        // The number in the stream is a position in the writer's store. This store is rebuilt with
        // the embedded pictures first and clip art after them, so positions are assigned anew.
        ref->BitmapIndex = -1;
        const uint8_t flag = s.readU8();
        // The record's clip flag and the byte after it are written alike;
        // where a damaged file has them differ, the byte that decided what
        // was read decides what is written, so a resave keeps the picture.
        ref->ClipFlag = flag == 0 ? 0 : 1;
        if (flag == 0) {
            const int32_t size = s.readI32();
            trace.Line(3, s, QStringLiteral("Embeded Image Size (bytes) = %1").arg(size));
            std::unique_ptr<Bitmap> bitmap;
            if (size > 0) {
                if (size > s.remaining())
                    throw StreamError("embedded image runs past the end of the drawing");
                bitmap = std::make_unique<Bitmap>();
                if (!bitmap->loadBmp(s.readBytes(size), std::min(planlimit::MaxPixels, pixelBudget)))
                    throw StreamError("embedded image does not decode");
                pixelBudget -= qint64(bitmap->width()) * bitmap->height();
            } else {
                // Keeps the indices of later images in place.
                bitmap = std::make_unique<Bitmap>(1, 1);
            }
            convertStored(*bitmap);
            store.push_back(std::move(bitmap));
            ref->BitmapIndex = int32_t(store.size() - 1);
        }
        refs.push_back(std::move(ref));
    }
    const int32_t m = s.readI32();
    if (m < 0 || qint64(m) * O_ClipImageRef::RecordBytes > s.remaining())
        throw StreamError("clip-art count does not fit the drawing");
    for (int32_t i = 0; i < m; ++i) {
        auto clip = std::make_unique<O_ClipImageRef>();
        clip->ReadFromStream(s);
        trace.Line(3, s, QStringLiteral("Linked Image ID = ") + clip->SetName + QStringLiteral(" - ") + clip->ItemName);
        if (clip->ImageIndex < 0 || clip->ImageIndex >= n)
            throw StreamError("clip-art reference outside the image table");
        // Names that are not plain names never reach the catalogue.
        std::unique_ptr<Bitmap> bitmap;
        if (IsSafeClipArtName(clip->SetName) && IsSafeClipArtName(clip->ItemName))
            bitmap = catalogue_->LoadPicture(clip->SetName, clip->ItemName);
        // A picture that cannot be fetched gets a substitute while the clip keeps its names, so
        // writing the drawing again keeps the reference.
        if (!bitmap || bitmap->isEmpty())
            bitmap = MissingClipArtPicture();
        convertStored(*bitmap);
        store.push_back(std::move(bitmap));
        const int32_t position = int32_t(store.size() - 1);
        // Fills the position left at -1 by the first loop; entry and clip then share one bitmap.
        refs[size_t(clip->ImageIndex)]->BitmapIndex = position;
        clip->BitmapIndex = position;
        clips.push_back(std::move(clip));
    }
    return out;
}

void O_ImageList::Assign(Contents contents)
{
    ++revision_;
    // The tables refer to each other by position, so they are taken together; the work image goes
    // too, as its index belonged to the old list.
    store_ = std::move(contents.store);
    refs_ = std::move(contents.refs);
    clips_ = std::move(contents.clips);
    work_.reset();
    workIndex_ = -1;
    workSetName_.clear();
    workItemName_.clear();
    workFromClipArt_ = false;
    show();
}

// ---------------------------------------------------------------------------
// Rotation

std::unique_ptr<Bitmap> RotateBitmap(const Bitmap& src, long double degrees)
{
    // Works backwards: for each pixel of a square target the source pixel is computed, so the
    // turned picture has no gaps. A first pass finds the box of non-white pixels, a second writes
    // only that box.
    const int w = src.width(), h = src.height();
    const int bytes = src.bytesPerPixel();
    const int code = src.pixelFormat();
    const long double a = degrees * 0.017453292519943295L;
    const long double s = real6::round(std::sin(-a)), c = real6::round(std::cos(-a));
    // The diagonal, so the picture fits at any angle: 30 by 40 needs 50.
    const int64_t dSize = real6::roundToInt(std::sqrt((long double)(int64_t(w) * w + int64_t(h) * h)));
    if (dSize > planlimit::MaxSide || dSize * dSize > planlimit::MaxPixels)
        return nullptr;
    const int D = int(dSize);
    const int cx = w / 2, cy = h / 2, d = D / 2;
    const uint32_t white = rawpixel::fromColour(colour::White, code);

    auto sourceOf = [&](int i, int j, int& sx, int& sy) {
        const int dx = j - d, dy = i - d;
        // At 90 degrees s is -1 and c about 0, so a target pixel 10 to the right of the centre
        // reads the source 10 below it: a counter-clockwise turn.
        sx = int(real6::roundToInt(c * dx + s * dy)) + cx;
        sy = int(real6::roundToInt(c * dy - s * dx)) + cy;
        return sx >= 0 && sy >= 0 && sx < w && sy < h;
    };
    // The box of the non-white pixels written.
    int minX = D, minY = D, maxX = -1, maxY = -1;
    for (int i = 0; i < D; ++i)
        for (int j = 0; j < D; ++j) {
            int sx, sy;
            if (sourceOf(i, j, sx, sy) && rawpixel::read(src.constScanLine(sy), sx, bytes) != white) {
                minX = std::min(minX, j);
                maxX = std::max(maxX, j);
                minY = std::min(minY, i);
                maxY = std::max(maxY, i);
            }
        }
    // A maxX still at its start of -1 means that no non-white pixel was found.
    if (maxX < 0)
        return std::make_unique<Bitmap>(1, 1, code);
    auto out = std::make_unique<Bitmap>(maxX - minX + 1, maxY - minY + 1, code);
    for (int i = minY; i <= maxY; ++i) {
        uchar* row = out->scanLine(i - minY);
        for (int j = minX; j <= maxX; ++j) {
            int sx, sy;
            if (!sourceOf(i, j, sx, sy))
                continue;
            const uint32_t v = rawpixel::read(src.constScanLine(sy), sx, bytes);
            // White and outside pixels are not written and keep the new bitmap's initial fill.
            if (v != white)
                rawpixel::write(row, j - minX, bytes, v);
        }
    }
    return out;
}
