#pragma once
// The sine and cosine of an angle given as a float, correctly rounded to
// Extended (to nearest, ties to even), computed by TORVEX itself from integer
// arithmetic, so that every platform gives the same bits.

#include "core/extended.h"

namespace torvex {

struct SineAndCosine {
  Extended sine;
  Extended cosine;
  // False when either value lay within the evaluation's error bound of a
  // rounding midpoint, so that the fast evaluation could not decide it.
  bool decided = true;
  // Each value's distance from the nearest rounding midpoint, in units of
  // 2^-128 of its significand (2^-64 of its last place).
  std::uint64_t sine_margin = ~std::uint64_t{0};
  std::uint64_t cosine_margin = ~std::uint64_t{0};
};

// Correctly rounded, for every float. Infinities give the x87 default NaN,
// whose sign bit is set; a NaN gives itself, quieted.
SineAndCosine sine_and_cosine(float angle);
inline Extended sine(float angle) { return sine_and_cosine(angle).sine; }
inline Extended cosine(float angle) { return sine_and_cosine(angle).cosine; }

// The two evaluations behind it: the fast one with 128-bit fractions, which
// says whether it decided both roundings, and the one with 256-bit fractions
// that settles the rest.
SineAndCosine fast_sine_and_cosine(float angle);
SineAndCosine precise_sine_and_cosine(float angle);

}  // namespace torvex
