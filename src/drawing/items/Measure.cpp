/*
 * Measures a distance by dragging and leaves only end marks. StartAt puts both ends at the press
 * and picks one, each drawing refreshes the length text, and FinishDrawing removes the band before
 * the marks are drawn. The curve base supplies the control points and the band itself.
 */
#include "drawing/items/Measure.h"

#include "drawing/items/ItemGeometry.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"

OL_Measure::OL_Measure()
{
    KindName = QStringLiteral("Measure");
    ControlCount = Points;
}

std::unique_ptr<MemoryStream> OL_Measure::SaveToStream() const
{
    auto s = OL_Curve::SaveToStream();
    s->writeI32(MarkRadius);
    return s;
}

void OL_Measure::LoadFromStream(Stream& s)
{
    OL_Curve::LoadFromStream(s);
    MarkRadius = s.readI32();
}

void OL_Measure::PlaceControlPoints(Bitmap& bitmap, int x, int y, bool horizontal, int length, int steps, int)
{
    // The caller's count is ignored, so a measure keeps two points.
    OL_Curve::PlaceControlPoints(bitmap, x, y, horizontal, length, steps, Points);
}

void OL_Measure::StartAt(Bitmap& bitmap, int x, int y)
{
    PlaceControlPoints(bitmap, x, y, true, 0, PlacementSteps, Points);
    DrawRubberBand(bitmap);
    SelectAt(bitmap, x, y);
}

// Needs Scale to be set; updateLength checks that first.
QString OL_Measure::LengthText() const
{
    const int last = UsedPoints() - 1;
    const long double d = O_Scale::Distance(ControlX[0], ControlY[0], ControlX[size_t(last)], ControlY[size_t(last)]);
    return QStringLiteral("Length = ") + Scale->PixelsToText(d);
}

void OL_Measure::updateLength()
{
    if (!Scale)
        return;
    const QString text = LengthText();
    itemgeo::ShowInfoText(*this, text);
    // Copied from Description, so the name has the same 100-character cut.
    ItemName = Description;
}

void OL_Measure::DrawRubberBand(Bitmap& bitmap)
{
    updateLength();
    const int32_t width = CurvePen.width;
    CurvePen.width = 1;
    OL_Curve::DrawRubberBand(bitmap);
    // DrawFinal sizes the marks from this width, so it must be put back.
    CurvePen.width = width;
}

void OL_Measure::DrawFinal(Bitmap& bitmap)
{
    Canvas& canvas = bitmap.canvas();
    itemgeo::CanvasPenKeeper keep(canvas);
    Pen pen = CurvePen;
    pen.setMode(PenMode::Copy);
    canvas.setPen(pen);
    canvas.setBrush(CurveBrush);
    const int64_t width = itemgeo::penWidth(pen);
    // A pen 5 wide gives 5 / 2 + 1 = 3, and one of width 0 or 1 gives 1.
    MarkRadius = itemgeo::clamp32(width / 2 + 1);
    const int last = UsedPoints() - 1;
    const int32_t x0 = ControlX[0], y0 = ControlY[0];
    const int32_t x1 = ControlX[size_t(last)], y1 = ControlY[size_t(last)];
    itemgeo::BoundsAround(*this, {{x0, y0}, {x1, y1}}, width + 4);
    if (ShowMarks == 1) {
        for (const auto& [x, y] : {std::pair{x0, y0}, std::pair{x1, y1}})
            canvas.ellipse(itemgeo::add(x, -int64_t(MarkRadius)), itemgeo::add(y, -int64_t(MarkRadius)),
                           itemgeo::add(x, MarkRadius), itemgeo::add(y, MarkRadius));
    }
    updateLength();
}

bool OL_Measure::FinishDrawing(Bitmap& bitmap)
{
    // Drawing the same band again in not-xor removes it, so the points must be unchanged since its
    // last drawing.
    DrawRubberBand(bitmap);
    DrawFinal(bitmap);
    return ShowMarks == 1;
}
