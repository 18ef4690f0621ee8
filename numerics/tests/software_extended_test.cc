// The software extended type against the x87 itself, bit for bit: the same
// operands through both, drawn over every class of value, and a table of the
// edges of every rounding. Only where long double is the x87 format.

#include "numerics/extended/software_extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the x87's long double to compare with");

namespace torvex {
namespace {

SoftwareExtended software(long double x) {
  std::uint16_t sign_and_exponent;
  std::memcpy(&sign_and_exponent, reinterpret_cast<const unsigned char*>(&x) + 8, 2);
  std::uint64_t significand;
  std::memcpy(&significand, &x, 8);
  return SoftwareExtended::from_bits(sign_and_exponent, significand);
}

long double hardware(std::uint16_t sign_and_exponent, std::uint64_t significand) {
  long double x = 0;
  std::memcpy(&x, &significand, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &sign_and_exponent, 2);
  return x;
}

bool same(long double expected, SoftwareExtended actual) {
  const SoftwareExtended bits = software(expected);
  return bits.sign_and_exponent() == actual.sign_and_exponent() &&
         bits.significand() == actual.significand();
}

std::string shown(long double x) {
  const SoftwareExtended s = software(x);
  char text[40];
  std::snprintf(text, sizeof text, "%04x:%016llx", s.sign_and_exponent(),
                static_cast<unsigned long long>(s.significand()));
  return text;
}

// Values of every class: normal and subnormal extended values, values near the
// float and double ranges (where narrowing overflows or underflows), small
// whole numbers and halves, zeros, infinities, and quiet and signalling NaNs
// with payloads, of both signs.
class Operands {
 public:
  explicit Operands(std::uint64_t seed) : random_(seed) {}

  long double next() {
    std::uint64_t significand = random_() | std::uint64_t{1} << 63;
    int exponent;
    switch (random_() % 10) {
      case 0:  // subnormal or zero
        exponent = 0;
        significand &= ~(std::uint64_t{1} << 63);
        if (random_() % 4 == 0) significand = 0;
        break;
      case 1:  // infinity or NaN
        exponent = 0x7fff;
        if (random_() % 3 == 0) significand = std::uint64_t{1} << 63;
        break;
      case 2:  // near the smallest float, some with few bits
        exponent = 16383 - 126 + static_cast<int>(random_() % 30) - 27;
        if (random_() % 2 == 0) significand &= 0xffffff0000000000;
        break;
      case 3:  // near the smallest double
        exponent = 16383 - 1022 + static_cast<int>(random_() % 60) - 55;
        break;
      case 4:  // near the largest float
        exponent = 16383 + 127 + static_cast<int>(random_() % 3) - 1;
        break;
      case 5:  // near the largest double
        exponent = 16383 + 1023 + static_cast<int>(random_() % 3) - 1;
        break;
      case 6:  // the extended range's own edges
        exponent = random_() % 2 == 0 ? 1 + static_cast<int>(random_() % 70)
                                      : 0x7ffe - static_cast<int>(random_() % 70);
        break;
      case 7:  // whole numbers and halves
        exponent = 16383 + static_cast<int>(random_() % 64);
        significand &= 0xff00000000000000;
        significand |= std::uint64_t{1} << 63;
        break;
      default:
        exponent = 1 + static_cast<int>(random_() % 0x7ffe);
    }
    const std::uint16_t sign = random_() % 2 == 0 ? 0 : 0x8000;
    return hardware(static_cast<std::uint16_t>(sign | exponent), significand);
  }

  // Pairs that cancel, repeat, or are NaNs with the same payload.
  std::pair<long double, long double> pair() {
    const long double a = next();
    switch (random_() % 16) {
      case 0:
        return {a, -a};
      case 1:
        return {a, a};
      case 2: {
        const std::uint64_t payload = random_() | std::uint64_t{1} << 63;
        return {hardware(random_() % 2 == 0 ? 0x7fff : 0xffff, payload),
                hardware(random_() % 2 == 0 ? 0x7fff : 0xffff, payload)};
      }
      default:
        return {a, next()};
    }
  }

  std::uint64_t bits() { return random_(); }

