#pragma once
// The titles of clip-art items as the catalogue gives them, looked up by the
// set and reference name that drawings store. Each set's items are read once
// per lookup object; a set that is missing or damaged gives no titles.

#include "drawing/model/PlantSchedule.h"

#include <QHash>
#include <QString>

class O_ClipArtFile;

class ClipArtTitles {
public:
    // Borrows the library, which must outlive the lookup.
    explicit ClipArtTitles(const O_ClipArtFile& library) : library_(library) {}

    // The item's title; the item name for a personal picture ("PCA"); empty
    // when the set or the item is not in the library.
    QString Title(const QString& setName, const QString& itemName);

    // The lookup for PlantSchedule::FromPlan (borrowing this object).
    PlantSchedule::TitleLookup Lookup();

private:
    const O_ClipArtFile& library_;
    // Set name -> (reference name -> title).
    QHash<QString, QHash<QString, QString>> sets_;
};
