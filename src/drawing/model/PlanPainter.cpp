#include "drawing/model/PlanPainter.h"

#include "drawing/model/Combine.h"
#include "drawing/model/DrawItem.h"
#include "drawing/model/DrawItemList.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/CanvasRecorder.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// The figures of one object, kept until it is known whether all of them
// have a vector form.
class FigureList : public CanvasRecorder {
public:
    // onPixels is called once, before the first figure without a vector
    // form changes the pixels.
    explicit FigureList(std::function<void()> onPixels) : onPixels_(std::move(onPixels)) {}

    void Add(Figure figure) override
    {
        if (!pixelsOnly_)
            figures_.push_back(std::move(figure));
    }
    // The figures so far stay vectors; from here on the object's changes go
    // out as pixels.
    void PixelsOnly() override
    {
        if (pixelsOnly_)
            return;
        pixelsOnly_ = true;
        onPixels_();
    }
    bool pixelsOnly() const { return pixelsOnly_; }

    void PaintOn(QPainter& p, NativeFigures* native) const
    {
        // The painter keeps pens and brushes it already has, so that a
        // document repeats no state; only a clipped figure saves it.
        for (const Figure& f : figures_) {
            if (native && native->Figure(f))
                continue;
            if (f.clip) {
                p.save();
                p.setClipRect(QRectF(*f.clip), Qt::IntersectClip);
            }
            p.setPen(f.pen);
            p.setBrush(f.brush);
            f.paint(p);
            if (f.clip)
                p.restore();
        }
    }

private:
    std::function<void()> onPixels_;
    std::vector<Figure> figures_;
    bool pixelsOnly_ = false;
};

// Sets the recorder on the canvas for the scope; recordOnly leaves the
// canvas's pixels as they are.
class Recording {
public:
    Recording(Canvas& canvas, CanvasRecorder* recorder, bool recordOnly = false)
        : canvas_(canvas), before_(canvas.recorder()), beforeOnly_(canvas.recordOnly())
    {
        canvas_.setRecorder(recorder);
        canvas_.setRecordOnly(recordOnly);
    }
    ~Recording()
    {
        canvas_.setRecorder(before_);
        canvas_.setRecordOnly(beforeOnly_);
    }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

private:
    Canvas& canvas_;
    CanvasRecorder* before_;
    bool beforeOnly_;
};

constexpr int PixelBlock = 4;

void drawWhole(OL_DrawItem& item, Bitmap& work) { item.Draw(work, false, 0, 0, work.width(), work.height()); }

} // namespace

PlanPaint::PlanPaint(QPainter& painter, Bitmap& work, bool white) : painter_(painter), work_(work), white_(white) {}

QRect PlanPaint::changedArea(const OL_DrawItem& item) const
{
    // The bounds with room for a wide pen's round ends and the objects that
    // paint one pixel beyond their corner.
    const QRect bounds = item.Bounds().normalized();
    if (bounds.isEmpty() && bounds.width() <= 0)
        return {};
    const QRect plan(0, 0, work_.width(), work_.height());
    const qint64 margin = 8;
    const QRect grown(QPoint(int(std::max<qint64>(qint64(bounds.left()) - margin, -1)),
                             int(std::max<qint64>(qint64(bounds.top()) - margin, -1))),
                      QPoint(int(std::min<qint64>(qint64(bounds.right()) + margin, plan.right() + 1)),
                             int(std::min<qint64>(qint64(bounds.bottom()) + margin, plan.bottom() + 1))));
    return grown.intersected(plan);
}

QByteArray PlanPaint::snapshot(const QRect& area) const
{
    // The pixels as they are, in the plan's own format, read without
    // stopping the canvas's painter (it writes straight into them).
    QByteArray out;
    if (area.isEmpty())
        return out;
    const qsizetype row = qsizetype(area.width()) * work_.bytesPerPixel();
    out.resize(row * area.height());
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(out.data() + y * row, work_.constScanLine(area.top() + y) + qsizetype(area.left()) * work_.bytesPerPixel(),
                    size_t(row));
    return out;
}

