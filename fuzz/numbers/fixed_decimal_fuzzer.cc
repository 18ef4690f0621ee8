// "%f" by integer arithmetic against glibc's printf, for the double and the
// float written from the first bytes: the same text, digit for digit, sign and
// "inf" or "nan" included.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "numerics/decimal/fixed_decimal.h"

namespace {

void compare(double value, char* ours_end, const char* ours) {
  char expected[400];
  const int length = std::snprintf(expected, sizeof expected, "%f", value);
  if (length != ours_end - ours ||
      std::memcmp(expected, ours, static_cast<std::size_t>(length)) != 0) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  char text[400];
  if (size >= 8) {
    double value;
    std::memcpy(&value, data, 8);
    compare(value, torvex::write_fixed(text, value), text);
  }
  if (size >= 4) {
    float value;
    std::memcpy(&value, data, 4);
    compare(double{value}, torvex::write_fixed(text, value), text);
  }
  return 0;
}
