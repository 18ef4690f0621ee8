#pragma once
// The x87 80-bit extended format in software, for platforms whose long double
// is another format: a 64-bit significand with its explicit integer bit, a
// 15-bit exponent with x87's range and gradual underflow, round to nearest
// with ties to even, and x87's rules for NaNs (an invalid operation gives the
// negative quiet default NaN; a NaN operand comes out quieted, and of two NaNs
// the one with the larger significand). Every operation rounds once.

#include <cstdint>

namespace torvex {

class SoftwareExtended {
 public:
  constexpr SoftwareExtended() = default;
  SoftwareExtended(float x);        // NOLINT: widening, exact, as for long double
  SoftwareExtended(double x);       // NOLINT
  SoftwareExtended(int x);          // NOLINT
  SoftwareExtended(long x);         // NOLINT
  SoftwareExtended(long long x);    // NOLINT
  SoftwareExtended(unsigned long x);       // NOLINT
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
  explicit operator float() const;
  explicit operator double() const;
  explicit operator long long() const;
  explicit operator int() const;

  friend SoftwareExtended operator+(SoftwareExtended a, SoftwareExtended b);
  friend SoftwareExtended operator-(SoftwareExtended a, SoftwareExtended b);
  friend SoftwareExtended operator*(SoftwareExtended a, SoftwareExtended b);
  friend SoftwareExtended operator/(SoftwareExtended a, SoftwareExtended b);
  friend SoftwareExtended operator-(SoftwareExtended a) {
    return from_bits(static_cast<std::uint16_t>(a.sign_and_exponent_ ^ 0x8000), a.significand_);
  }
  friend SoftwareExtended abs(SoftwareExtended a) {
    return from_bits(static_cast<std::uint16_t>(a.sign_and_exponent_ & 0x7fff), a.significand_);
  }
  friend SoftwareExtended sqrt(SoftwareExtended a);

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
  std::uint16_t sign_and_exponent_ = 0;
  std::uint64_t significand_ = 0;
};

}  // namespace torvex
