/*
 * Plays typed input to the quadratic dialogue on an in-memory console and compares the complete
 * transcript, pause marks included, with text put together here. One helper runs the dialogue and
 * another builds the expected text around the same opening, so a table row needs only its input
 * and the values that differ. The discriminant is also called directly, because the rounding of
 * its last bits would not show in six printed decimals.
 */
#include "dialogue/quadratic_solver.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/complex_bits.h"
#include "testing/dialogue_texts.h"
#include "testing/memory_console.h"

namespace torvex {
namespace {

using namespace testing;

const std::string kOpening =
    "Rozwiazmy rownanie kwadratowe o postaci Az^2+Bz+C=0 w dziedzinie liczb zespolonych.\n"
    "Podaj A.\n<500ms>";

// The input must be used up exactly: a solver that stopped asking early would leave characters
// behind and fail here, even if its text looked right.
std::string solve(const std::string& input) {
  MemoryConsole console(input);
  solve_quadratic(console);
  EXPECT_EQ(input.size(), console.consumed());
  return console.transcript();
}

std::string expected(const std::string& a, const std::string& b, const std::string& c,
                     const std::string& delta, const std::string& first,
                     const std::string& second) {
  return kOpening + algebraic_entry(a) + "Podaj B.\n<500ms>" + algebraic_entry(b) +
         "Podaj C.\n<500ms>" + algebraic_entry(c) +
         "Wyroznik trojmianu, znany jako delta, wynosi " + delta + ".\n\nPierwsze rozwiazanie:\n" +
         first + "\nDrugie rozwiazanie:\n" + second;
}

// In each input a coefficient takes three numbers: the form of entry, then the real and imaginary
// parts. In the third row B = -2 and C = 1 give 4 - 4 = 0, and the double root 1 is still printed
// twice.
TEST(QuadraticSolver, DiscriminantAndBothSolutions) {
  const struct {
    const char* input;
    const char* b;
    const char* c;
    const char* delta;
    const char* first;
    const char* second;
  } rows[] = {
      {"1 1 0 1 0 0 1 1 0\n", "0", "1", "-4", "i", "-i"},
      {"1 1 0 1 0 0 1 -1 0\n", "0", "-1", "4", "1", "-1"},
      {"1 1 0 1 -2 0 1 1 0\n", "-2", "1", "0", "1", "1"},
      {"1 1 0 1 0 0 1 0 0\n", "0", "0", "0", "0", "0"},
      // S is the root in the upper half-plane, -1+2i, not 1-2i.
      {"1 1 0 1 0 0 1 0.75 1\n", "0", "0.750000+i", "-3-4i", "-0.500000+i", "0.500000-i"},
      // The argument of -4i is 3 pi/2, so S lies at 3 pi/4.
      {"1 1 0 1 0 0 1 0 1\n", "0", "i", "-4i", "-0.707107+0.707107_i", "0.707107-0.707107_i"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.input);
    EXPECT_EQ(expected("1", row.b, row.c, row.delta, row.first, row.second), solve(row.input));
  }
}

TEST(QuadraticSolver, ZeroAIsRefusedInEachOfItsForms) {
  const std::string refused = "A musi byc rozne od zera!\nPodaj A.\n<500ms>";
  const std::string polar_zero = kFormQuestion + "Podaj modul.\n" + kPiQuestion +
                                 "\nPodaj kat (w radianach).\nOto twoja liczba: 0.\n"
                                 "W postaci wykladniczej: 0.000000 exp(0.000000_pi_i).\n";
  // 0 and 0; -0 and -0; a modulus of 0; then A = i is accepted.
  const std::string transcript = solve("1 0 0\n1 -0 -0\n3 0 0 2\n1 0 1\n1 0 0\n1 1 0\n");
  // A refusal repeats only the request for A, not the opening sentence. With A = i, B = 0 and C =
  // 1 delta is -4i, S is about -1.414+1.414i, and S / 2i gives 0.707107+0.707107i.
  EXPECT_EQ(kOpening + algebraic_entry("0") + refused + algebraic_entry("0") + refused +
                polar_zero + refused + algebraic_entry("i") + "Podaj B.\n<500ms>" +
                algebraic_entry("0") + "Podaj C.\n<500ms>" + algebraic_entry("1") +
                "Wyroznik trojmianu, znany jako delta, wynosi -4i.\n"
                "\nPierwsze rozwiazanie:\n0.707107+0.707107_i"
                "\nDrugie rozwiazanie:\n-0.707107-0.707107_i",
            transcript);
}

TEST(Discriminant, EvaluatedInExtendedAndRoundedOnce) {
  EXPECT_EQ(bits_of(ComplexNumber{-3, -4}), bits_of(discriminant({1, 0}, {0, 0}, {0.75f, 1})));
  // B*B = -3+4i and 4AC = 4 * 2 = 8, hence -11+4i.
  EXPECT_EQ(bits_of(ComplexNumber{-11, 4}), bits_of(discriminant({1, 1}, {1, 2}, {1, -1})));
  // B*B = 2^22 + 1 + 2^-24 and 4AC = 2^22 + 1: in float B*B would round to
  // 2^22 + 1 and the difference would be 0; in Extended it is exactly 2^-24.
  const float b = 2048.0f + 0x1p-12f;
  // Both inputs are exact floats: b runs from 2^11 down to 2^-12, just the 24 bits a float holds,
  // so no rounding happens before the call.
  const float c = 0x1p20f + 0.25f;
  EXPECT_EQ(bits_of(ComplexNumber{0x1p-24f, 0}), bits_of(discriminant({1, 0}, {b, 0}, {c, 0})));
}

// The inputs end before A, after a refused A, before B, and inside C once its form is chosen.
TEST(QuadraticSolver, EndOfInputAtAnyCoefficientEndsTheSolver) {
  for (const char* input : {"", "1 0 0\n", "1 1 0\n", "1 1 0 1 0 0\n1"}) {
    SCOPED_TRACE(input);
    MemoryConsole console(input);
    EXPECT_THROW(solve_quadratic(console), InputEnded);
  }
}

}  // namespace
}  // namespace torvex
