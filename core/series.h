#pragma once
// Power series by Horner's rule on fractions, for coefficients made once.
// Each step truncates one product, so a series of K coefficients is wrong by
// under 2K units beyond the error of its coefficients.

#include <array>
#include <cstddef>

#include "core/fraction.h"

namespace torvex {

// c0 - w (c1 - w (c2 - ... w cK)): every bracket lies in (0, 1) when each
// term is below the one before.
template <int N, std::size_t K>
Fraction<N> alternating_series(const Fraction<N>& w, const std::array<Fraction<N>, K>& c) {
  Fraction<N> t = c[K - 1];
  for (std::size_t k = K - 1; k-- > 0;) t = c[k] - w * t;
  return t;
}

// c0 + w (c1 + w (c2 + ... w cK)), which the callers keep below 1.
template <int N, std::size_t K>
Fraction<N> series(const Fraction<N>& w, const std::array<Fraction<N>, K>& c) {
  Fraction<N> t = c[K - 1];
  for (std::size_t k = K - 1; k-- > 0;) t = c[k] + w * t;
  return t;
}

}  // namespace torvex
