/*
 * Holds parse_integer and parse_real to tables of words with known results, to tables of words
 * that must give nullopt, and, under glibc, to strtoll on random words. Integers are compared by
 * value, but floats by their bits, so that the sign of a zero counts too. Each table loop and the
 * random one put the current word in a SCOPED_TRACE, so that a failure names the word that caused
 * it.
 */
#include "console/number_parsing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "numerics/testing/float_bits.h"

namespace torvex {
namespace {

using namespace std::string_literals;

// The prefix picks the base, and a sign may stand before it: "010" is octal and gives 8, "-0x10"
// is hexadecimal and gives -16.
TEST(ParseInteger, AcceptsTheFormsOfPercentI) {
  const struct {
    const char* word;
    std::int32_t value;
  } rows[] = {
      {"0", 0},
      {"7", 7},
      {"+7", 7},
      {"-5", -5},
      {"01", 1},
      {"010", 8},
      {"03", 3},
      {"0x2", 2},
      {"0X10", 16},
      {"-0x10", -16},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"0x7fffffff", INT32_MAX},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.word);
    EXPECT_EQ(row.value, parse_integer(row.word));
  }
}

TEST(ParseInteger, RefusesWordsThatAreNotWholeIntegers) {
  // The rows are std::string because of "1\0"s: as a C string it would end at the zero byte and
  // read as a plain 1. "08" fails since 8 is no octal digit, and "0x80000000" is 2^31, one past
  // INT32_MAX, which must not wrap to a negative number.
  const std::string rows[] = {"",
                              "+",
                              "-",
                              "x",
                              "3.5",
                              "1e3",
                              "2x",
                              "3,5",
                              "0x",
                              "08",
                              "2147483648",
                              "-2147483649",
                              "99999999999999999999",
                              "0x80000000",
                              "\xc5\x82",
                              "1\0"s,
                              "1 2"};
  for (const std::string& word : rows) {
    SCOPED_TRACE(word);
    EXPECT_EQ(std::nullopt, parse_integer(word));
  }
}

#ifdef __GLIBC__
// glibc's strtoll, base 0, consuming the whole word, as the reference: words
// of digits, signs, prefixes and letters, long ones beyond 32 and 64 bits.
TEST(ParseInteger, AgreesWithGlibcStrtollOnRandomWords) {
  std::mt19937 generator(7);
  // Zero stands here four times, so that octal and hexadecimal prefixes come up often; g is a
  // digit in neither.
  const std::string alphabet = "0000123456789aAfFgxX+-";
  for (int draw = 0; draw < 200'000; ++draw) {
    std::string word;
    const int length = 1 + static_cast<int>(generator() % (draw % 4 == 0 ? 24 : 6));
    for (int i = 0; i < length; ++i) word += alphabet[generator() % alphabet.size()];
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an ERANGE left from an earlier word
    // would spoil this one.
    errno = 0;
    const long long value = std::strtoll(word.c_str(), &end, 0);
    // A word without digits leaves end at its start, which is never its end here, as each word has
    // at least one character. The range test is needed because strtoll reads 64 bits.
    const bool whole = end == word.c_str() + word.size() && errno != ERANGE && value >= INT32_MIN &&
                       value <= INT32_MAX;
    SCOPED_TRACE(word);
    ASSERT_EQ(whole ? std::optional<std::int32_t>(static_cast<std::int32_t>(value)) : std::nullopt,
              parse_integer(word));
  }
}
#endif

TEST(ParseReal, ReadsStraightIntoFloat) {
  const struct {
    const char* word;
    float value;
  } rows[] = {
      {"0", 0.0f},
      {"-0", -0.0f},
      {"2.5", 2.5f},
      {"+.5", 0.5f},
      {"-3.", -3.0f},
      {"1e3", 1000.0f},
      {"1E-3", 0.001f},
      {"0x1p-3", 0.125f},
      {"inf", std::numeric_limits<float>::infinity()},
      {"-Infinity", -std::numeric_limits<float>::infinity()},
      {"1e39", std::numeric_limits<float>::infinity()},
      {"1e-50", 0.0f},
      {"0.1", 0.1f},
      // Just above the midpoint of 131072 and 131072.015625: through a double it
      // would round to the midpoint and then to even, 131072.
      {"131072.00781250000001", 131072.015625f},
      {"131072.0078125", 131072.0f},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.word);
    const std::optional<float> value = parse_real(row.word);
    ASSERT_TRUE(value.has_value());
    // Comparing the floats themselves would let "-0" pass as plain 0.
    EXPECT_EQ(testing::bits_of(row.value), testing::bits_of(*value));
  }
  // A refusal becomes 0 through value_or, which is not NaN, so it fails the check as well.
  EXPECT_TRUE(std::isnan(parse_real("nan").value_or(0)));
  EXPECT_TRUE(std::isnan(parse_real("NAN(1)").value_or(0)));
}

TEST(ParseReal, RefusesWordsThatAreNotWholeReals) {
  const std::string rows[] = {"",   "+",  "-",   ".",    "e3",   "3,5",
                              "1e", "2x", "abc", "1..2", "\x80", "1\0"s};
  for (const std::string& word : rows) {
    SCOPED_TRACE(word);
    EXPECT_EQ(std::nullopt, parse_real(word));
  }
}

}  // namespace
}  // namespace torvex
