#pragma once
// The evaluation of the root power at one level of N limbs, shared by
// power_function.cc, which instantiates the first two levels, and
// power_function_last_levels.cc, which instantiates the last two apart, compiled for
// size: they run for a handful of inputs.

#include <array>
#include <cmath>
#include <cstdint>

#include "numerics/base/binary_parts.h"
#include "numerics/base/fraction.h"
#include "numerics/base/levels.h"
#include "numerics/base/series.h"
#include "numerics/base/wide_products.h"
#include "numerics/extended/extended.h"
#include "numerics/extended/rounding.h"
#include "numerics/power/power_function.h"

// base^y = exp(y ln base), base = w 2^k with w in [1/sqrt 2, sqrt 2), at a
// level of N limbs.
//
// ln w = 2 atanh t, t = (w - 1)/(w + 1), |t| < 0.172, by its series with
// Horner's rule, and ln 2 = 2 atanh(1/3) by the series summed once until its
// terms vanish. Every logarithm is held as itself / 2^8, so that k ln 2 fits.
//
// The error, in units u = 2^-64N. ln 2 / 2^8: about 64N/3.2 terms of under
// 3u each, then shifted right by 7 bits, within 2u. k ln 2 / 2^8 (|k| <= 150)
// within 300u; ln w / 2^8, from atanh t within 5u shifted by 7 bits, within
// 1.1u. L = y ln base (y <= 1, exact), cut once: within 302u. i, the whole
// number nearest L / ln 2, is found roughly (|i| <= 151), and r = L - i ln 2
// within 302u + 151 2u = 604u, which is 604 2^8 < 2^17.3 u once the scale is
// undone. exp(r)/2 (|r| < 0.35) has a derivative below 0.71 and its series
// adds under 5u: within 2^16.9 u absolute of a value above 0.35, so
// 2^i exp r is within 2^18.4 u relative: kWorstError. A result is decided
// unless its bits beyond the 53rd lie within kTolerance u of a half.
//
// Why the levels end. Besides the exact cases told apart first, no base^y is
// a midpoint between two doubles: base = X 2^f with X odd and below 2^24,
// y = a / 2^j with a odd and a <= 2^j; a midpoint is M 2^g with M odd and
// at least 2^53. X^a = M^(2^j) 2^(...) would need X^a = M^(2^j), that is
// 24a > 53 2^j, and so a > 2^j: y > 1, which never comes. A base^y that is
// no midpoint lies a positive distance from every midpoint, which some level
// exceeds. No lower bound of that distance is proven here that 1024 bits
// reach; every input the tests and the campaign have met is decided long
// before, and should one ever need more, the program stops rather than round
// it.

