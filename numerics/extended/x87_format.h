#pragma once
// The x87 80-bit extended format: a sign, a 15-bit exponent and a 64-bit
// significand with its integer bit stored. Both the processor's long double
// and TORVEX's own type hold their values in it.

#include <cstdint>

namespace torvex::x87 {

inline constexpr int kBias = 16383;
inline constexpr int kMaximumExponent = 0x7fff;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

// What an invalid operation gives: the quiet NaN with the sign set and no
// payload, which the SSE unit makes too, so that a double holds it as
// 0xfff8000000000000.
inline constexpr std::uint16_t kDefaultNanSignAndExponent = 0xffff;
inline constexpr std::uint64_t kDefaultNanSignificand = kIntegerBit | kQuietBit;

// A normal number: a biased exponent from 1 to 0x7ffe and the integer bit set
// (neither a zero, a subnormal, an infinity, a NaN nor an unsupported pattern).
constexpr bool is_normal(std::uint16_t sign_and_exponent, std::uint64_t significand) {
  return (sign_and_exponent & 0x7fffu) - 1u < 0x7ffeu && (significand & kIntegerBit) != 0;
}

}  // namespace torvex::x87
