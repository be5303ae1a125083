// Seeds of the library and editor-settings readers, written by the
// program's own writers.
#include "LibraryReaders.h"
#include "Seeds.h"

#include "clipart/ClipArtSetWriter.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DrawingData.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/Scale.h"
#include "settings/Palette.h"
#include "settings/PlantPriceMap.h"
#include "estimate/EstimateDatabase.h"
#include "estimate/PriceCsv.h"
#include "estimate/PriceDatabaseSettings.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace fuzzing {

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fill leaves a border one pixel wide: a 6 by 5 picture is filled over 4 by 3 pixels from (1,
// 1), and a 3 by 3 one only at its centre.
QByteArray picture(int w, int h, int format, Colour c)
{
    Bitmap b(w, h, format);
    b.canvas().setBrushColour(c);
    b.canvas().fillRect(QRect(1, 1, w - 2, h - 2));
    return b.toBmp();
}

// The set is written to a temporary folder and joined into one input. The files are read before
// the folder is removed on return. A failure throws, so a run does not go on with an empty seed.
QByteArray clipArtSet(const std::vector<ClipArtSetCategory>& categories)
{
    QTemporaryDir dir;
    const QString name = QStringLiteral("Garden");
    if (!dir.isValid() || !WriteClipArtSet(dir.path(), name, categories).isEmpty())
        throw std::runtime_error("the clip-art seed cannot be written");
    const QString base = QDir(dir.path()).filePath(name);
    return JoinClipArtInput({fileBytes(base + QLatin1String(".cat")), fileBytes(base + QLatin1String(".itm")),
                             fileBytes(base + QLatin1String(".ref")), fileBytes(base + QLatin1String(".dat"))});
}

} // namespace

QList<QByteArray> ClipArtSeeds()
{
    // The three pictures differ in size and colour format (24, 8 and 16 bits), and the categories
    // hold two items and one, so mutations start from several record shapes.
    const std::vector<ClipArtSetCategory> trees{
        {QStringLiteral("Trees"),
         {{QStringLiteral("Oak"), QStringLiteral("oak"), picture(6, 5, pixfmt::Bits24, 0x008000)},
          {QStringLiteral("Birch"), QStringLiteral("birch"), picture(4, 4, pixfmt::Bits8, 0x00FF00)}}},
        {QStringLiteral("Pavers"), {{QStringLiteral("Flagstone"), QStringLiteral("flag"), picture(3, 3, pixfmt::Bits16, 0x808080)}}},
    };
    // A category without items gives a set with no pictures.
    const std::vector<ClipArtSetCategory> empty{{QStringLiteral("Ponds"), {}}};
    return {clipArtSet(trees), clipArtSet(empty)};
}

QList<QByteArray> ObjectSeeds()
{
    // Each object of the every-class drawing, as saving it as an object
    // file writes it.
    CurrentDrawingScope scope;
    // These parts are handed to the drawing data by address, so they are declared before it and
    // outlive it.
    OL_DrawItemList objects;
    O_ImageList images;
    O_Scale scale;
    Bitmap plan;
    OL_DrawingData data;
    data.SetParts(&objects, &images, &plan, &scale);
    data.Prepare(QString(), false, [] { return true; });
    // This relies on the order of the drawing seeds: the second one must stay the every-class
    // drawing, or the object seeds lose their variety.
    MemoryStream s(DrawingSeeds().at(1));
    DrawingReadOptions options;
    options.anyColourFormat = true;
    if (!data.ReadStream(s, options, true, false))
        throw std::runtime_error("the drawing seed does not read");
    QList<QByteArray> out;
    // Each top-level object becomes a seed of its own, saved through the same call that
    // ReadObjectFile uses for its final comparison.
    for (int i = 0; i < objects.Count(); ++i)
        out << objects.Item(i)->SaveToStream()->bytes();
    return out;
}

QList<QByteArray> PriceCsvSeeds()
{
    // The sample price list of a new database, exported table by table.
    static const QList<QByteArray> seeds = [] {
        QTemporaryDir dir;
        if (!dir.isValid() || CreateEstimateDatabase(PriceDatabaseSettings{}, dir.path()) == DatabaseCreation::Failed)
            throw std::runtime_error("the price list seed database cannot be made");
        QList<QByteArray> out;
        // The database is declared after the folder, so it is destroyed first and the folder is
        // removed after it.
        EstimateDatabase db(PriceDatabaseSettings{}, dir.path(), EstimateDatabase::Mode::ReadWrite);
        // There is one seed for each table, in the order ReadPriceCsv offers a file to them.
        for (const PriceTable& table : PriceTables()) {
            const QString path = QDir(dir.path()).filePath(QLatin1String(table.name) + QLatin1String(".csv"));
            const PriceCsvResult r = ExportPriceTable(db, table, path);
            if (!r)
                throw std::runtime_error(r.message.toStdString());
            out << fileBytes(path);
        }
        return out;
    }();
    return seeds;
}

QList<QByteArray> PaletteSeeds()
{
    QTemporaryDir dir;
    QList<QByteArray> out;
    // Both palettes are saved to the same path, so the bytes are taken inside the loop before the
    // second save replaces the first.
    for (const Palette& p : {Palette(), Palette::Starter()}) {
        if (!dir.isValid() || !p.Save(dir.path()).ok)
            throw std::runtime_error("the palette seed cannot be written");
        out << fileBytes(PaletteFilePath(dir.path()));
    }
    return out;
}

QList<QByteArray> CustomColoursSeeds()
{
    QTemporaryDir dir;
    // The lines use positions 0, 1 and 15, which leaves a gap between them, and the last colour is
    // 0, so a zero value is covered too.
    const QStringList lines{CustomColourLine(0, 0x336699), CustomColourLine(1, 0x00FF00), CustomColourLine(15, 0)};
    if (!dir.isValid() || !WriteCustomColours(dir.path(), lines).ok)
        throw std::runtime_error("the custom colours seed cannot be written");
    return {fileBytes(CustomColoursFilePath(dir.path()))};
}

QList<QByteArray> PlantPriceSeeds()
{
    O_PlantPriceMap map;
    // The bytes of the empty map are taken before any entry is set, so the first seed is a list
    // without prices.
    QList<QByteArray> out{map.ToBytes()};
    map.Set(QStringLiteral("Trees"), QStringLiteral("TreeDeciduousLarge"), {4, QStringLiteral("English Oak")});
    // The quotes in this name put punctuation inside a text value of the second seed, which holds
    // both entries.
    map.Set(QStringLiteral("PCA"), QStringLiteral("Rose"), {13, QStringLiteral("Rose 'Peace'")});
    out << map.ToBytes();
    return out;
}

} // namespace fuzzing
