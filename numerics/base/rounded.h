#pragma once
// A result of one evaluation level of a correctly rounded function.

#include <cstdint>

namespace torvex {

// The correctly rounded functions evaluate with fractions of 2, 4, 8, 16
// limbs and on, each level only when the one before could not decide the
// rounding. The tests and the campaign take the first kCheckedLevels one by
// one, 128 to 1024 bits; the levels past them are the same code with more
// limbs.
inline constexpr int kCheckedLevels = 4;

template <class Value>
struct Rounded {
  Value value;
  // The value lay farther than the level's error bound from every midpoint
  // between two neighbours, so that it is the correctly rounded one.
  bool decided;
  // How far it lay from the nearest midpoint, in units of 2^-64n of its
  // significand (n the level's limbs), at most 2^64 - 1.
  std::uint64_t margin;
};

}  // namespace torvex
