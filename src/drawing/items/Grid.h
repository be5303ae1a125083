#pragma once
// The grid ("Grid"): lines over the whole drawing from its top-left corner,
// a spacing in metres or feet apart. Unless its spacing is fixed it follows
// the drawing's scale. It cannot be moved and is locked when made.

#include "drawing/items/ReferenceScale.h"
#include "drawing/model/DrawItem.h"
#include "platform/Bitmap.h"

#include <cstdint>

class O_Scale;

class OL_Grid : public OL_DrawItem {
public:
    OL_Grid();

    QString ClassName() const override { return QStringLiteral("OL_Grid"); }
    std::unique_ptr<MemoryStream> SaveToStream() const override;
    void LoadFromStream(Stream& s) override;
    void Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom) override;
    void Paint(PlanPaint& out) override;
    Dependence DependsOn() const override;
    bool UpdateFromDrawingData(Bitmap& bitmap) override;

    // The grid at the scale with the spacing (metres or feet), in the canvas
    // pen's colour, drawn at once.
    void MakeGrid(Bitmap& bitmap, const O_Scale& scale, long double spacing);
    // Follows a new ratio of the scale; false when the ratio is the same.
    bool RescaleGrid(const O_Scale& scale);
    // The spacing in pixels for the grid's ratio and unit system.
    int32_t ComputeSpacingPixels() const;

    // Not stored: the screen the grid is drawn for.
    refscale::Screen ScreenDpi = refscale::CurrentScreen();
    uint8_t UnitSystem = 0;
    int32_t RatioNum = 1;
    int32_t RatioDen = 100;
    Colour GridColour = colour::Black;
    int32_t SpacingPixels = 0;
    long double Spacing = 0;
    uint8_t FixedSpacing = 0;

private:
    void drawLines(Bitmap& bitmap) const;
};
