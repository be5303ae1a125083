#include "drawing/model/PlanDxfEntities.h"

#include <dl_codes.h>
#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QImageWriter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;

bool samePoint(const QPointF& a, const QPointF& b) { return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9; }

// A single-line text reads "%%" as the start of a special character
// ("%%d" a degree sign): a run of percent signs goes out as "%%%" each.
QString percentsKept(const QString& text)
{
    if (!text.contains(QLatin1String("%%")))
        return text;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool inRun = text[i] == QLatin1Char('%') &&
                           ((i + 1 < text.size() && text[i + 1] == QLatin1Char('%')) || (i > 0 && text[i - 1] == QLatin1Char('%')));
        out += inRun ? QStringLiteral("%%%") : QString(text[i]);
    }
    return out;
}

} // namespace

std::string DxfLayerName(const QString& name)
{
    QString out;
    for (const QChar ch : name)
        out += QStringLiteral("<>/\\\":;?*|=`,").contains(ch) || ch < QChar(32) ? QChar('_') : ch;
    if (out.trimmed().isEmpty())
        out = QStringLiteral("Group");
    return DxfText(out);
}

std::string DxfText(const QString& text)
{
    // Readers of every version take \U+XXXX, whatever their code page.
    std::string out;
    out.reserve(size_t(text.size()));
    for (const char32_t c : text.toUcs4()) {
        if (c >= 32 && c < 127) {
            out += char(c);
        } else if (c < 32) {
            out += ' ';
        } else if (c <= 0xFFFF) {
            char buffer[10];
            std::snprintf(buffer, sizeof buffer, "\\U+%04X", unsigned(c));
            out += buffer;
        } else {
            out += '?';
        }
    }
    return out;
}

