#pragma once
// A value worked out to many bits, rounded once to Extended or to double: to
// nearest, ties to even. The value is (-1)^negative significand 2^exponent,
// the significand a fraction in [1/2, 1) known to within `tolerance` units u
// of its last limb (u = 2^-64n for n limbs). Besides the result, the rounding tells
// whether the value lay farther than that from every midpoint between two
// neighbours: only then is the result the correctly rounded one, and
// otherwise only a more precise value decides.

#include <cstdint>

#include "numerics/base/bit_cast.h"
#include "numerics/base/fraction.h"
#include "numerics/base/nearest_even.h"
#include "numerics/base/rounded.h"
#include "numerics/base/wide.h"
#include "numerics/extended/extended.h"

namespace torvex {

struct RoundedSignificand {
  bool negative;
  std::uint64_t kept;  // `bits` bits, the first of them set
  int exponent;        // the value is kept 2^(exponent - bits)
  bool decided;
  std::uint64_t margin;
};

// Keeps the first `bits` bits of the significand (at most 64); the rest
// decides the rounding and the margin.
// The significand has two limbs or more.
inline RoundedSignificand round_significand(const Scaled& v, bool negative, int bits,
                                            std::uint64_t tolerance) {
  const int n = v.significand.limbs();
  std::uint64_t kept = bits == 64 ? v.significand[0] : v.significand[0] >> (64 - bits);
  // The rest as a fraction of one unit of the last kept bit, in units of
  // 2^-64n of that unit; its distance from a half, in units u once shifted
  // back by `bits`.
  const Fraction rest = shifted_left(v.significand, bits);
  const Fraction half(n, std::uint64_t{1} << 63);
  const bool beyond_half = less(half, rest);
  const Fraction distance = shifted_right(beyond_half ? rest - half : half - rest, bits);
  bool wide_margin = false;
  for (int i = 0; i + 1 < n; ++i) wide_margin = wide_margin || distance[i] != 0;
  const std::uint64_t margin = wide_margin ? ~std::uint64_t{0} : distance[n - 1];
  int exponent = v.exponent;
  if (rounds_up(rest[0], half[0], !is_zero(shifted_left(rest, 64)), (kept & 1) != 0)) {
    ++kept;
    if (bits == 64 ? kept == 0 : kept == std::uint64_t{1} << bits) {
      kept = std::uint64_t{1} << (bits - 1);
      ++exponent;
    }
  }
  return {negative, kept, exponent, margin > tolerance, margin};
}

// The results of the functions lie well inside the normal range of either
// format, so the bits are put together directly.
inline Rounded<Extended> round_to_extended(const Scaled& v, bool negative,
                                           std::uint64_t tolerance) {
  const RoundedSignificand r = round_significand(v, negative, 64, tolerance);
  const auto biased = static_cast<std::uint16_t>(r.exponent - 1 + x87::kBias);
  const Extended value =
      extended_from_bits({static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased), r.kept});
  return {value, r.decided, r.margin};
}

// The same for a significand of 128 bits, u = 2^-128, in fixed point: its
// high half is kept and its low half is the rest. The bits and the margin,
// for callers that place the bits themselves, and the value.
struct RoundedBits {
  ExtendedBits bits;
  std::uint64_t margin;
};

inline RoundedBits round_to_extended_bits(UnsignedWide significand, int exponent, bool negative) {
  std::uint64_t kept = static_cast<std::uint64_t>(significand >> 64);
  const auto rest = static_cast<std::uint64_t>(significand);
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  const std::uint64_t margin = rest > kHalf ? rest - kHalf : kHalf - rest;
  kept += word_rounds_up(rest, (kept & 1) != 0) ? 1 : 0;
  if (kept == 0) {
    kept = x87::kIntegerBit;
    ++exponent;
  }
  const auto biased = static_cast<std::uint16_t>(exponent - 1 + x87::kBias);
  return {{static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased), kept}, margin};
}

inline Rounded<Extended> round_to_extended(UnsignedWide significand, int exponent, bool negative,
                                           std::uint64_t tolerance) {
  const RoundedBits r = round_to_extended_bits(significand, exponent, negative);
  return {extended_from_bits(r.bits), r.margin > tolerance, r.margin};
}

inline Rounded<double> round_to_double(const Scaled& v, bool negative, std::uint64_t tolerance) {
  const RoundedSignificand r = round_significand(v, negative, 53, tolerance);
  const std::uint64_t bits = (negative ? std::uint64_t{1} << 63 : 0) |
                             static_cast<std::uint64_t>(r.exponent - 1 + 1023) << 52 |
                             (r.kept & ((std::uint64_t{1} << 52) - 1));
  return {bit_cast<double>(bits), r.decided, r.margin};
}

// A positive 128-bit significand to double: its first 53 bits are kept and
// the other 75 are the rest; the margin, in units u = 2^-128, stops at
// 2^64 - 1.
inline Rounded<double> round_to_double(UnsignedWide significand, int exponent,
                                       std::uint64_t tolerance) {
  constexpr int kRestBits = 128 - 53;
  std::uint64_t kept = static_cast<std::uint64_t>(significand >> kRestBits);
  const UnsignedWide rest = significand & ((UnsignedWide{1} << kRestBits) - 1);
  const UnsignedWide half = UnsignedWide{1} << (kRestBits - 1);
  const UnsignedWide distance = rest > half ? rest - half : half - rest;
  const std::uint64_t margin =
      (distance >> 64) != 0 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(distance);
  kept += rounds_up(rest, half, false, (kept & 1) != 0);
  if (kept == std::uint64_t{1} << 53) {
    kept >>= 1;
    ++exponent;
  }
  const std::uint64_t bits = static_cast<std::uint64_t>(exponent - 1 + 1023) << 52 |
                             (kept & ((std::uint64_t{1} << 52) - 1));
  return {bit_cast<double>(bits), margin > tolerance, margin};
}

}  // namespace torvex
