// Unsigned128, the 128-bit type of the platforms without unsigned __int128,
// against the compiler's own, operation by operation, on operands at the edges
// of each half and random ones. Where the compiler has no __int128 to compare
// with, the numerics tests that use it through the fractions stand instead.

#include "numerics/base/wide.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#if defined(__SIZEOF_INT128__)

namespace torvex {
namespace {

__extension__ typedef unsigned __int128 Native;

Native native(Unsigned128 x) {
  return Native{static_cast<std::uint64_t>(x >> 64)} << 64 | static_cast<std::uint64_t>(x);
}

Unsigned128 ours(Native x) {
  return Unsigned128{static_cast<std::uint64_t>(x >> 64)} << 64 |
         Unsigned128{static_cast<std::uint64_t>(x)};
}

TEST(Unsigned128, EveryOperationAsTheCompilersOwn) {
  std::vector<Native> values;
  for (const std::uint64_t high : {std::uint64_t{0}, std::uint64_t{1}, ~std::uint64_t{0}}) {
    for (const std::uint64_t low :
         {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{3}, std::uint64_t{0xffffffff},
          std::uint64_t{1} << 32, std::uint64_t{1} << 63, ~std::uint64_t{0}}) {
      values.push_back(Native{high} << 64 | low);
    }
  }
  std::mt19937_64 generator(128);
  for (int i = 0; i < 200; ++i) {
    values.push_back(Native{generator()} << 64 | generator());
    values.push_back(Native{generator() >> (generator() % 64)});
  }
  for (const Native a : values) {
    for (const Native b : values) {
      const Unsigned128 x = ours(a), y = ours(b);
      ASSERT_TRUE(native(x + y) == a + b);
      ASSERT_TRUE(native(x - y) == a - b);
      ASSERT_TRUE(native(x * y) == a * b);
      if (b != 0) {
        ASSERT_TRUE(native(x / y) == a / b);
        ASSERT_TRUE(native(x % y) == a % b);
      }
      ASSERT_EQ(x < y, a < b);
      ASSERT_EQ(x == y, a == b);
      ASSERT_TRUE(native(x & y) == (a & b));
      ASSERT_TRUE(native(x | y) == (a | b));
    }
    for (const int bits : {0, 1, 31, 32, 63, 64, 65, 100, 127}) {
      ASSERT_TRUE(native(ours(a) << bits) == a << bits);
      ASSERT_TRUE(native(ours(a) >> bits) == a >> bits);
    }
  }
}

// The word division (long and by a reciprocal) and product, which the
// software type and the first levels build on, against the compiler's own
// 128-bit arithmetic: divisors with their top bit set, numerators' high words
// below them, at the edges of each digit.
TEST(WordArithmetic, DivisionAndProductAsTheCompilersOwn) {
  std::vector<std::uint64_t> words = {0,
                                      1,
                                      0xffffffff,
                                      std::uint64_t{1} << 32,
                                      (std::uint64_t{1} << 32) + 1,
                                      std::uint64_t{1} << 63,
                                      (std::uint64_t{1} << 63) + 1,
                                      ~std::uint64_t{0} - 1,
                                      ~std::uint64_t{0},
                                      0xffffffff00000000,
                                      0x80000000ffffffff};
  std::mt19937_64 generator(64);
  for (int i = 0; i < 2000; ++i) words.push_back(generator() >> (generator() % 64));
  for (const std::uint64_t a : words) {
    for (const std::uint64_t b : words) {
      ASSERT_TRUE(Native{wide_product(a, b)} == Native{a} * b);
      const WordProduct halves = word_product(a, b);
      ASSERT_TRUE((Native{halves.high} << 64 | halves.low) == Native{a} * b);
      const std::uint64_t divisor = b | std::uint64_t{1} << 63;
      const WordDivisor by_reciprocal(divisor);
      for (const std::uint64_t high : {a % divisor, divisor - 1, std::uint64_t{0}}) {
        const Native numerator = Native{high} << 64 | (a ^ b);
        for (const WordQuotient q :
             {divide_by_word(high, a ^ b, divisor), by_reciprocal.divide(high, a ^ b)}) {
          ASSERT_TRUE(Native{q.quotient} == numerator / divisor)
              << high << " " << (a ^ b) << " " << divisor;
          ASSERT_TRUE(Native{q.remainder} == numerator % divisor);
        }
      }
    }
  }
}

}  // namespace
}  // namespace torvex

#endif
