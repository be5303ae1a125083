#pragma once
// The practice's plant prices: which price-list item each clip-art item is
// priced as. A designer chooses it once per clip-art item; every project
// uses it. Kept in the data home's "Setup/PlantPrices.json":
//
//   {"version": 1,
//    "prices": [{"set": "Trees", "item": "oak01", "category": 4, "price_item": "English Oak"}, ...]}
//
// "set" and "item" name the clip-art item as drawings refer to it (set name,
// reference name); "category" is the estimate category's code as estimates
// store it; "price_item" the item of that category's price table.
//
// The file is read as possibly damaged: a file that is too large, not the
// format above, or of a later version is refused whole with the program's
// message, and the map stays empty. It is written whole or not at all.

#include "platform/SaveFile.h"
#include "settings/SettingsResult.h"

#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

struct PlantPrice {
    int category = 0;   // estimate category code
    QString item;       // price-list item of that category

    bool operator==(const PlantPrice&) const = default;
};

class O_PlantPriceMap {
public:
    static constexpr int Version = 1;
    // The largest file read: far more mappings than any clip-art library has items.
    static constexpr qint64 MaxFileBytes = qint64(8) << 20;
    // The longest name kept (set, item and price item alike); longer ones
    // are no names this program writes.
    static constexpr int MaxNameChars = 1000;
    // Estimate category codes are one byte.
    static constexpr int MaxCategory = 255;

    struct Entry {
        QString setName;
        QString itemName;
        PlantPrice price;
    };

    // The file of the data home ("<data home>/Setup/PlantPrices.json").
    static QString DefaultPath();
    // The file below a program directory.
    static QString PathIn(const QString& programDir);

    // The price-list item of the clip-art item, or none.
    std::optional<PlantPrice> Find(const QString& setName, const QString& itemName) const;
    // Sets (or replaces) the mapping; an empty price item or a category
    // below 1 removes it. False (nothing changed) for an empty set or item
    // name, a name longer than MaxNameChars or a category above MaxCategory.
    bool Set(const QString& setName, const QString& itemName, const PlantPrice& price);
    void Remove(const QString& setName, const QString& itemName);
    void Clear() { map_.clear(); }
    int Count() const { return int(map_.size()); }
    // Every mapping, by set and item name.
    std::vector<Entry> Entries() const;

    // Reads the file in place of the map. A missing file is an empty map and
    // no failure; a damaged one fails with the program's message and leaves
    // the map empty.
    SettingsResult Load(const QString& path);
    // Writes the map in place of the file (creating its directory).
    SaveResult Save(const QString& path) const;

    // The file's bytes for the map, and the map of bytes (the failure's
    // message, naming `path`, when they are not a plant price list).
    QByteArray ToBytes() const;
    SettingsResult FromBytes(const QByteArray& bytes, const QString& path);

    bool operator==(const O_PlantPriceMap&) const = default;

private:
    std::map<std::pair<QString, QString>, PlantPrice> map_;
};
