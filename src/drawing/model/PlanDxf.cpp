#include "drawing/model/PlanDxf.h"

#include "drawing/model/Combine.h"
#include "drawing/model/DrawItem.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/PlanPainter.h"
#include "drawing/model/PlanSheets.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"

#include <dl_codes.h>
#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <QFile>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double MmPerInch = 25.4;

// Layer names may not hold the characters DXF reserves.
std::string LayerName(const QString& name)
{
    QString out;
    for (const QChar ch : name)
        out += QStringLiteral("<>/\\\":;?*|=`,").contains(ch) || ch < QChar(32) ? QChar('_') : ch;
    if (out.trimmed().isEmpty())
        out = QStringLiteral("Group");
    return out.toStdString();
}

// The indexed colour nearest a true colour.
int NearestIndex(const QColor& c)
{
    int best = 7;
    double bestDistance = 1e9;
    for (int i = 1; i < 256; ++i) {
        const double dr = dxfColors[i][0] * 255 - c.red();
        const double dg = dxfColors[i][1] * 255 - c.green();
        const double db = dxfColors[i][2] * 255 - c.blue();
        const double d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Takes down the painted figures as DXF entities.
class DxfEngine : public QPaintEngine {
public:
    DxfEngine(DL_Dxf& dxf, DL_WriterA& dw, double metresPerPixel, int planHeight, double mmPerPixel)
        : QPaintEngine(AllFeatures), dxf_(dxf), dw_(dw), k_(metresPerPixel), height_(planHeight),
          mmPerPixel_(mmPerPixel)
    {
    }
    std::string layer = "0";
    int skipped = 0;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyTransform)
            transform_ = state.transform();
        if (state.state() & DirtyPen)
            pen_ = state.pen();
        if (state.state() & DirtyBrush)
            brush_ = state.brush();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++skipped; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { ++skipped; }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPolygonF poly;
        for (int i = 0; i < count; ++i)
            poly << transform_.map(points[i]);
        if (mode != PolylineMode && brush_.style() == Qt::SolidPattern)
            hatch({poly}, brush_.color());
        if (pen_.style() != Qt::NoPen)
            polyline(poly, mode != PolylineMode);
    }
    void drawPath(const QPainterPath& path) override
    {
        const QList<QPolygonF> polys = path.toSubpathPolygons(transform_);
        if (brush_.style() == Qt::SolidPattern)
            hatch(polys, brush_.color());
        if (pen_.style() != Qt::NoPen)
            for (const QPolygonF& p : polys)
                polyline(p, p.size() > 2 && p.isClosed());
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QPointF at = transform_.map(p);
        const QFont f = item.font();
        // The font's size in plan pixels (the device's 72 dots an inch make a point a pixel).
        double px = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF();
        px *= std::sqrt(std::abs(transform_.determinant()));
        const double height = px * 0.7 * k_;  // cap height
        const double angle = std::atan2(transform_.m12(), transform_.m11()) * -180.0 / M_PI;
        const DL_TextData data(x(at), y(at), 0, x(at), y(at), 0, height, 1.0, 0, 0, 0,
                               item.text().toStdString(), "STANDARD", angle);
        dxf_.writeText(dw_, data, attributes(pen_.color(), 0));
    }

private:
    double x(const QPointF& p) const { return p.x() * k_; }
    double y(const QPointF& p) const { return (height_ - p.y()) * k_; }
    DL_Attributes attributes(const QColor& c, int width) const
    {
        DL_Attributes a(layer, NearestIndex(c), int(c.rgb() & 0xffffff), width, "BYLAYER");
        return a;
    }
    int lineweight() const
    {
        const double paperMm = std::max(pen_.widthF(), 1.0) * mmPerPixel_ * std::sqrt(std::abs(transform_.determinant()));
        // Readers take only DXF's standard weights, in hundredths of a millimetre.
        static constexpr int Weights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                          53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
        const double wanted = paperMm * 100;
        int best = 0;
        for (const int w : Weights)
            if (std::abs(w - wanted) < std::abs(best - wanted))
                best = w;
        return best;
    }
    void polyline(QPolygonF p, bool closed)
    {
        if (closed && p.size() > 1 && p.front() == p.back())
            p.removeLast();
        if (p.size() < 2)
            return;
        const DL_Attributes a = attributes(pen_.color(), lineweight());
        if (p.size() == 2 && !closed) {
            dxf_.writeLine(dw_, DL_LineData(x(p[0]), y(p[0]), 0, x(p[1]), y(p[1]), 0), a);
            return;
        }
        dxf_.writePolyline(dw_, DL_PolylineData(int(p.size()), 0, 0, closed ? 1 : 0), a);
        for (const QPointF& v : p)
            dxf_.writeVertex(dw_, DL_VertexData(x(v), y(v), 0, 0));
        dxf_.writePolylineEnd(dw_);
    }
    void hatch(const QList<QPolygonF>& polys, const QColor& c)
    {
        std::vector<QPolygonF> loops;
        for (QPolygonF p : polys) {
            if (p.size() > 1 && p.front() == p.back())
                p.removeLast();
            if (p.size() >= 3)
                loops.push_back(p);
        }
        if (loops.empty())
            return;
        const DL_HatchData data(int(loops.size()), true, 1.0, 0.0, "SOLID");
        const DL_Attributes a = attributes(c, 0);
        dxf_.writeHatch1(dw_, data, a);
        for (const QPolygonF& p : loops) {
            const DL_HatchLoopData loop(int(p.size()));
            dxf_.writeHatchLoop1(dw_, loop);
            for (int i = 0; i < p.size(); ++i) {
                const QPointF& a1 = p[i];
                const QPointF& a2 = p[(i + 1) % p.size()];
                dxf_.writeHatchEdge(dw_, DL_HatchEdgeData(x(a1), y(a1), x(a2), y(a2)));
            }
            dxf_.writeHatchLoop2(dw_, loop);
        }
        dxf_.writeHatch2(dw_, data, a);
    }

    DL_Dxf& dxf_;
    DL_WriterA& dw_;
    double k_;
    int height_;
    double mmPerPixel_;
    QTransform transform_;
    QPen pen_;
    QBrush brush_;
};

