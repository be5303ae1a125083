/*
 * Each reader puts one input where the program's own loader looks for it, loads it, and answers
 * rejected when the loader refuses. What loads is written with the program's own writer and read
 * again, and a difference between the two is a fault. The price list goes through the same round
 * in memory, once per table. The scratch folders are shared by all inputs of a run, so a reader
 * has to overwrite what the last input left before it loads, and no two inputs may be read at
 * once.
 */
#include "LibraryReaders.h"

#include "clipart/ClipArtFile.h"
#include "clipart/ClipArtListing.h"
#include "clipart/ClipArtSetWriter.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/ObjectFile.h"
#include "drawing/model/Scale.h"
#include "settings/Palette.h"
#include "settings/PlantPriceMap.h"
#include "estimate/EstimateDatabase.h"
#include "estimate/PriceCsv.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QtEndian>

#include <stdexcept>

namespace fuzzing {

// The same name gives the same folder for the life of the process, with whatever the last input
// left in it. The folder table is changed without a lock.
QString ScratchFolder(const QString& name)
{
    // In memory where the system has such a folder: the writers' save files
    // flush to disk on every commit, which would make these readers ten
    // times slower. A fuzzer that stops at a finding leaves its folder: the
    // fuzz script names a folder of its own to clear.
    static const QTemporaryDir home = [] {
        // Three places are tried in order: the folder named in the environment if it exists or can
        // be made, then shared memory, then the system's temporary folder. The X's become a unique
        // suffix, so parallel processes do not share files.
        const QString base = qEnvironmentVariable("HORTIPLAN_FUZZ_SCRATCH");
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        if (!base.isEmpty() && QDir().mkpath(base))
            return QTemporaryDir(QDir(base).filePath(QStringLiteral("hortiplan-fuzz-XXXXXX")));
        return shm.isDir() && shm.isWritable() ? QTemporaryDir(QStringLiteral("/dev/shm/hortiplan-fuzz-XXXXXX"))
                                               : QTemporaryDir();
    }();
    // The folder is tried for once only, so after a failure each later call ends here as well.
    if (!home.isValid())
        throw std::runtime_error("the fuzz harness has no scratch folder");
    // Made once: a reader asks for its folders on every input.
    static QHash<QString, QString> made;
    // Looking up a new name inserts an empty path, which is how the next line knows it; the
    // reference then fills the entry in place.
    QString& dir = made[name];
    if (dir.isEmpty()) {
        dir = home.filePath(name);
        QDir().mkpath(dir);
    }
    return dir;
}

namespace {

// Truncating matters because the path is reused: a shorter input would otherwise keep the tail of
// a longer one. A failure throws instead of giving an Outcome, since it says nothing about the
// reader under test.
void putFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("the fuzz harness cannot write its scratch file");
}

// A file that cannot be opened gives the same empty bytes as an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ---- clip-art sets ----

const QString kSetName = QStringLiteral("Garden");

// All four files are written even when a part is empty, so none is left over from the input before
// and mixed into this set.
void putSet(const QString& dir, const ClipArtSetFiles& files)
{
    const QString base = QDir(dir).filePath(kSetName);
    putFile(base + QLatin1String(".cat"), files.cat);
    putFile(base + QLatin1String(".itm"), files.itm);
    putFile(base + QLatin1String(".ref"), files.ref);
    putFile(base + QLatin1String(".dat"), files.dat);
}

ClipArtSetFiles setIn(const QString& dir)
{
    const QString base = QDir(dir).filePath(kSetName);
    return {fileBytes(base + QLatin1String(".cat")), fileBytes(base + QLatin1String(".itm")),
            fileBytes(base + QLatin1String(".ref")), fileBytes(base + QLatin1String(".dat"))};
}

O_ClipArtFile libraryIn(const QString& dir)
{
    O_ClipArtFile library;
    library.SetDirectories(dir, QString(), QString());
    return library;
}

// What the browser and the command-line tool show of the set: categories,
// items and each picture's size (the folder left out).
QStringList shown(const ClipArtListing& listing)
{
    // Offsets and raw bytes are left out on purpose: a set may come back from the writer laid out
    // differently and still show the same.
    QStringList lines = listing.problems;
    for (const ClipArtListing::Set& s : listing.sets) {
        lines << QStringLiteral("set ") + s.name;
        for (const ClipArtListing::Category& c : s.categories) {
            lines << QStringLiteral("category ") + c.name;
            for (const ClipArtListing::Item& i : c.items)
                lines << QStringLiteral("item %1 | %2 | %3 x %4").arg(i.name, i.ref).arg(i.width).arg(i.height);
        }
    }
    return lines;
}

// The set as the writer takes it: the records read and each item's bitmap
// file as it lies in the data file.
std::vector<ClipArtSetCategory> setContents(const O_ClipArtFile& library, const QByteArray& dat)
{
    // The data file passed in must belong to the set the library reads, as the offsets come from
    // that set's item records. A size that runs past the end of the data is cut there, so the
    // writer may be handed a short bitmap.
    std::vector<ClipArtSetCategory> out;
    for (const TCategory& c : library.ReadCategories(kSetName).records) {
        ClipArtSetCategory category{c.CategoryName, {}};
        for (const TItem& item : library.ReadItems(kSetName, c).records)
            category.items.push_back({item.ItemTitle, item.RefName, dat.mid(item.DataOffset, item.DataSize)});
        out.push_back(std::move(category));
    }
    return out;
}

// ---- object files ----

// The objects of object files are read into a drawing that holds one image.
struct ObjectDrawing {
    // Members are made in this order and destroyed in reverse, so the scope is in place before the
    // other parts and outlasts them.
    CurrentDrawingScope scope{pixfmt::Bits24};
    OL_DrawItemList objects;
    O_ImageList images;
    O_Scale scale{96};
    Bitmap plan{96, 72, pixfmt::Bits24};

