#include "core/trigonometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/float_bits.h"

namespace torvex {
namespace {

using testing::bits_of;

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
