// TORVEX's own functions against MPFR, rounded to nearest the same way: every
// result must be the correctly rounded one, to the last of its 64 (or 53) bits,
// at every level of its evaluation. Samples of every exponent here; the whole
// range once, by numerics/campaign.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "numerics/arctangent.h"
#include "numerics/power_function.h"
#include "numerics/tests/mpfr_reference.h"
#include "numerics/trigonometry.h"
#include "testing/float_bits.h"

namespace torvex {
namespace {

using testing::bits_of;
using testing::reference_arctangent2;
using testing::reference_cosine;
using testing::reference_power;
using testing::reference_sine;

// Finite floats of every exponent, both signs, uniformly over bit patterns.
float random_finite_float(std::mt19937& generator) {
  for (;;) {
    const float x = std::bit_cast<float>(static_cast<std::uint32_t>(generator()));
    if (std::isfinite(x)) return x;
  }
}

TEST(CorrectRounding, SineAndCosineOfAMillionFloatsOfEveryExponent) {
  std::mt19937 generator(20261216);
  for (int draw = 0; draw < 1'000'000; ++draw) {
    const float angle = random_finite_float(generator);
    const SineAndCosine ours = sine_and_cosine(angle);
    ASSERT_TRUE(same_bits(reference_sine(angle), ours.sine))
        << "sine of " << bits_of(angle) << " is " << bits_of(ours.sine);
    ASSERT_TRUE(same_bits(reference_cosine(angle), ours.cosine))
        << "cosine of " << bits_of(angle) << " is " << bits_of(ours.cosine);
  }
}

void expect_sine_and_cosine_of_mpfr(float angle, const SineAndCosine& values) {
  EXPECT_TRUE(same_bits(reference_sine(angle), values.sine)) << "sine " << bits_of(values.sine);
  EXPECT_TRUE(same_bits(reference_cosine(angle), values.cosine))
      << "cosine " << bits_of(values.cosine);
}

// Every level from `level` on, the earlier ones skipped, as if they could not
// decide.
void expect_every_level_of_mpfr(float angle) {
  for (int level = 0; level < kLevels; ++level) {
    SCOPED_TRACE(level);
    expect_sine_and_cosine_of_mpfr(angle, sine_and_cosine_from_level(angle, level));
  }
}

TEST(CorrectRounding, SineAndCosineWhereTheyAreHardest) {
  // Tiny angles (sin x just below x, cos x just below 1), the largest float,
  // floats nearest a multiple of pi/2, and the table's own points.
  for (const float angle :
       {0x1p-149f, -0x1p-149f, 0x1p-126f, 0x1p-33f, 0x1.fffffep-8f, 0x1p-7f, 3.4028235e38f,
        -3.4028235e38f, 1.5707964f, 3.1415927f, 4.712389f, 6.2831855f, 0x1.921fb6p+0f,
        16367173.0f * 0x1p72f, 30.9599533f, 0.0245436933f, 0.78539819f}) {
    SCOPED_TRACE(bits_of(angle));
    expect_every_level_of_mpfr(angle);
  }
}

TEST(CorrectRounding, SineAndCosineThatOnlyTheSecondLevelDecides) {
  // The 298 floats of the whole campaign whose results the first level left
  // undecided, +-m 2^-32: for odd m up to 283, cos x = 1 - x^2/2 + ... lies
  // within m^4 2^-128 / 24 of the midpoint 1 - m^2 2^-65, inside the first
  // level's tolerance of 2^28 units; for m = 6, 36, 60, 264, 312, 360 and
  // 408, sin x = x - x^3/6 + ... lies as near a midpoint.
  std::vector<std::uint32_t> multiples = {6, 36, 60, 264, 312, 360, 408};
  for (std::uint32_t m = 1; m <= 283; m += 2) multiples.push_back(m);
  for (const std::uint32_t m : multiples) {
    for (const float sign : {1.0f, -1.0f}) {
      const float angle = sign * static_cast<float>(m) * 0x1p-32f;
      SCOPED_TRACE(bits_of(angle));
      EXPECT_FALSE(sine_and_cosine_at_level(angle, 0).decided);
      EXPECT_TRUE(sine_and_cosine_at_level(angle, 1).decided);
      expect_sine_and_cosine_of_mpfr(angle, sine_and_cosine(angle));
      expect_every_level_of_mpfr(angle);
    }
  }
}

TEST(CorrectRounding, ArcsineAndArccosineOfAMillionFloats) {
  std::mt19937 generator(1216);
  for (int draw = 0; draw < 1'000'000; ++draw) {
    float x;
    do {
      x = random_finite_float(generator);
    } while (!(std::fabs(x) <= 1.0f));
    // Every fourth draw lies just below 1 in magnitude, where sqrt(1 - x^2) is
    // small and the arccosine tiny.
    if (draw % 4 == 0) {
      x = std::bit_cast<float>(static_cast<std::uint32_t>(0x3f800000 - generator() % (1 << 20))) *
          (draw % 8 == 0 ? 1.0f : -1.0f);
    }
    const Extended root = complement_root(x);
    ASSERT_TRUE(same_bits(reference_arctangent2(x, root), arcsine(x)))
        << "arcsine of " << bits_of(x) << " is " << bits_of(arcsine(x));
    ASSERT_TRUE(same_bits(reference_arctangent2(root, x), arccosine(x)))
        << "arccosine of " << bits_of(x) << " is " << bits_of(arccosine(x));
  }
}

TEST(CorrectRounding, ArcsineAndArccosineAtTheEndsAndZeros) {
  for (const float x : {0.0f, -0.0f, 1.0f, -1.0f, 0x1p-149f, -0x1p-149f, 0.5f, -0.5f,
                        0.707106769f, 0.707106829f, 0x1.fffffep-1f, -0x1.fffffep-1f}) {
    SCOPED_TRACE(bits_of(x));
    const Extended root = complement_root(x);
    EXPECT_TRUE(same_bits(reference_arctangent2(x, root), arcsine(x))) << bits_of(arcsine(x));
    EXPECT_TRUE(same_bits(reference_arctangent2(root, x), arccosine(x)))
        << bits_of(arccosine(x));
    for (int level = 0; level < kLevels; ++level) {
      EXPECT_TRUE(same_bits(arctangent2_from_level(x, root, level), arcsine(x))) << level;
      EXPECT_TRUE(same_bits(arctangent2_from_level(root, x, level), arccosine(x))) << level;
    }
  }
  // Beyond 1 the square root's NaN, the negative default NaN, comes out.
  EXPECT_TRUE(is_nan(arcsine(1.5f)) && extended_parts(arcsine(1.5f)).negative);
}

TEST(CorrectRounding, ArcsinesThatOnlyTheSecondLevelDecides) {
  // The 4 floats of the whole campaign whose arcsine the first level left
  // undecided, +-3 2^-32 and +-6 2^-32: asin x = x + x^3/6 + ... lies next to a
  // midpoint.
  for (const float x : {0x1.8p-31f, -0x1.8p-31f, 0x1.8p-30f, -0x1.8p-30f}) {
    SCOPED_TRACE(bits_of(x));
    const Extended root = complement_root(x);
    EXPECT_FALSE(arctangent2_at_level(x, root, 0).decided);
    EXPECT_TRUE(arctangent2_at_level(x, root, 1).decided);
    EXPECT_TRUE(same_bits(reference_arctangent2(x, root), arcsine(x))) << bits_of(arcsine(x));
    for (int level = 1; level < kLevels; ++level) {
      EXPECT_TRUE(same_bits(reference_arctangent2(x, root), arctangent2_from_level(x, root, level)));
    }
    EXPECT_TRUE(same_bits(reference_arctangent2(root, x), arccosine(x)));
  }
}

TEST(CorrectRounding, PowersOfTheRootsForRandomFloatsAndDegrees) {
  std::mt19937 generator(31);
  for (int draw = 0; draw < 200'000; ++draw) {
    const float base = std::fabs(random_finite_float(generator));
    const int n = draw % 2 == 0 ? 1 + static_cast<int>(generator() % 64)
                                : 1 + static_cast<int>(generator() % 2147483647u);
    const double exponent = static_cast<double>(1.0L / n);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(reference_power(base, exponent)),
              std::bit_cast<std::uint64_t>(root_power(base, exponent)))
        << bits_of(base) << " to the power 1/" << n;
  }
}

TEST(CorrectRounding, PowersOfExactPowers) {
  // k^n to the power 1/n: near k, but 1/n is rounded to double, so only the
  // powers of two give k itself.
  for (std::uint64_t k = 2; k < 300; ++k) {
    std::uint64_t power = k;
    for (int n = 1; power < (std::uint64_t{1} << 24); ++n, power *= k) {
      const auto base = static_cast<float>(power);
      const double exponent = static_cast<double>(1.0L / n);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(reference_power(base, exponent)),
                std::bit_cast<std::uint64_t>(root_power(base, exponent)))
          << k << "^" << n;
    }
  }
  EXPECT_EQ(4.0, root_power(65536.0f, 0.125));
  EXPECT_EQ(0x1p-149, root_power(0x1p-149f, 1.0));
}