    ObjectDrawing()
    {
        // The picture is half filled, the left 4 of its 8 columns, so it is not one flat colour.
        Bitmap picture(8, 6, pixfmt::Bits24);
        picture.canvas().setBrushColour(0x00FF00);
        picture.canvas().fillRect(QRect(0, 0, 4, 6));
        images.SetWorkImageCopy(picture);
        images.CommitWorkImage();
    }
};

// ---- price lists ----

// The file's fields as export writes them: the header's columns in the
// file's order.
QByteArray priceCsvImage(const PriceTable& table, const PriceCsvRows& parsed)
{
    // Each number in the parsed columns indexes both the table's columns and a row's values, so
    // the rows must have been parsed for this same table. With columns 2, 0 the header names
    // column 2 and then column 0, and every row follows that order.
    QStringList header;
    for (const int c : parsed.columns)
        header << QLatin1String(table.columns[size_t(c)].name);
    std::vector<QStringList> rows;
    for (const PriceCsvRow& row : parsed.rows) {
        QStringList fields;
        for (const int c : parsed.columns)
            fields << PriceCsvValueText(row.values[size_t(c)]);
        rows.push_back(std::move(fields));
    }
    return PriceCsvBytes(header, rows);
}

} // namespace

// With lengths 2, 1 and 0 followed by the bytes "abcd", the category file is "ab", the item file
// "c", the reference file empty and the data file "d".
ClipArtSetFiles SplitClipArtInput(const QByteArray& input)
{
    qsizetype at = 0;
    // Bytes the input lacks stay 0, so an input of the single byte 5 gives a first length of 5 and
    // then two of 0. Each call moves the shared position on.
    const auto length = [&] {
        uchar b[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4 && at < input.size(); ++i)
            b[i] = uchar(input[at++]);
        return qFromLittleEndian<quint32>(b);
    };
    // A braced list is evaluated from left to right, which keeps the three reads in file order.
    const quint32 lengths[3] = {length(), length(), length()};
    QByteArray parts[3];
    for (int i = 0; i < 3; ++i) {
        // The comparison is made in unsigned 64 bits, so a length near 4294967295 is cut to what
        // remains and never turns negative. The position never passes the end, so the remainder is
        // never negative either.
        const qsizetype n = qsizetype(std::min<quint64>(lengths[i], quint64(input.size() - at)));
        parts[i] = input.mid(at, n);
        at += n;
    }
    return {parts[0], parts[1], parts[2], input.mid(at)};
}

// Splitting the result gives the same four files back, as long as each of the first three has a
// size that fits 32 bits. The data file needs no length because it takes the rest.
QByteArray JoinClipArtInput(const ClipArtSetFiles& files)
{
    QByteArray out;
    for (const QByteArray* part : {&files.cat, &files.itm, &files.ref}) {
        uchar b[4];
        qToLittleEndian<quint32>(quint32(part->size()), b);
        out.append(reinterpret_cast<const char*>(b), 4);
    }
    return out + files.cat + files.itm + files.ref + files.dat;
}

