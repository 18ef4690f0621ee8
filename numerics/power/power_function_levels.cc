#include "numerics/power/power_function_levels.h"

#include <cstdint>

#include "numerics/base/binary_parts.h"
#include "numerics/base/made_once.h"
#include "numerics/base/series.h"
#include "numerics/extended/rounding.h"

namespace torvex::power_levels {
namespace {

Fraction times_whole(const Fraction& a, std::uint64_t k) {
  Fraction product(a.limbs());
  std::uint64_t carry = 0;
  for (int i = a.limbs() - 1; i >= 0; --i) {
    const UnsignedWide partial = wide_product(a[i], k) + carry;
    product[i] = static_cast<std::uint64_t>(partial);
    carry = static_cast<std::uint64_t>(partial >> 64);
  }
  return product;
}

// atanh t = t + t w G(w), w = t^2, G(w) = 1/3 + w/5 + w^2/7 + ..., by Horner's
// rule for t <= 0.172 (w < 2^-5.08), leaving out only terms below
// 2^-(64n+16).
Coefficients atanh_coefficients(int limbs) {
  return coefficients(terms_below(64 * limbs + 16, 5, 0), [limbs](std::uint64_t k) {
    return divided_by(almost_one(limbs), 2 * k + 3);
  });
}

Fraction inverse_hyperbolic_tangent(const Fraction& t) {
  static MadeOncePerLimbs<Coefficients> made;
  const Coefficients& c = made(t.limbs(), atanh_coefficients);
  const Fraction w = t * t;
  return t + t * (w * series(w, c));
}

// exp(r)/2 = P(r^2) + r Q(r^2), P and Q the even and odd halves of the series
// with the coefficients 1/(2 k!), for |r| < 0.35 < 2^-1.5, leaving out only
// terms below 2^-(64n+16); an even count, half for each.
struct HalfExponentialCoefficients {
  Coefficients even;
  Coefficients odd;
};

// 1/(2 (2k + parity)!) for k below half the count.
Coefficients half_exponential_coefficients(int limbs, std::uint64_t parity) {
  const std::size_t count = (terms_below(64 * limbs + 16, 1, 1) + 1) / 2 * 2;
  Fraction coefficient(limbs, std::uint64_t{1} << 63);
  std::uint64_t made = 0;  // 1/(2 made!) is in `coefficient`
  return coefficients(count / 2, [&](std::uint64_t k) {
    for (; made < 2 * k + parity; ++made) coefficient = divided_by(coefficient, made + 1);
    return coefficient;
  });
}

// base = W 2^(k - 23), 2^23 <= W < 2^24; w = W / 2^23, or half that when it
// is beyond sqrt 2.
struct Binade {
  std::uint64_t w;
  std::uint64_t one;
  int k;
};

Binade binade_of(float base) {
  const BinaryParts parts = float_parts(base);
  Binade b{parts.significand, 0x800000, parts.exponent + 23};
  while (b.w < 0x800000) {
    b.w <<= 1;
    --b.k;
  }
  if (b.w > 11863283) {  // sqrt(2) 2^23 = 11863283.2
    b.one <<= 1;
    ++b.k;
  }
  return b;
}

}  // namespace

Fraction half_exponential(const Signed& r) {
  static MadeOncePerLimbs<HalfExponentialCoefficients> made;
  const HalfExponentialCoefficients& c = made(r.magnitude.limbs(), [](int limbs) {
    return HalfExponentialCoefficients{half_exponential_coefficients(limbs, 0),
                                       half_exponential_coefficients(limbs, 1)};
  });
  const Fraction w = r.magnitude * r.magnitude;
  const Fraction even = series(w, c.even);
  const Fraction odd_part = r.magnitude * series(w, c.odd);
  return r.negative ? even - odd_part : even + odd_part;
}

// atanh(1/3) needs more terms than the series above keeps, so it is summed
// until they vanish.
const Fraction& scaled_ln_two(int limbs) {
  static MadeOncePerLimbs<Fraction> made;
  return made(limbs, [](int n) {
    const Fraction third = ratio(n, 1, 3);
    const Fraction ninth = third * third;
    Fraction power = third;
    return shifted_right(sum_until_vanishing(third, false,
                                             [&](std::uint64_t k) {
                                               power = power * ninth;
                                               return divided_by(power, 2 * k + 1);
                                             }),
                         7);
  });
}

Scaled evaluate_unrounded(float base, double exponent, int limbs) {
  constexpr int kScale = 8;
  const Fraction& ln_two_scaled = scaled_ln_two(limbs);

  // ln w / 2^kScale = 2 atanh t / 2^kScale.
  const Binade b = binade_of(base);
  Signed ln_w;
  ln_w.negative = b.w < b.one;
  ln_w.magnitude =
      shifted_right(inverse_hyperbolic_tangent(
                        ratio(limbs, ln_w.negative ? b.one - b.w : b.w - b.one, b.w + b.one)),
                    kScale - 1);
  const Signed ln_base = Signed{b.k < 0, times_whole(ln_two_scaled, b.k < 0 ? -b.k : b.k)} + ln_w;

  // y = Y 2^e, 2^52 <= Y < 2^53, as a fraction: Y 2^-53 shifted right by
  // -(e + 53) bits, exactly.
  const BinaryParts y_parts = double_parts(exponent);
  const Fraction y =
      shifted_right(Fraction(limbs, y_parts.significand << 11), -(y_parts.exponent + 53));
  const Signed l{ln_base.negative, y * ln_base.magnitude};

  // i, the whole number nearest L / ln 2: only roughly, which keeps r small.
  const double l_roughly = static_cast<double>(l.magnitude[0]) * 0x1p-64 * (1 << kScale);
  const auto i = static_cast<std::int64_t>(l_roughly / 0.6931471805599453 + 0.5);
  const Signed r_scaled =
      l + Signed{!l.negative, times_whole(ln_two_scaled, static_cast<std::uint64_t>(i))};
  const Signed r{r_scaled.negative, shifted_left(r_scaled.magnitude, kScale)};
  const std::int64_t power_of_two = l.negative ? -i : i;

  return normalized(half_exponential(r), static_cast<int>(power_of_two) + 1);
}

Rounded<double> evaluate(float base, double exponent, int limbs) {
  return round_to_double(evaluate_unrounded(base, exponent, limbs), false, tolerance(limbs));
}

}  // namespace torvex::power_levels
