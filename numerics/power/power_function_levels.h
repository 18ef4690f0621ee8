#pragma once
// The evaluation of the root power at a level of n limbs
// (power_function_levels.cc), and at the first level, in 128-bit fixed point
// (power_function_first_level.cc).

#include <algorithm>
#include <bit>
#include <cstdint>

#include "numerics/base/error_terms.h"
#include "numerics/base/fraction.h"
#include "numerics/base/rounded.h"
#include "numerics/base/wide_products.h"

// base^y = exp(y ln base), base = w 2^k with w in [1/sqrt 2, sqrt 2), at a
// level of n limbs.
//
// ln w = 2 atanh t, t = (w - 1)/(w + 1), |t| < 0.172, by its series with
// Horner's rule, and ln 2 = 2 atanh(1/3) by the series summed once until its
// terms vanish. Every logarithm is held as itself / 2^8, so that k ln 2 fits.
//
// The error, in units u = 2^-64n, is the sum of the terms below, each
// named beside its step. One grows with n: ln 2, summed until its terms
// vanish, gathers a cut from each of them, so the tolerance grows with the
// limbs past the checked levels. A result is decided unless its bits beyond
// the 53rd lie within tolerance(n) u of a half.
//
// Why a level decides. Besides the exact cases told apart first, no base^y
// is a midpoint between two doubles: base = X 2^f with X odd and below 2^24,
// y = a / 2^j with a odd and a <= 2^j; a midpoint is M 2^g with M odd and
// at least 2^53. X^a = M^(2^j) 2^(...) would need X^a = M^(2^j), that is
// 24a > 53 2^j, and so a > 2^j: y > 1, which never comes. So base^y lies a
// positive distance from every midpoint, and the ladder, which doubles the
// limbs without end, reaches a level whose tolerance is below it.
//
// For y = 1/n with n = 2, 4, 8 or 16, exact in a double, the distance has a
// lower bound. Scale the result v = base^(1/n) into [1, 2) by a power of two
// and the base by its n-th power: w = v^n in [1, 2^n) is still a float's
// significand times a power of two, X 2^k with X < 2^24, so k >= -23. A
// midpoint in [1, 2) is m = M 2^-53 with M odd, and m^n = M^n 2^-53n. Both
// are whole multiples of 2^-53n, and M^n is odd while w 2^53n = X 2^(k + 53n)
// is even: |m^n - w| >= 2^-53n. As m^n - v^n = (m - v)(m^(n-1) + ... +
// v^(n-1)) with every term below 2^(n-1),
//
//   |m - v| >= 2^-53n / (n 2^(n-1)),
//
// and relative to v < 2 at least half that, 2^-(53n + log2 n + n): 2^-109
// for n = 2, 2^-218 for n = 4, 2^-435 for n = 8 and 2^-868 for n = 16. A
// level of L limbs decides once its worst error and tolerance together,
// relative, lie below that: at 4 limbs 2^-256 (worst_error(4) + 2^21) <
// 2^-234.8, at 8 limbs 2^-512 2^21.3 and at 16 limbs 2^-1024 2^21.6. So
// the square and fourth roots are decided by the second level at the
// latest, the eighth roots by the third and the sixteenth by the fourth,
// whatever the float; the campaign's hard-case search checks this over
// every float. (n = 1 is an exact case.)
//
// For any other n, 1/n is rounded to a dyadic a/2^j with j up to 83, and the
// same argument bounds the distance only by about 2^-(53 2^j): no use. The
// heuristic is that the bits past the 53rd of a value that is no midpoint are
// as random: the first level leaves an input undecided with a chance of
// about 2^-(128 - 53 - 42) = 2^-33, each later level of L limbs with one of
// about 2^-(64L - 53 - 22), 2^-181 at 4 limbs. The campaign's hard-case
// search of every positive float modulus with 117 degrees, 2.50 10^11 inputs,
// found 19 that the first level left undecided, and the second decided them
// all; the nearest a midpoint, 0x1.924bfcp+65 to the power 1/46, lies 2^-39.81
// units in the last place from one.

