#include "shell/HelpTexts.h"

#include "platform/SaveFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

static void initHelpResource() { Q_INIT_RESOURCE(help); }

QStringList InstallHelpTexts(const QString& helpDir)
{
    initHelpResource();
    QDir().mkpath(helpDir);
    QStringList problems;
    QDirIterator it(":/help");
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = helpDir + it.fileName();
        if (QFile::exists(target))
            continue;
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            continue;  // the help window says which topic is missing
        if (const SaveResult saved = SaveFileBytes(target, in.readAll()); !saved)
            problems << QStringLiteral("The help text \"%1\" could not be copied to the data home. %2")
                            .arg(it.fileName(), saved.message);
    }
    return problems;
}
