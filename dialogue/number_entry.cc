/*
 * Reads one complex number from the console and echoes it. The form is asked for first and picks
 * the path: form 1 goes to read_algebraic, while forms 2 and 3 share read_polar. The form and the
 * multiple-of-pi question are repeated through ask_until_answered, whereas the parts, the modulus
 * and the angle go straight through read_real. Either path ends in the same ComplexNumber, so
 * callers need not know which form was used.
 */
#include "dialogue/number_entry.h"

#include <optional>

#include "console/readings.h"
#include "core/printing.h"
#include "dialogue/asking.h"
#include "text/words.h"

namespace torvex {
namespace {

enum Form { kAlgebraic = 1, kTrigonometric = 2, kExponential = 3 };

void echo(TextOutput& out, std::string_view heading, void (*printer)(TextOutput&, ComplexNumber),
          ComplexNumber z) {
  out << heading;
  printer(out, z);
  out << ".\n";
}

ComplexNumber read_algebraic(Console& console) {
  TextOutput& out = console.out();
  out << words::kRealPartQuestion;
  const float real = read_real(console);
  out << words::kImaginaryPartQuestion;
  const float imag = read_real(console);
  const ComplexNumber z{real, imag};
  echo(out, words::kNumberEcho, print_algebraic, z);
  return z;
}

// Asked again until the answer is 1 or 0, so that an odd answer does not
// silently turn the number being entered into zero.
bool angle_is_multiple_of_pi(Console& console) {
  return ask_until_answered(console, words::kWrongPiAnswer, [&]() -> std::optional<bool> {
    console.out() << words::kPiQuestion;
    const std::int32_t answer = read_integer(console);
    if (answer != 1 && answer != 0) return std::nullopt;
    // An answer of 0 gives an optional that holds false. That still ends the asking, because
    // ask_until_answered tests whether a value is present, not what it is.
    return answer == 1;
  });
}

// The trigonometric and exponential forms are read alike; only the second echo
// line differs.
ComplexNumber read_polar(Console& console, Form form) {
  TextOutput& out = console.out();
  out << words::kModulusQuestion;
  const float modulus = read_real(console);
  ComplexNumber z;
  if (angle_is_multiple_of_pi(console)) {
    out << words::kMultipleOfPiQuestion;
    z = from_polar_pi(modulus, read_real(console));
  } else {
    out << words::kRadiansQuestion;
    z = from_polar(modulus, read_real(console));
  }
  // Both polar forms echo the algebraic form first, which shows the parts computed from the
  // modulus and angle.
  echo(out, words::kNumberEcho, print_algebraic, z);
  if (form == kTrigonometric) {
    echo(out, words::kTrigonometricEcho, print_trigonometric, z);
  } else {
    echo(out, words::kExponentialEcho, print_exponential, z);
  }
  return z;
}

}  // namespace

ComplexNumber read_complex_number(Console& console) {
  const Form form = ask_until_answered(console, words::kWrongForm, [&]() -> std::optional<Form> {
    console.out() << words::kFormQuestion;
    // An unreadable answer chooses no form.
    const std::int32_t choice = read_choice(console).value_or(0);
    // The bounds are tested before the cast, so the result is one of the three enumerators. The 0
    // used for an unreadable answer falls below kAlgebraic and is refused just as 4 is.
    if (choice < kAlgebraic || choice > kExponential) return std::nullopt;
    return static_cast<Form>(choice);
  });
  return form == kAlgebraic ? read_algebraic(console) : read_polar(console, form);
}

}  // namespace torvex
