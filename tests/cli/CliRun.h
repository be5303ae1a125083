#pragma once
// Runs the built hortiplan-cli for the command-line tests.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>

struct CliRun {
    int exitCode = -1;  // -1 when the tool crashed or did not finish
    QByteArray out;
    QByteArray err;
};

// The tool works on the test's data home ($HORTIPLAN_HOME) unless another
// one is given.
inline CliRun runCli(const QStringList& args, const QString& home = QString())
{
    QProcess p;
    if (!home.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HORTIPLAN_HOME", home);
        p.setProcessEnvironment(env);
    }
    p.start(QStringLiteral(HORTIPLAN_CLI), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    CliRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}
