#pragma once
// pi/4 and 2/pi to as many bits as a level reads, worked out on first use
// from whole-number arithmetic and kept.

#include <cstdint>

#include "numerics/base/fraction.h"

namespace torvex {

// pi/4 in `limbs` limbs, truncated from a sum of more limbs: under 1.01
// units of 2^-64n below the truth (see constants.cc).
const Fraction& quarter_pi(int limbs);

// Bits `first` to first + 64k - 1 of 2/pi as k words, bit 1 the first after
// the point and zeros before it: within 2^-(first + 64k + 60) of those bits
// of the truth, read as a fraction.
Fraction two_over_pi_window(int first, int words);

std::uint64_t two_over_pi_bits(int first);

}  // namespace torvex
