/*
 * Small conversions for items tied to a scale: screen resolution from O_Scale, a usable ratio, and
 * checked rounding.
 */
#include "drawing/items/ReferenceScale.h"

#include "drawing/model/Scale.h"
#include "platform/Real6.h"

#include <climits>
#include <cmath>

namespace refscale {

Screen ScreenOf(int ppi)
{
    const O_Scale scale(ppi);
    return Screen{scale.pixelsPerInch(), scale.pixelsPerCm()};
}

Screen CurrentScreen() { return ScreenOf(O_Scale::ScreenPixelsPerInch()); }

std::pair<int32_t, int32_t> ConversionRatio(int32_t numerator, int32_t denominator)
{
    // The pair is replaced as a whole: 0 : 50 becomes 1 : 100, not 1 : 50.
    if (numerator < 1 || denominator < 1)
        return {1, 100};
    return {numerator, denominator};
}

std::optional<int32_t> RoundTo32(long double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    const long double r = std::nearbyint(v);
    // Tested before the cast, since converting an out-of-range value to an integer is undefined.
    if (r < (long double)INT32_MIN || r > (long double)INT32_MAX)
        return std::nullopt;
    return int32_t(r);
}

} // namespace refscale