int DxfNearestIndex(const QColor& c)
{
    // The indexed colours have no black: 7 is the one readers show black on
    // white paper.
    if (c.red() < 16 && c.green() < 16 && c.blue() < 16)
        return 7;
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

struct DxfEntities::ImageDef {
    unsigned long handle;
    std::string file;
    int width, height;
};

DxfEntities::DxfEntities(DL_Dxf& dxf, DL_WriterA& dw, Setup setup)
    : QPaintEngine(AllFeatures), dxf_(dxf), dw_(dw), setup_(std::move(setup)), k_(setup_.unitsPerPixel),
      height_(setup_.planHeight)
{
}

DxfEntities::~DxfEntities() = default;

void DxfEntities::updateState(const QPaintEngineState& state)
{
    if (state.state() & DirtyTransform)
        transform_ = state.transform();
    if (state.state() & DirtyPen)
        pen_ = state.pen();
    if (state.state() & DirtyBrush)
        brush_ = state.brush();
}

DL_Attributes DxfEntities::attributes(const QColor& c, int width) const
{
    return DL_Attributes(layer, indexOf(c), int(c.rgb() & 0xffffff), width, "BYLAYER");
}

int DxfEntities::indexOf(const QColor& c) const
{
    // A plan has few colours: each is looked up once.
    const QRgb rgb = c.rgb() & 0xffffff;
    if (rgb != lastRgb_) {
        lastRgb_ = rgb;
        lastIndex_ = DxfNearestIndex(c);
    }
    return lastIndex_;
}

int DxfEntities::lineweight(const QPen& pen) const
{
    const double paperMm = std::max(pen.widthF(), 1.0) * setup_.mmPerPixel * std::sqrt(std::abs(transform_.determinant()));
    // Readers take only the format's standard weights, in hundredths of a
    // millimetre.
    static constexpr int Weights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                      53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    const double wanted = paperMm * 100;
    int best = 0;
    for (const int w : Weights)
        if (std::abs(w - wanted) < std::abs(best - wanted))
            best = w;
    return best;
}

void DxfEntities::writePolyline(const QPolygonF& p, bool closed, const DL_Attributes& a)
{
    if (p.size() == 2 && !closed) {
        dxf_.writeLine(dw_, DL_LineData(x(p[0]), y(p[0]), 0, x(p[1]), y(p[1]), 0), a);
        return;
    }
    dxf_.writePolyline(dw_, DL_PolylineData(int(p.size()), 0, 0, closed ? 1 : 0), a);
    for (const QPointF& v : p)
        dxf_.writeVertex(dw_, DL_VertexData(x(v), y(v), 0, 0));
    dxf_.writePolylineEnd(dw_);
}

void DxfEntities::flushChain()
{
    if (chain_.size() < 2) {
        chain_.clear();
        return;
    }
    // Segments drawn each from its new end back to the last one ran the
    // chain backwards: it goes out in the order it was drawn.
    QPolygonF p = chainBackward_ > 0 ? QPolygonF(chain_.rbegin(), chain_.rend()) : QPolygonF(chain_.begin(), chain_.end());
    chain_.clear();
    chainBackward_ = 0;
    // Segments that come back to their start close the outline.
    const bool closed = p.size() > 3 && samePoint(p.front(), p.back());
    if (closed)
        p.removeLast();
    writePolyline(p, closed, DL_Attributes(chainLayer_, indexOf(chainColour_), int(chainColour_.rgb() & 0xffffff),
                                           chainWeight_, "BYLAYER"));
}

bool DxfEntities::extendChain(const QPolygonF& p)
{
    if (samePoint(chain_.back(), p.front()))
        chain_.insert(chain_.end(), p.begin() + 1, p.end());
    else if (samePoint(chain_.back(), p.back()))
        chain_.insert(chain_.end(), p.rbegin() + 1, p.rend());
    else if (samePoint(chain_.front(), p.back()))
        chain_.insert(chain_.begin(), p.begin(), p.end() - 1);
    else if (samePoint(chain_.front(), p.front()))
        chain_.insert(chain_.begin(), p.rbegin(), p.rend() - 1);
    else
        return false;
    // Joined at the front: drawn backwards.
    chainBackward_ += samePoint(chain_.front(), p.front()) || samePoint(chain_.front(), p.back()) ? 1 : -1;
    return true;
}

void DxfEntities::polyline(QPolygonF p, bool closed)
{
    if (closed && p.size() > 1 && samePoint(p.front(), p.back()))
        p.removeLast();
    if (p.size() < 2)
        return;
    const int weight = lineweight(pen_);
    if (!closed) {
        // A segment of the same pen that meets either end of the last ones
        // goes on with them: a stroke drawn as segments, in whatever order,
        // is one polyline.
        if (!chain_.empty() && chainLayer_ == layer && chainColour_ == pen_.color() && chainWeight_ == weight &&
            extendChain(p))
            return;
        flushChain();
        chain_.assign(p.begin(), p.end());
        chainLayer_ = layer;
        chainColour_ = pen_.color();
        chainWeight_ = weight;
        return;
    }
    flushChain();
    writePolyline(p, true, attributes(pen_.color(), weight));
}

void DxfEntities::hatch(const QList<QPolygonF>& polys, const QColor& c)
{
    std::vector<QPolygonF> loops;
    for (QPolygonF p : polys) {
        if (p.size() > 1 && samePoint(p.front(), p.back()))
            p.removeLast();
        if (p.size() >= 3)
            loops.push_back(p);
    }
    if (loops.empty())
        return;
    flushChain();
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

void DxfEntities::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode)
{
    QPolygonF poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i)
        poly << transform_.map(points[i]);
    if (mode != PolylineMode && brush_.style() == Qt::SolidPattern)
        hatch({poly}, brush_.color());
    if (pen_.style() != Qt::NoPen)
        polyline(poly, mode != PolylineMode);
}

void DxfEntities::drawPath(const QPainterPath& path)
{
    const QList<QPolygonF> polys = path.toSubpathPolygons(transform_);
    // A fill's rows go out as the rectangles they make, one loop each: the
    // program's import takes them back as filled boxes.
    if (brush_.style() == Qt::SolidPattern)
        hatch(polys, brush_.color());
    if (pen_.style() != Qt::NoPen)
        for (const QPolygonF& p : polys)
            polyline(p, p.size() > 2 && p.isClosed());
}

void DxfEntities::drawLines(const QLineF* lines, int count)
{
    if (pen_.style() == Qt::NoPen)
        return;
    for (int i = 0; i < count; ++i)
        polyline(QPolygonF{transform_.map(lines[i].p1()), transform_.map(lines[i].p2())}, false);
}

void DxfEntities::drawEllipse(const QRectF& r)
{
    if (!axisAligned()) {
        QPaintEngine::drawEllipse(r);
        return;
    }
    const QBrush* fill = brush_.style() == Qt::SolidPattern ? &brush_ : nullptr;
    ellipse(transform_.mapRect(r), pen_, fill);
}

