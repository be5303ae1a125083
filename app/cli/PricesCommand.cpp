// prices export TABLE -o FILE.csv | prices import TABLE FILE.csv [--dry-run]:
// a price table of the data home's price database to or from CSV.

#include "CliSupport.h"
#include "Commands.h"
#include "EstimateSupport.h"

#include "estimate/EstimateDatabase.h"
#include "estimate/PriceCsv.h"

namespace cli {

namespace {

// On an unknown name this has already printed the error and the usage text, so a caller that gets
// null returns Usage without a message of its own. The name is cut to 40 characters to keep the
// message short.
const PriceTable* tableNamed(const QString& name)
{
    const PriceTable* table = FindPriceTable(name);
    if (!table) {
        QStringList names;
        for (const PriceTable& t : PriceTables())
            names << QLatin1String(t.name);
        usageError(QStringLiteral("no price table \"%1\"; the tables are %2").arg(name.left(40), names.join(", ")));
    }
    return table;
}

int runExport(const QStringList& args)
{
    QString name;
    QString out;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // The table and -o may come in either order. A second -o, or one with nothing after it,
        // fails this test and the next one, and so ends in the usage error.
        if (args[i] == QLatin1String("-o") && i + 1 < args.size() && out.isEmpty())
            out = args[++i];
        else if (name.isEmpty() && args[i] != QLatin1String("-o"))
            name = args[i];
        else
            return usageError(QStringLiteral("prices export needs one table and -o FILE.csv"));
    }
    if (name.isEmpty() || out.isEmpty())
        return usageError(QStringLiteral("prices export needs one table and -o FILE.csv"));
    const PriceTable* table = tableNamed(name);
    if (!table)
        return Usage;
    // The data home's file is only read. A new server database gets its
    // missing tables, empty, as on every other way in.
    const QString directory = PrepareEstimateSettings();
    const PriceDatabaseSettings where = PriceDatabaseSettings::fromDataHome();
    // The mode follows the kind of database: a server is opened for writing so that missing tables
    // can be created, a local file for reading only.
    EstimateDatabase db(where, directory,
                        where.isPostgreSQL() ? EstimateDatabase::Mode::ReadWrite : EstimateDatabase::Mode::ReadOnly);
    const PriceCsvResult result = ExportPriceTable(db, *table, out);
    if (!result)
        return fail(out, result.message);
    printLine(QStringLiteral("%1: %2 rows exported").arg(QLatin1String(table->name)).arg(result.rows));
    return Ok;
}

int runImport(const QStringList& args)
{
    QStringList plain;
    bool dryRun = false;
    // --dry-run may stand anywhere. Other words are all kept as plain arguments, so a mistyped
    // "--dryrun" after the table and the file makes three of them and stops at the count below,
    // before a real import can start.
    for (const QString& a : args) {
        if (a == QLatin1String("--dry-run"))
            dryRun = true;
        else
            plain << a;
    }
    if (plain.size() != 2)
        return usageError(QStringLiteral("prices import needs one table and one FILE.csv"));
    const PriceTable* table = tableNamed(plain[0]);
    if (!table)
        return Usage;
    // The database is opened for writing in a dry run too; the difference is made by the flag
    // given to ImportPriceTable.
    EstimateDatabase db(PrepareEstimateSettings(), EstimateDatabase::Mode::ReadWrite);
    const PriceCsvResult result = ImportPriceTable(db, *table, plain[1], dryRun);
    if (!result)
        return fail(plain[1], result.message);
    // With 3 rows inserted and 2 updated the line ends in "3 rows inserted, 2 updated", and for a
    // dry run in "3 rows would be inserted, 2 would be updated (dry run: nothing changed)".
    printLine(QStringLiteral("%1: %2 rows %3, %4 %5%6")
                  .arg(QLatin1String(table->name))
                  .arg(result.inserted)
                  .arg(dryRun ? QStringLiteral("would be inserted") : QStringLiteral("inserted"))
                  .arg(result.updated)
                  .arg(dryRun ? QStringLiteral("would be updated") : QStringLiteral("updated"))
                  .arg(dryRun ? QStringLiteral(" (dry run: nothing changed)") : QString()));
    return Ok;
}

} // namespace

int runPrices(const QStringList& args)
{
    if (args.isEmpty())
        return usageError(QStringLiteral("prices needs export or import"));
    // Drops the word export or import, so both functions see only their own arguments.
    const QStringList rest = args.mid(1);
    if (args[0] == QLatin1String("export"))
        return runExport(rest);
    if (args[0] == QLatin1String("import"))
        return runImport(rest);
    return usageError(QStringLiteral("prices needs export or import, not \"%1\"").arg(args[0].left(40)));
}

} // namespace cli
