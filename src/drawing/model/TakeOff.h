#pragma once
// Exact take-off: the area and perimeter of every closed shape of a drawing
// in real units at the drawing's scale, computed from the shape's stored
// geometry (corners, centre and rim, vertices, surveyed coordinates), not
// from the pixels it covers.
//
// The closed shapes:
// - rectangles (the plan's border frame and "Cut" rectangles are no areas);
// - ellipses: the area pi a b; the perimeter through the arithmetic-geometric
//   mean, which converges to the exact value (relative difference below
//   1e-12 after at most a few dozen steps);
// - circles;
// - polygons: three or more consecutive lines (OL_Line) of one group, each
//   starting where the one before ended and the last ending where the first
//   started, as the editor's polygon tool leaves them (a polyline that runs
//   into a loop gives the loop);
// - closed strokes (their kept points, closed back to the first; a stroke
//   that crosses itself counts its loops turning the other way negative);
// - GPS outlines: from their surveyed coordinates (kilometres per degree),
//   so neither the scale nor the pixel rounding enters.
// Shapes inside a combination each give a row with the combination's index.
// Hidden objects give rows too, marked hidden. The sheet's blocks (top-level
// objects named as the Insert menu names them: "Title Block", "Logo Block",
// "Label List", "Copyright Block", and the plant schedule's block) and the
// pictures pasted with a rectangle ("Paste With Rectangle") frame the plan
// or a picture rather than show the site, and give no rows.

#include <QString>

#include <optional>
#include <vector>

class OL_DrawItem;
class OL_DrawItemList;
class O_Scale;

// Real lengths per plan pixel.
struct PlanUnits {
    long double metresPerPixel = 0;
    bool imperial = false;

    // One plan pixel at the scale: metric drawings through the scale's
    // pixels per centimetre, imperial ones through its pixels per inch.
    static PlanUnits Of(const O_Scale& scale);
};

constexpr long double MetresPerFoot = 0.3048L;
constexpr long double SquareMetresPerSquareFoot = MetresPerFoot * MetresPerFoot;

// The area and perimeter of one closed outline, in real units.
struct AreaMeasure {
    long double areaM2 = 0;
    long double perimeterM = 0;

    long double areaFt2() const { return areaM2 / SquareMetresPerSquareFoot; }
    long double perimeterFt() const { return perimeterM / MetresPerFoot; }
};

struct TakeOffRow {
    int index = -1;      // the top-level object in the list (0-based)
    int lastIndex = -1;  // the last object of the shape (a polygon's last line), else index
    QString className;   // "OL_Rectangle", ... ("OL_Line" for a polygon)
    QString kind;        // "Rectangle", "Ellipse", "Circle", "Polygon", "Pen (Closed)", "GPS Data"
    // The object's name, else "<group> - <kind> <object number>" ("<kind>
    // <object number>" for an object of no group).
    QString name;
    QString groupName;
    bool hidden = false;  // the object or its group is not shown
    AreaMeasure measure;
};

class TakeOff {
public:
    // Every closed shape of the list, in list order.
    static std::vector<TakeOffRow> FromPlan(const OL_DrawItemList& objects, const O_Scale& scale);

    // The measure of the list's object at index: of the closed shapes it is
    // or holds (summed for a combination of several), or of the polygon it
    // is a line of; none when it is no closed shape and holds none.
    static std::optional<AreaMeasure> ObjectMeasure(const OL_DrawItemList& objects, const O_Scale& scale, int index);
    static std::optional<AreaMeasure> ObjectMeasure(const std::vector<TakeOffRow>& rows, int index);

    // The measure of one object when it is a closed shape on its own (not a
    // polygon, which takes several lines); false otherwise. A combination
    // answers false.
    static bool MeasureObject(const OL_DrawItem& object, const PlanUnits& units, AreaMeasure& out);

    // "Area 50.00 m², Perimeter 30.00 m" (metric), and on imperial drawings
    // "Area 538.20 ft², Perimeter 98.43 ft": the text the information box and
    // the object list show.
    static QString MeasureText(const AreaMeasure& measure, bool imperial);
};

// True for a top-level object that is one of the sheet's blocks or a picture
// pasted with its frame.
bool IsFramingObject(const OL_DrawItem& top);

// The perimeter of the ellipse with semi-axes a and b (any units).
long double EllipsePerimeter(long double a, long double b);
