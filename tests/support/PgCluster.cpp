/*
 * Runs a private PostgreSQL server for tests in a temporary directory. The constructor checks what
 * the server needs and then calls start(), which creates the cluster and tries ports until the
 * server is up; the destructor stops it. The server programs go through run(), which switches to
 * another user when the tests run as root. A failure throws nothing: it leaves its text in
 * skipReason_. createDatabase() connects to the port that start() settled on, so it needs a
 * running server.
 */
#include "PgCluster.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace {

// The newest installed server's programs (Debian keeps them by version).
QString serverBinDir()
{
    QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compared as numbers, because as text "9.6" would come before "16". A name that is not a
    // number counts as 0 and goes last.
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return a.toDouble() > b.toDouble(); });
    for (const QString& v : versions) {
        const QString bin = root.filePath(v + QStringLiteral("/bin"));
        if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")))
            return bin;
    }
    return {};
}

// A port nobody listens on now: the kernel's pick for a socket bound to 0.
int freePort()
{
    // Returns 0 when no port could be had, which start() treats as a failed attempt.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t length = sizeof addr;
    int port = 0;
    // getsockname overwrites addr with the port the kernel chose, in network byte order. The
    // socket is then closed, since the server has to bind that port itself.
    if (::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &length) == 0)
        port = ntohs(addr.sin_port);
    ::close(s);
    return port;
}

} // namespace

PgCluster::PgCluster()
{
    // Each failed check returns early with running_ still unset, so stop() has nothing to do
    // later.
    if (!dir_.isValid()) {
        skipReason_ = QStringLiteral("no temporary directory for the PostgreSQL cluster");
        return;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        skipReason_ = QStringLiteral("Qt's PostgreSQL driver is not installed (libqt6sql6-psql)");
        return;
    }
    bin_ = serverBinDir();
    if (bin_.isEmpty()) {
        skipReason_ = QStringLiteral("no PostgreSQL server is installed (package postgresql)");
        return;
    }
    // PostgreSQL refuses to run as root, so its programs are then started as nobody through
    // runuser.
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody || !QFile::exists(QStringLiteral("/usr/sbin/runuser"))) {
            skipReason_ = QStringLiteral("running as root without the user nobody or runuser");
            return;
        }
        // initdb creates its data directory inside this one, so nobody has to own it.
        if (::chown(QFile::encodeName(dir_.path()).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
            skipReason_ = QStringLiteral("the cluster directory cannot be handed to nobody");
            return;
        }
        runAs_ = QStringLiteral("nobody");
    }
    running_ = start();
}

PgCluster::~PgCluster() { stop(); }

// True only if the program ended by itself with exit code 0. Otherwise skipReason_ gets the
// program's name and the last 600 characters of its output. The output pointer may be null, and is
// filled on failure too.
bool PgCluster::run(const QString& program, const QStringList& args, QString* output)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The user in runAs_ may have no access to the directory the tests were started from.
    p.setWorkingDirectory(dir_.path());
    const QString path = bin_ + QLatin1Char('/') + program;
    if (runAs_.isEmpty())
        p.start(path, args);
    else
        p.start(QStringLiteral("/usr/sbin/runuser"), QStringList{QStringLiteral("-u"), runAs_, QStringLiteral("--"), path} + args);
    // A guard against a server that never answers, not a timing check.
    const bool finished = p.waitForFinished(180000);
    const QString text = QString::fromLocal8Bit(p.readAll());
    if (output)
        *output = text;
    if (!finished) {
        // The second wait collects the killed process before the QProcess object goes.
        p.kill();
        p.waitForFinished();
    }
    if (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        skipReason_ = QStringLiteral("%1 failed: %2").arg(program, text.trimmed().right(600));
        return false;
    }
    return true;
}

bool PgCluster::start()
{
    const QString data = dir_.filePath(QStringLiteral("data"));
    // Trust means that connections need no password; createDatabase() sets none. Syncing is
    // skipped because the data need not survive a crash.
    if (!run(QStringLiteral("initdb"), {QStringLiteral("-D"), data, QStringLiteral("-U"), user(), QStringLiteral("-A"),
                                        QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                                        QStringLiteral("--no-locale"), QStringLiteral("--no-sync")}))
        return false;
    // Two test programs may pick the same port at once: the loser tries again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        port_ = freePort();
        if (port_ == 0)
            continue;
        // The Unix socket is put in the cluster's own directory, because the default place may not
        // be writable for this user.
        const QString options = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off")
                                    .arg(port_)
                                    .arg(dir_.path());
        // With -w, pg_ctl returns once the server accepts connections or the 120 seconds are over.
        // That is below the 180 seconds allowed by run(), so pg_ctl can normally report the
        // failure itself.
        if (run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data, QStringLiteral("-l"),
                                           dir_.filePath(QStringLiteral("server.log")), QStringLiteral("-w"),
                                           QStringLiteral("-t"), QStringLiteral("120"), QStringLiteral("-o"), options,
                                           QStringLiteral("start")})) {
            // An earlier attempt may have left its error here although this one succeeded.
            skipReason_.clear();
            return true;
        }
    }
    // pg_ctl says little about the cause, so the end of the server's own log is added to its
    // message.
    QFile log(dir_.filePath(QStringLiteral("server.log")));
    if (log.open(QIODevice::ReadOnly))
        skipReason_ += QStringLiteral("\n") + QString::fromLocal8Bit(log.readAll().right(600));
    return false;
}

void PgCluster::stop()
{
    if (!running_)
        return;
    // Cleared before the command runs, so a second call does nothing, even if stopping failed.
    running_ = false;
    // Immediate mode skips the orderly shutdown, as the data is not needed again. The -w waits
    // until the server is down, so it no longer uses the directory when the members are destroyed.
    run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")), QStringLiteral("-m"),
                                   QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
}

bool PgCluster::createDatabase(const QString& name)
{
    // A name of its own for each call, since addDatabase replaces an existing connection of the
    // same name.
    const QString connection = QStringLiteral("pgcluster-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        // The inner block destroys db and the query before removeDatabase, which would otherwise
        // warn that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setHostName(host());
        db.setPort(port_);
        db.setUserName(user());
        // CREATE DATABASE needs an open connection to some database, and initdb always makes this
        // one.
        db.setDatabaseName(QStringLiteral("postgres"));
        if (db.open()) {
            QSqlQuery q(db);
            // The name is the test's own constant, never outside input.
            ok = q.exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(name));
            if (!ok)
                skipReason_ = q.lastError().text();
            db.close();
        } else {
            skipReason_ = db.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}
