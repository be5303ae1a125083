/*
 * Runs a print job on a QPdfWriter set up like the printer, into memory first, so that
 * SaveFileWith replaces the output file only when the job reports no failure.
 */
#include "platform/ui/PdfPrint.h"

#include <QIODevice>
#include <QPdfWriter>
#include <QPrinter>

bool PrintsToPdfFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

SaveResult PrintToPdfFile(const QPrinter& printer, const std::function<QString(QPagedPaintDevice&)>& job)
{
    return SaveFileWith(printer.outputFileName(), [&](QIODevice& device) {
        QPdfWriter pdf(&device);
        // The printer's settings must be in place before the job starts painting.
        pdf.setPdfVersion(printer.pdfVersion());
        pdf.setResolution(printer.resolution());
        pdf.setPageLayout(printer.pageLayout());
        pdf.setTitle(printer.docName());
        pdf.setCreator(printer.creator());
        return job(pdf);
    });
}
