// The first level of the sine and cosine: the same steps as the later levels
// (sine_cosine_levels.h), specialised to 128-bit fixed point, where each
// step is a few 64-bit products and no loop runs over limbs.
//
// b = g pi/2 as B 2^(e - 128), B in [2^127, 2^128); w = b^2 < 2^-12.6 as a
// 128-bit fraction. In units u = 2^-128:
//
// b: g known to 2^-191 from the reduction: the window's words of 2/pi times
//    m leave out under 2^-232, and the product's last 64 bits, dropped, under
//    2^-192 (2^-161 relative, since f >= 2^-30 when j = 0); cut to 128 bits
//    (2^-127), times pi/4 cut to 128
//    bits (2^-127.6) and the product short by 3u on at least 2^126.6: b within
//    2^-124 relative. For |x| < 2^-7 b is x, exact.
// w: the square short by 3u before its shift right by 2|e| >= 12 and cut once
//    more, and b's error doubled: within 2u + 2^-136u, say 3u.
// S(w) = sin b / b = 1 - w/6 + w^2/120 - w^3 T, T = 1/7! - w/9! + w^2/11! -
//    w^3/13! (the next term, w^7/15!, is below 2^-129). T by Horner's rule in
//    64-bit words of units 2^-76: each coefficient cut (1 unit), each product
//    cut (1 unit), w's word cut (1 unit, damped by t < 2^-12): T within 3
//    units, 2^-74.4. The outer steps in 128 bits: w T cut twice (2u) and off by
//    w 2^-74.4 = 2^-87; then two steps of a coefficient (1u), a product (3u)
//    and w's error (3u t), each damping what came before by w: S within
//    2^-87 w^2 + 10u < 2^-112.1.
// C(w) = cos b = 1 - w/2 + w^2/24 - w^3 T', T' = 1/6! - w/8! + w^2/10! -
//    w^3/12! (the next term, w^7/14!, below 2^-125), T' in units of 2^-73 to
//    fit a word: within 3 units, 2^-71.4; w T' off by 2^-84, and C within
//    2^-84 w^2 + 11u < 2^-109.1.
// sin b = B S, short by 3u on at least 2^126.9: within 2^-112 relative.
//
// For j = 0 the results are sin b (2^-112 relative) and cos b (2^-109.1
// absolute on at least 0.9999). For j > 0: sin b as a fraction within
// 2^-118.3 + 1u, the table values within 1.01u, and each of sa C +- ca sb and
// ca C -+ sa sb within 2^-109.1 + 2^-118.3 + 2 (3u + 1.01u) + 1u < 2^-109.0
// absolute, on a sine of at least 2^-6.35 and a cosine of at least 0.69:
// every result is within 2^-102.65 relative, 2^25.35 units of 2^-128 of its
// significand. The tolerance leaves room over that bound; at it, the
// campaign's sweep over every float leaves the few listed in the README to
// the next level.

#include <cstdint>

#include "numerics/base/constants.h"
#include "numerics/base/wide_products.h"
#include "numerics/extended/rounding.h"
#include "numerics/sine_cosine/sine_cosine_levels.h"

