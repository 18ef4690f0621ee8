#include "console/number_parsing.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

namespace torvex {
namespace {

// strtof reads a terminated copy of the word; the word is a number only when
// it consumes all of it, so an embedded NUL byte cannot end it early.
bool consumed_whole(const std::string& text, const char* end) {
  return !text.empty() && end == text.c_str() + text.size();
}

int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

}  // namespace

// Read here rather than by strtoll, whose C libraries disagree on a word such
// as "0x": glibc reads its "0" alone, musl both characters.
std::optional<std::int32_t> parse_integer(std::string_view word) {
  const bool negative = !word.empty() && word[0] == '-';
  std::size_t at = !word.empty() && (word[0] == '-' || word[0] == '+') ? 1 : 0;
  int base = 10;
  if (word.size() - at >= 2 && word[at] == '0' && (word[at + 1] == 'x' || word[at + 1] == 'X')) {
    // The prefix counts only before a hexadecimal digit.
    if (word.size() - at == 2 || digit_value(word[at + 2]) >= 16) return std::nullopt;
    base = 16;
    at += 2;
  } else if (at < word.size() && word[at] == '0') {
    base = 8;
  }
  if (at == word.size()) return std::nullopt;
  // Past 2^31 the word is refused whatever follows, so the magnitude stops there.
  constexpr std::int64_t kLimit = std::int64_t{1} << 31;
  std::int64_t magnitude = 0;
  for (; at < word.size(); ++at) {
    const int digit = digit_value(word[at]);
    if (digit >= base) return std::nullopt;
    magnitude = std::min(magnitude * base + digit, kLimit + 1);
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

std::optional<float> parse_real(std::string_view word) {
  const std::string text(word);
  char* end = nullptr;
  // Out of range is no reason to refuse: strtof gives an infinity or a tiny
  // value, as scanf does.
  const float value = std::strtof(text.c_str(), &end);
  if (!consumed_whole(text, end)) return std::nullopt;
  return value;
}

}  // namespace torvex
