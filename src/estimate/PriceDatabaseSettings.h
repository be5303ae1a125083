#pragma once
// Where the price tables live: the data home's SQLite file (the default,
// needing no set-up) or a practice's shared PostgreSQL database. Chosen in
// the [PriceDatabase] group of "Setup/Hortiplan.ini":
//
//   [PriceDatabase]
//   Driver=postgresql        ; or sqlite (the default)
//   Host=pricesrv.local      ; a name, an address or a socket directory
//   Port=5432
//   Database=hortiplan
//   User=designer
//
// No password is ever read from or written to the file: the PostgreSQL
// client library takes it from ~/.pgpass (PGPASSFILE) or PGPASSWORD.

#include "platform/SaveFile.h"

#include <QString>

struct PriceDatabaseSettings {
    enum class Driver { SQLite, PostgreSQL };

    Driver driver = Driver::SQLite;
    QString host;
    int port = 5432;
    QString database;
    QString user;

    bool isPostgreSQL() const { return driver == Driver::PostgreSQL; }
    // The server as messages name it: "PostgreSQL database \"prices\" on host:port".
    QString describe() const;

    // The choice kept in an ini file; the defaults (SQLite) when the file or
    // the group is missing. An unknown driver name reads as SQLite and is
    // reported through *warning when given.
    static PriceDatabaseSettings fromIni(const QString& iniPath, QString* warning = nullptr);
    // The data home's choice ("Setup/Hortiplan.ini").
    static PriceDatabaseSettings fromDataHome(QString* warning = nullptr);
    // Writes the choice into the ini file's [PriceDatabase] group, keeping
    // the file's other groups; the program's message when it was not saved.
    SaveResult writeIni(const QString& iniPath) const;
};
