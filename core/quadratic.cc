/*
 * Solves a quadratic by taking one square root of its float-rounded discriminant and dividing -B
 * plus and minus that root by a shared 2A.
 */
#include "core/quadratic.h"

#include "core/powers.h"

namespace torvex {

ComplexNumber discriminant(ComplexNumber a, ComplexNumber b, ComplexNumber c) {
  const Extended ar = a.real, ai = a.imag;
  const Extended br = b.real, bi = b.imag;
  const Extended cr = c.real, ci = c.imag;
  // Two 24-bit significands multiply to at most 48 bits, exact in Extended, so only the
  // subtraction can round.
  const Extended ac_real = ar * cr - ai * ci;
  const Extended ac_imag = ai * cr + ar * ci;
  return {static_cast<float>((br * br - bi * bi) - 4 * ac_real),
          static_cast<float>(2 * (br * bi) - 4 * ac_imag)};
}

QuadraticSolutions solve_quadratic_equation(ComplexNumber a, ComplexNumber b, ComplexNumber c) {
  const ComplexNumber delta = discriminant(a, b, c);
  // The principal square root alone.
  const ComplexNumber s = RootSequence(delta, 2).root(0);
  // Float sums, each rounded once; doubling A rounds nothing.
  const ComplexNumber first_numerator{-b.real + s.real, -b.imag + s.imag};
  // The other square root is -s, so subtracting spares computing root(1).
  const ComplexNumber second_numerator{-b.real - s.real, -b.imag - s.imag};
  const ComplexNumber divisor{2 * a.real, 2 * a.imag};
  // For A=1, B=2, C=5, delta is -16, s about 4i, the solutions about -1+2i and -1-2i.
  return {delta, quotient(first_numerator, divisor), quotient(second_numerator, divisor)};
}

}  // namespace torvex
