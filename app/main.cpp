// The Hortiplan program.
#include "clipart/ClipArtFile.h"
#include "clipart/StarterClipArt.h"
#include "platform/DataHome.h"
#include "platform/Ui.h"
#include "shell/StartUp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Drawings show their clip-art from the library; a new data home gets the
    // starter set before its directories are made.
    InstallClipArtCatalogue();
    if (const QString problem = EnsureStarterClipArt(datahome::root()); !problem.isEmpty())
        Ui::current().message(problem, MsgIcon::Warning, MsgButtons::Ok);
    return RunProgram();
}