namespace torvex::power_levels {

// 2^18.4 u, the largest relative error.
constexpr std::uint64_t kWorstError = 348'000;
// With room to spare.
constexpr std::uint64_t kTolerance = std::uint64_t{1} << 21;
static_assert(kTolerance >= kWorstError);

template <int N>
Fraction<N> times_whole(const Fraction<N>& a, std::uint64_t k) {
  Fraction<N> product;
  std::uint64_t carry = 0;
  for (int i = N - 1; i >= 0; --i) {
    const UnsignedWide partial = wide_product(a.limb[i], k) + carry;
    product.limb[i] = static_cast<std::uint64_t>(partial);
    carry = static_cast<std::uint64_t>(partial >> 64);
  }
  return product;
}

// atanh t = t + t w G(w), w = t^2, G(w) = 1/3 + w/5 + w^2/7 + ..., by Horner's
// rule for t <= 0.172 (w < 2^-5.08), leaving out only terms below
// 2^-(64N+16).
template <int N>
constexpr std::size_t kAtanhTerms = terms_below(64 * N + 16, 5, 0);

template <int N>
Fraction<N> inverse_hyperbolic_tangent(const Fraction<N>& t) {
  static const auto c = coefficients<N, kAtanhTerms<N>>(
      [](std::uint64_t k) { return divided_by(almost_one<N>(), 2 * k + 3); });
  const Fraction<N> w = t * t;
  return t + t * (w * series(w, c));
}

// exp(r)/2 = P(r^2) + r Q(r^2), P and Q the even and odd halves of the series
// with the coefficients 1/(2 k!), for |r| < 0.35 < 2^-1.5, leaving out only
// terms below 2^-(64N+16); an even count, half for each.
template <int N>
constexpr std::size_t kExponentialTerms = (terms_below(64 * N + 16, 1, 1) + 1) / 2 * 2;

// 1/(2 (2k + parity)!) for k below half of kExponentialTerms.
template <int N>
auto half_exponential_coefficients(std::uint64_t parity) {
  Fraction<N> coefficient;
  coefficient.limb[0] = std::uint64_t{1} << 63;
  std::uint64_t made = 0;  // 1/(2 made!) is in `coefficient`
  return coefficients<N, kExponentialTerms<N> / 2>([&](std::uint64_t k) {
    for (; made < 2 * k + parity; ++made) coefficient = divided_by(coefficient, made + 1);
    return coefficient;
  });
}

template <int N>
Fraction<N> half_exponential(const Signed<N>& r) {
  static const auto even_coefficients = half_exponential_coefficients<N>(0);
  static const auto odd_coefficients = half_exponential_coefficients<N>(1);
  const Fraction<N> w = r.magnitude * r.magnitude;
  const Fraction<N> even = series(w, even_coefficients);
  const Fraction<N> odd_part = r.magnitude * series(w, odd_coefficients);
  return r.negative ? even - odd_part : even + odd_part;
}

// ln 2 / 2^8 = atanh(1/3) / 2^7, once: atanh(1/3) needs more terms than the
// series above keeps, so it is summed until they vanish.
template <int N>
const Fraction<N>& scaled_ln_two() {
  static const Fraction<N> value = [] {
    const Fraction<N> third = ratio<N>(1, 3);
    const Fraction<N> ninth = third * third;
    Fraction<N> power = third;
    return shifted_right(sum_until_vanishing(third, false,
                                             [&](std::uint64_t k) {
                                               power = power * ninth;
                                               return divided_by(power, 2 * k + 1);
                                             }),
                         7);
  }();
  return value;
}

// base^exponent before rounding, for a finite base > 0 other than 1 and an
// exponent in (0, 1).
template <int N>
Scaled<N> evaluate_unrounded(float base, double exponent) {
  constexpr int kScale = 8;
  const Fraction<N>& ln_two_scaled = scaled_ln_two<N>();

  // base = W 2^(k - 23), 2^23 <= W < 2^24; w = W / 2^23, or half that when it
  // is beyond sqrt 2.
  const BinaryParts parts = float_parts(base);
  std::uint64_t w = parts.significand;
  int k = parts.exponent + 23;
  while (w < 0x800000) {
    w <<= 1;
    --k;
  }
  std::uint64_t one = 0x800000;
  if (w > 11863283) {  // sqrt(2) 2^23 = 11863283.2
    one <<= 1;
    ++k;
  }
  // ln w / 2^kScale = 2 atanh t / 2^kScale.
  Signed<N> ln_w;
  ln_w.negative = w < one;
  ln_w.magnitude = shifted_right(
      inverse_hyperbolic_tangent(ratio<N>(ln_w.negative ? one - w : w - one, w + one)), kScale - 1);
  const Signed<N> ln_base = Signed<N>{k < 0, times_whole(ln_two_scaled, k < 0 ? -k : k)} + ln_w;

  // y = Y 2^e, 2^52 <= Y < 2^53, as a fraction: Y 2^-53 shifted right by
  // -(e + 53) bits, exactly.
  const BinaryParts y_parts = double_parts(exponent);
  const Fraction<N> y =
      shifted_right(Fraction<N>{{y_parts.significand << 11}}, -(y_parts.exponent + 53));
  const Signed<N> l{ln_base.negative, y * ln_base.magnitude};

  // i, the whole number nearest L / ln 2: only roughly, which keeps r small.
  const double l_roughly = static_cast<double>(l.magnitude.limb[0]) * 0x1p-64 * (1 << kScale);
  const auto i = static_cast<std::int64_t>(l_roughly / 0.6931471805599453 + 0.5);
  const Signed<N> r_scaled =
      l + Signed<N>{!l.negative, times_whole(ln_two_scaled, static_cast<std::uint64_t>(i))};
  const Signed<N> r{r_scaled.negative, shifted_left(r_scaled.magnitude, kScale)};
  const std::int64_t power_of_two = l.negative ? -i : i;

  return normalized(half_exponential(r), static_cast<int>(power_of_two) + 1);
}

template <int N>
Rounded<double> evaluate(float base, double exponent) {
  return round_to_double(evaluate_unrounded<N>(base, exponent), false, kTolerance);
}

// The first level (power_function_first_level.cc), in 128-bit fixed point:
// its bound and tolerance in units of 2^-128, its value before rounding and
// its result.
constexpr std::uint64_t kFirstLevelWorstError = std::uint64_t{1} << 39;
constexpr std::uint64_t kFirstLevelTolerance = std::uint64_t{1} << 41;
static_assert(kFirstLevelTolerance >= kFirstLevelWorstError);
WideScaled evaluate_first_level_unrounded(float base, double exponent);
Rounded<double> evaluate_first_level(float base, double exponent);

extern template Rounded<double> evaluate<8>(float base, double exponent);
extern template Rounded<double> evaluate<16>(float base, double exponent);

}  // namespace torvex::power_levels
