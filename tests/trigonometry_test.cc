#include "core/trigonometry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "tests/float_bits.h"

namespace torvex {
namespace {

using testing::bits_of;

#ifndef _WIN32
std::vector<float> angles_of_every_exponent() {
  // Floats nearest multiples of pi/2 leave the least after the reduction.
  std::vector<float> angles = {0.0f,       -0.0f,     0x1p-149f,    0.78539816f, 1.5707964f,
                               3.1415927f, 4.712389f, 6.2831855f,   1e10f,       -7.5e30f,
                               0x1p63f,    0x1p100f,  3.4028235e38f};
  std::mt19937 generator(7);
  std::uniform_int_distribution<std::uint32_t> mantissa(0, 0x7fffff);
  for (std::uint32_t exponent = 0; exponent < 255; ++exponent) {
    for (int draw = 0; draw < 400; ++draw) {
      const float angle = std::bit_cast<float>(exponent << 23 | mantissa(generator));
      angles.push_back(draw % 2 == 0 ? angle : -angle);
    }
  }
  return angles;
}

// glibc reduces every angle exactly: after rounding to float, the reduction
// written here must agree with it everywhere. (The Windows runtime's own sinl
// does not, which is what the reduction is for.)
TEST(Trigonometry, ExactReductionAgreesWithTheCLibraryAfterRoundingToFloat) {
  for (const float angle : angles_of_every_exponent()) {
    ASSERT_EQ(bits_of(static_cast<float>(std::sin(Extended{angle}))),
              bits_of(static_cast<float>(reduced_sine(angle))))
        << "sine of " << bits_of(angle);
    ASSERT_EQ(bits_of(static_cast<float>(std::cos(Extended{angle}))),
              bits_of(static_cast<float>(reduced_cosine(angle))))
        << "cosine of " << bits_of(angle);
  }
}
#endif

TEST(Trigonometry, ReductionKnowsTheQuarterTurnsOfLargeAngles) {
  // The sines and cosines, rounded to float, of angles far beyond 2^63, from a
  // reduction by pi to 900 bits done apart from this code.
  const struct {
    float angle;
    float sine;
    float cosine;
  } rows[] = {
      {-7.5e30f, -0.0297735576f, -0.999556661f},
      {0x1p100f, -0.872183621f, 0.489178658f},
      {3.4028235e38f, -0.521876514f, 0.853021026f},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(bits_of(row.angle));
    EXPECT_EQ(bits_of(row.sine), bits_of(static_cast<float>(reduced_sine(row.angle))));
    EXPECT_EQ(bits_of(row.cosine), bits_of(static_cast<float>(reduced_cosine(row.angle))));
  }
}

TEST(Trigonometry, InfinitiesAndNaNGiveTheNaNsThatGlibcGives) {
  // The sign of a NaN shows on the screen: "-nan" or "nan".
  const struct {
    float angle;
    bool negative;
  } rows[] = {{INFINITY, true}, {-INFINITY, true}, {-NAN, true}, {NAN, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(bits_of(row.angle));
    for (const Extended value : {sine(row.angle), cosine(row.angle)}) {
      EXPECT_TRUE(std::isnan(value));
      EXPECT_EQ(row.negative, std::signbit(value));
    }
  }
}

}  // namespace
}  // namespace torvex
