/*
 * Keeps a sorted map from a pair of names to a price entry and converts it to and from JSON. Load
 * guards the size and hands the bytes to FromBytes, which checks the document, its version and
 * every entry before the map is filled. Save goes the other way through ToBytes. Set applies the
 * same limits on names and categories as the reader, so what it accepts can be read back. Problems
 * are returned as messages for the user.
 */
#include "settings/PlantPriceMap.h"

#include "platform/DataHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

QString damaged(const QString& path, const QString& why)
{
    // Both values go in with one call, so a "%2" that happens to be in the path is not taken for
    // the placeholder.
    return QStringLiteral("The plant price list \"%1\" is damaged (%2). Its plant prices were not read.")
        .arg(QDir::toNativeSeparators(path), why);
}

bool isName(const QJsonValue& v)
{
    // The length is counted in UTF-16 units, as in Set, so both sides agree on the longest name.
    return v.isString() && !v.toString().isEmpty() && v.toString().size() <= O_PlantPriceMap::MaxNameChars;
}

} // namespace

QString O_PlantPriceMap::DefaultPath() { return datahome::sub(QStringLiteral("Setup")) + QStringLiteral("PlantPrices.json"); }

QString O_PlantPriceMap::PathIn(const QString& programDir)
{
    // An empty directory gets no separator and gives the relative path "Setup/PlantPrices.json";
    // "C:/App" and "C:/App/" give the same result.
    QString dir = programDir;
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + QStringLiteral("Setup/PlantPrices.json");
}

std::optional<PlantPrice> O_PlantPriceMap::Find(const QString& setName, const QString& itemName) const
{
    // The names are compared exactly, so a difference in case is a different key.
    const auto it = map_.find({setName, itemName});
    if (it == map_.end())
        return std::nullopt;
    return it->second;
}

bool O_PlantPriceMap::Set(const QString& setName, const QString& itemName, const PlantPrice& price)
{
    const auto fits = [](const QString& name) { return !name.isEmpty() && name.size() <= MaxNameChars; };
    // Checked before anything changes, and before the removal case below: category 300 with an
    // empty price item returns false and removes nothing.
    if (!fits(setName) || !fits(itemName) || price.category > MaxCategory || price.item.size() > MaxNameChars)
        return false;
    // Category 0 or an empty price item means no price, so the entry is erased rather than stored
    // in a form FromBytes would refuse. Erasing a pair that is not in the map does nothing, and
    // the result is still true.
    if (price.category < 1 || price.item.isEmpty())
        Remove(setName, itemName);
    else
        map_[{setName, itemName}] = price;
    return true;
}

void O_PlantPriceMap::Remove(const QString& setName, const QString& itemName) { map_.erase({setName, itemName}); }

std::vector<O_PlantPriceMap::Entry> O_PlantPriceMap::Entries() const
{
    std::vector<Entry> out;
    out.reserve(map_.size());
    // The map's order is by set name, then item name, so the result does not depend on the order
    // of insertion.
    for (const auto& [key, price] : map_)
        out.push_back({key.first, key.second, price});
    return out;
}

