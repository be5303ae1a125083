#pragma once
// The colour sampler of the Colour Select tool: while it runs it reads the
// plan's pixel under the mouse.

#include "platform/Bitmap.h"

#include <cstdint>

class O_Pick {
public:
    explicit O_Pick(const Bitmap& plan) : plan_(plan) {}

    // Reads the pixel at (x, y) into PickedColour; false (nothing changed)
    // for a point off the plan, which has no colour to take.
    bool SampleAt(int x, int y);

    int32_t X = 0;
    int32_t Y = 0;
    Colour PickedColour = colour::Black;

private:
    const Bitmap& plan_;
};
