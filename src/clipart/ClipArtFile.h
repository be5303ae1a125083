#pragma once
// The clip-art library reader. A set S is four files with one base name in a
// clip-art directory:
//
//   S.cat  categories, 212-byte records in display order:
//            0  204  category name (length byte + up to 203 characters)
//          204    4  byte offset in S.itm of the category's first item
//          208    4  number of item records of the category
//   S.itm  items, 312-byte records, each category's items consecutive:
//            0  201  item title (length byte + up to 200 characters)
//          201  103  reference name (length byte + up to 102 characters)
//          304    4  byte offset in S.dat of the item's bitmap file
//          308    4  length of that bitmap file
//   S.ref  every item by reference name, 208-byte records sorted by the
//          name's bytes (case-sensitive):
//            0  101  not read
//          101  103  reference name
//          204    4  byte offset in S.itm of the item record
//   S.dat  complete bitmap files one after another.
//
// The personal clip-art is plain bitmap files in the personal directory;
// drawings refer to them with the set name "PCA".
//
// Every file is treated as possibly damaged: counts and offsets are checked
// against the files' sizes before anything is read or allocated, and set and
// reference names are names, never paths.

#include "drawing/model/ClipArtSource.h"
#include "platform/Bitmap.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

struct TCategory {
    static constexpr int RecordBytes = 212;
    static constexpr int NameChars = 203;

    QString CategoryName;
    int32_t ItemsOffset = 0;
    int32_t ItemCount = 0;
};

struct TItem {
    static constexpr int RecordBytes = 312;
    static constexpr int TitleChars = 200;
    static constexpr int RefNameChars = 102;

    QString ItemTitle;
    QString RefName;
    int32_t DataOffset = 0;
    int32_t DataSize = 0;
};

namespace clipartformat {
constexpr int RefRecordBytes = 208;
constexpr int RefNameOffset = 101;    // in a reference record
constexpr int RefItemOffset = 204;    // in a reference record
constexpr int ItemRefNameOffset = 201;  // in an item record
// The set name under which drawings refer to personal bitmaps.
inline const QString PersonalSetName = QStringLiteral("PCA");
// The largest picture a set or the personal directory may hold: a bitmap
// file of at most 64 MiB and 16 million pixels.
constexpr qint64 MaxPictureBytes = qint64(64) << 20;
constexpr qint64 MaxPicturePixels = qint64(1) << 24;
} // namespace clipartformat

// What reading part of a set came to: the records, or the program's message
// naming the set and what is wrong with it.
template <typename T>
struct ClipArtRead {
    std::vector<T> records;
    QString error;  // empty when the records were read
    explicit operator bool() const { return error.isEmpty(); }
};

// A set as listed: its name and the directory its ".cat" file lies in.
struct ClipArtSetEntry {
    QString name;
    QString dir;
};

class O_ClipArtFile : public ClipArtSource {
public:
    // The data home's "Clips/", "Clips2/" and "Pca/".
    O_ClipArtFile();

    QString PrimaryDir;
    QString SecondaryDir;
    QString PersonalDir;

    void SetDirectories(const QString& primary, const QString& secondary, const QString& personal) override;

    // The first existing file of that name in the primary, secondary and
    // personal directory; empty when there is none or the name is not a
    // plain file name.
    QString FindFile(const QString& name) const;
    // The name without a three-letter extension ("Trees.cat" -> "Trees");
    // any other name unchanged.
    static QString StripExtension(const QString& name);

    // The sets of the primary directory, then those of the secondary one when
    // it is another directory; by name within each directory.
    std::vector<ClipArtSetEntry> ListSetEntries() const;
    QStringList ListSets() const;
    // The base names of the personal bitmaps, sorted by name.
    QStringList ListPersonal() const;

    // The set's categories in file order. An error when the category or item
    // file is missing or a category's items lie outside the item file.
    ClipArtRead<TCategory> ReadCategories(const QString& set) const;
    // The category's items in file order. An error when they lie outside the
    // item file or an item's picture lies outside the data file.
    ClipArtRead<TItem> ReadItems(const QString& set, const TCategory& category) const;
    static QStringList CategoryNames(const std::vector<TCategory>& list);
    static QStringList ItemTitles(const std::vector<TItem>& list);
    // Reference records in S.ref (its size divided by 208); 0 without one.
    int RefCount(const QString& set) const;
    // Every count and offset of the set's four files checked: empty when the
    // set is sound, else the program's message naming the set.
    QString CheckSet(const QString& set) const;

    // The item's picture from S.dat; the blank 5 x 5 placeholder when the
    // data file is missing or the picture cannot be read.
    std::unique_ptr<Bitmap> LoadItemPicture(const QString& set, const TItem& item) const;
    // The picture of the item with that reference name, or for the set "PCA"
    // the personal bitmap of that name; the blank 10 x 10 placeholder when it
    // is not found.
    std::unique_ptr<Bitmap> LoadPicture(const QString& setName, const QString& itemName) override;
    // The personal bitmap of that name (an extension is dropped), or none
    // when it is missing or does not read.
    std::unique_ptr<Bitmap> LoadPersonalPicture(const QString& name) const;

private:
    // The existing file of the set with that extension (".cat" ...), or empty.
    QString setFile(const QString& set, const char* extension) const;
};

// The blank placeholder of an item whose picture cannot be had from its set.
std::unique_ptr<Bitmap> MissingItemPicture();

// The fix-up every set picture gets: a white pixel at (1, 1) takes the colour
// of (2, 2) when that one is not white. Pictures under 3 x 3 are left alone.
void FixClipArtCorner(Bitmap& picture);

// Image lists made from now on read clip-art through an O_ClipArtFile (the
// drawing setup gives it the directories). The program calls it at start.
void InstallClipArtCatalogue();
