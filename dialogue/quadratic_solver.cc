/*
 * Turns one quadratic equation into a dialogue: the three coefficients pass through the same
 * prompt, pause and entry, then a single solver call supplies the discriminant and both solutions
 * for printing.
 */
#include "dialogue/quadratic_solver.h"


#include "core/printing.h"
#include "dialogue/number_entry.h"

namespace torvex {
namespace {

using std::chrono::milliseconds;

ComplexNumber read_coefficient(Console& console, const char* prompt) {
  console.out() << prompt;
  // On the standard console the pause flushes first, so the prompt is visible before the entry
  // starts.
  console.pause(milliseconds(500));
  return read_complex_number(console);
}

}  // namespace

void solve_quadratic(Console& console) {
  TextOutput& out = console.out();
  out << "Rozwiazmy rownanie kwadratowe o postaci Az^2+Bz+C=0 w dziedzinie liczb zespolonych.\n";
  ComplexNumber a = read_coefficient(console, "Podaj A.\n");
  // The solutions divide by 2A, so the dialogue moves on to B only once A is nonzero.
  while (is_zero(a)) {
    a = read_coefficient(console, "A musi byc rozne od zera!\nPodaj A.\n");
  }
  const ComplexNumber b = read_coefficient(console, "Podaj B.\n");
  const ComplexNumber c = read_coefficient(console, "Podaj C.\n");

  const QuadraticSolutions solutions = solve_quadratic_equation(a, b, c);
  out << "Wyroznik trojmianu, znany jako delta, wynosi ";
  print_algebraic(out, solutions.discriminant);
  out.put('.');
  new_line(out);

  out << "\nPierwsze rozwiazanie:\n";
  print_algebraic(out, solutions.first);
  out << "\nDrugie rozwiazanie:\n";
  print_algebraic(out, solutions.second);
}

}  // namespace torvex
