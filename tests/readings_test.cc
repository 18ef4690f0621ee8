/*
 * Runs the reading functions on fixed input and checks the values, the refusals printed and how
 * far the input was consumed. Reading goes word by word across lines, and an unreadable word costs
 * the rest of its line. A choice reports that silently as an empty optional, while integer and
 * real readings print a refusal and try again.
 */
#include "console/readings.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/memory_console.h"

namespace torvex {
namespace {

constexpr const char* kRefused = "Niepoprawna liczba. Wpisz ja ponownie.\n";

TEST(Readings, WordsOnOneLineServeTheFollowingReadings) {
  MemoryConsole console(" \t12  -3\n\n 2.5\n");
  EXPECT_EQ(12, read_choice(console));
  EXPECT_EQ(-3, read_integer(console));
  EXPECT_EQ(2.5f, read_real(console));
  EXPECT_EQ("", console.transcript());
}

TEST(Readings, LeaveTheRestOfTheLineUnread) {
  MemoryConsole console("7 8\n");
  EXPECT_EQ(7, read_choice(console));
  // The 7 and the space that ended it are consumed; the 8 stays for the next reading.
  EXPECT_EQ(2u, console.consumed());
}

TEST(Readings, RawCharTakesOneByteWhiteSpaceIncluded) {
  MemoryConsole console("\n12\n");
  EXPECT_EQ('\n', read_raw_char(console));
  EXPECT_EQ('1', read_raw_char(console));
  // The raw reading has already taken the 1 of "12", so only 2 is left.
  EXPECT_EQ(2, read_choice(console));
}

TEST(Readings, UnreadableChoiceDiscardsTheRestOfItsLine) {
  MemoryConsole console("abc 5 6\n7\n");
  EXPECT_EQ(std::nullopt, read_choice(console));
  EXPECT_EQ(7, read_choice(console));
  EXPECT_EQ("", console.transcript());
}

// The newline that ended "3,5" is already consumed. Discarding up to another newline would swallow
// the 4.
TEST(Readings, UnreadableWordAtTheEndOfALineKeepsTheNextLine) {
  MemoryConsole console("3,5\n4\n");
  EXPECT_EQ(4.0f, read_real(console));
  EXPECT_EQ(kRefused, console.transcript());
}

TEST(Readings, ValueIsAskedForUntilItIsReadable) {
  MemoryConsole console("x 1\n3.5\n+\n0x\n2147483648\n-9\n");
  EXPECT_EQ(-9, read_integer(console));
  // One refusal per line: the 1 after x is dropped with it, and 2147483648 is one above the 32-bit
  // maximum.
  EXPECT_EQ(std::string(kRefused) + kRefused + kRefused + kRefused + kRefused,
            console.transcript());
}

TEST(Readings, OverlongWordIsUnreadable) {
  MemoryConsole console(std::string(5000, '1') + " 2\n0.5\n");
  EXPECT_EQ(0.5f, read_real(console));
  EXPECT_EQ(kRefused, console.transcript());
}

TEST(Readings, HugeLineIsStreamedAndDiscarded) {
  // Held whole, the word would be octal 7; it is refused because it never is.
  MemoryConsole console(std::string(64 << 20, '0') + "7\n6\n");
  EXPECT_EQ(6, read_integer(console));
  EXPECT_EQ(kRefused, console.transcript());
}

TEST(Readings, WordEndedByTheEndOfInputIsRead) {
  MemoryConsole console("  42");
  EXPECT_EQ(42, read_integer(console));
  EXPECT_THROW(read_integer(console), InputEnded);
}

TEST(Readings, EndOfInputEndsEveryKindOfReading) {
  for (const char* input : {"", " \n\t\n"}) {
    SCOPED_TRACE(input);
    // Only empty input ends a raw reading at once; the other input would give it a space.
    if (*input == '\0') {
      MemoryConsole for_raw(input);
      EXPECT_THROW(read_raw_char(for_raw), InputEnded);
    }
    MemoryConsole for_choice(input);
    EXPECT_THROW(read_choice(for_choice), InputEnded);
    MemoryConsole for_integer(input);
    EXPECT_THROW(read_integer(for_integer), InputEnded);
    MemoryConsole for_real(input);
    EXPECT_THROW(read_real(for_real), InputEnded);
  }
  // Unreadable to the end: refused once, then the input is over.
  MemoryConsole console("oops");
  EXPECT_THROW(read_real(console), InputEnded);
  EXPECT_EQ(kRefused, console.transcript());
}

}  // namespace
}  // namespace torvex
