#pragma once
// The arithmetic type of every operation: parts are stored in float, but each
// intermediate result is kept with a 64-bit significand and rounded once at the end.

#include <cstdint>
#include <cstring>
#include <limits>

namespace torvex {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "TORVEX needs the x87 80-bit long double (a 64-bit significand); "
              "results would differ without it");

// Pi and 2 pi enter the arithmetic as these exact double values, not as long
// double approximations of pi.
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;

// The x87 80-bit format keeps its value in the first 10 bytes; the rest of the
// object is padding with no meaning.
inline constexpr std::size_t kExtendedValueBytes = 10;

// True when both hold the very same bits, so NaNs with equal payloads match and
// +0 differs from -0.
inline bool same_bits(Extended a, Extended b) {
  return std::memcmp(&a, &b, kExtendedValueBytes) == 0;
}

// A finite Extended taken apart exactly: |x| = significand 2^exponent, the
// significand's first bit set unless x is zero or subnormal. The x87 format
// keeps the significand, with its integer bit, in its first 8 bytes, and the
// sign and 15-bit exponent in the next 2.
struct ExtendedParts {
  bool negative;
  std::uint64_t significand;
  int exponent;
};

inline ExtendedParts extended_parts(Extended x) {
  std::uint64_t significand;
  std::uint16_t sign_and_exponent;
  std::memcpy(&significand, &x, 8);
  std::memcpy(&sign_and_exponent, reinterpret_cast<const unsigned char*>(&x) + 8, 2);
  const int biased = sign_and_exponent & 0x7fff;
  return {(sign_and_exponent >> 15) != 0, significand, (biased == 0 ? 1 : biased) - 16383 - 63};
}

}  // namespace torvex
