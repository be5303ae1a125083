/*
 * Reads clip-art sets and personal bitmaps, checking the offsets stored in a set against the
 * file's size before following them. A set name becomes a path in setFile, readAt cuts out
 * fixed-size records, and small parsers turn them into values. Browsing runs from ReadCategories
 * through ReadItems to LoadItemPicture; LoadPicture instead searches the reference file by name
 * and follows its offset to the item record and then the picture. The only state is the three
 * directories, and files are opened afresh by each call. Record readers report failure as a
 * message, picture loaders as a placeholder or null.
 */
#include "clipart/ClipArtFile.h"

#include "platform/Canvas.h"
#include "platform/DataHome.h"
#include "platform/Stream.h"
#include "platform/TextCodec.h"
#include "settings/DrawSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

const char* const CatExt = ".cat";
const char* const ItmExt = ".itm";
const char* const RefExt = ".ref";
const char* const DatExt = ".dat";

QString setError(const QString& set, const QString& reason)
{
    return QStringLiteral("The clip-art set \"%1\" cannot be read: %2.").arg(set, reason);
}

// offset and length lie inside a file of that size (64-bit, so no sum overflows).
bool inFile(qint64 offset, qint64 length, qint64 size)
{
    // The order matters: offset <= size is known before the subtraction, so that cannot go
    // negative. With size 624, offset 312 and length 312 pass, while offset 313 leaves 311 and
    // fails. A size of -1, meaning no file, rejects everything.
    return offset >= 0 && length >= 0 && offset <= size && length <= size - offset;
}

// The -1 keeps a missing file apart from an empty one, whose size is 0.
qint64 fileSize(const QString& path) { return path.isEmpty() ? -1 : QFileInfo(path).size(); }

// Exactly n bytes from offset, or nothing.
std::optional<QByteArray> readAt(QFile& f, qint64 offset, qint64 n)
{
    if (!inFile(offset, n, f.size()) || !f.seek(offset))
        return std::nullopt;
    QByteArray bytes = f.read(n);
    // A short read counts as a failure, so the record parsers can rely on a full record and index
    // it without checking its length.
    if (bytes.size() != n)
        return std::nullopt;
    return bytes;
}

// The reads follow the record's layout in order: a 204-byte name field with its length byte, then
// two 4-byte numbers, 212 in all. The numbers are returned unchecked; ReadCategories tests them.
TCategory categoryFrom(const QByteArray& record)
{
    MemoryStream s(record);
    TCategory c;
    c.CategoryName = s.readText(TCategory::NameChars + 1);
    c.ItemsOffset = s.readI32();
    c.ItemCount = s.readI32();
    return c;
}

TItem itemFrom(const QByteArray& record)
{
    MemoryStream s(record);
    TItem item;
    item.ItemTitle = s.readText(TItem::TitleChars + 1);
    item.RefName = s.readText(TItem::RefNameChars + 1);
    item.DataOffset = s.readI32();
    item.DataSize = s.readI32();
    return item;
}

// The raw bytes of the reference name of a reference record.
QByteArray refNameBytes(const QByteArray& record)
{
    // The cast keeps a length byte above 127 from turning negative where char is signed. The cap
    // stops a damaged length such as 255 from running into the item offset: 101 + 1 + 102 ends
    // exactly at 204.
    const int length = std::min<int>(uint8_t(record[clipartformat::RefNameOffset]), TItem::RefNameChars);
    return record.mid(clipartformat::RefNameOffset + 1, length);
}

// The offset may be negative or past the end; callers pass it to inFile or readAt before using it.
int32_t refItemOffset(const QByteArray& record)
{
    MemoryStream s(record);
    s.seek(clipartformat::RefItemOffset);
    return s.readI32();
}

