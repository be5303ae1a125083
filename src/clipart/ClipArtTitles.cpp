/*
 * Answers title lookups from a table per set, filled on the first request and kept as long as the
 * object lives.
 */
#include "clipart/ClipArtTitles.h"

#include "clipart/ClipArtFile.h"

QString ClipArtTitles::Title(const QString& setName, const QString& itemName)
{
    if (setName == clipartformat::PersonalSetName)
        return itemName;
    if (!IsSafeClipArtName(setName))
        return {};
    auto it = sets_.find(setName);
    if (it == sets_.end()) {
        QHash<QString, QString> titles;
        const ClipArtRead<TCategory> categories = library_.ReadCategories(setName);
        for (const TCategory& category : categories.records) {
            const ClipArtRead<TItem> items = library_.ReadItems(setName, category);
            for (const TItem& item : items.records) {
                // If a reference name occurs twice, the first title stays.
                if (!titles.contains(item.RefName))
                    titles.insert(item.RefName, item.ItemTitle);
            }
        }
        // Stored even when empty, so a set that cannot be read is not tried again.
        it = sets_.insert(setName, std::move(titles));
    }
    return it->value(itemName);
}

PlantSchedule::TitleLookup ClipArtTitles::Lookup()
{
    return [this](const QString& setName, const QString& itemName) { return Title(setName, itemName); };
}
