#pragma once
// How numbers and angles appear on the screen. Every printer writes to the text
// it is handed and never ends the line: callers set the text inside their own
// sentences.

#include <cstddef>

#include "core/complex_number.h"
#include "text/text_output.h"

namespace torvex {

// True when x lies strictly within the float nearest 1e-6 of a 32-bit integer.
// NaN, infinities and values beyond the 32-bit range are never whole.
bool is_near_integer(float x);

// Compact algebraic notation: "3+4i", "1-2.250000_i", "-i", "0.500000".
void print_algebraic(TextOutput& out, ComplexNumber z);
// Room enough for "%f" of any double (309 digits before the point), and for
// the two parts of a number with their signs and units.
inline constexpr std::size_t kLongestAlgebraicText = 660;
// The text of print_algebraic, written at `at`, which has room for
// kLongestAlgebraicText characters; returns its end. For callers that write many
// numbers in one block.
char* write_algebraic(char* at, ComplexNumber z);
// "5.000000 (cos(0.295167_pi)+isin(0.295167_pi))"
void print_trigonometric(TextOutput& out, ComplexNumber z);
// "5.000000 exp(0.295167_pi_i)"
void print_exponential(TextOutput& out, ComplexNumber z);
// The angle divided by pi, as "%f_pi".
void print_angle_pi(TextOutput& out, float angle);
void new_line(TextOutput& out);

// The C library's "%f" (six decimals) and "%i", for the texts around numbers.
void print_real(TextOutput& out, double value);
void print_integer(TextOutput& out, long long value);

}  // namespace torvex
