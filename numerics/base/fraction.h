#pragma once
// Fractions in [0, 1) held in 64-bit limbs, the first limb the most
// significant, as many limbs as the level of an evaluation asks for: the
// arithmetic behind TORVEX's own sine, cosine, arctangent and power. Each
// operation is exact or truncates once, so that it is wrong by less than one
// unit in the last place, 2^-64n for n limbs; the error bounds of those
// functions count these units.

#include <array>
#include <cstdint>
#include <memory>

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
  // The levels up to 16 limbs, and their tables and reductions of one or two
  // limbs more, never reach for the heap.
  static constexpr int kInlineLimbs = 18;
  int limbs_;
  std::array<std::uint64_t, kInlineLimbs> inline_;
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

}  // namespace torvex
