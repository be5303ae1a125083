/*
 * Prints a plan bitmap as a single image on a paged device. The bitmap is converted to a 32-bit
 * image, the page's orientation is read from the device, and the layout code works out the
 * rectangle the image is scaled into.
 */
#include "drawing/model/PrintPlan.h"

#include "platform/Bitmap.h"

#include <QPagedPaintDevice>
#include <QPainter>

QString PrintBitmap(QPagedPaintDevice& device, const Bitmap& bitmap, const paper::Margins& margins, int ppi)
{
    if (bitmap.isEmpty())
        return QStringLiteral("There is no drawing to print.");
    const QImage image = bitmap.toImage32();
    QPainter painter;
    // The painter ends the document when it goes, on every path.
    if (!painter.begin(&device))
        return QStringLiteral("The printer could not start the document.");
    const auto orientation = device.pageLayout().orientation() == QPageLayout::Landscape
                                 ? paper::Orientation::Landscape
                                 : paper::Orientation::Portrait;
    // A bitmap 960 pixels wide at 96 ppi is 10 inches, so on a 300 dpi device the target is 3000
    // dots wide.
    const QRect target = paper::PrintTarget(image.width(), image.height(), device.logicalDpiX(),
                                            device.logicalDpiY(), ppi, margins.left, margins.top, orientation);
    painter.drawImage(target, image);
    if (!painter.end())
        return QStringLiteral("The printer could not finish the document.");
    return {};
}
