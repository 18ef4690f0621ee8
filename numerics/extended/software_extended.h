#pragma once
// The x87 80-bit extended format in software, for platforms whose long double
// is another format: a 64-bit significand with its explicit integer bit, a
// 15-bit exponent with x87's range and gradual underflow, round to nearest
// with ties to even, and x87's rules for NaNs (an invalid operation gives the
// negative quiet default NaN; a NaN operand comes out quieted, and of two NaNs
// the one with the larger significand). Every operation rounds once.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "numerics/base/bit_cast.h"
#include "numerics/base/nearest_even.h"
#include "numerics/base/wide.h"
#include "numerics/extended/x87_format.h"

namespace torvex {

class SoftwareExtended {
 public:
  constexpr SoftwareExtended() = default;
  // Widening, exact, as for long double; a normal float or double, and every
  // whole number, inline below.
  SoftwareExtended(float x);                                                 // NOLINT
  SoftwareExtended(double x);                                                // NOLINT
  SoftwareExtended(int x) : SoftwareExtended(static_cast<long long>(x)) {}   // NOLINT
  SoftwareExtended(long x) : SoftwareExtended(static_cast<long long>(x)) {}  // NOLINT
  SoftwareExtended(long long x);                                             // NOLINT
  SoftwareExtended(unsigned long x)                                          // NOLINT
      : SoftwareExtended(static_cast<unsigned long long>(x)) {}
  SoftwareExtended(unsigned long long x);  // NOLINT

  static constexpr SoftwareExtended from_bits(std::uint16_t sign_and_exponent,
                                              std::uint64_t significand) {
    SoftwareExtended x;
    x.sign_and_exponent_ = sign_and_exponent;
    x.significand_ = significand;
    return x;
  }
  constexpr std::uint16_t sign_and_exponent() const { return sign_and_exponent_; }
  constexpr std::uint64_t significand() const { return significand_; }

  // Rounded once to the narrower format; to a whole number by truncation,
  // with x87's "integer indefinite" (the lowest value) where it does not fit.
  explicit operator float() const;  // inline below for a normal float's range
  explicit operator double() const;
  explicit operator long long() const;
  explicit operator int() const;

  friend SoftwareExtended operator+(SoftwareExtended a, SoftwareExtended b) { return sum(a, b, 0); }
  friend SoftwareExtended operator-(SoftwareExtended a, SoftwareExtended b) {
    return sum(a, b, 0x8000);
  }
  friend SoftwareExtended operator*(SoftwareExtended a, SoftwareExtended b);
  friend SoftwareExtended operator/(SoftwareExtended a, SoftwareExtended b);  // inline below
  friend SoftwareExtended operator-(SoftwareExtended a) {
    return from_bits(static_cast<std::uint16_t>(a.sign_and_exponent_ ^ 0x8000), a.significand_);
  }
  friend SoftwareExtended abs(SoftwareExtended a) {
    return from_bits(static_cast<std::uint16_t>(a.sign_and_exponent_ & 0x7fff), a.significand_);
  }
  friend SoftwareExtended sqrt(SoftwareExtended a);
  // (x, y) becomes (a x - b y, a y + b x), each product rounded and then
  // each difference or sum, exactly as the six operations written out give
  // it: the step of a chain of multiplications of pairs, its operands taken
  // apart and checked once for all six (inline below).
  friend void multiply_pair(SoftwareExtended a, SoftwareExtended b, SoftwareExtended& x,
                            SoftwareExtended& y);

  SoftwareExtended& operator+=(SoftwareExtended b) { return *this = *this + b; }
  SoftwareExtended& operator-=(SoftwareExtended b) { return *this = *this - b; }
  SoftwareExtended& operator*=(SoftwareExtended b) { return *this = *this * b; }
  SoftwareExtended& operator/=(SoftwareExtended b) { return *this = *this / b; }

  friend bool operator==(SoftwareExtended a, SoftwareExtended b);
  friend bool operator<(SoftwareExtended a, SoftwareExtended b);
  friend bool operator!=(SoftwareExtended a, SoftwareExtended b) { return !(a == b); }
  friend bool operator>(SoftwareExtended a, SoftwareExtended b) { return b < a; }
  friend bool operator<=(SoftwareExtended a, SoftwareExtended b) { return a < b || a == b; }
  friend bool operator>=(SoftwareExtended a, SoftwareExtended b) { return b < a || a == b; }

