#pragma once
// Random floats for the tests and the campaign: uniform over bit patterns, so
// that every exponent and both signs come up as often as each other.

#include <cmath>
#include <cstdint>
#include <random>

#include "numerics/base/bit_cast.h"

namespace torvex::testing {

inline float random_finite_float(std::mt19937& generator) {
  for (;;) {
    const float x = bit_cast<float>(static_cast<std::uint32_t>(generator()));
    if (std::isfinite(x)) return x;
  }
}

inline float random_nonzero_finite_float(std::mt19937& generator) {
  for (;;) {
    const float x = random_finite_float(generator);
    if (x != 0.0f) return x;
  }
}

}  // namespace torvex::testing
