#include "shell/SampleProject.h"

#include "clipart/StarterClipArt.h"
#include "drawing/items/Fill.h"
#include "drawing/items/FreeHand.h"
#include "drawing/items/Insert.h"
#include "drawing/items/Lines.h"
#include "drawing/items/ScaleBar.h"
#include "drawing/items/Shapes.h"
#include "drawing/items/Text.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DrawingData.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/RawPixels.h"
#include "drawing/model/Scale.h"
#include "estimate/EDataPlants.h"
#include "estimate/EDataSod.h"
#include "estimate/EDataStone.h"
#include "estimate/EstimateCategories.h"
#include "estimate/EstimateConstants.h"
#include "estimate/EstimateEditorState.h"
#include "estimate/EstimateMeasurements.h"
#include "estimate/EstimatePlan.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"
#include "project/VEKFile.h"
#include "settings/PlantPriceMap.h"
#include "trace/TraceState.h"
#include "trace/TraceTable.h"

#include <QFileInfo>

#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <vector>

namespace {

// The plan: 800 x 700 pixels at 1 : 100, metric, in the 16-bit colour format
// a new drawing has.
constexpr int kWidth = 800;
constexpr int kHeight = 700;
constexpr int kColourFormat = pixfmt::Bits16;

// Colours as stored: 0x00BBGGRR.
constexpr Colour kOutlineColour = 0x3C503C;
constexpr Colour kHouseColour = 0xB4BEC8;
constexpr Colour kPavingColour = 0xA0C3D7;
constexpr Colour kDrivewayColour = 0xAFAFAF;
constexpr Colour kLawnColour = 0x64C88C;
constexpr Colour kMulchColour = 0x6E96BE;
constexpr Colour kStreetColour = 0x787878;
constexpr Colour kTextColour = 0x282828;

// The drawing groups of the sample, after "Default Group" (group 1).
constexpr int kHardscapeGroup = 2;
constexpr int kPlantingGroup = 3;
constexpr int kNotesGroup = 4;

// The plant symbols of the sample: starter clip-art items, the name the
// designer gave them on the plan, and the sample price list's item each is
// priced as.
struct SamplePlant {
    const char* refName;
    const char* name;
    int category;
    const char* priceItem;
};
const SamplePlant kBoxwood{"ShrubSmall", "Boxwood", kShrubsCode, "Sample Boxwood (60 cm)"};
const SamplePlant kSpirea{"ShrubMedium", "Spirea", kShrubsCode, "Sample Spirea (2 gal)"};
const SamplePlant kServiceberry{"TreeDeciduousMedium", "Serviceberry", kTreesCode, "Sample Serviceberry (1.8 m)"};
const SamplePlant* const kPlants[] = {&kBoxwood, &kSpirea, &kServiceberry};

// The catalogue titles of the starter set, as the library gives them.
PlantSchedule::TitleLookup starterTitles()
{
    return [categories = StarterClipArtCategories()](const QString& setName, const QString& itemName) {
        if (setName != StarterSetName)
            return QString();
        for (const ClipArtSetCategory& category : categories)
            for (const ClipArtSetItem& item : category.items)
                if (item.refName == itemName)
                    return item.title;
        return QString();
    };
}

Pen penOf(Colour c, int width = 1)
{
    Pen p;
    p.colour = c;
    p.width = width;
    return p;
}

// The outline of a bed: a band between a straight edge and a gently waved
// one, as a closed list of points (the first point again at the end).
std::vector<QPoint> wavedBand(QRect box, bool vertical, double amplitude, double waves)
{
    std::vector<QPoint> points;
    const int steps = 24;
    if (!vertical) {
        points.push_back(box.topLeft());
        points.push_back(box.topRight());
        for (int i = 0; i <= steps; ++i) {
            const double t = double(i) / steps;
            const int x = box.right() - int(std::lround(t * box.width()));
            const int y = box.bottom() - int(std::lround(amplitude * (1 + std::sin(waves * 2 * std::numbers::pi * t))));
            points.emplace_back(x, y);
        }
    } else {
        for (int i = 0; i <= steps; ++i) {
            const double t = double(i) / steps;
            const int y = box.top() + int(std::lround(t * box.height()));
            const int x = box.left() + int(std::lround(amplitude * (1 + std::sin(waves * 2 * std::numbers::pi * t))));
            points.emplace_back(x, y);
        }
        for (int i = steps; i >= 0; --i) {
            const double t = double(i) / steps;
            const int y = box.top() + int(std::lround(t * box.height()));
            const int x = box.right() - int(std::lround(amplitude * (1 + std::cos(waves * 2 * std::numbers::pi * t))));
            points.emplace_back(x, y);
        }
    }
    points.push_back(points.front());
    return points;
}

std::vector<QPoint> rectangleOutline(QRect r)
{
    return {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft(), r.topLeft()};
}

// The plan with its objects, as the editor would have made them.
class PlanBuilder {
public:
    PlanBuilder(OL_DrawItemList& objects, O_ImageList& images, Bitmap& plan, const O_Scale& scale)
        : objects_(objects), images_(images), plan_(plan), scale_(scale)
    {
    }

