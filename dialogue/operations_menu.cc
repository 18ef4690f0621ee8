#include "dialogue/operations_menu.h"

#include <optional>

#include "console/readings.h"
#include "core/powers.h"
#include "core/printing.h"
#include "dialogue/asking.h"
#include "dialogue/number_entry.h"

namespace torvex {
namespace {

using std::chrono::milliseconds;

constexpr const char* kMenu =
    "Wpisz odpowiednia liczbe i zatwierdz enterem, by skorzystac z funkcji.\n"
    "Program oferuje nastepujace operacje na liczbie:\n"
    "      0 - zmien zadeklarowana liczbe zespolona;\n"
    "   Wyswietlanie:\n"
    "      1 - czesci rzeczywistej liczby;\n"
    "      2 - czesci urojonej liczby;\n"
    "      3 - liczby w postaci algebraicznej;\n"
    "      4 - liczby w postaci trygonometrycznej;\n"
    "      5 - liczby w postaci wykladniczej;\n"
    "      6 - sprzezenia liczby;\n"
    "      7 - odwrotnosci liczby;\n"
    "      8 - modulu liczby;\n"
    "      9 - argumentu liczby.\n"
    "   Obliczenia:\n"
    "      10 - zsumuj twoja liczbe z druga liczba;\n"
    "      11 - odejmij od twojej liczby druga liczbe;\n"
    "      12 - pomnoz twoja liczbe przez inna liczbe;\n"
    "      13 - podziel twoja liczbe przez inna liczbe;\n"
    "      14 - pomnoz twoja liczbe przez liczbe rzeczywista;\n"
    "      15 - podnies twoja liczbe do n-tej potegi;\n"
    "      16 - znajdz n-te pierwiastki twojej liczby.\n";

constexpr const char* kEntryIntroduction =
    "Okej. Najpierw bedziemy potrzebowac liczbe, na ktorej\nbeda wykonywane operacje.\n";
constexpr const char* kScaleIntroduction =
    "Okej. Najpierw bedziemy potrzebowac liczbe, przez ktora\nchcesz pomnozyc twoja liczbe.\n";
constexpr const char* kPowerIntroduction =
    "Okej. Podaj n (wykladnik potegi), calkowite i wieksze od 0.\n";
constexpr const char* kRootsIntroduction =
    "Okej. Podaj n (stopien pierwiastka), calkowite i wieksze od 1.\n";

// Operations 10 to 13: the current number with a second one.
struct Combination {
  const char* introduction;
  const char* heading;
  const char* joiner;
  ComplexNumber (*apply)(ComplexNumber z, ComplexNumber w, TextOutput& messages);
};

const Combination kCombinations[] = {
    {"Okej. Najpierw bedziemy potrzebowac liczbe, ktora\nchcesz dodac do twojej liczby.\n",
     "Wynik dodawania ", " i ",
     [](ComplexNumber z, ComplexNumber w, TextOutput&) { return add(z, w); }},
    {"Okej. Najpierw bedziemy potrzebowac liczbe, ktora\nchcesz odjac od twojej liczby.\n",
     "Wynik odejmowania ", " i ",
     [](ComplexNumber z, ComplexNumber w, TextOutput&) { return subtract(z, w); }},
    {"Okej. Najpierw bedziemy potrzebowac liczbe, ktora\nchcesz pomnozyc z twoja liczba.\n",
     "Wynik mnozenia ", " przez ",
     [](ComplexNumber z, ComplexNumber w, TextOutput&) { return multiply(z, w); }},
    {"Okej. Najpierw bedziemy potrzebowac liczbe, przez ktora\nchcesz podzielic twoja liczbe.\n",
     "Wynik dzielenia ", " przez ", divide},
};
constexpr int kFirstCombination = 10;

void combine(Console& console, ComplexNumber current, const Combination& combination) {
  TextOutput& out = console.out();
  type_out(console, combination.introduction);
  const ComplexNumber second = read_complex_number(console);
  new_line(out);
  out << combination.heading;
  print_algebraic(out, current);
  out << combination.joiner;
  print_algebraic(out, second);
  out << " to ";
  // Computed only now: a division by zero says so right after " to ".
  print_algebraic(out, combination.apply(current, second, out));
  out << ".\n";
}

void scale_by_real(Console& console, ComplexNumber current) {
  TextOutput& out = console.out();
  type_out(console, kScaleIntroduction);
  out << "Jaka to liczba? Wpisz i wcisnij enter.\n";
  const float factor = read_real(console);
  new_line(out);
  out << "Wynik mnozenia ";
  print_algebraic(out, current);
  out << " przez ";
  print_real(out, factor);
  out << " to ";
  print_algebraic(out, scale(current, factor));
  out << ".\n";
}

// n for a power or a list of roots. Both introductions ask for more than 0: a
// zeroth or negative power would show the number itself and a list of no roots
// nothing at all, so such an n is asked for again.
std::int32_t read_positive_count(Console& console) {
  return ask_until_answered(console, "Musisz podac n wieksze od 0.\n",
                            [&]() -> std::optional<std::int32_t> {
                              const std::int32_t n = read_integer(console);
                              if (n <= 0) return std::nullopt;
                              return n;
                            });
}

void raise_to_power(Console& console, ComplexNumber current) {
  TextOutput& out = console.out();
  type_out(console, kPowerIntroduction);
  const std::int32_t n = read_positive_count(console);
  out << "Wynik podnoszenia ";
  print_algebraic(out, current);
  out << " do potegi ";
  print_integer(out, n);
  out << " to: ";
  // A large n can take seconds: what the user asked for shows first.
  console.flush();
  // The line stays open: the next pass's line breaks end it.
  print_algebraic(out, power(current, n));
}

void list_roots(Console& console, ComplexNumber current) {
  type_out(console, kRootsIntroduction);
  const std::int32_t n = read_positive_count(console);
  new_line(console.out());
  console.flush();
  print_roots(console.out(), current, n);
}

void show_reciprocal(TextOutput& out, ComplexNumber current) {
  out << "Odwrotnosc twojej liczby:\n";
  // The reciprocal of zero has NaN parts, which print as nothing at all; say why
  // instead, in the words that a division by zero uses.
  if (is_zero(current)) {
    out << kCannotDivideByZero;
  } else {
    print_algebraic(out, reciprocal(current));
  }
}

void show_value(TextOutput& out, const char* heading, double value) {
  out << heading;
  print_real(out, value);
  out.put('.');
}

void show_number(TextOutput& out, const char* heading,
                 void (*printer)(TextOutput&, ComplexNumber), ComplexNumber z) {
  out << heading;
  printer(out, z);
}

// Every operation but 0, which alone changes the current number.
void run_operation(Console& console, std::int32_t choice, ComplexNumber current) {
  TextOutput& out = console.out();
  switch (choice) {
    case 1:
      return show_value(out, "Czesc rzeczywista twojej liczby to ", current.real);
    case 2:
      return show_value(out, "Czesc urojona twojej liczby to ", current.imag);
    case 3:
      return show_number(out, "Twoja liczba w postaci algebraicznej:\n", print_algebraic, current);
    case 4:
      return show_number(out, "Twoja liczba w postaci trygonometrycznej:\n", print_trigonometric,
                         current);
    case 5:
      return show_number(out, "Twoja liczba w postaci wykladniczej:\n", print_exponential, current);
    case 6:
      return show_number(out, "Sprzezenie twojej liczby:\n", print_algebraic, conjugate(current));
    case 7:
      return show_reciprocal(out, current);
    case 8:
      return show_value(out, "Modul twojej liczby to ", modulus(current));
    case 9:
      // In radians, and straight from Extended to double.
      return show_value(out, "Argument twojej liczby to ", static_cast<double>(argument(current)));
    case 10:
    case 11:
    case 12:
    case 13:
      return combine(console, current, kCombinations[choice - kFirstCombination]);
    case 14:
      return scale_by_real(console, current);
    case 15:
      return raise_to_power(console, current);
    case 16:
      return list_roots(console, current);
    default:
      return;  // an unknown choice does nothing but wait
  }
}

}  // namespace

void operations_menu(Console& console) {
  TextOutput& out = console.out();
  type_out(console, kEntryIntroduction);
  ComplexNumber current = read_complex_number(console);
  for (;;) {
    new_line(out);
    new_line(out);
    out << kMenu << "Twoja liczba to ";
    print_algebraic(out, current);
    out << ".\n";
    // An unreadable choice is an unknown one.
    const std::int32_t choice = read_choice(console).value_or(-1);
    new_line(out);
    if (choice == 0) {
      current = read_complex_number(console);
    } else {
      run_operation(console, choice, current);
    }
    console.pause(milliseconds(2500));
  }
}

}  // namespace torvex
