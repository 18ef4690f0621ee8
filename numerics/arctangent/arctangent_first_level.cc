// The first level of atan2 for ratios t = s/b in [2^-8, 1], the smaller
// magnitude over the larger: in 128-bit fixed point with a table of
// atan(k/1024), where each step is a few 64-bit products.
//
// k = round(1024 t) from a float's quotient of the first 24 bits (both cut
// short, and the quotient rounded: 1024 t within 1024 1.5 2^-23 = 2^-12.4,
// so |t - c| <= 2^-11 (1 + 2^-11.4)), c = k/1024, and atan t = atan c +-
// atan t', t' = |t - c|/(1 + tc) < 2^-10.999. With S and B the significands
// and d the exponents' difference (0 to 7), t' = N/D for the exact integers
// N = |S 2^(63-d) - k B 2^53| and D = B 2^63 + k S 2^(53-d), D in [2^126,
// 2^128): h = D 2^-128 in [1/4, 1), n = N 2^-128.
//
// The error, in units u = 2^-128:
// e ~ 2^60/h is a double's 2^124/(B' + k S' 2^(-10-d)), B' and S' the
//    significands halved and rounded to 53 bits: each term within 2^-52
//    (1 + 2^-10) relative, their sum within 1.5 2^-52 and the quotient within
//    2^-53 more, so that g = 1 - h e 2^-60 is within 2^-50.99.
// t0 = n e 2^-60, short by under 2^-128, is where the series is summed, and
//    t' = t0/(1 - g) nearly: t' - t0 = t0 g + t' g^2 + 2^-128, taken as
//    delta = t0 g. t' g^2 < 2^-10.999 2^-101.98 = 2^-112.98; t0 cut to units
//    of 2^-71 and g to units of 2^-112 in their product (2^-121.99 and
//    2^-123), its high half cut to units of 2^-119: delta within 2^-112.95.
// atan t' = atan t0 + delta/(1 + w) for w = t0^2 < 2^-21.998, within
//    delta^2 2^-10 < 2^-133; the quotient as delta (1 - w), over by under
//    delta w^2 < 2^-61.99 2^-43.996 = 2^-105.98, its product cut to units of
//    2^-119: the correction within 2^-112.95 + 2^-105.98 + 2^-119 < 2^-105.97.
// atan t0 = t0 - t0^3/3 + t0^5 Q, Q = 1/5 - w/7, the next term t0^9/9
//    below 2^-102.16 (these two left out as far below the cube's error):
//    t0^3/3 from single words: h = t0 cut to units of 2^-74, short by
//    l < 2^-74; h/3 from the word 2^64/3 cut, short by a < 1.17 2^-74;
//    h^2 cut to units of 2^-85, short by b < 2^-85; their product cut to
//    units of 2^-128. (t0^3 - h^3)/3 < l t0^2, so the cube's third is short
//    by under l t0^2 + a h^2 + (h/3) b + 1u < 2.17 2^-95.998 + 2^-97.58 + 1u
//    < 2^-94.67. This is the bound's largest term by far: two-word products
//    would make it 3u, but they keep the multiplier busy enough to slow the
//    arcs measurably (BM_Arcsine, BM_Arccosine), for a tolerance that leaves
//    2^-20 of the results to the next level rather than 2^-37.
//    t0^5 Q from words: t0 cut to units of 2^-74 (as 5 t0^4 Q < 2^-44 of it:
//    2^-118), w = t0^2 from that word in units of 2^-85, t0 w in units of
//    2^-95 and t0 w^2 in units of 2^-117, each cut once (2^-85 2^-34.3,
//    2^-95 w Q, 2^-117 Q: each under 2^-119.3), and Q in units of 2^-66
//    within 3 of them (t0^5 3 2^-66 < 2^-119): within 2^-116.5;
//    atan t0 within 2^-94.67 + 2^-102.16 + 2^-116.5 < 2^-94.666.
// atan t' is within 2^-94.666 + 2^-105.97 < 2^-94.665, and atan c from the
// table, cut to 128 bits, within 1.1u: atan t within 2^-94.66 absolute on at
// least atan 2^-8 > 2^-8.01, 2^-86.65 relative, 2^41.35 units of 2^-128 of
// its significand. pi/2 and pi less it, formed at a quarter of the scale, add
// 2u of a result above pi/4.

#include <cstdint>
#include <vector>

#include "numerics/arctangent/arctangent_levels.h"
#include "numerics/base/bit_cast.h"
#include "numerics/base/constants.h"
#include "numerics/base/wide_products.h"
#include "numerics/extended/rounding.h"

