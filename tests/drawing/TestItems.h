/*
 * Gives model tests an object whose record and bounds are simple to predict and which counts its
 * draws and removals. TestBox saves the base record first, then pen, then brush, and loads them in
 * that same order. ClassName returns the name that TestFactory compares, so a saved box can be
 * made again by name. Other names go on to the standard types.
 */
#pragma once
// Drawing objects for the model tests: a filled box with a pen and brush
// record, and a type table that knows it and the combined object.

#include "drawing/model/Combine.h"
#include "drawing/model/DrawItem.h"
#include "drawing/model/DrawItemTypes.h"
#include "drawing/model/DrawRecords.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"

#include <memory>

class TestBox : public OL_DrawItem {
public:
    TestBox() { KindName = QStringLiteral("Box"); Movable = 1; Resizable = 1; }
    TestBox(int l, int t, int r, int b, Colour fill = 0x0000FF) : TestBox()
    {
        SetBounds(l, t, r, b);
        brush.colour = fill;
    }

    QString ClassName() const override { return QStringLiteral("TestBox"); }
    std::unique_ptr<MemoryStream> SaveToStream() const override
    {
        auto s = OL_DrawItem::SaveToStream();
        drawrecord::writePen(*s, pen);
        drawrecord::writeBrush(*s, brush);
        return s;
    }
    void LoadFromStream(Stream& s) override
    {
        OL_DrawItem::LoadFromStream(s);
        pen = drawrecord::readPen(s);
        brush = drawrecord::readBrush(s);
    }
    // Moving and resizing change the bounds only; the bitmap passed in is not touched.
    void MoveBy(Bitmap&, int dx, int dy) override { Offset(dx, dy); }
    void ResizeTo(Bitmap&, const QRect& r) override { SetBounds(r); }
    QRect RemovePointsInRect(Bitmap&, const QRect& r) override
    {
        ++removeCalls;
        // Two pixels more on each side: a request for 10 to 20 reports 8 to 22.
        return r.adjusted(-2, -2, 2, 2);
    }
    void Draw(Bitmap& bitmap, bool clipped, int l, int t, int r, int b) override
    {
        BeginDraw(bitmap, clipped, l, t, r, b);
        bitmap.canvas().setPen(pen);
        bitmap.canvas().setPenMode(PenMode::Copy);
        bitmap.canvas().setBrush(brush);
        bitmap.canvas().rectangle(BoundsLeft, BoundsTop, BoundsRight + 1, BoundsBottom + 1);
        ++drawCalls;
        EndDraw(bitmap);
    }
    Dependence DependsOn() const override { return dependence; }
    bool UpdateFromDrawingData(Bitmap&) override
    {
        if (!grow)
            return false;
        // The value of grow stays set, so a second update enlarges the box again.
        Inflate(grow);
        return true;
    }

    Pen pen;
    Brush brush;
    Dependence dependence = Dependence::None;
    int grow = 0;
    int drawCalls = 0;
    int removeCalls = 0;
};

class TestFactory : public DrawItemFactory {
public:
    std::unique_ptr<OL_DrawItem> Create(const QString& name) const override
    {
        if (name == QLatin1String("TestBox"))
            return std::make_unique<TestBox>();
        return StandardDrawItems().Create(name);
    }
};

inline const TestFactory& testFactory()
{
    static const TestFactory f;
    return f;
}