TEST(CorrectRounding, PowerSpecialValues) {
  EXPECT_TRUE(std::isnan(root_power(NAN, 0.5)) && !std::signbit(root_power(NAN, 0.5)));
  EXPECT_EQ(INFINITY, root_power(INFINITY, 0.5));
  EXPECT_EQ(INFINITY, root_power(-INFINITY, 0.5));
  EXPECT_EQ(-INFINITY, root_power(-INFINITY, 1.0));
  EXPECT_FALSE(std::signbit(root_power(-0.0f, 0.5)));
  EXPECT_TRUE(std::signbit(root_power(-0.0f, 1.0)));
  EXPECT_EQ(1.0, root_power(1.0f, 0x1p-31));
  EXPECT_TRUE(std::isnan(root_power(-2.0f, 0.5)) && std::signbit(root_power(-2.0f, 0.5)));
  // Where pow and the square root part.
  EXPECT_FALSE(std::signbit(square_root_power(-0.0)));
  EXPECT_EQ(INFINITY, square_root_power(-INFINITY));
  EXPECT_TRUE(std::isnan(square_root_power(NAN)));
}

TEST(CorrectRounding, SquareRootPowerOfDoublesOfEveryExponent) {
  std::mt19937_64 generator(5);
  for (int draw = 0; draw < 200'000; ++draw) {
    const double s = std::bit_cast<double>(generator() >> 1);
    if (!std::isfinite(s)) continue;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(testing::reference_square_root(s)),
              std::bit_cast<std::uint64_t>(square_root_power(s)));
  }
}

