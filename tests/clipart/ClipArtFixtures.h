#pragma once
// Small clip-art sets written by the tests through the program's own set
// writer, and the byte offsets to damage them.

#include "clipart/ClipArtFile.h"
#include "clipart/ClipArtSetWriter.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

#include <QDir>
#include <gtest/gtest.h>

// A w x h bitmap file, white with a filled square of colour c in the middle
// (the corner pixels stay white).
inline QByteArray pictureBytes(int w, int h, Colour c)
{
    Bitmap b(w, h, pixfmt::Bits24);
    for (int y = h / 4; y < h - h / 4; ++y)
        for (int x = w / 4; x < w - w / 4; ++x)
            b.canvas().setPixel(x, y, c);
    return b.toBmp();
}

// The colour in the middle of a picture.
inline Colour middleOf(const Bitmap& b) { return b.pixel(b.width() / 2, b.height() / 2); }

// The set "Trees": "Deciduous" (Oak, Ash, Birch) and "Conifers" (Pine, Yew),
// each item a picture of its own size and colour. Sorted by reference name
// the items are Ash, Birch, Oak, Pine, Yew.
struct TreeItem {
    const char* title;
    const char* ref;
    int width;
    int height;
    Colour colour;
};
inline const TreeItem TreeItems[] = {
    {"Oak tree", "Oak", 20, 12, 0x00FF00},   {"Ash tree", "Ash", 8, 8, 0x0000FF},
    {"Birch tree", "Birch", 9, 14, 0xFF0000}, {"Pine tree", "Pine", 16, 16, 0x008000},
    {"Yew tree", "Yew", 6, 10, 0x800080},
};

inline std::vector<ClipArtSetCategory> treeCategories()
{
    std::vector<ClipArtSetCategory> cats{{"Deciduous", {}}, {"Conifers", {}}};
    for (int i = 0; i < 5; ++i) {
        const TreeItem& t = TreeItems[i];
        cats[i < 3 ? 0 : 1].items.push_back({t.title, t.ref, pictureBytes(t.width, t.height, t.colour)});
    }
    return cats;
}

inline void writeTrees(const QString& dir, const QString& name = QStringLiteral("Trees"))
{
    ASSERT_EQ(WriteClipArtSet(dir, name, treeCategories()), QString());
}

// A set "Shrubs" of one category with one item "Box" (10 x 10, dark green).
inline void writeShrubs(const QString& dir)
{
    ASSERT_EQ(WriteClipArtSet(dir, "Shrubs", {{"Small", {{"Box", "Box", pictureBytes(10, 10, 0x004000)}}}}),
              QString());
}

// A reader on three directories below root: "cap/", "cas/" and "pca/".
struct Library {
    explicit Library(const QString& root)
        : primary(root + "cap/"), secondary(root + "cas/"), personal(root + "pca/")
    {
        QDir().mkpath(primary);
        QDir().mkpath(secondary);
        QDir().mkpath(personal);
        file.SetDirectories(primary, secondary, personal);
    }
    QString primary, secondary, personal;
    O_ClipArtFile file;
};

// Puts a clip-art reader maker in force for the scope and the previous one
// back afterwards.
class ScopedClipArtCatalogue {
public:
    ScopedClipArtCatalogue()
        : previous_(ClipArtSources::Install([] { return std::make_unique<O_ClipArtFile>(); }))
    {
    }
    ~ScopedClipArtCatalogue() { ClipArtSources::Install(std::move(previous_)); }

private:
    ClipArtSources::Maker previous_;
};
