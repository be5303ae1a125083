#pragma once
// The plant schedule: every clip-art symbol placed on the plan (an insert
// whose picture is a clip-art reference), counted under its set and item.
//
// What counts:
// - A symbol inside a combination counts like one placed alone: combining
//   only ties objects together for moving, the plants are still on the plan.
//   Its object index is the combination's (the object the editor selects).
// - A symbol in a hidden group, or hidden on its own, counts too, and is
//   counted again in hiddenCount. Hiding a group is how a designer clears
//   the plan to work on another part of it; a count that followed the view
//   would change the estimate's plant quantities each time a group is
//   hidden. The window tells the hidden ones apart through hiddenCount.
// - The parts of a schedule block (top-level objects named
//   PlantScheduleBlockName, the legend's sample symbols) do not count: they
//   show the plants, they do not plant them. Nor does a symbol named so
//   itself, as a legend's symbol stays named when its block is uncombined.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class OL_DrawItem;
class OL_DrawItemList;
class O_ImageList;

// The object name that marks the top-level objects of a schedule block.
inline const QString PlantScheduleBlockName = QStringLiteral("Plant Schedule");

// One clip-art item of the plan.
struct PlantScheduleItem {
    QString setName;   // the clip-art set ("PCA": a personal picture)
    QString itemName;  // the item's reference name in its set
    QString title;     // the catalogue's title, else the item name
    int count = 0;     // symbols on the plan, hidden ones included
    int hiddenCount = 0;  // of those, symbols not shown (hidden object or group)
    // The names of the groups the symbols lie in, in group order.
    QStringList groups;
    // The top-level object of each symbol, in list order, each index once
    // (a combination holding several symbols appears once).
    std::vector<int> objectIndices;
    // The image list index of the item's picture (what a new insert of the
    // same item refers to).
    int imageIndex = -1;
};

class PlantSchedule {
public:
    // The catalogue title of a set's item; empty when the catalogue has none.
    using TitleLookup = std::function<QString(const QString& setName, const QString& itemName)>;

    PlantSchedule() = default;

    // The schedule of the object list: the inserts whose image index is a
    // clip-art reference of the image list. Items by title (ignoring letter
    // case), then set and item name.
    static PlantSchedule FromPlan(const OL_DrawItemList& objects, const O_ImageList& images,
                                  const TitleLookup& titles = {});

    const std::vector<PlantScheduleItem>& Items() const { return items_; }
    // The item of that set and item name, or none.
    const PlantScheduleItem* Find(const QString& setName, const QString& itemName) const;
    // Its count, 0 when the plan holds none.
    int CountOf(const QString& setName, const QString& itemName) const;
    // Every symbol counted.
    int TotalCount() const;

private:
    std::vector<PlantScheduleItem> items_;
};

// The clip-art reference of the insert, when the object is an insert whose
// picture is a clip-art item of the image list; false otherwise.
bool ClipArtOfObject(const OL_DrawItem& object, const O_ImageList& images, QString& setName, QString& itemName);
