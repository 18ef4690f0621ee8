// The first level of the root power, base^y for a finite float base > 0
// other than 1 and y in (0, 1): exp(y ln base) in 128-bit fixed point, with
// a table for the logarithm and one for the exponential, so that each series
// is short. The result is a double: an error near 2^-90 still decides all but
// about one input in 2^34.
//
// The logarithm. base = w 2^k, w = m/2^23 in [1, 2). With j the first 8 bits
// of w's fraction and R_j = ceil(2^32/(256 + j)) <= 2^24, w R_j/2^24 = 1 + z
// exactly, z = (m R_j - 2^47)/2^47 in [0, 2^-7.99], and ln w = ln(1 + z) +
// ln(2^24/R_j). ln(1 + z) = z - z^2/2 + z^3/3 - z^4 H(z), H = 1/4 - z/5 + ...
// + z^6/10 (the next term, z^11/11, is below 2^-91.4).
// The exponential. |L| = |y ln base| < 52: L = I ln2/256 + r, I whole and
// r in [0, ln2/256 < 2^-8.53); exp(L) = 2^(I >> 8) 2^((I & 255)/256) exp(r),
// the middle factor from a table, and exp(r)/2 = 1/2 + r/2 + r^2 (1/4 +
// r F(r)), F = 1/12 + r/48 + ... + r^6/(2 9!) (the next term, r^10/(2 10!),
// is below 2^-107.8).
//
// The error, in units u = 2^-128. z, z^2 and z^2/2 exact; z^3/3 within 4u;
// z^4 within 3u; H by Horner's rule in a word of units 2^-65 within 2
// units, so z^4 H within 1u + 3u + 2^-64 z^4 < 2^-95.9: ln(1 + z) within
// 2^-91.4 + 2^-95.9 + 9u < 2^-91.3, the table's logarithm within 1u. ln base
// is held as |ln base|/2^7: k ln2/2^7 within 172u, ln w/2^7 within 2^-98.3,
// and L/2^7 = y |ln base|/2^7 (y < 1: the exponent 1 is an exact case)
// within 2^-98.3 + 2u. r = 2^7 (L/2^7 - I ln2/2^15), the constant within 1u
// times I < 2^15.3 (|L| < 104): within 2^-91.3 + 2^7 2^15.3 u < 2^-91.2.
// exp(r)/2 in [1/2, 0.502]: r's error times its derivative below 0.51, 2^-92.1; F by
// Horner's rule in a word of units 2^-67 within 2 units, times r^3 <
// 2^-25.5: 2^-91.5; the products and halvings 8u: within 2^-90.7 absolute,
// 2^-89.7 relative. The table's 2^(j/256)/2 within 1u, its product with
// exp(r)/2 short by 3u on at least 1/4: the result within 2^-89.6 relative,
// 2^38.4 units of 2^-128 of its significand.

#include <cstdint>

#include "numerics/base/binary_parts.h"
#include "numerics/base/series.h"
#include "numerics/base/wide_products.h"
#include "numerics/extended/rounding.h"
#include "numerics/power/power_function_levels.h"

