#pragma once
// What the grid, the scale bar and the GPS outline share: the screen's
// pixels per inch and centimetre they were made for, and the ratio they
// convert with (the ratio stored, or 1 : 100 when either number is below 1,
// as invalid scale text leaves them).

#include <cstdint>
#include <optional>
#include <utility>

namespace refscale {

struct Screen {
    int32_t ppi = 96;
    int32_t ppcm = 38;
};

// The screen of the given pixels per inch (the screen's own by default).
Screen ScreenOf(int ppi);
Screen CurrentScreen();

// The ratio conversions use.
std::pair<int32_t, int32_t> ConversionRatio(int32_t numerator, int32_t denominator);

// v rounded to the nearest integer (halves to even), or none when it is not
// a finite number in the 32-bit range.
std::optional<int32_t> RoundTo32(long double v);

} // namespace refscale
