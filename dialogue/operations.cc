/*
 * Holds the handlers behind the operations menu and the table that binds them to their menu lines.
 * A handler gets the console and the current number, reads whatever further operand it needs, and
 * writes its result. Small lambdas in the table adapt the shared helpers to the one handler
 * signature: show_value and show_number display something derived from the current number, and
 * combine serves the four operations that take a second number. The helpers take the current
 * number by value, so a result is shown but not stored; the handler of row 0 assigns through the
 * reference instead.
 */
#include "dialogue/operations.h"

#include <cstdint>
#include <optional>

#include "console/readings.h"
#include "core/powers.h"
#include "core/printing.h"
#include "dialogue/asking.h"
#include "dialogue/number_entry.h"
#include "text/words.h"

namespace torvex {
namespace {

// Ends with a full stop but no line break. The line stays open until the menu's next pass writes
// its own breaks.
void show_value(TextOutput& out, std::string_view heading, double value) {
  out << heading;
  print_real(out, value);
  out.put('.');
}

// The printer decides the form, so one helper serves the algebraic, trigonometric and exponential
// displays as well as the conjugate. Unlike show_value, it adds no full stop.
void show_number(TextOutput& out, std::string_view heading,
                 void (*printer)(TextOutput&, ComplexNumber), ComplexNumber z) {
  out << heading;
  printer(out, z);
}

void show_reciprocal(TextOutput& out, ComplexNumber current) {
  out << words::kReciprocalIs;
  // The reciprocal of zero has NaN parts, which print as nothing at all; say why
  // instead, in the words that a division by zero uses.
  if (is_zero(current)) {
    out << words::kCannotDivideByZero;
  } else {
    print_algebraic(out, reciprocal(current));
  }
}

// Operations 10 to 13: the current number with a second one.
void combine(Console& console, ComplexNumber current, std::string_view heading,
             std::string_view joiner,
             ComplexNumber (*apply)(ComplexNumber z, ComplexNumber w, TextOutput& messages)) {
  TextOutput& out = console.out();
  // The second number is read before any of the result line is written, because reading it puts
  // questions and an echo on the same output and would otherwise split the sentence.
  const ComplexNumber second = read_complex_number(console);
  new_line(out);
  out << heading;
  print_algebraic(out, current);
  out << joiner;
  print_algebraic(out, second);
  out << words::kIs;
  // Computed only now: a division by zero says so right after " to ".
  print_algebraic(out, apply(current, second, out));
  out << ".\n";
}

// Gives an operation without messages the signature that combine expects, by accepting the output
// and ignoring it. The operation is a template argument rather than a captured value, so
// never_failing<add> is still an ordinary function and converts to the plain pointer that combine
// takes.
template <ComplexNumber (*operation)(ComplexNumber, ComplexNumber)>
ComplexNumber never_failing(ComplexNumber z, ComplexNumber w, TextOutput&) {
  return operation(z, w);
}

void scale_by_real(Console& console, ComplexNumber current) {
  TextOutput& out = console.out();
  out << words::kRealFactorQuestion;
  const float factor = read_real(console);
  new_line(out);
  out << words::kMultiplicationResult;
  print_algebraic(out, current);
  out << words::kBy;
  print_real(out, factor);
  out << words::kIs;
  // The product is computed from the factor as read and is only shown; the current number stays as
  // it was.
  print_algebraic(out, scale(current, factor));
  out << ".\n";
}

// n for a power or a list of roots. Both introductions ask for more than 0: a
// zeroth or negative power would show the number itself and a list of no roots
// nothing at all, so such an n is asked for again.
std::int32_t read_positive_count(Console& console) {
  // The lambda writes no question of its own: the row's introduction has already been typed out by
  // the menu before the handler runs. After a refusal such as 0 or -3, the user therefore sees
  // just the refusal text and a pause before the next reading, while 1 is the smallest n accepted.
  return ask_until_answered(console, words::kWrongCount, [&]() -> std::optional<std::int32_t> {
    const std::int32_t n = read_integer(console);
    if (n <= 0) return std::nullopt;
    return n;
  });
}

void raise_to_power(Console& console, ComplexNumber current) {
  TextOutput& out = console.out();
  const std::int32_t n = read_positive_count(console);
  out << words::kPowerResult;
  print_algebraic(out, current);
  out << words::kToThePower;
  print_integer(out, n);
  out << words::kPowerIs;
  // A large n can take seconds: what the user asked for shows first.
  console.flush();
  // The line stays open: the next pass's line breaks end it.
  print_algebraic(out, power(current, n));
}

void list_roots(Console& console, ComplexNumber current) {
  const std::int32_t n = read_positive_count(console);
  new_line(console.out());
  // Shows the line break before the roots are worked out, since a large n makes a long list.
  console.flush();
  print_roots(console.out(), current, n);
}

// A section heading belongs to the first row of its group and is written above that row's line.
// These two stand on choices 1 and 10, and the rows that follow leave the field empty.
constexpr std::string_view kDisplay = "   Wyswietlanie:\n";
constexpr std::string_view kCalculations = "   Obliczenia:\n";

// A row's position is its choice number: the menu prints the position and uses the typed number as
// an index. Inserting or moving a row therefore renumbers the ones after it, and row 0 has to stay
// the one that replaces the current number. The handlers are lambdas without captures, because run
// is a plain function pointer; whatever they need must come through their two parameters. The
// operand field has to agree with what the handler really reads, as the compiler does not check
// it.
const Operation kOperations[] = {
    {"", "zmien zadeklarowana liczbe zespolona;", Operand::kComplexNumber, "",
     [](Console& console, ComplexNumber& current) { current = read_complex_number(console); }},
    {kDisplay, "czesci rzeczywistej liczby;", Operand::kNothing, "",
     [](Console& console, ComplexNumber& current) {
       show_value(console.out(), words::kRealPartIs, current.real);
     }},
    {"", "czesci urojonej liczby;", Operand::kNothing, "",
     [](Console& console, ComplexNumber& current) {
       show_value(console.out(), words::kImaginaryPartIs, current.imag);
     }},
    {"", "liczby w postaci algebraicznej;", Operand::kNothing, "",
     [](Console& console, ComplexNumber& current) {
       show_number(console.out(), words::kAlgebraicFormIs, print_algebraic, current);
     }},
    {"", "liczby w postaci trygonometrycznej;", Operand::kNothing, "",
     [](Console& console, ComplexNumber& current) {
       show_number(console.out(), words::kTrigonometricFormIs, print_trigonometric, current);
     }},
    {"", "liczby w postaci wykladniczej;", Operand::kNothing, "",
     [](Console& console, ComplexNumber& current) {
       show_number(console.out(), words::kExponentialFormIs, print_exponential, current);
     }},
    {"", "sprzezenia liczby;", Operand::kNothing, "",
     [](Console& console, ComplexNumber& current) {
       show_number(console.out(), words::kConjugateIs, print_algebraic, conjugate(current));
     }},
    {"", "odwrotnosci liczby;", Operand::kNothing, "",
     [](Console& console, ComplexNumber& current) { show_reciprocal(console.out(), current); }},
    {"", "modulu liczby;", Operand::kNothing, "",
     [](Console& console, ComplexNumber& current) {
       show_value(console.out(), words::kModulusIs, modulus(current));
     }},
    {"", "argumentu liczby.", Operand::kNothing, "",
     [](Console& console, ComplexNumber& current) {
       // In radians, and straight from Extended to double.
       show_value(console.out(), words::kArgumentIs, static_cast<double>(argument(current)));
     }},
    {kCalculations, "zsumuj twoja liczbe z druga liczba;", Operand::kComplexNumber,
     words::kAdditionIntroduction,
     [](Console& console, ComplexNumber& current) {
       combine(console, current, words::kAdditionResult, words::kAnd, never_failing<add>);
     }},
    {"", "odejmij od twojej liczby druga liczbe;", Operand::kComplexNumber,
     words::kSubtractionIntroduction,
     [](Console& console, ComplexNumber& current) {
       combine(console, current, words::kSubtractionResult, words::kAnd, never_failing<subtract>);
     }},
    {"", "pomnoz twoja liczbe przez inna liczbe;", Operand::kComplexNumber,
     words::kMultiplicationIntroduction,
     [](Console& console, ComplexNumber& current) {
       combine(console, current, words::kMultiplicationResult, words::kBy, never_failing<multiply>);
     }},
    {"", "podziel twoja liczbe przez inna liczbe;", Operand::kComplexNumber,
     words::kDivisionIntroduction,
     [](Console& console, ComplexNumber& current) {
       // Passed without the never_failing wrapper because divide itself takes the output for its
       // messages.
       combine(console, current, words::kDivisionResult, words::kBy, divide);
     }},
    {"", "pomnoz twoja liczbe przez liczbe rzeczywista;", Operand::kRealFactor,
     words::kScaleIntroduction,
     [](Console& console, ComplexNumber& current) { scale_by_real(console, current); }},
    {"", "podnies twoja liczbe do n-tej potegi;", Operand::kPowerExponent,
     words::kPowerIntroduction,
     [](Console& console, ComplexNumber& current) { raise_to_power(console, current); }},
    {"", "znajdz n-te pierwiastki twojej liczby.", Operand::kRootDegree, words::kRootsIntroduction,
     [](Console& console, ComplexNumber& current) { list_roots(console, current); }},
};

}  // namespace

// The span refers to the static table, so it stays valid for callers that keep it.
std::span<const Operation> operations() { return kOperations; }

}  // namespace torvex
