/*
 * Builds the stream of an empty drawing and supplies the group names it starts with. The shorter
 * overload reads the configured groups on each call and passes them to the full one.
 */
#include "project/NewDrawing.h"

#include "drawing/model/DrawItemList.h"
#include "drawing/model/DrawingData.h"
#include "drawing/model/DrawingInfo.h"
#include "platform/DataHome.h"
#include "platform/Stream.h"
#include "project/DrawingHeader.h"
#include "settings/DrawSetup.h"
#include "settings/GroupsFile.h"

QStringList DefaultDrawingGroups()
{
    const DrawSetup setup = LoadDrawSetupOrDefaults(datahome::root());
    QStringList groups;
    // Names are cut here to the length a group can hold, so 120 characters become the first 100.
    for (const QString& name : ReadGroupsFile(setup.drawConfigDir))
        groups << name.left(OL_Group::NameChars);
    return groups;
}

std::unique_ptr<MemoryStream> NewDrawingStream(int width, int height, int colourFormat,
                                               const QStringList& groups)
{
    // Made by the drawing model through empty lists, as every drawing is.
    auto s = BuildNewDrawingStream(width, height, colourFormat, groups);
    // Building leaves the position behind the written data; callers expect to read from the
    // header.
    s->seek(0);
    return s;
}

std::unique_ptr<MemoryStream> NewDrawingStream(int width, int height, int colourFormat)
{
    return NewDrawingStream(width, height, colourFormat, DefaultDrawingGroups());
}
