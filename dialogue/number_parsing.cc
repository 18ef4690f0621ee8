#include "dialogue/number_parsing.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

namespace torvex {
namespace {

// The C functions below take a terminated string, and an embedded NUL byte must
// not end the word early: parsing has to consume every byte of the copy.
template <class Value, class Convert>
std::optional<Value> parse_whole_word(std::string_view word, Convert convert) {
  if (word.empty()) return std::nullopt;
  const std::string text(word);
  char* end = nullptr;
  errno = 0;
  const auto value = convert(text.c_str(), &end);
  const int error = errno;
  if (end != text.c_str() + text.size()) return std::nullopt;
  return Value{value, error};
}

struct IntegerReading {
  long long value;
  int error;
};

struct RealReading {
  float value;
  int error;
};

}  // namespace

std::optional<std::int32_t> parse_integer(std::string_view word) {
  const std::optional<IntegerReading> reading = parse_whole_word<IntegerReading>(
      word, [](const char* text, char** end) { return std::strtoll(text, end, 0); });
  if (!reading || reading->error == ERANGE) return std::nullopt;
  if (reading->value < std::numeric_limits<std::int32_t>::min() ||
      reading->value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(reading->value);
}

std::optional<float> parse_real(std::string_view word) {
  // An out-of-range real still reads, as an infinity or a tiny value; ERANGE is
  // no reason to refuse it.
  const std::optional<RealReading> reading = parse_whole_word<RealReading>(
      word, [](const char* text, char** end) { return std::strtof(text, end); });
  if (!reading) return std::nullopt;
  return reading->value;
}

}  // namespace torvex
