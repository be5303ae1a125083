/*
 * Measures a drawn outline by its pixels. Calculate shifts the box and the start into work bitmap
 * coordinates, walks the outline while repainting it in the mark colour, then floods the inside up
 * to that repainted line and counts pixels. Both results pass through the scale when one is set.
 * BuildWorkBitmap has to run earlier, while the box still holds plan coordinates, and its result
 * must be assigned to WorkBitmap by the caller.
 */
#include "trace/TraceCalc.h"

#include "drawing/model/RawPixels.h"
#include "drawing/model/Scale.h"
#include "platform/Canvas.h"
#include "platform/Real6.h"

#include <algorithm>

namespace {

// Neighbour directions 1 to 8; index 0 is unused.
constexpr int kDx[9] = {0, -1, 0, 1, 1, 1, 0, -1, -1};
constexpr int kDy[9] = {0, -1, -1, -1, 0, 1, 1, 1, 0};

long double stepLength(int direction)
{
    // Directions run clockwise from up-left, which makes the odd ones diagonal; reordering kDx and
    // kDy would break this test.
    return direction % 2 == 1 ? O_Calc::kDiagonalStep : O_Calc::kStraightStep;
}

} // namespace

// Pixel sizes and raw colours looked up once per walk, so that no pixel needs its own colour
// conversion.
struct O_Calc::Raws {
    int workBytes = 0;
    uint32_t outline = 0;
    uint32_t workMark = 0;
    int displayBytes = 0;
    uint32_t displayMark = 0;
};

void O_Calc::EmptyBox(int width, int height)
{
    // A minimum above the maximum means empty, which BuildWorkBitmap tests. On a plan 500 wide, a
    // first point at x = 40 turns 500 and 0 into 40 and 40.
    MinX = width;
    MinY = height;
    MaxX = 0;
    MaxY = 0;
}

void O_Calc::ExtendBox(int x, int y)
{
    MinX = std::min(MinX, x);
    MaxX = std::max(MaxX, x);
    MinY = std::min(MinY, y);
    MaxY = std::max(MaxY, y);
}

std::unique_ptr<Bitmap> O_Calc::BuildWorkBitmap(const std::vector<QPoint>& points, int formatCode)
{
    if (points.empty() || MinX > MaxX || MinY > MaxY)
        return nullptr;
    // Widened before subtracting so that extreme coordinates cannot overflow. A box from 100 to
    // 150 gives 70 columns: the points fall on 0 to 50, and 19 columns stay free beyond them.
    const qint64 w = qint64(MaxX) - MinX + 20;
    const qint64 h = qint64(MaxY) - MinY + 20;
    if (!planlimit::Accepted(w, h))
        return nullptr;
    auto work = NewBitmap(BytesForFormat(formatCode), int(w), int(h));
    Canvas& c = work->canvas();
    Pen pen;
    pen.colour = PenColour;
    pen.setMode(PenMode::Copy);
    c.setPen(pen);
    c.setBrush(Brush{colour::White, uint8_t(BrushStyle::Solid)});
    c.moveTo(points.front().x() - MinX, points.front().y() - MinY);
    for (size_t i = 1; i < points.size(); ++i)
        c.lineTo(points[i].x() - MinX, points[i].y() - MinY);
    work->endPaint();
    // Every segment begins on its first point, whichever way it runs, so the
    // outline has no gap at a corner: the walk and the fill depend on it.
    const int bytes = work->bytesPerPixel();
    const uint32_t penRaw = ColourToRawIn(*work, PenColour, bytes);
    // Painting is ended again after the colour lookup and before raw pixels are accessed;
    // TracePerimeter and IsInside keep the same order.
    work->endPaint();
    for (size_t i = 0; i + 1 < points.size(); ++i)
        WriteRaw(points[i].x() - MinX, points[i].y() - MinY, *work, bytes, penRaw);
    OutlineColour = PenColour;
    return work;
}

bool O_Calc::isOutline(int x, int y, uint32_t outlineRaw) const
{
    const Bitmap& b = *WorkBitmap;
    if (x < 0 || y < 0 || x >= b.width() || y >= b.height())
        return false;
    return ReadRaw(x, y, b, b.bytesPerPixel()) == outlineRaw;
}

int O_Calc::countNeighbours(int x, int y, uint32_t outlineRaw, int& direction) const
{
    int count = 0;
    direction = 0;
    // No early exit: the count needs all eight, and the last hit leaves the highest-numbered
    // direction. Count 0 means a dead end.
    for (int d = 1; d <= 8; ++d) {
        if (isOutline(x + kDx[d], y + kDy[d], outlineRaw)) {
            ++count;
            direction = d;
        }
    }
    return count;
}

