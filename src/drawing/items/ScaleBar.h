#pragma once
// The scale bar ("Scale Bar"): a double line in two bands, alternately
// filled black, labelled 0, half and the whole length and the unit, of a
// length in metres or feet (centimetres or inches on plans of 1 : 9 and
// larger) that the user types. Unless fixed it follows the drawing's scale.

#include "drawing/items/ReferenceScale.h"
#include "drawing/model/DrawItem.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class Bitmap;
class O_Scale;

// What the Draw Scale dialog is asked: the unit to show and the check of a
// typed length (empty when the text is accepted, else why not).
struct ScaleBarQuestion {
    QString unitName;
    std::function<QString(const QString&)> refusal;
};
// Asks for the length; none when the user gave up.
using ScaleBarAsker = std::function<std::optional<int>(const ScaleBarQuestion&)>;

class OL_ScaleBar : public OL_DrawItem {
public:
    static constexpr int UnitNameChars = 20;
    // The room the bar keeps from the plan's edges.
    static constexpr int MinCorner = 50;
    static constexpr int RightRoom = 20;
    static constexpr int BottomRoom = 100;

    OL_ScaleBar();

    QString ClassName() const override { return QStringLiteral("OL_ScaleBar"); }
    std::unique_ptr<MemoryStream> SaveToStream() const override;
    void LoadFromStream(Stream& s) override;
    void MoveBy(Bitmap& bitmap, int dx, int dy) override;
    void Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom) override;
    void Paint(PlanPaint& out) override;
    Dependence DependsOn() const override;
    bool UpdateFromDrawingData(Bitmap& bitmap) override;

    // Asks for the length and draws the bar at (x, y), kept on the plan;
    // false (nothing drawn, the bar not to be added) when no length was
    // given.
    bool MakeScaleBar(Bitmap& bitmap, const O_Scale& scale, const ScaleBarAsker& ask, int x, int y);
    // Follows a new ratio of the scale; false when the ratio is the same.
    bool RescaleBar(const O_Scale& scale);
    // Why a typed length cannot be a bar on a plan of that width (empty
    // when it can): a whole number above 0 whose bar fits between the
    // plan's margins.
    QString LengthRefusal(const QString& text, int planWidth) const;

    // The bar's pixels for a length at the bar's ratio, units and unit size.
    int64_t PixelsFor(int64_t length) const;

    refscale::Screen ScreenDpi = refscale::CurrentScreen();
    uint8_t UnitSystem = 0;
    int32_t RatioNum = 1;
    int32_t RatioDen = 100;
    int32_t BarLength = 0;
    int32_t BarPixels = 0;
    int32_t BarX = 0;
    int32_t BarY = 0;
    uint8_t FixedBar = 0;
    int32_t RightLabel = 0;
    long double MidLabel = 0;
    int32_t LeftLabel = 0;
    QString UnitName;
    int32_t LargeUnits = 1;

private:
    void chooseUnits();
    void boundsFromBar();
    void drawBar(Bitmap& bitmap);
};
