/*
 * Turns a plan into the bytes of a DXF file by painting its objects through an ordinary QPainter
 * whose device hands over an engine that writes DXF entities. The header, the tables with one
 * layer per group and the blocks are written first, then the entities as the objects paint
 * themselves, and last the image definitions. The dxflib writer takes these sections strictly in
 * that order. The finished file is read back from a temporary folder, and the result is saved
 * together with its images in a separate step.
 */
#include "drawing/model/PlanDxf.h"

#include "drawing/model/Combine.h"
#include "drawing/model/DrawItem.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/PlanDxfEntities.h"
#include "drawing/model/PlanPainter.h"
#include "drawing/model/PlanSheets.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"

#include <dl_codes.h>
#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <QFile>
#include <QFileInfo>
#include <QPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <climits>
#include <memory>
#include <vector>

namespace {

constexpr double MmPerInch = 25.4;

// A paint device without pixels of its own: it gives the painter the entity engine and answers
// size questions with the plan's width and height.
class DxfDevice : public QPaintDevice {
public:
    DxfDevice(DxfEntities& engine, int w, int h) : engine_(engine), w_(w), h_(h) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return w_;
        case PdmHeight: return h_;
        // At 72 dots an inch a point is one pixel, which the engine counts on when it takes a
        // font's point size as its height in plan pixels.
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 72;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    DxfEntities& engine_;
    int w_, h_;
};

// The two vectors run in parallel: hidden[i] belongs to layers[i], so they must have the same
// length.
void writeTables(DL_Dxf& dxf, DL_WriterA& dw, const std::vector<std::string>& layers,
                 const std::vector<bool>& hidden)
{
    dw.sectionTables();
    dxf.writeVPort(dw);
    dw.tableLinetypes(3);
    dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    dw.tableEnd();
    // One more than the groups, for layer "0", which also takes objects without a valid group.
    dw.tableLayers(int(layers.size()) + 1);
    dxf.writeLayer(dw, DL_LayerData("0", 0), DL_Attributes("", 7, 25, "CONTINUOUS", 1.0));
    // dxflib writes a layer turned off with its colour negated.
    for (size_t i = 0; i < layers.size(); ++i)
        dxf.writeLayer(dw, DL_LayerData(layers[i], 0, hidden[i]), DL_Attributes("", 7, 25, "CONTINUOUS", 1.0));
    dw.tableEnd();
    dw.tableStyle(1);
    dxf.writeStyle(dw, DL_StyleData("STANDARD", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
    dw.tableEnd();
    dxf.writeView(dw);
    dxf.writeUcs(dw);
    dw.tableAppid(1);
    dxf.writeAppid(dw, "ACAD");
    dw.tableEnd();
    dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
    dxf.writeBlockRecord(dw);
    dw.tableEnd();
    dw.sectionEnd();
}

} // namespace

PlanDxfResult WritePlanDxf(const PlanSource& plan, const O_Scale& scale, const PlanDxfOptions& options)
{
    PlanDxfResult result;
    if (!plan.objects || plan.width <= 0 || plan.height <= 0) {
        result.message = QStringLiteral("There is no drawing to export.");
        return result;
    }
    const bool imperial = scale.units() == 1;
    const auto [num, den] = scale.conversionRatio();
    const double mmPerPixel = sheets::MmPerPixel(scale);
    // Paper millimetres become real ones through the scale ratio, then metres or feet. With num 1,
    // den 100 and 0.25 mm per pixel, a pixel is 25 mm, so perPixel is 0.025 m or about 0.082 ft.
    const double realMm = mmPerPixel * double(den) / double(num);
    const double perPixel = imperial ? realMm / MmPerInch / 12.0 : realMm / 1000.0;

    // dxflib writes to a file name only: a private folder holds it.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        result.message = QStringLiteral("The DXF file could not be started.");
        return result;
    }
    const QString path = dir.filePath(QStringLiteral("plan.dxf"));
    DL_Dxf dxf;
    std::unique_ptr<DL_WriterA> dw(dxf.out(QFile::encodeName(path).constData(), DL_Codes::AC1015));
    if (!dw) {
        result.message = QStringLiteral("The DXF file could not be started.");
        return result;
    }
    OL_DrawItemList& list = *plan.objects;
    dxf.writeHeader(*dw);
    dw->dxfString(9, "$INSUNITS");
    // In DXF, $INSUNITS 2 means feet and 6 metres; this must agree with the unit chosen for
    // perPixel, or readers insert the drawing at the wrong size.
    dw->dxfInt(70, imperial ? 2 : 6);
    dw->dxfString(9, "$MEASUREMENT");
    dw->dxfInt(70, imperial ? 0 : 1);
    dw->sectionEnd();
    const auto& groups = list.Groups();
    std::vector<std::string> layers;
    std::vector<bool> hidden;
    // Hidden groups get a layer too, so that a layer's index stays the group's index; the painting
    // loop below looks layers up that way.
    for (const OL_Group& g : groups) {
        layers.push_back(DxfLayerName(g.Name));
        hidden.push_back(!g.Visible);
    }
    writeTables(dxf, *dw, layers, hidden);
    dw->sectionBlocks();
    dxf.writeBlock(*dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(*dw, "*Model_Space");
    dxf.writeBlock(*dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(*dw, "*Paper_Space");
    dw->sectionEnd();
    dw->sectionEntities();

    DxfEntities::Setup setup;
    setup.unitsPerPixel = perPixel;
    setup.planHeight = plan.height;
    setup.mmPerPixel = mmPerPixel;
    setup.images = !options.linesOnly;
    setup.imageBaseName = options.imageBaseName.isEmpty() ? QStringLiteral("plan") : options.imageBaseName;
    // Declared outside the painting block because the image definitions, the failure text and the
    // images are fetched from it after the painter has gone.
    DxfEntities engine(dxf, *dw, setup);
    DxfDevice device(engine, plan.width, plan.height);
    {
        // The inner block ends the painter before the entities section is closed, so nothing can
        // still be painted into a later section.
        QPainter painter(&device);
        Bitmap work(plan.width, plan.height, plan.formatCode);
        PlanPaint out(painter, work);
        out.setNative(&engine);
        for (int i = 0; i < list.Count(); ++i) {
            OL_DrawItem* top = list.Item(i);
            if (!top)
                continue;
            // Hidden groups' objects go to their layer, which is turned off.
            const int g = top->GroupNo - 1;
            // GroupNo counts from 1: group 1 is layers[0], while 0 or a number beyond the last
            // group falls back to layer "0".
            engine.layer = g >= 0 && size_t(g) < layers.size() ? layers[size_t(g)] : std::string("0");
            const bool groupHidden = g >= 0 && size_t(g) < groups.size() && !groups[size_t(g)].Visible;
            // An object switched off in a visible group is skipped. In a hidden group even such an
            // object is written, as are its switched-off components, and turning the layer on in a
            // reader shows them all.
            if (!top->Visible && !groupHidden)
                continue;
            for (OL_DrawItem* item : LeavesOf(*top)) {
                if (item->Visible || groupHidden)
                    item->Paint(out);
                // An object's connected segments make one polyline; the
                // next object's never join them.
                engine.EndObject();
            }
        }
    }
    dw->sectionEnd();
    dxf.writeObjects(*dw);
    // Each definition uses the handle its image got when it was painted, so this must follow the
    // painting and stay between writeObjects and writeObjectsEnd.
    engine.WriteImageDefinitions();
    dxf.writeObjectsEnd(*dw);
    dw->dxfEOF();
    dw->close();
    // The writer is closed and released before the file is opened again, so that readAll gets the
    // complete text.
    dw.reset();
    // A failed image fails the whole export: the result then has a message and neither bytes nor
    // images.
    if (!engine.failure().isEmpty()) {
        result.message = engine.failure();
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.message = QStringLiteral("The DXF file could not be finished.");
        return result;
    }
    result.bytes = file.readAll();
    result.images = engine.TakeImages();
    result.imagesLeftOut = engine.imagesLeftOut();
    return result;
}

// Dots inside the name are replaced as well: "House 1.v2.dxf" gives "House_1_v2". Only a name with
// nothing before its last dot, such as ".dxf", becomes "plan".
QString DxfImageBaseName(const QString& dxfPath)
{
    QString base = QFileInfo(dxfPath).completeBaseName();
    base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    return base.isEmpty() ? QStringLiteral("plan") : base;
}

SaveResult SavePlanDxf(const QString& path, const PlanDxfResult& dxf)
{
    std::vector<std::pair<QString, QByteArray>> files;
    const QString folder = QFileInfo(path).absolutePath();
    for (const PlanDxfImage& image : dxf.images)
        files.emplace_back(folder + QLatin1Char('/') + image.fileName, image.png);
    // The drawing last: a reader that finds it finds its images.
    files.emplace_back(path, dxf.bytes);
    return SaveFilesBytes(files);
}

QString DxfImagesLeftOutNote(int count)
{
    if (count <= 0)
        return {};
    return QStringLiteral("%1 pictures or objects that exist only as pixels were left out of the DXF file "
                          "(lines only).")
        .arg(count);
}
