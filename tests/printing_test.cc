#include "core/printing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "numerics/base/bit_cast.h"
#include "testing/complex_bits.h"
#include "testing/string_output.h"

namespace torvex {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::string algebraic(ComplexNumber z) {
  StringOutput out;
  print_algebraic(out, z);
  return out.str();
}

struct Case {
  ComplexNumber z;
  const char* expected;
};

void expect_algebraic(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::bits_of(c.z));
    EXPECT_EQ(c.expected, algebraic(c.z));
  }
}

TEST(PrintAlgebraic, Zero) {
  expect_algebraic({{{0, 0}, "0"}, {{-0.0f, -0.0f}, "0"}, {{-0.0f, 0}, "0"}});
}

TEST(PrintAlgebraic, WholeParts) {
  expect_algebraic({{{3, 4}, "3+4i"},
                    {{3, -4}, "3-4i"},
                    {{-3, 2}, "-3+2i"},
                    {{3, 1}, "3+i"},
                    {{3, -1}, "3-i"},
                    {{-1, -1}, "-1-i"},
                    {{3, 0}, "3"},
                    {{-3, 0}, "-3"},
                    {{0, 3}, "3i"},
                    {{0, -3}, "-3i"},
                    {{0, 1}, "i"},
                    {{0, -1}, "-i"}});
}

TEST(PrintAlgebraic, MixedParts) {
  expect_algebraic({{{2.5f, -1}, "2.500000-i"},
                    {{2.5f, 1}, "2.500000+i"},
                    {{2.5f, 2}, "2.500000+2i"},
                    {{2.5f, -2}, "2.500000-2i"},
                    {{1, -2.25f}, "1-2.250000_i"},
                    {{3, 2.5f}, "3+2.500000_i"},
                    {{0, 2.5f}, "2.500000_i"},
                    {{0, -0.5f}, "-0.500000_i"},
                    {{0.5f, 0}, "0.500000"},
                    {{-0.3f, 0}, "-0.300000"},
                    {{0.5f, 0.5f}, "0.500000+0.500000_i"},
                    {{12.75f, -3.5f}, "12.750000-3.500000_i"},
                    {{0.1f, 0.2f}, "0.100000+0.200000_i"}});
}

TEST(PrintAlgebraic, NearAnInteger) {
  expect_algebraic({{{1.000001f, 0}, "1"},
                    {{8.000001f, 0}, "8"},
                    {{1.0000011f, 0}, "1.000001"},
                    {{16.000002f, 0}, "16.000002"},
                    {{0.9999999f, -0.9999999f}, "1-i"},
                    {{1.0000001f, 1}, "1+i"}});
}

// Beside a part that is not whole: a part whose decimals are .000001 or
// .999999 may lie within the tolerance of a whole number, or just beyond it.
TEST(PrintAlgebraic, NearAnIntegerBesideAPartThatIsNot) {
  expect_algebraic({{{1.000001f, 0.5f}, "1+0.500000_i"},
                    {{0.25f, -2.000001f}, "0.250000-2i"},
                    {{0.99999905f, 2.5f}, "1+2.500000_i"},
                    {{1.0000011f, 0.5f}, "1.000001+0.500000_i"},
                    {{0.5f, 0.9999989f}, "0.500000+0.999999_i"},
                    {{-0.5f, -1.0000011f}, "-0.500000-1.000001_i"}});
}

TEST(PrintAlgebraic, AtTheToleranceAndNearZero) {
  expect_algebraic({{{1e-6f, 0}, "0.000001"},
                    {{9.99e-7f, 0}, "0i"},
                    {{0, -1e-6f}, "-0.000001_i"},
                    {{1e-7f, 0}, "0i"},
                    {{0, 1e-7f}, "0i"},
                    {{1e-7f, 2.5f}, "0+2.500000_i"},
                    {{-1e-7f, -2.5f}, "0-2.500000_i"},
                    {{3, 1e-7f}, "3"},
                    {{2.5f, 1e-7f}, "2.500000"},
                    {{1e-7f, 1}, "i"},
                    {{1e-7f, -1.0000001f}, "-i"}});
}

