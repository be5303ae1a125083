#pragma once
// A throw-away PostgreSQL cluster for the tests that need a server: initdb
// in a temporary directory, the server on a free port of 127.0.0.1, stopped
// and removed when the object goes. PostgreSQL refuses to run as root, so
// under root the server runs as the unprivileged user "nobody".
//
// When no server can be started (no PostgreSQL installed...), running()
// is false and skipReason() says why: the tests skip with that reason.

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

class PgCluster {
public:
    PgCluster();
    ~PgCluster();
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    bool running() const { return running_; }
    const QString& skipReason() const { return skipReason_; }

    QString host() const { return QStringLiteral("127.0.0.1"); }
    int port() const { return port_; }
    QString user() const { return QStringLiteral("hortiplan"); }

    // Creates an empty database; false with skipReason() set when it fails.
    bool createDatabase(const QString& name);

private:
    bool run(const QString& program, const QStringList& args, QString* output = nullptr);
    bool start();
    void stop();

    QTemporaryDir dir_;
    QString bin_;
    QString runAs_;  // empty: as the test's own user
    int port_ = 0;
    bool running_ = false;
    QString skipReason_;
};

// The name of a case run on each database: true runs it on PostgreSQL.
inline std::string backendName(const ::testing::TestParamInfo<bool>& info)
{
    return info.param ? "PostgreSQL" : "SQLite";
}
