#pragma once
// The command line of the program: "hortiplan [--help] [--version] [FILE.vek]".
// Read before the application object exists, so --help and --version work
// without a display.

#include <QString>
#include <QStringList>

struct ProgramArguments {
    enum class Action {
        Run,          // start the program; projectFile may name a project to open
        ShowHelp,     // print helpText() on stdout, exit 0
        ShowVersion,  // print versionText() on stdout, exit 0
        Error,        // print error and helpText() on stderr, exit 2
    };
    Action action = Action::Run;
    QString projectFile;  // absolute path, empty when none was given
    QString error;        // one line, for Action::Error
};

// args as in argv: the program name first. Options of the toolkit itself
// (-platform NAME, -style NAME, ...) are passed over. A relative file name
// is made absolute against workingDir.
ProgramArguments ParseProgramArguments(const QStringList& args, const QString& workingDir);

// "hortiplan 4.0", then the copyright and licence lines.
QString ProgramVersionText();
// The usage text, one option a line.
QString ProgramHelpText();
