#pragma once
// The evaluation of the sine and cosine at a level of n limbs
// (sine_cosine_levels.cc), and at the first level, in 128-bit fixed point
// (sine_cosine_first_level.cc).

#include <algorithm>
#include <cstdint>
#include <vector>

#include "numerics/base/binary_parts.h"
#include "numerics/base/error_terms.h"
#include "numerics/base/fraction.h"
#include "numerics/base/wide_products.h"
#include "numerics/sine_cosine/sine_cosine.h"

// How the sine and cosine of a float x are found, at a level of n limbs.
//
// 1. |x| = m 2^e exactly. For |x| >= 2^-7 the reduction multiplies m by the
//    bits of 2/pi from bit e - 1 on (the earlier ones give whole turns): two
//    bits of quarter turns q and a fraction f in n + 2 limbs, wrong by less
//    than m 2^-64(n + 3) < 2^-64(n + 2). A fraction past 1/2 counts as the
//    next quarter turn, less 1 - f, so that |x| = (4k + q + s f) pi/2 with
//    s = +1 or -1 and f <= 1/2. Over all floats from 2^-7 up the fraction has
//    at most 29 leading zeros (the floats 0x50a3e87f and 0x6f79be45 come
//    nearest a quarter turn), so f is known to more than 64n + 64 significant
//    bits.
// 2. f = j/64 + g, j = round(64 f) in 0..32, |g| <= 1/128, and b = g pi/2:
//    |b| <= pi/256 < 2^-6.3. sin b = b S(b^2) and cos b = C(b^2) by Horner's
//    rule, with enough terms that the first one left out is below 2^-(64n+16).
// 3. sin and cos of (j/64) pi/2 come from a table worked out once by their
//    series with n + 1 limbs; then sin(a +- b) and cos(a +- b).
//
// The error, in units u = 2^-64n, is the sum of the terms below, each
// named beside its step; none grows with n (the tables sum fewer than 64n
// terms in units of 2^-64(n + 1), under 0.01u while n < 2^50). A result is
// decided unless its bits beyond the 64th lie within kTolerance u of a half.

namespace torvex::sine_cosine_levels {

namespace error {
// b = g pi/2: g normalized and cut to n limbs, relative; pi/4 cut to n
// limbs, 1.01u of 0.785; their product, whose significand is at least 0.39,
// cut once.
constexpr double kRestCut = 2;
constexpr double kQuarterPiCut = 1.01 / 0.785;
constexpr double kRestTimesQuarterPi = 1 / 0.39;
constexpr double kAngleRelative = kRestCut + kQuarterPiCut + kRestTimesQuarterPi;
// w = b^2 < 2^-12.6, absolute: b's relative error twice on a square below
// 2^-12.6, and the product cut once.
constexpr double kSquare = 1.1;
// S(w) and C(w) by Horner's rule, absolute: each coefficient within 1.2u,
// and each step under 1u for its product and 1u for w's error (kSquare times
// a bracket below 1/2), damped by w < 2^-12.6 at every later step. Both lie
// in (0.99, 1].
constexpr double kCoefficient = 1.2;
constexpr double kLargestSquare = 1.61e-4;
constexpr double kSeries = kCoefficient + (1 + 1) / (1 - kLargestSquare);
constexpr double kLeastSeries = 0.99;
// sin b = b S, cut once on a significand of at least 1/2: the result for
// j = 0, and for |x| < 2^-7, where b is x itself.
constexpr double kSmallAngle = kAngleRelative + kSeries / kLeastSeries + 2;
// j > 0: the table's value cut to n limbs; sin b as a fraction; each of
// sin a cos b +- cos a sin b and cos a cos b -+ sin a sin b adds its two
// products' cuts and the errors of its factors, absolute.
constexpr double kTablePointCut = 1.01;
constexpr double kSineOfRestAsFraction = 1.2;
constexpr double kCombination = kSeries + kTablePointCut + 1 + kSineOfRestAsFraction + 0.02 + 1;
// The sine is then at least sin(pi/256) > 2^-6.35, and the cosine at least
// cos(pi/4 + pi/256) > 0.69.
constexpr double kLeastCombined = 0.01226;
constexpr double kLargestRelative = std::max(kSmallAngle, kCombination / kLeastCombined);
}  // namespace error

// The largest relative error, in units u.
constexpr std::uint64_t kWorstError = whole_units_above(error::kLargestRelative);
// With room to spare: the fast level leaves 24 floats undecided with it.
constexpr std::uint64_t kTolerance = std::uint64_t{1} << 12;
static_assert(kTolerance >= kWorstError);

// sin and cos of j pi/128, j = 0 to 32, with one limb more than the level's.
struct TablePoint {
  Fraction sine;
  Fraction cosine;
};
const std::vector<TablePoint>& table(int limbs);

// The two values before rounding, each a magnitude and a sign.
template <class Magnitude>
struct Unrounded {
  Magnitude sine;
  bool sine_negative;
  Magnitude cosine;
  bool cosine_negative;
};

// sin and cos of angle = sign (quadrant pi/2 + theta), from those of theta,
// which is taken away from the quadrant's start when asked: sin(q pi/2 + t)
// is sin t, cos t, -sin t, -cos t for q = 0 to 3, and cos(q pi/2 + t) is
// cos t, -sin t, -cos t, sin t.
template <class Magnitude>
Unrounded<Magnitude> in_quadrant(unsigned quadrant, bool theta_negative, bool angle_negative,
                                 const Magnitude& sine_theta, const Magnitude& cosine_theta) {
  const bool odd = quadrant % 2 != 0;
  const bool lower_half = quadrant >= 2;
  const bool sine_negative = ((!odd && theta_negative) != lower_half) != angle_negative;
  const bool cosine_negative = (odd && !theta_negative) != lower_half;
  return {odd ? cosine_theta : sine_theta, sine_negative, odd ? sine_theta : cosine_theta,
          cosine_negative};
}

// For a finite, nonzero angle, at a level of `limbs` limbs, two or more.
Unrounded<Scaled> evaluate_unrounded(const BinaryParts& parts, int limbs);
SineAndCosineAtLevel evaluate(const BinaryParts& parts, int limbs);

// The first level, in 128-bit fixed point (sine_cosine_first_level.cc), for
// a finite, nonzero angle: its bound and tolerance in units of 2^-128, its
// values before rounding, and its results.
constexpr std::uint64_t kFirstLevelWorstError = std::uint64_t{1} << 26;
constexpr std::uint64_t kFirstLevelTolerance = std::uint64_t{1} << 28;
static_assert(kFirstLevelTolerance >= kFirstLevelWorstError);
Unrounded<WideScaled> evaluate_first_level_unrounded(const BinaryParts& parts);
// The decided values placed straight from their bits, never through an x87
// register; false, with nothing placed, when undecided.
bool place_first_level(const BinaryParts& parts, SineAndCosine& values);
SineAndCosineAtLevel evaluate_first_level(const BinaryParts& parts);

}  // namespace torvex::sine_cosine_levels
