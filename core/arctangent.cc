#include "core/arctangent.h"

#include <array>
#include <cstdint>

#include "core/bit_cast.h"
#include "core/constants.h"
#include "core/fraction.h"
#include "core/rounding.h"
#include "core/series.h"

// atan2(y, x) from t = s/b <= 1, the smaller magnitude over the larger:
// atan2 = atan t, or pi/2 - atan t when |y| > |x|, then pi less that when x is
// negative, with the sign of y.
//
// For t < 2^-7 (b's exponent 8 or more above s's), t = S/B 2^e as a normalized
// fraction from the significands, and atan t = t A(t^2), A(w) = 1 - w/3 + w^2/5
// - ..., keeps the full relative precision of a tiny angle. Otherwise k =
// round(32t) and atan t = atan(k/32) + atan t', t' = (t - c)/(1 + tc), c = k/32,
// |t'| <= 1/64, the quotient through 1/(1 + tc) by Newton's method from a
// double's 53 bits; atan(k/32) comes from a table summed once at 320 bits as
// atan((k-1)/32) + atan(32/(1024 + k(k-1))).
//
// The error, in units u = 2^-64N: S/B by long division within 2u; A by Horner's
// rule within 30u, so a tiny angle within 34u relative. On the other path t is
// within 2u, t - c exact, 1 + tc within 1u, its reciprocal within 4u after the
// last Newton step, t' within 8u relative and so under 1u absolute; t' A(t'^2)
// and the table add under 35u absolute, and atan t > 2^-8.1 there, so it is
// within 2^13.3 u relative once normalized; pi/2 and pi less it, formed at a
// quarter of the scale, add 2u and lie above pi/4. So a result is decided at
// N = 2 unless its bits beyond the 64th lie within 2^15 u of a half; then
// N = 4, within 2^-240, decides it.

namespace torvex {
namespace {

// A(w) = 1 - w/3 + w^2/5 - ..., summed until the terms vanish; w < 1/2. For
// the table, once.
template <int N>
Fraction<N> arctangent_factor_summed(const Fraction<N>& w) {
  Fraction<N> power = almost_one<N>();
  Fraction<N> positive = power;
  Fraction<N> negative{};
  for (std::uint64_t k = 1; !is_zero(power); ++k) {
    power = power * w;
    const Fraction<N> term = divided_by(power, 2 * k + 1);
    if (k % 2 == 1) {
      negative = negative + term;
    } else {
      positive = positive + term;
    }
  }
  return positive - negative;
}

// The same for w <= 2^-12, where t <= 1/64, by Horner's rule with K terms:
// w^K/(2K+1) is then below 2^-150 at 128 bits (K = 12) and below 2^-280 at 256
// (K = 23).
template <int N>
constexpr int kArctangentTerms = N == 2 ? 12 : 23;

template <int N>
constexpr std::array<Fraction<N>, kArctangentTerms<N> + 1> arctangent_coefficients() {
  std::array<Fraction<N>, kArctangentTerms<N> + 1> c{};
  c[0] = almost_one<N>();
  for (int k = 1; k <= kArctangentTerms<N>; ++k) {
    c[k] = divided_by(almost_one<N>(), static_cast<std::uint64_t>(2 * k + 1));
  }
  return c;
}

template <int N>
constexpr auto kArctangentCoefficients = arctangent_coefficients<N>();

template <int N>
Fraction<N> arctangent_factor(const Fraction<N>& w) {
  return alternating_series(w, kArctangentCoefficients<N>);
}

constexpr int kTableLimbs = 5;

std::array<Fraction<kTableLimbs>, 33> make_table() {
  std::array<Fraction<kTableLimbs>, 33> table{};
  for (std::uint64_t k = 1; k < table.size(); ++k) {
    const Fraction<kTableLimbs> a = ratio<kTableLimbs>(32, 1024 + k * (k - 1));
    table[k] = table[k - 1] + a * arctangent_factor_summed(a * a);
  }
  return table;
}

// atan(k/32) for k = 0 to 32.
const std::array<Fraction<kTableLimbs>, 33>& table() {
  static const std::array<Fraction<kTableLimbs>, 33> values = make_table();
  return values;
}

struct Magnitude {
  std::uint64_t significand;  // first bit set
  int exponent;
};

Magnitude magnitude_of(const ExtendedParts& parts) {
  const int zeros = __builtin_clzll(parts.significand);
  return {parts.significand << zeros, parts.exponent - zeros};
}

bool below(const Magnitude& a, const Magnitude& b) {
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
  const Fraction<N> t =
      ratio_of_significands.exponent - shift >= 1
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
  const Fraction<N> point = first_limbs<N>(table()[k]);
  return normalized(below_point ? point - atan_t : point + atan_t);
}

template <int N>
Rounded<Extended> evaluate(const ExtendedParts& y, const ExtendedParts& x) {
  const bool y_zero = y.significand == 0;
  const bool x_zero = x.significand == 0;
  const Magnitude p = y_zero ? Magnitude{} : magnitude_of(y);
  const Magnitude q = x_zero ? Magnitude{} : magnitude_of(x);
  const bool swapped = !y_zero && (x_zero || below(q, p));
  Scaled<N> angle;
  if (!y_zero && !x_zero) angle = swapped ? arctangent_of_ratio<N>(q, p) : arctangent_of_ratio<N>(p, q);
  if (swapped || x.negative) {
    // A quarter of the angle, as a fraction: pi/2 - a, then pi - a.
    Fraction<N> quarter = is_zero(angle.significand)
                              ? Fraction<N>{}
                              : as_fraction(Scaled<N>{angle.significand, angle.exponent - 2});
    if (swapped) quarter = shifted_right(quarter_pi<N>(), 1) - quarter;
    if (x.negative) quarter = quarter_pi<N>() - quarter;
    angle = normalized(quarter, 2);
  }
  return round_to_extended(angle, y.negative, std::uint64_t{1} << 15);
}

}  // namespace

Arctangent arctangent2_checked(Extended y, Extended x) {
  constexpr std::uint64_t kFar = ~std::uint64_t{0};
  if (is_nan(y)) return {y, true, kFar};
  if (is_nan(x)) return {x, true, kFar};
  const ExtendedParts y_parts = extended_parts(y);
  const ExtendedParts x_parts = extended_parts(x);
  const Rounded<Extended> fast = evaluate<2>(y_parts, x_parts);
  if (fast.decided) return {fast.value, true, fast.margin};
  return {evaluate<4>(y_parts, x_parts).value, false, fast.margin};
}

Extended precise_arctangent2(Extended y, Extended x) {
  if (is_nan(y)) return y;
  if (is_nan(x)) return x;
  return evaluate<4>(extended_parts(y), extended_parts(x)).value;
}

}  // namespace torvex
