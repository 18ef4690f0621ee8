#pragma once
// A float taken apart exactly: the sign, and the magnitude as a whole
// significand times a power of two.

#include <cstdint>

#include "core/bit_cast.h"

namespace torvex {

// |x| = significand 2^exponent, the significand below 2^24 (the exponent is
// -149 for zero and the subnormals). Meaningless for infinities and NaN.
struct FloatParts {
  bool negative;
  std::uint64_t significand;
  int exponent;
};

inline FloatParts float_parts(float x) {
  const std::uint32_t bits = bit_cast<std::uint32_t>(x);
  const std::uint32_t biased_exponent = (bits >> 23) & 0xff;
  const std::uint64_t fraction = bits & 0x7fffff;
  if (biased_exponent == 0) return {(bits >> 31) != 0, fraction, -149};
  return {(bits >> 31) != 0, fraction | 0x800000, static_cast<int>(biased_exponent) - 150};
}

}  // namespace torvex
