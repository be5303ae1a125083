/*
 * Keeps the choice of price database in an ini group and gives it back as a settings value.
 * Reading starts from the struct's defaults and replaces only what the file states acceptably, so
 * callers get a usable choice even from a missing file. Writing and reading use the same group and
 * key names, which have to stay in step.
 */
#include "estimate/PriceDatabaseSettings.h"

#include "platform/DataHome.h"
#include "platform/IniGroupFile.h"

#include <QFile>
#include <QSettings>

QString PriceDatabaseSettings::describe() const
{
    if (!isPostgreSQL())
        return QStringLiteral("SQLite database");
    return QStringLiteral("PostgreSQL database \"%1\" on %2:%3")
        .arg(database, host.isEmpty() ? QStringLiteral("localhost") : host)
        .arg(port);
}

PriceDatabaseSettings PriceDatabaseSettings::fromIni(const QString& iniPath, QString* warning)
{
    PriceDatabaseSettings s;
    if (!QFile::exists(iniPath))
        return s;
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("PriceDatabase"));
    const QString driver = ini.value(QStringLiteral("Driver")).toString().trimmed().toLower();
    if (driver == QLatin1String("postgresql") || driver == QLatin1String("postgres")) {
        // Both spellings select PostgreSQL, and case and outer blanks do not matter: " Postgres "
        // is accepted. writeIni() writes "postgresql" back.
        s.driver = Driver::PostgreSQL;
    } else if (!driver.isEmpty() && driver != QLatin1String("sqlite") && warning) {
        *warning = QStringLiteral("The price database driver \"%1\" is unknown; the SQLite database is used.")
                       .arg(driver.left(40));
    }
    // Bounded: a damaged file must not make a connection string of megabytes.
    s.host = ini.value(QStringLiteral("Host")).toString().trimmed().left(255);
    // A port that is missing, not a number or outside 1 to 65535 leaves the default 5432 in place:
    // "70000" converts but fails the range test.
    bool ok = false;
    const int port = ini.value(QStringLiteral("Port")).toInt(&ok);
    if (ok && port > 0 && port < 65536)
        s.port = port;
    s.database = ini.value(QStringLiteral("Database")).toString().trimmed().left(63);
    s.user = ini.value(QStringLiteral("User")).toString().trimmed().left(63);
    return s;
}

PriceDatabaseSettings PriceDatabaseSettings::fromDataHome(QString* warning)
{
    return fromIni(datahome::sub(QStringLiteral("Setup")) + QStringLiteral("Hortiplan.ini"), warning);
}

SaveResult PriceDatabaseSettings::writeIni(const QString& iniPath) const
{
    return SaveIniGroup(iniPath, QStringLiteral("PriceDatabase"),
                        {{QStringLiteral("Driver"), isPostgreSQL() ? QStringLiteral("postgresql") : QStringLiteral("sqlite")},
                         {QStringLiteral("Host"), host},
                         {QStringLiteral("Port"), port},
                         {QStringLiteral("Database"), database},
                         {QStringLiteral("User"), user}});
}
