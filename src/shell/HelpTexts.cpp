#include "shell/HelpTexts.h"

#include "platform/SaveFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

// Q_INIT_RESOURCE does not work inside a namespace, hence this function at file scope.
static void initHelpResource() { Q_INIT_RESOURCE(help); }

QStringList InstallHelpTexts(const QString& helpDir)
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
        if (!in.open(QIODevice::ReadOnly))
            continue;  // the help window says which topic is missing
        // One message is enough: a disk that refused one text refuses the
        // rest, and what is missing is copied at the next start.
        if (const SaveResult saved = SaveFileBytes(target, in.readAll()); !saved)
            return {QStringLiteral("The help text \"%1\" could not be copied to the data home. %2")
                        .arg(it.fileName(), saved.message)};
    }
    return {};
}
