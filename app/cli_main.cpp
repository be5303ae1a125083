// hortiplan-cli: the program's model without windows, on the same data home.
// Every sub-command prints a one-line error on stderr and exits non-zero on
// bad input (1 for a bad file, 2 for a wrong command line). Whatever else
// goes wrong ends the same way: one line and exit status 1.

#include "cli/CliSupport.h"
#include "cli/Commands.h"

#include "clipart/ClipArtFile.h"
#include "platform/ProgramLicence.h"
#include "platform/Ui.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>

#ifndef HORTIPLAN_VERSION
#error "HORTIPLAN_VERSION must come from the build"
#endif

namespace {

QString helpText()
{
    return QStringLiteral("hortiplan-cli: Hortiplan's project, draw and estimate files without any window,\n"
                          "on the same data home as the program.\n") +
           cli::usageText() +
           QStringLiteral("\n  hortiplan-cli --help | --version\n"
                          "Exit status: 0 done, 1 a file could not be read or written, 2 a wrong command line.");
}

int run(int argc, char** argv)
{
    cli::quietToolkitMessages();
    // Asked for on its own, before any application object: works anywhere.
    if (argc == 2) {
        const QString only = QString::fromLocal8Bit(argv[1]);
        if (only == QLatin1String("--help") || only == QLatin1String("-h")) {
            cli::printLine(helpText());
            return cli::Ok;
        }
        if (only == QLatin1String("--version") || only == QLatin1String("-v")) {
            cli::printLine(QStringLiteral("hortiplan-cli " HORTIPLAN_VERSION "\n") +
                          QString::fromLatin1(kProgramLicenceNotice));
            return cli::Ok;
        }
    }
    const cli::Command* command = argc > 1 ? cli::findCommand(QString::fromLocal8Bit(argv[1])) : nullptr;

    // Commands that paint get the GUI application on the offscreen platform,
    // so no window can ever open; the others need no platform at all.
    std::unique_ptr<QCoreApplication> app;
    if (command && command->needsGui) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    ConsoleUi console;
    Ui::install(&console);
    // Drawings show their clip-art from the data home's library.
    InstallClipArtCatalogue();

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return cli::usageError(QStringLiteral("no command given"));
    const QString name = args.takeFirst();
    if (!command)
        return cli::usageError(QStringLiteral("unknown command \"%1\"").arg(name));
    return command->run(args);
}

} // namespace

int main(int argc, char** argv)
{
    // Past a file-size limit of the session a write fails and is reported,
    // instead of the signal ending the tool without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        cli::errorLine(QString::fromUtf8(e.what()));
    } catch (...) {
        cli::errorLine(QStringLiteral("unexpected failure"));
    }
    return cli::BadInput;
}