  bool is_nan() const;

 private:
  // Every case of the operations, out of line; the common one, where both
  // operands and the result are normal, is inline below, so that a chain of
  // operations neither calls nor takes its operands apart beyond their fields.
  static SoftwareExtended any_sum(SoftwareExtended a, SoftwareExtended b, std::uint16_t flip);
  // Every case of the conversion to float, out of line.
  float any_float() const;
  static SoftwareExtended any_product(SoftwareExtended a, SoftwareExtended b);
  // multiply_pair as its six operations, the new pair returned: x and y taken
  // by reference would keep a chain's pair in memory at every step.
  struct Pair;
  static Pair any_multiply_pair(SoftwareExtended a, SoftwareExtended b, SoftwareExtended x,
                                SoftwareExtended y);
  static SoftwareExtended any_quotient(SoftwareExtended a, SoftwareExtended b);
  // a / b, the significands' word divisions made by `divide_word`.
  template <class DivideWord>
  static SoftwareExtended quotient(SoftwareExtended a, SoftwareExtended b,
                                   const DivideWord& divide_word);
  friend class SoftwareDivisor;
  // Every float and double, out of line: the zeros, subnormals, infinities
  // and NaNs.
  static SoftwareExtended any_widened(float x);
  static SoftwareExtended any_widened(double x);
  // A whole number below 2^64 with its sign: exact, as 64 bits hold it.
  static SoftwareExtended whole(bool negative, std::uint64_t magnitude) {
    if (magnitude == 0) return {};
    const int zeros = std::countl_zero(magnitude);
    return from_bits(
        static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (x87::kBias + 63 - zeros)),
        magnitude << zeros);
  }
  // A normal value taken apart, as the inline operations work on it: a chain
  // of them neither packs nor unpacks its values between its operations.
  struct Normal {
    std::uint64_t significand;
    int biased;          // 1 to 0x7ffe
    std::uint32_t sign;  // 0 or 0x8000
  };
  static Normal apart(SoftwareExtended x) {
    return {x.significand_, x.sign_and_exponent_ & 0x7fff, x.sign_and_exponent_ & 0x8000u};
  }
  static SoftwareExtended together(Normal x) {
    return from_bits(static_cast<std::uint16_t>(x.sign | static_cast<std::uint32_t>(x.biased)),
                     x.significand);
  }
  // a + b, or a - b when `flip` is 0x8000 (b's sign flipped).
  static SoftwareExtended sum(SoftwareExtended a, SoftwareExtended b, std::uint16_t flip) {
    if (!is_normal(a) || !is_normal(b)) return any_sum(a, b, flip);
    return sum_of_normals(apart(a), apart(b), flip);
  }
  // The same of two normal operands; `kKeepsTheRange` where the caller knows
  // that the result, if it does not cancel, stays within the normal range.
  template <bool kKeepsTheRange = false>
  static SoftwareExtended sum_of_normals(Normal a, Normal b, std::uint32_t flip);
  // a b of normal operands whose product's biased exponent lies within 1 to
  // the largest less 3.
  static Normal product_of_normals(Normal a, Normal b);
  static bool is_normal(SoftwareExtended x) {
    return x87::is_normal(x.sign_and_exponent_, x.significand_);
  }
  // An exact value of 128 bits, its leading bit at 127, given as its high and
  // low words, rounded to the 64 bits of the high one, whose biased exponent
  // is `biased`.
  static Normal rounded(std::uint32_t sign, std::uint64_t high, std::uint64_t low, int biased);
  // The kept 64 bits with `up` added, their rounding: a carry out of 64 bits
  // leaves 0 for 2^64, which is 2^63 one binade up. The caller has made sure
  // that the biased exponent, carried or not, stays within 1 to 0x7ffe. The
  // carry comes only to a kept word of all ones, so it is a branch that the
  // processor predicts: the fix made as arithmetic (the carry's flag moved
  // into the top bit and the exponent) would lie on the path from one
  // operation of a chain to the next (BM_PowerEveryStep/software).
  static Normal carried(std::uint32_t sign, std::uint64_t kept, bool up, int biased) {
    const std::uint64_t sum = kept + std::uint64_t{up};
    if (sum == 0) [[unlikely]]
      return {x87::kIntegerBit, biased + 1, sign};
    return {sum, biased, sign};
  }

  std::uint16_t sign_and_exponent_ = 0;
  std::uint64_t significand_ = 0;
};

