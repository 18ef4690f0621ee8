#pragma once
// atan2 of two Extended values, correctly rounded to Extended (to nearest, ties
// to even), computed by TORVEX itself from integer arithmetic, so that every
// platform gives the same bits; and the arcsine and arccosine built on it.

#include "numerics/base/rounded.h"
#include "numerics/extended/extended.h"

namespace torvex {

// atan2(y, x) for every pair of Extended values: the angle of (x, y) in
// [-pi, pi], correctly rounded, into the subnormals and to zero below them,
// with the signed zeros and the infinities of atan2 (atan2(+-inf, +inf) is
// +-pi/4, atan2(y, +inf) is +-0). A NaN operand gives its NaN quieted, and of
// two the one the x87 gives (x87::first_nan_prevails).
Extended arctangent2(Extended y, Extended x);

// The levels behind it, for the tests and the campaign: one level alone, and
// the levels from `first_level` on, the earlier ones skipped.
Rounded<Extended> arctangent2_at_level(Extended y, Extended x, int level);
Extended arctangent2_from_level(Extended y, Extended x, int first_level);

// The arcsine and arccosine of a float, in Extended, as atan2(x, sqrt(1 - x^2))
// and atan2(sqrt(1 - x^2), x), the square root formed in Extended: what is
// correctly rounded is the atan2 of those two Extended arguments, not the
// arcsine of x itself. Not clamped: beyond [-1, 1] the square root's NaN comes
// out.
inline Extended complement_root(float x) {
  const Extended v = x;
  return square_root(Extended{1} - v * v);
}
inline Extended arcsine(float x) { return arctangent2(x, complement_root(x)); }
inline Extended arccosine(float x) { return arctangent2(complement_root(x), x); }

}  // namespace torvex
