// Reading a DXF file into figures: a check of the bytes before dxflib sees
// them (dxflib trusts the counts and line lengths of a file), dxflib's
// reader collecting the entities of the file and of its blocks, and the
// explosion of block inserts into figures in drawing coordinates.

#include "drawing/model/DxfContents.h"
#include "drawing/model/DxfText.h"

#include <dl_codes.h>
#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <unordered_map>

namespace dxfread {

namespace {

// ---------------------------------------------------------------------------
// The check of the bytes

// The value of an integer group as dxflib reads it (leading blanks, a sign,
// digits; the rest ignored), or none when it has no digits or does not fit.
std::optional<long long> leadingInteger(std::string_view v)
{
    // Blanks and one plus sign are passed over by hand because std::from_chars accepts neither; it
    // does take a minus. " +12abc" therefore gives 12, and " 7" gives 7.
    size_t i = 0;
    while (i < v.size() && (v[i] == ' ' || v[i] == '\t'))
        ++i;
    if (i < v.size() && v[i] == '+')
        ++i;
    long long n = 0;
    const auto [end, ec] = std::from_chars(v.data() + i, v.data() + v.size(), n);
    if (ec != std::errc() || end == v.data() + i)
        return std::nullopt;
    return n;
}

// Layer and block names and entity kinds are compared in this form, so "Walls" and "WALLS" meet
// under one key. The cast to unsigned char matters: std::toupper on a negative char, as a byte
// above 127 can be, is undefined.
std::string upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Entity kinds the reader knows (placed, or listed as what the plan cannot
// hold); others are counted by name.
bool knownEntity(const std::string& name)
{
    static const char* const Known[] = {"LINE",  "LWPOLYLINE", "POLYLINE", "VERTEX",    "SEQEND", "CIRCLE",
                                        "ARC",   "ELLIPSE",    "SPLINE",   "TEXT",      "MTEXT",  "POINT",
                                        "INSERT", "ATTRIB",    "ATTDEF",   "HATCH",     "SOLID",  "TRACE",
                                        "DIMENSION", "3DFACE", "LEADER",   "XLINE",     "RAY",    "IMAGE",
                                        "VIEWPORT"};
    for (const char* k : Known)
        if (name == k)
            return true;
    return false;
}

// Counted from one group 0 to the next, whatever the group codes are. The header's variables
// follow a single 0/SECTION pair, so the whole header counts as one entity against this limit.
constexpr long long MaxValuesInEntity = 4LL * MaxVertices + 1000;

// An empty message means that the bytes passed. The unknown kinds are kept by name even then, and
// Read adds them to the list of what the plan cannot hold.
struct CheckResult {
    QString message;
    std::map<std::string, int> unknownEntities;  // in the ENTITIES section
};

// The line is the file's own number, counted from 1, so that the user can find the place in a text
// editor. For a bad group code it is the line of the code, for a bad value the line below it.
QString lineProblem(qint64 line, const QString& what)
{
    return QStringLiteral("Line %1 of the DXF file: %2").arg(line).arg(what);
}

// Goes through the group pairs of the file as dxflib will read them and
// refuses what dxflib cannot be trusted with.
CheckResult checkBytes(const QByteArray& bytes)
{
    CheckResult r;
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    qint64 lineNo = 0;
    // Splits at the line feed only, so a carriage return stays at the end of the view and is
    // removed by the code below. A last line without a line feed still counts. The views point
    // into bytes and live only as long as it does.
    auto nextLine = [&](std::string_view& out) -> bool {
        if (p >= end)
            return false;
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* stop = nl ? nl : end;
        out = std::string_view(p, size_t(stop - p));
        p = nl ? nl + 1 : end;
        ++lineNo;
        return true;
    };
    std::string entity;
    std::string section;
    bool sectionNameNext = false;
    bool tenSinceCount = false;
    long long vertexCount = 0;
    long long valuesInEntity = 0;
    std::string_view code, value;
    // A DXF file is a run of line pairs, a group code and then its value, so each turn takes two
    // lines. A code at the very end with no line after it gets an empty value.
    while (nextLine(code)) {
        if (code.size() > size_t(MaxLineChars)) {
            r.message = lineProblem(lineNo, QStringLiteral("the line is longer than %1 characters.").arg(MaxLineChars));
            return r;
        }
        const qint64 codeLine = lineNo;
        if (!nextLine(value))
            value = {};
        if (value.size() > size_t(MaxLineChars)) {
            r.message = lineProblem(lineNo, QStringLiteral("the line is longer than %1 characters.").arg(MaxLineChars));
            return r;
        }
        std::string_view c = code;
        while (!c.empty() && (c.back() == '\r' || c.back() == ' ' || c.back() == '\t'))
            c.remove_suffix(1);
        const std::optional<long long> g = leadingInteger(c);
        if (!g) {
            // A blank last line ends the file as dxflib reads it.
            if (c.find_first_not_of(" \t") == std::string_view::npos && p >= end)
                break;
            r.message = lineProblem(codeLine, QStringLiteral("a group code is not a number."));
            return r;
        }
        // DXF's group codes run from 0 to 1071 (999 a comment).
        if (*g < 0 || *g > 1071) {
            r.message = lineProblem(codeLine, QStringLiteral("%1 is not a group code.").arg(*g));
            return r;
        }
        std::string_view v = value;
        while (!v.empty() && (v.back() == '\r' || v.back() == '\n'))
            v.remove_suffix(1);
        const long long gc = *g;
        // Group 0 opens the next entity, table entry or section, so whatever is counted per entity
        // starts again here. The name of a section comes in the group 2 after SECTION, hence
        // sectionNameNext.
        if (gc == 0) {
            entity = upper(v);
            while (!entity.empty() && (entity.back() == ' ' || entity.back() == '\t'))
                entity.pop_back();
            while (!entity.empty() && (entity.front() == ' ' || entity.front() == '\t'))
                entity.erase(entity.begin());
            tenSinceCount = false;
            vertexCount = 0;
            valuesInEntity = 0;
            if (entity == "SECTION")
                sectionNameNext = true;
            else if (entity == "ENDSEC")
                section.clear();
            else if (section == "ENTITIES" && !knownEntity(entity) && !entity.empty() && entity != "EOF")
                ++r.unknownEntities[entity];
            continue;
        }
        if (gc == 2 && sectionNameNext) {
            section = upper(v);
            sectionNameNext = false;
        }
        if (++valuesInEntity > MaxValuesInEntity) {
            r.message = lineProblem(codeLine, QStringLiteral("one entity holds more than %1 values.").arg(MaxValuesInEntity));
            return r;
        }
        // Coordinates, lengths and angles: dxflib would read anything else
        // as 0 without a word.
        if ((gc >= 10 && gc <= 59) || (gc >= 110 && gc <= 149) || (gc >= 210 && gc <= 239) ||
            (gc >= 1010 && gc <= 1059)) {
            std::string_view t = v;
            while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
                t.remove_prefix(1);
            while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
                t.remove_suffix(1);
            if (!t.empty() && t.front() == '+')
                t.remove_prefix(1);
            double d = 0;
            // Only the start of the value must be a number: "12.5 mm" passes and so does an empty
            // value. from_chars also reads the words "inf" and "nan", which is why the result is
            // tested with isfinite.
            const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
            if (!t.empty() && (end == t.data() || !std::isfinite(d) || ec == std::errc::invalid_argument)) {
                r.message = lineProblem(lineNo, QStringLiteral("\"%1\" is not a number.")
                                                    .arg(QString::fromLatin1(t.data(), qsizetype(std::min<size_t>(t.size(), 40)))));
                return r;
            }
        }
        // The counts dxflib allocates by.
        const bool count = (entity == "LWPOLYLINE" && gc == 90) ||
                           (entity == "SPLINE" && (gc == 72 || gc == 73 || gc == 74)) ||
                           (entity == "LEADER" && gc == 76) ||
                           (entity == "HATCH" && (gc == 91 || gc == 93 || gc == 95 || gc == 96 || gc == 97));
        // Only counts that can be read as integers are judged here, each against MaxVertices. For
        // an LWPOLYLINE the count also restarts the watch on vertices and bulges below, and an
        // unreadable one is taken as 0.
        if (count) {
            const std::optional<long long> n = leadingInteger(v);
            if (n && (*n < 0 || *n > MaxVertices)) {
                r.message = lineProblem(lineNo, QStringLiteral("a count of %1; at most %2 can be read.")
                                                    .arg(*n)
                                                    .arg(MaxVertices));
                return r;
            }
            if (entity == "LWPOLYLINE") {
                tenSinceCount = false;
                vertexCount = n.value_or(0);
            }
        }
        // dxflib keeps a polyline's bulge by the vertex read last: there must
        // be one, of a count given before it.
        if (entity == "LWPOLYLINE") {
            // Group 10 is a vertex's x and group 42 its bulge. The order 90, 10, 20, 42 passes;
            // 90, 42, 10 is refused, as is 10, 42 with no count of at least 1 before it.
            if (gc == 10)
                tenSinceCount = true;
            else if (gc == 42 && (!tenSinceCount || vertexCount <= 0)) {
                r.message = lineProblem(codeLine, QStringLiteral("a polyline's bulge comes before its first vertex."));
                return r;
            }
        }
    }
    return r;
}

// ---------------------------------------------------------------------------
// Collecting the entities

struct Insert {
    std::string block;  // upper case
    QTransform toParent;  // of the first copy
    int cols = 1;
    int rows = 1;
    double colSpacing = 0;
    double rowSpacing = 0;
    QTransform copyFrame;  // the insert's frame for the copies' offsets
    QTransform inside;     // scale and base point, applied before the offset
    std::string layer;
    int colour = 256;
    int colour24 = -1;
    int lineweight = -1;
};

// One figure as an entity states it, before its block is exploded.
struct RawFigure {
    Figure figure;
    std::string layer;
    int colour = 256;  // 0 by block, 256 by layer
    int colour24 = -1;
    int lineweight = -1;  // -1 by layer, -2 by block, -3 default
};

// A block definition, or the ENTITIES section, as read. Its figures stay in the block's own
// coordinates and its inserts refer to other blocks by upper-case name, since a block may be
// inserted before it is defined; Exploder looks the names up once the whole file is read.
struct Block {
    QPointF base;
    std::vector<RawFigure> figures;
    std::vector<Insert> inserts;
};

// Receives dxflib's calls while the file is read. A simple entity is built with start(), filled in
// and handed to add() in one call. Polylines, splines and hatches arrive in pieces, so they wait
// in a member until their finish method hands them on. What passes add() lands in the block that
// current points to. Names and texts stay raw bytes, since Read decodes them only when the version
// and code page are known.
class Collector : public DL_CreationAdapter {
public:
    std::unordered_map<std::string, Block> blocks;
    Block model;  // the ENTITIES section
    std::vector<std::pair<std::string, Layer>> layers;  // upper-case name, layer
    std::map<QString, int> notHeld;
    int insUnits = -1;
    std::string version;
    std::string codepage;
    qint64 points = 0;
    qint64 figureCount = 0;
    QString failure;

    void setVariableInt(const std::string& key, int value, int) override
    {
        if (key == "$INSUNITS")
            insUnits = value;
    }
    void setVariableString(const std::string& key, const std::string& value, int) override
    {
        if (key == "$ACADVER")
            version = value;
        else if (key == "$DWGCODEPAGE")
            codepage = value;
    }
    void addLayer(const DL_LayerData& d) override
    {
        Layer l;
        l.name = QString::fromStdString(d.name);  // decoded again once the code page is known
        const DL_Attributes a = getAttributes();
        // The layer's colour is settled here because entities coloured by layer take it later. A
        // colour that is neither a true colour nor an index from 1 to 255 becomes 0, black. A
        // negative index still gives its colour; the sign marks the layer as off.
        l.rgb = rgbOf(a.getColor(), a.getColor24(), 0);
        l.off = d.off || a.getColor() < 0 || (d.flags & 1);
        // rawLayerNames and layers must grow together: Read decodes the name of layer i from
        // rawLayerNames[i]. Exploder::layerOf keeps the same pairing when it adds a layer.
        rawLayerNames.push_back(d.name);
        layers.emplace_back(upper(d.name), l);
    }
    void addBlock(const DL_BlockData& d) override
    {
        const std::string name = upper(d.name);
        // Layouts hold paper space: not the plan's.
        if (name.rfind("*PAPER_SPACE", 0) == 0 || name.rfind("*MODEL_SPACE", 0) == 0) {
            // Entities up to endBlock now go to discard, where add() and note() drop them without
            // counting, so the user is not told of things that belong to a layout sheet.
            current = &discard;
            return;
        }
        // A block defined twice keeps its last definition, as the earlier contents are cleared.
        // The pointer kept in current stays good while more blocks are added, because an
        // unordered_map does not move its elements when it grows.
        Block& b = blocks[name];
        b = Block{};
        b.base = QPointF(finite(d.bpx), finite(d.bpy));
        current = &b;
    }
    void endBlock() override { current = &model; }

    void addPoint(const DL_PointData& d) override
    {
        RawFigure f = start(FigureKind::Point, false);
        f.figure.points = {QPointF(d.x, d.y)};
        flatness(d.z, d.z);
        add(std::move(f));
    }
    void addLine(const DL_LineData& d) override
    {
        RawFigure f = start(FigureKind::Line, false);
        f.figure.points = {QPointF(d.x1, d.y1), QPointF(d.x2, d.y2)};
        flatness(d.z1, d.z2);
        add(std::move(f));
    }
    void addXLine(const DL_XLineData&) override { note(QStringLiteral("endless construction lines")); }
    void addRay(const DL_RayData&) override { note(QStringLiteral("endless construction lines")); }
    void addArc(const DL_ArcData& d) override
    {
        RawFigure f = start(FigureKind::Conic, true);
        const double a1 = d.angle1 * M_PI / 180.0;
        double a2 = d.angle2 * M_PI / 180.0;
        // An arc runs counter-clockwise from a1 to a2, so a2 is brought above a1. From 350 to 10
        // degrees a2 becomes 370, a sweep of 20; equal angles give a whole circle; 0 to 450 is cut
        // to a sweep of 90. The finite test comes first because an infinite start could never be
        // passed by adding turns.
        if (std::isfinite(a1) && std::isfinite(a2)) {
            while (a2 <= a1)
                a2 += 2 * M_PI;
            if (a2 - a1 > 2 * M_PI)
                a2 = a1 + std::fmod(a2 - a1, 2 * M_PI);
        }
        conic(f, d.cx, d.cy, d.radius, a1, a2);
        add(std::move(f));
    }
    void addCircle(const DL_CircleData& d) override
    {
        RawFigure f = start(FigureKind::Conic, true);
        conic(f, d.cx, d.cy, d.radius, 0, 2 * M_PI);
        add(std::move(f));
    }
    void addEllipse(const DL_EllipseData& d) override
    {
        RawFigure f = start(FigureKind::Conic, false);
        f.figure.centre = QPointF(d.cx, d.cy);
        f.figure.u = QPointF(d.mx, d.my);
        // The half minor axis is the major one turned a quarter to the left and shortened by the
        // ratio: a major axis of (4, 0) with ratio 0.5 gives (0, 2). Seen from below it becomes
        // (0, -2), which reverses the direction of a partial ellipse.
        f.figure.v = QPointF(-d.my * d.ratio, d.mx * d.ratio);
        // Seen from below, the ellipse runs the other way.
        if (extrusionBelow())
            f.figure.v = -f.figure.v;
        double t1 = d.angle2;
        // Parameters that are 1e6 or more apart are left as they are; valid() then refuses the
        // figure, since it allows a sweep of one turn at most.
        if (std::isfinite(d.angle1) && std::isfinite(t1) && std::abs(t1 - d.angle1) < 1e6) {
            while (t1 <= d.angle1)
                t1 += 2 * M_PI;
            if (t1 - d.angle1 > 2 * M_PI + 1e-9)
                t1 = d.angle1 + std::fmod(t1 - d.angle1, 2 * M_PI);
        }
        f.figure.t0 = d.angle1;
        f.figure.t1 = t1;
        // This has to come after start(), which clears badFigure. The ratio is minor to major
        // axis, so it lies above 0 and at most 1, with a little room for rounding; an axis with a
        // z part is tilted out of the plan.
        if (std::abs(d.mz) > 1e-9 || !std::isfinite(d.ratio) || d.ratio <= 0 || d.ratio > 1 + 1e-9)
            badFigure = true;
        add(std::move(f));
    }
    void addPolyline(const DL_PolylineData& d) override
    {
        finishPolyline();
        // Bits of the POLYLINE flags: 16 and 64 are meshes, 8 is a 3D polyline and 1 a closed one.
        // The vertices of a mesh still arrive afterwards and are passed over by addVertex. A 3D
        // polyline is given in world coordinates, so start() is told not to apply the extrusion.
        if (d.flags & (16 | 64)) {
            note(QStringLiteral("3D meshes"));
            skipVertices = true;
            return;
        }
        skipVertices = false;
        polyline = start(FigureKind::Polyline, !(d.flags & 8));
        polyline->figure.closed = (d.flags & 1) != 0;
        polyline3d = (d.flags & 8) != 0;
        havePolyline = true;
    }
    void addVertex(const DL_VertexData& d) override
    {
        if (!havePolyline || skipVertices)
            return;
        Figure& f = polyline->figure;
        // One vertex too many does not cut the polyline short: it sets a flag by which
        // finishPolyline drops and counts the whole polyline, so that no half outline is placed.
        if (f.points.size() >= size_t(MaxVertices)) {
            tooManyVertices = true;
            return;
        }
        f.points.emplace_back(d.x, d.y);
        f.bulges.push_back(d.bulge);
        if (polyline3d) {
            if (f.points.size() == 1)
                firstZ = d.z;
            else if (d.z != firstZ)
                flat3d = true;
        }
    }
    // Either call may close the polyline under way. The second finds havePolyline cleared and does
    // nothing.
    void endEntity() override { finishPolyline(); }
    void endSequence() override { finishPolyline(); }

    void addSpline(const DL_SplineData& d) override
    {
        finishPolyline();
        // This holds only the spline's head. Control points, knots and fit points follow in calls
        // of their own, and finishSpline decides which of them the curve is drawn from.
        spline = start(FigureKind::Spline, false);
        spline->figure.degree = int(std::min<unsigned>(d.degree, 64));
        spline->figure.closed = (d.flags & 1) != 0 || (d.flags & 2) != 0;
        haveSpline = true;
    }
    void addControlPoint(const DL_ControlPointData& d) override
    {
        if (!haveSpline || spline->figure.points.size() >= size_t(MaxVertices))
            return;
        spline->figure.points.emplace_back(d.x, d.y);
        spline->figure.weights.push_back(d.w);
        splineZ(d.z);
    }
    void addFitPoint(const DL_FitPointData& d) override
    {
        if (!haveSpline || fitPoints.size() >= size_t(MaxVertices))
            return;
        fitPoints.emplace_back(d.x, d.y);
        splineZ(d.z);
    }
    void addKnot(const DL_KnotData& d) override
    {
        // A spline has as many knots as control points plus its degree plus one: a cubic with 4
        // points has 8. With the degree held to 64 the extra 128 leaves room for the knots of a
        // spline of MaxVertices points.
        if (haveSpline && spline->figure.knots.size() < size_t(MaxVertices) + 128)
            spline->figure.knots.push_back(d.k);
        // dxflib ends a spline with its knots.
    }

    void addInsert(const DL_InsertData& d) override
    {
        finishPolyline();
        if (direction3d()) {
            note(QStringLiteral("entities not lying flat in the plan"));
            return;
        }
        Insert in;
        in.block = upper(d.name);
        const DL_Attributes a = getAttributes();
        in.layer = a.getLayer();
        in.colour = a.getColor();
        in.colour24 = a.getColor24();
        in.lineweight = a.getWidth();
        // Checked here because an insert does not pass through add() and valid(). One bad number
        // in a transform would spoil the coordinates of everything in the block.
        const double values[] = {d.ipx, d.ipy, d.sx, d.sy, d.angle, d.colSp, d.rowSp};
        for (double v : values)
            if (!std::isfinite(v) || std::abs(v) > MaxCoordinate) {
                note(QStringLiteral("entities with a coordinate that is not a number"));
                return;
            }
        if (d.sx == 0 || d.sy == 0) {
            note(QStringLiteral("block inserts of scale 0"));
            return;
        }
        in.cols = std::max(1, d.cols);
        in.rows = std::max(1, d.rows);
        // The product is taken in 64 bits: 100000 columns by 100000 rows would overflow an int and
        // could slip below the limit.
        if (qint64(in.cols) * in.rows > MaxArrayCopies) {
            note(QStringLiteral("block inserts of more than %1 copies").arg(MaxArrayCopies));
            return;
        }
        in.colSpacing = d.colSp;
        in.rowSpacing = d.rowSp;
        QTransform frame;
        if (extrusionBelow())
            frame.scale(-1, 1);
        QTransform placed;
        // QTransform applies the call made last to the point first, so a point is turned about the
        // insert's origin and then moved to the insertion point. The mirror in frame comes after
        // both, because the insertion point too is given in the mirrored system.
        placed.translate(d.ipx, d.ipy);
        placed.rotate(d.angle);
        in.copyFrame = placed * frame;
        in.inside = QTransform();  // filled when the block is known
        in.inside.scale(d.sx, d.sy);
        current->inserts.push_back(std::move(in));
    }

    void addText(const DL_TextData& d) override
    {
        finishPolyline();
        RawFigure f = start(FigureKind::Text, true);
        // A justified text is placed by its second point, an unjustified one by its first. If the
        // second point is not finite, the first is used and the justification stays.
        const bool aligned = (d.hJustification != 0 || d.vJustification != 0) && std::isfinite(d.apx) &&
                             std::isfinite(d.apy);
        f.figure.points = {aligned ? QPointF(d.apx, d.apy) : QPointF(d.ipx, d.ipy)};
        f.figure.raw = d.text;
        f.figure.height = d.height;
        f.figure.angle = d.angle;
        // Aligned and fitted texts (3, 5) are placed from their start.
        f.figure.hAlign = d.hJustification == 1 || d.hJustification == 4 ? 1 : d.hJustification == 2 ? 2 : 0;
        if (d.hJustification == 3 || d.hJustification == 5)
            f.figure.points = {QPointF(d.ipx, d.ipy)};
        f.figure.vAlign = d.hJustification == 4 ? 2 : std::clamp(d.vJustification, 0, 3);
        add(std::move(f));
    }
    void addAttribute(const DL_AttributeData& d) override { addText(d); }
    void addMText(const DL_MTextData& d) override
    {
        finishPolyline();
        RawFigure f = start(FigureKind::Text, true);
        f.figure.points = {QPointF(d.ipx, d.ipy)};
        // A long MTEXT comes as chunks followed by the remaining text, so the pieces are joined in
        // that order. The store must be emptied here, or the next MTEXT would begin with this
        // one's words.
        f.figure.raw = mtextChunks + d.text;
        mtextChunks.clear();
        f.figure.mtext = true;
        f.figure.height = d.height;
        double angle = d.angle;
        // A direction vector, when there is one, takes the place of the angle: (0, 1) gives a
        // quarter turn, pi/2.
        if (std::abs(d.dirx) > 0 || std::abs(d.diry) > 0)
            angle = std::atan2(d.diry, d.dirx);
        f.figure.angle = angle;
        // The nine attachment points run left to right, then top to bottom. Point 5 gives hAlign 4
        // % 3 = 1, centre, and vAlign 3 - 4 / 3 = 2, middle; point 9 gives 2, right, and 1,
        // bottom.
        const int attach = std::clamp(d.attachmentPoint, 1, 9);
        f.figure.hAlign = (attach - 1) % 3;
        f.figure.vAlign = 3 - (attach - 1) / 3;  // 3 top, 2 middle, 1 bottom
        add(std::move(f));
    }
    void addMTextChunk(const std::string& text) override
    {
        // The limit is tested before the chunk is added, so the text can end past it by at most
        // one chunk; later chunks are then left out.
        if (mtextChunks.size() < 65536)
            mtextChunks += text;
    }

    void addSolid(const DL_SolidData& d) override { solid(d, false); }
    void addTrace(const DL_TraceData& d) override { solid(d, false); }
    void add3dFace(const DL_3dFaceData&) override { note(QStringLiteral("3D faces")); }

    void addHatch(const DL_HatchData& d) override
    {
        finishPolyline();
        hatchLoops.clear();
        hatchPoints = 0;
        hatchTooMany = false;
        loopPending = false;
        hatchUnplaceable = false;
        // Only the attributes are taken now. The boundary comes edge by edge into hatchLoops, and
        // finishHatch turns each loop into a figure of its own with a copy of these attributes.
        hatch = start(FigureKind::Solid, true);
        hatch->figure.filled = d.solid;
        haveHatch = true;
        hatchSolid = d.solid;
    }
    // dxflib may start a loop twice for one boundary: a loop counts once
    // its first edge comes.
    void addHatchLoop(const DL_HatchLoopData&) override { loopPending = true; }
    void addHatchEdge(const DL_HatchEdgeData& e) override
    {
        if (!haveHatch)
            return;
        if (loopPending) {
            loopPending = false;
            if (hatchLoops.size() >= size_t(MaxHatchAreas)) {
                hatchTooMany = true;
                return;
            }
            hatchLoops.emplace_back();
        }
        if (hatchLoops.empty())
            return;
        HatchLoop& loop = hatchLoops.back();
        std::vector<QPointF>& pts = loop.points;
        // hatchPoints counts over all loops of the hatch, not for each one. At the limit the whole
        // hatch is given up rather than filled along a cut outline.
        if (hatchPoints >= MaxVertices) {
            hatchUnplaceable = true;
            return;
        }
        auto push = [&](const QPointF& p, double bulge) {
            pts.push_back(p);
            loop.bulges.push_back(bulge);
            ++hatchPoints;
        };
        // A boundary given as a polyline brings its vertices at once as x, y and, where there is
        // one, the bulge. The other kind of boundary comes as single edges, told apart by type
        // below.
        if (!e.vertices.empty()) {
            for (const std::vector<double>& v : e.vertices)
                if (v.size() >= 2 && hatchPoints < MaxVertices)
                    push(QPointF(v[0], v[1]), v.size() >= 3 ? v[2] : 0.0);
            return;
        }
        switch (e.type) {
        case 1:
            // Consecutive edges share a corner, so the start is stored only when it differs from
            // the last point: the edges (0,0)-(5,0) and (5,0)-(5,5) give three points, not four.
            if (pts.empty() || pts.back() != QPointF(e.x1, e.y1))
                push(QPointF(e.x1, e.y1), 0);
            push(QPointF(e.x2, e.y2), 0);
            break;
        case 2: {
            // A whole circle alone is kept as one.
            const double sweep = e.ccw ? e.angle2 - e.angle1 : e.angle1 - e.angle2;
            if (pts.empty() && std::abs(std::abs(sweep) - 2 * M_PI) < 1e-9) {
                loop.circle = true;
                loop.centre = QPointF(e.cx, e.cy);
                loop.radius = e.radius;
                break;
            }
            if (!std::isfinite(e.angle1) || !std::isfinite(e.angle2) || !std::isfinite(e.radius)) {
                hatchUnplaceable = true;
                break;
            }
            const int n = 32;
            // 33 points, as i runs from 0 to 32 and both ends of the arc are kept. A quarter turn
            // comes to steps of about 2.8 degrees.
            for (int i = 0; i <= n; ++i) {
                const double a = e.angle1 + (e.ccw ? 1 : -1) * std::abs(e.angle2 - e.angle1) * i / n;
                push(QPointF(e.cx + e.radius * std::cos(a), e.cy + e.radius * std::sin(a)), 0);
            }
            break;
        }
        default:
            hatchUnplaceable = true;
            break;
        }
    }

    void addDimAlign(const DL_DimensionData&, const DL_DimAlignedData&) override { dimension(); }
    void addDimLinear(const DL_DimensionData&, const DL_DimLinearData&) override { dimension(); }
    void addDimRadial(const DL_DimensionData&, const DL_DimRadialData&) override { dimension(); }
    void addDimDiametric(const DL_DimensionData&, const DL_DimDiametricData&) override { dimension(); }
    void addDimAngular(const DL_DimensionData&, const DL_DimAngular2LData&) override { dimension(); }
    void addDimAngular3P(const DL_DimensionData&, const DL_DimAngular3PData&) override { dimension(); }
    void addDimOrdinate(const DL_DimensionData&, const DL_DimOrdinateData&) override { dimension(); }
    void addLeader(const DL_LeaderData&) override { note(QStringLiteral("leaders")); }
    void addImage(const DL_ImageData&) override { note(QStringLiteral("pictures")); }

    // Called before every entity: the figure under way is complete.
    void endSection() override
    {
        finishHatch();
        finishSpline();
    }

    // To be called once reading has ended, since the last entity of a file has none after it to
    // close it. Without this a drawing that ends in a spline or hatch could lose it.
    void finishAll()
    {
        finishPolyline();
        finishSpline();
        finishHatch();
    }

    std::vector<std::string> rawLayerNames;

private:
    static double finite(double v) { return std::isfinite(v) ? v : 0; }

    bool extrusionBelow()
    {
        const double* d = getExtrusion()->getDirection();
        return d && d[2] < 0;
    }
    // True when the entity's plane is not parallel to the plan. The direction may point up or
    // down, (0, 0, 1) or (0, 0, -1), but (0, 0, 0) counts as not flat too, as it names no plane.
    bool direction3d()
    {
        const double* d = getExtrusion()->getDirection();
        return d && !(std::abs(d[0]) < 1e-9 && std::abs(d[1]) < 1e-9 && std::abs(d[2]) > 0);
    }

    static uint32_t rgbOf(int colour, int colour24, uint32_t inherited)
    {
        // A true colour wins over an index. Indices 1 to 255 are looked up in dxflib's table of
        // parts from 0 to 1; 0 (by block) and 256 (by layer) name no colour of their own and give
        // the inherited one. A part of 0.5 becomes 128.
        if (colour24 >= 0)
            return uint32_t(colour24) & 0xFFFFFF;
        const int c = std::abs(colour);
        if (c == 0 || c >= 256)
            return inherited;
        const auto byte = [](double v) { return uint32_t(std::clamp(std::lround(v * 255), 0L, 255L)); };
        return byte(dxfColors[c][0]) << 16 | byte(dxfColors[c][1]) << 8 | byte(dxfColors[c][2]);
    }

    // Begins every figure with the attributes of the current entity. Pass ocs as true for entities
    // whose coordinates lie in their own plane (arcs, circles, texts, flat polylines, solids) and
    // false for world coordinates (lines, points, ellipses, splines). The flags cleared or set
    // here belong to the figure begun last, so a figure still open when the next start() runs
    // would be judged by that one's flags.
    RawFigure start(FigureKind kind, bool ocs)
    {
        RawFigure f;
        f.figure.kind = kind;
        const DL_Attributes a = getAttributes();
        f.layer = a.getLayer();
        f.colour = a.getColor();
        f.colour24 = a.getColor24();
        f.lineweight = a.getWidth();
        badFigure = false;
        offPlane = false;
        if (ocs) {
            if (direction3d())
                offPlane = true;
            else if (extrusionBelow())
                f.figure.toDrawing.scale(-1, 1);
        }
        if (a.isInPaperSpace())
            paperSpace = true;
        else
            paperSpace = false;
        return f;
    }
    void flatness(double z1, double z2)
    {
        if (std::isfinite(z1) && std::isfinite(z2) && z1 != z2)
            flat3d = true;
    }
    void splineZ(double z)
    {
        if (!haveSpline)
            return;
        // Called after the point is stored, so a total of 1 means that this is the spline's first
        // point, and its height is the one the others are compared with.
        if (spline->figure.points.size() + fitPoints.size() == 1)
            firstZ = z;
        else if (z != firstZ)
            flat3d = true;
    }
    void conic(RawFigure& f, double cx, double cy, double r, double t0, double t1)
    {
        f.figure.centre = QPointF(cx, cy);
        f.figure.u = QPointF(r, 0);
        f.figure.v = QPointF(0, r);
        f.figure.t0 = t0;
        f.figure.t1 = t1;
        // Written as a negation so that a radius that is not a number is refused along with zero
        // and negative ones. Call this after start(), which clears the flag.
        if (!(r > 0))
            badFigure = true;
    }
    void solid(const DL_TraceData& d, bool)
    {
        finishPolyline();
        RawFigure f = start(FigureKind::Solid, true);
        // The third and fourth corners come crosswise.
        f.figure.points = {QPointF(d.x[0], d.y[0]), QPointF(d.x[1], d.y[1]), QPointF(d.x[3], d.y[3]),
                           QPointF(d.x[2], d.y[2])};
        f.figure.bulges.assign(4, 0.0);
        // A triangle is written as a solid whose third and fourth corners are the same. One of the
        // two is dropped, with its bulge, so that points and bulges stay the same length.
        if (f.figure.points[2] == f.figure.points[3]) {
            f.figure.points.pop_back();
            f.figure.bulges.pop_back();
        }
        f.figure.closed = true;
        f.figure.filled = true;
        add(std::move(f));
    }
    void dimension()
    {
        finishPolyline();
        note(QStringLiteral("dimensions"));
    }
    void note(const QString& what)
    {
        if (current != &discard)
            ++notHeld[what];
    }

    // The one gate for numbers: what is stored in a block has finite coordinates of at most
    // MaxCoordinate, positive weights and a conic sweep of no more than one turn. Code after this,
    // from the explosion to the extents, relies on it.
    bool valid(const Figure& f) const
    {
        auto ok = [](double v) { return std::isfinite(v) && std::abs(v) <= MaxCoordinate; };
        for (const QPointF& p : f.points)
            if (!ok(p.x()) || !ok(p.y()))
                return false;
        for (double b : f.bulges)
            if (!std::isfinite(b) || std::abs(b) > 1e6)
                return false;
        if (f.kind == FigureKind::Conic) {
            for (double v : {f.centre.x(), f.centre.y(), f.u.x(), f.u.y(), f.v.x(), f.v.y()})
                if (!ok(v))
                    return false;
            if (!std::isfinite(f.t0) || !std::isfinite(f.t1) || std::abs(f.t1 - f.t0) > 2 * M_PI + 1e-6)
                return false;
        }
        for (double v : f.knots)
            if (!std::isfinite(v))
                return false;
        for (double v : f.weights)
            if (!std::isfinite(v) || v <= 0)
                return false;
        if (f.kind == FigureKind::Text && (!std::isfinite(f.height) || !std::isfinite(f.angle)))
            return false;
        return true;
    }

    // The way into a block for every figure. The reasons for refusal are tried in order and the
    // first one counts, so a bad figure in paper space is listed once, as paper space. The flags
    // tested are those left by the last start().
    void add(RawFigure f)
    {
        if (current == &discard)
            return;
        if (paperSpace) {
            ++notHeld[QStringLiteral("entities in paper space")];
            return;
        }
        if (offPlane) {
            ++notHeld[QStringLiteral("entities not lying flat in the plan")];
            return;
        }
        if (badFigure || !valid(f.figure)) {
            ++notHeld[QStringLiteral("entities with a coordinate that is not a number")];
            return;
        }
        if (flat3d)
            ++notHeld[QStringLiteral("3D lines and curves placed flat, their heights left out")];
        flat3d = false;
        points += qint64(f.figure.points.size());
        // Past the limit the first message is kept and nothing more is stored, while dxflib reads
        // on to the end of the file. Read tests failure afterwards and then gives up the whole
        // drawing.
        if (++figureCount > MaxFigures || points > MaxTotalPoints) {
            if (failure.isEmpty())
                failure = QStringLiteral("The DXF file holds more than %1 figures or %2 points: more than a plan "
                                         "can take.")
                              .arg(MaxFigures)
                              .arg(MaxTotalPoints);
            return;
        }
        current->figures.push_back(std::move(f));
    }

    void finishPolyline()
    {
        if (!havePolyline)
            return;
        // Cleared before anything else, so each polyline is handed on once however many calls end
        // it. One that never got a vertex is dropped without being counted.
        havePolyline = false;
        if (tooManyVertices) {
            tooManyVertices = false;
            ++notHeld[QStringLiteral("polylines of more than %1 vertices").arg(MaxVertices)];
            polyline.reset();
            return;
        }
        RawFigure f = std::move(*polyline);
        polyline.reset();
        if (f.figure.points.empty())
            return;
        add(std::move(f));
    }
    void finishSpline()
    {
        if (!haveSpline)
            return;
        haveSpline = false;
        RawFigure f = std::move(*spline);
        spline.reset();
        // Control points are preferred. Without them the curve goes through the fit points, and
        // knots and weights, which describe control points, are cleared. Either way fitPoints must
        // be empty afterwards, or the next spline would start with this one's points.
        if (f.figure.points.empty()) {
            f.figure.points = std::move(fitPoints);  // drawn through its fit points
            f.figure.knots.clear();
            f.figure.weights.clear();
            f.figure.throughPoints = true;
        }
        fitPoints.clear();
        if (f.figure.points.size() < 2) {
            ++notHeld[QStringLiteral("splines without points")];
            return;
        }
        add(std::move(f));
    }
    void finishHatch()
    {
        if (!haveHatch)
            return;
        haveHatch = false;
        RawFigure f = std::move(*hatch);
        hatch.reset();
        std::vector<HatchLoop> loops = std::move(hatchLoops);
        hatchLoops.clear();
        if (!hatchSolid) {
            ++notHeld[QStringLiteral("pattern hatches")];
            return;
        }
        if (hatchTooMany) {
            ++notHeld[QStringLiteral("hatches of more than %1 areas").arg(MaxHatchAreas)];
            return;
        }
        if (hatchUnplaceable) {
            ++notHeld[QStringLiteral("hatches bounded by curves")];
            return;
        }
        for (HatchLoop& l : loops)
            if (l.points.size() > 1 && l.points.front() == l.points.back()) {
                l.points.pop_back();
                l.bulges.pop_back();
            }
        // Several areas side by side are each one; an area with a hole in
        // it is not the plan's.
        std::vector<QRectF> boxes;
        for (const HatchLoop& l : loops)
            boxes.push_back(l.circle ? QRectF(l.centre.x() - l.radius, l.centre.y() - l.radius, 2 * l.radius,
                                              2 * l.radius)
                                     : boundsOf(l.points));
        // Each pair is looked at in both orders, as either loop may hold the other. The box test
        // is cheap and comes first; MaxHatchAreas keeps the number of pairs in bounds.
        for (size_t i = 0; i < loops.size(); ++i)
            for (size_t j = 0; j < loops.size(); ++j)
                if (i != j && boxes[i].intersects(boxes[j]) && inside(loops[j], loops[i])) {
                    ++notHeld[QStringLiteral("hatches with holes")];
                    return;
                }
        for (HatchLoop& l : loops) {
            RawFigure one = f;
            one.figure.filled = true;
            if (l.circle) {
                one.figure.kind = FigureKind::Conic;
                conic(one, l.centre.x(), l.centre.y(), l.radius, 0, 2 * M_PI);
                one.figure.filled = true;
                add(std::move(one));
                continue;
            }
            // Fewer than three points enclose no area; such a loop is left out and the hatch's
            // other loops are still placed.
            if (l.points.size() < 3)
                continue;
            one.figure.points = std::move(l.points);
            one.figure.bulges = std::move(l.bulges);
            one.figure.closed = true;
            add(std::move(one));
        }
    }

    // One boundary of a hatch: either a whole circle, held by centre and radius, or an outline
    // whose points and bulges run in parallel.
    struct HatchLoop {
        std::vector<QPointF> points;
        std::vector<double> bulges;
        bool circle = false;
        QPointF centre;
        double radius = 0;
    };
    static QRectF boundsOf(const std::vector<QPointF>& p)
    {
        if (p.empty())
            return {};
        double x0 = p[0].x(), y0 = p[0].y(), x1 = x0, y1 = y0;
        for (const QPointF& q : p) {
            x0 = std::min(x0, q.x());
            y0 = std::min(y0, q.y());
            x1 = std::max(x1, q.x());
            y1 = std::max(y1, q.y());
        }
        return QRectF(QPointF(x0, y0), QPointF(x1, y1));
    }
    // A point of loop a lies inside loop b.
    static bool inside(const HatchLoop& a, const HatchLoop& b)
    {
        const QPointF p = a.circle ? a.centre : (a.points.empty() ? QPointF() : a.points.front());
        if (a.points.empty() && !a.circle)
            return false;
        if (b.circle)
            return std::hypot(p.x() - b.centre.x(), p.y() - b.centre.y()) < b.radius;
        // Each edge that crosses the height of p to its right flips the answer. For the square
        // (0,0)-(10,10) and p = (4,5) the edge at x = 10 flips it and the one at x = 0 does not,
        // so p is inside. An edge with both ends at one height fails the first test, which also
        // keeps the division from being by zero.
        bool in = false;
        const std::vector<QPointF>& v = b.points;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++)
            if ((v[i].y() > p.y()) != (v[j].y() > p.y()) &&
                p.x() < (v[j].x() - v[i].x()) * (p.y() - v[i].y()) / (v[j].y() - v[i].y()) + v[i].x())
                in = !in;
        return in;
    }

    Block discard;
    Block* current = &model;
    std::optional<RawFigure> polyline;
    bool havePolyline = false;
    bool polyline3d = false;
    bool skipVertices = false;
    bool tooManyVertices = false;
    std::optional<RawFigure> spline;
    bool haveSpline = false;
    std::vector<QPointF> fitPoints;
    std::optional<RawFigure> hatch;
    bool haveHatch = false;
    bool hatchSolid = false;
    bool hatchUnplaceable = false;
    std::vector<HatchLoop> hatchLoops;
    int hatchPoints = 0;
    bool hatchTooMany = false;
    bool loopPending = false;
    std::string mtextChunks;
    bool badFigure = false;
    bool offPlane = false;
    bool paperSpace = false;
    bool flat3d = false;
    double firstZ = 0;
};

// ---------------------------------------------------------------------------
// Exploding the blocks

struct Inherited {
    std::string layer;   // for entities on layer "0"
    int colour24 = -1;   // for entities by block: the insert's colour
    int lineweight = -1;
};

// Turns the collected blocks into one flat list of figures in drawing coordinates. explode() calls
// itself for each copy of each insert, passing down the combined transform and what the inner
// entities inherit. The recursion is held by the stack of open blocks, the nesting depth, the
// number of visits and the totals of figures and points. Once failure is set, each level returns.
class Exploder {
public:
    Exploder(Collector& c, DxfContents& out) : c_(c), out_(out)
    {
        for (size_t i = 0; i < c.layers.size(); ++i) {
            // emplace leaves an existing key alone, so of two layers differing only in letter case
            // the first gets all the figures. The second stays in the list, to keep the indices
            // matching rawLayerNames, but without figures.
            layerIndex_.emplace(c.layers[i].first, int(i));
            out.layers.push_back(c.layers[i].second);
        }
    }
    QString failure;
    std::map<QString, int> notHeld;

