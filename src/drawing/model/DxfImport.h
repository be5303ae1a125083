#pragma once
// Bringing a DXF drawing (an architect's or surveyor's, R12 to R2018 ASCII)
// onto the plan, in two steps. ScanDxf reads the file once and tells what it
// holds: its extents in its own units, its layers, the units it names and
// what the plan cannot hold. PlaceDxf then turns the chosen layers into the
// program's drawing objects at the drawing's scale, each DXF layer becoming
// a group of the same name. Blocks are exploded with their transforms.
//
// Lines become lines, polylines strokes (closed ones closed strokes, bulges
// drawn as arcs), circles and arcs circles and arcs, ellipses ellipses (a
// turned or partial one a stroke), splines curves or strokes, texts texts
// (a text of several lines one text a line) and points small circles.
//
// The file may be damaged or hostile: every count, coordinate and nesting
// level is checked before it is used, and the answer is the program's
// message, never a crash.

#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class Bitmap;
class O_Scale;
class OL_DrawItemList;

enum class DxfUnits { Unknown, Metres, Centimetres, Millimetres, Feet, Inches };

// "m", "cm", "mm", "ft", "in"; empty for Unknown.
QString DxfUnitsName(DxfUnits units);
// The units of one of those names (any letter case), or none.
std::optional<DxfUnits> DxfUnitsNamed(const QString& name);
// Metres in one unit; 0 for Unknown.
double DxfMetresPer(DxfUnits units);

// A rectangle in the file's drawing units, y pointing up.
struct DxfExtents {
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
    bool empty = true;
    double width() const { return empty ? 0 : maxX - minX; }
    double height() const { return empty ? 0 : maxY - minY; }
};

struct DxfLayerInfo {
    QString name;
    int entities = 0;   // entities of the layer that can be placed, blocks exploded
    bool off = false;   // turned off or frozen in the file
    DxfExtents extents;
};

// What the file holds, read once; PlaceDxf places from it.
class DxfContents;

struct DxfScan {
    // The program's message when the file cannot be read; empty otherwise.
    QString message;
    explicit operator bool() const { return message.isEmpty(); }

    DxfUnits fileUnits = DxfUnits::Unknown;  // from $INSUNITS
    // No units in the file: PlaceDxf needs them given.
    bool unitsNeeded() const { return fileUnits == DxfUnits::Unknown; }
    QString version;   // "AC1015", ...
    QString codepage;  // the texts' code page: "ANSI_1252", "UTF-8", ...
    DxfExtents extents;  // of every entity that can be placed
    std::vector<DxfLayerInfo> layers;  // in the order the file names them
    int entities = 0;  // that can be placed
    // What cannot be placed, one line a kind ("3 dimensions", ...); empty
    // when everything can.
    QStringList notHeld;

    std::shared_ptr<const DxfContents> contents;
};

// Reads a DXF file from its bytes or its name.
DxfScan ScanDxf(const QByteArray& bytes);
DxfScan ScanDxfFile(const QString& path);

struct DxfPlacement {
    // The file's units when Unknown; needed when the file names none.
    DxfUnits units = DxfUnits::Unknown;
    // The plan point (pixels) where the top-left corner of the placed
    // layers' extents goes; none: centred on the plan.
    std::optional<QPointF> at;
    // The layers to place, by name (any letter case); none: every layer.
    std::optional<QStringList> layers;
    // The drawing made as large as fits the plan instead of at the scale.
    bool scaleToFit = false;
    // "Lock New Objects".
    bool lock = false;
};

struct DxfPlaceResult {
    // The program's message when nothing was placed (the file too large for
    // the plan, units needed, ...); empty when placed.
    QString message;
    explicit operator bool() const { return message.isEmpty(); }

    int firstIndex = -1;  // the first new object in the list
    int added = 0;        // objects appended
    QRect dirty;          // the plan area they cover: the caller repaints it
    QStringList groupsCreated;
    // One message listing everything that could not be placed; empty when
    // all was.
    QString notPlaced;
    double fitFactor = 1.0;  // the enlargement (or reduction) of scale-to-fit
    QSizeF sizeOnPlan;       // pixels
};

// The size on the plan, in pixels, of the extents in the given units at the
// drawing's scale (units Unknown: the file's); none without units.
std::optional<QSizeF> DxfSizeOnPlan(const DxfScan& scan, const DxfExtents& extents, DxfUnits units,
                                    const O_Scale& scale);

// Appends the objects of the chosen layers to the list, creating a group for
// every layer the list does not have. Nothing is drawn: the caller repaints
// the result's dirty area. The plan gives the size and the text measures.
DxfPlaceResult PlaceDxf(const DxfScan& scan, const DxfPlacement& placement, OL_DrawItemList& list,
                        const O_Scale& scale, Bitmap& plan);
