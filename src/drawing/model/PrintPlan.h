#pragma once
// The drawing print routine: one bitmap on one page of a printer or PDF
// device, one bitmap pixel being 1 / ppi inch on paper.

#include "drawing/model/PageLayout.h"

#include <QString>

class Bitmap;
class QPagedPaintDevice;

// Prints the bitmap on the device's current page at the margins (inches,
// only left and top place it). Returns the program's message when the
// device cannot print, an empty text when the page was printed.
QString PrintBitmap(QPagedPaintDevice& device, const Bitmap& bitmap, const paper::Margins& margins, int ppi);
