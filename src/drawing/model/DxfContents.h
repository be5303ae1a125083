#pragma once
// What a scanned DXF file holds, blocks exploded: every figure in the
// coordinates of its own entity with the transform that takes it into the
// file's drawing coordinates (y up), its layer and its colour. The reader
// (DxfReader.cpp) builds it, the placement (DxfImport.cpp) turns it into
// drawing objects.

#include "drawing/model/DxfImport.h"

#include <QPointF>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <string>
#include <vector>

namespace dxfread {

// Limits on what one file may ask for: a file beyond them is refused, or
// the figure left out, before anything is allocated for it.
constexpr qint64 MaxFileBytes = 256LL * 1024 * 1024;
// dxflib reads lines into a buffer of 1024 characters, its end included.
constexpr int MaxLineChars = 1020;
constexpr int MaxVertices = 200000;        // in one figure
constexpr qint64 MaxTotalPoints = 8000000;  // in the whole file, blocks exploded
constexpr int MaxFigures = 400000;          // blocks exploded
constexpr int MaxNesting = 16;              // blocks inside blocks
constexpr int MaxArrayCopies = 10000;       // of one block insert's rows and columns
constexpr int MaxHatchAreas = 5000;         // side by side in one hatch
// Coordinates beyond this (in the file's units) are taken as damage.
constexpr double MaxCoordinate = 1e12;

enum class FigureKind {
    Line,      // points[0] to points[1]
    Polyline,  // points with bulges (one a point, the arc to the next)
    Conic,     // centre + u cos t + v sin t for t from t0 to t1 (radians)
    Spline,    // control points, knots, weights, degree (or fit points)
    Text,      // points[0] the insertion point
    Point,
    Solid,     // a filled outline (points)
};

struct Figure {
    FigureKind kind = FigureKind::Line;
    int layer = 0;           // index into DxfContents::layers
    uint32_t rgb = 0;        // 0xRRGGBB
    int lineweight = -1;     // hundredths of a millimetre; -1 none given
    QTransform toDrawing;    // entity coordinates to the file's drawing coordinates
    std::vector<QPointF> points;
    std::vector<double> bulges;  // polylines: one a point
    bool closed = false;
    bool filled = false;
    // Conics.
    QPointF centre;
    QPointF u;
    QPointF v;
    double t0 = 0;
    double t1 = 0;
    // Splines.
    int degree = 3;
    bool throughPoints = false;  // the points are fit points the curve passes through
    std::vector<double> knots;
    std::vector<double> weights;
    // Texts: the raw bytes until the code page is known, then the text.
    std::string raw;
    QStringList lines;
    double height = 0;   // in entity units
    double angle = 0;    // radians, counter-clockwise
    int hAlign = 0;      // 0 left, 1 centre, 2 right
    int vAlign = 0;      // 0 baseline, 1 bottom, 2 middle, 3 top
    bool mtext = false;
};

struct Layer {
    QString name;
    uint32_t rgb = 0;
    bool off = false;
};

} // namespace dxfread

class DxfContents {
public:
    std::vector<dxfread::Layer> layers;
    std::vector<dxfread::Figure> figures;
};

namespace dxfread {

// Reads the file into the scan (contents, layers, extents, units, what
// cannot be held); the scan's message says why when it cannot.
DxfScan Read(const QByteArray& bytes);

// The points of the figure in drawing coordinates, arcs and curves
// followed within `tolerance` drawing units (texts: the insertion point).
std::vector<QPointF> Outline(const Figure& f, double tolerance);

} // namespace dxfread
