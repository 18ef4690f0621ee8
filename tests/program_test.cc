// The built program, started as a user starts it, with its pauses in real time.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/running_program.h"

namespace torvex::testing {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kPatience(10'000);

long long elapsed_ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration_cast<milliseconds>(to - from).count();
}

TEST(Program, WelcomeScreenArrivesThroughAPipeAtItsPace) {
  RunningProgram program;
  const auto greeting = program.wait_for("Witaj.\n\n", kPatience);
  ASSERT_TRUE(greeting);
  EXPECT_EQ(std::string::npos, program.output().find("Podstawowe"));
  const auto loading = program.wait_for("Ladowanie.", kPatience);
  ASSERT_TRUE(loading);
  EXPECT_NEAR(500, elapsed_ms(*greeting, *loading), 200);
  // Each dot arrives on its own, half a second after the one before.
  Clock::time_point previous = *loading;
  std::string dots = "Ladowanie.";
  for (int dot = 0; dot < 10; ++dot) {
    dots += '.';
    const auto arrived = program.wait_for(dots, kPatience);
    ASSERT_TRUE(arrived) << "dot " << dot + 1;
    EXPECT_NEAR(500, elapsed_ms(previous, *arrived), 200) << "dot " << dot + 1;
    EXPECT_EQ(std::string::npos, program.output().find(dots + '.'));
    previous = *arrived;
  }
  ASSERT_TRUE(program.wait_for("Wcisnij enter, aby kontynuowac.", milliseconds(200)));
}

TEST(Program, EndOfInputEndsItPromptlyWithStatusZero) {
  RunningProgram program;
  program.send("\n");
  program.close_input();
  const auto menu = program.wait_for("2 - rozwiazywanie rownania kwadratowego.\n", kPatience);
  ASSERT_TRUE(menu);
  const int status = program.wait_for_exit(milliseconds(1000));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
  EXPECT_LT(elapsed_ms(*menu, Clock::now()), 500);
  EXPECT_EQ("2 - rozwiazywanie rownania kwadratowego.\n\n",
            program.output().substr(program.output().size() - 42));
  EXPECT_EQ("", program.error_output());
}

TEST(Program, HugeLineDoesNotGrowItsMemory) {
  RunningProgram program;
  program.send("\n");
  const std::string menu_end = "2 - rozwiazywanie rownania kwadratowego.\n";
  ASSERT_TRUE(program.wait_for(menu_end, kPatience));
  const long before = program.peak_memory_kib();
  ASSERT_GT(before, 0);
  // 256 MiB of digits in one line: one unreadable choice.
  const std::string block(1 << 20, '7');
  for (int mebibyte = 0; mebibyte < 256; ++mebibyte) program.send(block);
  program.send("\n");
  const std::size_t first_menu = program.output().find(menu_end);
  ASSERT_TRUE(program.wait_for(menu_end, kPatience, first_menu + menu_end.size()));
  EXPECT_LT(program.peak_memory_kib() - before, 8 * 1024);
}

TEST(Program, FullOutputIsReportedOnceAndEndsTheProgram) {
  RunningProgram program("/dev/full");
  program.send("\n");
  const int status = program.wait_for_exit(kPatience);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(0, WEXITSTATUS(status));
  const std::string error = program.error_output();
  EXPECT_EQ("torvex: nie mozna pisac na standardowe wyjscie: No space left on device\n", error);
}

}  // namespace
}  // namespace torvex::testing
