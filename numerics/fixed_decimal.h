#pragma once
// "%f" by integer arithmetic: the exact binary value rounded to six decimals,
// half to even, as printf rounds, and "inf", "nan" with their signs. Written
// here so that every platform prints the same digits whatever its C and C++
// libraries do.

#include <cstddef>

namespace torvex {

// Writes the text at `at` and returns its end: at most a sign, the 309
// digits of the largest double, the point and six decimals.
char* write_fixed(char* at, double value);
// The same text as for double{value}, sooner.
char* write_fixed(char* at, float value);

}  // namespace torvex
