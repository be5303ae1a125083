#pragma once
// Printing on a printer set to write a PDF file. The toolkit's PDF printer
// writes into the file page by page, so a full disk would leave a truncated
// file in place of the old one; here the pages are made in memory and the
// file is replaced whole, or left as it was with the program's message.

#include "platform/SaveFile.h"

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPrinter;

// True when printing on `printer` writes a PDF file of its own.
bool PrintsToPdfFile(const QPrinter& printer);

// Runs `job` on a PDF device with the printer's page layout, resolution and
// document name and saves the result to the printer's output file. `job`
// returns an empty text, or the program's message why it could not print.
SaveResult PrintToPdfFile(const QPrinter& printer, const std::function<QString(QPagedPaintDevice&)>& job);
