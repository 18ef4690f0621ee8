#pragma once
// "%f" by integer arithmetic: the exact binary value rounded to six decimals,
// half to even, as printf rounds, and "inf", "nan" with their signs. Written
// here so that every platform prints the same digits whatever its C and C++
// libraries do.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "numerics/base/binary_parts.h"
#include "numerics/base/nearest_even.h"

namespace torvex {

// Writes the text at `at` and returns its end: at most a sign, the 309
// digits of the largest double, the point and six decimals.
char* write_fixed(char* at, double value);
// The same text as for double{value}, sooner.
char* write_fixed(char* at, float value);

// "%f" of a float taken apart: its sign, its whole part and its six
// decimals, rounded as printf rounds them, so that a printer can judge the
// value by them before it writes them. Inline below: a long list of roots
// writes two numbers a line, and calls would cost as much as the digits.
struct FixedParts {
  bool negative;
  std::uint64_t whole;
  std::uint64_t millionths;  // below 10^6
};
// The parts of a finite float below 2^32; false for any other.
bool fixed_parts(float value, FixedParts& parts);
// The text of write_fixed for the float those parts came from.
char* write_fixed(char* at, const FixedParts& parts);

namespace fixed_decimal {

// "00" to "99", so that digits are written two at a time.
inline constexpr struct DigitPairs {
  char text[200];
  constexpr DigitPairs() : text() {
    for (int pair = 0; pair < 100; ++pair) {
      text[2 * pair] = static_cast<char>('0' + pair / 10);
      text[2 * pair + 1] = static_cast<char>('0' + pair % 10);
    }
  }
} kDigitPairs;

inline constexpr std::uint64_t kMillion = 1'000'000;

// A whole number in decimal.
char* write_whole(char* at, std::uint64_t whole);

// The point and six decimals, `millionths` below 10^6: its three pairs of
// digits found side by side rather than each from the quotient of the last,
// since every line of a long list of roots writes twelve.
inline char* write_decimals(char* at, std::uint64_t millionths) {
  const std::uint64_t hundredths = millionths / 100;
  const std::uint64_t first_pair = millionths / 10'000;
  const std::uint64_t last_pair = millionths - hundredths * 100;
  const std::uint64_t middle_pair = hundredths - first_pair * 100;
  at[0] = '.';
  std::memcpy(at + 1, kDigitPairs.text + 2 * first_pair, 2);
  std::memcpy(at + 3, kDigitPairs.text + 2 * middle_pair, 2);
  std::memcpy(at + 5, kDigitPairs.text + 2 * last_pair, 2);
  return at + 7;
}

}  // namespace fixed_decimal

inline bool fixed_parts(float value, FixedParts& fixed) {
  // A float below 2^32 is m 2^e with m below 2^24 and e at most 8. Its whole
  // part is m shifted, and its fraction, below 2^24 2^e, times 10^6 stays
  // below 2^44: the millionths of the fraction come from one 64-bit product
  // and a shift, with no division of the whole value by 10^6. Rounding the
  // fraction alone rounds the whole value alike, since the whole part's
  // millionths are even; a fraction that rounds up to 10^6 carries.
  using fixed_decimal::kMillion;
  const BinaryParts parts = float_parts(value);
  if (!parts.is_finite || parts.exponent > 8) return false;
  std::uint64_t whole = 0;
  std::uint64_t millionths = 0;
  if (parts.exponent >= 0) {
    whole = parts.significand << parts.exponent;
  } else if (parts.exponent > -64) {
    const int shift = -parts.exponent;
    whole = parts.significand >> shift;
    const std::uint64_t fraction = parts.significand & ((std::uint64_t{1} << shift) - 1);
    millionths = shifted_to_nearest_even(fraction * kMillion, shift);
    const bool carries = millionths == kMillion;
    whole += carries ? 1 : 0;
    millionths -= carries ? kMillion : 0;
  }  // else below 2^-40: far less than half a millionth
  fixed = {parts.negative, whole, millionths};
  return true;
}

inline char* write_fixed(char* at, const FixedParts& parts) {
  *at = '-';
  at += parts.negative ? 1 : 0;
  if (parts.whole < 10) {
    *at++ = static_cast<char>('0' + parts.whole);
  } else {
    at = fixed_decimal::write_whole(at, parts.whole);
  }
  return fixed_decimal::write_decimals(at, parts.millionths);
}

}  // namespace torvex