QByteArray O_PlantPriceMap::ToBytes() const
{
    QJsonArray prices;
    for (const auto& [key, price] : map_) {
        QJsonObject o;
        o.insert(QStringLiteral("set"), key.first);
        o.insert(QStringLiteral("item"), key.second);
        o.insert(QStringLiteral("category"), price.category);
        o.insert(QStringLiteral("price_item"), price.item);
        prices.append(o);
    }
    QJsonObject root;
    root.insert(QStringLiteral("version"), Version);
    root.insert(QStringLiteral("prices"), prices);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

SettingsResult O_PlantPriceMap::FromBytes(const QByteArray& bytes, const QString& path)
{
    // Cleared first, so each failure return below leaves an empty map rather than the previous
    // prices.
    map_.clear();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return SettingsResult::failure(damaged(path, QStringLiteral("not readable at byte %1").arg(error.offset)));
    if (!doc.isObject())
        return SettingsResult::failure(damaged(path, QStringLiteral("no price list in it")));
    const QJsonObject root = doc.object();
    const QJsonValue version = root.value(QStringLiteral("version"));
    // Comparing with the integer form refuses fractions: 1.5 does not equal its integer reading. A
    // version held as text, such as "1", is refused too.
    if (!version.isDouble() || version.toDouble() != double(version.toInt()) || version.toInt() < 1)
        return SettingsResult::failure(damaged(path, QStringLiteral("no version")));
    // Tested before the entries are looked at, so a newer layout is reported as newer and not as
    // damaged.
    if (version.toInt() > Version)
        return SettingsResult::failure(
            QStringLiteral("The plant price list \"%1\" was written by a later version of the program (version %2). "
                           "Its plant prices were not read.")
                .arg(QDir::toNativeSeparators(path))
                .arg(version.toInt()));
    const QJsonValue prices = root.value(QStringLiteral("prices"));
    if (!prices.isArray())
        return SettingsResult::failure(damaged(path, QStringLiteral("no list of prices")));
    // Entries are gathered apart from the member map, so a bad entry late in the list cannot leave
    // a partly filled map.
    std::map<std::pair<QString, QString>, PlantPrice> read;
    const QJsonArray list = prices.toArray();
    for (qsizetype n = 0; n < list.size(); ++n) {
        // A list element that is not an object gives an empty object here; the isObject test below
        // turns it down.
        const QJsonObject o = list.at(n).toObject();
        const QJsonValue set = o.value(QStringLiteral("set")), item = o.value(QStringLiteral("item"));
        const QJsonValue category = o.value(QStringLiteral("category"));
        const QJsonValue priceItem = o.value(QStringLiteral("price_item"));
        const double code = category.toDouble(-1);
        // The range is tested before the cast to int, since converting a double that does not fit
        // an int is undefined. 4 passes, while 0, 256 and 4.5 are refused.
        if (!list.at(n).isObject() || !isName(set) || !isName(item) || !isName(priceItem) || !category.isDouble() ||
            code < 1 || code > MaxCategory || code != double(int(code)))
            return SettingsResult::failure(damaged(path, QStringLiteral("entry %1 is not a plant price").arg(n + 1)));
        // If a pair of names occurs twice, the later entry replaces the earlier one.
        read[{set.toString(), item.toString()}] = PlantPrice{int(code), priceItem.toString()};
    }
    map_ = std::move(read);
    return {};
}

SettingsResult O_PlantPriceMap::Load(const QString& path)
{
    // The returns before FromBytes need this as well, so that a missing or refused file does not
    // leave old prices in place.
    map_.clear();
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    if (!info.isFile())
        return SettingsResult::failure(damaged(path, QStringLiteral("not a file")));
    // Turns down an oversized file before it is opened.
    if (info.size() > MaxFileBytes)
        return SettingsResult::failure(damaged(path, QStringLiteral("too large")));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return SettingsResult::failure(QStringLiteral("The plant price list \"%1\" could not be opened (%2).")
                                           .arg(QDir::toNativeSeparators(path), f.errorString()));
    // Read at most one byte past the limit, whatever the size said.
    const QByteArray bytes = f.read(MaxFileBytes + 1);
    // The extra byte asked for above shows that the file is over the limit, even if it grew after
    // its size was taken.
    if (bytes.size() > MaxFileBytes)
        return SettingsResult::failure(damaged(path, QStringLiteral("too large")));
    return FromBytes(bytes, path);
}

SaveResult O_PlantPriceMap::Save(const QString& path) const
{
    // The directory has to exist before the file is written, and a failure here is reported with
    // the folder's name.
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir))
        return SaveResult::failure(
            QStringLiteral("The folder \"%1\" could not be made.").arg(QDir::toNativeSeparators(dir)));
    return SaveFileBytes(path, ToBytes());
}
