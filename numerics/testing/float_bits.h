#pragma once
// Exact comparison of results: the bit pattern of a float, shown in hex with the
// value beside it so that a failure tells both.

#include <cstdint>
#include <cstdio>
#include <string>

#include "numerics/base/bit_cast.h"
#include "numerics/extended/extended.h"

namespace torvex::testing {

inline std::string bits_of(float x) {
  char text[64];
  std::snprintf(text, sizeof text, "0x%08x (%.9g)", bit_cast<std::uint32_t>(x), x);
  return text;
}

// An Extended as the x87 format's sign and exponent, then its significand.
inline std::string bits_of(Extended x) {
  const ExtendedParts parts = extended_parts(x);
  char text[96];
  std::snprintf(text, sizeof text, "%s0x%016llx 2^%d (%.17g)", parts.negative ? "-" : "",
                static_cast<unsigned long long>(parts.significand), parts.exponent,
                static_cast<double>(x));
  return text;
}

}  // namespace torvex::testing
