#include "numerics/decimal/fixed_decimal.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "numerics/base/binary_parts.h"
#include "numerics/base/nearest_even.h"
#include "numerics/base/wide.h"

namespace torvex {
namespace {

using Wide = UnsignedWide;

using fixed_decimal::kDigitPairs;
using fixed_decimal::kMillion;
using fixed_decimal::write_decimals;
using fixed_decimal::write_whole;

char* write_text(char* at, const char* text) {
  const std::size_t size = std::strlen(text);
  std::memcpy(at, text, size);
  return at + size;
}

// `value` in exactly `count` digits, with leading zeros.
char* write_digits(char* at, std::uint64_t value, int count) {
  int i = count;
  for (; i >= 2; i -= 2) {
    std::memcpy(at + i - 2, kDigitPairs.text + 2 * (value % 100), 2);
    value /= 100;
  }
  if (i == 1) at[0] = static_cast<char>('0' + value % 10);
  return at + count;
}

// The digits of significand 2^exponent, a whole number of up to 1024 bits: in
// 32-bit limbs, divided by 10^9 until nothing is left, nine digits at a time.
char* write_large_whole(char* at, std::uint64_t significand, int exponent) {
  constexpr int kLimbs = 34;
  std::uint32_t limb[kLimbs] = {};  // least significant first
  const int word = exponent / 32;
  const int bit = exponent % 32;
  const Wide shifted = Wide{significand} << bit;
  for (int i = 0; i < 3 && word + i < kLimbs; ++i) {
    limb[word + i] = static_cast<std::uint32_t>(shifted >> (32 * i));
  }
  std::uint32_t groups[kLimbs * 32 / 29 + 1];  // each below 10^9
  int group_count = 0;
  int top = kLimbs - 1;
  while (top >= 0 && limb[top] == 0) --top;
  while (top >= 0) {
    std::uint64_t remainder = 0;
    for (int i = top; i >= 0; --i) {
      const std::uint64_t current = remainder << 32 | limb[i];
      limb[i] = static_cast<std::uint32_t>(current / 1'000'000'000);
      remainder = current % 1'000'000'000;
    }
    groups[group_count++] = static_cast<std::uint32_t>(remainder);
    while (top >= 0 && limb[top] == 0) --top;
  }
  at = write_whole(at, groups[--group_count]);
  while (group_count > 0) at = write_digits(at, groups[--group_count], 9);
  return at;
}

}  // namespace

char* fixed_decimal::write_whole(char* at, std::uint64_t whole) {
  return std::to_chars(at, at + 20, whole).ptr;
}

char* write_fixed(char* at, float value) {
  FixedParts parts;
  if (!fixed_parts(value, parts)) return write_fixed(at, double{value});
  return write_fixed(at, parts);
}

char* write_fixed(char* at, double value) {
  const BinaryParts parts = double_parts(value);
  if (parts.negative) *at++ = '-';
  if (!parts.is_finite) return write_text(at, parts.is_nan ? "nan" : "inf");
  const std::uint64_t significand = parts.significand;
  const int exponent = parts.exponent;
  if (exponent >= 0) {
    // A whole number: six zeros after the point.
    at = exponent <= 11 ? write_whole(at, significand << exponent)
                        : write_large_whole(at, significand, exponent);
    return write_decimals(at, 0);
  }
  // significand 10^6 / 2^shift, rounded half to even. Beyond a shift of 127
  // the value is far below half a millionth.
  const int shift = -exponent;
  Wide millionths = 0;  // below 2^73
  if (shift < 128) millionths = shifted_to_nearest_even(Wide{significand} * kMillion, shift);
  at = write_whole(at, static_cast<std::uint64_t>(millionths / kMillion));
  return write_decimals(at, static_cast<std::uint64_t>(millionths % kMillion));
}

}  // namespace torvex
