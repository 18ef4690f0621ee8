#pragma once
// The one 128-bit unsigned type of the numerics, UnsignedWide: the product of
// two limbs, and a dividend of two limbs over one. GCC and Clang give unsigned
// __int128 on 64-bit targets and on WebAssembly; on 32-bit ARM, which has none,
// it is Unsigned128, two 64-bit halves with the same operations, so that every
// platform computes the same bits. The tests hold the two against each other.

#include <cstdint>

namespace torvex {

// The whole product of two 64-bit numbers, in two halves, from four products
// of 32-bit halves.
struct WordProduct {
  std::uint64_t high;
  std::uint64_t low;
};
constexpr WordProduct word_product(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a_low = a & 0xffffffff, a_high = a >> 32;
  const std::uint64_t b_low = b & 0xffffffff, b_high = b >> 32;
  const std::uint64_t low_low = a_low * b_low;
  const std::uint64_t middle_one = a_high * b_low;
  const std::uint64_t middle_two = a_low * b_high;
  const std::uint64_t middle =
      (low_low >> 32) + (middle_one & 0xffffffff) + (middle_two & 0xffffffff);
  return {a_high * b_high + (middle_one >> 32) + (middle_two >> 32) + (middle >> 32),
          (middle << 32) | (low_low & 0xffffffff)};
}

// (high 2^64 + low) / divisor and its remainder, for a divisor with its top
// bit set and high below it, so that the quotient fits a word: long division
// in two 32-bit digits, each estimated from the divisor's top half and then
// lowered at most twice (the divisor being normalised). Compilers make a
// 128-bit division a call that divides two 128-bit numbers, on every target
// without a 128-by-64 instruction: WebAssembly and ARM among them.
struct WordQuotient {
  std::uint64_t quotient;
  std::uint64_t remainder;
};
constexpr WordQuotient divide_by_word(std::uint64_t high, std::uint64_t low,
                                      std::uint64_t divisor) {
  constexpr std::uint64_t kDigit = std::uint64_t{1} << 32;
  const std::uint64_t divisor_high = divisor >> 32;
  const std::uint64_t divisor_low = divisor & 0xffffffff;
  // One digit of the quotient of (rest 2^32 + next) / divisor, where rest is
  // below the divisor; the new rest is below the divisor as well.
  const auto digit = [&](std::uint64_t rest, std::uint64_t next, std::uint64_t& new_rest) {
    std::uint64_t q = rest / divisor_high;
    std::uint64_t r = rest - q * divisor_high;
    while (q >= kDigit || q * divisor_low > (r << 32 | next)) {
      q -= 1;
      r += divisor_high;
      if (r >= kDigit) break;
    }
    new_rest = (rest << 32 | next) - q * divisor;  // modulo 2^64: the true rest fits
    return q;
  };
  std::uint64_t middle = 0, remainder = 0;
  const std::uint64_t q1 = digit(high, low >> 32, middle);
  const std::uint64_t q0 = digit(middle, low & 0xffffffff, remainder);
  return {q1 << 32 | q0, remainder};
}

class Unsigned128 {
 public:
  constexpr Unsigned128() = default;
  constexpr Unsigned128(std::uint64_t low) : low_(low) {}  // NOLINT: widening, as for __int128
  constexpr Unsigned128(int low) : low_(static_cast<std::uint64_t>(low)) {}  // NOLINT

  explicit constexpr operator std::uint64_t() const { return low_; }
  explicit constexpr operator std::uint32_t() const { return static_cast<std::uint32_t>(low_); }
  explicit constexpr operator bool() const { return (high_ | low_) != 0; }

