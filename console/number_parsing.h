#pragma once
// What one typed word means as a number, in the manner of scanf's "%i" and "%f",
// except that the whole word must be the number: "3,5" or "2x" is not one.

#include <cstdint>
#include <optional>
#include <string_view>

namespace torvex {

// An optional sign, then a decimal, 0x/0X hexadecimal or leading-0 octal
// integer that fits 32 bits.
std::optional<std::int32_t> parse_integer(std::string_view word);

// A real as strtof reads it, straight into float and correctly rounded:
// decimals, exponents, hexadecimal floats, "inf", "infinity" and "nan". Values
// beyond the float range become an infinity or underflow, as strtof makes them.
std::optional<float> parse_real(std::string_view word);

}  // namespace torvex
