/*
 * Works out how much soil, mulch or granular base an area needs and keeps the depth, waste and
 * weight figures behind it in an ini group. A settings object starts from the defaults, Read
 * replaces each figure that passes its range check, and Write stores them under the same keys.
 * LooseAmount builds on LooseCubicYards, and LooseFormula calls both so that its text shows the
 * amounts that are priced.
 */
#include "estimate/LooseVolumes.h"

#include "drawing/model/NumberText.h"
#include "estimate/EDataType.h"
#include "platform/DataHome.h"
#include "platform/IniGroupFile.h"

#include <QFile>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace {

const char* const kGroup = "LooseVolumes";
// Indexed by LooseMaterial, so the order must follow the enum. The names also begin the ini keys,
// such as SoilDepthInches; a changed name would no longer find figures already saved.
const char* const kNames[kLooseMaterials] = {"Soil", "Mulch", "Granular"};

QString pathOr(const QString& iniPath)
{
    return iniPath.isEmpty() ? datahome::sub(QStringLiteral("Setup")) + QStringLiteral("Hortiplan.ini") : iniPath;
}

// A stored figure, or the default when it is missing, no number or out of
// 0 .. max.
long double figure(const QSettings& ini, const QString& key, long double max, long double fallback)
{
    const QVariant v = ini.value(key);
    if (!v.isValid())
        return fallback;
    const std::optional<long double> n = TryParseReal(v.toString().trimmed());
    // A figure out of range gives way to the default instead of being held at the limit: a stored
    // soil depth of 130 inches reads as 6, while setSpread would hold it at 120.
    if (!n || !std::isfinite(double(*n)) || *n < 0 || *n > max)
        return fallback;
    return *n;
}

long double within(long double v, long double max)
{
    // The finite test comes first because std::clamp would hand a NaN straight back. An infinity
    // becomes 0, not max.
    return std::isfinite(double(v)) ? std::clamp(v, 0.0L, max) : 0.0L;
}

QString number(long double v) { return FormatReal(v).trimmed(); }

} // namespace

LooseSpread O_LooseVolumeSettings::DefaultSpread(LooseMaterial material)
{
    switch (material) {
    case LooseMaterial::Soil:
        return {6, 10};
    case LooseMaterial::Mulch:
        return {3, 10};
    case LooseMaterial::Granular:
        return {4, 10};
    }
    return {};
}

O_LooseVolumeSettings::O_LooseVolumeSettings()
{
    for (int m = 0; m < kLooseMaterials; ++m)
        spreads_[size_t(m)] = DefaultSpread(LooseMaterial(m));
}

O_LooseVolumeSettings O_LooseVolumeSettings::Read(const QString& iniPath)
{
    O_LooseVolumeSettings s;
    const QString path = pathOr(iniPath);
    if (!QFile::exists(path))
        return s;
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(QLatin1String(kGroup));
    for (int m = 0; m < kLooseMaterials; ++m) {
        const QString name = QLatin1String(kNames[m]);
        // The constructor has already put the defaults in spread, so each figure serves as its own
        // fallback.
        LooseSpread& spread = s.spreads_[size_t(m)];
        spread.depthInches = figure(ini, name + "DepthInches", kMaxDepthInches, spread.depthInches);
        spread.wastePercent = figure(ini, name + "WastePercent", kMaxWastePercent, spread.wastePercent);
    }
    s.tonsPerCubicYard_ =
        figure(ini, QStringLiteral("GranularTonsPerCubicYard"), kMaxTonsPerCubicYard, kDefaultTonsPerCubicYard);
    return s;
}

SaveResult O_LooseVolumeSettings::Write(const QString& iniPath) const
{
    IniValues values;
    for (int m = 0; m < kLooseMaterials; ++m) {
        const QString name = QLatin1String(kNames[m]);
        values.emplace_back(name + "DepthInches", number(spreads_[size_t(m)].depthInches));
        values.emplace_back(name + "WastePercent", number(spreads_[size_t(m)].wastePercent));
    }
    values.emplace_back(QStringLiteral("GranularTonsPerCubicYard"), number(tonsPerCubicYard_));
    return SaveIniGroup(pathOr(iniPath), QLatin1String(kGroup), values);
}

void O_LooseVolumeSettings::setSpread(LooseMaterial material, LooseSpread spread)
{
    spreads_[size_t(material)] = {within(spread.depthInches, kMaxDepthInches),
                                  within(spread.wastePercent, kMaxWastePercent)};
}

void O_LooseVolumeSettings::setTonsPerCubicYard(long double tons)
{
    tonsPerCubicYard_ = within(tons, kMaxTonsPerCubicYard);
}

long double LooseCubicYards(long double squareFeet, LooseSpread spread)
{
    // Written as negated comparisons so that a NaN area or depth also gives 0.
    if (!(squareFeet > 0) || !(spread.depthInches > 0))
        return 0;
    // A waste allowance below nothing would take material away.
    const long double waste = spread.wastePercent > 0 ? spread.wastePercent : 0;
    // Inches / 12 gives feet, and 27 cubic feet make a cubic yard: 324 sq ft at 6 in is 162 cubic
    // feet or 6 cubic yards, and 6.6 with 10 % waste.
    return estimate::store(squareFeet * spread.depthInches / 12 / 27 * (1 + waste * 0.01L));
}

long double LooseAmount(LooseMaterial material, long double squareFeet, LooseSpread spread,
                        long double tonsPerCubicYard)
{
    const long double yards = LooseCubicYards(squareFeet, spread);
    if (material != LooseMaterial::Granular)
        return yards;
    // 324 sq ft at 4 in with 10 % waste is 4.4 cubic yards; at 1.4 tons each that makes 6.16 tons.
    return tonsPerCubicYard > 0 ? estimate::store(yards * tonsPerCubicYard) : 0;
}

QString LooseFormula(LooseMaterial material, long double squareFeet, LooseSpread spread, long double tonsPerCubicYard)
{
    if (!(squareFeet > 0))
        return {};
    QString text = number(squareFeet) + " sq ft x " + number(spread.depthInches) + " in x (1 + " +
                   number(spread.wastePercent) + " %) = " + number(LooseCubicYards(squareFeet, spread)) +
                   " cubic yards";
    if (material == LooseMaterial::Granular)
        text += " x " + number(tonsPerCubicYard) + " tons = " +
                number(LooseAmount(material, squareFeet, spread, tonsPerCubicYard)) + " tons";
    return text;
}