void PlanPaint::paintChange(const QRect& area, const QByteArray& before)
{
    if (area.isEmpty() || before.isEmpty())
        return;
    const int bytes = work_.bytesPerPixel();
    const qsizetype row = qsizetype(area.width()) * bytes;
    QImage changed;
    for (int y = 0; y < area.height(); ++y) {
        const uchar* a = work_.constScanLine(area.top() + y) + qsizetype(area.left()) * bytes;
        const char* b = before.constData() + y * row;
        if (std::memcmp(a, b, size_t(row)) == 0)
            continue;
        if (changed.isNull()) {
            changed = QImage(area.size(), QImage::Format_ARGB32);
            changed.fill(Qt::transparent);
        }
        auto* out = reinterpret_cast<QRgb*>(changed.scanLine(y));
        for (int x = 0; x < area.width(); ++x)
            if (std::memcmp(a + x * bytes, b + x * bytes, size_t(bytes)) != 0)
                out[x] = colour::toRgb(work_.pixel(area.left() + x, area.top() + y)) | 0xFF000000u;
    }
    if (changed.isNull())
        return;
    ++pixelObjects_;
    painter_.save();
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_.setRenderHint(QPainter::LosslessImageRendering, true);
    // Each pixel as a square of 4 x 4 image pixels: viewers smooth an image
    // they enlarge a little, which would blur single pixels on paper. A
    // writer that keeps images as files of their own takes the pixels.
    if (native_ && native_->ImagesAtPlanPixels())
        painter_.drawImage(QRectF(area), changed);
    else
        painter_.drawImage(QRectF(area), changed.scaled(changed.size() * PixelBlock, Qt::IgnoreAspectRatio,
                                                        Qt::FastTransformation));
    painter_.restore();
}

void PlanPaint::CatchUp()
{
    // The plan is made white only when something is first drawn on it.
    if (!white_) {
        work_.fillWhite();
        white_ = true;
    }
    // In list order, as the plan drew them.
    for (OL_DrawItem* item : pending_)
        drawWhole(*item, work_);
    pending_.clear();
}

void PlanPaint::PaintPixels(OL_DrawItem& item)
{
    CatchUp();
    const QRect area = changedArea(item);
    const QByteArray before = snapshot(area);
    drawWhole(item, work_);
    paintChange(area, before);
}

void PlanPaint::PaintFigures(OL_DrawItem& item)
{
    {
        // First taken down without touching the work bitmap: figures that
        // all have a vector form do not need the pixels under them, and the
        // object is drawn there only when a later object reads them.
        FigureList figures([] {});
        {
            Recording rec(work_.canvas(), &figures, true);
            drawWhole(item, work_);
        }
        if (!figures.pixelsOnly()) {
            figures.PaintOn(painter_, native_);
            pending_.push_back(&item);
            return;
        }
    }
    // Some of it exists only as pixels: the plan as far as here, then the
    // object on it as on the screen.
    CatchUp();
    const QRect area = changedArea(item);
    QByteArray before;
    FigureList figures([&] { before = snapshot(area); });
    {
        Recording rec(work_.canvas(), &figures);
        drawWhole(item, work_);
    }
    figures.PaintOn(painter_, native_);
    if (figures.pixelsOnly())
        paintChange(area, before);
}

void PlanPaint::DrawOnWork(OL_DrawItem& item)
{
    CatchUp();
    drawWhole(item, work_);
}

void PlanPaint::LeaveOnWork(OL_DrawItem& item) { pending_.push_back(&item); }

int PaintPlan(QPainter& painter, OL_DrawItemList& list, int planWidth, int planHeight, int formatCode)
{
    // Its pixels are made only if an object needs them: a plan of vectors
    // never touches them.
    Bitmap work(planWidth, planHeight, formatCode, Bitmap::Unfilled{});
    // The figures leave their pens, brushes and fonts on the painter.
    painter.save();
    PlanPaint out(painter, work, false);
    for (int i = 0; i < list.Count(); ++i) {
        OL_DrawItem* top = list.Item(i);
        if (!top || !top->Visible)
            continue;
        for (OL_DrawItem* item : LeavesOf(*top))
            if (item->Visible)
                item->Paint(out);
    }
    painter.restore();
    return out.PixelObjects();
}