  friend constexpr Unsigned128 operator+(Unsigned128 a, Unsigned128 b) {
    const std::uint64_t low = a.low_ + b.low_;
    return {a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low};
  }
  friend constexpr Unsigned128 operator-(Unsigned128 a, Unsigned128 b) {
    return {a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_};
  }
  // The low 128 bits of the product, from 32-bit partial products.
  friend constexpr Unsigned128 operator*(Unsigned128 a, Unsigned128 b) {
    const Unsigned128 low = product(a.low_, b.low_);
    return {low.high_ + a.high_ * b.low_ + a.low_ * b.high_, low.low_};
  }
  friend constexpr Unsigned128 operator/(Unsigned128 a, Unsigned128 b) {
    Unsigned128 remainder;
    return divide(a, b, remainder);
  }
  friend constexpr Unsigned128 operator%(Unsigned128 a, Unsigned128 b) {
    Unsigned128 remainder;
    divide(a, b, remainder);
    return remainder;
  }
  friend constexpr Unsigned128 operator<<(Unsigned128 a, int bits) {
    if (bits == 0) return a;
    if (bits >= 64) return {a.low_ << (bits - 64), 0};
    return {a.high_ << bits | a.low_ >> (64 - bits), a.low_ << bits};
  }
  friend constexpr Unsigned128 operator>>(Unsigned128 a, int bits) {
    if (bits == 0) return a;
    if (bits >= 64) return {0, a.high_ >> (bits - 64)};
    return {a.high_ >> bits, a.low_ >> bits | a.high_ << (64 - bits)};
  }
  friend constexpr Unsigned128 operator&(Unsigned128 a, Unsigned128 b) {
    return {a.high_ & b.high_, a.low_ & b.low_};
  }
  friend constexpr Unsigned128 operator|(Unsigned128 a, Unsigned128 b) {
    return {a.high_ | b.high_, a.low_ | b.low_};
  }
  friend constexpr Unsigned128 operator^(Unsigned128 a, Unsigned128 b) {
    return {a.high_ ^ b.high_, a.low_ ^ b.low_};
  }
  friend constexpr Unsigned128 operator~(Unsigned128 a) { return {~a.high_, ~a.low_}; }
  friend constexpr bool operator==(Unsigned128 a, Unsigned128 b) {
    return a.high_ == b.high_ && a.low_ == b.low_;
  }
  friend constexpr bool operator!=(Unsigned128 a, Unsigned128 b) { return !(a == b); }
  friend constexpr bool operator<(Unsigned128 a, Unsigned128 b) {
    return a.high_ != b.high_ ? a.high_ < b.high_ : a.low_ < b.low_;
  }
  friend constexpr bool operator>(Unsigned128 a, Unsigned128 b) { return b < a; }
  friend constexpr bool operator<=(Unsigned128 a, Unsigned128 b) { return !(b < a); }
  friend constexpr bool operator>=(Unsigned128 a, Unsigned128 b) { return !(a < b); }

  constexpr Unsigned128& operator+=(Unsigned128 b) { return *this = *this + b; }
  constexpr Unsigned128& operator-=(Unsigned128 b) { return *this = *this - b; }
  constexpr Unsigned128& operator<<=(int bits) { return *this = *this << bits; }
  constexpr Unsigned128& operator>>=(int bits) { return *this = *this >> bits; }

 private:
  constexpr Unsigned128(std::uint64_t high, std::uint64_t low) : high_(high), low_(low) {}

  static constexpr Unsigned128 product(std::uint64_t a, std::uint64_t b) {
    const WordProduct p = word_product(a, b);
    return {p.high, p.low};
  }

