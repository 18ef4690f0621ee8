#pragma once
// The reference for correct rounding: each of TORVEX's functions as MPFR gives
// it, rounded to nearest the same way. Extended values go to and from MPFR by
// their significand and exponent, so that the reference is the same whatever
// long double a platform has.

#include <cmath>
#include <cstdint>
#define MPFR_USE_INTMAX_T
#include <mpfr.h>

#include "numerics/extended/extended.h"

namespace torvex::testing {

// One MPFR number of a given precision, freed with its scope.
class MpfrNumber {
 public:
  explicit MpfrNumber(mpfr_prec_t bits) { mpfr_init2(value_, bits); }
  ~MpfrNumber() { mpfr_clear(value_); }
  MpfrNumber(const MpfrNumber&) = delete;
  MpfrNumber& operator=(const MpfrNumber&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

// A finite Extended, exactly (64 bits are enough).
inline void set_extended(mpfr_ptr out, Extended x) {
  const ExtendedParts parts = extended_parts(x);
  mpfr_set_uj_2exp(out, parts.significand, parts.exponent, MPFR_RNDN);
  if (parts.negative) mpfr_neg(out, out, MPFR_RNDN);
}

// A value rounded to nearest Extended; a NaN comes back as the default NaN.
// The values of the functions lie in the normal range.
inline Extended rounded_to_extended(mpfr_srcptr value) {
  if (mpfr_nan_p(value)) return default_not_a_number();
  const bool negative = mpfr_signbit(value) != 0;
  if (mpfr_zero_p(value)) return negative ? -Extended{0} : Extended{0};
  MpfrNumber r(64);
  mpfr_set(r.get(), value, MPFR_RNDN);
  const mpfr_exp_t exponent = mpfr_get_exp(r.get());  // r = m 2^exponent, m in [1/2, 1)
  mpfr_abs(r.get(), r.get(), MPFR_RNDN);
  mpfr_mul_2si(r.get(), r.get(), 64 - exponent, MPFR_RNDN);
  const auto significand = static_cast<std::uint64_t>(mpfr_get_uj(r.get(), MPFR_RNDN));
  const auto biased = static_cast<std::uint16_t>(exponent - 1 + x87::kBias);
  return extended_from_bits(
      {static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased), significand});
}

// sin or cos of a float, to `bits` bits.
inline void mpfr_sine_or_cosine(mpfr_ptr out, float angle, bool sine) {
  MpfrNumber x(24);
  mpfr_set_flt(x.get(), angle, MPFR_RNDN);
  if (sine) {
    mpfr_sin(out, x.get(), MPFR_RNDN);
  } else {
    mpfr_cos(out, x.get(), MPFR_RNDN);
  }
}

inline void mpfr_arctangent2(mpfr_ptr out, Extended y, Extended x) {
  MpfrNumber a(64), b(64);
  set_extended(a.get(), y);
  set_extended(b.get(), x);
  mpfr_atan2(out, a.get(), b.get(), MPFR_RNDN);
}

// atan2 of any two Extended values, as the x87 format holds the result:
// correctly rounded into the subnormals and to zero below them, with the
// x87's NaN. The reference of arctangent2 over its whole domain.
inline Extended reference_arctangent2_of_any(Extended y, Extended x) {
  if (is_nan(y) || is_nan(x)) {
#if TORVEX_EXTENDED_IS_LONG_DOUBLE
    // The x87's own choice, from its fpatan, which atan2l runs.
    return atan2l(y, x);
#else
    // The software type's, which its tests hold to the x87's bit for bit.
    return y + x;
#endif
  }
  const auto set_any = [](mpfr_ptr out, Extended v) {
    const ExtendedParts parts = extended_parts(v);
    const ExtendedBits bits = bits_of_extended(v);
    if ((bits.sign_and_exponent & 0x7fff) == x87::kMaximumExponent) {
      mpfr_set_inf(out, parts.negative ? -1 : 1);
    } else if (v == Extended{0}) {
      mpfr_set_zero(out, parts.negative ? -1 : 1);
    } else {
      set_extended(out, v);
    }
  };
  MpfrNumber a(64), b(64), result(64);
  set_any(a.get(), y);
  set_any(b.get(), x);
  // The x87 format's range: its least subnormal is 2^-16445, 0.5 2^-16444.
  const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
  mpfr_set_emin(-16444);
  mpfr_set_emax(16384);
  int inexact = mpfr_atan2(result.get(), a.get(), b.get(), MPFR_RNDN);
  inexact = mpfr_check_range(result.get(), inexact, MPFR_RNDN);
  mpfr_subnormalize(result.get(), inexact, MPFR_RNDN);
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  const bool negative = mpfr_signbit(result.get()) != 0;
  if (mpfr_zero_p(result.get())) return negative ? -Extended{0} : Extended{0};
  if (mpfr_get_exp(result.get()) > -16381) return rounded_to_extended(result.get());
  // The least binade of the normals and the subnormals: whole units of
  // 2^-16445.
  MpfrNumber units(64);
  mpfr_abs(units.get(), result.get(), MPFR_RNDN);
  mpfr_mul_2si(units.get(), units.get(), 16445, MPFR_RNDN);
  const auto significand = static_cast<std::uint64_t>(mpfr_get_uj(units.get(), MPFR_RNDN));
  const std::uint16_t biased = (significand & x87::kIntegerBit) != 0 ? 1 : 0;
  return extended_from_bits(
      {static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased), significand});
}

inline Extended reference_sine(float angle) {
  MpfrNumber result(64);
  mpfr_sine_or_cosine(result.get(), angle, true);
  return rounded_to_extended(result.get());
}

inline Extended reference_cosine(float angle) {
  MpfrNumber result(64);
  mpfr_sine_or_cosine(result.get(), angle, false);
  return rounded_to_extended(result.get());
}

inline Extended reference_arctangent2(Extended y, Extended x) {
  MpfrNumber result(64);
  mpfr_arctangent2(result.get(), y, x);
  return rounded_to_extended(result.get());
}

inline double reference_power(float base, double exponent) {
  MpfrNumber a(24), b(53), result(53);
  mpfr_set_flt(a.get(), base, MPFR_RNDN);
  mpfr_set_d(b.get(), exponent, MPFR_RNDN);
  mpfr_pow(result.get(), a.get(), b.get(), MPFR_RNDN);
  return mpfr_get_d(result.get(), MPFR_RNDN);
}

inline double reference_square_root(double s) {
  MpfrNumber a(53), result(53);
  mpfr_set_d(a.get(), s, MPFR_RNDN);
  mpfr_sqrt(result.get(), a.get(), MPFR_RNDN);
  return mpfr_get_d(result.get(), MPFR_RNDN);
}

}  // namespace torvex::testing
