#include "core/power_function.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/float_parts.h"
#include "core/fraction.h"
#include "core/rounding.h"

// base^y = exp(y ln base), base = w 2^k with w in [1/sqrt 2, sqrt 2).
//
// ln w = 2 atanh t, t = (w - 1)/(w + 1), |t| < 0.172, and ln 2 = 2 atanh(1/3),
// each by its series summed until the terms vanish. In units u = 2^-64N, with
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
double default_not_a_number() { return std::bit_cast<double>(std::uint64_t{0xfff8000000000000}); }

template <int N>
struct Signed {
  bool negative = false;
  Fraction<N> magnitude;
};

template <int N>
Signed<N> operator+(const Signed<N>& a, const Signed<N>& b) {
  if (a.negative == b.negative) return {a.negative, a.magnitude + b.magnitude};
  if (less(a.magnitude, b.magnitude)) return {b.negative, b.magnitude - a.magnitude};
  return {a.negative, a.magnitude - b.magnitude};
}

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

// numerator / denominator < 1 for whole numbers below 2^63, by long division.
template <int N>
Fraction<N> quotient(std::uint64_t numerator, std::uint64_t denominator) {
  Fraction<N> q;
  UnsignedWide remainder = numerator;
  for (int i = 0; i < N; ++i) {
    const UnsignedWide dividend = remainder << 64;
    q.limb[i] = static_cast<std::uint64_t>(dividend / denominator);
    remainder = dividend % denominator;
  }
  return q;
}

// atanh t for 0 <= t < 1/2, by t + t^3/3 + t^5/5 + ...
template <int N>
Fraction<N> inverse_hyperbolic_tangent(const Fraction<N>& t) {
  const Fraction<N> square = t * t;
  Fraction<N> power = t;
  Fraction<N> sum = t;
  for (std::uint64_t k = 1; !is_zero(power); ++k) {
    power = power * square;
    sum = sum + divided_by(power, 2 * k + 1);
  }
  return sum;
}

// exp(r) / 2 for |r| < 1/2, by the series of exp.
template <int N>
Fraction<N> half_exponential(const Signed<N>& r) {
  Fraction<N> term;
  term.limb[0] = std::uint64_t{1} << 63;
  Signed<N> sum{false, term};
  for (std::uint64_t k = 1; !is_zero(term); ++k) {
    term = divided_by(term * r.magnitude, k);
    sum = sum + Signed<N>{r.negative && k % 2 == 1, term};
  }
  return sum.magnitude;
}

template <int N>
Rounded<double> evaluate(float base, double exponent) {
  constexpr int kScale = 8;
  // ln 2 / 2^kScale.
  const Fraction<N> ln_two_scaled =
      shifted_right(inverse_hyperbolic_tangent(quotient<N>(1, 3)), kScale - 1);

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
      inverse_hyperbolic_tangent(quotient<N>(ln_w.negative ? one - w : w - one, w + one)),
      kScale - 1);
  const Signed<N> ln_base = Signed<N>{k < 0, times_whole(ln_two_scaled, k < 0 ? -k : k)} + ln_w;

  // y = Y 2^-53 2^(F + 53), exactly.
  const std::uint64_t y_bits = std::bit_cast<std::uint64_t>(exponent);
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
