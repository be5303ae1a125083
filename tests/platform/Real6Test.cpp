/*
 * Checks the conversion of long double to six-byte reals and back, along with the rounding both
 * depend on. Byte images worked out by hand cover ordinary values, and separate tests take the
 * edges: ties, carries, overflow, underflow and NaN.
 */
#include "platform/Real6.h"

#include <cmath>
#include "support/TestNames.h"

#include <gtest/gtest.h>

namespace {

struct Real6Case {
    long double value;
    real6::Bytes bytes;
};

class Real6Bytes : public ::testing::TestWithParam<Real6Case> {};

TEST_P(Real6Bytes, EncodesAndDecodesTheHandComputedImage)
{
    const auto& c = GetParam();
    EXPECT_EQ(real6::encode(c.value), c.bytes);
    // The decoded value is compared with the rounded input, because a number such as 1/3 does not
    // survive the 39 fraction bits exactly.
    EXPECT_EQ(real6::decode(c.bytes), real6::round(c.value));
}

// For 100 = 1.5625 * 2^6 the first byte is 0x81 + 6 = 0x87. The fraction 0.5625 is 1001000 in its
// top seven bits, 0x48 in the last byte, whose highest bit is left for the sign.
INSTANTIATE_TEST_SUITE_P(
    Values, Real6Bytes,
    ::testing::Values(
        Real6Case{0.0L, {0x00, 0, 0, 0, 0, 0}},
        Real6Case{1.0L, {0x81, 0, 0, 0, 0, 0}},
        Real6Case{-1.0L, {0x81, 0, 0, 0, 0, 0x80}},
        Real6Case{0.5L, {0x80, 0, 0, 0, 0, 0}},
        Real6Case{100.0L, {0x87, 0, 0, 0, 0, 0x48}},
        // 1/3: fraction 2^39/3 = 183251937962.67 rounds up to ...AB
        Real6Case{1.0L / 3.0L, {0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A}},
        Real6Case{123456789.0L, {0x9B, 0x00, 0xA0, 0xA2, 0x79, 0x6B}},
        Real6Case{std::ldexp(1.0L, 100), {0xE5, 0, 0, 0, 0, 0}},
        Real6Case{std::ldexp(1.0L, -100), {0x1D, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return caseName(QString::number(double(info.param.value), 'g', 6), info.index); });

TEST(Real6, RoundsToNearestWithCarryIntoTheExponent)
{
    // Just below 2: all 39 fraction bits set plus more than half an ulp.
    const long double almostTwo = 2.0L - std::ldexp(1.0L, -41);
    // The fraction rounds up past its last bit and becomes zero, so the exponent byte must go from
    // 0x81 to 0x82.
    EXPECT_EQ(real6::encode(almostTwo), (real6::Bytes{0x82, 0, 0, 0, 0, 0}));
    // Exactly half an ulp above 1 goes to the even neighbour (1).
    EXPECT_EQ(real6::encode(1.0L + std::ldexp(1.0L, -40)), (real6::Bytes{0x81, 0, 0, 0, 0, 0}));
}

TEST(Real6, OutOfRangeValuesUnderflowToZeroAndSaturate)
{
    EXPECT_EQ(real6::encode(std::ldexp(1.0L, -200)), (real6::Bytes{}));
    const real6::Bytes big = real6::encode(std::ldexp(1.0L, 300));
    // An exponent of 300 would need 129 + 300 = 429, more than a byte holds, so the largest
    // exponent is stored.
    EXPECT_EQ(big[0], 0xFF);
    EXPECT_EQ(real6::encode(-std::ldexp(1.0L, 300))[5] & 0x80, 0x80);
    EXPECT_EQ(real6::encode(std::nanl("")), (real6::Bytes{}));
}

TEST(Real6, StoredPriceKeepsItsRoundedValue)
{
    // 182.25 x 70 % is stored a hair below 127.575.
    const long double stored = real6::round(182.25L * 0.70L);
    EXPECT_LT(stored, 127.575L);
    EXPECT_NEAR(double(stored), 127.575, 1e-9);
}

TEST(Real6, RoundToIntGoesHalvesToEven)
{
    const std::pair<long double, int64_t> cases[] = {
        {0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-0.5L, 0}, {-1.5L, -2}, {2.4999L, 2}, {2.5001L, 3}};
    for (auto [v, r] : cases)
        EXPECT_EQ(real6::roundToInt(v), r) << double(v);
}

} // namespace
