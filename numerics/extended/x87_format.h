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

constexpr bool is_nan(std::uint16_t sign_and_exponent, std::uint64_t significand) {
  return (sign_and_exponent & 0x7fff) == kMaximumExponent && (significand << 1) != 0;
}

// Of two operands, one a NaN at least, whether the first one's NaN is the
// result, as the x87 chooses it: a NaN before a number, a quiet NaN before a
// signalling one, of two alike the larger significand, and of equal
// significands the positive one. The result is that NaN, quieted.
constexpr bool first_nan_prevails(std::uint16_t a_sign_and_exponent, std::uint64_t a_significand,
                                  std::uint16_t b_sign_and_exponent, std::uint64_t b_significand) {
  const bool a_nan = is_nan(a_sign_and_exponent, a_significand);
  if (!a_nan || !is_nan(b_sign_and_exponent, b_significand)) return a_nan;
  const bool a_quiet = (a_significand & kQuietBit) != 0;
  const bool b_quiet = (b_significand & kQuietBit) != 0;
  if (a_quiet != b_quiet) return a_quiet;
  if (a_significand != b_significand) return a_significand > b_significand;
  return (a_sign_and_exponent & 0x8000) == 0;
}

}  // namespace torvex::x87
