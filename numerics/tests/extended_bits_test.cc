// An Extended built from its bits by the x87's arithmetic holds those very
// bits: at the edges of the exponents that a double can scale, beyond them
// (where it falls back on placing the bits), and on random patterns of every
// class.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "numerics/extended/extended.h"

namespace torvex {
namespace {

// The sign and biased exponent of significand 2^e.
std::uint16_t biased(int e) { return static_cast<std::uint16_t>(e + x87::kBias + 63); }
std::uint16_t negative(std::uint16_t sign_and_exponent) {
  return static_cast<std::uint16_t>(0x8000 | sign_and_exponent);
}

TEST(ExtendedFromBitsByArithmetic, HoldsTheBitsItWasGiven) {
  constexpr std::uint64_t kFirstBit = std::uint64_t{1} << 63;
  std::vector<ExtendedBits> cases = {
      {biased(-1022), kFirstBit},         // the lowest exponent that a double scales
      {biased(-1023), kFirstBit | 1},     // one below: placed
      {biased(1023), ~std::uint64_t{0}},  // the highest
      {biased(1024), kFirstBit},          // one above: placed
      {negative(biased(-1022)), kFirstBit | 3},
      {negative(biased(1023)), kFirstBit},
      {x87::kBias, kFirstBit},  // 1
      {0x8000 | x87::kBias, ~std::uint64_t{0}},
      {0, 0},  // +0 and -0
      {0x8000, 0},
      {0, 1},                                      // a subnormal
      {1, kFirstBit},                              // the smallest normal
      {0x7fff, kFirstBit},                         // an infinity
      {0x7fff, kFirstBit | (kFirstBit >> 1) | 5},  // a NaN
  };
  std::mt19937_64 generator(11);
  for (int i = 0; i < 100000; ++i) {
    const auto exponent = static_cast<std::uint16_t>(generator());
    const std::uint64_t significand = generator() | (i % 8 != 0 ? kFirstBit : 0);
    // Half of them within a double's scale, where the arithmetic builds them.
    const int spread = static_cast<int>(exponent % 2200) - 1100;
    cases.push_back(
        {static_cast<std::uint16_t>(i % 2 == 0 ? (exponent & 0x8000) | biased(spread) : exponent),
         significand});
  }
  for (const ExtendedBits& bits : cases) {
    // An x87 unnormal, a biased exponent without the first bit, is no
    // number the arithmetic makes or keeps: such patterns are skipped.
    const unsigned field = bits.sign_and_exponent & 0x7fff;
    if (field != 0 && (bits.significand >> 63) == 0) continue;
    const ExtendedBits back = bits_of_extended(extended_from_bits_by_arithmetic(bits));
    ASSERT_EQ(back.sign_and_exponent, bits.sign_and_exponent) << std::hex << bits.significand;
    ASSERT_EQ(back.significand, bits.significand) << std::hex << bits.sign_and_exponent;
  }
}

}  // namespace
}  // namespace torvex
