#pragma once
// Products of 128-bit fixed-point fractions, for the first levels of the
// functions: a value v in [0, 1) held as the integer v 2^128, in units
// u = 2^-128. Each product is formed from the 64-bit halves and truncated,
// so that it falls short of the exact one by less than the few units each
// states, and never exceeds it.

#include <cstddef>
#include <cstdint>

#include "numerics/base/wide.h"

namespace torvex {

constexpr std::uint64_t high_half(UnsignedWide x) { return static_cast<std::uint64_t>(x >> 64); }
constexpr std::uint64_t low_half(UnsignedWide x) { return static_cast<std::uint64_t>(x); }

// a b 2^-128, short by under 3 units: the low halves' product and the low
// halves of the two cross products are left out.
constexpr UnsignedWide multiply_high(UnsignedWide a, UnsignedWide b) {
  const std::uint64_t a1 = high_half(a), a0 = low_half(a);
  const std::uint64_t b1 = high_half(b), b0 = low_half(b);
  return wide_product(a1, b1) + high_half(wide_product(a1, b0)) + high_half(wide_product(a0, b1));
}

// a t 2^-64 for a 64-bit t, short by under 1 unit.
constexpr UnsignedWide multiply_by_word(UnsignedWide a, std::uint64_t t) {
  return wide_product(high_half(a), t) + high_half(wide_product(low_half(a), t));
}

// v 2^-bits, truncated, for any bits >= 0.
constexpr UnsignedWide shifted_down(UnsignedWide v, int bits) {
  return bits >= 128 ? 0 : v >> bits;
}

// Choices that hang on the data, made with masks: a branch on them would be
// mispredicted about half the time. A mask is all ones or all zeros: that of
// a condition, or of the sign of a value below 2^127 in size, read as signed
// (a comparison of two 128-bit values, which the compilers make a branch of,
// as the sign of their difference).
constexpr UnsignedWide mask_of(bool condition) {
  return UnsignedWide{0} - UnsignedWide{static_cast<std::uint64_t>(condition)};
}
constexpr UnsignedWide sign_mask(UnsignedWide v) { return UnsignedWide{0} - (v >> 127); }
// -v, modulo 2^128, where the mask is all ones, else v.
constexpr UnsignedWide negated_by(UnsignedWide mask, UnsignedWide v) { return (v ^ mask) - mask; }
constexpr UnsignedWide negated_if(bool negative, UnsignedWide v) {
  return negated_by(mask_of(negative), v);
}

// The fraction n/d cut to 128 bits, and (n/d) 2^scale cut to a 64-bit word
// (which the caller keeps below 2^64): the constants of the first levels,
// worked out by long division when compiled.
constexpr UnsignedWide wide_ratio(std::uint64_t n, std::uint64_t d) {
  const UnsignedWide first = (UnsignedWide{n} << 64) / d;
  const UnsignedWide second = ((UnsignedWide{n} << 64) % d << 64) / d;
  return first << 64 | second;
}
// For 64 <= scale < 128; the callers' scales exceed 64.
constexpr std::uint64_t word_ratio(std::uint64_t n, std::uint64_t d, int scale) {
  const UnsignedWide q = wide_ratio(n, d);
  return static_cast<std::uint64_t>(q >> (128 - scale));
}

// c0 + x (c1 + x (c2 + ...)) by Horner's rule in single words, or with each
// product taken away when `alternating`: the coefficients, highest first,
// and x in units of 2^-scale, each product cut once.
template <std::size_t K>
constexpr std::uint64_t word_series(const std::uint64_t (&highest_first)[K], std::uint64_t x,
                                    int scale, bool alternating) {
  std::uint64_t t = highest_first[0];
  for (std::size_t k = 1; k < K; ++k) {
    const auto product = static_cast<std::uint64_t>(wide_product(x, t) >> scale);
    t = alternating ? highest_first[k] - product : highest_first[k] + product;
  }
  return t;
}

// A magnitude v 2^(exponent - 128), v's first bit set: v 2^-128 is the
// significand in [1/2, 1), as in Scaled.
struct WideScaled {
  UnsignedWide significand;
  int exponent;
};

// v 2^(exponent - 128) with v's leading zeros moved into the exponent; v's
// high half is not zero.
inline WideScaled scaled(UnsignedWide v, int exponent) {
  const int zeros = __builtin_clzll(high_half(v));
  return {v << zeros, exponent - zeros};
}

}  // namespace torvex
