#include "numerics/base/constants.h"

#include <array>

#include "numerics/base/series.h"

namespace torvex {
namespace {

using Full = Fraction<kConstantLimbs>;

// atan(1/d) = 1/d - 1/(3 d^3) + 1/(5 d^5) - ..., for d >= 5: each power one
// truncated division, each term another, so under two units a term.
Full arctangent_of_reciprocal(std::uint64_t d) {
  Full power = ratio<kConstantLimbs>(1, d);
  return sum_until_vanishing(power, true, [&power, d](std::uint64_t k) {
    power = divided_by(power, d * d);
    return divided_by(power, 2 * k + 1);
  });
}

Full make_quarter_pi() {
  const Full fifth = arctangent_of_reciprocal(5);
  return fifth + fifth + fifth + fifth - arctangent_of_reciprocal(239);
}

// (1/2) / (pi/4) one bit at a time: the remainder stays below pi/4 < 1, and
// twice it, which may reach past 1, is held with its carry.
std::array<std::uint64_t, kConstantLimbs> make_two_over_pi() {
  const Full divisor = quarter_pi_in_full();
  Full remainder;
  remainder.limb[0] = std::uint64_t{1} << 63;
  std::array<std::uint64_t, kConstantLimbs> quotient{};
  for (int bit = 0; bit < 64 * kConstantLimbs; ++bit) {
    const bool carry = (remainder.limb[0] >> 63) != 0;
    remainder = shifted_left(remainder, 1);
    if (carry || !less(remainder, divisor)) {
      remainder = remainder - divisor;
      quotient[bit / 64] |= std::uint64_t{1} << (63 - bit % 64);
    }
  }
  return quotient;
}

}  // namespace

const Fraction<kConstantLimbs>& quarter_pi_in_full() {
  static const Full value = make_quarter_pi();
  return value;
}

const std::array<std::uint64_t, kConstantLimbs>& two_over_pi_words() {
  static const std::array<std::uint64_t, kConstantLimbs> words = make_two_over_pi();
  return words;
}

}  // namespace torvex