void O_Calc::mark(int x, int y, const Raws& raws)
{
    // Losing the outline colour is what stops the walk from coming back here, so the mark colour
    // must differ from the outline colour in its raw value.
    WriteRaw(x, y, *WorkBitmap, raws.workBytes, raws.workMark);
    if (DisplayBitmap) {
        const int dx = UseOffset ? OffsetX : 0;
        const int dy = UseOffset ? OffsetY : 0;
        // With an offset of (100, 50), work pixel (3, 4) is marked at (103, 54) on the display.
        WriteRaw(x + dx, y + dy, *DisplayBitmap, raws.displayBytes, raws.displayMark);
    }
    if (OnMark)
        OnMark(x, y);
}

void O_Calc::TracePerimeter(int x, int y)
{
    MaxDepth = 0;
    if (!WorkBitmap)
        return;
    Raws raws;
    raws.workBytes = WorkBitmap->bytesPerPixel();
    raws.outline = ColourToRawIn(*WorkBitmap, OutlineColour, raws.workBytes);
    raws.workMark = ColourToRawIn(*WorkBitmap, MarkColour, raws.workBytes);
    WorkBitmap->endPaint();
    if (DisplayBitmap) {
        raws.displayBytes = DisplayBitmap->bytesPerPixel();
        raws.displayMark = ColourToRawIn(*DisplayBitmap, MarkColour, raws.displayBytes);
        DisplayBitmap->endPaint();
    }

    // One frame per walk in progress. A walk follows single neighbours in
    // place; at a branch it steps into the highest-numbered neighbour as a
    // new walk and, when that one ends, counts its neighbours again. It
    // repeats this as many times as it had neighbours at the branch, and
    // stops early when nothing is left to walk.
    struct Frame {
        int x, y;
        int count;      // outline neighbours at the last count
        int direction;  // the highest-numbered of them
        int remaining;  // branch steps still to take; 0 outside a branch
    };
    std::vector<Frame> stack;

    auto enter = [&](int fx, int fy) {
        mark(fx, fy, raws);
        Frame f{fx, fy, 0, 0, 0};
        f.count = countNeighbours(fx, fy, raws.outline, f.direction);
        stack.push_back(f);
        MaxDepth = std::max(MaxDepth, int(stack.size()));
    };
    auto step = [&](const Frame& f) {
        // Rounded to Real6 at every step, not once at the end; changing that can alter the last
        // digits of the result.
        Perimeter = real6::round(Perimeter + stepLength(f.direction));
        ++StepCount;
        mark(f.x, f.y, raws);
    };
    // Steps into the branch of the top frame; the frame reference is not
    // used afterwards, since the stack may move.
    auto branch = [&](Frame& f) {
        step(f);
        const int nx = f.x + kDx[f.direction];
        const int ny = f.y + kDy[f.direction];
        enter(nx, ny);
    };

    enter(x, y);
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.remaining > 0) {
            // Back from a branch.
            f.count = countNeighbours(f.x, f.y, raws.outline, f.direction);
            if (--f.remaining > 0 && f.count != 0) {
                branch(f);
                continue;
            }
            // Either nothing is left, and the frame is popped below, or the branch steps are used
            // up and the remaining neighbours are followed as a plain walk or a new branch.
            f.remaining = 0;
        }
        while (f.count == 1) {
            // Marks the pixel being left, not the one reached. The last pixel a walk moves onto
            // therefore keeps the outline colour, and the start can still find it and close the
            // loop.
            step(f);
            f.x += kDx[f.direction];
            f.y += kDy[f.direction];
            f.count = countNeighbours(f.x, f.y, raws.outline, f.direction);
        }
        if (f.count == 0) {
            stack.pop_back();
            continue;
        }
        // Take a closed diamond of 4 pixels, started at the top: 2 neighbours, so remaining is 2.
        // The first branch covers 3 diagonal steps and ends beside the start. Back there,
        // remaining drops to 1 and the recount finds that last pixel, whose step closes the
        // outline: 4 steps, length 5.656.
        f.remaining = f.count;
        branch(f);
    }
}

