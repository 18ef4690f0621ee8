// The first level of atan2 for ratios t = s/b in [2^-8, 1], the smaller
// magnitude over the larger: in 128-bit fixed point with a table of
// atan(k/256), where each step is a few 64-bit products.
//
// k = round(256 t) from a float's quotient (t within 2^-21), c = k/256, and
// atan t = atan c +- atan t', t' = |t - c|/(1 + tc) < 2^-8.99. With S and B
// the significands and d the exponents' difference (0 to 7), t' = N/D for
// the exact integers N = |256 S - k B 2^d| and D = 256 B 2^d + k S, both
// shifted until D's first bit is the 128th: h = D 2^-128 in [1/2, 1).
//
// The error, in units u = 2^-128:
// 1/h: a double's 1/h (h cut to 53 bits, and the quotient rounded: within
//    2^-51.9 relative), then one Newton step e(1 + (1 - he)), whose own error
//    is the square, 2^-103.8, besides 2^-114 for the correction cut to a word
//    and 2^-124 for its products: within 2^-103.7 relative.
// t' = N (1/h) 2^-128, the product short by 3 units of 2^-126: within
//    2^-8.99 2^-103.7 + 12u < 2^-112.6 absolute.
// w = t'^2 < 2^-17.98: within 3u and 2^-120.
// atan t' = t' - t' w q, q = 1/3 - w P, P = 1/5 - w/7 + w^2/9 - w^3/11 (the
//    next term, t' w^6/13, is below 2^-120): P as (1/5 - w/7) + w^2 (1/9 -
//    w/11) in a word of units 2^-66, within 4 units; w P cut twice (2u) and
//    off by w 4 2^-66 < 2^-81.9, and 1/3 cut (1u): q within 3u + 2^-81.9.
//    t' w short by 3u and off by t' 3u + w 2^-112.6, under 4u; its product
//    with q short by 3u; t' w q < 2^-27: within 3u + 4u/3 + 2^-27 (3u +
//    2^-81.9) < 2^-108.9, so atan t' within 2^-108.9 + 2^-112.6 < 2^-108.7
//    absolute; atan c from the table, cut to 128 bits, within 1.1u.
// So atan t is within 2^-108.6 absolute on at least atan 2^-8 > 2^-8.01:
// 2^-100.6 relative, 2^27.4 units of 2^-128 of its significand. pi/2 and pi
// less it, formed at a quarter of the scale, add 2u of a result above pi/4.

#include <cstdint>

#include "numerics/bit_cast.h"
#include "numerics/internal/arctangent_levels.h"
#include "numerics/internal/constants.h"
#include "numerics/internal/wide_products.h"