QString cleanDir(const QString& dir)
{
    const QFileInfo info(dir);
    // The canonical path resolves links but is empty for a directory that does not exist, so the
    // cleaned absolute path stands in for it then.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// A bitmap file image as a picture, or none for anything else.
std::unique_ptr<Bitmap> pictureFrom(const QByteArray& bytes)
{
    if (!bytes.startsWith("BM"))
        return nullptr;
    auto picture = std::make_unique<Bitmap>();
    // The pixel limit goes to the loader because the byte limit alone does not bound the picture:
    // a short file can still declare huge dimensions.
    if (!picture->loadBmp(bytes, clipartformat::MaxPicturePixels) || picture->isEmpty())
        return nullptr;
    return picture;
}

} // namespace

std::unique_ptr<Bitmap> MissingItemPicture() { return std::make_unique<Bitmap>(5, 5); }

void FixClipArtCorner(Bitmap& picture)
{
    // Pixel (2, 2) exists only from 3 x 3 upwards.
    if (picture.width() < 3 || picture.height() < 3)
        return;
    const Colour inner = picture.pixel(2, 2);
    if (picture.pixel(1, 1) == colour::White && inner != colour::White)
        picture.canvas().setPixel(1, 1, inner);
}

O_ClipArtFile::O_ClipArtFile()
{
    const DrawSetup d = DrawSetup::defaults(datahome::root());
    PrimaryDir = d.clipArtPrimary;
    SecondaryDir = d.clipArtSecondary;
    PersonalDir = d.personalClipArt;
}

void O_ClipArtFile::SetDirectories(const QString& primary, const QString& secondary, const QString& personal)
{
    // Any of the three may be empty; the listing methods then skip that directory.
    PrimaryDir = primary;
    SecondaryDir = secondary;
    PersonalDir = personal;
}

QString O_ClipArtFile::StripExtension(const QString& name)
{
    // Only a dot fourth from the end counts. "Trees.cat" has 9 characters and a dot at index 5,
    // giving "Trees"; "a.jpeg" stays whole, and ".cat" becomes empty.
    if (name.size() >= 4 && name[name.size() - 4] == u'.')
        return name.left(name.size() - 4);
    return name;
}

