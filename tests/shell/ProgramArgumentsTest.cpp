/*
 * Runs sample command lines through ParseProgramArguments and compares the action, the project
 * file and whether an error text is set. Relative file names are resolved against a directory
 * passed in by the test, so expected paths are fixed strings. The help and version texts take no
 * input and are searched for the words they must contain.
 */
#include "shell/ProgramArguments.h"

#include <gtest/gtest.h>

namespace {

using Action = ProgramArguments::Action;

TEST(ProgramArguments, ActionsAndTheFileToOpen)
{
    // Rows with two options fix which one wins: "--version --help" gives ShowHelp, and so does
    // "--help --bogus", although "--bogus" alone is an Error.
    struct Case {
        QStringList args;  // after the program name
        Action action;
        QString file;
    } cases[] = {
        {{}, Action::Run, {}},
        {{"job.vek"}, Action::Run, "/home/u/job.vek"},
        {{"../plans/./job.vek"}, Action::Run, "/home/plans/job.vek"},
        {{"/tmp/a b.vek"}, Action::Run, "/tmp/a b.vek"},
        {{"--", "-odd.vek"}, Action::Run, "/home/u/-odd.vek"},
        {{"--help"}, Action::ShowHelp, {}},
        {{"-h"}, Action::ShowHelp, {}},
        {{"job.vek", "--version"}, Action::ShowVersion, {}},
        {{"-v"}, Action::ShowVersion, {}},
        {{"--version", "--help"}, Action::ShowHelp, {}},
        {{"--help", "--bogus"}, Action::ShowHelp, {}},
        // Options of the toolkit itself are left to QApplication.
        {{"-platform", "offscreen", "job.vek"}, Action::Run, "/home/u/job.vek"},
        {{"--style=fusion", "-reverse", "job.vek"}, Action::Run, "/home/u/job.vek"},
        {{"-style", "fusion"}, Action::Run, {}},
        {{"--bogus"}, Action::Error, {}},
        {{"a.vek", "b.vek"}, Action::Error, {}},
        {{"-platform"}, Action::Error, {}},
        {{""}, Action::Error, {}},
    };
    for (const Case& c : cases) {
        // The program name goes in front of each row. With "/home/u" as base, "../plans/./job.vek"
        // steps out of "u" and becomes "/home/plans/job.vek".
        const ProgramArguments p = ParseProgramArguments(QStringList{"hortiplan"} + c.args, "/home/u");
        EXPECT_EQ(p.action, c.action) << c.args.join(' ').toStdString();
        EXPECT_EQ(p.projectFile, c.file) << c.args.join(' ').toStdString();
        // An error text must be there exactly when the action is Error.
        EXPECT_EQ(p.error.isEmpty(), c.action != Action::Error) << c.args.join(' ').toStdString();
    }
}

TEST(ProgramArguments, ErrorNamesTheOption)
{
    EXPECT_TRUE(ParseProgramArguments({"hortiplan", "--bogus"}, "/").error.contains("--bogus"));
}

TEST(ProgramArguments, HelpNamesBothOptionsAndVersionTheProgram)
{
    EXPECT_TRUE(ProgramHelpText().contains("--help"));
    EXPECT_TRUE(ProgramHelpText().contains("--version"));
    EXPECT_TRUE(ProgramHelpText().contains("FILE.vek"));
}

TEST(ProgramArguments, VersionNamesTheProgramThenItsLicence)
{
    const QStringList lines = ProgramVersionText().split('\n');
    // Stops the test here if there is no second line, before lines[0] is read.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], QString("hortiplan 4.0"));
    EXPECT_TRUE(lines.filter("GPL-3.0-or-later").size() == 1) << ProgramVersionText().toStdString();
    // Printed on a terminal: every line fits 80 columns.
    for (const QString& line : lines)
        EXPECT_LT(line.size(), 80) << line.toStdString();
}

} // namespace
