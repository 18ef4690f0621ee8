#pragma once
// The arithmetic type of every operation: parts are stored in float, but each
// intermediate result is kept with a 64-bit significand and rounded once at the end.

#include <cstring>
#include <limits>

namespace torvex {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits >= 64,
              "TORVEX needs a long double with at least a 64-bit significand "
              "(x87 extended precision); results would differ without it");

// Pi and 2 pi enter the arithmetic as these exact double values, not as long
// double approximations of pi.
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;

// The x87 80-bit format keeps its value in the first 10 bytes; the rest of the
// object is padding with no meaning.
inline constexpr std::size_t kExtendedValueBytes =
    std::numeric_limits<Extended>::digits == 64 ? 10 : sizeof(Extended);

// True when both hold the very same bits, so NaNs with equal payloads match and
// +0 differs from -0.
inline bool same_bits(Extended a, Extended b) {
  return std::memcmp(&a, &b, kExtendedValueBytes) == 0;
}

}  // namespace torvex
