#include "CliSupport.h"
#include "Commands.h"
#include "DrawingCommands.h"

#include "project/VEKFile.h"

namespace cli {

int runResave(const QStringList& args)
{
    if (args.size() != 2)
        return usageError(QStringLiteral("resave needs an input and an output file"));
    const QString& in = args[0];
    const QString& out = args[1];
    if (IsDrawFile(in))
        return ResaveDrawFile(in, out);

    OL_VEKFile project;
    project.SetFileName(in);
    VekLoadError error = VekLoadError::None;
    if (!project.Load(&error))
        return fail(in, VekLoadErrorText(error));
    // Keep the owner the file was saved with, so the copy differs from it
    // only in the save time.
    project.SetOwnerName(project.StoredOwner());
    QString reason;
    if (!project.SaveAs(out, &reason))
        return failSave(reason);
    return Ok;
}

} // namespace cli
