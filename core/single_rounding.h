#pragma once
// The roundings to float that the complex operations share.

#include <cmath>

#include "numerics/extended/extended.h"

namespace torvex {

// Widen before every product: float * float would round to float.
inline Extended wide(float x) { return x; }

inline float round_to_single(Extended x) { return static_cast<float>(x); }

// Two floats' Extended product, rounded to float. That product is exact (48
// bits, of a magnitude between 2^-298 and 2^256), so this is one rounding of
// the exact product: what the float multiplication gives, which IEEE 754
// rounds correctly, gradual underflow included, and which costs the software
// type far less. Infinities and NaN take the Extended product, whose NaN is
// the x87's: a float product's NaN has another sign on some machines, and
// any sign in WebAssembly.
inline float product_rounded_to_single(float a, float b) {
  if (std::isfinite(a) && std::isfinite(b)) return a * b;
  return round_to_single(wide(a) * b);
}

}  // namespace torvex
