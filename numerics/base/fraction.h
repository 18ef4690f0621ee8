#pragma once
// Fractions in [0, 1) held in N 64-bit limbs, the first limb the most
// significant: the arithmetic behind TORVEX's own sine, cosine, arctangent and
// power. Each operation is exact or truncates once, so that it is wrong by less
// than one unit in the last place, 2^-64N; the error bounds of those functions
// count these units.

#include <array>
#include <cstdint>

#include "numerics/base/wide.h"

namespace torvex {

template <int N>
struct Fraction {
  std::array<std::uint64_t, N> limb{};
};

// The largest fraction, 1 - 2^-64N: one, less one unit, for the series that
// start at 1.
template <int N>
constexpr Fraction<N> almost_one() {
  Fraction<N> one;
  for (auto& limb : one.limb) limb = ~std::uint64_t{0};
  return one;
}

template <int N>
constexpr bool is_zero(const Fraction<N>& a) {
  for (const auto limb : a.limb) {
    if (limb != 0) return false;
  }
  return true;
}

template <int N>
constexpr bool less(const Fraction<N>& a, const Fraction<N>& b) {
  for (int i = 0; i < N; ++i) {
    if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i];
  }
  return false;
}

// a + b and a - b, which the callers keep within [0, 1).
template <int N>
constexpr Fraction<N> operator+(const Fraction<N>& a, const Fraction<N>& b) {
  Fraction<N> sum;
  std::uint64_t carry = 0;
  for (int i = N - 1; i >= 0; --i) {
    const UnsignedWide limb = UnsignedWide{a.limb[i]} + b.limb[i] + carry;
    sum.limb[i] = static_cast<std::uint64_t>(limb);
    carry = static_cast<std::uint64_t>(limb >> 64);
  }
  return sum;
}

template <int N>
constexpr Fraction<N> operator-(const Fraction<N>& a, const Fraction<N>& b) {
  Fraction<N> difference;
  std::uint64_t borrow = 0;
  for (int i = N - 1; i >= 0; --i) {
    const std::uint64_t limb = a.limb[i] - b.limb[i] - borrow;
    borrow = (a.limb[i] < b.limb[i]) || (a.limb[i] - b.limb[i] < borrow) ? 1 : 0;
    difference.limb[i] = limb;
  }
  return difference;
}

// The product of two fractions of n limbs, truncated to n limbs, for the
// last levels: out of line and looping, since those levels run for a handful
// of inputs and would otherwise carry the product unrolled wherever it is used.
void multiply_limbs(const std::uint64_t* a, const std::uint64_t* b, std::uint64_t* high, int n);

// Beyond these limbs, products go through multiply_limbs.
inline constexpr int kUnrolledLimbs = 4;

// The product, truncated to N limbs: every partial product is formed exactly,
// so the only error is the truncation, under one unit.
template <int N>
Fraction<N> operator*(const Fraction<N>& a, const Fraction<N>& b) {
  Fraction<N> high;
  if constexpr (N > kUnrolledLimbs) {
    multiply_limbs(a.limb.data(), b.limb.data(), high.limb.data(), N);
  } else {
    std::array<std::uint64_t, 2 * N> product{};
    for (int i = N - 1; i >= 0; --i) {
      std::uint64_t carry = 0;
      for (int j = N - 1; j >= 0; --j) {
        const UnsignedWide partial =
            wide_product(a.limb[i], b.limb[j]) + product[i + j + 1] + carry;
        product[i + j + 1] = static_cast<std::uint64_t>(partial);
        carry = static_cast<std::uint64_t>(partial >> 64);
      }
      product[i] = carry;
    }
    for (int i = 0; i < N; ++i) high.limb[i] = product[i];
  }
  return high;
}

// a / d for a small whole d, truncated.
template <int N>
constexpr Fraction<N> divided_by(const Fraction<N>& a, std::uint64_t d) {
  Fraction<N> quotient;
  std::uint64_t remainder = 0;
  for (int i = 0; i < N; ++i) {
    const UnsignedWide dividend = UnsignedWide{remainder} << 64 | a.limb[i];
    quotient.limb[i] = static_cast<std::uint64_t>(dividend / d);
    remainder = static_cast<std::uint64_t>(dividend % d);
  }
  return quotient;
}

