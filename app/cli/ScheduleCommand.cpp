/*
 * Prints a drawing's plant schedule and measured areas as one JSON object. runSchedule gets a
 * stream from either a draw file or a project, reads the lists and the scale from it, and hands
 * both to writeSchedule. That one takes titles from the clip-art library and price links from the
 * plant price map, then measures the areas by the scale. The text is built whole in a JsonWriter
 * and printed last, so a file that can't be read leaves no partial JSON behind.
 */
#include "CliSupport.h"
#include "Commands.h"
#include "DrawingCommands.h"

#include "clipart/ClipArtFile.h"
#include "clipart/ClipArtTitles.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DrawingData.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/PlantSchedule.h"
#include "drawing/model/Scale.h"
#include "drawing/model/TakeOff.h"
#include "platform/DataHome.h"
#include "platform/Stream.h"
#include "project/VEKFile.h"
#include "settings/DrawSetup.h"
#include "settings/PlantPriceMap.h"

#include <cmath>

namespace cli {

namespace {

// Hundredths, as the information box shows them.
double hundredths(long double v) { return double(std::round(v * 100) / 100); }

void writeSchedule(JsonWriter& j, const DrawingLists& lists, const O_Scale& scale)
{
    const DrawSetup setup = LoadDrawSetupOrDefaults(datahome::root());
    O_ClipArtFile library;
    library.SetDirectories(setup.clipArtPrimary, setup.clipArtSecondary, setup.personalClipArt);
    ClipArtTitles titles(library);
    const PlantSchedule schedule = PlantSchedule::FromPlan(*lists.objects, *lists.images, titles.Lookup());

    // A damaged price list is told and prices nothing; the schedule stands.
    O_PlantPriceMap prices;
    warn(prices.Load(O_PlantPriceMap::DefaultPath()).messages);

    j.beginObject();
    j.key("items").beginArray();
    for (const PlantScheduleItem& item : schedule.Items()) {
        j.beginObject();
        j.key("set").value(item.setName);
        j.key("item").value(item.itemName);
        j.key("title").value(item.title);
        j.key("count").value(item.count);
        j.key("groups").beginArray();
        for (const QString& g : item.groups)
            j.value(g);
        j.endArray();
        j.key("priced_as");
        // Without a match the key is still written, as null, so the items all have the same keys.
        if (const auto price = prices.Find(item.setName, item.itemName))
            j.beginObject().key("category").value(price->category).key("item").value(price->item).endObject();
        else
            j.null();
        j.endObject();
    }
    j.endArray();

    // The metric figures are written for each row whatever the units; an imperial plan gets the
    // two feet keys besides.
    const bool imperial = scale.units() == O_Scale::Imperial;
    j.key("areas").beginArray();
    for (const TakeOffRow& row : TakeOff::FromPlan(*lists.objects, scale)) {
        j.beginObject();
        j.key("index").value(row.index);
        j.key("class").value(row.className);
        j.key("name").value(row.name);
        // Rounded to two decimals: 12.3456 becomes 1234.56, then 1235, then 12.35.
        j.key("area_m2").value(hundredths(row.measure.areaM2));
        j.key("perimeter_m").value(hundredths(row.measure.perimeterM));
        if (imperial) {
            j.key("area_ft2").value(hundredths(row.measure.areaFt2()));
            j.key("perimeter_ft").value(hundredths(row.measure.perimeterFt()));
        }
        j.endObject();
    }
    j.endArray();
    j.endObject();
}

} // namespace

int runSchedule(const QStringList& args)
{
    if (args.size() != 1)
        return usageError(QStringLiteral("schedule needs one file"));
    const QString& file = args[0];

    // The bytes are declared ahead of the stream made from them, so they are destroyed after it.
    QByteArray drawFile;
    std::unique_ptr<MemoryStream> drawing;
    OL_VEKFile project;
    QString reason;
    if (IsDrawFile(file)) {
        if (!ReadDrawFileBytes(file, drawFile, reason))
            return fail(file, reason);
        drawing = std::make_unique<MemoryStream>(drawFile);
    } else {
        project.SetFileName(file);
        VekLoadError error = VekLoadError::None;
        if (!project.Load(&error))
            return fail(file, VekLoadErrorText(error));
        // A clone gives this branch a stream of its own, so the reading below is the same for both
        // kinds of file.
        drawing = project.DrawingStream().clone();
    }

    DrawingLists lists;
    O_Scale scale;
    if (!ReadDrawingLists(*drawing, lists, &reason, &scale))
        return fail(file, reason);
    JsonWriter j;
    writeSchedule(j, lists, scale);
    printLine(j.text());
    return Ok;
}

} // namespace cli