    void rectangle(QRect r, Colour pen, Colour fill, int group, const QString& name)
    {
        Canvas& canvas = plan_.canvas();
        canvas.setPen(penOf(pen));
        canvas.setBrush(Brush{fill, uint8_t(BrushStyle::Solid)});
        auto item = std::make_unique<OL_Rectangle>();
        item->Filled = 1;
        item->StartAt(plan_, r.left(), r.top());
        item->DragTo(plan_, r.right(), r.bottom(), true);
        add(std::move(item), group, name);
    }

    // A closed outline in the pen colour, flood-filled inside at `seed`.
    void area(const std::vector<QPoint>& outline, QPoint seed, Colour pen, Colour fill, int group,
              const QString& name)
    {
        auto edge = std::make_unique<OL_ClosedFreeHand>();
        edge->StartAt(plan_, penOf(pen), outline.front().x(), outline.front().y());
        for (size_t i = 1; i + 1 < outline.size(); ++i)
            edge->AppendPoint(plan_, outline[i].x(), outline[i].y(), false, true);
        edge->AppendPoint(plan_, 0, 0, true, true);
        add(std::move(edge), group, name + QStringLiteral(" edge"));
        auto inside = std::make_unique<OL_Fill>();
        inside->PrepareFill(plan_, penOf(fill));
        inside->FillAt(plan_, seed.x(), seed.y());
        add(std::move(inside), group, name);
    }

    void line(QPoint from, QPoint to, Colour pen, int width, int group, const QString& name)
    {
        plan_.canvas().setPen(penOf(pen, width));
        auto item = std::make_unique<OL_Line>();
        item->StartAt(plan_, from.x(), from.y());
        item->DragTo(plan_, to.x(), to.y(), true);
        add(std::move(item), group, name);
    }

    void text(QPoint at, const QString& words, int points = 9, bool bold = false)
    {
        Font font;
        font.name = QStringLiteral("DejaVu Sans");
        font.setSize(points);
        font.colour = kTextColour;
        if (bold)
            font.style = FontBold;
        plan_.canvas().setFont(font);
        auto item = std::make_unique<OL_Alpha>();
        item->StartText(plan_, nullptr, at.x(), at.y(), 0, 0, words);
        item->UpdateText(plan_, at.x(), at.y(), 0, 0, true, words);
        add(std::move(item), kNotesGroup, words);
    }

    // A plan symbol of the starter clip-art, centred on `centre`, placed as
    // the clip-art browser hands it to the insert tool: the catalogue's
    // picture becomes the work image under its set and item, so the drawing
    // keeps a reference to the catalogue (which the plant schedule counts)
    // instead of a copy of the picture.
    void symbol(const SamplePlant& plant, QPoint centre)
    {
        const QString refName = QString::fromLatin1(plant.refName);
        Bitmap picture;
        if (!starterPicture(refName, picture))
            return;
        images_.SetWorkImageFromClipArt(picture, StarterSetName, images_.BytesCode, refName);
        const int index = images_.CommitWorkImage();
        const Bitmap* image = images_.ImageByIndex(index);
        if (index < 0 || !image)
            return;
        auto insert = std::make_unique<OL_Insert>();
        insert->ImageIndex = index;
        insert->SetImageList(&images_);
        insert->SetImage(image);
        insert->OwnSize = 1;
        const int left = centre.x() - image->width() / 2;
        const int top = centre.y() - image->height() / 2;
        insert->PlaceAt(plan_, {left, top, left + image->width(), top + image->height()});
        add(std::move(insert), kPlantingGroup, QString::fromLatin1(plant.name));
    }

    void scaleBar(QPoint at, int metres)
    {
        plan_.canvas().setPen(penOf(kTextColour));
        auto bar = std::make_unique<OL_ScaleBar>();
        if (bar->MakeScaleBar(plan_, scale_, [metres](const ScaleBarQuestion&) { return std::optional<int>(metres); },
                              at.x(), at.y()))
            add(std::move(bar), kNotesGroup, QStringLiteral("Scale bar"));
    }

private:
    bool starterPicture(const QString& refName, Bitmap& picture) const
    {
        for (const ClipArtSetCategory& category : starter_)
            for (const ClipArtSetItem& item : category.items)
                if (item.refName == refName)
                    return picture.loadBmp(item.picture);
        return false;
    }