    void run()
    {
        Inherited top;
        top.layer = "0";
        explode(c_.model, QTransform(), top, 0, true);
    }

private:
    int layerOf(const std::string& name, const Inherited& in)
    {
        std::string key = upper(name);
        // An entity on layer "0" of a block lies on the layer of the insert; in the model, where
        // run() passes "0", it stays on "0". With an insert on "DOORS", its lines on "0" go to
        // "DOORS" and its lines on "GLASS" stay on "GLASS".
        if (key.empty() || key == "0")
            key = upper(in.layer.empty() ? std::string("0") : in.layer);
        auto it = layerIndex_.find(key);
        if (it != layerIndex_.end())
            return it->second;
        // Entities may name a layer that the file's table lacks. It is added on first use, spelled
        // as that entity spells it, and later entities find it by its key.
        Layer l;
        l.name = QString::fromStdString(key == upper(name) ? name : in.layer);
        if (l.name.isEmpty())
            l.name = QStringLiteral("0");
        out_.layers.push_back(l);
        c_.rawLayerNames.push_back(l.name.toStdString());
        const int index = int(out_.layers.size()) - 1;
        layerIndex_.emplace(key, index);
        return index;
    }
    uint32_t colourOf(int colour, int colour24, int layer, const Inherited& in) const
    {
        if (colour24 >= 0)
            return uint32_t(colour24) & 0xFFFFFF;
        if (colour == 0)  // by block: the insert's colour, already resolved
            return in.colour24 >= 0 ? uint32_t(in.colour24) & 0xFFFFFF : out_.layers[size_t(layer)].rgb;
        if (colour < 0 || colour >= 256)  // by layer
            return out_.layers[size_t(layer)].rgb;
        const auto byte = [](double v) { return uint32_t(std::clamp(std::lround(v * 255), 0L, 255L)); };
        return byte(dxfColors[colour][0]) << 16 | byte(dxfColors[colour][1]) << 8 | byte(dxfColors[colour][2]);
    }

