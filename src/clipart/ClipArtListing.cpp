/*
 * Walks the library from sets down to items and collects names and picture sizes, then adds the
 * personal bitmaps. Each set is checked before anything in it is read, and trouble with one set or
 * bitmap only adds a message, so the walk goes on with the next.
 */
#include "clipart/ClipArtListing.h"

#include "clipart/ClipArtFile.h"

ClipArtListing ListClipArt(const O_ClipArtFile& library)
{
    ClipArtListing out;
    for (const ClipArtSetEntry& entry : library.ListSetEntries()) {
        if (const QString damage = library.CheckSet(entry.name); !damage.isEmpty()) {
            out.problems << damage;
            continue;
        }
        ClipArtListing::Set set{entry.name, entry.dir, {}};
        for (const TCategory& c : library.ReadCategories(entry.name).records) {
            ClipArtListing::Category category{c.CategoryName, {}};
            for (const TItem& item : library.ReadItems(entry.name, c).records) {
                const auto picture = library.LoadItemPicture(entry.name, item);
                category.items.push_back({item.ItemTitle, item.RefName, picture->width(), picture->height()});
            }
            set.categories.push_back(std::move(category));
        }
        // Added only once its categories are filled, so the result holds sets in the library's
        // order.
        out.sets.push_back(std::move(set));
    }
    for (const QString& name : library.ListPersonal()) {
        if (const auto picture = library.LoadPersonalPicture(name))
            out.personal.push_back({name, picture->width(), picture->height()});
        else
            out.problems << QStringLiteral("The personal clip-art \"%1\" is not a readable bitmap.").arg(name);
    }
    return out;
}