namespace torvex::arctangent_levels {
namespace {

constexpr int kPointsPerUnit = 256;

struct FirstLevelConstants {
  UnsignedWide quarter_pi;
  UnsignedWide points[kPointsPerUnit + 1];  // atan(k/256)
};

const FirstLevelConstants& constants() {
  static const FirstLevelConstants made = [] {
    FirstLevelConstants c{as_wide(quarter_pi<2>()), {}};
    const auto table = make_table<3, kPointsPerUnit>();
    for (int k = 0; k <= kPointsPerUnit; ++k) c.points[k] = as_wide(table[k]);
    return c;
  }();
  return made;
}

// A whole number below 2^63 as a double, exactly when below 2^53, by the
// processor's signed conversion.
double as_double(std::uint64_t v) { return static_cast<double>(static_cast<std::int64_t>(v)); }

// 1/h for h = D 2^-128 in [1/2, 1), in units of 2^-126.
UnsignedWide reciprocal(UnsignedWide d) {
  const double estimate = 1.0 / (as_double(high_half(d) >> 11) * 0x1p-53);
  // estimate in (1, 2], with 53 bits: exactly a whole number of 2^-61.
  const auto e = static_cast<std::uint64_t>(static_cast<std::int64_t>(estimate * 0x1p61));
  const UnsignedWide one = UnsignedWide{1} << 125;
  const UnsignedWide product = multiply_by_word(d, e);  // h e, units 2^-125
  const bool above = product > one;
  const auto gap = static_cast<std::uint64_t>(distance(product, one, !above) >> 10);
  const UnsignedWide correction = wide_product(e, gap) >> 50;
  return (UnsignedWide{e} << 65) + negated_if(above, correction);
}

// atan t' = t' - t' w q, q = 1/3 - w (1/5 - w/7 + w^2/9 - w^3/11), with
// t' w formed beside q.
UnsignedWide arctangent_of_reduced(UnsignedWide t) {
  constexpr int kScale = 66;
  const UnsignedWide w = multiply_high(t, t);
  const UnsignedWide t_w = multiply_high(t, w);
  const std::uint64_t w_word = static_cast<std::uint64_t>(w >> (128 - kScale));
  const auto times_w = [w_word](std::uint64_t v) {
    return static_cast<std::uint64_t>(wide_product(w_word, v) >> kScale);
  };
  // (1/5 - w/7) + w^2 (1/9 - w/11), the two halves side by side.
  const std::uint64_t high = word_ratio(1, 5, kScale) - times_w(word_ratio(1, 7, kScale));
  const std::uint64_t low = word_ratio(1, 9, kScale) - times_w(word_ratio(1, 11, kScale));
  const std::uint64_t p = high + times_w(times_w(low));
  const UnsignedWide q = wide_ratio(1, 3) - (multiply_by_word(w, p) >> (kScale - 64));
  return t - multiply_high(t_w, q);
}

}  // namespace

namespace {

[[gnu::always_inline]] inline bool unrounded(const ExtendedParts& y, const ExtendedParts& x,
                                             WideScaled& angle) {
  if (y.significand == 0 || x.significand == 0) return false;
  const Magnitude p = magnitude_of(y);
  const Magnitude q = magnitude_of(x);
  const bool swapped = below(q, p);
  const Magnitude& s = swapped ? q : p;
  const Magnitude& b = swapped ? p : q;
  const int d = b.exponent - s.exponent;
  if (d >= 8) return false;
  const FirstLevelConstants& c = constants();

  // k needs t to a few bits only: a float's quotient of the first 24 bits,
  // quicker than a double's.
  const auto as_float = [](std::uint64_t v) { return static_cast<float>(static_cast<std::int32_t>(v >> 40)); };
  // The exponents' difference enters as an exact product by 2^-d, not as a
  // second division in the chain.
  const float t = as_float(s.significand) / as_float(b.significand) *
                  bit_cast<float>(static_cast<std::uint32_t>(127 - d) << 23);
  const auto k = static_cast<std::uint64_t>(static_cast<std::int32_t>(t * kPointsPerUnit + 0.5f));
  const UnsignedWide scaled_s = UnsignedWide{s.significand} << 8;
  const UnsignedWide scaled_c = wide_product(b.significand, k) << d;
  const bool below_point = scaled_s < scaled_c;
  UnsignedWide numerator = distance(scaled_s, scaled_c, below_point);
  UnsignedWide denominator = (UnsignedWide{b.significand} << (8 + d)) + wide_product(s.significand, k);
  const int zeros = __builtin_clzll(high_half(denominator));
  numerator <<= zeros;
  denominator <<= zeros;
  const UnsignedWide reduced = multiply_high(numerator, reciprocal(denominator)) << 2;
  const UnsignedWide atan_reduced = arctangent_of_reduced(reduced);
  const UnsignedWide& point = c.points[k];
  const UnsignedWide atan_t = point + negated_if(below_point, atan_reduced);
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

RoundedBits evaluate_first_level_bits(const ExtendedParts& y, const ExtendedParts& x,
                                      bool& decided) {
  WideScaled angle;
  if (unrounded(y, x, angle)) {
    const RoundedBits r = round_to_extended_bits(angle.significand, angle.exponent, y.negative);
    decided = r.margin > kFirstLevelTolerance;
    return r;
  }
  const Rounded<Extended> r = evaluate<2>(y, x);
  decided = r.decided;
  return {bits_of_extended(r.value), r.margin};
}

Rounded<Extended> evaluate_first_level(const ExtendedParts& y, const ExtendedParts& x) {
  bool decided = false;
  const RoundedBits r = evaluate_first_level_bits(y, x, decided);
  return {extended_from_bits(r.bits), decided, r.margin};
}

}  // namespace torvex::arctangent_levels
