/*
 * Moves the company details between a plain struct and the ini file, and loads the logo picture on
 * request. Limits on text length apply in Read only: Write stores a 120-character name whole, and
 * Read returns its first 100 characters. The days of validity are clamped in both directions.
 */
#include "settings/CompanyDetails.h"

#include "settings/ProgramSettings.h"

#include <QImageReader>
#include <QSettings>

#include <algorithm>

namespace {

QString pathOr(const QString& iniPath) { return iniPath.isEmpty() ? programsettings::iniPath() : iniPath; }

// Texts are kept to a sensible length whatever the file holds.
QString textOf(const QSettings& s, const char* key, int max)
{
    return s.value(QLatin1String(key)).toString().left(max);
}

} // namespace

O_CompanyDetails O_CompanyDetails::Read(const QString& iniPath)
{
    const QSettings s(pathOr(iniPath), QSettings::IniFormat);
    O_CompanyDetails d;
    d.name = textOf(s, "Company/Name", 100);
    d.address = textOf(s, "Company/Address", 200);
    d.phone = textOf(s, "Company/Phone", 40);
    d.logoFile = textOf(s, "Company/Logo", 1000);
    d.terms = textOf(s, "Company/Terms", 2000);
    bool ok = false;
    const int days = s.value("Company/ValidDays").toString().trimmed().toInt(&ok);
    // Text that is not a whole number gives 30, while 5000 is cut to 3650 and -1 raised to 0.
    d.validDays = ok ? std::clamp(days, 0, MaxValidDays) : DefaultValidDays;
    return d;
}

SettingsResult O_CompanyDetails::Write(const QString& iniPath) const
{
    const QString path = pathOr(iniPath);
    QSettings s(path, QSettings::IniFormat);
    s.setValue("Company/Name", name);
    s.setValue("Company/Address", address);
    s.setValue("Company/Phone", phone);
    s.setValue("Company/Logo", logoFile);
    s.setValue("Company/ValidDays", std::clamp(validDays, 0, MaxValidDays));
    s.setValue("Company/Terms", terms);
    // Forces the write now, so that the status below covers it.
    s.sync();
    if (s.status() == QSettings::NoError)
        return {};
    return SettingsResult::failure(QStringLiteral("The settings file \"%1\" could not be written.").arg(path));
}

QImage O_CompanyDetails::Logo() const
{
    if (logoFile.trimmed().isEmpty())
        return {};
    QImageReader reader(logoFile.trimmed());
    // The reader can usually take the size from the picture's header, so an oversized picture is
    // refused before its pixels are decoded. A format that reports no size gives a null image too.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > 4000 || size.height() > 4000)
        return {};
    return reader.read();
}