namespace torvex::power_levels {

namespace error {
// ln 2 / 2^8 = atanh(1/3) / 2^7, summed until its terms vanish: about
// 64n / (2 log2 3) + 1 terms, each a truncated product and a truncated
// division on a power whose own error the ninths damp, under 2.2u each;
// then shifted right by 7 bits and cut once.
constexpr double ln_two_sum(int limbs) { return (2.2 * (64.0 * limbs / 3.16 + 1) + 1) / 128 + 1; }
// ln w / 2^8 from atanh t within 5u, shifted by 7 bits and cut once.
constexpr double kScaledLnW = 5.0 / 128 + 1;
// |k| <= 150 for a float's binade.
constexpr double kLargestBinade = 150;
// L = y ln base for y < 1 exact, cut once.
constexpr double product_with_exponent(int limbs) {
  return kLargestBinade * ln_two_sum(limbs) + kScaledLnW + 1;
}
// r = L - i ln 2, |i| <= 151, and the scale 2^8 undone.
constexpr double kLargestMultiple = 151;
constexpr double reduced(int limbs) {
  return 256 * (product_with_exponent(limbs) + kLargestMultiple * ln_two_sum(limbs));
}
// exp(r)/2 for |r| < 0.35: r's error times a derivative below 0.71, and the
// series' own under 5u, absolute, on a value above 0.35; 2^i times it is
// exact, and its normalization too.
constexpr double largest_relative(int limbs) { return (0.71 * reduced(limbs) + 5) / 0.35; }
}  // namespace error

// The largest relative error, in units u, at a level of `limbs` limbs.
constexpr std::uint64_t worst_error(int limbs) {
  return whole_units_above(error::largest_relative(limbs));
}
// With room to spare at the checked levels (4 to 16 limbs), and twice the
// worst error past them.
constexpr std::uint64_t kCheckedTolerance = std::uint64_t{1} << 21;
constexpr std::uint64_t tolerance(int limbs) {
  return std::max(kCheckedTolerance, 2 * worst_error(limbs));
}
static_assert(2 * worst_error(16) <= kCheckedTolerance);

// Whether a level of `limbs` limbs decides base^(1/n) for every float base,
// n a power of two: its worst error and tolerance, 2^-64L (e + t) relative,
// below the distance 2^-(53n + log2 n + n) of the comment above.
constexpr bool decides_every_root(int limbs, int n) {
  const int log2_n = std::bit_width(static_cast<unsigned>(n)) - 1;
  const int error_bits = std::bit_width(worst_error(limbs) + tolerance(limbs));
  return 64 * limbs - error_bits > 53 * n + log2_n + n;
}
static_assert(decides_every_root(4, 2) && decides_every_root(4, 4) && decides_every_root(8, 8) &&
              decides_every_root(16, 16));

// ln 2 / 2^8 in `limbs` limbs, made once.
const Fraction& scaled_ln_two(int limbs);
// exp(r)/2 for |r| < 0.35.
Fraction half_exponential(const Signed& r);

// base^exponent before rounding, for a finite base > 0 other than 1 and an
// exponent in (0, 1), at a level of `limbs` limbs, two or more; and rounded.
Scaled evaluate_unrounded(float base, double exponent, int limbs);
Rounded<double> evaluate(float base, double exponent, int limbs);

// The first level (power_function_first_level.cc), in 128-bit fixed point:
// its bound and tolerance in units of 2^-128, its value before rounding and
// its result.
constexpr std::uint64_t kFirstLevelWorstError = std::uint64_t{1} << 39;
constexpr std::uint64_t kFirstLevelTolerance = std::uint64_t{1} << 41;
static_assert(kFirstLevelTolerance >= kFirstLevelWorstError);
WideScaled evaluate_first_level_unrounded(float base, double exponent);
Rounded<double> evaluate_first_level(float base, double exponent);

}  // namespace torvex::power_levels
