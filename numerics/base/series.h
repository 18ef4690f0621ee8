#pragma once
// Power series on fractions: coefficients made once, Horner's rule over them,
// and the series summed term by term until the terms vanish. Each Horner step
// truncates one product, so a series of K coefficients is wrong by under 2K
// units beyond the error of its coefficients.

#include <array>
#include <cstddef>
#include <cstdint>

#include "numerics/base/fraction.h"

namespace torvex {

// c_k = coefficient(k) for k = 0 to K - 1. Made at run time, once, by the
// callers' function-local tables: those of the last levels run to hundreds of
// coefficients, which as constant data would weigh on the web page.
template <int N, std::size_t K, class Coefficient>
std::array<Fraction<N>, K> coefficients(Coefficient coefficient) {
  std::array<Fraction<N>, K> c{};
  for (std::size_t k = 0; k < K; ++k) c[k] = coefficient(static_cast<std::uint64_t>(k));
  return c;
}

// c0 - w (c1 - w (c2 - ... w cK)): every bracket lies in (0, 1) when each
// term is below the one before.
template <int N, std::size_t K>
constexpr Fraction<N> alternating_series(const Fraction<N>& w,
                                         const std::array<Fraction<N>, K>& c) {
  Fraction<N> t = c[K - 1];
  for (std::size_t k = K - 1; k-- > 0;) t = c[k] - w * t;
  return t;
}

// c0 + w (c1 + w (c2 + ... w cK)), which the callers keep below 1.
template <int N, std::size_t K>
constexpr Fraction<N> series(const Fraction<N>& w, const std::array<Fraction<N>, K>& c) {
  Fraction<N> t = c[K - 1];
  for (std::size_t k = K - 1; k-- > 0;) t = c[k] + w * t;
  return t;
}

// first + t1 + t2 + ..., or first - t1 + t2 - ... when `alternating`, the
// terms t_k = next_term(k) for k = 1, 2, ... until one is zero: for the
// constants and tables made once, whose terms shrink to nothing. The sum of
// the terms taken away is kept apart, so that nothing goes below zero on the
// way.
template <int N, class NextTerm>
constexpr Fraction<N> sum_until_vanishing(const Fraction<N>& first, bool alternating,
                                          NextTerm next_term) {
  Fraction<N> added = first;
  Fraction<N> taken_away{};
  for (std::uint64_t k = 1;; ++k) {
    const Fraction<N> term = next_term(k);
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
