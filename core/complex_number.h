#pragma once
// The one value type of the calculator and its arithmetic. Every operation widens
// the float parts to Extended, computes there, and rounds each part of its result
// to float once; none changes its operands.

#include <string_view>

#include "numerics/extended/extended.h"
#include "text/text_output.h"

namespace torvex {

struct ComplexNumber {
  float real = 0.0f;
  float imag = 0.0f;
};

// Both parts compare equal to zero: -0 is zero too, a NaN part is not.
inline bool is_zero(ComplexNumber z) { return z.real == 0.0f && z.imag == 0.0f; }

ComplexNumber conjugate(ComplexNumber z);
// 1/z with no test for zero: the reciprocal of zero has NaN parts.
ComplexNumber reciprocal(ComplexNumber z);
ComplexNumber add(ComplexNumber z, ComplexNumber w);
ComplexNumber subtract(ComplexNumber z, ComplexNumber w);
ComplexNumber multiply(ComplexNumber z, ComplexNumber w);
// z / w for a w that is not zero.
ComplexNumber quotient(ComplexNumber z, ComplexNumber w);
// z / w. When both parts of w compare equal to zero, writes words::kCannotDivideByZero
// to `messages` (no line break) and returns zero.
ComplexNumber divide(ComplexNumber z, ComplexNumber w, TextOutput& messages);
// z times the real factor, computed as the product with (factor, 0).
ComplexNumber scale(ComplexNumber z, float factor);

// (re^2 + im^2) to the power 0.5, by TORVEX's own correctly rounded power of
// doubles, which for 0.5 is the square root.
float modulus(ComplexNumber z);
// The angle of z in radians, from 0 to 2 pi inclusive; 0 for zero and for
// infinite parts. In the upper half-plane and on the real axis the value is the
// unrounded Extended arcsine or arccosine; in the lower half-plane it is already
// rounded to float. Callers round it as they need.
Extended argument(ComplexNumber z);

// The number with modulus |modulus| and the angle in radians.
ComplexNumber from_polar(float modulus, float angle);
// The number with modulus |modulus| and the angle multiple_of_pi * pi.
ComplexNumber from_polar_pi(float modulus, float multiple_of_pi);

}  // namespace torvex
