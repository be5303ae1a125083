#include "estimate/PriceDatabaseSettings.h"

#include "platform/DataHome.h"
#include "platform/SaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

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
        s.driver = Driver::PostgreSQL;
    } else if (!driver.isEmpty() && driver != QLatin1String("sqlite") && warning) {
        *warning = QStringLiteral("The price database driver \"%1\" is unknown; the SQLite database is used.")
                       .arg(driver.left(40));
    }
    // Bounded: a damaged file must not make a connection string of megabytes.
    s.host = ini.value(QStringLiteral("Host")).toString().trimmed().left(255);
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
    // The toolkit's ini writer replaces the file itself and may lose a write
    // error: it works on a copy, and the copy replaces the file whole.
    const bool hadPrevious = QFileInfo::exists(iniPath);
    QTemporaryDir work;
    const QString copy = work.filePath(QStringLiteral("Hortiplan.ini"));
    if (!work.isValid() || (hadPrevious && !QFile::copy(iniPath, copy)))
        return SaveResult::failure(
            SaveFailureMessage(iniPath, 0, QStringLiteral("a working copy could not be made"), hadPrevious));
    {
        QSettings ini(copy, QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("PriceDatabase"));
        ini.setValue(QStringLiteral("Driver"),
                     isPostgreSQL() ? QStringLiteral("postgresql") : QStringLiteral("sqlite"));
        ini.setValue(QStringLiteral("Host"), host);
        ini.setValue(QStringLiteral("Port"), port);
        ini.setValue(QStringLiteral("Database"), database);
        ini.setValue(QStringLiteral("User"), user);
        ini.endGroup();
        ini.sync();
        if (ini.status() == QSettings::FormatError)
            return SaveResult::failure(SaveFailureMessage(
                iniPath, 0, QStringLiteral("its present content cannot be read as settings"), hadPrevious));
        if (ini.status() != QSettings::NoError)
            return SaveResult::failure(
                SaveFailureMessage(iniPath, 0, QStringLiteral("a working copy could not be made"), hadPrevious));
    }
    QFile written(copy);
    if (!written.open(QIODevice::ReadOnly))
        return SaveResult::failure(SaveFailureMessage(iniPath, 0, written.errorString(), hadPrevious));
    return SaveFileBytes(iniPath, written.readAll());
}
