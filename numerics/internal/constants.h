#pragma once
// pi/4 and 2/pi to more bits than the last level of any evaluation reads,
// worked out once, on first use, from whole-number arithmetic.

#include <cstdint>

#include "numerics/internal/fraction.h"

namespace torvex {

// 24 limbs, 1536 bits: the last level evaluates with 16 limbs, and its
// reduction of the largest float reads 2/pi up to bit 1385.
inline constexpr int kConstantLimbs = 24;

// pi/4 = 4 atan(1/5) - atan(1/239) (Machin), each arctangent by its series
// summed until the terms vanish: under 2^12 units of 2^-1536 below the truth.
const Fraction<kConstantLimbs>& quarter_pi_in_full();

template <int N>
Fraction<N> quarter_pi() {
  static_assert(N <= kConstantLimbs);
  return first_limbs<N>(quarter_pi_in_full());
}

// Bits `first` to first + 63 of 2/pi, bit 1 the first after the point and
// zeros before it, for first + 63 <= 1500: 2/pi = (1/2) / (pi/4) by long
// division, within 2^-1520 of the truth.
std::uint64_t two_over_pi_bits(int first);

}  // namespace torvex
