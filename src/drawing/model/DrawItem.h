#pragma once
// The base of every drawing object: the common fields, the 559-byte common
// record that heads every object record, the seven virtual operations, the
// drawing interface the editor's tools drive, the bounding-rectangle
// operations and the two direction constraints used while drawing with the
// constraint key.

#include "platform/Canvas.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class Bitmap;
class MemoryStream;
class O_Scale;
class O_ImageList;
class PlanPaint;
class Stream;

// Where an object writes its description (the editor's tool information box).
class InfoSink {
public:
    virtual ~InfoSink() = default;
    virtual void setInfoText(const QString& text) = 0;
};

// What drawing-wide data an object follows (the list refreshes these).
enum class Dependence { None, Scale, Logo, SystemLabel };

class OL_DrawItem {
public:
    // The common record's field widths: texts of up to TextChars characters
    // take a length byte more; the object version has 20 characters.
    static constexpr int TextChars = 100;
    static constexpr int TextFieldBytes = TextChars + 1;
    static constexpr int ClassNameBytes = TextFieldBytes;
    static constexpr int ObjectVersionBytes = 21;
    static constexpr int CommonRecordBytes = 559;
    static const QString CurrentObjectVersion;  // "ObjVer1.0"

    OL_DrawItem();
    virtual ~OL_DrawItem();
    OL_DrawItem(const OL_DrawItem&) = delete;
    OL_DrawItem& operator=(const OL_DrawItem&) = delete;

    // The name written as the record's type tag.
    virtual QString ClassName() const { return QStringLiteral("OL_DrawItem"); }

