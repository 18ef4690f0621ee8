#pragma once
// The arithmetic of one quadratic equation Az^2+Bz+C=0 with complex
// coefficients.

#include "core/complex_number.h"

namespace torvex {

// B*B - 4*A*C from the float parts, evaluated wholly in Extended, each part
// rounded once.
ComplexNumber discriminant(ComplexNumber a, ComplexNumber b, ComplexNumber c);

struct QuadraticSolutions {
  ComplexNumber discriminant;
  // (-B + S) / 2A and (-B - S) / 2A, S the principal square root of the
  // discriminant.
  ComplexNumber first;
  ComplexNumber second;
};

// For an A that is not zero.
QuadraticSolutions solve_quadratic_equation(ComplexNumber a, ComplexNumber b, ComplexNumber c);

}  // namespace torvex
