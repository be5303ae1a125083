#pragma once
// The 6-byte real that every stored real number uses: byte 0 the binary
// exponent biased by 129 (0 means zero), bytes 1 to 5 a 39-bit fraction,
// least significant first, the sign in the top bit of byte 5.
// Values are computed in long double and rounded to this precision where they
// are stored or compared.

#include <array>
#include <cstdint>

namespace real6 {

using Bytes = std::array<uint8_t, 6>;

long double decode(const Bytes& b);
// Rounds to the nearest representable value (ties to even). Values too small
// for the format become 0; values too large saturate at the largest magnitude.
Bytes encode(long double v);
// v rounded to 6-byte precision.
inline long double round(long double v) { return decode(encode(v)); }

// Rounding to an integer: to the nearest, halves to the even neighbour.
int64_t roundToInt(long double v);

} // namespace real6
