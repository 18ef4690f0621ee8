#pragma once
// Rounding to nearest, ties to even: the one decision behind every rounding of
// the numerics, whatever the format and however many bits are dropped.

#include <cstdint>

namespace torvex {

// Whether a value cut down to its kept bits rounds up: `rest` holds the first
// dropped bits and `half` half a unit of the last kept bit in the same scale;
// `lost` says whether any bit below the rest was dropped too. Only an exact
// half goes to the even neighbour.
// 1 or 0, as a number to add: the direction depends on the data alone, so
// that a branch on it would be mispredicted half the time, and the conditions
// are combined as numbers, which compilers keep free of branches.
template <class Unsigned>
constexpr std::uint64_t rounds_up(Unsigned rest, Unsigned half, bool lost, bool kept_is_odd) {
  return static_cast<std::uint64_t>(rest > half) |
         (static_cast<std::uint64_t>(rest == half) &
          (static_cast<std::uint64_t>(lost) | static_cast<std::uint64_t>(kept_is_odd)));
}

// The same where the rest is a whole 64-bit word below the kept bits, with
// nothing dropped beyond it, so that a half is 2^63: the rest plus a half less
// one, plus the kept bits' last, carries out of the word exactly when it
// rounds up, above a half or at a half beside an odd last bit. One addition,
// whose carry is the decision, rather than comparisons combined.
constexpr bool word_rounds_up(std::uint64_t rest, bool kept_is_odd) {
  std::uint64_t ignored = 0;
  return __builtin_add_overflow(rest, (std::uint64_t{1} << 63) - 1 + std::uint64_t{kept_is_odd},
                                &ignored);
}

// value / 2^shift to nearest, ties to even, for 0 < shift < the width of
// Unsigned.
template <class Unsigned>
constexpr Unsigned shifted_to_nearest_even(Unsigned value, int shift) {
  const Unsigned kept = value >> shift;
  const Unsigned rest = value & ((Unsigned{1} << shift) - 1);
  return kept + rounds_up(rest, Unsigned{1} << (shift - 1), false, (kept & 1) != 0);
}

}  // namespace torvex