namespace torvex::power_levels {
namespace {

constexpr int kPoints = 256;

struct FirstLevelConstants {
  UnsignedWide ln_two_over_2_7;
  UnsignedWide ln_two_over_2_15;
  std::uint64_t reciprocal[kPoints];        // R_j
  UnsignedWide log_of_reciprocal[kPoints];  // ln(2^24/R_j)
  UnsignedWide power_of_two[kPoints];       // 2^(j/256)/2
};

// ln x for x = a/b in [1, 2), as 2 atanh((a - b)/(a + b)), summed with three
// limbs until its terms vanish: once, for the table.
Fraction logarithm_of_ratio(std::uint64_t a, std::uint64_t b) {
  const Fraction t = ratio(3, a - b, a + b);
  const Fraction square = t * t;
  Fraction power = t;
  const Fraction atanh = sum_until_vanishing(t, false, [&](std::uint64_t k) {
    power = power * square;
    return divided_by(power, 2 * k + 1);
  });
  return shifted_left(atanh, 1);
}

const FirstLevelConstants& constants() {
  static const FirstLevelConstants made = [] {
    FirstLevelConstants c{};
    const Fraction& ln_two_over_2_8 = scaled_ln_two(3);
    c.ln_two_over_2_7 = as_wide(shifted_left(ln_two_over_2_8, 1));
    c.ln_two_over_2_15 = as_wide(shifted_right(ln_two_over_2_8, 7));
    // 2^(1/256) = 2 exp(ln2/256)/2, and each table entry the one before times it.
    const Fraction half_step = half_exponential(Signed{false, ln_two_over_2_8});
    Fraction power(3, std::uint64_t{1} << 63);
    for (int j = 0; j < kPoints; ++j) {
      const std::uint64_t r = ((std::uint64_t{1} << 32) + 255 + j) / (256 + j);
      c.reciprocal[j] = r;
      c.log_of_reciprocal[j] = as_wide(logarithm_of_ratio(std::uint64_t{1} << 24, r));
      c.power_of_two[j] = as_wide(power);
      power = shifted_left(power * half_step, 1);
    }
    return c;
  }();
  return made;
}

constexpr UnsignedWide times_word(UnsignedWide a, std::uint64_t k) { return a * UnsignedWide{k}; }

// ln(1 + z) for z = Z 2^-64 in [0, 2^-7.99], Z's low 17 bits zero.
UnsignedWide log_of_one_plus(std::uint64_t z) {
  constexpr int kScale = 65;
  const std::uint64_t z_word = z << 7;  // units 2^-71, below 2^63.01
  // 1/d for d = 10 down to 4, made when compiled.
  static constexpr std::uint64_t kCoefficients[] = {
      word_ratio(1, 10, kScale), word_ratio(1, 9, kScale), word_ratio(1, 8, kScale),
      word_ratio(1, 7, kScale),  word_ratio(1, 6, kScale), word_ratio(1, 5, kScale),
      word_ratio(1, 4, kScale)};
  const std::uint64_t h = word_series(kCoefficients, z_word, 71, true);
  const UnsignedWide square = wide_product(z, z);
  const UnsignedWide cube_third = multiply_high(multiply_by_word(square, z), wide_ratio(1, 3));
  const UnsignedWide fourth_h = multiply_by_word(multiply_high(square, square), h) >> 1;
  return (UnsignedWide{z} << 64) - (square >> 1) + cube_third - fourth_h;
}

// exp(r)/2 for r = R 2^-128 in [0, 2^-8.5).
UnsignedWide half_exponential_of(UnsignedWide r) {
  constexpr int kScale = 67;
  const auto r_word = static_cast<std::uint64_t>(r >> 56);  // units 2^-72
  // 1/(2 k!) for k = 9 down to 3, made when compiled.
  static constexpr std::uint64_t kCoefficients[] = {
      word_ratio(1, 725760, kScale), word_ratio(1, 80640, kScale), word_ratio(1, 10080, kScale),
      word_ratio(1, 1440, kScale),   word_ratio(1, 240, kScale),   word_ratio(1, 48, kScale),
      word_ratio(1, 12, kScale)};
  const std::uint64_t f = word_series(kCoefficients, r_word, 72, false);
  const UnsignedWide inner = (UnsignedWide{1} << 126) + (multiply_by_word(r, f) >> 3);
  return (UnsignedWide{1} << 127) + (r >> 1) + multiply_high(multiply_high(r, r), inner);
}

[[gnu::always_inline]] inline WideScaled unrounded(float base, double exponent) {
  const FirstLevelConstants& c = constants();
  const BinaryParts parts = float_parts(base);
  const int zeros = __builtin_clzll(parts.significand) - 40;
  const std::uint64_t m = parts.significand << zeros;
  const int k = parts.exponent + 23 - zeros;
  const auto j = static_cast<unsigned>((m >> 15) & 255);
  const std::uint64_t z = (m * c.reciprocal[j] - (std::uint64_t{1} << 47)) << 17;
  const UnsignedWide ln_w = log_of_one_plus(z) + c.log_of_reciprocal[j];
  const bool negative = k < 0;
  const UnsignedWide whole =
      times_word(c.ln_two_over_2_7, static_cast<std::uint64_t>(negative ? -k : k));
  const UnsignedWide log_base = whole + negated_if(negative, ln_w >> 7);  // |ln base|/2^7

  const BinaryParts y = double_parts(exponent);
  const UnsignedWide l =
      shifted_down(multiply_by_word(log_base, y.significand << 11), -(y.exponent + 53));

  // I = floor(L 256/ln2), from a double's quotient and then made exact.
  // 2^15/ln 2 = 47274.0...; the estimate need only come within one of I.
  const double estimate =
      static_cast<double>(static_cast<std::int64_t>(high_half(l) >> 11)) * (0x1p-53 * 47274.0);
  auto i = static_cast<std::int64_t>(estimate);
  UnsignedWide step = times_word(c.ln_two_over_2_15, static_cast<std::uint64_t>(i));
  while (step > l) {
    --i;
    step -= c.ln_two_over_2_15;
  }
  while (l - step >= c.ln_two_over_2_15) {
    ++i;
    step += c.ln_two_over_2_15;
  }
  UnsignedWide rest = l - step;  // L/2^7 - I ln2/2^15 in [0, ln2/2^15)
  if (negative && rest != 0) {
    // -L = I ln2/256 + rest becomes L = -(I + 1) ln2/256 + (ln2/256 - rest).
    ++i;
    rest = c.ln_two_over_2_15 - rest;
  }
  const std::int64_t power = negative ? -i : i;
  const UnsignedWide product =
      multiply_high(c.power_of_two[power & 255], half_exponential_of(rest << 7));
  return scaled(product, static_cast<int>(power >> 8) + 2);
}

}  // namespace

WideScaled evaluate_first_level_unrounded(float base, double exponent) {
  return unrounded(base, exponent);
}

Rounded<double> evaluate_first_level(float base, double exponent) {
  const WideScaled v = unrounded(base, exponent);
  return round_to_double(v.significand, v.exponent, kFirstLevelTolerance);
}

}  // namespace torvex::power_levels
