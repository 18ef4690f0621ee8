#pragma once
// Fractions in [0, 1) held in 64-bit limbs, the first limb the most
// significant, as many limbs as the level of an evaluation asks for: the
// arithmetic behind TORVEX's own sine, cosine, arctangent and power. Each
// operation is exact or truncates once, so that it is wrong by less than one
// unit in the last place, 2^-64n for n limbs; the error bounds of those
// functions count these units.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "numerics/base/wide.h"

namespace torvex {

class Fraction {
 public:
  // Zero in `limbs` limbs.
  explicit Fraction(int limbs = 0);
  // `first` as the first of `limbs` limbs, the others zero.
  Fraction(int limbs, std::uint64_t first);
  Fraction(const Fraction& other);
  Fraction& operator=(const Fraction& other);
  Fraction(Fraction&& other) noexcept;
  Fraction& operator=(Fraction&& other) noexcept;
  ~Fraction() = default;

  int limbs() const { return limbs_; }
  std::uint64_t& operator[](int i) { return data()[i]; }
  std::uint64_t operator[](int i) const { return data()[i]; }
  std::uint64_t* data() { return heap_ ? heap_.get() : inline_.data(); }
  const std::uint64_t* data() const { return heap_ ? heap_.get() : inline_.data(); }

 private:
  // The first levels' fractions, which the tiny arctangents use at every
  // call, never reach for the heap; the later levels, which run for a
  // handful of inputs, do.
  static constexpr int kInlineLimbs = 4;
  int limbs_;
  // Zeros, in a few stores of a size known when compiled.
  std::array<std::uint64_t, kInlineLimbs> inline_{};
  std::unique_ptr<std::uint64_t[]> heap_;
};

// The largest fraction, 1 - 2^-64n: one, less one unit, for the series that
// start at 1.
Fraction almost_one(int limbs);

bool is_zero(const Fraction& a);
bool less(const Fraction& a, const Fraction& b);

// a + b and a - b, of the same limbs, which the callers keep within [0, 1).
Fraction operator+(const Fraction& a, const Fraction& b);
Fraction operator-(const Fraction& a, const Fraction& b);

// The product, truncated to the limbs of a and b: every partial product is
// formed exactly, so the only error is the truncation, under one unit.
Fraction operator*(const Fraction& a, const Fraction& b);
// The same for any limbs, out of line.
Fraction multiply_any(const Fraction& a, const Fraction& b);

// a / d for a small whole d, truncated.
Fraction divided_by(const Fraction& a, std::uint64_t d);

// numerator / denominator for whole numbers, numerator < denominator < 2^64,
// by long division a limb at a time, truncated.
Fraction ratio(int limbs, std::uint64_t numerator, std::uint64_t denominator);

// a 2^-bits, truncated, and a 2^bits, the bits shifted out lost.
Fraction shifted_right(const Fraction& a, int bits);
Fraction shifted_left(const Fraction& a, int bits);

// The zero bits before the first one; 64n for zero.
int leading_zeros(const Fraction& a);

// The first `limbs` limbs of a longer fraction, truncated.
Fraction first_limbs(const Fraction& a, int limbs);

// A fraction with a sign, for the few sums whose terms may cancel.
struct Signed {
  bool negative = false;
  Fraction magnitude;
};

Signed operator+(const Signed& a, const Signed& b);

// A positive number as a fraction with its first bit set, times a power of
// two: significand 2^exponent, the significand in [1/2, 1).
struct Scaled {
  Fraction significand;
  int exponent = 0;
};

// A fraction with its leading zeros moved into the exponent; zero stays zero.
Scaled normalized(const Fraction& a, int exponent = 0);

// The value as a fraction: significand 2^exponent for exponent <= 0.
Fraction as_fraction(const Scaled& a);

Scaled operator*(const Scaled& a, const Scaled& b);

// The operations every level runs most, inline.

inline Fraction::Fraction(int limbs) : limbs_(limbs) {
  if (limbs_ > kInlineLimbs) {
    heap_ = std::make_unique<std::uint64_t[]>(limbs_);
    std::fill_n(heap_.get(), limbs_, std::uint64_t{0});
  }
}

inline Fraction::Fraction(int limbs, std::uint64_t first) : Fraction(limbs) { data()[0] = first; }

inline Fraction::Fraction(const Fraction& other) : limbs_(other.limbs_), inline_(other.inline_) {
  if (other.heap_) {
    heap_ = std::make_unique<std::uint64_t[]>(limbs_);
    std::copy_n(other.heap_.get(), limbs_, heap_.get());
  }
}

inline Fraction& Fraction::operator=(const Fraction& other) {
  if (this != &other) *this = Fraction(other);
  return *this;
}

inline Fraction::Fraction(Fraction&& other) noexcept
    : limbs_(other.limbs_), inline_(other.inline_), heap_(std::move(other.heap_)) {
  other.limbs_ = 0;
}

inline Fraction& Fraction::operator=(Fraction&& other) noexcept {
  if (this != &other) {
    limbs_ = other.limbs_;
    heap_ = std::move(other.heap_);
    if (!heap_) inline_ = other.inline_;
    other.limbs_ = 0;
  }
  return *this;
}

inline Fraction operator+(const Fraction& a, const Fraction& b) {
  Fraction sum(a.limbs());
  std::uint64_t carry = 0;
  for (int i = a.limbs() - 1; i >= 0; --i) {
    const UnsignedWide limb = UnsignedWide{a[i]} + b[i] + carry;
    sum[i] = static_cast<std::uint64_t>(limb);
    carry = static_cast<std::uint64_t>(limb >> 64);
  }
  return sum;
}

inline Fraction operator-(const Fraction& a, const Fraction& b) {
  Fraction difference(a.limbs());
  std::uint64_t borrow = 0;
  for (int i = a.limbs() - 1; i >= 0; --i) {
    const std::uint64_t limb = a[i] - b[i] - borrow;
    borrow = (a[i] < b[i]) || (a[i] - b[i] < borrow) ? 1 : 0;
    difference[i] = limb;
  }
  return difference;
}

// The top 128 bits of the product of two 128-bit fractions, exactly as the
// truncated product of two limbs: a0 b0, the high halves of the cross
// products, and the carry out of the middle word.
inline UnsignedWide truncated_product(UnsignedWide a, UnsignedWide b) {
  const auto a0 = static_cast<std::uint64_t>(a >> 64), a1 = static_cast<std::uint64_t>(a);
  const auto b0 = static_cast<std::uint64_t>(b >> 64), b1 = static_cast<std::uint64_t>(b);
  const UnsignedWide cross_a = wide_product(a0, b1);
  const UnsignedWide cross_b = wide_product(a1, b0);
  const UnsignedWide middle = (wide_product(a1, b1) >> 64) + static_cast<std::uint64_t>(cross_a) +
                              static_cast<std::uint64_t>(cross_b);
  return wide_product(a0, b0) + (cross_a >> 64) + (cross_b >> 64) + (middle >> 64);
}

// The first two limbs of a fraction as one wide value, and back.
inline UnsignedWide as_wide(const Fraction& a) { return UnsignedWide{a[0]} << 64 | a[1]; }

inline Fraction as_fraction(UnsignedWide v) {
  Fraction f(2, static_cast<std::uint64_t>(v >> 64));
  f[1] = static_cast<std::uint64_t>(v);
  return f;
}

// Two limbs, the tiny arctangents' level at every call, in 128-bit words.
inline Fraction operator*(const Fraction& a, const Fraction& b) {
  if (a.limbs() == 2) return as_fraction(truncated_product(as_wide(a), as_wide(b)));
  return multiply_any(a, b);
}

}  // namespace torvex