  // a / b and its remainder, one bit at a time; b is never zero.
  static constexpr Unsigned128 divide(Unsigned128 a, Unsigned128 b, Unsigned128& remainder) {
    if (a.high_ == 0 && b.high_ == 0) {
      remainder = Unsigned128{a.low_ % b.low_};
      return Unsigned128{a.low_ / b.low_};
    }
    if (b.high_ == 0 && b.low_ >> 32 == 0) {
      // A divisor of 32 bits, the series' coefficients' own: 32-bit digits,
      // each step's dividend within 64 bits.
      std::uint64_t rest = 0;
      std::uint64_t digits[4] = {a.high_ >> 32, a.high_ & 0xffffffff, a.low_ >> 32,
                                 a.low_ & 0xffffffff};
      for (auto& digit : digits) {
        const std::uint64_t dividend = rest << 32 | digit;
        digit = dividend / b.low_;
        rest = dividend % b.low_;
      }
      remainder = Unsigned128{rest};
      return {digits[0] << 32 | digits[1], digits[2] << 32 | digits[3]};
    }
    Unsigned128 quotient;
    remainder = Unsigned128{};
    for (int bit = 127; bit >= 0; --bit) {
      remainder = remainder << 1 | ((a >> bit).low_ & 1);
      quotient = quotient << 1;
      if (remainder >= b) {
        remainder = remainder - b;
        quotient.low_ |= 1;
      }
    }
    return quotient;
  }

  std::uint64_t high_ = 0;
  std::uint64_t low_ = 0;
};

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 UnsignedWide;
#else
using UnsignedWide = Unsigned128;
#endif

constexpr UnsignedWide from_halves(std::uint64_t high, std::uint64_t low) {
  return UnsignedWide{high} << 64 | low;
}

// The whole product of two 64-bit numbers. WebAssembly has no instruction for
// a product's high half, and its compiler makes every product of __int128 a
// call (__multi3) that multiplies two 128-bit numbers: a fifth of the browser's
// time for a list of roots went there. The four products of 32-bit halves,
// inline, are all that two 64-bit factors need.
constexpr UnsignedWide wide_product(std::uint64_t a, std::uint64_t b) {
#if defined(__wasm__) && defined(__SIZEOF_INT128__)
  const WordProduct p = word_product(a, b);
  return from_halves(p.high, p.low);
#else
  return UnsignedWide{a} * b;
#endif
}

// Division of many numerators by one divisor with its top bit set, by a
// reciprocal found once: v = floor((2^128 - 1)/d) - 2^64, so that v + 2^64 is
// 2^128/d cut to a word and a bit. For a numerator u1 2^64 + u0 with u1 < d,
// (u1 + 1) 2^64 + u0 + v u1, cut to its high word, is the quotient or one more
// than it, and the remainder from it tells which; a second correction, rarely
// taken, covers the estimate's last unit (Moller and Granlund's division by
// invariant integers). Two products in place of four divisions, where the
// divisor is the same for every numerator, as the list of roots divides by n.
class WordDivisor {
 public:
  constexpr explicit WordDivisor(std::uint64_t divisor)
      : divisor_(divisor),
        // (2^128 - 1) - 2^64 d = (2^64 - 1 - d) 2^64 + 2^64 - 1, its high word
        // below d: one division of the kind the reciprocal replaces.
        reciprocal_(divide_by_word(~divisor, ~std::uint64_t{0}, divisor).quotient) {}

  constexpr WordQuotient divide(std::uint64_t high, std::uint64_t low) const {
    const UnsignedWide estimate = wide_product(reciprocal_, high);
    const auto estimate_low = static_cast<std::uint64_t>(estimate) + low;
    std::uint64_t quotient =
        static_cast<std::uint64_t>(estimate >> 64) + high + (estimate_low < low ? 1 : 0) + 1;
    std::uint64_t remainder = low - quotient * divisor_;  // modulo 2^64
    // The estimate was one too many: the remainder wrapped below zero. Which
    // it is depends on the data alone, so the correction is a mask, not a
    // branch that would be mispredicted.
    const std::uint64_t over = 0 - static_cast<std::uint64_t>(remainder > estimate_low);
    quotient += over;
    remainder += divisor_ & over;
    if (remainder >= divisor_) {
      ++quotient;
      remainder -= divisor_;
    }
    return {quotient, remainder};
  }

 private:
  std::uint64_t divisor_;
  std::uint64_t reciprocal_;
};

}  // namespace torvex
