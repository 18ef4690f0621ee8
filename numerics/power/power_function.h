#pragma once
// The two real powers of the program, correctly rounded to double (to
// nearest, ties to even), computed by TORVEX itself from integer arithmetic
// and IEEE basic operations, so that every platform gives the same bits.

#include "numerics/base/rounded.h"

namespace torvex {

// pow(s, 0.5): the IEEE square root of s, except where pow and the square root
// part: pow(-0, 0.5) is +0 and pow(-inf, 0.5) is +inf.
double square_root_power(double s);

// pow(base, exponent) for a float base and an exponent in (0, 1], the powers
// 1/n of the roots. A NaN base gives itself, +inf gives +inf, a zero gives
// +0 (and -0 to the power 1 stays -0), a negative base gives the default NaN
// unless the exponent is 1. An exponent outside (0, 1] gives the default NaN:
// the program never asks for one it would show.
double root_power(float base, double exponent);

// The levels behind it, for the tests and the campaign: one level alone, and
// the levels from `first_level` on, the earlier ones skipped.
Rounded<double> root_power_at_level(float base, double exponent, int level);
double root_power_from_level(float base, double exponent, int first_level);

}  // namespace torvex
