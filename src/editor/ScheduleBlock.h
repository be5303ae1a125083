#pragma once
// The plant schedule block: a legend on the plan with one line per plant
// symbol in use (its picture, its title and how many the plan has), under a
// bold header row like the label list block's.
//
// It is made of ordinary objects (texts and inserts of the symbols' own
// pictures, combined into one object), so a drawing that holds one reads
// and saves as any other. A block is known again, also in a saved drawing,
// by what it is stored as: an object of the list itself (not inside
// another) that is a combination named "Plant Schedule". Bringing it in line
// with the plan rebuilds it in place, keeping its top-left corner, group,
// lock and visibility; renaming or uncombining it makes its parts ordinary
// objects that are left alone. The plant schedule leaves out every object of
// the list with that name, and every symbol with it: the legend's pictures
// carry it too, so they are never counted as plants, also once the block
// is taken apart.
//
// The counts are the schedule's: symbols in hidden groups count too, as
// they do for the estimate.

#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class OL_DrawItem;
class OL_DrawItemList;
class O_ImageList;

namespace scheduleblock {

// The combination's name, by which a block is known.
QString Name();

// One line of the legend.
struct Line {
    // The symbol's picture in the drawing's image list; no picture when it
    // names none.
    int imageIndex = -1;
    QString title;
    int count = 0;

    bool operator==(const Line&) const = default;
};

// Where a picture goes in its line, in plan pixels: the picture keeps its
// proportions inside a square of this side.
constexpr int PictureSide = 24;

// The block with its top-left corner at origin, visible, in group 1.
// The pictures are looked up in images (none: the lines show no picture).
std::unique_ptr<OL_DrawItem> Build(const std::vector<Line>& lines, QPoint origin, O_ImageList* images);

// A combination named as a block.
bool IsBlock(const OL_DrawItem& item);

// The indices of the list's blocks.
std::vector<int> BlocksOf(const OL_DrawItemList& list);

// The block's texts in drawing order: the header, then each line's title
// and count.
QStringList Texts(const OL_DrawItem& block);

// The block's picture indices in drawing order.
std::vector<int> Pictures(const OL_DrawItem& block);

// How many of the list's blocks differ from lines.
int Stale(const OL_DrawItemList& list, const std::vector<Line>& lines, O_ImageList* images);

// Rebuilds every block of the list whose texts or pictures differ from
// lines, at its place, with its group, lock and visibility. The plan is not
// repainted. Returns how many blocks were rebuilt.
int Update(OL_DrawItemList& list, const std::vector<Line>& lines, O_ImageList* images);

} // namespace scheduleblock
