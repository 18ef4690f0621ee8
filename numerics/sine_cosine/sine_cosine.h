#pragma once
// The sine and cosine of an angle given as a float, correctly rounded to
// Extended (to nearest, ties to even), computed by TORVEX itself from integer
// arithmetic, so that every platform gives the same bits.

#include "numerics/base/rounded.h"
#include "numerics/extended/extended.h"

namespace torvex {

struct SineAndCosine {
  Extended sine;
  Extended cosine;
};

// Correctly rounded, for every float. Infinities give the x87 default NaN,
// whose sign bit is set; a NaN gives itself, quieted.
SineAndCosine sine_and_cosine(float angle);
inline Extended sine(float angle) { return sine_and_cosine(angle).sine; }
inline Extended cosine(float angle) { return sine_and_cosine(angle).cosine; }

// The levels behind it, for the tests and the campaign: one level alone, and
// the levels from `first_level` on, the earlier ones skipped.
struct SineAndCosineAtLevel {
  Rounded<Extended> sine;
  Rounded<Extended> cosine;
  bool decided;
};
SineAndCosineAtLevel sine_and_cosine_at_level(float angle, int level);
SineAndCosine sine_and_cosine_from_level(float angle, int first_level);

}  // namespace torvex