namespace torvex::arctangent_levels {
namespace {

constexpr int kPointsPerUnit = 1024;

struct FirstLevelConstants {
  UnsignedWide quarter_pi;
  UnsignedWide points[kPointsPerUnit + 1];  // atan(k/1024)
};

// Out of line, so that what every evaluation reads is the static's guard
// alone, inlined into it.
[[gnu::noinline, gnu::cold]] FirstLevelConstants make_constants() {
  FirstLevelConstants c{as_wide(quarter_pi(2)), {}};
  const std::vector<Fraction> table = arctangent_table(3, kPointsPerUnit);
  for (int k = 0; k <= kPointsPerUnit; ++k) c.points[k] = as_wide(table[k]);
  return c;
}

const FirstLevelConstants& constants() {
  static const FirstLevelConstants made = make_constants();
  return made;
}

// atan t' from atan t0 and delta/(1 + w), t0 in units of 2^-128 and h e - 1
// a signed word in units of 2^-112, all in single words but for t0 itself.
// atan t' is the rest less the cube's third, which the caller takes away
// last.
struct ReducedArctangent {
  UnsignedWide rest;  // t0 + t0^5 Q + delta/(1 + w)
  UnsignedWide cube_third;
};

[[gnu::always_inline]] inline ReducedArctangent arctangent_of_reduced(UnsignedWide t,
                                                                      std::uint64_t h_e_less_one) {
  // Words of t0 and t0/3 in units of 2^-74, of w in units of 2^-85, and Q
  // in units of 2^-66; t0 w in units of 2^-95 and t0 w^2 in units of 2^-117.
  constexpr int kScale = 66;
  const auto t_word = static_cast<std::uint64_t>(t >> 54);
  const auto w_word = static_cast<std::uint64_t>(wide_product(t_word, t_word) >> 63);
  const std::uint64_t t_third = high_half(wide_product(t_word, word_ratio(1, 3, 64)));
  const UnsignedWide cube_third = wide_product(t_third, w_word) >> (74 + 85 - 128);
  const auto times_w = [w_word](std::uint64_t v) {
    return static_cast<std::uint64_t>(wide_product(w_word, v) >> 85);
  };
  const std::uint64_t q = word_ratio(1, 5, kScale) - times_w(word_ratio(1, 7, kScale));
  const std::uint64_t t_w = high_half(wide_product(t_word, w_word));
  const auto t_w_w = static_cast<std::uint64_t>(wide_product(t_w, w_word) >> 63);
  const UnsignedWide fifth = wide_product(t_w_w, q) >> (117 + kScale - 128);

  // |delta| (1 - w) in units of 2^-119; delta's sign is the opposite of
  // h e - 1's.
  const std::uint64_t sign = std::uint64_t{0} - (h_e_less_one >> 63);
  const std::uint64_t change =
      high_half(wide_product(static_cast<std::uint64_t>(t >> 57), (h_e_less_one ^ sign) - sign));
  const std::uint64_t quotient = change - times_w(change);
  const std::uint64_t signed_quotient = (quotient ^ ~sign) - ~sign;
  const UnsignedWide correction =
      from_halves(std::uint64_t{0} - (signed_quotient >> 63), signed_quotient);
  return {t + fifth + (correction << 9), cube_third};
}

}  // namespace

namespace {

[[gnu::always_inline]] inline bool unrounded(const ExtendedParts& y, const ExtendedParts& x,
                                             WideScaled& angle) {
  if (y.significand == 0 || x.significand == 0) return false;
  // Both are normal numbers, their first bits set, but for the subnormals:
  // only these need moving up, and the branch keeps their shifts out of the
  // others' way.
  const bool normal = ((y.significand & x.significand) >> 63) != 0;
  const Magnitude p =
      __builtin_expect(normal, 1) ? Magnitude{y.significand, y.exponent} : magnitude_of(y);
  const Magnitude q =
      __builtin_expect(normal, 1) ? Magnitude{x.significand, x.exponent} : magnitude_of(x);
  const bool swapped = below(q, p);
  // Copies, not references: chosen by reference, the two went through the
  // stack, and everything after waited for the store to be read back.
  const Magnitude s = swapped ? q : p;
  const Magnitude b = swapped ? p : q;
  const int d = b.exponent - s.exponent;
  if (d >= 8) return false;
  // b is the larger: told so, the compiler shifts by d without testing for 64.
  if (d < 0) __builtin_unreachable();
  const FirstLevelConstants& c = constants();

  // k needs t to a few bits only: a float's quotient of the first 24 bits,
  // quicker than a double's. The floats are built from those bits, with 1024
  // and 2^-d in S's exponent, and adding 2^23 rounds 1024 t to a whole number.
  const auto float_of_first_bits = [](std::uint64_t significand, std::uint32_t exponent) {
    // The first bit, set, carries into the exponent's field.
    return bit_cast<float>(static_cast<std::uint32_t>(significand >> 40) + ((exponent - 1) << 23));
  };
  const std::uint32_t float_one = 127;
  const float scaled_t = float_of_first_bits(s.significand, float_one + 10 - d) /
                         float_of_first_bits(b.significand, float_one);
  constexpr float kWholeNumbers = 0x1p23f;
  const float k_and_whole_numbers = scaled_t + kWholeNumbers;
  const std::uint32_t k =
      bit_cast<std::uint32_t>(k_and_whole_numbers) - bit_cast<std::uint32_t>(kWholeNumbers);
  // k as a double, exactly, without leaving the floating-point registers.
  const double k_double = static_cast<double>(k_and_whole_numbers) - double{kWholeNumbers};

  // e = 2^60/h nearly, a double's quotient of the significands rounded to 53
  // bits, formed beside the exact N and D rather than after them.
  const auto as_double = [](std::uint64_t v) {
    return static_cast<double>(static_cast<std::int64_t>(v >> 1));
  };
  const double two_to_minus_10_d =
      bit_cast<double>(static_cast<std::uint64_t>(1023 - 10 - d) << 52);
  const double d_estimate = as_double(b.significand) +  // D 2^-64
                            k_double * (as_double(s.significand) * two_to_minus_10_d);
  const auto e = static_cast<std::uint64_t>(static_cast<std::int64_t>(0x1p124 / d_estimate));

  const UnsignedWide s_high = UnsignedWide{s.significand} << (63 - d);
  const UnsignedWide c_b = wide_product(b.significand, k) << 53;
  // Both below 2^127: which is the larger is the sign of their difference,
  // which a session's arguments send either way at random.
  const UnsignedWide below_point = sign_mask(s_high - c_b);
  const UnsignedWide numerator = negated_by(below_point, s_high - c_b);
  const UnsignedWide denominator = (UnsignedWide{b.significand} << 63) +
                                   (UnsignedWide{s.significand} << (53 - d)) * std::uint64_t{k};
  // h e - 1 as a signed word in units of 2^-112: |g| < 2^-50.99 leaves it
  // below 2^61 in size.
  const UnsignedWide h_e_less_one = multiply_by_word(denominator, e) - (UnsignedWide{1} << 124);
  const ReducedArctangent atan_reduced = arctangent_of_reduced(
      multiply_by_word(numerator << 4, e), static_cast<std::uint64_t>(h_e_less_one >> 12));
  const UnsignedWide& point = c.points[k];
  const UnsignedWide atan_t = point + negated_by(below_point, atan_reduced.rest) -
                              negated_by(below_point, atan_reduced.cube_third);
  if (!swapped && !x.negative) {
    angle = scaled(atan_t, 0);
    return true;
  }
  // A quarter of the angle: pi/8 - a/4 for pi/2 - a, then pi/4 less it.
  UnsignedWide quarter = atan_t >> 2;
  if (swapped) quarter = (c.quarter_pi >> 1) - quarter;
  if (x.negative) quarter = c.quarter_pi - quarter;
  angle = scaled(quarter, 2);
  return true;
}

}  // namespace

bool evaluate_first_level_unrounded(const ExtendedParts& y, const ExtendedParts& x,
                                    WideScaled& angle) {
  return unrounded(y, x, angle);
}

namespace {

// The ratios below 2^-8, and the zeros, by two limbs, in a function of their
// own: with the call in its body, the fixed-point path kept the operands'
// parts in memory for it.
[[gnu::noinline, gnu::cold]] FirstLevelBits by_two_limbs(ExtendedBits y_bits, ExtendedBits x_bits,
                                                         std::uint64_t* margin) {
  const Rounded<Extended> value = evaluate(extended_parts(y_bits), extended_parts(x_bits), 2);
  const ExtendedBits bits = bits_of_extended(value.value);
  if (margin != nullptr) *margin = value.margin;
  return {bits.significand, bits.sign_and_exponent, value.decided};
}

}  // namespace

FirstLevelBits evaluate_first_level_of_bits(ExtendedBits y_bits, ExtendedBits x_bits,
                                            std::uint64_t* margin) {
  const ExtendedParts y = extended_parts(y_bits);
  const ExtendedParts x = extended_parts(x_bits);
  WideScaled angle;
  if (!unrounded(y, x, angle)) return by_two_limbs(y_bits, x_bits, margin);
  const RoundedBits r = round_to_extended_bits(angle.significand, angle.exponent, y.negative);
  if (margin != nullptr) *margin = r.margin;
  return {r.bits.significand, r.bits.sign_and_exponent, r.margin > kFirstLevelTolerance};
}

namespace {

// The bits of a value whose parts extended_parts gave: a subnormal's
// significand has no first bit, and its exponent is the lowest.
ExtendedBits bits_of_parts(const ExtendedParts& parts) {
  const int biased = (parts.significand >> 63) != 0 ? parts.exponent + x87::kBias + 63 : 0;
  return {static_cast<std::uint16_t>((parts.negative ? 0x8000 : 0) | biased), parts.significand};
}

}  // namespace

Rounded<Extended> evaluate_first_level(const ExtendedParts& y, const ExtendedParts& x) {
  std::uint64_t margin = 0;
  const FirstLevelBits r =
      evaluate_first_level_of_bits(bits_of_parts(y), bits_of_parts(x), &margin);
  return {extended_from_bits({static_cast<std::uint16_t>(r.sign_and_exponent), r.significand}),
          r.decided, margin};
}

}  // namespace torvex::arctangent_levels
