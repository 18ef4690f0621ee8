#pragma once
// One quadratic equation Az^2+Bz+C=0 with complex coefficients.

#include "console/console.h"
#include "core/quadratic.h"

namespace torvex {

// Reads A (again while it is zero), B and C, writes the discriminant and the two
// solutions (-B + S) / 2A and (-B - S) / 2A, S being the principal square root of
// the discriminant. The line of the second solution is left open.
void solve_quadratic(Console& console);

}  // namespace torvex