    // Slot 0: a new stream with the object's complete record. Classes call
    // the base first (the common record), then append their own fields.
    virtual std::unique_ptr<MemoryStream> SaveToStream() const;
    // Appends the complete record to a stream (the record of SaveToStream;
    // combined objects write their components without recursion).
    virtual void WriteRecord(Stream& s) const;
    // Slot 1: reads the record from just after the class name. Throws
    // StreamError when the stream ends inside the record.
    virtual void LoadFromStream(Stream& s);
    // Slot 2: shifts the object and its bounds.
    virtual void MoveBy(Bitmap& bitmap, int dx, int dy);
    // Slot 3: removes the points inside the rectangle (freehand family);
    // returns the changed area, empty when nothing changed.
    virtual QRect RemovePointsInRect(Bitmap& bitmap, const QRect& rect);
    // Slot 4: fits the object to the rectangle (left, top, right, bottom).
    virtual void ResizeTo(Bitmap& bitmap, const QRect& rect);
    // Slot 5: takes the canvas pen (and brush) as the object's own.
    virtual void ChangePen(Bitmap& bitmap);
    // Slot 6: draws the object in copy mode; with clipped set, only inside
    // (left - 1, top - 1) .. (right + 1, bottom + 1). The base keeps the canvas
    // pen and brush, which EndDraw gives back.
    virtual void Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom);
    // Paints the object on paper, PDF or SVG: the same geometry as Draw,
    // through the painter's plan-to-device transform. The base sends the
    // pixels Draw changes; families with a vector form override it.
    virtual void Paint(PlanPaint& out);

    // --- Drawing with a tool ------------------------------------------------
    // The steps of the editor's tools, on the object being made. The editor
    // calls them on whatever object its tool table created, never on a
    // class; each family overrides the steps its tools use and the others
    // do nothing. While an object is made it shows itself as a not-xor
    // rubber band, which a second identical drawing removes.
    //
    // The first press: the object takes the canvas pen (and brush) and its
    // first point, and shows its rubber band.
    virtual void StartAt(Bitmap& bitmap, int x, int y);
    // The mouse moved to (x, y) with the button held: the moving point (the
    // second corner, the rim, the next stroke point) follows it. With final
    // the object is drawn in copy mode instead of as a rubber band.
    virtual void DragTo(Bitmap& bitmap, int x, int y, bool final);
    // The whole rubber band follows the mouse, so that its moving point
    // lands on (x, y) (dragging with Ctrl).
    virtual void MoveWhileDrawing(Bitmap& bitmap, int x, int y);
    // A further press while the object is being made (the objects placed by
    // several clicks: picking a control point, the next vertex, ...).
    virtual void ClickAt(Bitmap& bitmap, int x, int y);
    // A button released while the object is being made.
    virtual void ReleaseAt(Bitmap& bitmap, int x, int y);
    // The point (x, y) as the constraint key turns it for this object
    // (horizontal, vertical or diagonal for lines, square for boxes).
    virtual QPoint Constrained(int x, int y) const { return QPoint(x, y); }
    virtual void DrawRubberBand(Bitmap& bitmap);
    virtual void DrawFinal(Bitmap& bitmap);
    // The tool's end (the editor's FinishCurrent): the object is drawn for
    // good where its rubber band was. False when the object is not to be
    // added to the list.
    virtual bool FinishDrawing(Bitmap& bitmap);
    // The object is given up while being made: its rubber band goes away.
    virtual void CancelDrawing(Bitmap& bitmap) { DrawRubberBand(bitmap); }

    // --- Reshaping a finished object by its handles -------------------------
    // The points by which the Move / Resize tool reshapes the object it has
    // taken: a line's end points, a box's corners, points on a circle's rim.
    // None for an object that is only moved or fitted to its dotted
    // rectangle (the stored Resizable flag is about that rectangle alone).
    virtual std::vector<QPoint> Handles() const { return {}; }
    // The handle grabbed by a press at (x, y), no farther than reach plan
    // pixels along either axis (the nearest one), or -1.
    virtual int HandleAt(int x, int y, int reach) const;
    // The handle dragged to (x, y): the object's points and bounds follow;
    // nothing is drawn.
    virtual void MoveHandle(int handle, int x, int y) { (void)handle; (void)x; (void)y; }
    // (x, y) as the constraint key turns it for the handle (along an axis or
    // a diagonal from a line's other end, a square on a box's opposite
    // corner).
    virtual QPoint ConstrainedHandle(int handle, int x, int y) const { (void)handle; return QPoint(x, y); }

    // Drawing-wide data the object shows, and its update from that data;
    // true when the object changed.
    virtual Dependence DependsOn() const { return Dependence::None; }
    virtual bool UpdateFromDrawingData(Bitmap& bitmap) { (void)bitmap; return false; }
    // The image index the object draws (inserts and pattern fills), else none.
    virtual bool UsesImage(int& index) const { (void)index; return false; }
    // The number of entries of the object's recorded list in use (points,
    // control points, runs, dots or stamps), or -1 for an object without one.
    virtual int RecordedCount() const { return -1; }
    // The image list the object looks its image up in when it draws.
    virtual void SetImageList(O_ImageList* list) { (void)list; }

    bool IsCombine() const { return isCombine_; }

    // The common record alone (the class name of this object first).
    void WriteCommonRecord(Stream& s) const;
    void ReadCommonRecord(Stream& s);

    void SaveCanvasPen(Bitmap& bitmap);
    void RestoreCanvasPen(Bitmap& bitmap);
    // Base part of Draw: keeps the pen and brush and sets the clip.
    void BeginDraw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom);
    // Gives the pen and brush back and removes the clip.
    void EndDraw(Bitmap& bitmap);

    void SetBoundsToPoint(int x, int y);
    void IncludePoint(int x, int y);
    void Inflate(int n);
    void Offset(int dx, int dy);
    // From a rectangle given as left, top, right, bottom (QRect's right() and
    // bottom() are taken as the bounds' right and bottom).
    void SetBounds(const QRect& r);
    void SetBounds(int left, int top, int right, int bottom);
    QRect Bounds() const { return QRect(QPoint(BoundsLeft, BoundsTop), QPoint(BoundsRight, BoundsBottom)); }
    bool ContainsPoint(int x, int y) const;
    bool OverlapsRect(int l, int t, int r, int b) const;

    // Stored fields, in record order.
    QString ObjectVersion = CurrentObjectVersion;
    uint8_t Movable = 0;
    uint8_t Resizable = 0;
    uint8_t PartlyErasable = 0;
    QString Description;
    int32_t RefX = 0;
    int32_t RefY = 0;
    QString ReservedText;
    QString KindName;
    QString ItemName;
    int32_t BoundsLeft = 0;
    int32_t BoundsRight = 0;
    int32_t BoundsTop = 0;
    int32_t BoundsBottom = 0;
    uint8_t Visible = 1;
    uint8_t Locked = 0;
    int32_t GroupNo = 0;

    // Not stored.
    Pen SavedPen;
    Brush SavedBrush;
    uint8_t HiddenForRefresh = 0;
    uint8_t TextRefresh = 0;
    InfoSink* InfoEdit = nullptr;
    O_Scale* Scale = nullptr;

protected:
    explicit OL_DrawItem(bool combine) : isCombine_(combine) {}

private:
    bool isCombine_ = false;
};

// The current point constrained to the diagonal through the start.
QPoint SnapToDiagonal(int x0, int y0, int x1, int y1);
// The current point constrained to the horizontal, the vertical or a
// diagonal through the start, whichever direction is nearest.
QPoint SnapToAxisOrDiagonal(int x0, int y0, int x1, int y1);
