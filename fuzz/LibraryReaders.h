#pragma once
// The readers of the files a designer's library and editor settings are
// made of: clip-art sets, object files, supplier price lists and the
// palette's two files and the plant price list; their rows in the reader table and their seeds.

#include "Readers.h"

#include <QByteArray>
#include <QList>

namespace fuzzing {

// A clip-art set's four files as one input: three 32-bit little-endian
// lengths (category, item and reference file), then those files and the
// data file after them. Any bytes split into four files; missing lengths
// are 0 and a length past the end takes what is left.
struct ClipArtSetFiles {
    QByteArray cat, itm, ref, dat;
};
ClipArtSetFiles SplitClipArtInput(const QByteArray& input);
QByteArray JoinClipArtInput(const ClipArtSetFiles& files);

Outcome ReadClipArtSet(const QByteArray& bytes);
Outcome ReadObjectFile(const QByteArray& bytes);
Outcome ReadPriceCsv(const QByteArray& bytes);
Outcome ReadPaletteFile(const QByteArray& bytes);
Outcome ReadCustomColoursFile(const QByteArray& bytes);
Outcome ReadPlantPrices(const QByteArray& bytes);

QList<QByteArray> ClipArtSeeds();
QList<QByteArray> ObjectSeeds();
QList<QByteArray> PriceCsvSeeds();
QList<QByteArray> PaletteSeeds();
QList<QByteArray> CustomColoursSeeds();
QList<QByteArray> PlantPriceSeeds();

} // namespace fuzzing
