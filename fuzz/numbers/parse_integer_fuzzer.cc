// parse_integer against glibc's strtoll with base 0, which reads the same
// forms: a word is a number when strtoll reads the whole of it and the value
// fits 32 bits, and then both give the same value. A word never holds
// white space (the readings split at it), and strtoll would skip it.

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/number_parsing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string word(reinterpret_cast<const char*>(data), size);
  for (const char c : word) {
    if (std::isspace(static_cast<unsigned char>(c)) || c == '\0') return 0;
  }
  errno = 0;
  char* end = nullptr;
  const long long expected = std::strtoll(word.c_str(), &end, 0);
  const bool whole = !word.empty() && end == word.c_str() + word.size();
  const bool fits = errno == 0 && expected >= INT32_MIN && expected <= INT32_MAX;
  const std::optional<std::int32_t> ours = torvex::parse_integer(word);
  if (ours.has_value() != (whole && fits)) std::abort();
  if (ours.has_value() && *ours != expected) std::abort();
  return 0;
}