namespace torvex::sine_cosine_levels {
namespace {

constexpr UnsignedWide kAlmostOne = ~UnsignedWide{0};

struct WidePoint {
  UnsignedWide sine;
  UnsignedWide cosine;
};

constexpr int kTwoOverPiWords = 8;

struct FirstLevelConstants {
  UnsignedWide quarter_pi;
  WidePoint points[33];
  // The words of 2/pi after two zero words, so that a window starting up to
  // 128 bits before the point needs no test; the largest float reads up to
  // the seventh.
  std::uint64_t two_over_pi[2 + kTwoOverPiWords];
};

const FirstLevelConstants& constants() {
  static const FirstLevelConstants made = [] {
    FirstLevelConstants c{as_wide(quarter_pi(2)), {}, {}};
    for (int j = 0; j < 33; ++j) {
      c.points[j] = {as_wide(table(2)[j].sine), as_wide(table(2)[j].cosine)};
    }
    const Fraction words = two_over_pi_window(1, kTwoOverPiWords);
    for (int i = 0; i < kTwoOverPiWords; ++i) c.two_over_pi[2 + i] = words[i];
    return c;
  }();
  return made;
}

// The reduction of |x| = m 2^e >= 2^-7: quarter turns and, from the table
// point j/64 of the rest, g as G 2^-(128 + zeros), G's first bit set; as in
// sine_cosine_levels.h, with a window of four words and a fraction of
// three, the steps written out for those sizes.
struct FirstLevelReduction {
  unsigned quadrant;
  bool theta_negative;
  unsigned j;
  bool g_negative;
  UnsignedWide g;
  int zeros;  // 64 and more are left to the next level
};

FirstLevelReduction reduce(const FirstLevelConstants& c, std::uint64_t m, int e) {
  // Bit k of 2/pi (k = 1 the first after the point) is bit 63 - (k - 1) % 64 of
  // word 2 + (k - 1) / 64 of the padded words; the window starts at bit e + 1
  // and its word before ends at bit e, so that word's last two bits are the
  // whole bits e - 1 and e. e >= -30 here.
  const int start = 2 + (e >> 6);
  const int shift = e & 63;
  const auto word = [&](int i) {
    // (next >> 1) >> (63 - shift) is next >> (64 - shift), and zero for shift 0.
    return c.two_over_pi[i] << shift | (c.two_over_pi[i + 1] >> 1) >> (63 - shift);
  };
  const UnsignedWide p3 = wide_product(word(start + 3), m);
  const UnsignedWide p2 = wide_product(word(start + 2), m) + high_half(p3);
  const UnsignedWide p1 = wide_product(word(start + 1), m) + high_half(p2);
  const UnsignedWide p0 = wide_product(word(start), m) + high_half(p1);
  const std::uint64_t whole = word(start - 1) & 3;
  unsigned quadrant = static_cast<unsigned>((whole * m + high_half(p0)) & 3);
  std::uint64_t f0 = low_half(p0), f1 = low_half(p1), f2 = low_half(p2);
  const bool theta_negative = f0 >> 63 != 0;
  const auto negate = [&] {
    // 0 - f over 192 bits.
    f2 = ~f2 + 1;
    f1 = ~f1 + (f2 == 0 ? 1 : 0);
    f0 = ~f0 + (f2 == 0 && f1 == 0 ? 1 : 0);
  };
  if (theta_negative) {
    ++quadrant;
    negate();
  }
  const auto j = static_cast<unsigned>(((f0 >> 57) + 1) >> 1);
  const std::uint64_t point = std::uint64_t{j} << 58;
  const bool g_negative = f0 < point;
  f0 -= point;
  if (g_negative) negate();
  if (f0 == 0) return {quadrant & 3, theta_negative, j, g_negative, 0, 64};
  const int zeros = __builtin_clzll(f0);  // at least 6: |g| <= 2^-7
  const UnsignedWide g =
      from_halves(f0 << zeros | f1 >> (64 - zeros), f1 << zeros | f2 >> (64 - zeros));
  return {quadrant & 3, theta_negative, j, g_negative, g, zeros};
}

// 1 - w (c1 - w (c2 - w T)), T's four coefficients in words of units
// 2^-scale, the outer steps in 128 bits, with w as W u.
template <int Scale>
UnsignedWide series(UnsignedWide w, UnsignedWide c1, UnsignedWide c2,
                    const std::uint64_t (&inner_highest_first)[4]) {
  const std::uint64_t w_word = static_cast<std::uint64_t>(w >> (128 - Scale));
  const std::uint64_t t = word_series(inner_highest_first, w_word, Scale, true);
  UnsignedWide outer = c2 - (multiply_by_word(w, t) >> (Scale - 64));
  outer = c1 - multiply_high(w, outer);
  return kAlmostOne - multiply_high(w, outer);
}

UnsignedWide sine_series(UnsignedWide w) {
  constexpr int kScale = 76;
  static constexpr std::uint64_t kInner[] = {
      word_ratio(1, 6227020800, kScale), word_ratio(1, 39916800, kScale),
      word_ratio(1, 362880, kScale), word_ratio(1, 5040, kScale)};
  return series<kScale>(w, wide_ratio(1, 6), wide_ratio(1, 120), kInner);
}

UnsignedWide cosine_series(UnsignedWide w) {
  constexpr int kScale = 73;
  static constexpr std::uint64_t kInner[] = {
      word_ratio(1, 479001600, kScale), word_ratio(1, 3628800, kScale),
      word_ratio(1, 40320, kScale), word_ratio(1, 720, kScale)};
  return series<kScale>(w, wide_ratio(1, 2), wide_ratio(1, 24), kInner);
}

// Inlined whole into each caller, so that its steps share registers rather
// than pass structures through memory.
[[gnu::always_inline]] inline Unrounded<WideScaled> unrounded(const BinaryParts& parts) {
  const FirstLevelConstants& c = constants();
  unsigned quadrant = 0;
  bool theta_negative = false;
  unsigned j = 0;
  bool b_negative = false;
  UnsignedWide b = 0;  // b = B 2^(b_exponent - 128)
  int b_exponent = 0;
  if (parts.exponent + 24 <= -7) {
    const int zeros = __builtin_clzll(parts.significand);
    b = from_halves(parts.significand << zeros, 0);
    b_exponent = parts.exponent + 64 - zeros;
  } else {
    const FirstLevelReduction r = reduce(c, parts.significand, parts.exponent);
    quadrant = r.quadrant;
    theta_negative = r.theta_negative;
    j = r.j;
    b_negative = r.g_negative;
    // No float comes so near a table point; were one to, the zero left as
    // the sine makes the result undecided.
    if (r.zeros >= 64) return {{0, 0}, false, {0, 0}, false};
    b = multiply_high(r.g, c.quarter_pi);
    b_exponent = 1 - r.zeros;
    if (high_half(b) >> 63 == 0) {
      b <<= 1;
      --b_exponent;
    }
  }
  const UnsignedWide w = shifted_down(multiply_high(b, b), -2 * b_exponent);
  const UnsignedWide sine_b = multiply_high(b, sine_series(w));
  const UnsignedWide cosine_b = cosine_series(w);
  WideScaled sine_theta;
  WideScaled cosine_theta;
  if (j == 0) {
    sine_theta = scaled(sine_b, b_exponent);
    cosine_theta = {cosine_b, 0};
  } else {
    const UnsignedWide sb = shifted_down(sine_b, -b_exponent);
    const WidePoint& a = c.points[j];
    const UnsignedWide sa_cb = multiply_high(a.sine, cosine_b);
    const UnsignedWide ca_sb = multiply_high(a.cosine, sb);
    const UnsignedWide ca_cb = multiply_high(a.cosine, cosine_b);
    const UnsignedWide sa_sb = multiply_high(a.sine, sb);
    sine_theta = scaled(b_negative ? sa_cb - ca_sb : sa_cb + ca_sb, 0);
    cosine_theta = {b_negative ? ca_cb + sa_sb : ca_cb - sa_sb, 0};
  }
  return in_quadrant(quadrant, theta_negative, parts.negative, sine_theta, cosine_theta);
}

}  // namespace

Unrounded<WideScaled> evaluate_first_level_unrounded(const BinaryParts& parts) {
  return unrounded(parts);
}

namespace {

struct FirstLevelBits {
  RoundedBits sine;
  RoundedBits cosine;
  bool decided;
};

[[gnu::always_inline]] inline FirstLevelBits rounded_bits(const BinaryParts& parts) {
  const Unrounded<WideScaled> values = unrounded(parts);
  const RoundedBits sine =
      round_to_extended_bits(values.sine.significand, values.sine.exponent, values.sine_negative);
  const RoundedBits cosine = round_to_extended_bits(values.cosine.significand,
                                                    values.cosine.exponent, values.cosine_negative);
  const bool nonzero = high_half(values.sine.significand) != 0;
  return {sine, cosine,
          nonzero && sine.margin > kFirstLevelTolerance && cosine.margin > kFirstLevelTolerance};
}

}  // namespace

[[gnu::flatten]] bool place_first_level(const BinaryParts& parts, SineAndCosine& values) {
  const FirstLevelBits r = rounded_bits(parts);
  if (!r.decided) return false;
  place_bits(values.sine, r.sine.bits);
  place_bits(values.cosine, r.cosine.bits);
  return true;
}

SineAndCosineAtLevel evaluate_first_level(const BinaryParts& parts) {
  const FirstLevelBits r = rounded_bits(parts);
  const auto rounded = [](const RoundedBits& v) {
    return Rounded<Extended>{extended_from_bits(v.bits), v.margin > kFirstLevelTolerance, v.margin};
  };
  return {rounded(r.sine), rounded(r.cosine), r.decided};
}

}  // namespace torvex::sine_cosine_levels
