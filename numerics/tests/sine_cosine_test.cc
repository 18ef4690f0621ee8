#include "numerics/sine_cosine/sine_cosine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "numerics/testing/float_bits.h"

namespace torvex {
namespace {

using testing::bits_of;

TEST(Trigonometry, KnowsTheQuarterTurnsOfLargeAngles) {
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
    EXPECT_EQ(bits_of(row.sine), bits_of(static_cast<float>(sine(row.angle))));
    EXPECT_EQ(bits_of(row.cosine), bits_of(static_cast<float>(cosine(row.angle))));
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
      EXPECT_TRUE(is_nan(value));
      EXPECT_EQ(row.negative, extended_parts(value).negative);
    }
  }
}

}  // namespace
}  // namespace torvex
