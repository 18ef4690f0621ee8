// The number from its polar form: apart from the other operations, since the
// list of roots takes it for every root.

#include <cmath>

#include "core/complex_number.h"
#include "core/single_rounding.h"
#include "numerics/sine_cosine/sine_cosine.h"

namespace torvex {

ComplexNumber from_polar(float modulus, float angle) {
  const Extended r = magnitude(wide(modulus));
  // The cosine is rounded to float before its product, the sine is not.
  const SineAndCosine values = sine_and_cosine(angle);
  const float rounded_cosine = round_to_single(values.cosine);
  return {product_rounded_to_single(std::fabs(modulus), rounded_cosine),
          round_to_single(r * values.sine)};
}

ComplexNumber from_polar_pi(float modulus, float multiple_of_pi) {
  return from_polar(modulus, round_to_single(Extended{kPi} * multiple_of_pi));
}

}  // namespace torvex
