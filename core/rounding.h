#pragma once
// A value worked out to many bits, rounded once to Extended or to double: to
// nearest, ties to even. The value is (-1)^negative significand 2^exponent.
// Besides the result, the rounding tells whether the value lay so close to a
// midpoint between two neighbours that an error of `tolerance` units of 2^-64
// of the last kept place could move it across: then only a more precise value
// decides.

#include <cstdint>

#include "core/extended.h"
#include "core/fraction.h"

namespace torvex {

template <class Value>
struct Rounded {
  Value value;
  bool decided;
  // How far the value lay from the nearest midpoint, in units of 2^-64 of the
  // last kept place.
  std::uint64_t margin;
};

// v 2^exponent, by steps that are exact while no step leaves the normal range.
template <class Value>
Value times_power_of_two(Value v, int exponent) {
  const Value kUp = static_cast<Value>(18446744073709551616.0);    // 2^64
  const Value kDown = static_cast<Value>(5.42101086242752217e-20);  // 2^-64
  for (; exponent >= 64; exponent -= 64) v *= kUp;
  for (; exponent <= -64; exponent += 64) v *= kDown;
  if (exponent > 0) v *= static_cast<Value>(std::uint64_t{1} << exponent);
  if (exponent < 0) v /= static_cast<Value>(std::uint64_t{1} << -exponent);
  return v;
}

// Rounds the first `bits` bits of the significand (at most 64), by the rest.
template <class Value, int N>
Rounded<Value> round_significand(const Scaled<N>& v, bool negative, int bits,
                                 std::uint64_t tolerance) {
  static_assert(N >= 2);
  const std::uint64_t top = v.significand.limb[0];
  const int dropped = 64 - bits;
  // The rest below the kept bits, as a fraction of one unit of the last kept
  // bit, to 64 bits.
  const std::uint64_t rest =
      dropped == 0 ? v.significand.limb[1]
                   : top << (64 - dropped) | v.significand.limb[1] >> dropped;
  std::uint64_t kept = dropped == 0 ? top : top >> dropped;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  const std::uint64_t distance = rest > kHalf ? rest - kHalf : kHalf - rest;
  bool beyond_half = rest > kHalf;
  if (rest == kHalf) {
    // Exactly half to 64 bits: the limbs below decide, and only an exact tie
    // goes to even.
    bool lower_bits = false;
    for (int i = 2; i < N; ++i) lower_bits = lower_bits || v.significand.limb[i] != 0;
    if (dropped != 0) lower_bits = lower_bits || (v.significand.limb[1] << (64 - dropped)) != 0;
    beyond_half = lower_bits || (kept & 1) != 0;
  }
  int exponent = v.exponent - bits;
  if (beyond_half) {
    ++kept;
    if (bits == 64 ? kept == 0 : kept == std::uint64_t{1} << bits) {
      kept = std::uint64_t{1} << (bits - 1);
      ++exponent;
    }
  }
  const Value magnitude = times_power_of_two(static_cast<Value>(kept), exponent);
  return {negative ? -magnitude : magnitude, distance > tolerance, distance};
}

template <int N>
Rounded<Extended> round_to_extended(const Scaled<N>& v, bool negative, std::uint64_t tolerance) {
  return round_significand<Extended>(v, negative, 64, tolerance);
}

template <int N>
Rounded<double> round_to_double(const Scaled<N>& v, bool negative, std::uint64_t tolerance) {
  return round_significand<double>(v, negative, 53, tolerance);
}

}  // namespace torvex
