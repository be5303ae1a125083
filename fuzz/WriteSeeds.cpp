// Writes every reader's seeds, made by the program's own writers, into
// FOLDER/<reader>/seed-N.bin: the checked-in corpus is this tool's output
// plus the inputs that ever found a fault.

#include "Readers.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: hortiplan-fuzz-seeds FOLDER\n");
        return 2;
    }
    fuzzing::PrepareReaders();
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (const fuzzing::Reader& r : fuzzing::Readers()) {
        const QString dir = root.filePath(QLatin1String(r.name));
        QDir().mkpath(dir);
        const QList<QByteArray> seeds = r.seeds();
        for (qsizetype i = 0; i < seeds.size(); ++i) {
            QFile f(QDir(dir).filePath(QStringLiteral("seed-%1.bin").arg(i + 1)));
            if (!f.open(QIODevice::WriteOnly) || f.write(seeds[i]) != seeds[i].size()) {
                std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(f.fileName()));
                return 1;
            }
        }
        std::printf("%s: %lld seeds\n", r.name, qlonglong(seeds.size()));
    }
    return 0;
}
