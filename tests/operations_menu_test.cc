/*
 * Feeds operations_menu typed input through a MemoryConsole and compares the transcript, in which
 * pauses appear as marks such as <2500ms>. For a single pass, one_pass makes the real transcript
 * and expected_pass builds the wanted one from the introduction, the entry of the number, the
 * operation's output and the menu before and after it. Tables of Pass rows go through
 * expect_passes, which compares the two. The menu runs until its input is used up, so InputEnded
 * is the normal end of a run here and not a failure.
 */
#include "dialogue/operations_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/dialogue_texts.h"
#include "testing/memory_console.h"

namespace torvex {
namespace {

using namespace testing;

const std::string kEntryIntroduction =
    typed("Okej. Najpierw bedziemy potrzebowac liczbe, na ktorej\nbeda wykonywane operacje.\n");

// Takes the current number as the program prints it, "3+4i", not as it is typed, "1 3 4".
std::string menu_pass(const std::string& current) {
  return "\n\n"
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
         "      16 - znajdz n-te pierwiastki twojej liczby.\n"
         "Twoja liczba to " +
         current + ".\n";
}

const std::string kAddIntroduction =
    typed("Okej. Najpierw bedziemy potrzebowac liczbe, ktora\nchcesz dodac do twojej liczby.\n");
const std::string kSubtractIntroduction =
    typed("Okej. Najpierw bedziemy potrzebowac liczbe, ktora\nchcesz odjac od twojej liczby.\n");
const std::string kMultiplyIntroduction =
    typed("Okej. Najpierw bedziemy potrzebowac liczbe, ktora\nchcesz pomnozyc z twoja liczba.\n");
const std::string kDivideIntroduction = typed(
    "Okej. Najpierw bedziemy potrzebowac liczbe, przez ktora\nchcesz podzielic twoja liczbe.\n");
const std::string kScaleIntroduction = typed(
    "Okej. Najpierw bedziemy potrzebowac liczbe, przez ktora\nchcesz pomnozyc twoja liczbe.\n");
const std::string kPowerIntroduction =
    typed("Okej. Podaj n (wykladnik potegi), calkowite i wieksze od 0.\n");
const std::string kRootsIntroduction =
    typed("Okej. Podaj n (stopien pierwiastka), calkowite i wieksze od 1.\n");
// Shared by powers and roots: an n of 0 brings this text, pause included, before n is read again.
// A word that is no integer brings kRefused instead.
const std::string kAskNAgain = "Musisz podac n wieksze od 0.\n<500ms>";

// The transcript of the menu entered with `entry` (the current number, shown as
// `shown`), one pass with `pass_input`, and the next pass, which the end of the
// input cuts off after its menu.
std::string one_pass(const std::string& entry, const std::string& pass_input) {
  MemoryConsole console(entry + "\n" + pass_input + "\n");
  // EXPECT_THROW catches the exception, so the console is still there to give its transcript.
  EXPECT_THROW(operations_menu(console), InputEnded);
  return console.transcript();
}

// The line break before operation_output belongs to the pass, not to the operation: it is there
// even when an unknown choice writes nothing. shown_after differs from shown only when the
// operation replaces the current number.
std::string expected_pass(const std::string& shown, const std::string& operation_output,
                          const std::string& shown_after) {
  return kEntryIntroduction + algebraic_entry(shown) + menu_pass(shown) + "\n" + operation_output +
         "<2500ms>" + menu_pass(shown_after);
}

// entry and shown are the same number as typed and as printed. input holds the choice and then
// every answer the operation asks for, since nothing else can be typed during the pass.
struct Pass {
  const char* label;
  std::string entry;  // the current number, typed in the algebraic form
  std::string shown;
  std::string input;
  std::string output;
};

// Expects the same number in the menu before and after the pass, so it suits only operations that
// leave the current number alone. Operation 0 needs expected_pass directly.
void expect_passes(const std::vector<Pass>& passes) {
  for (const Pass& pass : passes) {
    SCOPED_TRACE(pass.label);
    EXPECT_EQ(expected_pass(pass.shown, pass.output, pass.shown), one_pass(pass.entry, pass.input));
  }
}

// The angle of 3+4i is 0.927295 radians, or 0.295167 pi in the polar forms. Arguments run upwards
// from 0, not down to negative values: 1-i lies at 2 pi - pi/4 = 5.497787. The reciprocal is
// (3-4i)/25 = 0.12-0.16i.
TEST(OperationsMenu, ShowingOperations) {
  const std::string z = "1 3 4";
  expect_passes({
      {"real part", z, "3+4i", "1", "Czesc rzeczywista twojej liczby to 3.000000."},
      {"imaginary part", z, "3+4i", "2", "Czesc urojona twojej liczby to 4.000000."},
      {"algebraic", z, "3+4i", "3", "Twoja liczba w postaci algebraicznej:\n3+4i"},
      {"trigonometric", z, "3+4i", "4",
       "Twoja liczba w postaci trygonometrycznej:\n5.000000 (cos(0.295167_pi)+isin(0.295167_pi))"},
      {"exponential", z, "3+4i", "5",
       "Twoja liczba w postaci wykladniczej:\n5.000000 exp(0.295167_pi_i)"},
      {"conjugate", z, "3+4i", "6", "Sprzezenie twojej liczby:\n3-4i"},
      {"conjugate of a real", "1 5 0", "5", "6", "Sprzezenie twojej liczby:\n5"},
      {"reciprocal", z, "3+4i", "7", "Odwrotnosc twojej liczby:\n0.120000-0.160000_i"},
      {"modulus", z, "3+4i", "8", "Modul twojej liczby to 5.000000."},
      {"argument in radians", z, "3+4i", "9", "Argument twojej liczby to 0.927295."},
      {"argument below the real axis", "1 1 -1", "1-i", "9", "Argument twojej liczby to 5.497787."},
      {"parts of a fraction", "1 0.1 -2.5", "0.100000-2.500000_i", "1 ",
       "Czesc rzeczywista twojej liczby to 0.100000."},
  });
}

// A zero of either sign must be caught, and the message takes the place of the result. Both rows
// show "0", as the menu prints no sign for a zero.
TEST(OperationsMenu, ReciprocalOfZeroSaysItCannotDivide) {
  expect_passes({
      {"zero", "1 0 0", "0", "7", "Odwrotnosc twojej liczby:\nNie mozna dzielic przez 0."},
      {"negative zero", "1 -0 -0", "0", "7",
       "Odwrotnosc twojej liczby:\nNie mozna dzielic przez 0."},
  });
}

// In "10 1 1 -2" the 10 is the choice, the next 1 picks the algebraic form, and 1 and -2 are the
// parts of the second number.
TEST(OperationsMenu, OperationsWithASecondNumber) {
  const std::string z = "1 3 4";
  // What entering the second number writes. It follows the operation's own introduction in each
  // row that uses 1-2i.
  const std::string w = algebraic_entry("1-2i");
  // The quotient is (3+4i)(1+2i)/5 = (-5+10i)/5 = -1+2i. For the real factor, "2,5" is refused as
  // a whole word, not read as 2, and -0.5 is taken from the next line.
  expect_passes({
      {"sum", z, "3+4i", "10 1 1 -2",
       kAddIntroduction + w + "\nWynik dodawania 3+4i i 1-2i to 4+2i.\n"},
      {"difference", z, "3+4i", "11 1 1 -2",
       kSubtractIntroduction + w + "\nWynik odejmowania 3+4i i 1-2i to 2+6i.\n"},
      {"product", z, "3+4i", "12 1 1 -2",
       kMultiplyIntroduction + w + "\nWynik mnozenia 3+4i przez 1-2i to 11-2i.\n"},
      {"quotient", z, "3+4i", "13 1 1 -2",
       kDivideIntroduction + w + "\nWynik dzielenia 3+4i przez 1-2i to -1+2i.\n"},
      // The message of the division lands right after " to ", before the zero.
      {"quotient by zero", z, "3+4i", "13 1 0 0",
       kDivideIntroduction + algebraic_entry("0") +
           "\nWynik dzielenia 3+4i przez 0 to Nie mozna dzielic przez 0.0.\n"},
      {"quotient by negative zero", z, "3+4i", "13 1 -0 0",
       kDivideIntroduction + algebraic_entry("0") +
           "\nWynik dzielenia 3+4i przez 0 to Nie mozna dzielic przez 0.0.\n"},
      {"real factor", z, "3+4i", "14 2",
       kScaleIntroduction + "Jaka to liczba? Wpisz i wcisnij enter.\n" +
           "\nWynik mnozenia 3+4i przez 2.000000 to 6+8i.\n"},
      {"unreadable real factor", z, "3+4i", "14 2,5\n-0.5",
       kScaleIntroduction + "Jaka to liczba? Wpisz i wcisnij enter.\n" + kRefused +
           "\nWynik mnozenia 3+4i przez -0.500000 to -1.500000-2i.\n"},
  });
}

// No line break follows the result, so the pause mark comes right after it. The largest n can be
// checked by hand: 2147483647 mod 4 is 3, and i to the third power is -i.
TEST(OperationsMenu, PowersLeaveTheirLineOpen) {
  const std::string z = "1 3 4";
  expect_passes({
      {"square", z, "3+4i", "15 2",
       kPowerIntroduction + "Wynik podnoszenia 3+4i do potegi 2 to: -7+24i"},
      {"first power", z, "3+4i", "15 1",
       kPowerIntroduction + "Wynik podnoszenia 3+4i do potegi 1 to: 3+4i"},
      {"n of 0 and -3 asked again", z, "3+4i", "15 0\n-3\nthree\n3",
       kPowerIntroduction + kAskNAgain + kAskNAgain + kRefused +
           "Wynik podnoszenia 3+4i do potegi 3 to: -117+44i"},
      {"largest n", "1 0 1", "i", "15 2147483647",
       kPowerIntroduction + "Wynik podnoszenia i do potegi 2147483647 to: -i"},
  });
}

// -4 lies at the angle pi, so its square roots lie at pi/2 and 3 pi/2: first 2i, then -2i. An n of
// 1 is taken and gives a list of one root, the number itself.
TEST(OperationsMenu, ListsOfRoots) {
  expect_passes({
      {"square roots", "1 -4 0", "-4", "16 2",
       kRootsIntroduction + "\n\n1. pierwiastek 2. stopnia liczby -4:\n2i\n2. pierwiastek 2. "
                            "stopnia liczby -4:\n-2i\n\n"},
      {"n of 0 asked again, then one root", "1 8 0", "8", "16 0 1",
       kRootsIntroduction + kAskNAgain + "\n\n1. pierwiastek 1. stopnia liczby 8:\n8\n\n"},
  });
}

TEST(OperationsMenu, WhatWasAskedIsVisibleBeforeAPowerOrAListOfRootsIsComputed) {
  // Either can take minutes for a large n; the user must not face a blank line.
  const struct {
    const char* label;
    std::string input;
    std::string visible_first;
  } rows[] = {
      {"power", "15 2", "to: <flush>-7+24i<2500ms>"},
      {"roots", "16 2", typed("1.\n") + "\n<flush>\n1. pierwiastek 2. stopnia liczby 3+4i:\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    // Both rows start from 3+4i, whose square is the -7+24i looked for in the first.
    MemoryConsole console("1 3 4\n" + row.input + "\n");
    EXPECT_THROW(operations_menu(console), InputEnded);
    // The plain transcript leaves the flush marks out, so this needs the one that keeps them. Only
    // a fragment is searched for, as what matters is that the flush stands between the question
    // and the first result.
    EXPECT_NE(std::string::npos, console.transcript_with_flushes().find(row.visible_first));
  }
}

TEST(OperationsMenu, UnknownChoicesOnlyWait) {
  // Covers numbers outside 0 to 16 as well as words that are no 32-bit integer. Unlike an
  // unreadable n or factor, an unreadable choice brings no kRefused and no second question: the
  // pass writes nothing, waits and shows the menu again.
  for (const char* choice : {"17", "-1", "100", "abc", "0.5", "9999999999"}) {
    SCOPED_TRACE(choice);
    EXPECT_EQ(expected_pass("3+4i", "", "3+4i"), one_pass("1 3 4", choice));
  }
}

// The choice is read with its prefix: "010" is 8, the modulus, and not 10, the sum.
TEST(OperationsMenu, ChoicesInOctalAndHexadecimal) {
  EXPECT_EQ(expected_pass("3+4i", "Modul twojej liczby to 5.000000.", "3+4i"),
            one_pass("1 3 4", "010"));
  // "0x10" is 16, the roots, and the 2 after it is their degree.
  EXPECT_EQ(expected_pass("-4",
                          kRootsIntroduction + "\n\n1. pierwiastek 2. stopnia liczby -4:\n2i\n"
                                               "2. pierwiastek 2. stopnia liczby -4:\n-2i\n\n",
                          "-4"),
            one_pass("1 -4 0", "0x10 2"));
}

// The first menu still shows 3+4i and only the second shows the new number. The output is the
// entry alone, without the introduction that opens the program.
TEST(OperationsMenu, OperationZeroReplacesTheCurrentNumberAfterThePause) {
  EXPECT_EQ(expected_pass("3+4i", algebraic_entry("2.500000-i"), "2.500000-i"),
            one_pass("1 3 4", "0 1 2.5 -1"));
}

TEST(OperationsMenu, TheMenuFollowsTheEntryAtOnceAndSeveralPassesKeepTheNumber) {
  // Three passes: the conjugate, the difference with 1+i, and the real part. The last gives 3, not
  // 2, because the difference 2+3i is printed but does not become the current number.
  MemoryConsole console("1 3 4\n6\n11 1 1 1\n1\n");
  EXPECT_THROW(operations_menu(console), InputEnded);
  EXPECT_EQ(kEntryIntroduction + algebraic_entry("3+4i") + menu_pass("3+4i") +
                "\nSprzezenie twojej liczby:\n3-4i<2500ms>" + menu_pass("3+4i") + "\n" +
                kSubtractIntroduction + algebraic_entry("1+i") +
                "\nWynik odejmowania 3+4i i 1+i to 2+3i.\n<2500ms>" + menu_pass("3+4i") +
                "\nCzesc rzeczywista twojej liczby to 3.000000.<2500ms>" + menu_pass("3+4i"),
            console.transcript());
}

TEST(OperationsMenu, EndOfInputInsideAnOperationEndsTheMenu) {
  // The input stops at a different question each time: the form, the imaginary part, the choice,
  // the second number, the factor, n and the new number. After "15 0" the end comes while n is
  // asked again, where a loop that ignored it would never finish.
  for (const char* input : {"", "1 3", "1 3 4\n", "1 3 4\n10 1 1", "1 3 4\n14", "1 3 4\n15 0",
                            "1 3 4\n16", "1 3 4\n0"}) {
    SCOPED_TRACE(input);
    // Unlike one_pass, this adds no line break, so the input ends exactly where the string does.
    MemoryConsole console(input);
    EXPECT_THROW(operations_menu(console), InputEnded);
  }
}

}  // namespace
}  // namespace torvex
