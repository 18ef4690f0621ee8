#pragma once
// The evaluation of atan2 at one level of N limbs, shared by
// arctangent.cc, which instantiates the first two levels, and
// arctangent_last_levels.cc, which instantiates the last two apart, compiled for
// size: they run for a handful of inputs.

#include <array>
#include <cstdint>

#include "numerics/arctangent/arctangent.h"
#include "numerics/base/bit_cast.h"
#include "numerics/base/constants.h"
#include "numerics/base/fraction.h"
#include "numerics/base/levels.h"
#include "numerics/base/series.h"
#include "numerics/base/wide_products.h"
#include "numerics/extended/rounding.h"

// atan2(y, x) from t = s/b <= 1, the smaller magnitude over the larger:
// atan2 = atan t, or pi/2 - atan t when |y| > |x|, then pi less that when x is
// negative, with the sign of y.
//
// At a level of N limbs: for t < 2^-7 (b's exponent 8 or more above s's),
// t = S/B 2^e as a normalized fraction from the significands, and
// atan t = t A(t^2), A(w) = 1 - w/3 + w^2/5 - ..., keeps the full relative
// precision of a tiny angle. Otherwise k = round(32t) and atan t =
// atan(k/32) + atan t', t' = (t - c)/(1 + tc), c = k/32, |t'| <= 1/64, the
// quotient through 1/(1 + tc) by Newton's method from a double's 53 bits;
// atan(k/32) comes from a table summed once with N + 1 limbs as
// atan((k-1)/32) + atan(32/(1024 + k(k-1))).
//
// The error, in units u = 2^-64N. The tiny path: S/B by long division within
// 2u relative, t^2 within 8u relative and 1u more once a fraction, A by
// Horner's rule within 3u, their product cut once: within 7u relative. The
// other path: t within 2u absolute, t - c exact, h = (1 + tc)/2 within 2u,
// so 1/(2h) within 4u relative of the true one and 4u more from Newton's last
// step (r within 8u); t' = (t - c) r within 2 + 8/64 + 1 < 3.2u absolute.
// t' A(t'^2) adds the 3u of A damped by t' <= 1/64 and 1u for its product,
// so atan t' is within 4.3u, and the table's value, cut to N limbs, within
// 1.1u: atan t within 5.4u absolute, and within 3.1u where k = 0. There
// atan t > 2^-8, elsewhere above atan(1/64) > 2^-6.01: within 800u relative
// once normalized. pi/2 and pi less it, formed at a quarter of the scale, add
// 2u of a result above pi/4. So every result is within kWorstError u
// relative, and a result is decided unless its bits beyond the 64th lie
// within kTolerance u of a half.

