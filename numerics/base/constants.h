#pragma once
// pi/4 and 2/pi to more bits than the last level of any evaluation reads,
// worked out once, on first use, from whole-number arithmetic.

#include <array>
#include <cstdint>

#include "numerics/base/fraction.h"

namespace torvex {

// 24 limbs, 1536 bits: the last level evaluates with 16 limbs, and its
// reduction of the largest float reads 2/pi up to bit 1385.
inline constexpr int kConstantLimbs = 24;

// pi/4 = 4 atan(1/5) - atan(1/239) (Machin), each arctangent by its series
// summed until the terms vanish: under 2^12 units of 2^-1536 below the truth.
const Fraction<kConstantLimbs>& quarter_pi_in_full();

template <int N>
const Fraction<N>& quarter_pi() {
  static_assert(N <= kConstantLimbs);
  static const Fraction<N> value = first_limbs<N>(quarter_pi_in_full());
  return value;
}

// 2/pi = (1/2) / (pi/4) by long division, within 2^-1520 of the truth: its
// first 1536 bits after the point.
const std::array<std::uint64_t, kConstantLimbs>& two_over_pi_words();

// Bits `first` to first + 64K - 1 of 2/pi as K words, bit 1 the first after
// the point and zeros before it, for first + 64K <= 1500. Inline, since every
// reduction reads a window of them.
template <int K>
std::array<std::uint64_t, K> two_over_pi_window(int first) {
  static const std::array<std::uint64_t, kConstantLimbs>& words = two_over_pi_words();
  const auto word = [](int i) { return i < 0 ? std::uint64_t{0} : words[i]; };
  const int offset = first - 1;
  const int start = offset >> 6;  // rounded down, also below zero
  const int shift = offset & 63;
  std::array<std::uint64_t, K> window;
  for (int k = 0; k < K; ++k) {
    window[k] = shift == 0 ? word(start + k)
                           : word(start + k) << shift | word(start + k + 1) >> (64 - shift);
  }
  return window;
}

inline std::uint64_t two_over_pi_bits(int first) { return two_over_pi_window<1>(first)[0]; }

}  // namespace torvex