// Each level alone must be right wherever it says it decided, and the levels
// from each one on, the earlier skipped, must give MPFR's values: the second
// and later levels are otherwise reached by a few dozen inputs only.
TEST(CorrectRounding, EveryLevelOfEveryFunctionGivesTheCorrectlyRoundedValue) {
  std::mt19937 generator(2026);
  for (int draw = 0; draw < 3'000; ++draw) {
    const float angle = random_finite_float(generator);
    float x;
    do {
      x = random_finite_float(generator);
    } while (!(std::fabs(x) <= 1.0f));
    const Extended root = complement_root(x);
    const float base = std::fabs(random_finite_float(generator));
    const double exponent = 1.0 / static_cast<double>(1 + generator() % 2147483647u);
    for (int level = 0; level < kLevels; ++level) {
      SCOPED_TRACE(level);
      const SineAndCosineAtLevel values = sine_and_cosine_at_level(angle, level);
      EXPECT_TRUE(!values.sine.decided || same_bits(reference_sine(angle), values.sine.value))
          << bits_of(angle);
      EXPECT_TRUE(!values.cosine.decided ||
                  same_bits(reference_cosine(angle), values.cosine.value))
          << bits_of(angle);
      expect_sine_and_cosine_of_mpfr(angle, sine_and_cosine_from_level(angle, level));
      ASSERT_TRUE(same_bits(reference_arctangent2(x, root), arctangent2_from_level(x, root, level)))
          << bits_of(x);
      ASSERT_TRUE(same_bits(reference_arctangent2(root, x), arctangent2_from_level(root, x, level)))
          << bits_of(x);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(reference_power(base, exponent)),
                std::bit_cast<std::uint64_t>(root_power_from_level(base, exponent, level)))
          << bits_of(base) << " to the power " << exponent;
    }
  }
}

// What the first level leaves undecided, every later level decides, alike.
TEST(CorrectRounding, LaterLevelsDecideWhatEarlierOnesLeave) {
  for (const float angle : {0x1p-32f, 0x1.8p-30f, 17 * 0x1p-32f}) {
    SCOPED_TRACE(bits_of(angle));
    EXPECT_FALSE(sine_and_cosine_at_level(angle, 0).decided);
    for (int level = 1; level < kLevels; ++level) {
      const SineAndCosineAtLevel values = sine_and_cosine_at_level(angle, level);
      EXPECT_TRUE(values.decided) << level;
      EXPECT_TRUE(same_bits(values.sine.value, reference_sine(angle)));
      EXPECT_TRUE(same_bits(values.cosine.value, reference_cosine(angle)));
    }
  }
}

}  // namespace
}  // namespace torvex
