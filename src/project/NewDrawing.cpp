#include "project/NewDrawing.h"

#include "drawing/model/DrawingData.h"
#include "drawing/model/DrawingInfo.h"
#include "platform/DataHome.h"
#include "platform/Stream.h"
#include "project/DrawingHeader.h"
#include "settings/DrawSetup.h"
#include "settings/GroupsFile.h"

#include <QBuffer>
#include <QImage>

namespace {

constexpr int kGroupNameChars = 100;

QImage::Format formatOfColourCode(int code)
{
    switch (code) {
    case 3: return QImage::Format_Indexed8;
    case 5: return QImage::Format_RGB16;
    case 6: return QImage::Format_BGR888;
    default: return QImage::Format_RGB32;
    }
}

} // namespace

QStringList DefaultDrawingGroups()
{
    const DrawSetup setup = LoadDrawSetupOrDefaults(datahome::root());
    QStringList groups;
    for (const QString& name : ReadGroupsFile(setup.drawConfigDir))
        groups << name.left(kGroupNameChars);
    return groups;
}

QByteArray BlankBitmapFile(int width, int height, int colourFormat)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QImage::Format f = formatOfColourCode(colourFormat);
    if (f != image.format())
        image = image.convertToFormat(f);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

std::unique_ptr<MemoryStream> NewDrawingStream(int width, int height, int colourFormat,
                                               const QStringList& groups)
{
    // Made by the drawing model through empty lists, as every drawing is.
    auto s = BuildNewDrawingStream(width, height, colourFormat, groups);
    s->seek(0);
    return s;
}

std::unique_ptr<MemoryStream> NewDrawingStream(int width, int height, int colourFormat)
{
    return NewDrawingStream(width, height, colourFormat, DefaultDrawingGroups());
}
