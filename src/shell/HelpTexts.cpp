/*
 * Copies the help texts built into the program to a folder, leaving files that already exist as
 * they are. A text that cannot be opened is passed over and the rest are still copied.
 */
#include "shell/HelpTexts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>

// Q_INIT_RESOURCE does not work inside a namespace, hence this function at file scope.
static void initHelpResource() { Q_INIT_RESOURCE(help); }

void InstallHelpTexts(const QString& helpDir)
{
    initHelpResource();
    QDir().mkpath(helpDir);
    QDirIterator it(":/help");
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = helpDir + it.fileName();
        if (QFile::exists(target))
            continue;
        QFile in(source);
        QSaveFile out(target);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
            continue;  // the help window says which topic is missing
        out.write(in.readAll());
        out.commit();
    }
}