namespace torvex::arctangent_levels {

// 5.4u absolute on an angle above 2^-6.01, or 3.1u on one above 2^-8, the
// largest relative error.
constexpr std::uint64_t kWorstError = 800;
// With room to spare: the fast level leaves 4 arcsines of floats undecided.
constexpr std::uint64_t kTolerance = std::uint64_t{1} << 15;
static_assert(kTolerance >= kWorstError);

// A(w) = 1 - w/3 + w^2/5 - ..., summed until the terms vanish; w < 1/2. For
// the table, once.
template <int N>
Fraction<N> arctangent_factor_summed(const Fraction<N>& w) {
  Fraction<N> power = almost_one<N>();
  return sum_until_vanishing(power, true, [&](std::uint64_t k) {
    power = power * w;
    return divided_by(power, 2 * k + 1);
  });
}

// The same for w <= 2^-12, where t <= 1/64, by Horner's rule, leaving out
// only terms w^k/(2k+1) < 2^-12k below 2^-(64N+16).
template <int N>
constexpr std::size_t kArctangentTerms = terms_below(64 * N + 16, 12, 0);

template <int N>
Fraction<N> arctangent_factor(const Fraction<N>& w) {
  static const auto c = coefficients<N, kArctangentTerms<N>>([](std::uint64_t k) {
    return k == 0 ? almost_one<N>() : divided_by(almost_one<N>(), 2 * k + 1);
  });
  return alternating_series(w, c);
}

// atan(k/n) for k = 0 to n, each as the one before plus
// atan(1/n / (1 + k(k - 1)/n^2)) = atan(n/(n^2 + k(k - 1))).
template <int M, std::uint64_t n>
std::array<Fraction<M>, n + 1> make_table() {
  std::array<Fraction<M>, n + 1> table{};
  for (std::uint64_t k = 1; k < table.size(); ++k) {
    const Fraction<M> a = ratio<M>(n, n * n + k * (k - 1));
    table[k] = table[k - 1] + a * arctangent_factor_summed(a * a);
  }
  return table;
}

// atan(k/32) for k = 0 to 32, with one limb more than the level's.
template <int N>
const std::array<Fraction<N + 1>, 33>& table() {
  static const std::array<Fraction<N + 1>, 33> values = make_table<N + 1, 32>();
  return values;
}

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

// S/B for 64-bit significands with their first bits set: S/B itself when
// S < B, else (1 + (S - B)/B) / 2, one bit lower, which loses only its last bit.
template <int N>
Scaled<N> significand_ratio(std::uint64_t s, std::uint64_t b) {
  if (s < b) return normalized(ratio<N>(s, b));
  Fraction<N> half_ratio = shifted_right(ratio<N>(s - b, b), 1);
  half_ratio.limb[0] |= std::uint64_t{1} << 63;
  return {half_ratio, 1};
}

// 1/(2h) for h in (1/2, 1): half a double's 1/h, to 53 bits, then Newton's
// r + r (1 - 2h r), each step doubling the bits known, to within 4 units.
template <int N>
Fraction<N> reciprocal_of_double(const Fraction<N>& h) {
  const double estimate = 1.0 / (static_cast<double>(h.limb[0]) * 0x1p-64);
  Fraction<N> r;  // estimate / 2, in (1/2, 1): its 53 bits from the top
  r.limb[0] = ((bit_cast<std::uint64_t>(estimate) & 0xfffffffffffff) | 0x10000000000000) << 11;
  Fraction<N> half;
  half.limb[0] = std::uint64_t{1} << 63;
  for (int known = 50; known < 64 * N + 4; known *= 2) {
    // e = 1 - 2 h r = 2 (1/2 - h r), small either way.
    const Fraction<N> product = h * r;
    const bool beyond = less(half, product);
    const Signed<N> e{beyond, shifted_left(beyond ? product - half : half - product, 1)};
    r = (Signed<N>{false, r} + Signed<N>{e.negative, r * e.magnitude}).magnitude;
  }
  return r;
}

// atan(s/b) for 0 < s <= b.
template <int N>
Scaled<N> arctangent_of_ratio(const Magnitude& s, const Magnitude& b) {
  const int shift = b.exponent - s.exponent;
  const Scaled<N> ratio_of_significands = significand_ratio<N>(s.significand, b.significand);
  if (shift >= 8) {
    const Scaled<N> t{ratio_of_significands.significand, ratio_of_significands.exponent - shift};
    return t * Scaled<N>{arctangent_factor(as_fraction(t * t)), 0};
  }
  // t = s/b <= 1 as a fraction (1 itself as almost one), within 2 units.
  const Fraction<N> t = ratio_of_significands.exponent - shift >= 1
                            ? almost_one<N>()
                            : as_fraction(Scaled<N>{ratio_of_significands.significand,
                                                    ratio_of_significands.exponent - shift});
  const auto k = static_cast<unsigned>(((t.limb[0] >> 58) + 1) >> 1);
  Fraction<N> t_reduced = t;
  bool below_point = false;
  if (k != 0) {
    // t' = (t - c)/(1 + t c), c = k/32: (t - c) times 1/(2h), h = (1 + t c)/2.
    // c = 1 itself, at k = 32, stands as almost one: t lies below it.
    Fraction<N> point = almost_one<N>();
    if (k < 32) point = Fraction<N>{{std::uint64_t{k} << 59}};
    below_point = !less(point, t);
    const Fraction<N> difference = below_point ? point - t : t - point;
    Fraction<N> half_point;
    half_point.limb[0] = std::uint64_t{k} << 58;
    Fraction<N> h;
    h.limb[0] = std::uint64_t{1} << 63;
    h = h + t * half_point;
    t_reduced = difference * reciprocal_of_double(h);
  }
  const Fraction<N> atan_t = t_reduced * arctangent_factor(t_reduced * t_reduced);
  const Fraction<N> point = first_limbs<N>(table<N>()[k]);
  return normalized(below_point ? point - atan_t : point + atan_t);
}

// The magnitude of the angle before rounding; its sign is y's.
template <int N>
Scaled<N> evaluate_unrounded(const ExtendedParts& y, const ExtendedParts& x) {
  const bool y_zero = y.significand == 0;
  const bool x_zero = x.significand == 0;
  const Magnitude p = y_zero ? Magnitude{} : magnitude_of(y);
  const Magnitude q = x_zero ? Magnitude{} : magnitude_of(x);
  const bool swapped = !y_zero && (x_zero || below(q, p));
  // y = 0 comes here only with a negative x: the angle is +-pi.
  Scaled<N> angle;
  if (!y_zero && !x_zero)
    angle = swapped ? arctangent_of_ratio<N>(q, p) : arctangent_of_ratio<N>(p, q);
  if (swapped || x.negative) {
    // A quarter of the angle, as a fraction: pi/2 - a, then pi - a.
    Fraction<N> quarter = is_zero(angle.significand)
                              ? Fraction<N>{}
                              : as_fraction(Scaled<N>{angle.significand, angle.exponent - 2});
    if (swapped) quarter = shifted_right(quarter_pi<N>(), 1) - quarter;
    if (x.negative) quarter = quarter_pi<N>() - quarter;
    angle = normalized(quarter, 2);
  }
  return angle;
}

template <int N>
Rounded<Extended> evaluate(const ExtendedParts& y, const ExtendedParts& x) {
  return round_to_extended(evaluate_unrounded<N>(y, x), y.negative, kTolerance);
}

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

extern template Rounded<Extended> evaluate<8>(const ExtendedParts& y, const ExtendedParts& x);
extern template Rounded<Extended> evaluate<16>(const ExtendedParts& y, const ExtendedParts& x);

}  // namespace torvex::arctangent_levels