    void add(std::unique_ptr<OL_DrawItem> item, int group, const QString& name)
    {
        item->GroupNo = group;
        item->ItemName = name.left(OL_Alpha::NameChars);
        objects_.Add(std::move(item), false);
    }

    OL_DrawItemList& objects_;
    O_ImageList& images_;
    Bitmap& plan_;
    const O_Scale& scale_;
    std::vector<ClipArtSetCategory> starter_ = StarterClipArtCategories();
};

// The garden's parts on the plan.
const QRect kHouse(80, 30, 641, 100);
const QRect kPath(370, 130, 61, 440);
const QRect kDriveway(580, 130, 141, 440);
const QRect kHouseBed(60, 150, 291, 55);
const QRect kLawn(60, 225, 291, 345);
const QRect kSideBed(450, 150, 111, 420);

// The plan drawn, as its drawing stream; *rendered receives the plan bitmap
// and *counted what the estimate takes from the plan, its plant symbols
// priced by `prices`.
std::unique_ptr<MemoryStream> drawPlan(const O_Scale& scale, const O_PlantPriceMap& prices, Bitmap* rendered,
                                       EstimatePlan* counted)
{
    OL_DrawItemList objects;
    O_ImageList images;
    Bitmap plan;
    O_Scale drawingScale = scale;
    OL_DrawingData data;
    data.SetParts(&objects, &images, &plan, &drawingScale);
    // The sample's own colour format, whatever the draw setup says.
    data.Prepare(QString(), false, [] { return true; });
    CurrentDrawing::instance().setColourFormat(kColourFormat);
    images.BytesCode = pixfmt::bytesForCode(kColourFormat);
    SetScratchFormat(images.BytesCode);
    plan.setPixelFormat(kColourFormat);
    plan.setSize(kWidth, kHeight);
    objects.Attach(nullptr, nullptr, nullptr, &drawingScale);
    objects.AddGroupNames({QStringLiteral("Hardscape"), QStringLiteral("Planting"), QStringLiteral("Notes")});

    PlanBuilder b(objects, images, plan, drawingScale);
    b.rectangle(kHouse, kOutlineColour, kHouseColour, kHardscapeGroup, QStringLiteral("House"));
    b.rectangle(kPath, kOutlineColour, kPavingColour, kHardscapeGroup, QStringLiteral("Front path"));
    b.rectangle(kDriveway, kOutlineColour, kDrivewayColour, kHardscapeGroup, QStringLiteral("Driveway"));
    b.rectangle(kLawn, kOutlineColour, kLawnColour, kPlantingGroup, QStringLiteral("Lawn"));
    b.area(wavedBand(kHouseBed, false, 8, 2), kHouseBed.topLeft() + QPoint(20, 15), kOutlineColour, kMulchColour,
           kPlantingGroup, QStringLiteral("House bed"));
    b.area(wavedBand(kSideBed, true, 10, 1.5), kSideBed.center(), kOutlineColour, kMulchColour, kPlantingGroup,
           QStringLiteral("Side bed"));
    b.line(QPoint(0, 585), QPoint(kWidth - 1, 585), kStreetColour, 3, kHardscapeGroup, QStringLiteral("Kerb"));

    for (int i = 0; i < 6; ++i)
        b.symbol(kBoxwood, QPoint(88 + i * 47, 172));
    for (int i = 0; i < 4; ++i)
        b.symbol(kSpirea, QPoint(505, 205 + i * 100));
    b.symbol(kServiceberry, QPoint(205, 420));

    b.text(QPoint(360, 70), QStringLiteral("House"), 12, true);
    b.text(QPoint(110, 300), QStringLiteral("Lawn (sod)"));
    b.text(QPoint(376, 300), QStringLiteral("Path"));
    b.text(QPoint(615, 340), QStringLiteral("Driveway"));
    b.text(QPoint(372, 600), QStringLiteral("Street"));
    b.text(QPoint(60, 620), QStringLiteral("Sample Garden - Front Garden"), 11, true);
    b.text(QPoint(60, 645), QStringLiteral("Scale 1 : 100"));
    b.scaleBar(QPoint(560, 620), 5);

    objects.RenderAll(plan);
    *counted = EstimatePlanOf(objects, images, drawingScale, prices, starterTitles());
    objects.Attach(nullptr, nullptr, nullptr, nullptr);
    *rendered = plan;
    return data.WriteStream(false);
}

// The areas measured as the designer measures them in the trace component:
// a click at each corner of the outline, a right click to close it, a click
// inside it; then a description typed beside the new row.
TraceBlock measureAreas(const Bitmap& plan, const O_Scale& scale, QString* error)
{
    struct Area {
        std::vector<QPoint> outline;  // closed: the first point again at the end
        QPoint inside;
        const char* description;
    };
    const Area areas[] = {
        {rectangleOutline(kLawn), kLawn.center(), "Lawn"},
        {wavedBand(kHouseBed, false, 8, 2), kHouseBed.topLeft() + QPoint(20, 15), "House bed"},
        {wavedBand(kSideBed, true, 10, 1.5), kSideBed.center(), "Side bed"},
        {rectangleOutline(kPath), kPath.center(), "Front path"},
    };
    TraceState trace;
    trace.Scale().setRatio(scale.numerator(), scale.denominator());
    trace.Scale().setUnits(scale.units());
    trace.Open(plan, TraceBlock());
    const auto click = [&](TraceButton button, QPoint at) {
        TraceStep step = trace.MousePress(button, at);
        trace.MouseRelease(button, at);
        return step;
    };
    for (const Area& a : areas) {
        click(TraceButton::Left, a.outline.front());
        for (size_t i = 1; i + 1 < a.outline.size(); ++i) {
            trace.MouseMove(a.outline[i]);
            click(TraceButton::Left, a.outline[i]);
        }
        click(TraceButton::Right, a.outline[a.outline.size() - 2]);
        const TraceStep measured = click(TraceButton::Left, a.inside);
        if (!measured.Measured) {
            *error = measured.Message.isEmpty() ? QStringLiteral("the area \"%1\" could not be measured")
                                                      .arg(QString::fromLatin1(a.description))
                                                : measured.Message;
            return {};
        }
        trace.Table().SetCell(trace.Table().CalcCount(), TraceTable::ColDescription,
                              QString::fromLatin1(a.description));
    }
    TraceBlock block;
    trace.Table().Store(block);
    return block;
}

LabelList legend()
{
    const std::pair<const char*, const char*> rows[] = {
        {"L1", "Lawn, nursery sod"},
        {"S1", "Boxwood (60 cm)"},
        {"S2", "Spirea (2 gal)"},
        {"T1", "Serviceberry (1.8 m)"},
        {"P1", "Flagstone path"},
    };
    LabelList labels;
    for (const auto& [code, description] : rows) {
        labels.entries[size_t(labels.count)].code = QString::fromLatin1(code);
        labels.entries[size_t(labels.count)].description = QString::fromLatin1(description);
        ++labels.count;
    }
    return labels;
}

// The estimate as a designer prices it in the estimate editor: a record per
// item, its quantity typed or taken from the measured areas, the plants
// counted from the plan by "From Plan", the price row read from the
// database, and the whole estimate calculated.
bool priceEstimate(const QString& dbDir, const LabelList& labels, const TraceBlock& trace, EstimatePlan plan,
                   const QString& heading, MemoryStream& out, QString* error)
{
    EstimateEditorState editor(dbDir);
    editor.SetPlan(std::move(plan));
    if (const EstimateCommandResult opened = editor.Open(labels, QByteArray(), trace, heading); !opened.ok) {
        *error = opened.message;
        return false;
    }
    const auto readRow = [&](const QString& item) {
        const EstimateCommandResult r = editor.RefreshRowIfChanged(item, QString());
        if (!r.ok && error->isEmpty())
            *error = r.message.isEmpty() ? QStringLiteral("The price list could not be read.") : r.message;
        editor.Current()->FollowComputed = true;
    };

    editor.NewRecord(kSodCode);
    auto& sod = static_cast<O_EDataType9&>(*editor.Current());
    sod.Item = QStringLiteral("Sample Nursery Sod");
    sod.Area = DroppedMeasure(trace, {0}, false);
    sod.Rolls = O_EDataType9::ProposedRolls(sod.Area);
    readRow(sod.Item);

    // The plants as the plan counts them, so that the estimate opens in step
    // with the plan. A plan without priced symbols (a price list without the
    // sample's plants) simply gives no plant records.
    if (const EstimateEditorState::FromPlanResult counted = editor.FromPlan();
        counted.counted && !counted.message.isEmpty() && error->isEmpty())
        *error = counted.message;

    editor.NewRecord(kFlagstonesCode);
    auto& path = static_cast<O_EDataType4&>(*editor.Current());
    path.Item = QStringLiteral("Sample Flagstone, Dimensional 2 in");
    path.TraceArea = DroppedMeasure(trace, {3}, false);
    path.Area = path.TraceArea;
    readRow(path.Item);

    if (!error->isEmpty())
        return false;
    O_EstimateData& doc = editor.Document();
    doc.ReportInfo.TakeReportInfo({doc.ReportInfo.DefaultTitle(), QStringLiteral("SG-1"),
                                   QStringLiteral("Sample Client"), QStringLiteral("12 Garden Row"), QString(),
                                   {QStringLiteral("A sample estimate: prices from the sample price list."),
                                    QStringLiteral("Valid for 30 days.")}});
    editor.RecalculateAll();
    editor.Save(out);
    return true;
}

} // namespace

