/*
 * Runs scripted answers through read_complex_number on an in-memory console, then checks the
 * number it builds and the text it shows. Numbers are mostly compared by their bits, with
 * from_polar and from_polar_pi giving the expected values for the polar forms. Transcripts include
 * the pause marks, so the order and timing of questions, refusals and echo count too. The last
 * test covers input that runs out before the entry is complete.
 */
#include "dialogue/number_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/complex_bits.h"
#include "testing/dialogue_texts.h"
#include "testing/memory_console.h"

namespace torvex {
namespace {

using namespace testing;

struct Entry {
  ComplexNumber number;
  std::string transcript;
};

// The console lives for one entry, so the transcript is returned as a string of its own. A
// question left unflushed before a reading throws UnflushedOutput here and fails the calling test.
Entry enter(std::string input) {
  MemoryConsole console(std::move(input));
  const ComplexNumber number = read_complex_number(console);
  return {number, console.transcript()};
}

TEST(NumberEntry, AlgebraicFormReturnsThePartsAsRead) {
  const Entry entry = enter("1\n3\n4\n");
  EXPECT_EQ(bits_of(ComplexNumber{3, 4}), bits_of(entry.number));
  EXPECT_EQ(algebraic_entry("3+4i"), entry.transcript);
}

TEST(NumberEntry, AnswersOnOneLineServeTheFollowingReadings) {
  const Entry entry = enter("1 -0.5 2.25e1\n");
  EXPECT_EQ(bits_of(ComplexNumber{-0.5f, 22.5f}), bits_of(entry.number));
  // A part that is not whole is echoed with six decimals, and such an imaginary part has an
  // underscore before the i; whole parts print bare, as in 3+4i.
  EXPECT_EQ(algebraic_entry("-0.500000+22.500000_i"), entry.transcript);
}

// The trigonometric and exponential forms: the modulus, the question of pi,
// the angle, then the echo in two forms.
struct PolarEntry {
  const char* what;
  const char* input;
  ComplexNumber number;
  // The only question that depends on the pi answer: 1 asks for a multiple of pi, 0 for radians.
  const char* angle_question;
  const char* echo;
};

// The echoed angle is in units of pi whichever way it was typed: 0.5 radians shows as 0.5 /
// 3.14159 = 0.159155, and 2.5 pi as 2.5 - 2 = 0.5.
TEST(NumberEntry, PolarFormsAskForTheAngleAndEchoBothForms) {
  const PolarEntry entries[] = {
      {"trigonometric, a multiple of pi", "2\n2\n1\n0.5\n", from_polar_pi(2, 0.5f),
       "\nPodaj wielokrotnosc pi.\n",
       "Oto twoja liczba: 2i.\n"
       "W postaci trygonometrycznej: 2.000000 (cos(0.500000_pi)+isin(0.500000_pi)).\n"},
      {"exponential, in radians", "3\n2\n0\n0.5\n", from_polar(2, 0.5f),
       "\nPodaj kat (w radianach).\n",
       "Oto twoja liczba: 1.755165+0.958851_i.\n"
       "W postaci wykladniczej: 2.000000 exp(0.159155_pi_i).\n"},
      // A negative modulus and an angle beyond 2 pi: the echo shows |r| and
      // the argument of the number, from 0 to 2 pi, not the values typed.
      {"exponential, the number built", "3 -2 1 2.5\n", from_polar_pi(2, 2.5f),
       "\nPodaj wielokrotnosc pi.\n",
       "Oto twoja liczba: 2i.\n"
       "W postaci wykladniczej: 2.000000 exp(0.500000_pi_i).\n"},
  };
  for (const PolarEntry& expected : entries) {
    const Entry entry = enter(expected.input);
    // The bits show what the echo hides: from_polar_pi(2, 0.5f) has a real part near -8.7e-8, yet
    // prints as 2i.
    EXPECT_EQ(bits_of(expected.number), bits_of(entry.number)) << expected.what;
    EXPECT_EQ(
        kFormQuestion + "Podaj modul.\n" + kPiQuestion + expected.angle_question + expected.echo,
        entry.transcript)
        << expected.what;
  }
}

TEST(NumberEntry, ModulusZeroGivesZero) {
  const Entry entry = enter("2 0 0 1.25\n");
  // Compared by value, so a zero of either sign passes.
  EXPECT_EQ(0.0f, entry.number.real);
  EXPECT_EQ(0.0f, entry.number.imag);
}

TEST(NumberEntry, OtherPiAnswersAreAskedAgainAndTheModulusIsKept) {
  // Form 3 and modulus 2, then 2, -1 and 7 refused as pi answers, then 1 and 0.5 for an angle of
  // 0.5 pi.
  const Entry entry = enter("3\n2\n2\n-1\n7\n1\n0.5\n");
  EXPECT_EQ(bits_of(from_polar_pi(2, 0.5f)), bits_of(entry.number));
  const std::string asked_again = "Musisz wybrac 1 lub 0.\n<500ms>" + kPiQuestion;
  EXPECT_EQ(kFormQuestion + "Podaj modul.\n" + kPiQuestion + asked_again + asked_again +
                asked_again +
                "\nPodaj wielokrotnosc pi.\n"
                "Oto twoja liczba: 2i.\n"
                "W postaci wykladniczej: 2.000000 exp(0.500000_pi_i).\n",
            entry.transcript);
}

TEST(NumberEntry, WrongFormChoicesAreAnsweredAndAskedAgain) {
  // 010 is octal eight; 0x2 is two.
  const Entry entry = enter("0\n4\n10\n010\n-1\n0x2 1 0 1\n");
  EXPECT_EQ(bits_of(from_polar(1, 1)), bits_of(entry.number));
  std::string expected;
  // One round for each of 0, 4, 10, 010 and -1; the count has to match the input above.
  for (int wrong = 0; wrong < 5; ++wrong) expected += kFormQuestion + kWrongForm;
  expected += kFormQuestion + "Podaj modul.\n" + kPiQuestion +
              "\nPodaj kat (w radianach).\n"
              "Oto twoja liczba: 0.540302+0.841471_i.\n"
              "W postaci trygonometrycznej: 1.000000 (cos(0.318310_pi)+isin(0.318310_pi)).\n";
  EXPECT_EQ(expected, entry.transcript);
}

TEST(NumberEntry, OctalThreeChoosesTheExponentialForm) {
  const Entry entry = enter("03 1 1 0\n");
  EXPECT_EQ(bits_of(ComplexNumber{1, 0}), bits_of(entry.number));
  EXPECT_NE(std::string::npos, entry.transcript.find("W postaci wykladniczej: "));
}

TEST(NumberEntry, UnreadableChoiceIsAWrongChoice) {
  // The refused word takes the rest of its line with it: were 1 2 3 still read, the number would
  // be 2+3i.
  const Entry entry = enter("abc 1 2 3\n1 3 4\n");
  EXPECT_EQ(bits_of(ComplexNumber{3, 4}), bits_of(entry.number));
  EXPECT_EQ(kFormQuestion + kWrongForm + algebraic_entry("3+4i"), entry.transcript);
}

TEST(NumberEntry, UnreadableValuesAreReadAgainWhereTheEntryWas) {
  // 3,5 is refused whole rather than read as 3, and the 4 after the word four is dropped with its
  // line.
  const Entry entry = enter("1\n3,5\n3.5\nfour 4\n-4\n");
  EXPECT_EQ(bits_of(ComplexNumber{3.5f, -4}), bits_of(entry.number));
  EXPECT_EQ(kFormQuestion + "Podaj czesc rzeczywista.\n" + kRefused + "\nPodaj czesc urojona.\n" +
                kRefused + "Oto twoja liczba: 3.500000-4i.\n",
            entry.transcript);

  // An unreadable pi answer such as yes gets the general refusal without the question again,
  // unlike a readable 7.
  const Entry polar = enter("2\nr\n1\nyes\n1\npi\n1\n");
  EXPECT_EQ(bits_of(from_polar_pi(1, 1)), bits_of(polar.number));
  EXPECT_EQ(kFormQuestion + "Podaj modul.\n" + kRefused + kPiQuestion + kRefused +
                "\nPodaj wielokrotnosc pi.\n" + kRefused +
                "Oto twoja liczba: -1.\n"
                "W postaci trygonometrycznej: 1.000000 (cos(1.000000_pi)+isin(1.000000_pi)).\n",
            polar.transcript);
}

TEST(NumberEntry, EndOfInputAtAnyReadingEndsTheEntry) {
  // The inputs stop, in order, at the form, the form after a wrong choice, the real part, the
  // imaginary part, the modulus, the pi question, the angle, and the pi question after a wrong
  // answer.
  for (const char* input : {"", "5\n", "1\n", "1 2\n", "2\n", "2 1\n", "2 1 1\n", "3 1 9\n"}) {
    SCOPED_TRACE(input);
    MemoryConsole console(input);
    EXPECT_THROW(read_complex_number(console), InputEnded);
  }
}

}  // namespace
}  // namespace torvex
