#pragma once
// Ziv's strategy: a function evaluated at one level after another, each with
// twice the limbs of the one before, until one decides its rounding.

#include <cstdlib>
#include <type_traits>

#include "numerics/base/rounded.h"

namespace torvex {

template <int N>
using Limbs = std::integral_constant<int, N>;

// evaluate(Limbs<N>{}) with the N of `level`, 0 to kLevels - 1.
template <class Evaluate>
auto evaluate_at_level(int level, const Evaluate& evaluate) {
  switch (level) {
    case 0:
      return evaluate(Limbs<2>{});
    case 1:
      return evaluate(Limbs<4>{});
    case 2:
      return evaluate(Limbs<8>{});
    default:
      return evaluate(Limbs<16>{});
  }
}

// An evaluation whose first level is `first()` and whose later ones are
// `later(Limbs<N>{})`: the first levels compute in 128-bit fixed point, the
// others in fractions of many limbs.
template <class First, class Later>
auto first_level_then(First first, Later later) {
  return [first, later](auto limbs) {
    if constexpr (decltype(limbs)::value == 2) {
      return first();
    } else {
      return later(limbs);
    }
  };
}

// The first result from `first_level` on that says it is decided. A result no
// level decides is never rounded: `refuse` is called instead, and the program
// stops if it returns.
template <class Evaluate, class Refuse>
auto first_decided(int first_level, const Evaluate& evaluate, const Refuse& refuse) {
  for (int level = first_level; level < kLevels; ++level) {
    const auto result = evaluate_at_level(level, evaluate);
    if (result.decided) return result;
  }
  refuse();
  std::abort();
}

// The functions' own: what no level decides stops the program.
template <class Evaluate>
auto first_decided(int first_level, const Evaluate& evaluate) {
  return first_decided(first_level, evaluate, [] {});
}

}  // namespace torvex