QString SampleProjectPath(const QString& drawingsDir) { return drawingsDir + SampleProjectName + QStringLiteral(".vek"); }

O_PlantPriceMap SamplePlantPrices(const QString& dbDir)
{
    O_PlantPriceMap prices;
    EstimateEditorState editor(dbDir);
    std::map<int, QStringList> items;
    for (const SamplePlant* plant : kPlants) {
        auto [known, fresh] = items.try_emplace(plant->category);
        // A table that cannot be read lists nothing, so prices nothing.
        if (fresh)
            editor.LookupList(plant->category, false, QString(), &known->second);
        const QString item = QString::fromLatin1(plant->priceItem);
        if (known->second.contains(item))
            prices.Set(StarterSetName, QString::fromLatin1(plant->refName), {plant->category, item});
    }
    return prices;
}

SettingsResult EnsureSamplePlantPrices(const QString& plantPricesFile, const QString& dbDir)
{
    if (QFileInfo::exists(plantPricesFile))
        return {};
    const O_PlantPriceMap prices = SamplePlantPrices(dbDir);
    if (prices.Count() == 0)
        return {};
    if (const SaveResult saved = prices.Save(plantPricesFile); !saved)
        return SettingsResult::failure(saved.message);
    return {};
}

std::unique_ptr<OL_VEKFile> BuildSampleProject(const QString& dbDir, const O_PlantPriceMap& prices, QString* error)
{
    QString ignored;
    QString& message = error ? *error : ignored;
    message.clear();

    CurrentDrawingScope scope{kColourFormat};
    DrawingInfo& info = scope.drawing().info;
    info.title = QStringLiteral("Front Garden");
    info.project = SampleProjectName;
    info.drawnBy = QStringLiteral("Hortiplan");
    info.date = QStringLiteral("05/04/2026");
    info.drawingNumber = QStringLiteral("SG-1");
    info.sheetNumber = QStringLiteral("1");
    info.sheetCount = QStringLiteral("1");
    scope.drawing().labels = legend();

    const O_Scale scale;
    auto project = std::make_unique<OL_VEKFile>();
    Bitmap plan;
    EstimatePlan counted;
    project->SetDrawingStream(drawPlan(scale, prices, &plan, &counted));
    project->Trace() = measureAreas(plan, scale, &message);
    if (!message.isEmpty())
        return nullptr;

    auto estimate = std::make_unique<MemoryStream>();
    if (!priceEstimate(dbDir, scope.drawing().labels, project->Trace(), std::move(counted),
                       info.project + QStringLiteral(" / ") + info.title, *estimate, &message))
        return nullptr;
    project->SetEstimateStream(std::move(estimate));
    return project;
}

SettingsResult EnsureSampleProject(const QString& drawingsDir, const QString& dbDir, const QString& constantsFile,
                                   const QString& plantPricesFile)
{
    const QString path = SampleProjectPath(drawingsDir);
    if (QFileInfo::exists(path))
        return {};
    // The estimate counts the plants by the price map every project uses,
    // so that opening it finds the plan and the estimate agreeing. A damaged
    // map is told and prices no plant.
    O_PlantPriceMap prices;
    SettingsResult result = prices.Load(plantPricesFile);
    EstimateConstants constants;
    if (!LoadConstantsFile(constantsFile, constants))
        constants = EstimateConstants();
    const ScopedEstimateConstants inForce(constants);

    QString reason;
    std::unique_ptr<OL_VEKFile> project = BuildSampleProject(dbDir, prices, &reason);
    if (project && project->SaveAs(path, &reason))
        return result;
    result += SettingsResult::failure(
        QStringLiteral("The sample project \"%1\" could not be written: %2").arg(path, reason));
    return result;
}
