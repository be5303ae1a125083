/*
 * Runs the built command-line tool through runCli and checks that help and version, in long and
 * short form, answer on stdout with status 0, and that help with a further argument is refused
 * with status 2 and nothing on stdout.
 */
#include "CliRun.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

TEST(CliHelp, HelpListsEveryCommandOnStdoutAndExitsZero)
{
    for (const char* option : {"--help", "-h"}) {
        const CliRun r = runCli({option});
        EXPECT_EQ(r.exitCode, 0) << option;
        EXPECT_TRUE(r.err.isEmpty()) << option;
        const QString out = QString::fromUtf8(r.out);
        // The space after %1 is part of the match, so a name counts only as a whole word with more
        // text after it.
        for (const char* command : {"info", "resave", "render", "import-dxf", "report"})
            EXPECT_TRUE(out.contains(QStringLiteral("hortiplan-cli %1 ").arg(command))) << option << " " << command;
        EXPECT_TRUE(out.contains("--version")) << option;
    }
}

TEST(CliHelp, VersionPrintsTheProgramVersionAndItsLicence)
{
    for (const char* option : {"--version", "-v"}) {
        const CliRun r = runCli({option});
        EXPECT_EQ(r.exitCode, 0) << option;
        EXPECT_TRUE(r.out.startsWith("hortiplan-cli 4.0\n")) << option;
        EXPECT_TRUE(r.out.contains("\nLicence GPL-3.0-or-later: ")) << r.out.toStdString();
        EXPECT_TRUE(r.out.endsWith('\n')) << option;
    }
}

TEST(CliHelp, HelpAfterACommandIsStillAWrongCommandLine)
{
    // Only asked for on its own; "info --help" names a file called --help.
    const CliRun r = runCli({"--help", "extra"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty());
}

} // namespace
