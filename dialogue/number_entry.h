#pragma once
// The one way a number is typed in: the form is asked for, then the parts or
// the modulus and angle are read, and the number is echoed.

#include "console/console.h"
#include "core/complex_number.h"

namespace torvex {

// Asks for the form (1 algebraic, 2 trigonometric, 3 exponential) until one of
// them is chosen, reads the number in it and echoes it; the echo ends its line.
ComplexNumber read_complex_number(Console& console);

}  // namespace torvex
