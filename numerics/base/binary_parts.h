#pragma once
// An IEEE binary float or double taken apart exactly: its stored fields, and
// for a finite value the magnitude as a whole significand times a power of two.

#include <cstdint>

#include "numerics/base/bit_cast.h"

namespace torvex {

struct BinaryParts {
  bool negative;
  // The stored fields: the biased exponent (all ones for the infinities and
  // NaNs) and the fraction without its leading bit.
  int biased_exponent;
  std::uint64_t fraction;
  // |x| = significand 2^exponent for a finite x, the leading bit added for a
  // normal one (zero and the subnormals have the lowest exponent).
  std::uint64_t significand;
  int exponent;
  bool is_finite;
  bool is_nan;
};

template <int FractionBits, int ExponentBits>
constexpr BinaryParts binary_parts(std::uint64_t bits) {
  constexpr int kAllOnes = (1 << ExponentBits) - 1;
  constexpr int kBias = kAllOnes / 2;
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << FractionBits) - 1);
  const int biased = static_cast<int>((bits >> FractionBits) & kAllOnes);
  const std::uint64_t significand =
      biased == 0 ? fraction : fraction | std::uint64_t{1} << FractionBits;
  return {(bits >> (FractionBits + ExponentBits)) != 0,
          biased,
          fraction,
          significand,
          (biased == 0 ? 1 : biased) - kBias - FractionBits,
          biased != kAllOnes,
          biased == kAllOnes && fraction != 0};
}

constexpr BinaryParts float_parts(float x) {
  return binary_parts<23, 8>(bit_cast<std::uint32_t>(x));
}
constexpr BinaryParts double_parts(double x) {
  return binary_parts<52, 11>(bit_cast<std::uint64_t>(x));
}

}  // namespace torvex