 private:
  std::mt19937_64 random_;
};

#define EXPECT_SAME(expected, actual, a, b) \
  EXPECT_TRUE(same(expected, actual))       \
      << #actual << " of " << shown(a) << ", " << shown(b) << ": x87 " << shown(expected)

void expect_every_operation_as_the_x87(long double a, long double b) {
  const SoftwareExtended x = software(a);
  const SoftwareExtended y = software(b);
  EXPECT_SAME(a + b, x + y, a, b);
  EXPECT_SAME(a - b, x - y, a, b);
  EXPECT_SAME(a * b, x * y, a, b);
  EXPECT_SAME(a / b, x / y, a, b);
  EXPECT_SAME(a / b, SoftwareDivisor(y).divide(x), a, b);
  EXPECT_SAME(__builtin_sqrtl(a), sqrt(x), a, b);
  EXPECT_SAME(-a, -x, a, b);
  EXPECT_SAME(__builtin_fabsl(a), abs(x), a, b);
  EXPECT_EQ(a == b, x == y) << shown(a) << ", " << shown(b);
  EXPECT_EQ(a < b, x < y) << shown(a) << ", " << shown(b);
  EXPECT_EQ(a <= b, x <= y) << shown(a) << ", " << shown(b);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(a)),
            std::bit_cast<std::uint32_t>(static_cast<float>(x)))
      << "float of " << shown(a);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(a)),
            std::bit_cast<std::uint64_t>(static_cast<double>(x)))
      << "double of " << shown(a);
  // Whole numbers where C++ defines the conversion.
  if (std::fabs(a) < 0x1p63L) {
    EXPECT_EQ(static_cast<long long>(a), static_cast<long long>(x));
  }
  if (std::fabs(a) < 0x1p31L) {
    EXPECT_EQ(static_cast<int>(a), static_cast<int>(x));
  }
}

// A million draws in the ordinary run; TORVEX_SOFTWARE_EXTENDED_DRAWS asks for
// another number, such as 10^7 for a longer check.
long draws() {
  const char* asked = std::getenv("TORVEX_SOFTWARE_EXTENDED_DRAWS");
  return asked != nullptr ? std::atol(asked) : 1'000'000;
}

TEST(SoftwareExtended, EveryOperationAsTheX87OnPairsOfEveryClass) {
  Operands operands(1);
  const long count = draws();
  for (long draw = 0; draw < count; ++draw) {
    const auto [a, b] = operands.pair();
    expect_every_operation_as_the_x87(a, b);
    if (HasFailure()) return;
  }
}

TEST(SoftwareExtended, WideningAsTheX87) {
  Operands operands(2);
  const long count = draws();
  for (long draw = 0; draw < count; ++draw) {
    const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(operands.bits()));
    const auto d = std::bit_cast<double>(operands.bits());
    const auto n = static_cast<long long>(operands.bits()) >> (operands.bits() % 64);
    ASSERT_TRUE(same(static_cast<long double>(f), SoftwareExtended(f)))
        << std::bit_cast<std::uint32_t>(f);
    ASSERT_TRUE(same(static_cast<long double>(d), SoftwareExtended(d)))
        << std::bit_cast<std::uint64_t>(d);
    ASSERT_TRUE(same(static_cast<long double>(n), SoftwareExtended(n))) << n;
    ASSERT_TRUE(
        same(static_cast<long double>(static_cast<int>(n)), SoftwareExtended(static_cast<int>(n))));
  }
}

// (a x - b y, a y + b x) by multiply_pair, against the six x87 operations.
bool pair_as_the_x87(long double a, long double b, long double x, long double y) {
  SoftwareExtended software_x = software(x);
  SoftwareExtended software_y = software(y);
  multiply_pair(software(a), software(b), software_x, software_y);
  const long double next_x = a * x - b * y;
  const long double next_y = a * y + b * x;
  const bool same_pair = same(next_x, software_x) && same(next_y, software_y);
  const auto as_x87 = [](SoftwareExtended v) {
    return hardware(v.sign_and_exponent(), v.significand());
  };
  EXPECT_TRUE(same_pair) << "multiply_pair of " << shown(a) << ", " << shown(b) << " with "
                         << shown(x) << ", " << shown(y) << ": x87 " << shown(next_x) << ", "
                         << shown(next_y) << ", software " << shown(as_x87(software_x)) << ", "
                         << shown(as_x87(software_y));
  return same_pair;
}

