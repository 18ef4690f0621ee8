#pragma once
// Ziv's strategy: a function evaluated at one level after another, each with
// twice the limbs of the one before, until one decides its rounding. There
// is no last level: what 1024 bits leave undecided, 2048 may decide, and so
// on, so that no value is ever rounded undecided and no evaluation gives up
// while memory lasts.

#include <new>

#include "numerics/base/rounded.h"

namespace torvex {

// The limbs of `level`: 2 at the first, then twice as many at each level.
// Past 2^24 limbs a fraction would hold 128 MiB and its bit count would
// leave an int: no evaluation gets there, and one that did would be told it
// has run out of memory.
inline int limbs_at_level(int level) {
  constexpr int kLastLevel = 23;
  if (level > kLastLevel) throw std::bad_alloc();
  return 2 << level;
}

template <class Evaluate>
auto evaluate_at_level(int level, const Evaluate& evaluate) {
  return evaluate(limbs_at_level(level));
}

// An evaluation whose first level is `first()` and whose later ones are
// `later(limbs)`: the first levels compute in 128-bit fixed point, the
// others in fractions of many limbs.
template <class First, class Later>
auto first_level_then(First first, Later later) {
  return [first, later](int limbs) { return limbs == 2 ? first() : later(limbs); };
}

// The first result from `first_level` on that says it is decided.
template <class Evaluate>
auto first_decided(int first_level, const Evaluate& evaluate) {
  for (int level = first_level;; ++level) {
    auto result = evaluate_at_level(level, evaluate);
    if (result.decided) return result;
  }
}

}  // namespace torvex
