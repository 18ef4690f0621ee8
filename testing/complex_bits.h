#pragma once
// Exact comparison of complex results: both parts' bit patterns, each with its
// value beside it.

#include <string>

#include "core/complex_number.h"
#include "numerics/testing/float_bits.h"

namespace torvex::testing {

inline std::string bits_of(ComplexNumber z) { return bits_of(z.real) + ", " + bits_of(z.imag); }

}  // namespace torvex::testing