    // The figures of the file's own entities are used once: they are moved.
    void explode(Block& b, const QTransform& toDrawing, const Inherited& in, int depth, bool once)
    {
        if (once)
            out_.figures.reserve(out_.figures.size() + b.figures.size());
        for (RawFigure& r : b.figures) {
            if (!failure.isEmpty())
                return;
            if (out_.figures.size() >= size_t(MaxFigures) || points_ + qint64(r.figure.points.size()) > MaxTotalPoints) {
                failure = QStringLiteral("The DXF file holds more than %1 figures or %2 points once its blocks are "
                                         "exploded: more than a plan can take.")
                              .arg(MaxFigures)
                              .arg(MaxTotalPoints);
                return;
            }
            // A block's figures must be copied, because another insert or another copy may need
            // them again. Those of the model are used once and can be moved.
            Figure f = once ? std::move(r.figure) : r.figure;
            if (!toDrawing.isIdentity())
                f.toDrawing = f.toDrawing * toDrawing;
            f.layer = layerOf(r.layer, in);
            f.rgb = colourOf(r.colour, r.colour24, f.layer, in);
            f.lineweight = r.lineweight == -2 ? in.lineweight : r.lineweight;
            points_ += qint64(f.points.size());
            out_.figures.push_back(std::move(f));
        }
        for (const Insert& i : b.inserts) {
            if (!failure.isEmpty())
                return;
            auto it = c_.blocks.find(i.block);
            if (it == c_.blocks.end()) {
                ++notHeld[QStringLiteral("inserts of blocks the file does not define")];
                continue;
            }
            // stack_ holds the blocks now being exploded, outermost first. If A inserts B and B
            // inserts A, the inner A is found here and left out, while the rest of both is still
            // placed. A block used twice side by side is no such case, as it is taken off the
            // stack after each insert.
            if (std::find(stack_.begin(), stack_.end(), i.block) != stack_.end()) {
                ++notHeld[QStringLiteral("blocks that insert themselves")];
                continue;
            }
            if (depth + 1 > MaxNesting) {
                ++notHeld[QStringLiteral("blocks nested more than %1 deep").arg(MaxNesting)];
                continue;
            }
            Block& child = it->second;
            Inherited inner;
            // An insert on layer "0" hands on the layer it was itself given, so the rule for "0"
            // holds through several levels of blocks.
            inner.layer = upper(i.layer) == "0" || i.layer.empty() ? in.layer : i.layer;
            // What the block's entities take "by block": the insert's colour.
            inner.colour24 = int(colourOf(i.colour, i.colour24, layerOf(i.layer, in), in));
            inner.lineweight = i.lineweight == -2 ? in.lineweight : i.lineweight;
            stack_.push_back(i.block);
            for (int row = 0; row < i.rows && failure.isEmpty(); ++row)
                for (int col = 0; col < i.cols && failure.isEmpty(); ++col) {
                    // The limit on figures does not stop blocks that hold only inserts: blocks
                    // that each insert the next ten times, six levels deep, ask for a million
                    // visits without one figure. Hence the visits are counted as well.
                    if (++visits_ > qint64(MaxFigures) * 4) {
                        failure = QStringLiteral("The DXF file's blocks insert one another more than %1 times: "
                                                 "more than a plan can take.")
                                      .arg(qint64(MaxFigures) * 4);
                        break;
                    }
                    QTransform local;
                    local.translate(col * i.colSpacing, row * i.rowSpacing);
                    QTransform base;
                    base.translate(-child.base.x(), -child.base.y());
                    // Read from left to right: base point to the origin, scale, offset of the
                    // copy, turn and move, then the parent's transform. With base (10,0), scale 2,
                    // column 1 at spacing 5, angle 90 and insertion at (100,50), the point (13,1)
                    // becomes (3,1), (6,2), (11,2) and at last (98,61). The offset comes after the
                    // scale, so the spacing is not scaled, but before the turn, so the rows turn
                    // with the insert.
                    const QTransform t = base * i.inside * local * i.copyFrame * toDrawing;
                    explode(child, t, inner, depth + 1, false);
                }
            stack_.pop_back();
        }
    }

