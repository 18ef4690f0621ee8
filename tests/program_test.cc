// The built program, started as a user starts it, with its pauses in real time.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/running_program.h"

namespace torvex::testing {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kPatience(10'000);

std::string file_text(const std::string& name) {
  std::ifstream file(TORVEX_SOURCE_DIR "/tests/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

long long elapsed_ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration_cast<milliseconds>(to - from).count();
}

// The ten loading dots after "Ladowanie." (seen at `loading`): each arrives on
// its own, half a second after the one before.
void expect_dots_half_a_second_apart(RunningProgram& program, Clock::time_point loading) {
  Clock::time_point previous = loading;
  std::string dots = "Ladowanie.";
  for (int dot = 1; dot <= 10; ++dot) {
    dots += '.';
    const auto arrived = program.wait_for(dots, kPatience);
    ASSERT_TRUE(arrived) << "dot " << dot;
    EXPECT_NEAR(500, elapsed_ms(previous, *arrived), 200) << "dot " << dot;
    EXPECT_EQ(std::string::npos, program.output().find(dots + '.')) << "dot " << dot;
    previous = *arrived;
  }
}

TEST(Program, WelcomeScreenArrivesThroughAPipeAtItsPace) {
  RunningProgram program;
  const auto greeting = program.wait_for("Witaj.\n\n", kPatience);
  ASSERT_TRUE(greeting);
  EXPECT_EQ(std::string::npos, program.output().find("Podstawowe"));
  const auto loading = program.wait_for("Ladowanie.", kPatience);
  ASSERT_TRUE(loading);
  EXPECT_NEAR(500, elapsed_ms(*greeting, *loading), 200);
  ASSERT_NO_FATAL_FAILURE(expect_dots_half_a_second_apart(program, *loading));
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
  RunningProgram program(Connection::kFullDisk);
  program.send("\n");
  const int status = program.wait_for_exit(kPatience);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(1, WEXITSTATUS(status));
  const std::string error = program.error_output();
  EXPECT_EQ("torvex: nie mozna pisac na standardowe wyjscie: No space left on device\n", error);
}

TEST(Program, ClosedPipeIsReportedWithItsReason) {
  RunningProgram program(Connection::kPipesIgnoringSigpipe);
  // A hundred million cube roots of 3+4i: far more than one block of output.
  program.send("\n1\n1 3 4\n16 100000000\n");
  ASSERT_TRUE(program.wait_for("1. pierwiastek 100000000. stopnia", milliseconds(30'000)));
  program.close_output();
  const int status = program.wait_for_exit(kPatience);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(1, WEXITSTATUS(status));
  EXPECT_EQ("torvex: nie mozna pisac na standardowe wyjscie: Broken pipe\n",
            program.error_output());
}

// An input that cannot be read is not its end: the welcome screen, written
// before the first reading, stays written, and the reason is said.
TEST(Program, AnUnreadableInputIsReportedWithItsReasonAndStatusOne) {
  const struct {
    Connection connection;
    const char* reason;
  } cases[] = {
      {Connection::kClosedInput, "Bad file descriptor"},
      {Connection::kDirectoryInput, "Is a directory"},
      {Connection::kHungUpInput, "Input/output error"},
  };
  const std::string complete = file_text("complete_session.txt");
  const std::string prompt = "Wcisnij enter, aby kontynuowac.";
  const std::string welcome = complete.substr(0, complete.find(prompt) + prompt.size());
  // Started together: each waits through the welcome screen's pauses.
  std::vector<std::unique_ptr<RunningProgram>> programs;
  for (const auto& unreadable : cases) {
    programs.push_back(std::make_unique<RunningProgram>(unreadable.connection));
  }
  for (std::size_t i = 0; i < programs.size(); ++i) {
    const int status = programs[i]->wait_for_exit(kPatience);
    ASSERT_TRUE(WIFEXITED(status)) << cases[i].reason;
    EXPECT_EQ(1, WEXITSTATUS(status)) << cases[i].reason;
    EXPECT_EQ(welcome, programs[i]->output()) << cases[i].reason;
    EXPECT_EQ(
        std::string("torvex: nie mozna czytac standardowego wejscia: ") + cases[i].reason + "\n",
        programs[i]->error_output());
  }
}

// Streams that a parent left non-blocking are waited on: the input comes in
// two parts with a second between, while the program reads it, and the
// output's reader stops for a second in the middle of a list.
TEST(Program, NonBlockingStreamsAreWaitedOnNotGivenUp) {
  const std::string first_part = "\n1\n";
  const std::string second_part = "1 3 4\n16 20000\n";
  RunningProgram blocking;
  blocking.send(first_part + second_part);
  blocking.close_input();
  RunningProgram non_blocking(Connection::kNonBlockingPipes);
  non_blocking.send(first_part);
  ASSERT_TRUE(non_blocking.wait_for("Najpierw bedziemy potrzebowac", kPatience));
  std::this_thread::sleep_for(milliseconds(1000));
  non_blocking.send(second_part);
  non_blocking.close_input();
  ASSERT_TRUE(non_blocking.wait_for("1. pierwiastek 20000. stopnia", kPatience));
  std::this_thread::sleep_for(milliseconds(1000));
  const int status = non_blocking.wait_for_exit(milliseconds(30'000));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
  EXPECT_EQ("", non_blocking.error_output());
  ASSERT_EQ(0, WEXITSTATUS(blocking.wait_for_exit(milliseconds(30'000))));
  EXPECT_GT(blocking.output().size(), 1u << 20);
  EXPECT_TRUE(blocking.output() == non_blocking.output())
      << non_blocking.output().size() << " bytes where " << blocking.output().size() << " came";
}

// Out of memory for a long list's text: said in one line, with status 1, and
// the output written before it stays written.
TEST(Program, RunningOutOfMemoryIsReportedAndWhatWasWrittenStays) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's shadow memory needs more address space than the limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  GTEST_SKIP() << "a sanitizer's shadow memory needs more address space than the limit";
#endif
#endif
  const std::string input = "\n1\n1\n3\n4\n16\n1000000\n";
  // Side by side: the same session with all the memory it needs.
  RunningProgram little(Connection::kLittleMemory);
  RunningProgram enough;
  little.send(input);
  little.close_input();
  enough.send(input);
  const int status = little.wait_for_exit(milliseconds(30'000));
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(1, WEXITSTATUS(status));
  EXPECT_EQ("torvex: brak pamieci\n", little.error_output());
  ASSERT_FALSE(little.output().empty());
  ASSERT_TRUE(enough.wait_for(little.output(), milliseconds(30'000)));
  EXPECT_EQ(0u, enough.output().find(little.output()));
}

// The program on the input of one file writes exactly the text of another and
// ends with status 0.
void expect_whole_session(const std::string& input_name, const std::string& expected_name) {
  RunningProgram program;
  const std::string input = file_text(input_name);
  ASSERT_FALSE(input.empty());
  program.send(input);
  program.close_input();
  const int status = program.wait_for_exit(milliseconds(60'000));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
  const std::string expected = file_text(expected_name);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(expected, program.output());
}

TEST(Program, CompleteSessionWritesExactlyTheExpectedText) {
  // Welcome; main menu 2 with x^2 + 1 = 0; main menu 1 with 3+4i; its product
  // with 1-2i; end of input.
  expect_whole_session("complete_session_input.txt", "complete_session.txt");
}

TEST(Program, PolarEntryPrintsTheDigitsOfTheCorrectlyRoundedSine) {
  // Two numbers whose r sin(angle) lies next to a float rounding midpoint, so
  // that a sine wrong in its last bits prints other digits. 16366.9492 at the
  // angle 30.9599533: -7206.962402 (the MinGW runtime's sine gave -7206.961914).
  // 16257582 at 25.2740669: 2289973.250000 (glibc's sinl gives 2289973.500000).
  // The expected digits follow from MPFR's sine.
  expect_whole_session("rounding_session_input.txt", "rounding_session.txt");
}

// The one run on a real terminal: the pauses and the typing, each within a
// tolerance that a loaded machine keeps.
TEST(Terminal, DotsTypingAndThePauseAfterAnOperationKeepTheirTime) {
  RunningProgram program(Connection::kTerminal);
  const auto loading = program.wait_for("Ladowanie.", kPatience);
  ASSERT_TRUE(loading);
  ASSERT_NO_FATAL_FAILURE(expect_dots_half_a_second_apart(program, *loading));
  ASSERT_TRUE(program.wait_for("Wcisnij enter, aby kontynuowac.", kPatience));

  // The introduction: 80 characters, each followed by 30 ms.
  program.send("\n1\n");
  const auto first = program.wait_for("Okej.", kPatience);
  ASSERT_TRUE(first);
  const auto half = program.wait_for("potrzebowac", kPatience);
  const auto last = program.wait_for("beda wykonywane operacje.\r\n", kPatience);
  ASSERT_TRUE(half && last);
  EXPECT_NEAR(30 * 30, elapsed_ms(*first, *half), 250);
  EXPECT_NEAR(75 * 30, elapsed_ms(*first, *last), 400);

  program.send("1 3 4\n1\n");
  const std::string result = "Czesc rzeczywista twojej liczby to 3.000000.";
  const auto shown = program.wait_for(result, kPatience);
  ASSERT_TRUE(shown);
  const std::size_t after = program.output().find(result);
  const auto next_menu = program.wait_for("Twoja liczba to 3+4i.", kPatience, after);
  ASSERT_TRUE(next_menu);
  EXPECT_NEAR(2500, elapsed_ms(*shown, *next_menu), 300);

  program.close_input();
  const int status = program.wait_for_exit(kPatience);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
}

}  // namespace
}  // namespace torvex::testing