class DxfDevice : public QPaintDevice {
public:
    DxfDevice(DxfEngine& engine, int w, int h) : engine_(engine), w_(w), h_(h) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return w_;
        case PdmHeight: return h_;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 72;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    DxfEngine& engine_;
    int w_, h_;
};

} // namespace

PlanDxfResult WritePlanDxf(const PlanSource& plan, const O_Scale& scale)
{
    PlanDxfResult result;
    if (!plan.objects || plan.width <= 0 || plan.height <= 0) {
        result.message = QStringLiteral("There is no drawing to export.");
        return result;
    }
    const bool imperial = scale.units() == 1;
    const auto [num, den] = scale.conversionRatio();
    const double mmPerPixel = sheets::MmPerPixel(scale);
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
    dw->dxfInt(70, imperial ? 2 : 6);
    dw->dxfString(9, "$MEASUREMENT");
    dw->dxfInt(70, imperial ? 0 : 1);
    dw->sectionEnd();
    dw->sectionTables();
    dxf.writeVPort(*dw);
    dw->tableLinetypes(3);
    dxf.writeLinetype(*dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(*dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    dw->tableEnd();
    const auto& groups = list.Groups();
    dw->tableLayers(int(groups.size()) + 1);
    dxf.writeLayer(*dw, DL_LayerData("0", 0), DL_Attributes("", 7, 25, "CONTINUOUS", 1.0));
    std::vector<std::string> layers;
    for (const OL_Group& g : groups) {
        layers.push_back(LayerName(g.Name));
        // dxflib writes a layer turned off with its colour negated.
        dxf.writeLayer(*dw, DL_LayerData(layers.back(), 0, !g.Visible), DL_Attributes("", 7, 25, "CONTINUOUS", 1.0));
    }
    dw->tableEnd();
    dw->tableStyle(1);
    dxf.writeStyle(*dw, DL_StyleData("STANDARD", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
    dw->tableEnd();
    dxf.writeView(*dw);
    dxf.writeUcs(*dw);
    dw->tableAppid(1);
    dxf.writeAppid(*dw, "ACAD");
    dw->tableEnd();
    dxf.writeDimStyle(*dw, 1, 1, 1, 1, 1);
    dxf.writeBlockRecord(*dw);
    dw->tableEnd();
    dw->sectionEnd();
    dw->sectionBlocks();
    dxf.writeBlock(*dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(*dw, "*Model_Space");
    dxf.writeBlock(*dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(*dw, "*Paper_Space");
    dw->sectionEnd();
    dw->sectionEntities();

    DxfEngine engine(dxf, *dw, perPixel, plan.height, mmPerPixel);
    DxfDevice device(engine, plan.width, plan.height);
    {
        QPainter painter(&device);
        Bitmap work(plan.width, plan.height, plan.formatCode);
        PlanPaint out(painter, work);
        for (int i = 0; i < list.Count(); ++i) {
            OL_DrawItem* top = list.Item(i);
            if (!top)
                continue;
            // Hidden groups' objects go to their layer, which is turned off.
            const int g = top->GroupNo - 1;
            engine.layer = g >= 0 && size_t(g) < layers.size() ? layers[size_t(g)] : std::string("0");
            const bool groupHidden = g >= 0 && size_t(g) < groups.size() && !groups[size_t(g)].Visible;
            if (!top->Visible && !groupHidden)
                continue;
            for (OL_DrawItem* item : LeavesOf(*top))
                if (item->Visible || groupHidden)
                    item->Paint(out);
        }
        result.pixelObjectsLeftOut = out.PixelObjects();
    }
    dw->sectionEnd();
    dxf.writeObjects(*dw);
    dxf.writeObjectsEnd(*dw);
    dw->dxfEOF();
    dw->close();
    dw.reset();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.message = QStringLiteral("The DXF file could not be finished.");
        return result;
    }
    result.bytes = file.readAll();
    return result;
}