    Collector& c_;
    DxfContents& out_;
    std::unordered_map<std::string, int> layerIndex_;
    std::vector<std::string> stack_;
    qint64 points_ = 0;
    qint64 visits_ = 0;
};

// Codes of the header variable $INSUNITS. The -1 that Collector starts with, 0 for no units, and
// the units the program does not offer all give Unknown, and the caller must then supply them.
DxfUnits unitsOf(int insUnits)
{
    switch (insUnits) {
    case 1: return DxfUnits::Inches;
    case 2: return DxfUnits::Feet;
    case 4: return DxfUnits::Millimetres;
    case 5: return DxfUnits::Centimetres;
    case 6: return DxfUnits::Metres;
    default: return DxfUnits::Unknown;
    }
}

// The first point replaces the zeros of an empty rectangle; otherwise a drawing far from the
// origin would have extents reaching back to (0, 0).
void include(DxfExtents& e, const QPointF& p)
{
    if (e.empty) {
        e = DxfExtents{p.x(), p.y(), p.x(), p.y(), false};
        return;
    }
    e.minX = std::min(e.minX, p.x());
    e.minY = std::min(e.minY, p.y());
    e.maxX = std::max(e.maxX, p.x());
    e.maxY = std::max(e.maxY, p.y());
}

QString plural(int n, const QString& what) { return QStringLiteral("%1 %2").arg(n).arg(what); }

} // namespace

DxfScan Read(const QByteArray& bytes)
{
    DxfScan scan;
    // The checks run from cheap to dear, and each ends with a message and no contents. checkBytes
    // must have passed before dxflib gets the bytes.
    if (bytes.size() > MaxFileBytes) {
        scan.message = QStringLiteral("The DXF file is larger than %1 MB: more than a plan can take.")
                           .arg(MaxFileBytes / (1024 * 1024));
        return scan;
    }
    if (bytes.startsWith("AutoCAD Binary DXF")) {
        scan.message = QStringLiteral("The file is a binary DXF file; only DXF files saved as text can be read.");
        return scan;
    }
    if (bytes.trimmed().isEmpty()) {
        scan.message = QStringLiteral("The DXF file is empty.");
        return scan;
    }
    CheckResult check = checkBytes(bytes);
    if (!check.message.isEmpty()) {
        scan.message = check.message;
        return scan;
    }

    Collector collector;
    {
        std::istringstream in(std::string(bytes.constData(), size_t(bytes.size())));
        DL_Dxf dxf;
        // bad_alloc is derived from std::exception, so it has to be caught first to get its own
        // message.
        try {
            dxf.in(in, &collector);
        } catch (const std::bad_alloc&) {
            scan.message = QStringLiteral("The DXF file asks for more memory than there is.");
            return scan;
        } catch (const std::exception&) {
            scan.message = QStringLiteral("The DXF file is damaged: it cannot be read.");
            return scan;
        }
        collector.finishAll();
    }
    if (!collector.failure.isEmpty()) {
        scan.message = collector.failure;
        return scan;
    }
    // A text file of numbers can pass checkBytes as valid pairs and give dxflib nothing to report.
    // A real drawing leaves a trace in at least one of these.
    if (collector.version.empty() && collector.layers.empty() && collector.model.figures.empty() &&
        collector.model.inserts.empty() && collector.notHeld.empty()) {
        scan.message = QStringLiteral("The file is not a DXF drawing: it holds no header, layer or entity.");
        return scan;
    }

    auto contents = std::make_shared<DxfContents>();
    Exploder exploder(collector, *contents);
    exploder.run();
    if (!exploder.failure.isEmpty()) {
        scan.message = exploder.failure;
        return scan;
    }

    // The code page: UTF-8 from AutoCAD 2007 on, else the header's.
    scan.version = QString::fromLatin1(collector.version.c_str());
    const TextDecoder decoder(collector.version, collector.codepage);
    scan.codepage = decoder.name();
    // Exploder has kept both lists in step, so the index joins each layer with its raw name. The
    // names are cut to 100 characters after decoding, not before, so that no multi-byte character
    // is split.
    for (size_t i = 0; i < contents->layers.size() && i < collector.rawLayerNames.size(); ++i)
        contents->layers[i].name = decoder.plain(collector.rawLayerNames[i]).left(100);
    for (dxfread::Figure& f : contents->figures)
        if (f.kind == FigureKind::Text) {
            f.lines = f.mtext ? decoder.mtext(f.raw) : QStringList{decoder.text(f.raw)};
            // The contents live as long as the scan that shares them, and each copy of a block has
            // its own raw bytes, so the memory is given back once the lines are decoded.
            f.raw.clear();
            f.raw.shrink_to_fit();
        }

    // Layers with the same name but for letter case are one.
    scan.fileUnits = unitsOf(collector.insUnits);
    std::vector<int> counts(contents->layers.size(), 0);
    std::vector<DxfExtents> extents(contents->layers.size());
    for (const dxfread::Figure& f : contents->figures) {
        // The size handed to Outline grows with the figure: 0.05 for a circle of radius 500, and
        // 0.0001 for anything whose u is not longer than 1.
        const double size = std::max(1e-9, 1e-4 * std::max(std::hypot(f.u.x(), f.u.y()), 1.0));
        for (const QPointF& p : Outline(f, size))
            if (std::isfinite(p.x()) && std::isfinite(p.y())) {
                include(scan.extents, p);
                include(extents[size_t(f.layer)], p);
            }
        ++counts[size_t(f.layer)];
    }
    scan.entities = int(contents->figures.size());
    // Layers without figures are not listed, so a position in scan.layers is not the index a
    // figure holds in its layer field; that one counts in contents->layers.
    for (size_t i = 0; i < contents->layers.size(); ++i) {
        if (counts[i] == 0)
            continue;
        scan.layers.push_back(DxfLayerInfo{contents->layers[i].name, counts[i], contents->layers[i].off, extents[i]});
    }
    // Counts with the same wording are added together, and the map puts the lines in alphabetical
    // order. The unknown entity kinds follow after them.
    std::map<QString, int> notHeld = collector.notHeld;
    for (const auto& [what, n] : exploder.notHeld)
        notHeld[what] += n;
    for (const auto& [what, n] : notHeld)
        scan.notHeld << plural(n, what);
    for (const auto& [name, n] : check.unknownEntities)
        scan.notHeld << plural(n, QStringLiteral("entities of the kind %1").arg(QString::fromStdString(name)));
    scan.contents = std::move(contents);
    return scan;
}

} // namespace dxfread

DxfScan ScanDxf(const QByteArray& bytes) { return dxfread::Read(bytes); }

DxfScan ScanDxfFile(const QString& path)
{
    DxfScan scan;
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        scan.message = QStringLiteral("The DXF file \"%1\" cannot be opened.").arg(info.fileName());
        return scan;
    }
    // Asked before readAll(), so a file that is too large is not loaded at all. Read makes the
    // same check for bytes that come from elsewhere.
    if (file.size() > dxfread::MaxFileBytes) {
        scan.message = QStringLiteral("The DXF file is larger than %1 MB: more than a plan can take.")
                           .arg(dxfread::MaxFileBytes / (1024 * 1024));
        return scan;
    }
    return ScanDxf(file.readAll());
}
