#pragma once
// The editor model on a real plan bitmap, with synthetic mouse events, and
// a drawing object that records the steps the editor drives it with.

#include "drawing/ItemTestSupport.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DrawItemTypes.h"
#include "drawing/model/Scale.h"
#include "editor/EditorState.h"

#include <QRegion>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace editortest {

// The left button held, as the editor is told during a drag with it.
inline constexpr ShiftState L = ShiftLeft;

// An object of any class name that writes its steps into a shared log; it
// draws nothing, so the plan shows only what the real objects draw.
class RecordingItem : public OL_DrawItem {
public:
    RecordingItem(QString name, QStringList& log, bool throwOnDrag) : name_(std::move(name)), log_(log), throw_(throwOnDrag) {}
    QString ClassName() const override { return name_; }
    void StartAt(Bitmap&, int x, int y) override { record("StartAt", x, y); SetBoundsToPoint(x, y); }
    void DragTo(Bitmap&, int x, int y, bool final) override
    {
        if (throw_)
            throw std::runtime_error("drag failed");
        record(final ? "DragTo final" : "DragTo", x, y);
        IncludePoint(x, y);
    }
    void MoveWhileDrawing(Bitmap&, int x, int y) override { record("MoveWhileDrawing", x, y); }
    void ClickAt(Bitmap&, int x, int y) override { record("ClickAt", x, y); }
    void ReleaseAt(Bitmap&, int x, int y) override { record("ReleaseAt", x, y); }
    bool FinishDrawing(Bitmap&) override { log_ << QStringLiteral("FinishDrawing"); return true; }

private:
    void record(const char* step, int x, int y) { log_ << QStringLiteral("%1 %2,%3").arg(QLatin1String(step)).arg(x).arg(y); }
    QString name_;
    QStringList& log_;
    bool throw_;
};

// Real objects from the standard table; the names given are recording ones.
class MixedFactory : public DrawItemFactory {
public:
    MixedFactory(QStringList recorded, bool throwOnDrag = false) : recorded_(std::move(recorded)), throw_(throwOnDrag) {}
    std::unique_ptr<OL_DrawItem> Create(const QString& className) const override
    {
        if (recorded_.contains(className))
            return std::make_unique<RecordingItem>(className, log, throw_);
        return StandardDrawItems().Create(className);
    }
    mutable QStringList log;

private:
    QStringList recorded_;
    bool throw_;
};

// A white plan, its object list and scale, and the editor on them.
struct Editor {
    explicit Editor(const DrawItemFactory* factory = nullptr)
        : plan(200, 150, pixfmt::Bits24), scale(96), state(plan, list, scale, factory)
    {
        list.RenderAll(plan);
        state.ApplyPen();
        state.Options().CurrentColour = 0x0000FF;
        state.Options().LineWidth = 2;
    }
    // A line-like object drawn by a left drag.
    void drag(ToolCode tool, QPoint from, QPoint to)
    {
        state.SelectTool(tool);
        state.MousePress(MouseButton::Left, L, from.x(), from.y());
        state.MouseMove(L, to.x(), to.y());
        state.MouseRelease(MouseButton::Left, 0, to.x(), to.y());
    }
    // A box-like object (rectangle, ellipse, circle) ended by a right press.
    void box(ToolCode tool, QPoint from, QPoint to)
    {
        state.SelectTool(tool);
        state.MousePress(MouseButton::Left, L, from.x(), from.y());
        state.MouseMove(L, to.x(), to.y());
        state.MousePress(MouseButton::Right, ShiftRight, to.x(), to.y());
    }
    // The plan as the list alone paints it.
    Bitmap rendered()
    {
        Bitmap b(plan.width(), plan.height(), plan.pixelFormat());
        list.RenderAll(b);
        return b;
    }
    Bitmap plan;
    OL_DrawItemList list;
    O_Scale scale;
    EditorState state;
};

// The smallest rectangle holding every pixel that differs between a and b.
inline QRect changedArea(const Bitmap& a, const Bitmap& b)
{
    QRect r;
    const int bytes = a.bytesPerPixel();
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (memcmp(a.constScanLine(y) + x * bytes, b.constScanLine(y) + x * bytes, size_t(bytes)) != 0)
                r |= QRect(x, y, 1, 1);
    return r;
}

// How many pixels differ between a and b outside region.
inline int changedOutside(const Bitmap& a, const Bitmap& b, const QRegion& region)
{
    int n = 0;
    const int bytes = a.bytesPerPixel();
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (memcmp(a.constScanLine(y) + x * bytes, b.constScanLine(y) + x * bytes, size_t(bytes)) != 0 &&
                !region.contains(QPoint(x, y)))
                ++n;
    return n;
}

} // namespace editortest
