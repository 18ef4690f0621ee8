#include "main/session.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogue/memory_console.h"
#include "main/main_menu.h"
#include "main/welcome_screen.h"
#include "tests/dialogue_texts.h"

namespace torvex {
namespace {

using namespace testing;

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

std::string session(std::string input) {
  MemoryConsole console(std::move(input));
  run_session(console);
  return console.transcript();
}

TEST(WelcomeScreen, GreetingPausesDotsAndPromptThenOneCharacter) {
  MemoryConsole console("x\nrest");
  show_welcome(console);
  EXPECT_EQ(kWelcome, console.transcript());
  EXPECT_EQ(1u, console.consumed());
}

TEST(Session, EndOfInputAtTheWelcomePromptEndsTheLine) {
  EXPECT_EQ(kWelcome + "\n", session(""));
}

TEST(Session, EnterAloneAtTheWelcomePromptLeadsToTheMainMenu) {
  EXPECT_EQ(kWelcome + kMainMenu + "\n", session("\n"));
  // The x is taken; the line break left is skipped as white space.
  EXPECT_EQ(kWelcome + kMainMenu + "\n", session("x\n"));
}

TEST(MainMenu, UnknownAndUnreadableChoicesShowTheMenuAgainAtOnce) {
  // 010 is octal eight; "1.5", "abc" and a number beyond 32 bits are no integers.
  const std::string input = "\n3\n0 -5\n010\nabc 1\n1.5\n4294967297\n";
  std::string expected = kWelcome;
  for (int pass = 0; pass < 8; ++pass) expected += kMainMenu;
  EXPECT_EQ(expected + "\n", session(input));
}

}  // namespace
}  // namespace torvex