// The set is listed, its pictures are asked for, and then it is written twice. The first writing
// may lay the input out anew, so it is compared by what it shows; the second starts from the
// writer's own files and must match them byte for byte.
Outcome ReadClipArtSet(const QByteArray& bytes)
{
    const ClipArtSetFiles files = SplitClipArtInput(bytes);
    const QString dir = ScratchFolder(QStringLiteral("clipart-read"));
    putSet(dir, files);
    const O_ClipArtFile library = libraryIn(dir);
    const ClipArtListing listing = ListClipArt(library);
    if (!listing.problems.isEmpty())
        return rejected(listing.problems.front());
    // The folder holds one set, so a listing without problems must name exactly one; the code
    // below takes the front one.
    if (listing.sets.size() != 1)
        return fault(QStringLiteral("the set is not listed"));
    // What a drawing's clip-art asks of the set: each picture by its
    // reference name through the reference file, and one name it lacks.
    O_ClipArtFile finder = libraryIn(dir);
    // A damaged picture may be replaced by the placeholder, but getting nothing at all is a fault.
    for (const ClipArtListing::Category& c : listing.sets.front().categories)
        for (const ClipArtListing::Item& i : c.items)
            if (!finder.LoadPicture(kSetName, i.ref))
                return fault(QStringLiteral("no picture, not even the placeholder, for \"%1\"").arg(i.ref));
    if (!finder.LoadPicture(kSetName, QStringLiteral("~none~")))
        return fault(QStringLiteral("no placeholder for a name the set lacks"));

    // The writer asks more than the reader of others' sets (plain reference
    // names, once each; a picture for every item): a set it refuses is
    // still read, but one it writes must read back as it was.
    const QString outDir = ScratchFolder(QStringLiteral("clipart-written"));
    // A non-empty answer is the writer's refusal. The output folder may then still hold an earlier
    // input's set, so it is not read.
    if (!WriteClipArtSet(outDir, kSetName, setContents(library, files.dat)).isEmpty())
        return accepted();
    const ClipArtSetFiles written = setIn(outDir);
    const O_ClipArtFile again = libraryIn(outDir);
    const ClipArtListing back = ListClipArt(again);
    if (!back.problems.isEmpty())
        return fault(QStringLiteral("the written set does not read back: ") + back.problems.front());
    if (shown(back) != shown(listing))
        return fault(QStringLiteral("the written set reads back different"));
    const QString twiceDir = ScratchFolder(QStringLiteral("clipart-rewritten"));
    // From here a refusal is a fault, because these categories and pictures come from a set the
    // writer itself produced.
    if (const QString why = WriteClipArtSet(twiceDir, kSetName, setContents(again, written.dat)); !why.isEmpty())
        return fault(QStringLiteral("the written set cannot be written again: ") + why);
    const ClipArtSetFiles twice = setIn(twiceDir);
    if (twice.cat != written.cat || twice.itm != written.itm || twice.ref != written.ref || twice.dat != written.dat)
        return fault(QStringLiteral("the written set writes again different"));
    return accepted();
}

// The comparison is between the object as written and as read again, not with the input, since the
// labels are shifted before writing.
Outcome ReadObjectFile(const QByteArray& bytes)
{
    const QString path = QDir(ScratchFolder(QStringLiteral("objects"))).filePath(QStringLiteral("read.ido"));
    const QString writtenPath = QDir(ScratchFolder(QStringLiteral("objects"))).filePath(QStringLiteral("written.ido"));
    QByteArray written;
    {
        // This block ends the first drawing before the second is made, so only one current-drawing
        // scope exists at a time; the written bytes are all that passes between them.
        ObjectDrawing drawing;
        putFile(path, bytes);
        objectfile::ReadResult read = objectfile::Read(path, drawing.objects, &drawing.images);
        if (!read.Item)
            return rejected(read.Error);
        // As the editor inserts it: shown with this drawing's data, then
        // painted on the plan.
        objectfile::ShiftLabels(*read.Item, 2);
        // The list takes the object over, so from here it is reached as item 0.
        drawing.objects.Add(std::move(read.Item), false);
        drawing.objects.Attach(nullptr, nullptr, nullptr, &drawing.scale);
        drawing.objects.RefreshDependents(drawing.plan);
        drawing.objects.RenderAll(drawing.plan);
        // The scale is declared after the object list and so destroyed before it; the list is
        // detached from it while both still exist.
        drawing.objects.Attach(nullptr, nullptr, nullptr, nullptr);
        if (const QString why = objectfile::Write(writtenPath, *drawing.objects.Item(0)); !why.isEmpty())
            return fault(QStringLiteral("the object cannot be written: ") + why);
        written = fileBytes(writtenPath);
    }
    ObjectDrawing drawing;
    const objectfile::ReadResult again = objectfile::Read(writtenPath, drawing.objects, &drawing.images);
    if (!again.Item)
        return fault(QStringLiteral("the written object does not read back: ") + again.Error);
    // The object is saved to memory here, so this also requires that the file holds the object's
    // stream and nothing else.
    if (again.Item->SaveToStream()->bytes() != written)
        return fault(QStringLiteral("the written object reads back different"));
    return accepted();
}

