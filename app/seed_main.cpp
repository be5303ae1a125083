// Build tool, not installed: writes the generated part of the data a new
// data home is made from (the estimate constants file and the price
// database with its sample list) into a folder laid out as a data home, for
// installing in share/hortiplan/.
#include "estimate/EstimateConstants.h"
#include "estimate/EstimateDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: hortiplan-seed OUTPUT-DIR\n");
        return 2;
    }
    const QString root = QDir(args[1]).absolutePath() + '/';
    const QString setup = root + "Setup/";
    const QString database = root + "EstimateDB/";
    if (!QDir().mkpath(setup) || !QDir().mkpath(database)) {
        std::fprintf(stderr, "hortiplan-seed: %s could not be created\n", qUtf8Printable(root));
        return 1;
    }
    // Made anew on every build, so they follow the program's defaults.
    QFile::remove(ConstantsFilePath(setup));
    QFile::remove(EstimateDatabaseFile(database));

    const ConstantsFileResult constants = EnsureDefaultConstantsFile(ConstantsFilePath(setup));
    if (!constants) {
        std::fprintf(stderr, "hortiplan-seed: %s\n", qUtf8Printable(constants.message));
        return 1;
    }
    QString error;
    if (CreateEstimateDatabase(database, &error) != DatabaseCreation::Created) {
        std::fprintf(stderr, "hortiplan-seed: %s\n", qUtf8Printable(error));
        return 1;
    }
    return 0;
}
