// The roots' angles by integers against the chain of Extended operations
// written out here: on the x87, the processor's own roundings.

#include "numerics/root_angles/root_angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "numerics/base/bit_cast.h"
#include "numerics/extended/extended.h"

namespace torvex {
namespace {

float chain(float phi, int n, std::int64_t k) {
  return static_cast<float>((Extended{phi} + Extended{kPi} * static_cast<Extended>(2 * k)) /
                            static_cast<Extended>(n));
}

std::uint32_t bits(float x) { return bit_cast<std::uint32_t>(x); }

float from_bits(std::uint32_t x) { return bit_cast<float>(x); }

::testing::AssertionResult same_angle(float phi, int n, std::int64_t k, const RootAngles& angles) {
  const float expected = chain(phi, n, k);
  const float actual = angles.integers_decide() ? angles.angle_by_integers(k) : angles.angle(k);
  if (bits(actual) == bits(expected)) return ::testing::AssertionSuccess();
  char text[160];
  std::snprintf(text, sizeof text, "phi %a (0x%08x), n %d, k %lld: 0x%08x against 0x%08x",
                static_cast<double>(phi), bits(phi), n, static_cast<long long>(k), bits(actual),
                bits(expected));
  return ::testing::AssertionFailure() << text;
}

TEST(RootAngles, EveryAngleOfListsWithTheEdgesOfTheArgumentAsTheChainGivesIt) {
  // Zeros of both signs, pi and the float beside it, an argument whose
  // units are all beyond the word, the smallest taken by integers (2^-27)
  // and the one below it, left to the chain, and arguments of every sign.
  const std::vector<float> arguments = {0.0F,
                                        -0.0F,
                                        from_bits(0x40490fdb),
                                        -from_bits(0x40490fdb),
                                        from_bits(0x40490fda),
                                        0.92729521F,
                                        -2.2142975F,
                                        1.0F,
                                        -1.0F,
                                        0x1p-27F,
                                        -0x1p-27F,
                                        from_bits(0x31ffffff),
                                        1e-30F,
                                        0x1.fffffep+1F};
  // Powers of two and the numbers beside them.
  const std::vector<int> degrees = {1, 2, 3, 7, 64, 65, 1000, 65535, 65536};
  for (const float phi : arguments) {
    const bool by_integers = phi == 0 || std::fabs(phi) >= 0x1p-27F;
    for (const int n : degrees) {
      const RootAngles angles(phi, n);
      ASSERT_EQ(angles.integers_decide(), by_integers) << phi;
      for (std::int64_t k = 0; k < n; ++k) ASSERT_TRUE(same_angle(phi, n, k, angles));
    }
  }
}

TEST(RootAngles, TheLongestListsFirstAndLastAnglesAsTheChainGivesThem) {
  // k up to 2^31 - 2: pi (2k) then has 84 bits, twenty beyond the word.
  for (const int n : {2147483647, 2147483646, 1073741824, 1073741825, 1000000}) {
    for (const float phi : {0.0F, 0.92729521F, -from_bits(0x40490fdb), 0x1p-20F}) {
      const RootAngles angles(phi, n);
      for (std::int64_t k = 0; k < 100000; ++k) {
        ASSERT_TRUE(same_angle(phi, n, k, angles));
        ASSERT_TRUE(same_angle(phi, n, n - 1 - k, angles));
      }
    }
  }
}

TEST(RootAngles, RandomArgumentsDegreesAndRootsAsTheChainGivesThem) {
  std::mt19937_64 generator(2718);
  std::uniform_int_distribution<std::uint32_t> magnitude(0, 0x40490fdb);
  std::uniform_int_distribution<int> degree_bits(1, 31);
  for (int draw = 0; draw < 1000000; ++draw) {
    const float phi = from_bits(magnitude(generator) | (draw % 2 == 0 ? 0 : 0x80000000U));
    const int bits_of_n = degree_bits(generator);
    const auto n = static_cast<int>(
        std::max<std::uint64_t>(1, generator() & ((std::uint64_t{1} << bits_of_n) - 1)));
    const auto k = static_cast<std::int64_t>(generator() % static_cast<std::uint64_t>(n));
    ASSERT_TRUE(same_angle(phi, n, k, RootAngles(phi, n)));
  }
}

TEST(RootAngles, AQuotientOnAHalfwayPointAndBesideItAsTheChainRoundsIt) {
  // phi + 2 pi = n m exactly for a 25-bit odd m: the quotient is halfway
  // between two floats, and goes to the even one, up or down (found by exact
  // rational arithmetic from the significand of pi). The floats beside phi
  // put it just off the halfway point on either side.
  const struct {
    std::uint32_t phi;
    int n;
  } halfway[] = {
      {0xb3fce635, 22466199}, {0x331f875e, 14502959}, {0x33f5d607, 13614019},
      {0x334f23ee, 14187959}, {0xb318b82e, 10272023}, {0x330ea6f2, 9963219},
      {0xb3c2de9b, 6114623},  {0xb304f3f6, 4858627},  {0x33ff6eed, 3243171},
      {0x32ad0234, 2938551},
  };
  for (const auto& point : halfway) {
    for (const std::uint32_t phi_bits : {point.phi - 1, point.phi, point.phi + 1}) {
      const float phi = from_bits(phi_bits);
      ASSERT_TRUE(same_angle(phi, point.n, 1, RootAngles(phi, point.n)));
    }
  }
}

}  // namespace
}  // namespace torvex
