#pragma once
// A small drawing that refers to clip-art, written by the program's own
// drawing writer, for the tests that read it back.

#include "drawing/items/Insert.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DrawingData.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"

#include <QByteArray>
#include <QString>

// A 200 x 100 drawing with three clip-art inserts: Oak from the set "Trees"
// at (20, 20), the personal picture "Rose" at (100, 20) and "Gone" from the
// set "Trees" (not in it) at (150, 60), each at its own size.
inline QByteArray drawingWithClipArt(const QString& home)
{
    CurrentDrawingScope drawing;
    O_Scale scale(96);
    OL_DrawItemList objects;
    O_ImageList images;
    Bitmap plan;
    OL_DrawingData data;
    data.SetParts(&objects, &images, &plan, &scale);
    data.Prepare(home, false);
    plan.setSize(200, 100);
    const int bytes = plan.bytesPerPixel();

    // Only the references are stored: the picture the insert has while the
    // drawing is made does not matter.
    auto insert = [&](const QString& set, const QString& ref, int x, int y) {
        images.SetWorkImageFromClipArt(Bitmap(8, 8), set, bytes, ref);
        const int index = images.CommitWorkImage();
        auto item = std::make_unique<OL_Insert>();
        item->ImageIndex = index;
        item->SetImage(images.ImageByIndex(index));
        item->PlaceAt(plan, {x, y, x, y});
        objects.Add(std::move(item), false);
    };
    insert("Trees", "Oak", 20, 20);
    insert("PCA", "Rose", 100, 20);
    insert("Trees", "Gone", 150, 60);
    auto stream = data.WriteStream(false);
    return stream->bytes();
}