TEST(PrintAlgebraic, LargePartsAndTheEdgesOfTheIntegerRange) {
  expect_algebraic({{{1e10f, 0}, "10000000000.000000"},
                    {{2147483648.0f, 0}, "2147483648.000000"},
                    {{-2147483648.0f, 0}, "-2147483648"},
                    {{-2147483520.0f, 1}, "-2147483520+i"},
                    {{1e10f, -1e10f}, "10000000000.000000-10000000000.000000_i"},
                    {{0, 1e10f}, "10000000000.000000_i"},
                    // Adding the half in float would turn these into the next even
                    // number, a whole 1 away.
                    {{8388609.0f, 0}, "8388609"},
                    {{16777215.0f, 0}, "16777215"},
                    {{-8388609.0f, 8388609.0f}, "-8388609+8388609i"}});
}

TEST(PrintAlgebraic, NotANumberAndInfinity) {
  expect_algebraic({{{kNaN, kNaN}, ""},
                    {{2, kNaN}, ""},
                    {{0, kNaN}, "nan_i"},
                    {{kNaN, 2}, "nan+2i"},
                    {{kInf, 0}, "inf"},
                    {{-kInf, -kInf}, "-inf-inf_i"},
                    {{3, kInf}, "3+inf_i"}});
}

TEST(IsNearInteger, Boundaries) {
  EXPECT_TRUE(is_near_integer(0.0f));
  EXPECT_TRUE(is_near_integer(-0.0f));
  EXPECT_TRUE(is_near_integer(8.000001f));    // 8 + 2^-20
  EXPECT_FALSE(is_near_integer(16.000002f));  // the next float after 16
  EXPECT_FALSE(is_near_integer(1e-6f));       // exactly the tolerance: strict test
  EXPECT_TRUE(is_near_integer(9.99e-7f));
  EXPECT_TRUE(is_near_integer(2147483520.0f));   // the largest float below 2^31
  EXPECT_FALSE(is_near_integer(2147483648.0f));  // 2^31 has no 32-bit nearest integer
  EXPECT_TRUE(is_near_integer(-2147483648.0f));
  EXPECT_FALSE(is_near_integer(-2147483904.0f));
  EXPECT_FALSE(is_near_integer(2.5f));
  EXPECT_FALSE(is_near_integer(kInf));
  EXPECT_FALSE(is_near_integer(kNaN));
}

std::string printed(void (*printer)(TextOutput&, ComplexNumber), ComplexNumber z) {
  StringOutput out;
  printer(out, z);
  return out.str();
}

TEST(PolarNotations, ModulusAndAngleAsAMultipleOfPi) {
  EXPECT_EQ("1.000000 exp(0.500000_pi_i)", printed(print_exponential, {0, 1}));
  EXPECT_EQ("1.000000 (cos(0.500000_pi)+isin(0.500000_pi))", printed(print_trigonometric, {0, 1}));
  EXPECT_EQ("1.000000 exp(1.000000_pi_i)", printed(print_exponential, {-1, 0}));
  EXPECT_EQ("1.414214 exp(0.250000_pi_i)", printed(print_exponential, {1, 1}));
  EXPECT_EQ("5.000000 exp(0.295167_pi_i)", printed(print_exponential, {3, 4}));
  EXPECT_EQ("5.000000 (cos(0.295167_pi)+isin(0.295167_pi))", printed(print_trigonometric, {3, 4}));
  EXPECT_EQ("0.000000 exp(0.000000_pi_i)", printed(print_exponential, {0, 0}));
  EXPECT_EQ("1.000000 exp(2.000000_pi_i)", printed(print_exponential, {1, -0.00001f}));
}

TEST(PrintAnglePi, Values) {
  StringOutput out;
  print_angle_pi(out, 0.0f);
  out << ' ';
  print_angle_pi(out, 3.14159274f);
  out << ' ';
  print_angle_pi(out, -1.57079637f);
  EXPECT_EQ("0.000000_pi 1.000000_pi -0.500000_pi", out.str());
}

TEST(NewLine, PrintersNeverEndTheLineThemselves) {
  StringOutput out;
  print_algebraic(out, {3, 4});
  new_line(out);
  EXPECT_EQ("3+4i\n", out.str());
}

TEST(PrintReal, WritesWhatPrintfWrites) {
  const double values[] = {0.0,      -0.0,     0.1f,         0.0078125,           0.0234375, 2.5e-7,
                           -5e-7,    1e10,     123456.5,     1.0000005,           0.9999995, 1e300,
                           -1.7e308, 4.9e-324, 2147483648.0, 9.999999500000001e-1};
  for (const double value : values) {
    char expected[400];
    std::snprintf(expected, sizeof expected, "%f", value);
    StringOutput out;
    print_real(out, value);
    EXPECT_EQ(expected, out.str());
  }
}

