#pragma once
// atan2 of two Extended values, correctly rounded to Extended (to nearest, ties
// to even), computed by TORVEX itself from integer arithmetic, so that every
// platform gives the same bits; and the arcsine and arccosine built on it.

#include "core/extended.h"

namespace torvex {

struct Arctangent {
  Extended value;
  // False when the fast evaluation lay within its error bound of a rounding
  // midpoint and the precise one had to decide.
  bool decided_fast;
  // The fast value's distance from a midpoint, in units of 2^-128 of its
  // significand.
  std::uint64_t margin;
};

// atan2(y, x) for finite y and x, with the signed zeros of atan2: the angle of
// (x, y) in [-pi, pi]. A NaN operand gives itself, y's first.
Arctangent arctangent2_checked(Extended y, Extended x);
inline Extended arctangent2(Extended y, Extended x) { return arctangent2_checked(y, x).value; }

// The same with 256-bit fractions throughout, for checking.
Extended precise_arctangent2(Extended y, Extended x);

// The arcsine and arccosine of a float, in Extended, as atan2(x, sqrt(1 - x^2))
// and atan2(sqrt(1 - x^2), x), the square root formed in Extended. Not
// clamped: beyond [-1, 1] the square root's NaN comes out.
inline Extended complement_root(float x) {
  const Extended v = x;
  return square_root(Extended{1} - v * v);
}
inline Extended arcsine(float x) { return arctangent2(x, complement_root(x)); }
inline Extended arccosine(float x) { return arctangent2(complement_root(x), x); }

}  // namespace torvex
