#pragma once
// Power series on fractions: coefficients made once, Horner's rule over them,
// and the series summed term by term until the terms vanish. Each Horner step
// truncates one product, so a series of K coefficients is wrong by under 2K
// units beyond the error of its coefficients.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "numerics/base/fraction.h"

namespace torvex {

using Coefficients = std::vector<Fraction>;

// c_k = coefficient(k) for k = 0 to count - 1, made at run time: the callers
// keep them, once for each number of limbs.
template <class Coefficient>
Coefficients coefficients(std::size_t count, Coefficient coefficient) {
  Coefficients c;
  c.reserve(count);
  for (std::size_t k = 0; k < count; ++k) c.push_back(coefficient(static_cast<std::uint64_t>(k)));
  return c;
}

// c0 - w (c1 - w (c2 - ... w cK)): every bracket lies in (0, 1) when each
// term is below the one before.
inline Fraction alternating_series(const Fraction& w, const Coefficients& c) {
  if (w.limbs() == 2) {
    // In 128-bit words, as the tiny arctangents take it at every call.
    const UnsignedWide x = as_wide(w);
    UnsignedWide t = as_wide(c.back());
    for (std::size_t k = c.size() - 1; k-- > 0;) t = as_wide(c[k]) - truncated_product(x, t);
    return as_fraction(t);
  }
  Fraction t = c.back();
  for (std::size_t k = c.size() - 1; k-- > 0;) t = c[k] - w * t;
  return t;
}

// c0 + w (c1 + w (c2 + ... w cK)), which the callers keep below 1.
inline Fraction series(const Fraction& w, const Coefficients& c) {
  Fraction t = c.back();
  for (std::size_t k = c.size() - 1; k-- > 0;) t = c[k] + w * t;
  return t;
}

// first + t1 + t2 + ..., or first - t1 + t2 - ... when `alternating`, the
// terms t_k = next_term(k) for k = 1, 2, ... until one is zero: for the
// constants and tables made once, whose terms shrink to nothing. The sum of
// the terms taken away is kept apart, so that nothing goes below zero on the
// way.
template <class NextTerm>
Fraction sum_until_vanishing(const Fraction& first, bool alternating, NextTerm next_term) {
  Fraction added = first;
  Fraction taken_away(first.limbs());
  for (std::uint64_t k = 1;; ++k) {
    const Fraction term = next_term(k);
    if (is_zero(term)) break;
    if (alternating && k % 2 == 1) {
      taken_away = taken_away + term;
    } else {
      added = added + term;
    }
  }
  return added - taken_away;
}

// The number of coefficients that leaves out only terms below 2^-bits, for a
// series whose term k is at most 2^-(k * bits_a_power) / (k * step)! or less,
// counting log2 of the factorial from below by the whole part of each log2.
constexpr std::size_t terms_below(int bits, int bits_a_power, int factorial_step) {
  int logarithm = 0;  // of the bound of term k, negated
  int factorial_logarithm = 0;
  int factor = 0;
  for (std::size_t k = 0;; ++k) {
    if (logarithm >= bits) return k;
    for (int i = 0; i < factorial_step; ++i) {
      ++factor;
      factorial_logarithm += 31 - __builtin_clz(static_cast<unsigned>(factor));
    }
    logarithm = static_cast<int>(k + 1) * bits_a_power + factorial_logarithm;
  }
}

}  // namespace torvex
