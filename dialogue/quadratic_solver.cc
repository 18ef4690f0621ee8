#include "dialogue/quadratic_solver.h"

#include <ostream>

#include "core/powers.h"
#include "core/printing.h"
#include "dialogue/number_entry.h"

namespace torvex {
namespace {

using std::chrono::milliseconds;

ComplexNumber read_coefficient(Console& console, const char* prompt) {
  console.out() << prompt;
  console.pause(milliseconds(500));
  return read_complex_number(console);
}

}  // namespace

ComplexNumber discriminant(ComplexNumber a, ComplexNumber b, ComplexNumber c) {
  const Extended ar = a.real, ai = a.imag;
  const Extended br = b.real, bi = b.imag;
  const Extended cr = c.real, ci = c.imag;
  const Extended ac_real = ar * cr - ai * ci;
  const Extended ac_imag = ai * cr + ar * ci;
  return {static_cast<float>((br * br - bi * bi) - 4 * ac_real),
          static_cast<float>(2 * (br * bi) - 4 * ac_imag)};
}

void solve_quadratic(Console& console) {
  std::ostream& out = console.out();
  out << "Rozwiazmy rownanie kwadratowe o postaci Az^2+Bz+C=0 w dziedzinie liczb zespolonych.\n";
  ComplexNumber a = read_coefficient(console, "Podaj A.\n");
  while (is_zero(a)) {
    a = read_coefficient(console, "A musi byc rozne od zera!\nPodaj A.\n");
  }
  const ComplexNumber b = read_coefficient(console, "Podaj B.\n");
  const ComplexNumber c = read_coefficient(console, "Podaj C.\n");

  const ComplexNumber delta = discriminant(a, b, c);
  out << "Wyroznik trojmianu, znany jako delta, wynosi ";
  print_algebraic(out, delta);
  out.put('.');
  new_line(out);

  const ComplexNumber s = nth_roots(delta, 2)[0];
  // Float sums, each rounded once; doubling A rounds nothing.
  const ComplexNumber first_numerator{-b.real + s.real, -b.imag + s.imag};
  const ComplexNumber second_numerator{-b.real - s.real, -b.imag - s.imag};
  const ComplexNumber divisor{2 * a.real, 2 * a.imag};
  // A is not zero, so neither is the divisor, and divide has nothing to say.
  const ComplexNumber first = divide(first_numerator, divisor, out);
  const ComplexNumber second = divide(second_numerator, divisor, out);

  out << "\nPierwsze rozwiazanie:\n";
  print_algebraic(out, first);
  out << "\nDrugie rozwiazanie:\n";
  print_algebraic(out, second);
}

}  // namespace torvex
