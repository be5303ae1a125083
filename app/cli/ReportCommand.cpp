/*
 * Prices a project's estimate and writes it as an RTF, PDF or text report, or as a customer's
 * quote with --quote. The words are checked first, then the project is loaded, its drawing header
 * is read for the heading, and PriceEstimate works on both the estimate and the report builder. A
 * quote is made from that priced estimate with the same builder, so pricing has to come first in
 * either case. The output's suffix chooses the save call.
 */
#include "CliSupport.h"
#include "Commands.h"
#include "EstimateSupport.h"

#include "estimate/CustomerQuote.h"
#include "estimate/EstimateDocument.h"
#include "platform/RtfBuilder.h"
#include "project/DrawingHeader.h"
#include "project/VEKFile.h"
#include "settings/CompanyDetails.h"

#include <QDate>

#include <QFileInfo>

namespace cli {

int runReport(const QStringList& args)
{
    QString file;
    QString out;
    bool quote = false;
    // The file, -o and --quote are each taken once. A second one, or an -o with nothing after it,
    // matches no branch and ends in the usage error.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("-o") && i + 1 < args.size() && out.isEmpty())
            out = args[++i];
        else if (args[i] == QLatin1String("--quote") && !quote)
            quote = true;
        else if (file.isEmpty() && args[i] != QLatin1String("-o") && args[i] != QLatin1String("--quote"))
            file = args[i];
        else
            return usageError(QStringLiteral("report needs one project file and -o OUT"));
    }
    if (file.isEmpty() || out.isEmpty())
        return usageError(QStringLiteral("report needs one project file and -o OUT"));
    // Checked before the project is loaded, so a wrong ending is told without opening the input.
    const QString kind = QFileInfo(out).suffix().toLower();
    if (kind != QLatin1String("rtf") && kind != QLatin1String("pdf") && kind != QLatin1String("txt"))
        return usageError(QStringLiteral("the report is written as .rtf, .pdf or .txt"));

    OL_VEKFile project;
    project.SetFileName(file);
    VekLoadError loadError = VekLoadError::None;
    if (!project.Load(&loadError))
        return fail(file, VekLoadErrorText(loadError));
    DrawingHeader header;
    if (!ReadDrawingHeader(project.DrawingStream(), header))
        return fail(file, DrawingHeaderRefusal(header));

    // The heading "Output Estimate" hands in: the drawing's project and title.
    O_EstimateData doc(PrepareEstimateSettings());
    RtfBuilder report;
    QString error;
    if (!PriceEstimate(project, ReportHeading(header.info.project, header.info.title), doc, &report, &error))
        return fail(file, QStringLiteral("the estimate is damaged: %1").arg(error));
    if (quote) {
        // The client's view of the same priced estimate, headed by the
        // practice's details of the data home's settings.
        const O_CompanyDetails company = O_CompanyDetails::Read();
        BuildCustomerQuote(doc, {company.name, company.address, company.phone, company.validDays, company.terms, company.Logo()},
                           QDate::currentDate(), report);
    }

    // Whichever save runs puts its reason into error, which failSave then reports.
    bool written = false;
    if (kind == QLatin1String("rtf"))
        written = report.SaveRtf(out, &error);
    else if (kind == QLatin1String("pdf"))
        written = report.SavePdf(out, &error);
    else
        written = report.SaveText(out, &error);
    if (!written)
        return failSave(error);
    return Ok;
}

} // namespace cli
