/*
 * Computes with complex numbers as float pairs, going through Extended, where a product of two
 * float parts is exact: 24 + 24 significant bits fit in 64. The division tests for zero before it
 * relies on the bare quotient. The angle comes from dividing both parts by the modulus, the signs
 * of that sine and cosine choosing the quadrant.
 */
#include "core/complex_number.h"

#include <cmath>

#include "core/single_rounding.h"
#include "numerics/arctangent/arctangent.h"
#include "numerics/power/power_function.h"
#include "text/words.h"

namespace torvex {

ComplexNumber conjugate(ComplexNumber z) { return {z.real, -z.imag}; }

ComplexNumber reciprocal(ComplexNumber z) {
  const Extended d = wide(z.real) * z.real + wide(z.imag) * z.imag;
  return {round_to_single(z.real / d), round_to_single(-wide(z.imag) / d)};
}

ComplexNumber add(ComplexNumber z, ComplexNumber w) {
  return {round_to_single(wide(z.real) + w.real), round_to_single(wide(z.imag) + w.imag)};
}

ComplexNumber subtract(ComplexNumber z, ComplexNumber w) {
  return {round_to_single(wide(z.real) - w.real), round_to_single(wide(z.imag) - w.imag)};
}

ComplexNumber multiply(ComplexNumber z, ComplexNumber w) {
  return {round_to_single(wide(z.real) * w.real - wide(z.imag) * w.imag),
          round_to_single(wide(z.real) * w.imag + wide(z.imag) * w.real)};
}

ComplexNumber divide(ComplexNumber z, ComplexNumber w, TextOutput& messages) {
  if (is_zero(w)) {
    messages << words::kCannotDivideByZero;
    return {};
  }
  return quotient(z, w);
}

ComplexNumber quotient(ComplexNumber z, ComplexNumber w) {
  const Extended d = wide(w.real) * w.real + wide(w.imag) * w.imag;
  return {round_to_single((wide(z.real) * w.real + wide(z.imag) * w.imag) / d),
          round_to_single((wide(z.imag) * w.real - wide(z.real) * w.imag) / d)};
}

ComplexNumber scale(ComplexNumber z, float factor) {
  // The products with zero stay: an infinite part must turn the other one NaN.
  return multiply(z, {factor, 0.0f});
}

float modulus(ComplexNumber z) {
  // Squares of nonzero finite floats lie between 2^-298 and 2^256, so narrowing their sum to
  // double can neither overflow nor vanish.
  const Extended sum_of_squares = wide(z.real) * z.real + wide(z.imag) * z.imag;
  // pow with exponent 0.5, which is the correctly rounded square root but for
  // its two exceptions (-0 and -inf, which no sum of squares is).
  return static_cast<float>(square_root_power(static_cast<double>(sum_of_squares)));
}

Extended argument(ComplexNumber z) {
  const float m = modulus(z);
  const float s = round_to_single(wide(z.imag) / m);
  const Extended c = wide(z.real) / m;
  // Zero gives 0/0 and an infinite part inf/inf, both NaN, so they end here.
  if (std::isnan(s) || is_nan(c)) return Extended{0};
  // -0 passes this test: -1 - 0i takes arccosine(-1), which is pi.
  if (s >= 0.0f) {
    if (c >= Extended{0}) return arcsine(s);
    return arccosine(round_to_single(c));
  }
  // For -1 - i, s is about -0.707, giving pi + pi/4.
  if (c < Extended{0}) return round_to_single(Extended{kPi} + arcsine(-s));
  // For 1 - i, c is about 0.707, giving 2 pi - pi/4.
  return round_to_single(Extended{kTwoPi} - arccosine(round_to_single(c)));
}

}  // namespace torvex