// The reference is the C library's printf, which rounds the exact binary value
// half to even; TORVEX writes the digits itself. Doubles of every exponent,
// and the exact halves of a millionth (odd multiples of 1/128), whose rounding
// goes to the even last digit.
TEST(PrintReal, WritesWhatPrintfWritesForDoublesOfEveryExponent) {
  std::mt19937_64 generator(11);
  std::vector<double> values;
  for (int draw = 0; draw < 100'000; ++draw) {
    const std::uint64_t biased = generator() % 2047;
    const std::uint64_t fraction = generator() & 0xfffffffffffff;
    values.push_back(bit_cast<double>((generator() & 1) << 63 | biased << 52 | fraction));
  }
  for (int draw = 0; draw < 20'000; ++draw) {
    const std::uint64_t odd = (generator() >> (20 + draw % 40)) | 1;
    values.push_back(static_cast<double>(odd) / 128);
  }
  for (const double value : values) {
    char expected[400];
    std::snprintf(expected, sizeof expected, "%f", value);
    StringOutput out;
    print_real(out, value);
    ASSERT_EQ(expected, out.str()) << bit_cast<std::uint64_t>(value);
  }
}

TEST(PrintReal, InfinityAndNotANumberAsGlibcWritesThem) {
  // The program's own text on every platform: the Windows C library would
  // write "nan" for a negative NaN.
  const struct {
    double value;
    const char* expected;
  } rows[] = {{kInf, "inf"}, {-kInf, "-inf"}, {kNaN, "nan"}, {-double{kNaN}, "-nan"}};
  for (const auto& row : rows) {
    StringOutput out;
    print_real(out, row.value);
    EXPECT_EQ(row.expected, out.str());
  }
}

TEST(PrintAlgebraic, PartsAreWhatPrintfWritesForFloatsOfEveryExponent) {
  // Parts below 2^32 are written by integer arithmetic, larger ones by the
  // general conversion: both must be "%f" to the last digit, ties included
  // (odd multiples of 1/128 lie exactly halfway between two millionths).
  std::vector<float> parts = {0x1p32f, 0x1.fffffep31f, 0x1p-149f, 0x1p-20f, 0x1p-21f, 0x1p-40f};
  for (int odd = 1; odd < 256; odd += 2) parts.push_back(static_cast<float>(odd) / 128);
  std::mt19937 generator(2026);
  std::uniform_int_distribution<std::uint32_t> mantissa(0, 0x7fffff);
  for (std::uint32_t exponent = 0; exponent < 255; ++exponent) {
    for (int draw = 0; draw < 200; ++draw) {
      parts.push_back(bit_cast<float>(exponent << 23 | mantissa(generator)));
    }
  }
  for (const float part : parts) {
    for (const float signed_part : {part, -part}) {
      if (is_near_integer(signed_part)) continue;
      char expected[128];
      std::snprintf(expected, sizeof expected, "%f+0.250000_i", double{signed_part});
      ASSERT_EQ(expected, algebraic({signed_part, 0.25f})) << testing::bits_of(signed_part);
    }
  }
}

// The decimals of a float that round up to a whole millionth carry into its
// whole part ("1.99999988" is "2.000000"). Such a value lies within 1e-6 of a
// whole number, which the algebraic form writes as that number, so it shows
// in the modulus of the polar forms: the floats just below whole numbers of
// one, two and ten digits, and just above them.
TEST(PrintExponential, TheModulusIsWhatPrintfWritesWhereItsDecimalsCarry) {
  for (const float whole : {1.0f, 2.0f, 10.0f, 100.0f, 65536.0f, 1e6f}) {
    float modulus = whole;
    for (int step = 0; step < 40; ++step) modulus = std::nextafter(modulus, 0.0f);
    for (int step = 0; step < 80; ++step, modulus = std::nextafter(modulus, 2 * whole)) {
      char expected[64];
      std::snprintf(expected, sizeof expected, "%f exp(0.000000_pi_i)", double{modulus});
      StringOutput out;
      print_exponential(out, {modulus, 0.0f});
      ASSERT_EQ(expected, out.str()) << testing::bits_of(modulus);
    }
  }
}

TEST(PrintInteger, WritesWhatPrintfWrites) {
  StringOutput out;
  print_integer(out, -2147483648LL);
  out << ' ';
  print_integer(out, 0);
  out << ' ';
  print_integer(out, 2147483647);
  EXPECT_EQ("-2147483648 0 2147483647", out.str());
}

}  // namespace
}  // namespace torvex