void DxfEntities::ellipse(const QRectF& box, const QPen& pen, const QBrush* fill)
{
    flushChain();
    const QPointF c = box.center();
    const double a = box.width() / 2 * k_, b = box.height() / 2 * k_;
    const double cx = x(c), cy = y(c);
    if (std::min(a, b) <= 1e-12) {
        // Flat: the line it is.
        if (pen.style() != Qt::NoPen)
            writePolyline(QPolygonF{QPointF(box.left(), box.top()), QPointF(box.right(), box.bottom())}, false,
                          attributes(pen.color(), lineweight(pen)));
        return;
    }
    const bool circle = std::abs(a - b) <= 1e-9 * std::max(a, b);
    if (fill) {
        // The area's boundary as line edges: every reader (and the program's
        // own import) takes those, not all take curved edges.
        // Chords a quarter of a pixel inside the curve at the most, and a
        // corner at each end of both axes, so that the area's box is the
        // ellipse's.
        const double ra = box.width() / 2, rb = box.height() / 2, r = std::max(ra, rb);
        const int quarter = r > 0.25 ? std::clamp(int(std::ceil(Pi / std::acos(1 - 0.25 / r) / 4)), 4, 512) : 4;
        const int n = 4 * quarter;
        QPolygonF area;
        area.reserve(n);
        for (int i = 0; i < n; ++i)
            area << QPointF(c.x() + ra * std::cos(2 * Pi * i / n), c.y() - rb * std::sin(2 * Pi * i / n));
        hatch({area}, fill->color());
    }
    if (pen.style() == Qt::NoPen)
        return;
    const DL_Attributes at = attributes(pen.color(), lineweight(pen));
    if (circle)
        dxf_.writeCircle(dw_, DL_CircleData(cx, cy, 0, a), at);
    else if (a >= b)
        dxf_.writeEllipse(dw_, DL_EllipseData(cx, cy, 0, a, 0, 0, b / a, 0, 2 * Pi), at);
    else
        dxf_.writeEllipse(dw_, DL_EllipseData(cx, cy, 0, 0, b, 0, a / b, 0, 2 * Pi), at);
}

void DxfEntities::arc(const QRectF& box, double startDeg, double spanDeg, const QPen& pen)
{
    flushChain();
    if (std::abs(spanDeg) >= 360) {
        ellipse(box, pen, nullptr);
        return;
    }
    // Counter-clockwise from the start: a negative span runs back from it.
    double from = startDeg, to = startDeg + spanDeg;
    if (spanDeg < 0)
        std::swap(from, to);
    const QPointF c = box.center();
    const double a = box.width() / 2 * k_, b = box.height() / 2 * k_;
    const DL_Attributes at = attributes(pen.color(), lineweight(pen));
    if (std::abs(a - b) <= 1e-9 * std::max(a, b)) {
        dxf_.writeArc(dw_, DL_ArcData(x(c), y(c), 0, a, from, to), at);
        return;
    }
    // The painter's angles on an ellipse are its parameter; the drawing's
    // parameter runs from the major axis, a quarter turn on when that is
    // upright. The y flip keeps the sense of turning as it is seen.
    const double t0 = from * Pi / 180, t1 = to * Pi / 180;
    if (a >= b)
        dxf_.writeEllipse(dw_, DL_EllipseData(x(c), y(c), 0, a, 0, 0, b / a, t0, t1), at);
    else
        dxf_.writeEllipse(dw_, DL_EllipseData(x(c), y(c), 0, 0, b, 0, a / b, t0 - Pi / 2, t1 - Pi / 2), at);
}

bool DxfEntities::Figure(const CanvasRecorder::Figure& figure)
{
    // Clipped arcs keep the painter's path, which the clip cuts.
    if (!figure.arc || figure.clip || figure.brush.style() != Qt::NoBrush || !axisAligned())
        return false;
    if (figure.pen.style() == Qt::NoPen)
        return true;
    const CanvasRecorder::Figure::ArcShape& s = *figure.arc;
    if (s.box.width() <= 0 || s.box.height() <= 0)
        return false;
    arc(transform_.mapRect(s.box), s.start / 16.0, s.span / 16.0, figure.pen);
    return true;
}

