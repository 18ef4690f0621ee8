#pragma once
// How numbers and angles appear on the screen. Every printer writes to the stream
// it is handed and never ends the line: callers set the text inside their own
// sentences.

#include <cstddef>
#include <iosfwd>

#include "core/complex_number.h"

namespace torvex {

// True when x lies strictly within the float nearest 1e-6 of a 32-bit integer.
// NaN, infinities and values beyond the 32-bit range are never whole.
bool is_near_integer(float x);

// Compact algebraic notation: "3+4i", "1-2.250000_i", "-i", "0.500000".
void print_algebraic(std::ostream& out, ComplexNumber z);
// Room enough for "%f" of any double (309 digits before the point), and for
// the two parts of a number with their signs and units.
inline constexpr std::size_t kLongestAlgebraicText = 660;
// The text of print_algebraic, written at `at`, which has room for
// kLongestAlgebraicText characters; returns its end. For callers that write many
// numbers in one block.
char* write_algebraic(char* at, ComplexNumber z);
// "5.000000 (cos(0.295167_pi)+isin(0.295167_pi))"
void print_trigonometric(std::ostream& out, ComplexNumber z);
// "5.000000 exp(0.295167_pi_i)"
void print_exponential(std::ostream& out, ComplexNumber z);
// The angle divided by pi, as "%f_pi".
void print_angle_pi(std::ostream& out, float angle);
void new_line(std::ostream& out);

// The C library's "%f" (six decimals) and "%i", for the texts around numbers.
void print_real(std::ostream& out, double value);
void print_integer(std::ostream& out, long long value);

}  // namespace torvex
