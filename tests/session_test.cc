/*
 * Runs whole dialogues against an in-memory console and compares the transcript, in which pauses
 * appear as marks such as <500ms>, with the exact text expected. Most tests go through session(),
 * which feeds one input string to run_session and returns all that was written. The first
 * character answers the welcome prompt, so the inputs begin with a line break or another character
 * to spend there.
 */
#include "dialogue/session.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogue/main_menu.h"
#include "dialogue/welcome_screen.h"
#include "testing/dialogue_texts.h"
#include "testing/memory_console.h"

namespace torvex {
namespace {

using namespace testing;

// Spelled out here instead of built from the program's own words, so a changed sentence or pause
// fails the tests.
const std::string kWelcome =
    "\nKalkulator liczb zespolonych TORVEX 2015. Witaj.\n\n"
    "<500ms>"
    "Podstawowe informacje: liczba zespolona to liczba postaci\n"
    "a+bi, gdzie a, b sa liczbami rzeczywistymi.\n"
    "a nazywamy czescia rzeczywista, b czescia urojona.\n"
    "Ulamki w programie wpisujemy w taki sposob, ze czesc calkowita\n"
    "oddzielamy od czesci ulamkowej kropka (nie przecinkiem!).\n\n"
    "Ladowanie."
    "<500ms>.<500ms>.<500ms>.<500ms>.<500ms>.<500ms>.<500ms>.<500ms>.<500ms>.<500ms>.\n"
    "Wcisnij enter, aby kontynuowac.";

std::size_t count_of(const std::string& text, const std::string& transcript) {
  std::size_t count = 0;
  // The search resumes one character after each match, so overlapping matches count too.
  for (std::size_t at = transcript.find(text); at != std::string::npos;
       at = transcript.find(text, at + 1)) {
    ++count;
  }
  return count;
}

std::string session(std::string input) {
  MemoryConsole console(std::move(input));
  run_session(console);
  return console.transcript();
}

TEST(WelcomeScreen, GreetingPausesDotsAndPromptThenOneCharacter) {
  MemoryConsole console("x\nrest");
  show_welcome(console);
  EXPECT_EQ(kWelcome, console.transcript());
  // Only the x is taken; the line break and "rest" stay for the next reader.
  EXPECT_EQ(1u, console.consumed());
}

TEST(Session, EndOfInputAtTheWelcomePromptEndsTheLine) { EXPECT_EQ(kWelcome + "\n", session("")); }

TEST(Session, EnterAloneAtTheWelcomePromptLeadsToTheMainMenu) {
  EXPECT_EQ(kWelcome + kMainMenu + "\n", session("\n"));
  // The x is taken; the line break left is skipped as white space.
  EXPECT_EQ(kWelcome + kMainMenu + "\n", session("x\n"));
}

TEST(MainMenu, UnknownAndUnreadableChoicesShowTheMenuAgainAtOnce) {
  // 010 is octal eight; "1.5", "abc" and a number beyond 32 bits are no integers.
  const std::string input = "\n3\n0 -5\n010\nabc 1\n1.5\n4294967297\n";
  std::string expected = kWelcome;
  // One menu after the welcome and one for each of seven refusals: 3, 0, -5, 010, abc, 1.5 and
  // 4294967297. The 1 after abc is dropped with its line, or it would open the operations.
  // 4294967297 is 2^32 + 1, which would pass for 1 if cut to 32 bits.
  for (int pass = 0; pass < 8; ++pass) expected += kMainMenu;
  EXPECT_EQ(expected + "\n", session(input));
}

const std::string kSolverOpening =
    "Rozwiazmy rownanie kwadratowe o postaci Az^2+Bz+C=0 w dziedzinie liczb zespolonych.\n"
    "Podaj A.\n<500ms>";

TEST(MainMenu, ChoiceTwoSolvesOneEquationPausesAndReturns) {
  // Hexadecimal 0x2 counts as choice 2. Then come A=1, B=0 and C=-1, each after form 1, so delta
  // is 0 - 4*1*(-1) = 4 and the roots are 1 and -1. The last 3 is an unknown choice, which
  // accounts for the second of the two closing menus.
  const std::string input = "\n0x2\n1 1 0\n1 0 0\n1 -1 0\n3\n";
  EXPECT_EQ(kWelcome + kMainMenu + "\n" + kSolverOpening + algebraic_entry("1") +
                "Podaj B.\n<500ms>" + algebraic_entry("0") + "Podaj C.\n<500ms>" +
                algebraic_entry("-1") +
                "Wyroznik trojmianu, znany jako delta, wynosi 4.\n"
                "\nPierwsze rozwiazanie:\n1\nDrugie rozwiazanie:\n-1<2500ms>" +
                kMainMenu + kMainMenu + "\n",
            session(input));
}

TEST(MainMenu, TwelveAtTheWelcomePromptHandsTheTwoToTheMenu) {
  EXPECT_EQ(kWelcome + kMainMenu + "\n" + kSolverOpening + kFormQuestion + "\n", session("12\n"));
}

TEST(MainMenu, ChoiceOneEntersTheOperationsForGood) {
  const std::string transcript = session("\n01\n1 3 4\n2\n2\n");
  const std::string entry =
      typed("Okej. Najpierw bedziemy potrzebowac liczbe, na ktorej\nbeda wykonywane operacje.\n");
  ASSERT_EQ(kWelcome + kMainMenu + entry,
            transcript.substr(0, (kWelcome + kMainMenu + entry).size()));
  // Both later 2s are operation choices: the main menu never comes back.
  EXPECT_EQ(1u, count_of("MENU GLOWNE", transcript));
  EXPECT_EQ(2u, count_of("Czesc urojona twojej liczby to 4.000000.<2500ms>", transcript));
  // The expected ending is 23 characters long, line breaks included; the two numbers must change
  // together.
  EXPECT_EQ("Twoja liczba to 3+4i.\n\n", transcript.substr(transcript.size() - 23));
}

}  // namespace
}  // namespace torvex