bool DxfEntities::Bezier(const QPolygonF& controls, const QPen& pen)
{
    if (controls.size() < 2 || !axisAligned())
        return false;
    if (pen.style() == Qt::NoPen)
        return true;
    flushChain();
    const DL_Attributes at = attributes(pen.color(), lineweight(pen));
    QPolygonF p;
    for (const QPointF& c : controls)
        p << transform_.map(c);
    if (p.size() == 2) {
        writePolyline(p, false, at);
        return true;
    }
    const int n = int(p.size());
    if (n > 4) {
        // Readers draw splines of degree 3 at most: a higher curve goes out
        // as a fine polyline on the exact curve, chords of about a pixel.
        double around = 0;
        for (int i = 1; i < n; ++i)
            around += QLineF(p[i - 1], p[i]).length();
        const int steps = std::clamp(int(std::ceil(around)), 60, 4000);
        QPolygonF fine;
        fine.reserve(steps + 1);
        std::vector<QPointF> work(static_cast<size_t>(n));
        for (int s = 0; s <= steps; ++s) {
            const double t = double(s) / steps;
            std::copy(p.begin(), p.end(), work.begin());
            for (int level = n - 1; level > 0; --level)
                for (int i = 0; i < level; ++i)
                    work[size_t(i)] = work[size_t(i)] * (1 - t) + work[size_t(i) + 1] * t;
            fine << work[0];
        }
        writePolyline(fine, false, at);
        return true;
    }
    // A Bézier curve is the B-spline of its degree over its control points
    // with the knots clamped at 0 and 1.
    DL_SplineData data(n - 1, 2 * n, n, 0, 8);
    dxf_.writeSpline(dw_, data, at);
    for (int i = 0; i < 2 * n; ++i)
        dxf_.writeKnot(dw_, DL_KnotData(i < n ? 0.0 : 1.0));
    for (const QPointF& c : p)
        dxf_.writeControlPoint(dw_, DL_ControlPointData(x(c), y(c), 0, 1.0));
    return true;
}

void DxfEntities::drawTextItem(const QPointF& p, const QTextItem& item)
{
    flushChain();
    const QPointF at = transform_.map(p);
    const QFont f = item.font();
    // The font's size in plan pixels (the device's 72 dots an inch make a
    // point a pixel), and its capitals' height, which is the drawing's text
    // height.
    double px = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF();
    px *= std::sqrt(std::abs(transform_.determinant()));
    QFont probe = f;
    probe.setPixelSize(100);
    double capitals = QFontMetricsF(probe).capHeight() / 100.0;
    if (!(capitals > 0.2 && capitals < 1.5))
        capitals = 0.7;
    const double height = px * capitals * k_;
    // In radians (dxflib writes degrees); y up turns the other way.
    const double angle = -std::atan2(transform_.m12(), transform_.m11());
    const DL_TextData data(x(at), y(at), 0, x(at), y(at), 0, height, 1.0, 0, 0, 0, DxfText(percentsKept(item.text())), "STANDARD",
                           angle);
    dxf_.writeText(dw_, data, attributes(pen_.color(), 0));
}

void DxfEntities::drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr)
{
    drawImage(r, pm.toImage(), sr, Qt::AutoColor);
}

void DxfEntities::drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags)
{
    flushChain();
    if (!setup_.images) {
        ++imagesLeftOut_;
        return;
    }
    const QRect source = sr.toAlignedRect().intersected(image.rect());
    if (source.isEmpty() || r.isEmpty())
        return;
    const QImage picture = source == image.rect() ? image : image.copy(source);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(picture)) {
            failure_ = QStringLiteral("An image of the plan could not be made for the DXF file.");
            return;
        }
    }
    const auto known = fileOfPng_.constFind(png);
    const bool isNew = known == fileOfPng_.cend();
    const QString name =
        isNew ? QStringLiteral("%1_%2.png").arg(setup_.imageBaseName).arg(images_.size() + 1) : known.value();
    // The image stands on its bottom-left corner; u runs along its bottom
    // row and v up its left column, one image pixel each.
    const QPointF topLeft = transform_.map(r.topLeft());
    const QPointF topRight = transform_.map(r.topRight());
    const QPointF bottomLeft = transform_.map(r.bottomLeft());
    const int w = picture.width(), h = picture.height();
    const double ux = (x(topRight) - x(topLeft)) / w, uy = (y(topRight) - y(topLeft)) / w;
    const double vx = (x(topLeft) - x(bottomLeft)) / h, vy = (y(topLeft) - y(bottomLeft)) / h;
    const std::string file = name.toStdString();
    const DL_ImageData data(file, x(bottomLeft), y(bottomLeft), 0, ux, uy, 0, vx, vy, 0, w, h, 50, 50, 0);
    const unsigned long handle = dxf_.writeImage(dw_, data, attributes(QColor(Qt::black), 0));
    defs_.push_back({handle, file, w, h});
    if (isNew) {
        fileOfPng_.insert(png, name);
        images_.push_back({name, png});
    }
}

void DxfEntities::WriteImageDefinitions()
{
    for (const ImageDef& d : defs_)
        dxf_.writeImageDef(dw_, int(d.handle),
                           DL_ImageData(d.file, 0, 0, 0, 0, 0, 0, 0, 0, 0, d.width, d.height, 50, 50, 0));
}
