#include "platform/Real6.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace real6 {

namespace {
constexpr int kBias = 129;
constexpr int kFractionBits = 39;
constexpr uint64_t kFractionMask = (uint64_t(1) << kFractionBits) - 1;
} // namespace

long double decode(const Bytes& b)
{
    if (b[0] == 0)
        return 0.0L;
    uint64_t frac = 0;
    for (int i = 0; i < 5; ++i)
        frac |= uint64_t(b[1 + i]) << (8 * i);
    const bool negative = (frac >> kFractionBits) & 1;
    frac &= kFractionMask;
    const long double mant = 1.0L + std::ldexp((long double)frac, -kFractionBits);
    const long double v = std::ldexp(mant, int(b[0]) - kBias);
    return negative ? -v : v;
}

Bytes encode(long double v)
{
    Bytes out{};
    if (v == 0.0L || std::isnan(v))
        return out;
    const bool negative = v < 0;
    long double a = std::fabs(v);

    int exp2 = 0;
    long double m = std::frexp(a, &exp2); // a = m * 2^exp2, m in [0.5, 1)
    // Mantissa 1.f with 39 fraction bits: scale m*2 by 2^39 and round to nearest even.
    long double scaled = std::ldexp(m, kFractionBits + 1);
    uint64_t q = uint64_t(std::nearbyint(scaled)); // default rounding: to nearest, ties even
    int e = exp2 - 1 + kBias;
    if (q >> (kFractionBits + 1)) { // rounding carried into the next power of two
        q >>= 1;
        ++e;
    }
    if (e <= 0)
        return out; // too small: zero
    if (e > 255) {  // too large: largest magnitude
        e = 255;
        q = (uint64_t(1) << (kFractionBits + 1)) - 1;
    }
    uint64_t frac = q & kFractionMask;
    if (negative)
        frac |= uint64_t(1) << kFractionBits;
    out[0] = uint8_t(e);
    for (int i = 0; i < 5; ++i)
        out[1 + i] = uint8_t(frac >> (8 * i));
    return out;
}

int64_t roundToInt(long double v)
{
    if (std::isnan(v))
        return 0;
    constexpr long double lo = (long double)std::numeric_limits<int64_t>::min();
    constexpr long double hi = (long double)std::numeric_limits<int64_t>::max();
    if (v <= lo)
        return std::numeric_limits<int64_t>::min();
    if (v >= hi)
        return std::numeric_limits<int64_t>::max();
    return int64_t(std::nearbyint(v));
}

} // namespace real6
