/*
 * Turns the command line into one action for the program to take. A single pass over the arguments
 * collects flags, file names and the first error; only afterwards is the action chosen, so the
 * order of the arguments does not decide it. The toolkit's own options are recognised just to be
 * skipped, together with their values.
 */
#include "shell/ProgramArguments.h"

#include "platform/ProgramLicence.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#ifndef HORTIPLAN_VERSION
#error "HORTIPLAN_VERSION must come from the build"
#endif

namespace {

// The options QApplication takes out of the command line itself; they reach
// this parser first because it runs before the application object exists.
const QSet<QString>& toolkitOptionsWithValue()
{
    // Names stand here without dashes or "=value", the form optionName returns. An option that
    // takes a value must be in this set, or its value would be read as a project file.
    static const QSet<QString> names{"platform", "platformpluginpath", "platformtheme", "plugin",
                                     "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                     "display", "geometry", "title", "name", "style", "stylesheet"};
    return names;
}

const QSet<QString>& toolkitFlags()
{
    static const QSet<QString> names{"reverse", "widgetcount", "nograb", "dograb", "sync", "qmljsdebugger"};
    return names;
}

// "-style", "--style" and "--style=x" all name "style"; the flag says
// whether the value came with it.
QString optionName(const QString& arg, bool* hasInlineValue)
{
    // For "--style=x" the two dashes go, "=" is found at 5 and "style" is left; "-style" loses one
    // dash and has no "=".
    QString name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype eq = name.indexOf('=');
    *hasInlineValue = eq >= 0;
    return eq >= 0 ? name.left(eq) : name;
}

} // namespace

ProgramArguments ParseProgramArguments(const QStringList& args, const QString& workingDir)
{
    bool help = false;
    bool version = false;
    QString error;
    QStringList files;
    bool onlyFiles = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        // A lone "-" counts as a file name, and so does everything after "--", even "-h". An empty
        // argument lands here too and is refused below.
        if (onlyFiles || arg == QLatin1String("-") || !arg.startsWith('-')) {
            files << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {
            onlyFiles = true;
            continue;
        }
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help") || arg == QLatin1String("-?")) {
            help = true;
            continue;
        }
        if (arg == QLatin1String("-v") || arg == QLatin1String("--version")) {
            version = true;
            continue;
        }
        bool inlineValue = false;
        const QString name = optionName(arg, &inlineValue);
        if (toolkitOptionsWithValue().contains(name)) {
            // The increment steps over a separate value: "-style fusion" skips both, while
            // "--style=fusion" skips one. With "-style" as the last of two arguments, i becomes 2,
            // reaches the size and gives the error. The increment must stay ahead of the error
            // test, so that a value is skipped even when an error is already noted.
            if (!inlineValue && ++i >= args.size() && error.isEmpty())
                error = QStringLiteral("the option \"%1\" needs a value").arg(arg);
            continue;
        }
        if (toolkitFlags().contains(name))
            continue;
        // Only the first error is kept, and the loop goes on, since a later --help still overrides
        // it.
        if (error.isEmpty())
            error = QStringLiteral("unknown option \"%1\"").arg(arg);
    }

    ProgramArguments out;
    // Help wins over version, and both win over errors: "--bogus --help" shows the help. With no
    // file at all the default action, Run, stays with an empty projectFile.
    if (help) {
        out.action = ProgramArguments::Action::ShowHelp;
    } else if (version) {
        out.action = ProgramArguments::Action::ShowVersion;
    } else if (!error.isEmpty()) {
        out.action = ProgramArguments::Action::Error;
        out.error = error;
    } else if (files.size() > 1) {
        // One project is open at a time.
        out.action = ProgramArguments::Action::Error;
        out.error = QStringLiteral("only one project file can be opened");
    } else if (files.size() == 1) {
        if (files[0].isEmpty()) {
            out.action = ProgramArguments::Action::Error;
            out.error = QStringLiteral("the project file name is empty");
        } else {
            // An absolute name ignores workingDir; "../a.vek" from "/home/u/plans" becomes
            // "/home/u/a.vek". Whether the file exists is not checked here.
            out.projectFile = QDir::cleanPath(QDir(workingDir).absoluteFilePath(files[0]));
        }
    }
    return out;
}

QString ProgramVersionText()
{
    // The version is joined to its neighbours by the preprocessor, so HORTIPLAN_VERSION must be
    // defined as a quoted string.
    return QStringLiteral("hortiplan " HORTIPLAN_VERSION "\n") + QString::fromLatin1(kProgramLicenceNotice);
}

QString ProgramHelpText()
{
    return QStringLiteral(
        "usage: hortiplan [OPTION]... [FILE.vek]\n"
        "Landscape plans and estimates. Opens the project FILE.vek at start when it is given.\n"
        "\n"
        "  -h, --help     show this help and exit\n"
        "  -v, --version  show the version and exit\n"
        "\n"
        "The data home is $HORTIPLAN_HOME, else $XDG_DATA_HOME/hortiplan, else ~/.local/share/hortiplan.");
}
