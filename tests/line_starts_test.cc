// The scan of a write, word by word, against the plain reading of its bytes
// one by one: every length, every place in the word, and the bytes on each
// side of every edge of "printable".

#include "console/line_starts.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>

namespace torvex {
namespace {

LineStarts byte_by_byte(const std::string& bytes, bool at_line_start) {
  LineStarts starts;
  bool line_start = at_line_start;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (line_start && (byte <= 0x20 || byte >= 0x80)) starts.all_printable = false;
    line_start = byte == '\n';
    if (line_start) starts.line_breaks += 1;
  }
  return starts;
}

TEST(LineStarts, SmallCases) {
  struct Case {
    std::string bytes;
    bool at_line_start;
    std::size_t line_breaks;
    bool all_printable;
  };
  const Case cases[] = {
      {"", true, 0, true},
      {"\n", false, 1, true},
      {"\n", true, 1, false},  // an empty line
      {"1. pierwiastek\n0.5+1_i\n", true, 2, true},
      {" 1\n", true, 1, false},          // begins with a blank
      {" 1\n", false, 1, true},          // goes on with a line begun before
      {"abcdefg\n\n", false, 2, false},  // an empty line across the word's edge
      {"abcdefg\n ", false, 1, false},   // a blank at the next word's first byte
      {"abcdefg\n!", false, 1, true},
      {"abcdefg\n\x7f", false, 1, true},
      {"abcdefg\n\xc5\x82", false, 1, false},
      {"abcdefghijklmno\n", false, 1, true},
      {"abc\tdef\nghi\x80jkl\n", false, 2, true},  // only where a line begins
  };
  for (const Case& c : cases) {
    const LineStarts starts = scan_line_starts(c.bytes.data(), c.bytes.size(), c.at_line_start);
    EXPECT_EQ(starts.line_breaks, c.line_breaks) << '"' << c.bytes << '"';
    EXPECT_EQ(starts.all_printable, c.all_printable) << '"' << c.bytes << '"';
  }
}

TEST(LineStarts, AsByteByByteAtEveryLengthAndOffset) {
  // Bytes from both sides of each edge, with many line breaks.
  const unsigned char alphabet[] = {'\n', '\n', '\n', 0x00, 0x09, 0x1f, 0x20, 0x21,
                                    '0',  'a',  0x7e, 0x7f, 0x80, 0xc5, 0xff};
  std::mt19937 random(42);
  std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 1);
  std::uniform_int_distribution<int> printable(0x21, 0x7f);
  for (int round = 0; round < 20000; ++round) {
    const std::size_t size = static_cast<std::size_t>(round % 41);
    std::string bytes;
    // Most writes are long lines of printable text, with a few others.
    const bool mostly_printable = round % 3 != 0;
    for (std::size_t i = 0; i < size + 8; ++i) {
      const bool odd_byte = !mostly_printable || random() % 6 == 0;
      bytes += static_cast<char>(odd_byte ? alphabet[pick(random)] : printable(random));
    }
    const std::size_t offset = static_cast<std::size_t>(round % 8);
    const std::string part = bytes.substr(offset, size);
    for (const bool at_line_start : {false, true}) {
      const LineStarts expected = byte_by_byte(part, at_line_start);
      const LineStarts starts = scan_line_starts(bytes.data() + offset, size, at_line_start);
      ASSERT_EQ(starts.line_breaks, expected.line_breaks) << round;
      ASSERT_EQ(starts.all_printable, expected.all_printable) << round;
    }
  }
}

}  // namespace
}  // namespace torvex