struct SoftwareExtended::Pair {
  SoftwareExtended x;
  SoftwareExtended y;
};

// The high half is kept and the low half decides, to nearest, ties to even.
inline SoftwareExtended::Normal SoftwareExtended::rounded(std::uint32_t sign, std::uint64_t high,
                                                          std::uint64_t low, int biased) {
  return carried(sign, high, word_rounds_up(low, (high & 1) != 0), biased);
}

// A normal value whose float, carried or not, is normal: the first 24 bits
// kept and the other 40 deciding, to nearest, ties to even.
inline SoftwareExtended::operator float() const {
  const int biased = (sign_and_exponent_ & 0x7fff) - x87::kBias + 127;
  if (!is_normal(*this) || biased < 1 || biased > 253) return any_float();
  std::uint64_t kept = significand_ >> 40;
  kept += word_rounds_up(significand_ << 24, (kept & 1) != 0) ? 1 : 0;
  const std::uint64_t carried = kept >> 24;  // 2^24 is 2^23 one binade up
  const std::uint32_t sign = (sign_and_exponent_ & 0x8000u) << 16;
  return bit_cast<float>(sign | static_cast<std::uint32_t>(biased + carried) << 23 |
                         (static_cast<std::uint32_t>(kept >> carried) & 0x7fffffu));
}

// Both normal, and the product's exponent at least one binade from either end of
// the normal range: the 128-bit product is exact, its leading bit at 127 or
// 126, and it rounds once.
inline SoftwareExtended operator*(SoftwareExtended a, SoftwareExtended b) {
  const int biased = (a.sign_and_exponent_ & 0x7fff) + (b.sign_and_exponent_ & 0x7fff) - x87::kBias;
  if (!SoftwareExtended::is_normal(a) || !SoftwareExtended::is_normal(b) || biased < 1 ||
      biased > x87::kMaximumExponent - 3) {
    return SoftwareExtended::any_product(a, b);
  }
  return SoftwareExtended::together(
      SoftwareExtended::product_of_normals(SoftwareExtended::apart(a), SoftwareExtended::apart(b)));
}

inline SoftwareExtended::Normal SoftwareExtended::product_of_normals(Normal a, Normal b) {
  const int biased = a.biased + b.biased - x87::kBias;
  const std::uint32_t sign = a.sign ^ b.sign;
  const UnsignedWide product = wide_product(a.significand, b.significand);
  const auto high = static_cast<std::uint64_t>(product >> 64);
  const auto low = static_cast<std::uint64_t>(product);
  // A leading bit at 126 is moved to 127, one binade down: by a choice of
  // halves rather than a shift of all 128 bits.
  const bool at_127 = (high >> 63) != 0;
  return rounded(sign, at_127 ? high : (high << 1 | low >> 63), at_127 ? low : low << 1,
                 biased + (at_127 ? 1 : 0));
}

// A normal float or double: its fraction moved under the integer bit, its
// exponent rebiased.
inline SoftwareExtended::SoftwareExtended(float x) {
  const auto bits = bit_cast<std::uint32_t>(x);
  const std::uint32_t biased = (bits >> 23) & 0xff;
  if (biased - 1 >= 0xfe) {
    *this = any_widened(x);
    return;
  }
  sign_and_exponent_ =
      static_cast<std::uint16_t>((bits >> 16 & 0x8000) | (biased - 127 + x87::kBias));
  significand_ = x87::kIntegerBit | std::uint64_t{bits & 0x7fffff} << 40;
}

inline SoftwareExtended::SoftwareExtended(double x) {
  const auto bits = bit_cast<std::uint64_t>(x);
  const auto biased = static_cast<std::uint32_t>(bits >> 52) & 0x7ff;
  if (biased - 1 >= 0x7fe) {
    *this = any_widened(x);
    return;
  }
  sign_and_exponent_ =
      static_cast<std::uint16_t>((bits >> 48 & 0x8000) | (biased - 1023 + x87::kBias));
  significand_ = x87::kIntegerBit | (bits & 0xfffffffffffff) << 11;
}

inline SoftwareExtended::SoftwareExtended(long long x)
    : SoftwareExtended(whole(
          x < 0, x < 0 ? ~static_cast<std::uint64_t>(x) + 1 : static_cast<std::uint64_t>(x))) {}

inline SoftwareExtended::SoftwareExtended(unsigned long long x)
    : SoftwareExtended(whole(false, x)) {}

