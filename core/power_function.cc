#include "core/power_function.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "core/bit_cast.h"
#include "core/float_parts.h"
#include "core/fraction.h"
#include "core/rounding.h"
#include "core/series.h"

// base^y = exp(y ln base), base = w 2^k with w in [1/sqrt 2, sqrt 2).
//
// ln w = 2 atanh t, t = (w - 1)/(w + 1), |t| < 0.172, by its series with
// Horner's rule, and ln 2 = 2 atanh(1/3) by the series summed once until its
// terms vanish. In units u = 2^-64N, with
// every value held as itself / 2^8: ln 2 is wrong by under 2u a term, under 90u
// in all, and k ln 2 by under 150 times that (|k| <= 150), 2^14 u; ln w by
// under 60u. L = y ln base (y <= 1, exact) is then within 2^14.1 u; i, the
// whole number nearest L / ln 2, is found roughly, and r = L - i ln 2 within
// 2^15 u, which is 2^23 u once the scale 2^8 is undone. exp r (|r| < 0.35) by
// its series adds under 2u a term. So 2^i exp r is within 2^23.1 u relative:
// at N = 2 that is 2^-104.9, under 2^12.1 units of the 64 bits kept beyond the
// last place of a double. A rest farther than 2^14 of those units from a half
// is decided; the rest go to N = 4, within 2^-232.

namespace torvex {
namespace {

// The x87 and SSE default NaN: quiet, sign set.
double default_not_a_number() { return bit_cast<double>(std::uint64_t{0xfff8000000000000}); }

template <int N>
Fraction<N> times_whole(const Fraction<N>& a, std::uint64_t k) {
  Fraction<N> product;
  std::uint64_t carry = 0;
  for (int i = N - 1; i >= 0; --i) {
    const UnsignedWide partial = UnsignedWide{a.limb[i]} * k + carry;
    product.limb[i] = static_cast<std::uint64_t>(partial);
    carry = static_cast<std::uint64_t>(partial >> 64);
  }
  return product;
}

// atanh t = t + t w G(w), w = t^2, G(w) = 1/3 + w/5 + w^2/7 + ..., by Horner's
// rule with K terms for t <= 0.172 (w < 2^-5.08): w^K/(2K+3) is then below
// 2^-140 at 128 bits (K = 27) and below 2^-268 at 256 (K = 52).
template <int N>
constexpr int kAtanhTerms = N == 2 ? 27 : 52;

template <int N>
constexpr std::array<Fraction<N>, kAtanhTerms<N>> atanh_coefficients() {
  std::array<Fraction<N>, kAtanhTerms<N>> c{};
  for (int k = 0; k < kAtanhTerms<N>; ++k) {
    c[k] = divided_by(almost_one<N>(), static_cast<std::uint64_t>(2 * k + 3));
  }
  return c;
}

template <int N>
constexpr auto kAtanhCoefficients = atanh_coefficients<N>();

template <int N>
Fraction<N> inverse_hyperbolic_tangent(const Fraction<N>& t) {
  const Fraction<N> w = t * t;
  return t + t * (w * series(w, kAtanhCoefficients<N>));
}

// exp(r)/2 = P(r^2) + r Q(r^2), P and Q the even and odd halves of the series
// with the coefficients 1/(2 k!), for |r| < 0.35: r^K/K! is then below 2^-140
// at 128 bits (K = 28 terms) and below 2^-270 at 256 (K = 48).
template <int N>
constexpr int kExponentialTerms = N == 2 ? 28 : 48;

// 1/(2 k!) for the even k (`odd` false) or the odd k below kExponentialTerms.
template <int N>
constexpr std::array<Fraction<N>, kExponentialTerms<N> / 2> half_exponential_coefficients(
    bool odd) {
  std::array<Fraction<N>, kExponentialTerms<N> / 2> c{};
  Fraction<N> coefficient;
  coefficient.limb[0] = std::uint64_t{1} << 63;
  for (int k = 0; k < kExponentialTerms<N>; ++k) {
    if (k > 0) coefficient = divided_by(coefficient, static_cast<std::uint64_t>(k));
    if (k % 2 == (odd ? 1 : 0)) c[k / 2] = coefficient;
  }
  return c;
}

template <int N>
constexpr auto kHalfExponentialEven = half_exponential_coefficients<N>(false);
template <int N>
constexpr auto kHalfExponentialOdd = half_exponential_coefficients<N>(true);

template <int N>
Fraction<N> half_exponential(const Signed<N>& r) {
  const Fraction<N> w = r.magnitude * r.magnitude;
  const Fraction<N> even = series(w, kHalfExponentialEven<N>);
  const Fraction<N> odd_part = r.magnitude * series(w, kHalfExponentialOdd<N>);
  return r.negative ? even - odd_part : even + odd_part;
}

// ln 2 / 2^8 = atanh(1/3) / 2^7, once.
template <int N>
const Fraction<N>& scaled_ln_two() {
  static const Fraction<N> value = [] {
    // atanh(1/3) needs more terms than the series above keeps: summed until
    // they vanish.
    const Fraction<N> third = ratio<N>(1, 3);
    const Fraction<N> ninth = third * third;
    Fraction<N> power = third;
    Fraction<N> sum = third;
    for (std::uint64_t k = 1; !is_zero(power); ++k) {
      power = power * ninth;
      sum = sum + divided_by(power, 2 * k + 1);
    }
    return shifted_right(sum, 7);
  }();
  return value;
}

template <int N>
Rounded<double> evaluate(float base, double exponent) {
  constexpr int kScale = 8;
  const Fraction<N>& ln_two_scaled = scaled_ln_two<N>();

  // base = W 2^(k - 23), 2^23 <= W < 2^24; w = W / 2^23, or half that when it
  // is beyond sqrt 2.
  FloatParts parts = float_parts(base);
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
      inverse_hyperbolic_tangent(ratio<N>(ln_w.negative ? one - w : w - one, w + one)),
      kScale - 1);
  const Signed<N> ln_base = Signed<N>{k < 0, times_whole(ln_two_scaled, k < 0 ? -k : k)} + ln_w;

