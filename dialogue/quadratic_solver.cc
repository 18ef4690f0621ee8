/*
 * Reads the three coefficients through the same number entry as the rest of the dialogue, hands
 * them to solve_quadratic_equation, and prints the discriminant and both solutions. Nothing is
 * computed until all three are known.
 */
#include "dialogue/quadratic_solver.h"

#include "core/printing.h"
#include "dialogue/number_entry.h"
#include "text/words.h"

namespace torvex {
namespace {

using std::chrono::milliseconds;

ComplexNumber read_coefficient(Console& console, std::string_view prompt) {
  console.out() << prompt;
  console.pause(milliseconds(500));
  return read_complex_number(console);
}

}  // namespace

void solve_quadratic(Console& console) {
  TextOutput& out = console.out();
  out << words::kQuadraticIntroduction;
  ComplexNumber a = read_coefficient(console, words::kAQuestion);
  // A zero A would leave no quadratic equation and make the divisor 2A zero, so the question is
  // repeated with a different prompt until A is nonzero. B and C may be zero.
  while (is_zero(a)) {
    a = read_coefficient(console, words::kAIsZero);
  }
  const ComplexNumber b = read_coefficient(console, words::kBQuestion);
  const ComplexNumber c = read_coefficient(console, words::kCQuestion);

  const QuadraticSolutions solutions = solve_quadratic_equation(a, b, c);
  out << words::kDiscriminantIs;
  print_algebraic(out, solutions.discriminant);
  out.put('.');
  new_line(out);

  out << words::kFirstSolution;
  print_algebraic(out, solutions.first);
  out << words::kSecondSolution;
  print_algebraic(out, solutions.second);
}

}  // namespace torvex
