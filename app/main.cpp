// The Hortiplan program.
#include "clipart/ClipArtFile.h"
#include "clipart/StarterClipArt.h"
#include "platform/DataHome.h"
#include "platform/Ui.h"
#include "shell/ProgramArguments.h"
#include "shell/StartUp.h"

#include <QApplication>
#include <QDir>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv)
{
    // Past a file-size limit of the session a save fails with its message,
    // instead of the signal ending the program with the work unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    // The command line is read before QApplication exists, so that --help
    // and --version answer without a display.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const ProgramArguments parsed = ParseProgramArguments(args, QDir::currentPath());
    switch (parsed.action) {
    case ProgramArguments::Action::ShowHelp:
        std::printf("%s\n", qUtf8Printable(ProgramHelpText()));
        return 0;
    case ProgramArguments::Action::ShowVersion:
        std::printf("%s\n", qUtf8Printable(ProgramVersionText()));
        return 0;
    case ProgramArguments::Action::Error:
        std::fprintf(stderr, "hortiplan: %s\n%s\n", qUtf8Printable(parsed.error), qUtf8Printable(ProgramHelpText()));
        return 2;
    case ProgramArguments::Action::Run:
        break;
    }
    // The toolkit's own notes (a picture decoder's, a platform plugin's) are
    // for developers: a user who starts the program from a terminal sees no
    // stray lines. A fatal one still ends the run with its line.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg)
            std::fprintf(stderr, "hortiplan: %s\n", qUtf8Printable(message));
    });
    QApplication app(argc, argv);
    // Lets the desktop match the windows to the installed launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("hortiplan"));
    // Drawings show their clip-art from the library; a new data home gets the
    // starter set before its directories are made.
    InstallClipArtCatalogue();
    if (const QString problem = EnsureStarterClipArt(datahome::root()); !problem.isEmpty())
        Ui::current().message(problem, MsgIcon::Warning, MsgButtons::Ok);
    return RunProgram(parsed.projectFile);
}
