#include "core/complex_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "numerics/sine_cosine/sine_cosine.h"
#include "testing/complex_bits.h"
#include "testing/string_output.h"

namespace torvex {
namespace {

using testing::bits_of;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

#define EXPECT_SAME_NUMBER(expected, actual) EXPECT_EQ(bits_of(expected), bits_of(actual))

TEST(Arithmetic, SumsDifferencesProductsAndScaling) {
  const ComplexNumber z{3, 4};
  const ComplexNumber w{1, -2};
  EXPECT_SAME_NUMBER((ComplexNumber{4, 2}), add(z, w));
  EXPECT_SAME_NUMBER((ComplexNumber{2, 6}), subtract(z, w));
  EXPECT_SAME_NUMBER((ComplexNumber{11, -2}), multiply(z, w));
  EXPECT_SAME_NUMBER((ComplexNumber{7.5f, 10}), scale(z, 2.5f));
}

TEST(Arithmetic, ProductsAreWidenedBeforeTheyAreRounded) {
  // (1 + 2^-12)^2 - 1 = 2^-11 + 2^-24 exactly. Were the product rounded to float
  // first, the 2^-24 would be lost to a tie and the result would be 2^-11.
  const float a = 1.0f + 0x1p-12f;
  const ComplexNumber product = multiply({a, 1}, {a, 1});
  EXPECT_EQ(bits_of(0x1p-11f + 0x1p-24f), bits_of(product.real));
  EXPECT_EQ(bits_of(2 * a), bits_of(product.imag));
}

TEST(Arithmetic, ConjugateFlipsTheSignOfAZeroImaginaryPart) {
  EXPECT_SAME_NUMBER((ComplexNumber{5, -0.0f}), conjugate({5, 0}));
  EXPECT_SAME_NUMBER((ComplexNumber{3, -4}), conjugate({3, 4}));
}

TEST(Arithmetic, ScaleMultipliesByZeroToo) {
  // inf * 0 in the imaginary part: the infinity is not special-cased away.
  const ComplexNumber scaled = scale({kInf, 1}, 2);
  EXPECT_EQ(kInf, scaled.real);
  EXPECT_TRUE(std::isnan(scaled.imag));
}

TEST(Divide, QuotientOfNonZeroDivisor) {
  StringOutput messages;
  EXPECT_SAME_NUMBER((ComplexNumber{-1, 2}), divide({3, 4}, {1, -2}, messages));
  // One tiny part is not zero: divided normally, far beyond the float range of
  // its square, since the arithmetic is Extended.
  EXPECT_SAME_NUMBER((ComplexNumber{0x3p100f, 0x4p100f}), divide({3, 4}, {0x1p-100f, 0}, messages));
  EXPECT_EQ("", messages.str());
}

TEST(Divide, ZeroDivisorWritesMessageAndGivesPositiveZero) {
  for (const ComplexNumber zero : {ComplexNumber{0, 0}, ComplexNumber{-0.0f, 0},
                                   ComplexNumber{0, -0.0f}, ComplexNumber{-0.0f, -0.0f}}) {
    SCOPED_TRACE(bits_of(zero));
    StringOutput messages;
    messages << "to ";
    EXPECT_SAME_NUMBER((ComplexNumber{0, 0}), divide({3, 4}, zero, messages));
    EXPECT_EQ("to Nie mozna dzielic przez 0.", messages.str());
  }
}

TEST(Divide, NaNDivisorIsNotZero) {
  StringOutput messages;
  const ComplexNumber quotient = divide({3, 4}, {kNaN, 0}, messages);
  EXPECT_EQ("", messages.str());
  EXPECT_TRUE(std::isnan(quotient.real));
}

TEST(Reciprocal, OfNonZeroAndOfZero) {
  EXPECT_SAME_NUMBER((ComplexNumber{0.5f, -0.5f}), reciprocal({1, 1}));
  EXPECT_SAME_NUMBER((ComplexNumber{0.25f, -0.0f}), reciprocal({4, 0}));
  // The square 2^-200 vanishes in float but not in Extended.
  EXPECT_SAME_NUMBER((ComplexNumber{0x1p100f, -0.0f}), reciprocal({0x1p-100f, 0}));
  const ComplexNumber of_zero = reciprocal({0, 0});
  EXPECT_TRUE(std::isnan(of_zero.real));
  EXPECT_TRUE(std::isnan(of_zero.imag));
}

TEST(Modulus, Values) {
  EXPECT_EQ(bits_of(5.0f), bits_of(modulus({3, 4})));
  EXPECT_EQ(bits_of(5.0f), bits_of(modulus({-3, -4})));
  EXPECT_EQ(bits_of(0.0f), bits_of(modulus({0, 0})));
  // The square of 3e30 overflows float but not the Extended sum.
  EXPECT_EQ(bits_of(5e30f), bits_of(modulus({3e30f, 4e30f})));
  EXPECT_EQ(kInf, modulus({3e38f, 3e38f}));
  // The sum of squares is rounded to double before the power 0.5: a square root
  // taken in Extended gives 22156282.
  EXPECT_EQ(bits_of(22156280.0f), bits_of(modulus({22156280.0f, 6656.76806640625f})));
  // A NaN keeps its sign, which the printers show as "nan" or "-nan".
  EXPECT_TRUE(std::signbit(modulus({-kNaN, 0})));
  EXPECT_FALSE(std::signbit(modulus({kNaN, 0})));
}

TEST(Argument, OnTheAxesAndInEachQuadrant) {
  struct Row {
    ComplexNumber z;
    float expected;  // the nearest float to the exact angle, or to its rounding
  };
  const Row rows[] = {
      {{1, 0}, 0.0f},
      {{0, 1}, 1.57079637f},   // pi/2
      {{-1, 0}, 3.14159274f},  // pi
      // asin of 0.8f, the quotient rounded to float: 0.92729523787 lies just
      // above the midpoint of two floats, while asin(0.8) = atan(4/3) lies below.
      {{3, 4}, 0.927295268f},
      {{0, -1}, 4.71238899f},  // 3 pi/2
      {{0, -5}, 4.71238899f},
      {{-1, -1}, 3.92699075f},        // 5 pi/4
      {{1, -1}, 5.497787f},           // 7 pi/4
      {{1, -0.00001f}, 6.28318548f},  // 2 pi rounded: re/m rounds to 1
      {{0, 0}, 0.0f},
      {{kInf, 1}, 0.0f},
      {{kNaN, 1}, 0.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(bits_of(row.z));
    EXPECT_EQ(bits_of(row.expected), bits_of(static_cast<float>(argument(row.z))));
  }
}

TEST(Argument, KeepsExtendedPrecisionOnlyInTheUpperHalfPlane) {
  // Upper half-plane and real axis: the unrounded Extended arcsine or arccosine.
  const Extended quarter_turn = argument({0, 1});
  EXPECT_NE(quarter_turn, Extended{static_cast<float>(quarter_turn)});
  // pi/2 correctly rounded to the 64-bit significand.
  EXPECT_TRUE(same_bits(extended_from_bits({0x3fff, 0xc90fdaa22168c235}), quarter_turn));
  const Extended obtuse = argument({-1, 1});
  EXPECT_NE(obtuse, Extended{static_cast<float>(obtuse)});
  // Lower half-plane: the sum or difference with pi or 2 pi is rounded to float.
  for (const ComplexNumber z : {ComplexNumber{-1, -1}, ComplexNumber{1, -1}}) {
    const Extended angle = argument(z);
    EXPECT_EQ(angle, Extended{static_cast<float>(angle)});
  }
}

TEST(FromPolar, NegativeModulusKeepsTheDirection) {
  EXPECT_SAME_NUMBER((ComplexNumber{2, 0}), from_polar(-2, 0));
  EXPECT_SAME_NUMBER(from_polar(2, 0.5f), from_polar(-2, 0.5f));
}

TEST(FromPolar, RoundsTheCosineButNotTheSineBeforeTheProduct) {
  // 5 * float(cos 1) = 2.70151138 where 5 * cos 1 would round to 2.70151162;
  // 5 * sin 1 = 4.20735502 where 5 * float(sin 1) would round to 4.20735455.
  EXPECT_SAME_NUMBER((ComplexNumber{2.70151138f, 4.20735502f}), from_polar(5, 1));
}

TEST(FromPolar, TheRealPartIsTheModulusTimesTheRoundedCosineRoundedOnce) {
  // The reference is the exact product, formed in long double (the x87's, or
  // a quad, or a double: each holds the 48 bits of two floats' product),
  // rounded to float once. The moduli take every exponent, subnormals and the
  // largest floats included, so that results fall below the normal range.
  std::mt19937_64 random(20261218);
  std::uniform_real_distribution<float> angles(-100.0f, 100.0f);
  for (int draw = 0; draw < 200000; ++draw) {
    std::uint32_t pattern = static_cast<std::uint32_t>(random()) & 0x7fffffffu;
    if (pattern >= 0x7f800000u) pattern -= 0x7f800000u;
    float modulus;
    std::memcpy(&modulus, &pattern, sizeof modulus);
    if (draw % 2 == 1) modulus = -modulus;
    const float angle = angles(random);
    const float rounded_cosine = static_cast<float>(cosine(angle));
    const float expected = static_cast<float>(static_cast<long double>(std::fabs(modulus)) *
                                              static_cast<long double>(rounded_cosine));
    ASSERT_EQ(bits_of(expected), bits_of(from_polar(modulus, angle).real))
        << modulus << " " << angle;
  }
  // An infinite modulus keeps its infinity; a NaN gives a NaN.
  EXPECT_SAME_NUMBER(kInf, from_polar(kInf, 1).real);
  EXPECT_SAME_NUMBER(-kInf, from_polar(-kInf, 2).real);
  EXPECT_TRUE(std::isnan(from_polar(kNaN, 1).real));
}

TEST(FromPolar, MultiplesOfPiUseTheFloatNearestTheAngle) {
  // pi * 1 rounds to the float just above pi, whose sine is not zero.
  EXPECT_SAME_NUMBER((ComplexNumber{-1, -8.742278e-8f}), from_polar_pi(1, 1));
  EXPECT_SAME_NUMBER((ComplexNumber{-8.742278e-8f, 2}), from_polar_pi(2, 0.5f));
}

}  // namespace
}  // namespace torvex
