#include "project/NewDrawing.h"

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

void writeGroup(Stream& s, const QString& name)
{
    s.writeText(name, kGroupNameChars + 1);
    s.writeU8(1);  // visible
    s.writeU8(0);  // reserved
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
    auto s = std::make_unique<MemoryStream>();

    // Drawing header.
    s->writeText(drawingstream::kVersionWritten, drawingstream::kVersionFieldBytes);
    s->writeU8(1);  // never opened in the editor
    s->writeU8(uint8_t(colourFormat));
    DrawingInfo().write(*s);
    const QByteArray logo = BlankBitmapFile(5, 5, colourFormat);
    s->writeI32(int32_t(logo.size()));
    s->writeBytes(logo);
    LabelList().write(*s);
    s->writeI32(width);
    s->writeI32(height);
    const ScaleRecord scale;
    s->writeI32(scale.numerator);
    s->writeI32(scale.denominator);
    s->writeU8(scale.units);
    s->writeU8(scale.units);
    s->writeI32(scale.numerator);
    s->writeI32(scale.denominator);

    // Image list: no bitmaps, no image references, no clip-art references.
    s->writeI32(0);
    s->writeI32(0);
    s->writeI32(0);

    // Object list: the groups, no objects.
    s->writeI32(int32_t(groups.size() + 1));
    writeGroup(*s, QStringLiteral("Default Group"));
    for (const QString& g : groups)
        writeGroup(*s, g);
    s->writeI32(0);

    // Trailer.
    s->writeZeros(12);

    s->seek(0);
    return s;
}

std::unique_ptr<MemoryStream> NewDrawingStream(int width, int height, int colourFormat)
{
    return NewDrawingStream(width, height, colourFormat, DefaultDrawingGroups());
}
