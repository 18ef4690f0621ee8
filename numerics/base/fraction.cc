/*
 * Multi-limb fixed-point arithmetic on fractions below 1, the first limb holding the highest bits.
 * Products, quotients and right shifts drop whatever falls past the last limb, so they err only
 * downwards. Signed puts a sign beside a fraction and Scaled a power of two, both built on the
 * plain operations.
 */
#include "numerics/base/fraction.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "numerics/base/wide.h"

namespace torvex {

// 1 itself has no representation, so all ones stands in, 2^-64n short of it.
Fraction almost_one(int limbs) {
  Fraction one(limbs);
  std::fill_n(one.data(), limbs, ~std::uint64_t{0});
  return one;
}

bool is_zero(const Fraction& a) {
  return std::all_of(a.data(), a.data() + a.limbs(), [](std::uint64_t limb) { return limb == 0; });
}

bool less(const Fraction& a, const Fraction& b) {
  for (int i = 0; i < a.limbs(); ++i) {
    if (a[i] != b[i]) return a[i] < b[i];
  }
  return false;
}

namespace {

// The whole product of a and b, 2n limbs, into `product`, zeroed beforehand.
void multiply_whole(const Fraction& a, const Fraction& b, std::uint64_t* product) {
  const int n = a.limbs();
  for (int i = n - 1; i >= 0; --i) {
    std::uint64_t carry = 0;
    for (int j = n - 1; j >= 0; --j) {
      // Cannot overflow: (2^64 - 1)^2 + 2 (2^64 - 1) = 2^128 - 1.
      const UnsignedWide partial = wide_product(a[i], b[j]) + product[i + j + 1] + carry;
      product[i + j + 1] = static_cast<std::uint64_t>(partial);
      carry = static_cast<std::uint64_t>(partial >> 64);
    }
    // Assigned, not added: the earlier rows reached no higher than product[i + 1].
    product[i] = carry;
  }
}

}  // namespace

// Drops the low n limbs, after their carries have gone up, so the result is under one last-place
// unit short.
Fraction multiply_any(const Fraction& a, const Fraction& b) {
  const int n = a.limbs();
  Fraction high(n);
  constexpr int kOnTheStack = 36;
  if (2 * n <= kOnTheStack) {
    std::uint64_t product[kOnTheStack];
    std::fill_n(product, 2 * n, std::uint64_t{0});
    multiply_whole(a, b, product);
    std::copy_n(product, n, high.data());
  } else {
    std::vector<std::uint64_t> product(2 * static_cast<std::size_t>(n));
    multiply_whole(a, b, product.data());
    std::copy_n(product.data(), n, high.data());
  }
  return high;
}

Fraction divided_by(const Fraction& a, std::uint64_t d) {
  Fraction quotient(a.limbs());
  std::uint64_t remainder = 0;
  for (int i = 0; i < a.limbs(); ++i) {
    const UnsignedWide dividend = UnsignedWide{remainder} << 64 | a[i];
    // The remainder stays below d, so each quotient fits in one limb.
    quotient[i] = static_cast<std::uint64_t>(dividend / d);
    remainder = static_cast<std::uint64_t>(dividend % d);
  }
  return quotient;
}

// Needs numerator < denominator: an equal pair would give 2^64 for the first limb, which the cast
// cuts to 0.
Fraction ratio(int limbs, std::uint64_t numerator, std::uint64_t denominator) {
  Fraction q(limbs);
  UnsignedWide remainder = numerator;
  for (int i = 0; i < limbs; ++i) {
    const UnsignedWide dividend = remainder << 64;
    q[i] = static_cast<std::uint64_t>(dividend / denominator);
    remainder = dividend % denominator;
  }
  return q;
}

Fraction shifted_right(const Fraction& a, int bits) {
  const int n = a.limbs();
  Fraction shifted(n);
  if (bits >= 64 * n) return shifted;
  const int limbs = bits / 64;
  const int rest = bits % 64;
  for (int i = n - 1; i >= limbs; --i) {
    std::uint64_t limb = a[i - limbs] >> rest;
    // The test on rest avoids a shift by 64, which is undefined.
    if (rest != 0 && i - limbs - 1 >= 0) limb |= a[i - limbs - 1] << (64 - rest);
    shifted[i] = limb;
  }
  return shifted;
}

// Bits pushed past the top are lost; a caller that needs them must read them first.
Fraction shifted_left(const Fraction& a, int bits) {
  const int n = a.limbs();
  Fraction shifted(n);
  if (bits >= 64 * n) return shifted;
  const int limbs = bits / 64;
  const int rest = bits % 64;
  for (int i = 0; i + limbs < n; ++i) {
    std::uint64_t limb = a[i + limbs] << rest;
    if (rest != 0 && i + limbs + 1 < n) limb |= a[i + limbs + 1] >> (64 - rest);
    shifted[i] = limb;
  }
  return shifted;
}

int leading_zeros(const Fraction& a) {
  for (int i = 0; i < a.limbs(); ++i) {
    // The count is undefined for a zero limb, hence the test.
    if (a[i] != 0) return 64 * i + __builtin_clzll(a[i]);
  }
  return 64 * a.limbs();
}

Fraction first_limbs(const Fraction& a, int limbs) {
  Fraction first(limbs);
  std::copy_n(a.data(), std::min(limbs, a.limbs()), first.data());
  return first;
}

Signed operator+(const Signed& a, const Signed& b) {
  if (a.negative == b.negative) return {a.negative, a.magnitude + b.magnitude};
  // Subtracts the smaller magnitude from the larger, as a fraction cannot go below zero.
  if (less(a.magnitude, b.magnitude)) return {b.negative, b.magnitude - a.magnitude};
  return {a.negative, a.magnitude - b.magnitude};
}

// Keeps the value: 3/16 with exponent 0 becomes 3/4 with exponent -2. Zero has no first bit to
// bring up and returns unchanged.
Scaled normalized(const Fraction& a, int exponent) {
  const int zeros = leading_zeros(a);
  if (zeros == 64 * a.limbs()) return {a, exponent};
  return {shifted_left(a, zeros), exponent - zeros};
}

// The exponent must not be positive, since its negation is the right shift.
Fraction as_fraction(const Scaled& a) { return shifted_right(a.significand, -a.exponent); }

Scaled operator*(const Scaled& a, const Scaled& b) {
  return normalized(a.significand * b.significand, a.exponent + b.exponent);
}

}  // namespace torvex
