#include "numerics/base/constants.h"

#include <algorithm>
#include <cstdint>

#include "numerics/base/made_once.h"
#include "numerics/base/series.h"

namespace torvex {
namespace {

// The sums below are never made with fewer limbs than these, so that every
// level up to 16 limbs reads the same constants, made once.
constexpr int kLeastSumLimbs = 24;

// atan(1/d) = 1/d - 1/(3 d^3) + 1/(5 d^5) - ..., for d >= 5: each power one
// truncated division, each term another, so under two units a term.
Fraction arctangent_of_reciprocal(int limbs, std::uint64_t d) {
  Fraction power = ratio(limbs, 1, d);
  return sum_until_vanishing(power, true, [&power, d](std::uint64_t k) {
    power = divided_by(power, d * d);
    return divided_by(power, 2 * k + 1);
  });
}

// pi/4 = 4 atan(1/5) - atan(1/239) (Machin) in m limbs. atan(1/5) takes
// 64m/4.64 terms and atan(1/239) 64m/15.8, under two units each, so the sum
// lies under 4 2 13.8m + 2 4.1m < 2^7 m units of 2^-64m below the truth:
// 2^12 at m = 24. Truncated to n < m limbs, it is below the truth by under
// one unit of 2^-64n and 2^7 m 2^-64(m - n) more: 1.01 units while m < 2^49.
Fraction quarter_pi_sum(int limbs) {
  const Fraction fifth = arctangent_of_reciprocal(limbs, 5);
  return fifth + fifth + fifth + fifth - arctangent_of_reciprocal(limbs, 239);
}

int sum_limbs_for(int limbs) { return std::max(kLeastSumLimbs, limbs + 1); }

const Fraction& quarter_pi_summed(int sum_limbs) {
  static MadeOncePerLimbs<Fraction> made;
  return made(sum_limbs, quarter_pi_sum);
}

// 2/pi = (1/2) / (pi/4) one bit at a time, from pi/4 summed in m limbs: the
// remainder stays below pi/4 < 1, and twice it, which may reach past 1, is
// held with its carry. pi/4 is within 2^(7 - 64m) m of the truth, so 2/pi
// is within 8/pi^2 of that and one unit of the quotient's: its first 64m -
// 2 log2 m - 10 bits are within 2^-(64m - 2 log2 m - 10) of the truth.
Fraction two_over_pi_from(int sum_limbs) {
  const Fraction& divisor = quarter_pi_summed(sum_limbs);
  Fraction remainder(sum_limbs, std::uint64_t{1} << 63);
  Fraction quotient(sum_limbs);
  for (int bit = 0; bit < 64 * sum_limbs; ++bit) {
    const bool carry = (remainder[0] >> 63) != 0;
    remainder = shifted_left(remainder, 1);
    if (carry || !less(remainder, divisor)) {
      remainder = remainder - divisor;
      quotient[bit / 64] |= std::uint64_t{1} << (63 - bit % 64);
    }
  }
  return quotient;
}

}  // namespace

const Fraction& quarter_pi(int limbs) {
  static MadeOncePerLimbs<Fraction> made;
  return made(limbs, [](int n) { return first_limbs(quarter_pi_summed(sum_limbs_for(n)), n); });
}

Fraction two_over_pi_window(int first, int words) {
  // 2/pi summed with two limbs beyond the window's last bit: 128 bits
  // against the 2 log2 m + 10 that the division may lose, and 60 to spare.
  const int last_word = (first - 1 + 64 * words + 63) / 64;
  const int sum_limbs = std::max(kLeastSumLimbs, last_word + 2);
  static MadeOncePerLimbs<Fraction> made;
  const Fraction& two_over_pi = made(sum_limbs, two_over_pi_from);
  const auto word = [&two_over_pi](int i) { return i < 0 ? std::uint64_t{0} : two_over_pi[i]; };
  const int offset = first - 1;
  const int start = offset >> 6;  // rounded down, also below zero
  const int shift = offset & 63;
  Fraction window(words);
  for (int k = 0; k < words; ++k) {
    window[k] = shift == 0 ? word(start + k)
                           : word(start + k) << shift | word(start + k + 1) >> (64 - shift);
  }
  return window;
}

std::uint64_t two_over_pi_bits(int first) { return two_over_pi_window(first, 1)[0]; }

}  // namespace torvex
