// A program that works as a user would until it is killed: it opens the
// project named on its command line (or makes a new one), draws in the
// editor, has the manager keep the work for recovery while the editor is
// still open, says so on stdout and then waits to be killed.
//   recovery_child new TITLE FIRST COUNT
//   recovery_child open FILE FIRST COUNT
#include "RecoveryScript.h"
#include "ScriptedUi.h"
#include "shell/StartUp.h"
#include "shell/TF_Control2.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: recovery_child new TITLE|open FILE FIRST COUNT\n");
        return 2;
    }
    ScriptedUi ui;
    SetUpDataHome();
    TF_Control2 manager;
    const bool fresh = args[1] == QLatin1String("new");
    if (fresh) {
        manager.New();
        manager.ED_Project->setText(args[2]);
        manager.ED_Date->setText("24/06/2026");
        recoveryscript::ScriptPaper(ui);
    } else {
        manager.OpenFile(args[2]);
    }
    if (!manager.project()) {
        std::fprintf(stderr, "no project is open\n");
        return 1;
    }
    recoveryscript::ScriptEditor(ui, args[3].toInt(), args[4].toInt(), [&](TF_Draw2&) {
        if (manager.AutosaveNow() != RecoverySession::Outcome::Written) {
            std::fprintf(stderr, "the autosave wrote nothing\n");
            std::exit(1);
        }
        std::printf("autosaved %s\n", qPrintable(manager.recovery()->ProjectPath()));
        std::fflush(stdout);
        for (;;)
            ::pause();
    });
    manager.BitBtn1->click();
    return 1;
}
