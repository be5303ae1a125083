#pragma once
// The paint engine behind the plan's DXF export: the painted figures become
// the drawing's entities in real-world units, y up. Ellipses and arcs keep
// their own form, connected segments of one object make one polyline,
// solid areas are hatches, text stays text, and images are written as PNG
// files that IMAGE entities refer to.

#include "drawing/model/PlanDxf.h"
#include "drawing/model/PlanPainter.h"

#include <QBrush>
#include <QHash>
#include <QPaintEngine>
#include <QPen>
#include <QPolygonF>
#include <QTransform>

#include <deque>
#include <string>
#include <vector>

class DL_Attributes;
class DL_Dxf;
class DL_WriterA;
struct DL_ImageData;

// A layer name without the characters the format reserves.
std::string DxfLayerName(const QString& name);
// Text for the file: ASCII, anything else as \U+XXXX.
std::string DxfText(const QString& text);
// The indexed colour nearest a true colour.
int DxfNearestIndex(const QColor& c);

class DxfEntities : public QPaintEngine, public NativeFigures {
public:
    struct Setup {
        double unitsPerPixel = 1;  // drawing units per plan pixel
        int planHeight = 0;        // y is flipped about the plan's bottom edge
        double mmPerPixel = 1;     // on paper, for lineweights
        bool images = true;        // else images are counted and left out
        QString imageBaseName;
    };
    DxfEntities(DL_Dxf& dxf, DL_WriterA& dw, Setup setup);
    ~DxfEntities() override;

    std::string layer = "0";

    // The object ends: a pending polyline is written.
    void EndObject() { flushChain(); }
    // The IMAGEDEF objects of the images written; in the OBJECTS section.
    void WriteImageDefinitions();
    std::vector<PlanDxfImage> TakeImages() { return std::move(images_); }
    int imagesLeftOut() const { return imagesLeftOut_; }
    // Why an image could not be written; empty when all were.
    const QString& failure() const { return failure_; }

    // NativeFigures
    bool Figure(const CanvasRecorder::Figure& figure) override;
    bool Bezier(const QPolygonF& controls, const QPen& pen) override;
    // The PNG files hold the plan's pixels one for one.
    bool ImagesAtPlanPixels() const override { return true; }

    // QPaintEngine
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override;
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override;
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawPath(const QPainterPath& path) override;
    void drawLines(const QLineF* lines, int count) override;
    void drawEllipse(const QRectF& r) override;
    void drawTextItem(const QPointF& p, const QTextItem& item) override;

private:
    double x(const QPointF& p) const { return p.x() * k_; }
    double y(const QPointF& p) const { return (height_ - p.y()) * k_; }
    DL_Attributes attributes(const QColor& c, int width) const;
    int indexOf(const QColor& c) const;
    int lineweight(const QPen& pen) const;
    bool axisAligned() const { return transform_.m12() == 0 && transform_.m21() == 0; }
    void polyline(QPolygonF p, bool closed);
    void writePolyline(const QPolygonF& p, bool closed, const DL_Attributes& a);
    void flushChain();
    // Joins p to either end of the chain; false when it meets neither.
    bool extendChain(const QPolygonF& p);
    void hatch(const QList<QPolygonF>& polys, const QColor& c);
    // A full ellipse or circle (device box), its outline with pen and its
    // area with a solid brush.
    void ellipse(const QRectF& box, const QPen& pen, const QBrush* fill);
    // An arc of the ellipse in box (device), Qt's angles in degrees.
    void arc(const QRectF& box, double startDeg, double spanDeg, const QPen& pen);

    DL_Dxf& dxf_;
    DL_WriterA& dw_;
    Setup setup_;
    double k_;
    int height_;
    QTransform transform_;
    QPen pen_;
    QBrush brush_;

    // The open polyline that connected segments extend at either end.
    std::deque<QPointF> chain_;
    std::string chainLayer_;
    QColor chainColour_;
    int chainWeight_ = 0;
    int chainBackward_ = 0;  // joins at the front less those at the back

    struct ImageDef;
    std::vector<ImageDef> defs_;
    std::vector<PlanDxfImage> images_;
    // A picture placed many times (a plant symbol) is written to one file.
    QHash<QByteArray, QString> fileOfPng_;
    int imagesLeftOut_ = 0;
    QString failure_;
    mutable QRgb lastRgb_ = 0xFFFFFFFF;
    mutable int lastIndex_ = 7;
};
