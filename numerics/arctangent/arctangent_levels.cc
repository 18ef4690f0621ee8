#include "numerics/arctangent/arctangent_levels.h"

#include <cstdint>
#include <vector>

#include "numerics/base/bit_cast.h"
#include "numerics/base/constants.h"
#include "numerics/base/made_once.h"
#include "numerics/base/series.h"
#include "numerics/extended/rounding.h"

namespace torvex::arctangent_levels {
namespace {

// A(w) = 1 - w/3 + w^2/5 - ..., summed until the terms vanish; w < 1/2. For
// the table, once.
Fraction arctangent_factor_summed(const Fraction& w) {
  Fraction power = almost_one(w.limbs());
  return sum_until_vanishing(power, true, [&](std::uint64_t k) {
    power = power * w;
    return divided_by(power, 2 * k + 1);
  });
}

// The same for w <= 2^-12, where t <= 1/64, by Horner's rule, leaving out
// only terms w^k/(2k+1) < 2^-12k below 2^-(64n+16).
Coefficients arctangent_coefficients(int limbs) {
  return coefficients(terms_below(64 * limbs + 16, 12, 0), [limbs](std::uint64_t k) {
    return k == 0 ? almost_one(limbs) : divided_by(almost_one(limbs), 2 * k + 1);
  });
}

Fraction arctangent_factor(const Fraction& w) {
  static MadeOncePerLimbs<Coefficients> made;
  return alternating_series(w, made(w.limbs(), arctangent_coefficients));
}

// atan(k/32) for k = 0 to 32, with one limb more than the level's.
const std::vector<Fraction>& table(int limbs) {
  static MadeOncePerLimbs<std::vector<Fraction>> made;
  return made(limbs, [](int n) { return arctangent_table(n + 1, 32); });
}

// S/B for 64-bit significands with their first bits set: S/B itself when
// S < B, else (1 + (S - B)/B) / 2, one bit lower, which loses only its last bit.
Scaled significand_ratio(std::uint64_t s, std::uint64_t b, int limbs) {
  if (s < b) return normalized(ratio(limbs, s, b));
  Fraction half_ratio = shifted_right(ratio(limbs, s - b, b), 1);
  half_ratio[0] |= std::uint64_t{1} << 63;
  return {half_ratio, 1};
}

// 1/(2h) for h in (1/2, 1): half a double's 1/h, to 53 bits, then Newton's
// r + r (1 - 2h r), each step doubling the bits known, to within 4 units.
Fraction reciprocal_of_double(const Fraction& h) {
  const int limbs = h.limbs();
  const double estimate = 1.0 / (static_cast<double>(h[0]) * 0x1p-64);
  // estimate / 2, in (1/2, 1): its 53 bits from the top.
  Fraction r(limbs, ((bit_cast<std::uint64_t>(estimate) & 0xfffffffffffff) | 0x10000000000000)
                        << 11);
  const Fraction half(limbs, std::uint64_t{1} << 63);
  for (int known = 50; known < 64 * limbs + 4; known *= 2) {
    // e = 1 - 2 h r = 2 (1/2 - h r), small either way.
    const Fraction product = h * r;
    const bool beyond = less(half, product);
    const Signed e{beyond, shifted_left(beyond ? product - half : half - product, 1)};
    r = (Signed{false, r} + Signed{e.negative, r * e.magnitude}).magnitude;
  }
  return r;
}

// atan(s/b) for 0 < s <= b.
Scaled arctangent_of_ratio(const Magnitude& s, const Magnitude& b, int limbs) {
  const int shift = b.exponent - s.exponent;
  const Scaled ratio_of_significands = significand_ratio(s.significand, b.significand, limbs);
  if (shift >= 8) {
    const Scaled t{ratio_of_significands.significand, ratio_of_significands.exponent - shift};
    return t * Scaled{arctangent_factor(as_fraction(t * t)), 0};
  }
  // t = s/b <= 1 as a fraction (1 itself as almost one), within 2 units.
  const Fraction t = ratio_of_significands.exponent - shift >= 1
                         ? almost_one(limbs)
                         : as_fraction(Scaled{ratio_of_significands.significand,
                                              ratio_of_significands.exponent - shift});
  const auto k = static_cast<unsigned>(((t[0] >> 58) + 1) >> 1);
  Fraction t_reduced = t;
  bool below_point = false;
  if (k != 0) {
    // t' = (t - c)/(1 + t c), c = k/32: (t - c) times 1/(2h), h = (1 + t c)/2.
    // c = 1 itself, at k = 32, stands as almost one: t lies below it.
    const Fraction point = k < 32 ? Fraction(limbs, std::uint64_t{k} << 59) : almost_one(limbs);
    below_point = !less(point, t);
    const Fraction difference = below_point ? point - t : t - point;
    const Fraction half_point(limbs, std::uint64_t{k} << 58);
    const Fraction h = Fraction(limbs, std::uint64_t{1} << 63) + t * half_point;
    t_reduced = difference * reciprocal_of_double(h);
  }
  const Fraction atan_t = t_reduced * arctangent_factor(t_reduced * t_reduced);
  const Fraction point = first_limbs(table(limbs)[k], limbs);
  return normalized(below_point ? point - atan_t : point + atan_t);
}

}  // namespace

// Each entry is the one before plus
// atan(1/n / (1 + k(k - 1)/n^2)) = atan(n/(n^2 + k(k - 1))).
std::vector<Fraction> arctangent_table(int limbs, std::uint64_t points) {
  std::vector<Fraction> table(points + 1, Fraction(limbs));
  for (std::uint64_t k = 1; k < table.size(); ++k) {
    const Fraction a = ratio(limbs, points, points * points + k * (k - 1));
    table[k] = table[k - 1] + a * arctangent_factor_summed(a * a);
  }
  return table;
}

Scaled evaluate_unrounded(const ExtendedParts& y, const ExtendedParts& x, int limbs) {
  const bool y_zero = y.significand == 0;
  const bool x_zero = x.significand == 0;
  const Magnitude p = y_zero ? Magnitude{} : magnitude_of(y);
  const Magnitude q = x_zero ? Magnitude{} : magnitude_of(x);
  const bool swapped = !y_zero && (x_zero || below(q, p));
  // y = 0 comes here only with a negative x: the angle is +-pi.
  Scaled angle{Fraction(limbs), 0};
  if (!y_zero && !x_zero)
    angle = swapped ? arctangent_of_ratio(q, p, limbs) : arctangent_of_ratio(p, q, limbs);
  if (swapped || x.negative) {
    // A quarter of the angle, as a fraction: pi/2 - a, then pi - a.
    Fraction quarter = is_zero(angle.significand)
                           ? Fraction(limbs)
                           : as_fraction(Scaled{angle.significand, angle.exponent - 2});
    if (swapped) quarter = shifted_right(quarter_pi(limbs), 1) - quarter;
    if (x.negative) quarter = quarter_pi(limbs) - quarter;
    angle = normalized(quarter, 2);
  }
  return angle;
}

Rounded<Extended> evaluate(const ExtendedParts& y, const ExtendedParts& x, int limbs) {
  return round_to_extended(evaluate_unrounded(y, x, limbs), y.negative, kTolerance);
}

}  // namespace torvex::arctangent_levels