// Both normal, and the quotient's exponent at least one binade from either
// end of the normal range: the quotient of the significands, a 2^63 / b, in
// one division of a word by b's significand (both have their top bit set, so
// that it fits, its leading bit at 63 or 62), and the remainder r decides the
// rounding: what follows the kept bits is r/b, against a half as r against
// b - r. With the leading bit at 62, the 64th bit is whether 2r reaches b. So
// the quotient is rounded exactly, with no second division for the bits
// beyond it.
template <class DivideWord>
SoftwareExtended SoftwareExtended::quotient(SoftwareExtended a, SoftwareExtended b,
                                            const DivideWord& divide_word) {
  const int biased = (a.sign_and_exponent_ & 0x7fff) - (b.sign_and_exponent_ & 0x7fff) + x87::kBias;
  if (!is_normal(a) || !is_normal(b) || biased < 2 || biased > x87::kMaximumExponent - 2) {
    return any_quotient(a, b);
  }
  const auto sign =
      static_cast<std::uint16_t>((a.sign_and_exponent_ ^ b.sign_and_exponent_) & 0x8000);
  const std::uint64_t divisor = b.significand_;
  const WordQuotient q = divide_word(a.significand_ >> 1, a.significand_ << 63);
  // Chosen, not branched on: whether a's significand is below b's depends on
  // the data alone.
  const bool at_63 = (q.quotient >> 63) != 0;
  const bool next_bit = q.remainder >= divisor - q.remainder;
  std::uint64_t kept = at_63 ? q.quotient : q.quotient << 1 | (next_bit ? 1 : 0);
  const std::uint64_t rest = at_63      ? q.remainder
                             : next_bit ? q.remainder - (divisor - q.remainder)
                                        : q.remainder << 1;
  const std::uint64_t to_next = divisor - rest;  // r/b and (b - r)/b are the two distances
  const bool up = (static_cast<std::uint64_t>(rest > to_next) |
                   (static_cast<std::uint64_t>(rest == to_next) & (kept & 1))) != 0;
  return together(carried(sign, kept, up, biased - (at_63 ? 0 : 1)));
}

inline SoftwareExtended operator/(SoftwareExtended a, SoftwareExtended b) {
  return SoftwareExtended::quotient(a, b, [&b](std::uint64_t high, std::uint64_t low) {
    return divide_by_word(high, low, b.significand_);
  });
}

// a / b for many a and one b, rounded as operator/ rounds: the word
// divisions by b's significand go by its reciprocal, found once.
class SoftwareDivisor {
 public:
  explicit SoftwareDivisor(SoftwareExtended b)
      // A divisor that is not normal leaves the reciprocal unused; the top
      // bit keeps it defined.
      : b_(b), significand_(b.significand() | x87::kIntegerBit) {}

  SoftwareExtended divide(SoftwareExtended a) const {
    return SoftwareExtended::quotient(a, b_, [this](std::uint64_t high, std::uint64_t low) {
      return significand_.divide(high, low);
    });
  }

 private:
  SoftwareExtended b_;
  WordDivisor significand_;
};

