#include "console/number_parsing.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

namespace torvex {
namespace {

// strtoll and strtof read a terminated copy of the word; the word is a number
// only when they consume all of it, so an embedded NUL byte cannot end it early.
bool consumed_whole(const std::string& text, const char* end) {
  return !text.empty() && end == text.c_str() + text.size();
}

}  // namespace

std::optional<std::int32_t> parse_integer(std::string_view word) {
  const std::string text(word);
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 0);
  if (!consumed_whole(text, end) || errno == ERANGE) return std::nullopt;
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
