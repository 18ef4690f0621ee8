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

#include "numerics/arctangent/arctangent.h"
#include "numerics/power/power_function.h"
#include "numerics/sine_cosine/sine_cosine.h"
#include "numerics/testing/float_bits.h"
#include "numerics/testing/mpfr_reference.h"
#include "numerics/testing/random_floats.h"

namespace torvex {
namespace {

using testing::bits_of;
using testing::random_finite_float;
using testing::reference_arctangent2;
using testing::reference_arctangent2_of_any;
using testing::reference_cosine;
using testing::reference_power;
using testing::reference_sine;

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
  for (int level = 0; level < kCheckedLevels; ++level) {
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
  for (const float x : {0.0f, -0.0f, 1.0f, -1.0f, 0x1p-149f, -0x1p-149f, 0.5f, -0.5f, 0.707106769f,
                        0.707106829f, 0x1.fffffep-1f, -0x1.fffffep-1f}) {
    SCOPED_TRACE(bits_of(x));
    const Extended root = complement_root(x);
    EXPECT_TRUE(same_bits(reference_arctangent2(x, root), arcsine(x))) << bits_of(arcsine(x));
    EXPECT_TRUE(same_bits(reference_arctangent2(root, x), arccosine(x))) << bits_of(arccosine(x));
    for (int level = 0; level < kCheckedLevels; ++level) {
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
    for (int level = 1; level < kCheckedLevels; ++level) {
      EXPECT_TRUE(
          same_bits(reference_arctangent2(x, root), arctangent2_from_level(x, root, level)));
    }
    EXPECT_TRUE(same_bits(reference_arctangent2(root, x), arccosine(x)));
  }
}

TEST(CorrectRounding, ArcsThatTheFixedPointLevelLeavesToTheNext) {
  // The 278 floats of the whole campaign, beyond the 4 above, whose arcsine or
  // arccosine the first level left undecided: their bits beyond the 64th lie
  // within its tolerance of 2^43 units of a midpoint, as about 2^-20 of the
  // ratios above 2^-8 do by chance.
  constexpr std::uint32_t kPatterns[] = {
      0x30400000, 0x30c00000, 0x3b83226c, 0x3b8442cf, 0x3b8e8d3a, 0x3b952af8, 0x3b9e2dfe,
      0x3ba390a9, 0x3bb25365, 0x3bbefe03, 0x3bd8c617, 0x3bdc0c76, 0x3bdd3241, 0x3be23b1d,
      0x3be59fa7, 0x3bea6063, 0x3beb2ee0, 0x3bfc17f5, 0x3bfe32cf, 0x3bffb971, 0x3c009581,
      0x3c00a9c6, 0x3c0ff573, 0x3c136a1f, 0x3c138b82, 0x3c166732, 0x3c16b968, 0x3c1a2a64,
      0x3c1ad296, 0x3c23b14d, 0x3c2c75ae, 0x3c2d295a, 0x3c2fbee5, 0x3c30eb88, 0x3c36a5fa,
      0x3c3b567c, 0x3c3c84bc, 0x3c41fa65, 0x3c48d7ba, 0x3c540a1e, 0x3c80a5b0, 0x3c80b379,
      0x3c83cb56, 0x3c90a99a, 0x3c96aac0, 0x3c986334, 0x3ca3f2ed, 0x3caa805b, 0x3cab247a,
      0x3cbe25ad, 0x3cbffb3b, 0x3cc1e35c, 0x3cdb579e, 0x3ce0d43e, 0x3ce218f7, 0x3ce344c2,
      0x3ce4f860, 0x3ce5d911, 0x3ce66b56, 0x3ced7b2d, 0x3cfb2f8a, 0x3d016e44, 0x3d01fa99,
      0x3d07d1cb, 0x3d0882bb, 0x3d0ee621, 0x3d23cd32, 0x3d257e09, 0x3d2dc75e, 0x3d2ddd4a,
      0x3d33bd38, 0x3d380e07, 0x3d41ec13, 0x3d500785, 0x3d536d7c, 0x3d5db028, 0x3d69d93a,
      0x3d740995, 0x3d79912b, 0x3d79d276, 0x3d7e8510, 0x3d8f47bb, 0x3d985f13, 0x3da03988,
      0x3db4658b, 0x3db88b0f, 0x3dc09875, 0x3dd99371, 0x3ddb2d85, 0x3ded2666, 0x3e02f382,
      0x3e03e6e9, 0x3e0c0e9d, 0x3e1062c0, 0x3e1371c2, 0x3e21a2d5, 0x3e254b01, 0x3e266ee6,
      0x3e27319d, 0x3e2caf43, 0x3e353fbb, 0x3e361680, 0x3e631308, 0x3e65bbd9, 0x3e6659db,
      0x3e77c3b5, 0x3e7d3a07, 0x3e7dfb56, 0x3e9cc329, 0x3ea2b498, 0x3eb8dd22, 0x3ebb1427,
      0x3ebee96d, 0x3ec3ce9f, 0x3ec47512, 0x3ec4a226, 0x3ec8fd92, 0x3ed138a3, 0x3ed16ec2,
      0x3ed19a43, 0x3ed46f2f, 0x3ef19768, 0x3ef5ca15, 0x3efe22e4, 0x3effa293, 0x3f021a86,
      0x3f06ec0d, 0x3f072386, 0x3f1c4b82, 0x3f1f8bef, 0x3f1f983d, 0x3f3042d0, 0x3f331ab4,
      0x3f3471cc, 0x3f35c933, 0x3f3a16da, 0x3f3d2834, 0x3f4ecfd2, 0x3f598df9, 0x3f67cec6,
      0x3f67f29e, 0x3f690cec, 0x3f6afc46, 0x3f7fe5d2, 0xb0400000, 0xb0c00000, 0xbb83226c,
      0xbb8e8d3a, 0xbb952af8, 0xbb9d6bc6, 0xbba00ddc, 0xbba390a9, 0xbbaaeeed, 0xbbb25365,
      0xbbb79108, 0xbbbefe03, 0xbbc1c540, 0xbbc38c41, 0xbbc54eb2, 0xbbdf7d67, 0xbbe59fa7,
      0xbbea6063, 0xbbf59e60, 0xbbfc17f5, 0xbbffb971, 0xbc0ff573, 0xbc136a1f, 0xbc138b82,
      0xbc166732, 0xbc1ad296, 0xbc263248, 0xbc2fbee5, 0xbc3098d3, 0xbc3bf974, 0xbc42fc1f,
      0xbc7695af, 0xbc789e1f, 0xbc7d959a, 0xbc808e5e, 0xbc80a5b0, 0xbc80b379, 0xbc87bccb,
      0xbc90a99a, 0xbc96aac0, 0xbc9e59cf, 0xbcaa805b, 0xbcb3c774, 0xbcb944e3, 0xbcb95a10,
      0xbcbe25ad, 0xbcc1e35c, 0xbcd7f178, 0xbcda9376, 0xbcdceaff, 0xbce5d911, 0xbce66b56,
      0xbcf90c63, 0xbcfb2f8a, 0xbd016e44, 0xbd07d1cb, 0xbd0882bb, 0xbd0ee621, 0xbd22057b,
      0xbd257e09, 0xbd2f95fe, 0xbd33bd38, 0xbd380e07, 0xbd3a09e7, 0xbd3a3c8b, 0xbd41ec13,
      0xbd52f0d0, 0xbd577295, 0xbd65d4bb, 0xbd69d93a, 0xbd740995, 0xbd74bfaf, 0xbd79912b,
      0xbd7ea091, 0xbd83c03d, 0xbd8bab46, 0xbd8f47bb, 0xbda1cf90, 0xbda24649, 0xbda541dd,
      0xbda8f24c, 0xbdb6f54c, 0xbdc09875, 0xbdc56d51, 0xbdcf00d7, 0xbdd8e1f4, 0xbded2666,
      0xbe03e6e9, 0xbe1062c0, 0xbe254b01, 0xbe266ee6, 0xbe27319d, 0xbe2caf43, 0xbe5045a9,
      0xbe5befe3, 0xbe5e1a72, 0xbe631308, 0xbe65bbd9, 0xbe6659db, 0xbe74fb9f, 0xbe7d3a07,
      0xbe7dfb56, 0xbe85caec, 0xbe9cc329, 0xbe9cdd40, 0xbea2b498, 0xbea32f9c, 0xbea5bf5a,
      0xbeb215d2, 0xbeb8dd22, 0xbebee96d, 0xbeca88a7, 0xbed138a3, 0xbed16ec2, 0xbed19a43,
      0xbed3c54b, 0xbed46f2f, 0xbed5456e, 0xbeda8ffd, 0xbeead9b5, 0xbef19768, 0xbef3f6d1,
      0xbf021a86, 0xbf072386, 0xbf0d39e5, 0xbf18c8a8, 0xbf1c4f11, 0xbf1e6a19, 0xbf1f8bef,
      0xbf3058a3, 0xbf35c933, 0xbf45bec2, 0xbf4ecfd2, 0xbf67cec6, 0xbf68c9dc, 0xbf690cec,
      0xbf6b5562, 0xbf7fe5d2,
  };
  for (const std::uint32_t pattern : kPatterns) {
    const auto x = std::bit_cast<float>(pattern);
    if (x == 0x1.8p-31f || x == -0x1.8p-31f || x == 0x1.8p-30f || x == -0x1.8p-30f) continue;
    SCOPED_TRACE(bits_of(x));
    const Extended root = complement_root(x);
    EXPECT_FALSE(arctangent2_at_level(x, root, 0).decided &&
                 arctangent2_at_level(root, x, 0).decided);
    const Extended arcsine_of_mpfr = reference_arctangent2(x, root);
    const Extended arccosine_of_mpfr = reference_arctangent2(root, x);
    for (int level = 0; level < kCheckedLevels; ++level) {
      EXPECT_TRUE(same_bits(arcsine_of_mpfr, arctangent2_from_level(x, root, level))) << level;
      EXPECT_TRUE(same_bits(arccosine_of_mpfr, arctangent2_from_level(root, x, level))) << level;
    }
  }
}

// Any Extended value, weighted towards the classes whose angles are the
// least like the calculator's: subnormals, infinities, zeros, NaNs, and
// exponents at the ends of the range.
Extended random_extended(std::mt19937_64& generator) {
  std::uint16_t exponent = static_cast<std::uint16_t>(generator() % 0x7fff);
  std::uint64_t significand = generator() | x87::kIntegerBit;
  switch (generator() % 12) {
    case 0:
      exponent = 0;
      significand >>= 1 + generator() % 63;
      break;
    case 1:
      exponent = 0x7fff;
      significand = x87::kIntegerBit;
      break;
    case 2:
      exponent = 0;
      significand = 0;
      break;
    case 3:
      exponent = 0x7fff;
      significand |= generator() % 2 == 0 ? x87::kQuietBit : 0;
      break;
    case 4:
      exponent = static_cast<std::uint16_t>(1 + generator() % 200);
      break;
    case 5:
      exponent = static_cast<std::uint16_t>(0x7ffe - generator() % 200);
      break;
    default:
      break;
  }
  return extended_from_bits(
      {static_cast<std::uint16_t>(exponent | (generator() % 2 == 0 ? 0x8000 : 0)), significand});
}

// Not only the calculator's arguments: every pair of Extended values, against
// MPFR rounded into the x87 format's subnormals, with the x87's NaNs.
TEST(CorrectRounding, Arctangent2OfAnyTwoExtendedValues) {
  std::mt19937_64 generator(20270104);
  for (int draw = 0; draw < 1'000'000; ++draw) {
    const Extended y = random_extended(generator);
    const Extended x = random_extended(generator);
    ASSERT_TRUE(same_bits(reference_arctangent2_of_any(y, x), arctangent2(y, x)))
        << "atan2(" << bits_of(y) << ", " << bits_of(x) << ") is " << bits_of(arctangent2(y, x));
  }
}

// Of two NaNs the x87 keeps one by its own order: quiet before signalling,
// then the larger significand, then the sign; each pair both ways round.
TEST(CorrectRounding, Arctangent2OfNaNsAsTheX87ChoosesThem) {
  const auto nan = [](std::uint16_t sign, bool quiet, std::uint64_t payload) {
    return extended_from_bits({static_cast<std::uint16_t>(sign | 0x7fff),
                               x87::kIntegerBit | (quiet ? x87::kQuietBit : 0) | payload});
  };
  const Extended values[] = {nan(0, true, 0),  nan(0x8000, true, 0),
                             nan(0, true, 5),  nan(0x8000, true, 5),
                             nan(0, false, 5), nan(0x8000, false, 7),
                             nan(0, false, 7), Extended{0},
                             Extended{-1.5},   extended_from_bits({0xffff, x87::kIntegerBit})};
  for (const Extended y : values) {
    for (const Extended x : values) {
      if (!is_nan(y) && !is_nan(x)) continue;
      EXPECT_TRUE(same_bits(reference_arctangent2_of_any(y, x), arctangent2(y, x)))
          << "atan2(" << bits_of(y) << ", " << bits_of(x) << ") is " << bits_of(arctangent2(y, x));
    }
  }
}

// Quotients below the normal range on a midpoint of its grid, or at half its
// least unit: the arctangent lies just below, so they round toward zero, not
// to even; and beside them, the quotient rounded to nearest.
TEST(CorrectRounding, Arctangent2OfQuotientsOnTheSubnormalGrid) {
  const auto bits = [](std::uint16_t sign_and_exponent, std::uint64_t significand) {
    return extended_from_bits({sign_and_exponent, significand});
  };
  const Extended unit = bits(0, 1);  // 2^-16445
  const Extended least_normal = bits(1, x87::kIntegerBit);
  const Extended just_above_one = bits(0x3fff, x87::kIntegerBit | 1);
  const Extended two = 2, three = 3, four = 4, five = 5, seven = 7;
  const struct {
    Extended y, x;
  } pairs[] = {
      {three * unit, two},
      {five * unit, two},
      {seven * unit, two},
      {-seven * unit, two},
      {unit, two},
      {unit, three},
      {two * unit, three},
      {unit, Extended{1.5}},
      {least_normal, two},
      {least_normal, just_above_one},
      {least_normal * three, four},
      {least_normal * two, just_above_one},
      {Extended{1}, bits(0x7ffe, x87::kIntegerBit)},
      {unit, bits(0x7ffe, x87::kIntegerBit)},
      {-least_normal, bits(0x3fff - 40, x87::kIntegerBit)},
  };
  for (const auto& pair : pairs) {
    EXPECT_TRUE(
        same_bits(reference_arctangent2_of_any(pair.y, pair.x), arctangent2(pair.y, pair.x)))
        << "atan2(" << bits_of(pair.y) << ", " << bits_of(pair.x) << ") is "
        << bits_of(arctangent2(pair.y, pair.x));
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

// One input of each function: an angle, an arc's argument and its
// complement root, and a modulus with the power of a root of degree up to
// 2^31 - 1.
struct InputsOfEachFunction {
  float angle;
  float x;
  Extended root;
  float base;
  double exponent;
};

InputsOfEachFunction draw_inputs(std::mt19937& generator) {
  InputsOfEachFunction in;
  in.angle = random_finite_float(generator);
  do {
    in.x = random_finite_float(generator);
  } while (!(std::fabs(in.x) <= 1.0f));
  in.root = complement_root(in.x);
  in.base = std::fabs(random_finite_float(generator));
  in.exponent = 1.0 / static_cast<double>(1 + generator() % 2147483647u);
  return in;
}

// Each level alone must be right wherever it says it decided, and the levels
// from each one on, the earlier skipped, must give MPFR's values: the second
// and later levels are otherwise reached by a few dozen inputs only.
TEST(CorrectRounding, EveryLevelOfEveryFunctionGivesTheCorrectlyRoundedValue) {
  std::mt19937 generator(2026);
  for (int draw = 0; draw < 3'000; ++draw) {
    const auto [angle, x, root, base, exponent] = draw_inputs(generator);
    for (int level = 0; level < kCheckedLevels; ++level) {
      SCOPED_TRACE(level);
      const SineAndCosineAtLevel values = sine_and_cosine_at_level(angle, level);
      EXPECT_TRUE(!values.sine.decided || same_bits(reference_sine(angle), values.sine.value))
          << bits_of(angle);
      EXPECT_TRUE(!values.cosine.decided || same_bits(reference_cosine(angle), values.cosine.value))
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

// Past the checked levels the ladder goes on with more limbs, the same code:
// started at 32 and at 64 limbs, the earlier levels skipped as if none had
// decided, each function gives MPFR's value, decided at the level it starts.
TEST(CorrectRounding, TheLevelsPastTheCheckedOnesDecideAsTheyDo) {
  std::mt19937 generator(41);
  for (int draw = 0; draw < 60; ++draw) {
    const auto [angle, x, root, base, exponent] = draw_inputs(generator);
    for (const int level : {kCheckedLevels, kCheckedLevels + 1}) {
      SCOPED_TRACE(level);
      EXPECT_TRUE(sine_and_cosine_at_level(angle, level).decided) << bits_of(angle);
      expect_sine_and_cosine_of_mpfr(angle, sine_and_cosine_from_level(angle, level));
      EXPECT_TRUE(arctangent2_at_level(x, root, level).decided) << bits_of(x);
      ASSERT_TRUE(same_bits(reference_arctangent2(x, root), arctangent2_from_level(x, root, level)))
          << bits_of(x);
      EXPECT_TRUE(root_power_at_level(base, exponent, level).decided);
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
    for (int level = 1; level < kCheckedLevels; ++level) {
      const SineAndCosineAtLevel values = sine_and_cosine_at_level(angle, level);
      EXPECT_TRUE(values.decided) << level;
      EXPECT_TRUE(same_bits(values.sine.value, reference_sine(angle)));
      EXPECT_TRUE(same_bits(values.cosine.value, reference_cosine(angle)));
    }
  }
}

}  // namespace
}  // namespace torvex