// Both normal and at most 63 binades apart: the smaller one, shifted to the
// larger one's exponent, loses no bit in 128, so that the sum or difference is
// exact before its one rounding. A difference that cancels to zero, or a result
// that leaves the normal range, takes the full operation.
template <bool kKeepsTheRange>
inline SoftwareExtended SoftwareExtended::sum_of_normals(Normal a, Normal b, std::uint32_t flip) {
  // The full operation takes the operands as they came.
  const auto full = [&a, &b, flip] {
    return any_sum(together(a), together(b), static_cast<std::uint16_t>(flip));
  };
  // x the larger in magnitude, y the smaller, chosen field by field: which
  // one is larger depends on the data alone, and a branch on it would be
  // mispredicted half the time.
  const std::uint32_t b_sign = b.sign ^ flip;
  const bool a_larger = a.biased != b.biased ? a.biased > b.biased : a.significand >= b.significand;
  const std::uint32_t x_sign = a_larger ? a.sign : b_sign;
  const std::uint64_t x_significand = a_larger ? a.significand : b.significand;
  const std::uint64_t y_significand = a_larger ? b.significand : a.significand;
  const int x_biased = a_larger ? a.biased : b.biased;
  const int apart = x_biased - (a_larger ? b.biased : a.biased);
  if (apart > 63) return full();
  // Both significands at bits 126..63 of 128 bits, y's moved right, in
  // words: y as y 2^(63 - apart), which loses no bit. (Written as 128-bit
  // values, the sum's words went through memory.)
  const std::uint64_t x_high = x_significand >> 1;
  const std::uint64_t x_low = x_significand << 63;
  // x - y as x + (y's two's complement), the complement taken by a mask:
  // which signs meet depends on the data, and a branch on it would often be
  // mispredicted.
  const std::uint64_t negate = 0 - static_cast<std::uint64_t>((a.sign ^ b_sign) >> 15);
  const std::uint64_t y_high = ((y_significand >> 1) >> apart) ^ negate;
  const std::uint64_t y_low = (y_significand << (63 - apart)) ^ negate;
  // x's low word is 0 or 2^63 and the complement's one is added to it, so
  // that a single carry reaches the high word.
  std::uint64_t low = 0;
  const bool carry = __builtin_add_overflow(x_low + (negate & 1), y_low, &low);
  const std::uint64_t high = x_high + y_high + (carry ? 1 : 0);
  // A difference that cancels the whole high word, to zero or nearly, is
  // rare: the full operation takes it.
  if (high == 0) return full();
  // The leading bit moved to 127: from 127 (a carry) down to anywhere below 126.
  const int zeros = std::countl_zero(high);
  const int biased = x_biased + 1 - zeros;
  if (!kKeepsTheRange && (biased < 1 || biased > x87::kMaximumExponent - 2)) return full();
  // One shift for every amount: how far a difference cancels depends on the
  // data, and a branch on it would often be mispredicted.
  return together(
      rounded(x_sign, high << zeros | (low >> 1) >> (63 - zeros), low << zeros, biased));
}

// All four normal, and every product's exponent before its rounding (the
// biased exponents' sum less the bias) within 66 to the largest less 5: its
// leading bit at 127 and a carry of its rounding move it up two binades at
// most, so that each product is normal, with an exponent within 66 to the
// largest less 3. A sum of two of them then has an exponent within 66 + 1 - 63
// (a difference that cancels all but the last bit of its high word) to the
// largest less 2 (a carry), as the sum's own test asks, and needs no test
// beyond the two that remain (the smaller operand more than 63 binades away,
// or a cancellation of the whole high word), which take the full operation.
// a and b are the same at every step of a chain: their tests, and the range
// of exponents that they leave x and y, are the compiler's to hoist, and
// each step tests x and y alone.
inline void multiply_pair(SoftwareExtended a, SoftwareExtended b, SoftwareExtended& x,
                          SoftwareExtended& y) {
  using S = SoftwareExtended;
  using x87::kBias;
  using x87::kMaximumExponent;
  const S::Normal a_parts = S::apart(a);
  const S::Normal b_parts = S::apart(b);
  const S::Normal x_parts = S::apart(x);
  const S::Normal y_parts = S::apart(y);
  const int ab_lowest = std::min(a_parts.biased, b_parts.biased);
  const int ab_highest = std::max(a_parts.biased, b_parts.biased);
  const bool ab_normal = ((a.significand_ & b.significand_) >> 63) != 0 && ab_lowest >= 1 &&
                         ab_highest < kMaximumExponent;
  // The exponents of x and y that are normal and keep every product within
  // 66 to the largest less 5.
  const int xy_least = std::max(1, 66 + kBias - ab_lowest);
  const int xy_most = std::min(kMaximumExponent - 1, kMaximumExponent - 5 + kBias - ab_highest);
  if (!ab_normal || ((x.significand_ & y.significand_) >> 63) == 0 ||
      std::min(x_parts.biased, y_parts.biased) < xy_least ||
      std::max(x_parts.biased, y_parts.biased) > xy_most) {
    const S::Pair pair = S::any_multiply_pair(a, b, x, y);
    x = pair.x;
    y = pair.y;
    return;
  }
  const S::Normal ax = S::product_of_normals(a_parts, x_parts);
  const S::Normal by = S::product_of_normals(b_parts, y_parts);
  const S::Normal ay = S::product_of_normals(a_parts, y_parts);
  const S::Normal bx = S::product_of_normals(b_parts, x_parts);
  x = S::sum_of_normals<true>(ax, by, 0x8000);
  y = S::sum_of_normals<true>(ay, bx, 0);
}

}  // namespace torvex