Outcome ReadPriceCsv(const QByteArray& bytes)
{
    // The designer names the table a list goes into: the file is offered
    // to each one.
    QString refusal;
    // One table that takes the file is enough to accept it. If the first table refuses and the
    // second takes it, the input is accepted; if all refuse, the first refusal is reported. A
    // fault in one table ends the reader at once.
    bool any = false;
    for (const PriceTable& table : PriceTables()) {
        const PriceCsvRows parsed = ParsePriceCsv(table, bytes);
        if (!parsed.error.isEmpty()) {
            if (refusal.isEmpty())
                refusal = parsed.error;
            continue;
        }
        any = true;
        const QByteArray written = priceCsvImage(table, parsed);
        const PriceCsvRows again = ParsePriceCsv(table, written);
        if (!again.error.isEmpty())
            return fault(QStringLiteral("the written list does not read back into %1: %2")
                             .arg(QLatin1String(table.name), again.error));
        // The second parse is compared through its exported text, so values count as equal when
        // they export alike. The columns are compared first because their order decides the field
        // order.
        if (again.columns != parsed.columns || priceCsvImage(table, again) != written)
            return fault(QStringLiteral("the written list reads back different in ") + QLatin1String(table.name));
    }
    return any ? accepted() : rejected(refusal);
}

// There is no rejection here: whatever the load makes of the bytes counts as the palette, and it
// must survive a save and a load cell by cell.
Outcome ReadPaletteFile(const QByteArray& bytes)
{
    const QString dir = ScratchFolder(QStringLiteral("palette-read"));
    putFile(PaletteFilePath(dir), bytes);
    Palette palette;
    palette.Load(dir);
    const QString outDir = ScratchFolder(QStringLiteral("palette-written"));
    if (!palette.Save(outDir).ok)
        return fault(QStringLiteral("the palette cannot be written"));
    Palette again;
    again.Load(outDir);
    for (int n = 0; n < Palette::CellCount; ++n)
        if (again.Cell(n) != palette.Cell(n))
            return fault(QStringLiteral("the written palette reads back different in cell %1").arg(n));
    return accepted();
}

Outcome ReadCustomColoursFile(const QByteArray& bytes)
{
    const QString dir = ScratchFolder(QStringLiteral("colours-read"));
    putFile(CustomColoursFilePath(dir), bytes);
    const QStringList lines = ReadCustomColours(dir);
    if (lines.size() > Palette::MaxCustomColours)
        return fault(QStringLiteral("more custom colours than the dialog keeps"));
    // The colour dialog takes what the lines name.
    QList<std::optional<Colour>> colours;
    // A line that names no colour is kept as an empty entry, so the positions in this list match
    // those of the lines.
    for (const QString& line : lines)
        colours << CustomColourFromLine(line);
    const QString outDir = ScratchFolder(QStringLiteral("colours-written"));
    if (!WriteCustomColours(outDir, lines).ok)
        return fault(QStringLiteral("the custom colours cannot be written"));
    const QStringList back = ReadCustomColours(outDir);
    // Equal lists have equal length, which keeps the index into the colours below in range.
    if (back != lines)
        return fault(QStringLiteral("the written custom colours read back different"));
    for (qsizetype i = 0; i < back.size(); ++i)
        if (CustomColourFromLine(back[i]) != colours[i])
            return fault(QStringLiteral("a written custom colour reads back different"));
    return accepted();
}

Outcome ReadPlantPrices(const QByteArray& bytes)
{
    const QString path = ScratchFolder(QStringLiteral("plantprices-read")) + QStringLiteral("/Setup/PlantPrices.json");
    // The scratch folder exists already, but the Setup folder inside it has to be made.
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        // The block closes the file, which flushes the buffered bytes before the map loads the
        // same path.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            return fault(QStringLiteral("the input cannot be put in place"));
    }
    O_PlantPriceMap map;
    // Taking the message by value(0) gives an empty text when the result carries none, instead of
    // indexing an empty list.
    if (const SettingsResult r = map.Load(path); !r)
        return rejected(r.messages.value(0));
    const QString out = ScratchFolder(QStringLiteral("plantprices-written")) + QStringLiteral("/PlantPrices.json");
    if (const SaveResult saved = map.Save(out); !saved)
        return fault(QStringLiteral("the plant prices cannot be written: ") + saved.message);
    O_PlantPriceMap again;
    // The maps are compared, not the files, so an input laid out differently from the writer's own
    // output is no fault.
    if (!again.Load(out) || !(again == map))
        return fault(QStringLiteral("the written plant prices read back different"));
    return accepted();
}

} // namespace fuzzing