void O_Calc::CountArea()
{
    Area = 0;
    if (!WorkBitmap)
        return;
    Bitmap& b = *WorkBitmap;
    if (AreaSeedX < 0 || AreaSeedY < 0 || AreaSeedX >= b.width() || AreaSeedY >= b.height())
        return;
    Canvas& c = b.canvas();
    c.clearClip();
    c.setBrush(Brush{MarkColour, uint8_t(BrushStyle::Solid)});
    c.floodFill(AreaSeedX, AreaSeedY, OutlineColour, FillStyle::Border);
    b.endPaint();

    const int bytes = b.bytesPerPixel();
    // Read after the fill, so it is the filled colour. In Calculate the outline has the same green
    // by then, and its pixels inside the box are counted too.
    const uint32_t seedRaw = ReadRaw(AreaSeedX, AreaSeedY, b, bytes);
    const int x0 = std::max(MinX, 0), x1 = std::min(MaxX, b.width() - 1);
    const int y0 = std::max(MinY, 0), y1 = std::min(MaxY, b.height() - 1);
    qint64 count = 0;
    for (int y = y0; y <= y1; ++y) {
        const uchar* row = b.constScanLine(y);
        for (int x = x0; x <= x1; ++x)
            count += rawpixel::read(row, x, bytes) == seedRaw;
    }
    Area = real6::round((long double)count);
}

bool O_Calc::IsInside(int x, int y) const
{
    if (!WorkBitmap)
        return false;
    const uint32_t outline = ColourToRawIn(*WorkBitmap, OutlineColour, WorkBitmap->bytesPerPixel());
    WorkBitmap->endPaint();
    const Bitmap& b = *WorkBitmap;
    const int bytes = b.bytesPerPixel();
    const int w = b.width(), h = b.height();
    if (x < 0 || y < 0 || x >= w || y >= h)
        return false;  // a direction towards 0 would be empty or outside
    const uchar* row = b.constScanLine(y);
    auto rowHit = [&](int from, int to) {
        for (int i = std::max(from, 0); i <= std::min(to, w - 1); ++i)
            if (rawpixel::read(row, i, bytes) == outline)
                return true;
        return false;
    };
    auto columnHit = [&](int from, int to) {
        for (int j = std::max(from, 0); j <= std::min(to, h - 1); ++j)
            if (rawpixel::read(b.constScanLine(j), x, bytes) == outline)
                return true;
        return false;
    };
    // Each range includes (x, y) itself, so an outline pixel within the box passes all four tests.
    return rowHit(x, MaxX) && rowHit(0, x) && columnHit(y, MaxY) && columnHit(0, y);
}

void O_Calc::Calculate(int pressX, int pressY, bool withArea)
{
    UseOffset = true;
    // The offset is saved and the maximum reduced before the minimum becomes 0: a box from 100 to
    // 150 becomes 0 to 50, and a start at 120 becomes 20. The box and start must be set afresh for
    // each call, since a second one would find an offset of 0.
    OffsetX = MinX;
    OffsetY = MinY;
    StartX -= OffsetX;
    StartY -= OffsetY;
    MaxX -= MinX;
    MaxY -= MinY;
    MinX = 0;
    MinY = 0;

    Perimeter = 0;
    StepCount = 0;
    MarkColour = kGreen;
    TracePerimeter(StartX, StartY);
    if (Scale)
        Perimeter = PixelsToLength(Perimeter, *Scale);

    Area = 0;
    if (withArea) {
        // The walk has turned the outline green.
        OutlineColour = kGreen;
        MarkColour = kGreen;
        AreaSeedX = pressX - OffsetX;
        AreaSeedY = pressY - OffsetY;
        CountArea();
        if (Scale)
            Area = PixelsToArea(Area, *Scale);
    }
}

namespace {

long double pixelsPerUnit(const O_Scale& scale)
{
    return scale.units() == O_Scale::Imperial ? scale.pixelsPerInch() : scale.pixelsPerCm();
}

} // namespace

long double PixelsToLength(long double pixels, const O_Scale& scale)
{
    const auto [num, den] = scale.conversionRatio();
    const long double v = real6::round(pixels / pixelsPerUnit(scale));
    // With 200 pixels at 50 per unit and a ratio of num 1, den 100, v is 4 and the result 400.
    return real6::round(v / num * den);
}

long double PixelsToArea(long double pixels, const O_Scale& scale)
{
    const auto [num, den] = scale.conversionRatio();
    const long double p = pixelsPerUnit(scale);
    const long double v = real6::round(pixels / (p * p));
    // An area takes the ratio once for each dimension: 5000 pixels at 50 per unit give 2, and 1 to
    // 100 makes that 20000.
    return real6::round(v / num * den / num * den);
}