TEST(SoftwareExtended, TheEdgesOfEveryRoundingAsTheX87) {
  // Halfway cases of the 64-bit rounding and of the narrowings, and the
  // smallest and largest value of each format, each operated with each.
  const std::vector<long double> edges = {
      1.0L, 1.0L + 0x1p-63L, 0x1p-64L, 3 * 0x1p-65L, 1.0L + 0x1p-24L, 1.0L + 3 * 0x1p-24L,
      1.0L + 0x1p-53L, 1.0L + 3 * 0x1p-53L, std::numeric_limits<float>::max(),
      std::numeric_limits<float>::max() * (1.0L + 0x1p-24L), std::numeric_limits<float>::min(),
      std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::denorm_min() * 0.5L,
      std::numeric_limits<float>::denorm_min() * 1.5L, std::numeric_limits<double>::max(),
      std::numeric_limits<double>::max() * (1.0L + 0x1p-53L), std::numeric_limits<double>::min(),
      std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::denorm_min() * 0.5L,
      std::numeric_limits<double>::denorm_min() * 2.5L, std::numeric_limits<long double>::max(),
      std::numeric_limits<long double>::min(), std::numeric_limits<long double>::denorm_min(),
      std::numeric_limits<long double>::denorm_min() * 3, 0.0L, -0.0L, INFINITY, -INFINITY,
      hardware(0xffff, 0xc000000000000000), hardware(0x7fff, 0xa000000000000001),
      9223372036854775807.0L, -9223372036854775808.0L, 2147483647.5L, -2147483648.5L, 0.5L, 1.5L,
      2.5L, -2.5L, 0x1.fffffffffffffffep0L,
      // Its product with 1 + 2^-63 is 2 - 2^-124: 64 ones that round up.
      0x1.fffffffffffffffcp0L,
      // 63 binades below 1 + 2^-63, its last bit the only one to tell a sum
      // above the half from a tie.
      0xc000000000000001p-126L};
  for (const long double a : edges) {
    for (const long double b : edges) {
      expect_every_operation_as_the_x87(a, b);
      expect_every_operation_as_the_x87(-a, b);
      // The same sums and products within multiply_pair, which rounds them
      // by code of its own: a - b and a + b, and a b less b, a + b b.
      pair_as_the_x87(1.0L, 1.0L, a, b);
      pair_as_the_x87(a, b, b, 1.0L);
    }
  }
}

TEST(SoftwareExtended, MultiplyPairAsTheX87OnOperandsOfEveryClass) {
  Operands operands(3);
  const long count = draws();
  for (long draw = 0; draw < count; ++draw) {
    const auto [a, b] = operands.pair();
    const auto [x, y] = operands.pair();
    // Besides any four: products that cancel exactly (a b - b a) or in part
    // (a x - a' x, a' a with other last bits, at every exponent and so down
    // into the subnormals), and multipliers near 1 (as a power's are)
    // against every class.
    const SoftwareExtended a_bits = software(a);
    // (Its integer bit kept: the x87's unnormals are no value of TORVEX's.)
    const std::uint64_t other_bits = (operands.bits() >> 1) >> (operands.bits() % 63);
    const long double close =
        hardware(a_bits.sign_and_exponent(), a_bits.significand() ^ other_bits);
    const long double near_one = 1.0L + static_cast<long double>(operands.bits() >> 12) * 0x1p-53L;
    if (!pair_as_the_x87(a, b, x, y) || !pair_as_the_x87(a, b, b, a) ||
        !pair_as_the_x87(a, close, near_one, near_one) || !pair_as_the_x87(x, near_one, a, close) ||
        !pair_as_the_x87(near_one, -near_one / 3, x, y) || !pair_as_the_x87(x, y, near_one, a)) {
      return;
    }
  }
}

// The chain that power takes: powers of floats to thousands of steps, step
// by step as the x87 computes them, through vanishing and overflow.
TEST(SoftwareExtended, MultiplyPairChainsAsTheX87) {
  std::mt19937 random(4);
  std::uniform_real_distribution<float> part(-1.5f, 1.5f);
  for (int chain = 0; chain < 300; ++chain) {
    const long double a = part(random);
    const long double b = chain % 10 == 0 ? 0.0L : part(random);
    long double x = a;
    long double y = b;
    SoftwareExtended software_x = software(a);
    SoftwareExtended software_y = software(b);
    for (int step = 0; step < 30'000; ++step) {
      multiply_pair(software(a), software(b), software_x, software_y);
      const long double next_x = a * x - b * y;
      y = a * y + b * x;
      x = next_x;
      ASSERT_TRUE(same(x, software_x) && same(y, software_y))
          << "step " << step << " of the power of " << shown(a) << ", " << shown(b);
    }
  }
}

}  // namespace
}  // namespace torvex