// numerator / denominator for whole numbers, numerator < denominator < 2^64,
// by long division a limb at a time, truncated.
template <int N>
constexpr Fraction<N> ratio(std::uint64_t numerator, std::uint64_t denominator) {
  Fraction<N> q;
  UnsignedWide remainder = numerator;
  for (int i = 0; i < N; ++i) {
    const UnsignedWide dividend = remainder << 64;
    q.limb[i] = static_cast<std::uint64_t>(dividend / denominator);
    remainder = dividend % denominator;
  }
  return q;
}

// a 2^-bits, truncated, and a 2^bits, the bits shifted out lost.
template <int N>
constexpr Fraction<N> shifted_right(const Fraction<N>& a, int bits) {
  Fraction<N> shifted;
  if (bits >= 64 * N) return shifted;
  const int limbs = bits / 64;
  const int rest = bits % 64;
  for (int i = N - 1; i >= limbs; --i) {
    std::uint64_t limb = a.limb[i - limbs] >> rest;
    if (rest != 0 && i - limbs - 1 >= 0) limb |= a.limb[i - limbs - 1] << (64 - rest);
    shifted.limb[i] = limb;
  }
  return shifted;
}

template <int N>
constexpr Fraction<N> shifted_left(const Fraction<N>& a, int bits) {
  Fraction<N> shifted;
  if (bits >= 64 * N) return shifted;
  const int limbs = bits / 64;
  const int rest = bits % 64;
  for (int i = 0; i + limbs < N; ++i) {
    std::uint64_t limb = a.limb[i + limbs] << rest;
    if (rest != 0 && i + limbs + 1 < N) limb |= a.limb[i + limbs + 1] >> (64 - rest);
    shifted.limb[i] = limb;
  }
  return shifted;
}

// The zero bits before the first one; 64N for zero.
template <int N>
constexpr int leading_zeros(const Fraction<N>& a) {
  for (int i = 0; i < N; ++i) {
    if (a.limb[i] != 0) return 64 * i + __builtin_clzll(a.limb[i]);
  }
  return 64 * N;
}

// The first M limbs of a longer fraction, truncated.
template <int M, int N>
constexpr Fraction<M> first_limbs(const Fraction<N>& a) {
  static_assert(M <= N);
  Fraction<M> first;
  for (int i = 0; i < M; ++i) first.limb[i] = a.limb[i];
  return first;
}

// A fraction with a sign, for the few sums whose terms may cancel.
template <int N>
struct Signed {
  bool negative = false;
  Fraction<N> magnitude;
};

template <int N>
constexpr Signed<N> operator+(const Signed<N>& a, const Signed<N>& b) {
  if (a.negative == b.negative) return {a.negative, a.magnitude + b.magnitude};
  if (less(a.magnitude, b.magnitude)) return {b.negative, b.magnitude - a.magnitude};
  return {a.negative, a.magnitude - b.magnitude};
}

// A positive number as a fraction with its first bit set, times a power of
// two: significand 2^exponent, the significand in [1/2, 1).
template <int N>
struct Scaled {
  Fraction<N> significand;
  int exponent = 0;
};

// A fraction with its leading zeros moved into the exponent; zero stays zero.
template <int N>
constexpr Scaled<N> normalized(const Fraction<N>& a, int exponent = 0) {
  const int zeros = leading_zeros(a);
  if (zeros == 64 * N) return {a, exponent};
  return {shifted_left(a, zeros), exponent - zeros};
}

// The value as a fraction: significand 2^exponent for exponent <= 0.
template <int N>
constexpr Fraction<N> as_fraction(const Scaled<N>& a) {
  return shifted_right(a.significand, -a.exponent);
}

template <int N>
Scaled<N> operator*(const Scaled<N>& a, const Scaled<N>& b) {
  return normalized(a.significand * b.significand, a.exponent + b.exponent);
}

}  // namespace torvex
