#include "EstimateSupport.h"

#include "CliSupport.h"

#include "drawing/model/NumberText.h"
#include "estimate/EstimateConstants.h"
#include "estimate/EstimateDatabase.h"
#include "estimate/EstimateDocument.h"
#include "platform/DataHome.h"
#include "platform/RtfBuilder.h"
#include "platform/Stream.h"
#include "project/VEKFile.h"
#include "settings/SetupData.h"

#include <QFile>

#include <cstdio>

namespace cli {

namespace {

// A stored amount as the report shows it (cents), or a rate to four places,
// so the JSON holds 128.4 and not the 6-byte real's nearest binary value.
double Rounded(long double v, int decimals)
{
    return FormatRealFixed(v, 0, decimals).trimmed().toDouble();
}

// Prices that could not be read do not stop the command: the records keep
// the prices they had and the message goes to stderr.
void printWarning(const EstimateResult& result)
{
    if (!result)
        std::fprintf(stderr, "%s\n", result.message.toLocal8Bit().constData());
}

} // namespace

QString PrepareEstimateSettings()
{
    // The settings are read as the manager reads them, but never written
    // back: the tool leaves the data home as it found it.
    O_SetupData settings(datahome::root());
    QFile file(settings.fileName());
    if (file.open(QIODevice::ReadOnly) && file.size() == O_SetupData::FileSize) {
        try {
            settings.fromBytes(file.readAll());
        } catch (const StreamError&) {
            settings.SetDefaults();
        }
    }
    // A missing constants file leaves the built-in constants in force.
    LoadConstantsFile(ConstantsFilePath(settings.estimateCFGDir), EstimateConstants::current());
    return settings.estimateDBDir;
}

bool PriceEstimate(const OL_VEKFile& project, const QString& heading, O_EstimateData& doc, RtfBuilder* view,
                   QString* error)
{
    MemoryStream copy(project.EstimateStream().bytes());
    if (!doc.LoadFromStream(copy, error))
        return false;
    doc.ReportInfo.HandInProjectTitle(heading);
    EstimateDatabase db(doc.DbDirectory(), EstimateDatabase::Mode::ReadOnly);
    if (view) {
        printWarning(doc.PrepareReport(*view, db));
        doc.BuildReport();
    } else {
        doc.Sort();
        printWarning(doc.RefreshFromDatabase(db));
        doc.RecalculateAll();
    }
    return true;
}

void WriteEstimateJson(JsonWriter& j, const OL_VEKFile& project)
{
    j.beginObject();
    j.key("bytes").value(project.EstimateStream().size());
    O_EstimateData doc(PrepareEstimateSettings());
    QString error;
    MemoryStream copy(project.EstimateStream().bytes());
    if (!doc.LoadFromStream(copy, &error)) {
        j.key("damaged").value(error);
        j.endObject();
        return;
    }
    // The stored title: info hands in no heading.
    EstimateDatabase db(doc.DbDirectory(), EstimateDatabase::Mode::ReadOnly);
    printWarning(doc.RefreshFromDatabase(db));
    doc.RecalculateAll();
    j.key("title").value(doc.ReportInfo.Title);
    j.key("markup").value(Rounded(doc.MarkupPercent, 4));
    j.key("gst").value(Rounded(doc.GstPercent, 4));
    j.key("sales_tax").value(Rounded(doc.SalesTaxPercent, 4));
    j.key("records").beginArray();
    for (int i = 0; i < doc.Count(); ++i) {
        const O_EDataType& r = doc.Record(i);
        j.beginObject();
        j.key("code").value(int(r.CategoryCode));
        j.key("item").value(O_EstimateData::ItemText(r));
        j.key("current_total").value(Rounded(r.CurrentTotal, 2));
        j.key("computed_total").value(Rounded(r.ComputedTotal, 2));
        j.endObject();
    }
    j.endArray();
    j.key("cost_estimate").value(Rounded(doc.CostEstimate, 2));
    j.key("cost_user").value(Rounded(doc.CostUser, 2));
    j.key("grand_total").value(Rounded(doc.GrandTotal, 2));
    j.endObject();
}

} // namespace cli