QString O_ClipArtFile::FindFile(const QString& name) const
{
    for (const QString* dir : {&PrimaryDir, &SecondaryDir, &PersonalDir}) {
        const QString path = SafeClipArtPath(*dir, name);
        // The first match wins, so a file in the primary directory hides one of the same name in
        // the other two. A directory of that name does not count as a match.
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString O_ClipArtFile::setFile(const QString& set, const char* extension) const
{
    // A set listed as "Plants.old" is that set, not "Plants": the name is
    // taken whole when its category file exists, else without its extension.
    // A name without an extension is the same either way: nothing to look for.
    QString base = set;
    const QString stripped = StripExtension(set);
    // The category file decides the base name whatever extension was asked for, so the lookups of
    // all four files of a set settle on the same name.
    if (stripped != set && (!IsSafeClipArtName(base) || FindFile(base + QLatin1String(".cat")).isEmpty()))
        base = stripped;
    // The base may now be the stripped name, which has not been tested yet.
    if (!IsSafeClipArtName(base))
        return {};
    return FindFile(base + QLatin1String(extension));
}

std::vector<ClipArtSetEntry> O_ClipArtFile::ListSetEntries() const
{
    std::vector<ClipArtSetEntry> sets;
    auto listDir = [&](const QString& dir) {
        if (dir.isEmpty())
            return;
        const QStringList files = QDir(dir).entryList({QStringLiteral("*.cat")},
                                                      QDir::Files | QDir::CaseSensitive, QDir::Name);
        for (const QString& file : files) {
            const QString name = StripExtension(file);
            // A file whose name could not be read back as a set is no set.
            if (IsSafeClipArtName(name))
                sets.push_back({name, dir});
        }
    };
    listDir(PrimaryDir);
    // Comparing resolved paths keeps one directory spelled in two ways from being listed twice.
    // With no primary directory nothing has been listed yet, so the comparison is skipped.
    if (!SecondaryDir.isEmpty() && (PrimaryDir.isEmpty() || cleanDir(SecondaryDir) != cleanDir(PrimaryDir)))
        listDir(SecondaryDir);
    return sets;
}

QStringList O_ClipArtFile::ListSets() const
{
    // The order of the entries is kept, and a set name present in both directories appears twice.
    QStringList names;
    for (const ClipArtSetEntry& e : ListSetEntries())
        names << e.name;
    return names;
}

QStringList O_ClipArtFile::ListPersonal() const
{
    if (PersonalDir.isEmpty())
        return {};
    QStringList names;
    const QStringList files = QDir(PersonalDir).entryList({QStringLiteral("*.bmp")}, QDir::Files | QDir::CaseSensitive,
                                                          QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        // The filter admits only names ending in ".bmp", so four characters can be cut without a
        // test. LoadPersonalPicture puts the extension back.
        const QString name = file.left(file.size() - 4);
        if (IsSafeClipArtName(name))
            names << name;
    }
    return names;
}

ClipArtRead<TCategory> O_ClipArtFile::ReadCategories(const QString& set) const
{
    ClipArtRead<TCategory> out;
    const QString catPath = setFile(set, CatExt);
    if (catPath.isEmpty()) {
        out.error = setError(set, QStringLiteral("its category file is missing"));
        return out;
    }
    // Only the item file's size is needed here, so it is not opened. An empty item file is
    // accepted as long as the categories claim no items.
    const qint64 itmSize = fileSize(setFile(set, ItmExt));
    if (itmSize < 0) {
        out.error = setError(set, QStringLiteral("its item file is missing"));
        return out;
    }
    QFile cat(catPath);
    if (!cat.open(QIODevice::ReadOnly)) {
        out.error = setError(set, QStringLiteral("its category file cannot be opened"));
        return out;
    }
    // An incomplete last record is not a category.
    const qint64 count = cat.size() / TCategory::RecordBytes;
    for (qint64 i = 0; i < count; ++i) {
        const auto record = readAt(cat, i * TCategory::RecordBytes, TCategory::RecordBytes);
        if (!record) {
            out.error = setError(set, QStringLiteral("its category file cannot be read"));
            break;
        }
        TCategory c = categoryFrom(*record);
        // The product is formed in 64 bits, since a damaged count times 312 can exceed 32. A
        // category at offset 312 with 2 items needs an item file of at least 312 + 624 = 936
        // bytes.
        if (c.ItemCount < 0 || !inFile(c.ItemsOffset, qint64(c.ItemCount) * TItem::RecordBytes, itmSize)) {
            out.error = setError(set, QStringLiteral("the category \"%1\" lists items outside the item file")
                                          .arg(c.CategoryName));
            break;
        }
        out.records.push_back(std::move(c));
    }
    // All or nothing: one bad record also discards the good ones before it, so callers never get
    // part of a set along with an error.
    if (!out)
        out.records.clear();
    return out;
}

ClipArtRead<TItem> O_ClipArtFile::ReadItems(const QString& set, const TCategory& category) const
{
    ClipArtRead<TItem> out;
    const QString itmPath = setFile(set, ItmExt);
    QFile itm(itmPath);
    if (itmPath.isEmpty() || !itm.open(QIODevice::ReadOnly)) {
        out.error = setError(set, QStringLiteral("its item file is missing"));
        return out;
    }
    // The category comes from the caller, and the file may have changed since ReadCategories
    // looked at it, so the range is tested again against the file just opened.
    if (category.ItemCount < 0
        || !inFile(category.ItemsOffset, qint64(category.ItemCount) * TItem::RecordBytes, itm.size())) {
        out.error = setError(set, QStringLiteral("the category \"%1\" lists items outside the item file")
                                      .arg(category.CategoryName));
        return out;
    }
    // A missing data file only leaves the pictures blank; a present one must
    // hold every picture the items point at.
    const qint64 datSize = fileSize(setFile(set, DatExt));
    // This must stay below the range check, which ties the count to the item file's real size;
    // otherwise a damaged count could ask for a huge allocation.
    out.records.reserve(size_t(category.ItemCount));
    for (int32_t i = 0; i < category.ItemCount; ++i) {
        const auto record = readAt(itm, category.ItemsOffset + qint64(i) * TItem::RecordBytes, TItem::RecordBytes);
        if (!record) {
            out.error = setError(set, QStringLiteral("its item file cannot be read"));
            break;
        }
        TItem item = itemFrom(*record);
        // The negative offset has its own test because inFile is skipped when there is no data
        // file. A picture size of 0 passes here, and LoadItemPicture answers it with the
        // placeholder.
        if (item.DataSize < 0 || (datSize >= 0 && !inFile(item.DataOffset, item.DataSize, datSize))
            || item.DataOffset < 0) {
            out.error = setError(set, QStringLiteral("the picture of the item \"%1\" lies outside the data file")
                                          .arg(item.ItemTitle));
            break;
        }
        out.records.push_back(std::move(item));
    }
    if (!out)
        out.records.clear();
    return out;
}

QStringList O_ClipArtFile::CategoryNames(const std::vector<TCategory>& list)
{
    // One name per record in the same order, so a position in the names is also a position in the
    // list.
    QStringList names;
    for (const TCategory& c : list)
        names << c.CategoryName;
    return names;
}

QStringList O_ClipArtFile::ItemTitles(const std::vector<TItem>& list)
{
    QStringList names;
    for (const TItem& i : list)
        names << i.ItemTitle;
    return names;
}

int O_ClipArtFile::RefCount(const QString& set) const
{
    const qint64 size = fileSize(setFile(set, RefExt));
    if (size <= 0)
        return 0;
    // The division drops an incomplete last record: 500 bytes make 2 records of 208, with 84 left
    // over. The cap keeps the result within an int.
    return int(std::min<qint64>(size / clipartformat::RefRecordBytes, INT32_MAX));
}

QString O_ClipArtFile::CheckSet(const QString& set) const
{
    // Stops at the first problem found. Pictures are checked for position only, not decoded, and a
    // set without a reference file passes.
    const ClipArtRead<TCategory> categories = ReadCategories(set);
    if (!categories)
        return categories.error;
    for (const TCategory& c : categories.records) {
        if (const ClipArtRead<TItem> items = ReadItems(set, c); !items)
            return items.error;
    }
    const QString refPath = setFile(set, RefExt);
    if (refPath.isEmpty())
        return {};
    QFile ref(refPath);
    if (!ref.open(QIODevice::ReadOnly))
        return setError(set, QStringLiteral("its reference file cannot be opened"));
    const qint64 itmSize = fileSize(setFile(set, ItmExt));
    const int count = RefCount(set);
    for (int i = 0; i < count; ++i) {
        const auto record = readAt(ref, qint64(i) * clipartformat::RefRecordBytes, clipartformat::RefRecordBytes);
        if (!record)
            return setError(set, QStringLiteral("its reference file cannot be read"));
        if (!inFile(refItemOffset(*record), TItem::RecordBytes, itmSize))
            return setError(set, QStringLiteral("the reference \"%1\" points outside the item file")
                                     .arg(cp1252::decode(refNameBytes(*record))));
    }
    return {};
}

std::unique_ptr<Bitmap> O_ClipArtFile::LoadItemPicture(const QString& set, const TItem& item) const
{
    const QString datPath = setFile(set, DatExt);
    QFile dat(datPath);
    if (datPath.isEmpty() || !dat.open(QIODevice::ReadOnly))
        return MissingItemPicture();
    // Tested before readAt, so a damaged size cannot cause a large allocation.
    if (item.DataSize <= 0 || item.DataSize > clipartformat::MaxPictureBytes)
        return MissingItemPicture();
    const auto bytes = readAt(dat, item.DataOffset, item.DataSize);
    std::unique_ptr<Bitmap> picture = bytes ? pictureFrom(*bytes) : nullptr;
    if (!picture)
        return MissingItemPicture();
    // Only pictures from sets get this; personal bitmaps are returned as read.
    FixClipArtCorner(*picture);
    return picture;
}

std::unique_ptr<Bitmap> O_ClipArtFile::LoadPersonalPicture(const QString& name) const
{
    // The name as the browser lists it; a name stored with its extension
    // finds the same file.
    for (const QString& base : {name, StripExtension(name)}) {
        // The whole name is tried first, so "Rose.old" finds "Rose.old.bmp" if that exists and
        // only then "Rose.bmp".
        if (!IsSafeClipArtName(base))
            continue;
        const QString path = SafeClipArtPath(PersonalDir, base + QStringLiteral(".bmp"));
        const QFileInfo info(path);
        if (path.isEmpty() || !info.isFile())
            continue;
        // A file that exists settles the search: if it is too large or does not open, the shorter
        // name is not tried.
        if (info.size() > clipartformat::MaxPictureBytes)
            return nullptr;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return nullptr;
        return pictureFrom(f.readAll());
    }
    return nullptr;
}

std::unique_ptr<Bitmap> O_ClipArtFile::LoadPicture(const QString& setName, const QString& itemName)
{
    // Tested before any file lookup, so this name always means the personal directory, even if a
    // set is called the same.
    if (setName == clipartformat::PersonalSetName) {
        std::unique_ptr<Bitmap> picture = LoadPersonalPicture(itemName);
        return picture ? std::move(picture) : MissingClipArtPicture();
    }
    const QString refPath = setFile(setName, RefExt);
    QFile ref(refPath);
    if (refPath.isEmpty() || !IsSafeClipArtName(itemName) || !ref.open(QIODevice::ReadOnly))
        return MissingClipArtPicture();
    // The names are compared as stored: the bytes of the code page.
    const QByteArray key = cp1252::encode(itemName);
    // Characters outside the code page are lost in encoding; without this round trip the altered
    // name could match a different item.
    if (cp1252::decode(key) != itemName)
        return MissingClipArtPicture();

    const int count = RefCount(setName);
    auto nameAt = [&](int i) -> std::optional<QByteArray> {
        const auto record = readAt(ref, qint64(i) * clipartformat::RefRecordBytes, clipartformat::RefRecordBytes);
        return record ? std::optional<QByteArray>(refNameBytes(*record)) : std::nullopt;
    };
    // Binary search over [low, high). With 5 records and the key at index 3, middle is 2, then 4,
    // then 3, where low and high meet. It needs the byte order in which WriteClipArtSet sorts the
    // records.
    int low = 0, high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const auto name = nameAt(middle);
        if (!name)
            return MissingClipArtPicture();
        if (*name < key)
            low = middle + 1;
        else if (key < *name)
            high = middle;
        else
            low = high = middle;
    }
    // high is still count when the key sorts after every name or the file has no records.
    if (high >= count)
        return MissingClipArtPicture();
    // The search also ends at the place where an absent name would belong, so the record found
    // must be compared with the key.
    const auto record = readAt(ref, qint64(high) * clipartformat::RefRecordBytes, clipartformat::RefRecordBytes);
    if (!record || refNameBytes(*record) != key)
        return MissingClipArtPicture();

    const QString itmPath = setFile(setName, ItmExt);
    QFile itm(itmPath);
    if (itmPath.isEmpty() || !itm.open(QIODevice::ReadOnly))
        return MissingClipArtPicture();
    const auto itemRecord = readAt(itm, refItemOffset(*record), TItem::RecordBytes);
    if (!itemRecord)
        return MissingClipArtPicture();
    return LoadItemPicture(setName, itemFrom(*itemRecord));
}

void InstallClipArtCatalogue()
{
    // Each call of the factory makes a new reader, which has the default directories until
    // SetDirectories is called.
    ClipArtSources::Install([] { return std::make_unique<O_ClipArtFile>(); });
}