  // y = Y 2^-53 2^(F + 53), exactly.
  const std::uint64_t y_bits = bit_cast<std::uint64_t>(exponent);
  const std::uint64_t y_significand = (y_bits & 0xfffffffffffff) | 0x10000000000000;
  const int y_shift = 1075 - static_cast<int>(y_bits >> 52) - 53;
  const Fraction<N> y = shifted_right(Fraction<N>{{y_significand << 11}}, y_shift);
  const Signed<N> l{ln_base.negative, y * ln_base.magnitude};

  // i, the whole number nearest L / ln 2: only roughly, which keeps r small.
  const double l_roughly = static_cast<double>(l.magnitude.limb[0]) * 0x1p-64 * (1 << kScale);
  const auto i = static_cast<std::int64_t>(l_roughly / 0.6931471805599453 + 0.5);
  const Signed<N> r_scaled =
      l + Signed<N>{!l.negative, times_whole(ln_two_scaled, static_cast<std::uint64_t>(i))};
  const Signed<N> r{r_scaled.negative, shifted_left(r_scaled.magnitude, kScale)};
  const std::int64_t power_of_two = l.negative ? -i : i;

  const Scaled<N> result =
      normalized(half_exponential(r), static_cast<int>(power_of_two) + 1);
  return round_to_double(result, false, std::uint64_t{1} << 14);
}

// The cases that need no evaluation; false when there are none.
bool special_case(float base, double exponent, double& value) {
  if (!(exponent > 0.0 && exponent <= 1.0)) {
    value = default_not_a_number();
    return true;
  }
  if (std::isnan(base) || exponent == 1.0 || base == 0.0f || base == 1.0f) {
    // pow keeps a NaN's payload, base^1 is the base and 1^y is 1; +-0 gives +0
    // unless the exponent is 1.
    value = base == 0.0f && exponent != 1.0 ? 0.0 : double{base};
    return true;
  }
  if (base < 0.0f) {
    value = std::isinf(base) ? INFINITY : default_not_a_number();
    return true;
  }
  if (std::isinf(base)) {
    value = INFINITY;
    return true;
  }
  return false;
}

}  // namespace

double square_root_power(double s) {
  if (s == 0.0) return 0.0;
  if (s == -INFINITY) return INFINITY;
  return std::sqrt(s);
}

RootPower root_power_checked(float base, double exponent) {
  double value;
  if (special_case(base, exponent, value)) return {value, true};
  const Rounded<double> fast = evaluate<2>(base, exponent);
  if (fast.decided) return {fast.value, true};
  return {evaluate<4>(base, exponent).value, false};
}

double precise_root_power(float base, double exponent) {
  double value;
  if (special_case(base, exponent, value)) return value;
  return evaluate<4>(base, exponent).value;
}

}  // namespace torvex
