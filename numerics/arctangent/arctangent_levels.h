#pragma once
// The evaluation of atan2 at a level of n limbs (arctangent_levels.cc), and
// at the first level, in 128-bit fixed point (arctangent_first_level.cc).

#include <algorithm>
#include <cstdint>
#include <vector>

#include "numerics/arctangent/arctangent.h"
#include "numerics/base/error_terms.h"
#include "numerics/base/fraction.h"
#include "numerics/base/wide_products.h"
#include "numerics/extended/extended.h"

// atan2(y, x) from t = s/b <= 1, the smaller magnitude over the larger:
// atan2 = atan t, or pi/2 - atan t when |y| > |x|, then pi less that when x is
// negative, with the sign of y.
//
// At a level of n limbs: for t < 2^-7 (b's exponent 8 or more above s's),
// t = S/B 2^e as a normalized fraction from the significands, and
// atan t = t A(t^2), A(w) = 1 - w/3 + w^2/5 - ..., keeps the full relative
// precision of a tiny angle. Otherwise k = round(32t) and atan t =
// atan(k/32) + atan t', t' = (t - c)/(1 + tc), c = k/32, |t'| <= 1/64, the
// quotient through 1/(1 + tc) by Newton's method from a double's 53 bits;
// atan(k/32) comes from a table summed once with n + 1 limbs as
// atan((k-1)/32) + atan(32/(1024 + k(k-1))).
//
// The error, in units u = 2^-64n, is the sum of the terms below, each
// named beside its step; none grows with n. A result is decided unless its
// bits beyond the 64th lie within kTolerance u of a half.

namespace torvex::arctangent_levels {

namespace error {
// The tiny path, relative: S/B by long division; A(t^2) by Horner's rule
// (t^2's own error, 9u relative of a square below 2^-14, moves A by far less
// than a unit); their product cut once on a significand of at least 1/2.
constexpr double kSignificandRatio = 2;
constexpr double kFactorSeries = 3;
constexpr double kTiny = kSignificandRatio + kFactorSeries + 2;
// The other path, absolute. t as a fraction; t - c exact; h = (1 + tc)/2;
// 1/(2h), relative: h's error and Newton's last step, 4u each.
constexpr double kRatio = 2;
constexpr double kReciprocal = 4 + 4;
// t' = (t - c) r, |t - c| <= 1/64, cut once.
constexpr double kReducedRatio = kRatio + kReciprocal / 64 + 1;
// atan t' = t' A(t'^2): A's error damped by t' <= 1/64, and the product cut.
constexpr double kReducedArctangent = kReducedRatio + kFactorSeries / 64 + 1;
// atan(k/32) from the table of n + 1 limbs, cut to n.
constexpr double kTablePointCut = 1.1;
constexpr double kAwayFromZeroPoint = kReducedArctangent + kTablePointCut;
// At k = 0, t itself goes into the series: no reciprocal, no table.
constexpr double kAtZeroPoint = kRatio + kFactorSeries / 64 + 1;
// Relative, once normalized: the angle is above atan(2^-8) > 0.0039062 at
// k = 0 and above atan(1/64) > 0.015624 elsewhere.
constexpr double kNormalPath = std::max(kAtZeroPoint / 0.0039062, kAwayFromZeroPoint / 0.015624);
// pi/2 - a and pi - a, formed at a quarter of the scale: pi/4 and its half
// cut, 2u, on a result above pi/4.
constexpr double kFromAQuarterTurn = (kAwayFromZeroPoint + 2) / 0.785;
constexpr double kLargestRelative = std::max({kTiny, kNormalPath, kFromAQuarterTurn});
}  // namespace error

// The largest relative error, in units u.
constexpr std::uint64_t kWorstError = whole_units_above(error::kLargestRelative);
// With room to spare: the fast level leaves 4 arcsines of floats undecided.
constexpr std::uint64_t kTolerance = std::uint64_t{1} << 15;
static_assert(kTolerance >= kWorstError);

// atan(k/points) for k = 0 to points, in `limbs` limbs.
std::vector<Fraction> arctangent_table(int limbs, std::uint64_t points);

// A magnitude as its significand, first bit set, and its power of two.
struct Magnitude {
  std::uint64_t significand;  // first bit set
  int exponent;
};

inline Magnitude magnitude_of(const ExtendedParts& parts) {
  const int zeros = __builtin_clzll(parts.significand);
  return {parts.significand << zeros, parts.exponent - zeros};
}

inline bool below(const Magnitude& a, const Magnitude& b) {
  return a.exponent != b.exponent ? a.exponent < b.exponent : a.significand < b.significand;
}

// The magnitude of the angle before rounding, its sign y's, at a level of
// `limbs` limbs, two or more, and the angle rounded.
Scaled evaluate_unrounded(const ExtendedParts& y, const ExtendedParts& x, int limbs);
Rounded<Extended> evaluate(const ExtendedParts& y, const ExtendedParts& x, int limbs);

// The first level (arctangent_first_level.cc): for ratios t of at least
// 2^-8, in 128-bit fixed point with its own bound and tolerance in units of
// 2^-128; the rest, and the zeros, as the other levels do with two limbs.
constexpr std::uint64_t kFirstLevelWorstError = std::uint64_t{1} << 42;
constexpr std::uint64_t kFirstLevelTolerance = std::uint64_t{1} << 43;
static_assert(kFirstLevelTolerance >= kFirstLevelWorstError);
// The magnitude before rounding, its sign y's, when the fixed-point path
// takes the operands; false when it leaves them to the other.
bool evaluate_first_level_unrounded(const ExtendedParts& y, const ExtendedParts& x,
                                    WideScaled& angle);
// The first level from the operands' bits, for atan2 itself: the bits come
// and go in registers, not through memory, and whether they are decided with
// them; the margin too when asked.
struct FirstLevelBits {
  std::uint64_t significand;
  std::uint32_t sign_and_exponent;
  bool decided;
};
FirstLevelBits evaluate_first_level_of_bits(ExtendedBits y, ExtendedBits x,
                                            std::uint64_t* margin = nullptr);
// The same from the parts, with the margin, as the levels take it.
Rounded<Extended> evaluate_first_level(const ExtendedParts& y, const ExtendedParts& x);

}  // namespace torvex::arctangent_levels
